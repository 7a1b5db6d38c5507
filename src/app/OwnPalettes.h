// Keeps the colours a control set for itself through a desktop theme's update.
// qt6ct, when its settings change while the program runs, sends every control
// a theme change and then sets the theme's whole palette on it, over the
// colours the control chose (the white cards' light scheme, a panel's face):
// the label's texts turned white on its white box. What a control had at the
// theme change is put back at the palette change that follows.
#pragma once

#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <unordered_map>

class QEvent;
class QObject;

namespace app {

class OwnPalettes {
 public:
  // Called by the application before a control handles an event, and after.
  void Before(QObject* receiver, const QEvent& event);
  void After(QObject* receiver, const QEvent& event);

 private:
  struct Own {
    QPointer<QWidget> control;
    QPalette palette;  // with the roles the control set itself
    bool set;          // whether it set any
  };
  // Those of the theme change being handled; gone when the event loop next turns.
  std::unordered_map<QObject*, Own> atThemeChange_;
};

}  // namespace app
