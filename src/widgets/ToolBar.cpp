#include "widgets/ToolBar.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

#include <algorithm>

#include "widgets/ShownText.h"

namespace widgets {
namespace {

// A tool button that drops its menu without drawing the menu arrow.
class MenuButton : public QToolButton {
 public:
  using QToolButton::QToolButton;

  // An open menu holds the pointer, so the button that dropped it may never
  // hear the pointer leave, and would stay raised until the pointer passed
  // over it again.
  void ForgetPointerIfGone() {
    if (!underMouse() || rect().contains(mapFromGlobal(QCursor::pos()))) return;
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(this, &leave);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.features &= ~(QStyleOptionToolButton::HasMenu | QStyleOptionToolButton::MenuButtonPopup);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
  }

  void mousePressEvent(QMouseEvent* event) override {
    QToolButton::mousePressEvent(event);  // returns when the dropped menu has closed
    ForgetPointerIfGone();
  }
};

// Steps onto the menu's first enabled item as the Down key does, which, unlike
// QMenu::setActiveAction, leaves a submenu of that item closed.
void HighlightFirstItem(QMenu& menu) {
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  for (qsizetype step = 0; step < menu.actions().size(); ++step) {
    QCoreApplication::sendEvent(&menu, &down);
    if (menu.activeAction() == nullptr || menu.activeAction()->isEnabled()) return;
  }
}

constexpr int kCaptionPadding = 10;  // around the caption, both sides together

}  // namespace

TToolBar::TToolBar(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setFixedHeight(kHeight);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
  qApp->installEventFilter(this);
}

TToolBar::~TToolBar() { qApp->removeEventFilter(this); }

QToolButton* TToolBar::AddMenuButton(const QString& name, const QString& caption, QMenu* menu) {
  auto* button = new MenuButton(this);
  button->setObjectName(name);
  button->setText(caption);
  button->setMenu(menu);
  button->setPopupMode(QToolButton::InstantPopup);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  const int left = buttons_.empty() ? 0 : buttons_.back()->geometry().right() + 1;
  button->setGeometry(left, 0, button->fontMetrics().horizontalAdvance(ShownText(caption)) + kCaptionPadding, kHeight);
  buttons_.push_back(button);
  return button;
}

QToolButton* TToolBar::HighlightedButton() const {
  return highlighted_ >= 0 ? buttons_[static_cast<std::size_t>(highlighted_)] : nullptr;
}

bool TToolBar::eventFilter(QObject* watched, QEvent* event) {
  // Once the menu opened from the keyboard has handled its own showing.
  if (openingMenu_ != nullptr && watched == openingMenu_.data() && event->type() == QEvent::ShowToParent) {
    openingMenu_.clear();
    HighlightFirstItem(*static_cast<QMenu*>(watched));
    return false;
  }
  if (TakeLateChordAlt(watched, event)) return true;
  const auto* target = qobject_cast<QWidget*>(watched);
  if (target == nullptr || target->window() != window() || buttons_.empty()) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() != Qt::Key_Alt || (key->modifiers() & ~Qt::AltModifier) != Qt::NoModifier) {
        altAlone_ = false;
      } else if (!key->isAutoRepeat()) {
        altAlone_ = true;
      }
      if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier && highlighted_ < 0) {
        EnterKeyboardMode();
        return true;
      }
      // Qt turns Alt with an access letter into a shortcut only in the active
      // window; on an X server without a window manager no window is active,
      // so the key press arrives instead.
      if (key->modifiers() == Qt::AltModifier) {
        if (const int index = ButtonWithAccessKey(key->text()); index >= 0) {
          altOwed_ = !altDown_;
          OpenFromKeyboard(index);
          return true;
        }
      }
      break;
    }
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Alt && altAlone_) {
        altAlone_ = false;
        if (highlighted_ < 0) {
          EnterKeyboardMode();
        } else {
          LeaveKeyboardMode();
        }
        return true;
      }
      break;
    }
    case QEvent::Shortcut:
      // Alt with a button's access letter opens its menu as from the bar's own keys.
      if (const auto button = std::ranges::find(buttons_, watched); button != buttons_.end()) {
        altOwed_ = !altDown_;
        OpenFromKeyboard(static_cast<int>(button - buttons_.begin()));
        return true;
      }
      break;
    case QEvent::MouseButtonPress:
      altAlone_ = false;
      if (highlighted_ >= 0) LeaveKeyboardMode();
      break;
    default:
      break;
  }
  return false;
}

bool TToolBar::TakeLateChordAlt(QObject* watched, QEvent* event) {
  if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || !watched->isWidgetType()) {
    return false;
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Alt) return false;
  if (event->type() == QEvent::KeyRelease) {
    altDown_ = false;
    // The bridge hands keys back in order, so an Alt released before its press
    // came was pressed in another window: no press of this chord is to come.
    altOwed_ = false;
    return false;
  }
  altDown_ = true;
  // A menu takes an Alt press as the key that closes it.
  if (!altOwed_ || qobject_cast<QMenu*>(watched) == nullptr) return false;
  altOwed_ = false;
  return true;
}

void TToolBar::EnterKeyboardMode() {
  focusBefore_ = QApplication::focusWidget();
  setFocus(Qt::MenuBarFocusReason);
  Highlight(0);
}

void TToolBar::LeaveKeyboardMode() {
  Highlight(-1);
  // Also while the window is inactive, as just after a menu closed: the focus
  // would otherwise come back here when the window is activated again.
  if (window()->focusWidget() == this) {
    if (focusBefore_ != nullptr) {
      focusBefore_->setFocus(Qt::MenuBarFocusReason);
    } else {
      clearFocus();
    }
  }
  focusBefore_.clear();
}

void TToolBar::Highlight(int index) {
  // A highlighted flat button shows raised, as a pointed-at one does.
  if (highlighted_ >= 0) buttons_[static_cast<std::size_t>(highlighted_)]->setAutoRaise(true);
  highlighted_ = index;
  if (highlighted_ >= 0) buttons_[static_cast<std::size_t>(highlighted_)]->setAutoRaise(false);
}

void TToolBar::OpenFromKeyboard(int index) {
  Highlight(index);
  auto* button = static_cast<MenuButton*>(buttons_[static_cast<std::size_t>(index)]);
  // The menu comes up with its first item chosen, as a menu opened by key does.
  openingMenu_ = button->menu();
  button->showMenu();  // returns when the menu has closed
  openingMenu_.clear();
  altOwed_ = false;
  LeaveKeyboardMode();
  button->ForgetPointerIfGone();
}

int TToolBar::ButtonWithAccessKey(const QString& text) const {
  if (text.isEmpty()) return -1;
  const QKeySequence typed = QKeySequence::mnemonic(QLatin1Char('&') + text);
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (QKeySequence::mnemonic(buttons_[i]->text()) == typed) return static_cast<int>(i);
  }
  return -1;
}

void TToolBar::keyPressEvent(QKeyEvent* event) {
  if (highlighted_ < 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  const int count = static_cast<int>(buttons_.size());
  switch (event->key()) {
    case Qt::Key_Left:
      Highlight((highlighted_ + count - 1) % count);
      return;
    case Qt::Key_Right:
      Highlight((highlighted_ + 1) % count);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
    case Qt::Key_Up:
      OpenFromKeyboard(highlighted_);
      return;
    case Qt::Key_Escape:
      LeaveKeyboardMode();
      return;
    default:
      break;
  }
  if (const int index = ButtonWithAccessKey(event->text()); index >= 0) {
    OpenFromKeyboard(index);
    return;
  }
  LeaveKeyboardMode();
}

void TToolBar::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // A menu opened from here takes the focus for a while; anything else ends the mode.
  if (event->reason() != Qt::PopupFocusReason && highlighted_ >= 0) LeaveKeyboardMode();
}

}  // namespace widgets
