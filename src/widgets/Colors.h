// The named colours of the layouts. The fixed ones are plain RGB values; the
// system ones follow the desktop's colour scheme, which on this platform is a
// palette: the application's, or that of the surface a control stands on.
#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include <span>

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

// A colour scheme as a table: each role's colour when enabled (active or
// inactive), and when disabled.
struct SchemeColour {
  QPalette::ColorRole role;
  QRgb enabled;
  QRgb disabled;
};
QPalette SchemeOf(std::span<const SchemeColour> colours);

// The default light scheme, the one the layouts were drawn against. The white
// cards drawn in fixed colours (the label's box, the splash, the about box)
// keep it for themselves and everything on them, whatever the desktop's
// scheme: their texts' fixed colours were chosen against it. Everything else
// follows the desktop's palette.
const QPalette& LightScheme();

}  // namespace widgets
