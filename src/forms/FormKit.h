// The form kit: the records a window's layout is declared in, and the makers
// that turn them into controls. Positions are pixels relative to the parent.
#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QSize>

#include "widgets/Label.h"

class QWidget;

namespace widgets {
class TShape;
}

namespace forms {

// A colour by its name in the layouts; the system ones are read from the
// scheme of the surface the control stands on.
enum class Ink { WindowText, Black, White, Red, Green, Blue, Navy, Silver, BtnFace, ActiveCaption };
QColor ColorOf(Ink ink, const QPalette& scheme);

struct TextLook {
  const char* family;  // nullptr: the window's font, made bold or underlined as asked
  int size;
  bool bold;
  Ink ink;
  bool underline = false;
};

inline constexpr TextLook kWindowFont{nullptr, 0, false, Ink::WindowText};

// A label; with AutoSize on it keeps the left edge of bounds, or the right edge when right-aligned.
struct Text {
  const char* name;
  const char* caption;  // UTF-8
  const TextLook* look;
  QRect bounds;
  widgets::TAlignment alignment = widgets::TAlignment::Left;
  bool transparent = true;
};

struct Shape {
  const char* name;
  QRect bounds;
  Ink brush;
  Ink pen = Ink::Black;
  int penWidth = 1;
};

// A window's name, title (nullptr: none), size, font and face colour.
struct Form {
  const char* name;
  const char* title;
  QSize size;
  bool fixedSize;
  const TextLook* font;
  Ink face;
};

// Makes the window: its name, title, size and font, the light scheme (see
// widgets::LightScheme) for it and everything on it, and its face.
void MakeForm(QWidget& window, const Form& form);
widgets::TLabel* MakeText(QWidget* parent, const Text& text);
// The same from names and captions made at run time.
widgets::TLabel* MakeText(QWidget* parent, const QString& name, const QString& caption, const TextLook& look,
                          const QRect& bounds, widgets::TAlignment alignment, bool transparent);
widgets::TShape* MakeShape(QWidget* parent, const Shape& shape);
// Gives a control the look's font and text colour.
void ApplyLook(widgets::TLabel& label, const TextLook& look);

}  // namespace forms
