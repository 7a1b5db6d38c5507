// TToolBar: a flat bar of text buttons that serves a window as its menu bar.
// Each button sizes itself to its caption and drops its menu down at its
// bottom-left corner when pressed, showing pressed while the menu is open; the
// buttons are independent, so an open menu must close before another opens.
// That is why it is not a QMenuBar: while a menu bar's menu is open, moving the
// pointer onto another title or pressing Left or Right opens that title's menu,
// and here an open menu opens no other.
// Keyboard: Alt with a button's access letter opens its menu; Alt or F10 on its
// own highlights the first button, Left and Right move the highlight, Enter,
// Down or the access letter open the menu, and Escape leaves. A menu opened by
// any of these keys comes up with its first enabled item highlighted.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class QToolButton;

namespace widgets {

class TToolBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 22;

  // The name becomes the object name.
  explicit TToolBar(const QString& name, QWidget* parent = nullptr);
  ~TToolBar() override;

  // Appends a button at the right of the others; the menu stays the caller's.
  QToolButton* AddMenuButton(const QString& name, const QString& caption, QMenu* menu);

  // The button highlighted from the keyboard; nullptr outside that mode.
  QToolButton* HighlightedButton() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void EnterKeyboardMode();
  void LeaveKeyboardMode();
  void Highlight(int index);
  void OpenFromKeyboard(int index);
  int ButtonWithAccessKey(const QString& text) const;
  // Whether the event is the Alt press of the chord that opened the open menu,
  // come after the menu opened; it then goes nowhere. A screen reader's bridge
  // holds each key until the reader has heard it, while the chord's shortcut
  // acts at once, so the Alt that began the chord can reach the open menu
  // (Qt 6.4 with Orca). An Alt release that comes first tells the press went
  // to another window.
  bool TakeLateChordAlt(QObject* watched, QEvent* event);

  std::vector<QToolButton*> buttons_;
  int highlighted_ = -1;
  QPointer<QWidget> focusBefore_;
  QPointer<QMenu> openingMenu_;  // opened from the keyboard, until it shows
  bool altAlone_ = false;        // Alt is down and nothing else happened since
  bool altDown_ = false;         // an Alt press has reached a control, its release not yet
  bool altOwed_ = false;         // a menu opened by an Alt chord whose Alt press has not come yet, nor its release
};

}  // namespace widgets
