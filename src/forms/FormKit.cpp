#include "forms/FormKit.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QWidget>

#include "forms/ContentScroll.h"
#include "forms/DesktopBound.h"
#include "forms/WindowScreen.h"
#include "widgets/Background.h"
#include "widgets/Colors.h"
#include "widgets/Fonts.h"
#include "widgets/Shape.h"
#include "widgets/SpeedButton.h"

namespace forms {

QColor ColorOf(Ink ink, const QPalette& scheme) {
  switch (ink) {
    case Ink::Black:
      return widgets::clBlack;
    case Ink::White:
      return widgets::clWhite;
    case Ink::Red:
      return widgets::clRed;
    case Ink::Green:
      return widgets::clGreen;
    case Ink::Blue:
      return widgets::clBlue;
    case Ink::Navy:
      return widgets::clNavy;
    case Ink::Silver:
      return widgets::clSilver;
    case Ink::BtnFace:
      return widgets::clBtnFace(scheme);
    case Ink::ActiveCaption:
      return widgets::clActiveCaption(scheme);
    case Ink::WindowText:
      break;
  }
  return {};  // the palette's window text
}

namespace {

QFont FontOf(const QWidget& control, const TextLook& look) {
  if (look.family != nullptr) return widgets::PlatformFont(look.family, look.size, look.bold);
  QFont font = control.font();
  font.setBold(look.bold);
  font.setUnderline(look.underline);
  return font;
}

bool KeepsParentFont(const TextLook& look) { return look.family == nullptr && !look.bold && !look.underline; }

}  // namespace

void MakeForm(QWidget& window, const Form& form) {
  window.setObjectName(QString::fromLatin1(form.name));
  // The window paints no title bar; the title names it for readers and the window system.
  if (form.title != nullptr) window.setWindowTitle(QString::fromUtf8(form.title));
  window.resize(form.size);
  PinToScreen(window);
  if (form.fixedSize) {
    BoundToDesktop(window, form.size, form.size);
    ScrollWhenCut(window, form.size);
  } else {
    BoundToDesktop(window, QSize(0, 0), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  }
  window.setFont(FontOf(window, *form.font));
  if (form.face == Ink::BtnFace) {
    // The scheme's window colour, as Qt's dialogs show: a button-face role
    // would pass to the controls on the window that fill their background.
    window.setAutoFillBackground(true);
  } else {
    widgets::FillBackground(window, ColorOf(form.face, window.palette()));
  }
}

CardScheme::CardScheme(QWidget& parent, const QRect& card) : parent_(&parent), card_(card), before_(parent.children()) {
  // Made in the light scheme, so that a colour a control reads from its scheme
  // as it is made is the light one.
  parent.setPalette(widgets::LightScheme());
}

void CardScheme::End() {
  if (parent_ == nullptr) return;
  for (QObject* child : parent_->children()) {
    auto* control = qobject_cast<QWidget*>(child);
    if (control != nullptr && !before_.contains(child) && card_.contains(control->geometry())) {
      // All its colours made its own: the light ones it has from the parent now, and those it set itself.
      QPalette kept = control->palette();
      kept.setResolveMask(~QPalette::ResolveMask(0));
      control->setPalette(kept);
    }
  }
  parent_->setPalette(QPalette());
  parent_ = nullptr;
}

void ApplyLook(widgets::TLabel& label, const TextLook& look) {
  if (!KeepsParentFont(look)) label.setFont(FontOf(label, look));
  label.SetTextColor(ColorOf(look.ink, label.palette()));
}

widgets::TLabel* MakeText(QWidget* parent, const Text& text) {
  if (text.size == TextSize::Auto) {
    return MakeText(parent, QString::fromLatin1(text.name), QString::fromUtf8(text.caption), *text.look, text.bounds,
                    text.alignment, text.transparent);
  }
  auto* label = new widgets::TLabel(QString::fromLatin1(text.name), parent);
  label->SetAutoSize(false);
  ApplyLook(*label, *text.look);
  label->SetTransparent(text.transparent);
  label->SetWordWrap(text.size == TextSize::FixedWrapped);
  label->SetAlignment(text.alignment);
  label->SetLayout(text.layout);
  label->SetCaption(QString::fromUtf8(text.caption));
  label->setGeometry(text.bounds);
  return label;
}

widgets::TLabel* MakeText(QWidget* parent, const QString& name, const QString& caption, const TextLook& look,
                          const QRect& bounds, widgets::TextAlignment alignment, bool transparent) {
  auto* label = new widgets::TLabel(name, parent);
  // Measured once, when font, text and place are all set, rather than at each of them.
  label->SetAutoSize(false);
  ApplyLook(*label, look);
  label->SetTransparent(transparent);
  label->SetAlignment(alignment);
  label->SetCaption(caption);
  label->setGeometry(bounds);
  label->SetAutoSize(true);
  return label;
}

widgets::TShape* MakeShape(QWidget* parent, const Shape& shape) {
  auto* made = new widgets::TShape(QString::fromLatin1(shape.name), parent);
  made->setGeometry(shape.bounds);
  // A button face follows the scheme.
  made->SetBrushColor(shape.brush == Ink::BtnFace ? QColor() : ColorOf(shape.brush, made->palette()));
  made->SetPenColor(ColorOf(shape.pen, made->palette()));
  made->SetPenWidth(shape.penWidth);
  return made;
}

widgets::TShape* MakeRule(QWidget* parent, const Rule& rule) {
  return MakeRule(parent, QString::fromLatin1(rule.name), rule.bounds);
}

widgets::TShape* MakeRule(QWidget* parent, const QString& name, const QRect& bounds) {
  auto* made = new widgets::TShape(name, parent);
  made->SetBrushColor(widgets::clBlack);
  made->SetPenColor(widgets::clBlack);
  made->setGeometry(bounds);
  return made;
}

QFrame* MakeBevel(QWidget* parent, const Bevel& bevel) {
  auto* made = new QFrame(parent);
  made->setObjectName(QString::fromLatin1(bevel.name));
  made->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  made->setLineWidth(1);
  made->setAttribute(Qt::WA_TransparentForMouseEvents);
  if (!bevel.bounds.isEmpty()) made->setGeometry(bevel.bounds);
  return made;
}

QToolButton* MakePageButton(QWidget* parent, const PageButton& button) {
  auto* made = new widgets::TSpeedButton(QString::fromLatin1(button.name), QString::fromLatin1(button.caption), parent);
  made->setGeometry(button.bounds);
  if (!button.enabled) made->setEnabled(false);
  return made;
}

QMenu* MakeMenu(QWidget* owner, const MenuItem& menu) {
  auto* made = new QMenu(QString::fromLatin1(menu.caption), owner);
  made->setObjectName(QString::fromLatin1(menu.name));
  // A window of its own: like any menu it takes the desktop's font and scheme, not its owner's.
  return made;
}

QAction* AddMenuItem(QMenu* menu, const MenuItem& item) {
  QAction* made = menu->addAction(QString::fromLatin1(item.caption));
  made->setObjectName(QString::fromLatin1(item.name));
  return made;
}

}  // namespace forms
