// The named colours of the layouts. The fixed ones are plain RGB values; the
// system ones follow the desktop's colour scheme, which on this platform is a
// palette: the application's, or that of the surface a control stands on.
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
inline QColor clBtnFace(const QPalette& scheme = QGuiApplication::palette()) { return scheme.color(QPalette::Button); }
// The background of edits and lists.
inline QColor clWindow(const QPalette& scheme = QGuiApplication::palette()) { return scheme.color(QPalette::Base); }
// The text of windows and controls.
inline QColor clWindowText(const QPalette& scheme = QGuiApplication::palette()) {
  return scheme.color(QPalette::WindowText);
}
// The title bar of the active window. The palette has no caption role; the
// desktop's accent (selection) colour is what its title bars and headings use.
inline QColor clActiveCaption(const QPalette& scheme = QGuiApplication::palette()) {
  return scheme.color(QPalette::Active, QPalette::Highlight);
}

// The default light scheme, the one the layouts were drawn against: the
// program's windows take it whatever the desktop's scheme. The layouts set
// fixed colours against system ones (texts on the white of the label's box,
// the splash and the about box; the title bar's navy and white captions on
// its gradient), where another scheme's values may not read; and where they
// use system colours alone, the light scheme's black on white or button face
// is as much contrast as a text can have, which a dark scheme only lessens.
const QPalette& LightScheme();

}  // namespace widgets
