#include "accessibility/ToldStates.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <functional>
#include <unordered_map>

#include "core/HandlerGuard.h"

namespace accessibility {
namespace {

struct Told {
  bool shown = false;
  QString name;
  QString description;
};

using ToldMap = std::unordered_map<QAccessible::Id, Told>;

// What AT-SPI reports as showing and visible.
bool Shown(const QAccessibleInterface& interface) {
  const QAccessible::State state = interface.state();
  return !state.invisible && !state.offscreen;
}

Told StateOf(const QAccessibleInterface& interface) {
  return {Shown(interface), interface.text(QAccessible::Name), interface.text(QAccessible::Description)};
}

// A list's items are told by the list itself, as it scrolls and moves its
// current row; the food list has thousands.
bool ItemsToldByItself(const QAccessibleInterface& interface) {
  const QAccessible::Role role = interface.role();
  return role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree;
}

void Walk(QAccessibleInterface& node, const std::function<void(QAccessibleInterface&)>& visit) {
  visit(node);
  if (ItemsToldByItself(node)) return;
  const int count = node.childCount();
  for (int i = 0; i < count; ++i) {
    if (QAccessibleInterface* child = node.child(i); child != nullptr && child->isValid()) Walk(*child, visit);
  }
}

class Keeper : public QObject {
 public:
  Keeper() { qApp->installEventFilter(this); }

  ToldMap& told() { return told_; }

  // Each control of every window, as it is now; those not there before are
  // taken as told, as a reader learns them from the window when it first meets them.
  ToldMap Now() const {
    ToldMap now;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
      if (root == nullptr || !root->isValid()) continue;
      Walk(*root, [&](QAccessibleInterface& node) { now.try_emplace(QAccessible::uniqueId(&node), StateOf(node)); });
    }
    return now;
  }

  void Tell() {
    scheduled_ = false;
    ToldMap now = Now();
    for (auto& [id, state] : now) {
      const auto before = told_.find(id);
      if (before == told_.end() || before->second.shown == state.shown) continue;
      QAccessibleInterface* interface = QAccessible::accessibleInterface(id);
      // A name or description set while hidden went untold: the reader hears it as the control shows.
      if (state.shown && before->second.name != state.name) {
        QAccessibleEvent named(interface, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
      }
      if (state.shown && before->second.description != state.description) {
        QAccessibleEvent described(interface, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
      }
      QAccessible::State changed;
      changed.invisible = true;
      QAccessibleStateChangeEvent shown(interface, changed);
      QAccessible::updateAccessibility(&shown);
    }
    // Names still unannounced (a hidden control's) stay as last told.
    for (auto& [id, state] : now) {
      const auto before = told_.find(id);
      if (before != told_.end() && !state.shown) {
        state.name = before->second.name;
        state.description = before->second.description;
      }
    }
    told_ = std::move(now);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::ZOrderChange:
        // No reader, nothing told: a reader switching on again starts from the states as they are then.
        if (!scheduled_ && watched->isWidgetType() && QAccessible::isActive()) {
          scheduled_ = true;
          // After the step that showed or hid it is done, so that one step is told once.
          QMetaObject::invokeMethod(this, core::Guarded([this] { Tell(); }), Qt::QueuedConnection);
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  ToldMap told_;
  bool scheduled_ = false;
};

Keeper*& Instance() {
  static Keeper* keeper = nullptr;
  return keeper;
}

}  // namespace

void KeepToldStates() {
  if (qApp == nullptr) return;
  if (Instance() == nullptr) {
    Instance() = new Keeper;
    QObject::connect(qApp, &QObject::destroyed, [] { Instance() = nullptr; });
  }
  Instance()->told() = Instance()->Now();
}

void TellChangedStates() {
  if (Instance() != nullptr) Instance()->Tell();
}

void NoteTold(const QAccessibleEvent& event) {
  if (Instance() == nullptr) return;
  const QAccessible::Event type = event.type();
  if (type != QAccessible::NameChanged && type != QAccessible::DescriptionChanged) return;
  QAccessibleInterface* interface = event.accessibleInterface();
  if (interface == nullptr || !interface->isValid()) return;
  const auto known = Instance()->told().find(QAccessible::uniqueId(interface));
  if (known == Instance()->told().end()) return;
  if (type == QAccessible::NameChanged) {
    known->second.name = interface->text(QAccessible::Name);
  } else {
    known->second.description = interface->text(QAccessible::Description);
  }
}

bool ToldHere(const QAccessibleEvent& event) {
  if (Instance() == nullptr) return false;
  if (event.type() != QAccessible::ObjectShow && event.type() != QAccessible::ObjectHide) return false;
  return qobject_cast<const QWidget*>(event.object()) != nullptr;
}

}  // namespace accessibility
