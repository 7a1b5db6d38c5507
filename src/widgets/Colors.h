// The named colours of the layouts. The fixed ones are plain RGB values; the
// system ones follow the desktop's colour scheme, which on this platform is
// the application palette, so they are looked up when asked for.
#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace widgets {

inline constexpr QColor clBlack{0, 0, 0};
inline constexpr QColor clWhite{255, 255, 255};
inline constexpr QColor clRed{255, 0, 0};
inline constexpr QColor clGreen{0, 128, 0};
inline constexpr QColor clBlue{0, 0, 255};
inline constexpr QColor clNavy{0, 0, 128};
inline constexpr QColor clSilver{192, 192, 192};

// The face of buttons, panels and dialogs.
inline QColor clBtnFace() { return QGuiApplication::palette().color(QPalette::Button); }
// The background of edits and lists.
inline QColor clWindow() { return QGuiApplication::palette().color(QPalette::Base); }
// The text of windows and controls.
inline QColor clWindowText() { return QGuiApplication::palette().color(QPalette::WindowText); }
// The title bar of the active window. The palette has no caption role; the
// desktop's accent (selection) colour is what its title bars and headings use.
inline QColor clActiveCaption() { return QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight); }

}  // namespace widgets
