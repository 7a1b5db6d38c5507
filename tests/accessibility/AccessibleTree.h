// What a reader reaches through Qt's accessibility API, for tests: the
// program's factory installed, accessibility switched on as an assistive tool
// would (through the platform's accessibility, as Qt's own tests do), the
// update events recorded, and walks over the tree of interfaces.
#pragma once

#include <gtest/gtest.h>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

#include "accessibility/Accessibility.h"

struct RecordedEvent {
  QAccessible::Event type;
  QPointer<QObject> object;
  int child;
  QVariant value;
};

class AccessibleEvents {
 public:
  // The application object must exist.
  AccessibleEvents() {
    accessibility::InstallFactory();
    Recorded().clear();
    previous_ = QAccessible::installUpdateHandler(&Record);
    SetActive(true);
  }
  ~AccessibleEvents() {
    SetActive(false);
    QAccessible::installUpdateHandler(previous_);
  }
  AccessibleEvents(const AccessibleEvents&) = delete;
  AccessibleEvents& operator=(const AccessibleEvents&) = delete;

  const std::vector<RecordedEvent>& Events() const { return Recorded(); }
  void Clear() { Recorded().clear(); }
  // Whether an event of the type was raised for the object (and the child, when given).
  bool Raised(QAccessible::Event type, const QObject* object, int child = -1) const {
    for (const RecordedEvent& event : Recorded()) {
      if (event.type == type && event.object == object && (child < 0 || event.child == child)) return true;
    }
    return false;
  }

 private:
  static void SetActive(bool active) {
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    ASSERT_TRUE(platform != nullptr && platform->accessibility() != nullptr);
    platform->accessibility()->setActive(active);
  }
  static std::vector<RecordedEvent>& Recorded() {
    static std::vector<RecordedEvent> events;
    return events;
  }
  static void Record(QAccessibleEvent* event) {
    QVariant value;
    if (event->type() == QAccessible::ValueChanged) value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    Recorded().push_back({event->type(), event->object(), event->child(), value});
  }

  QAccessible::UpdateHandler previous_ = nullptr;
};

inline QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// Every interface below the root, depth first, in child order.
inline std::vector<QAccessibleInterface*> Descendants(QAccessibleInterface* root) {
  std::vector<QAccessibleInterface*> found;
  std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
    for (int i = 0; i < node->childCount(); ++i) {
      QAccessibleInterface* child = node->child(i);
      if (child == nullptr) {
        ADD_FAILURE() << "child " << i << " of " << node->text(QAccessible::Name).toStdString() << " is missing";
        continue;
      }
      EXPECT_EQ(node->indexOfChild(child), i) << child->text(QAccessible::Name).toStdString();
      found.push_back(child);
      walk(child);
    }
  };
  walk(root);
  return found;
}

// Whether a reader is shown the interface: it and every ancestor below the window are visible.
inline bool Shown(QAccessibleInterface* node) {
  for (; node != nullptr && node->role() != QAccessible::Application; node = node->parent()) {
    if (node->state().invisible) return false;
  }
  return true;
}

// The interfaces among the related ones that the relation holds for.
inline std::vector<QAccessibleInterface*> Related(QAccessibleInterface* node, QAccessible::Relation relation) {
  std::vector<QAccessibleInterface*> related;
  for (const auto& [other, kind] : node->relations(relation)) {
    if (kind & relation) related.push_back(other);
  }
  return related;
}

inline std::string Name(QAccessibleInterface* node) { return node->text(QAccessible::Name).toStdString(); }
