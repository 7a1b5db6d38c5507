// The form kit: the records a window's layout is declared in, and the makers
// that turn them into controls. Positions are pixels relative to the parent.
#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QString>

#include "widgets/Label.h"

class QAction;
class QFrame;
class QMenu;
class QToolButton;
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

// How a label is sized: to its text, keeping the left edge of its bounds (the
// right edge when right-aligned); or fixed at its bounds, its text on one line
// or broken into lines at their width.
enum class TextSize { Auto, Fixed, FixedWrapped };

// A label.
struct Text {
  const char* name;
  const char* caption;  // UTF-8
  const TextLook* look;
  QRect bounds;
  widgets::TextAlignment alignment = widgets::TextAlignment::Left;
  bool transparent = true;
  TextSize size = TextSize::Auto;
  widgets::TextLayout layout = widgets::TextLayout::Top;  // where a fixed label's text stands in its height
};

struct Shape {
  const char* name;
  QRect bounds;
  Ink brush;
  Ink pen = Ink::Black;
  int penWidth = 1;
};

// A black bar across a layout: a rule, thin or thick.
struct Rule {
  const char* name;
  QRect bounds;
};

// A lowered rectangular frame that lets the pointer through. Empty bounds: a
// layout places it.
struct Bevel {
  const char* name;
  QRect bounds;
};

// A button of a group of pages, down while its page shows.
struct PageButton {
  const char* name;
  const char* caption;
  QRect bounds;
  bool enabled = true;
};

// A menu, or an item of one: its name and its caption, "&" before the access letter.
struct MenuItem {
  const char* name;
  const char* caption;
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

// Makes the window: its name, title, size, font and face. A face of a system
// colour follows the desktop's scheme as it changes. It appears on its owner's
// screen, else the display's default one, no larger than that desktop; a
// fixed-size window cut by it scrolls its controls.
void MakeForm(QWidget& window, const Form& form);
// While it lives, the controls made on parent are made in the light scheme
// (see widgets::LightScheme); as it ends, those of them that stand within card,
// a white card drawn in fixed colours (in parent's coordinates), keep that
// scheme whatever the desktop's, and the others follow parent's scheme.
class CardScheme {
 public:
  CardScheme(QWidget& parent, const QRect& card);
  ~CardScheme() { End(); }
  CardScheme(const CardScheme&) = delete;
  CardScheme& operator=(const CardScheme&) = delete;
  // Ends it before its scope does: controls made after it follow parent's scheme.
  void End();

 private:
  QWidget* parent_;
  QRect card_;
  QObjectList before_;
};
widgets::TLabel* MakeText(QWidget* parent, const Text& text);
// The same from names and captions made at run time.
widgets::TLabel* MakeText(QWidget* parent, const QString& name, const QString& caption, const TextLook& look,
                          const QRect& bounds, widgets::TextAlignment alignment, bool transparent);
widgets::TShape* MakeShape(QWidget* parent, const Shape& shape);
widgets::TShape* MakeRule(QWidget* parent, const Rule& rule);
// The same with a name made at run time.
widgets::TShape* MakeRule(QWidget* parent, const QString& name, const QRect& bounds);
QFrame* MakeBevel(QWidget* parent, const Bevel& bevel);
// Checkable; the caller puts it in its group.
QToolButton* MakePageButton(QWidget* parent, const PageButton& button);
// A menu owned by owner, and an item added at the end of a menu.
QMenu* MakeMenu(QWidget* owner, const MenuItem& menu);
QAction* AddMenuItem(QMenu* menu, const MenuItem& item);
// Gives a control the look's font and text colour.
void ApplyLook(widgets::TLabel& label, const TextLook& look);

}  // namespace forms
