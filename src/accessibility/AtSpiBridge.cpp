/*
 * Hooks into Qt's accessibility in two places. An activation observer, on each switch-on by a
 * reader, queues putting an AdaptorGuard in front of the bridge's adaptor and starting
 * KeepToldStates, once the bridge has registered. An update handler takes the place of Qt's for
 * every accessible event: it retells a focus as FocusToldAs names it, drops events a reader is not
 * to hear or has been told, sends its own PropertyChange and shown-state signals, and hands most
 * events on to the platform bridge. MendAtSpiBridge installs both and must run after the
 * application object exists.
 */
#include "accessibility/AtSpiBridge.h"

#include <QAccessibleInterface>
#include <QDBusConnection>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QVariantMap>

#include "accessibility/AdaptorGuard.h"
#include "accessibility/AtSpiPaths.h"
#include "accessibility/LookupEditAccessible.h"
#include "accessibility/QtInternals.h"
#include "accessibility/ToldStates.h"
#include "core/HandlerGuard.h"
#include "widgets/ShownToReader.h"

namespace accessibility {
namespace {

// The name under which Qt's bridge keeps its connection to the accessibility bus.
const QString& BusName() {
  // A function-local static, built on the first call.
  static const QString name = QStringLiteral("a11y");
  return name;
}

// The bridge's adaptor answers on the bus once a reader has switched the
// bridge on; until then, and on platforms without it, this is null.
QDBusVirtualObject* AdaptorOn(const QDBusConnection& bus) {
  // An unconnected bus has no adaptor to find.
  if (!bus.isConnected()) return nullptr;
  // Once the guard is in place the object at this path is the guard, which also passes this cast.
  return qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(kAccessiblePath));
}

// Does nothing without an adaptor, or when the guard already stands there, so a second switch-on
// does not stack guards.
void PutGuardInFront() {
  QDBusConnection bus(BusName());
  QDBusVirtualObject* adaptor = AdaptorOn(bus);
  if (adaptor == nullptr || qobject_cast<AdaptorGuard*>(adaptor) != nullptr) return;
  // The guard is the adaptor's child, so it is deleted along with the adaptor.
  auto* guard = new AdaptorGuard(adaptor);
  // The path is freed for the guard, which takes SubPath so it sees the calls for every child path
  // too.
  bus.unregisterObject(kAccessiblePath);
  if (!bus.registerVirtualObject(kAccessiblePath, guard, QDBusConnection::SubPath)) {
    // If the guard cannot be registered the adaptor goes back where it was and the guard is
    // deleted, so the bus keeps answering.
    bus.registerVirtualObject(kAccessiblePath, adaptor, QDBusConnection::SubPath);
    delete guard;
  }
}

// Hears the bridge switch on or off.
class BridgeWatch : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    // The bridge registers its adaptor just after it reports the change.
    if (!active) return;
    // Queued, so both run after the bridge has finished switching on and registered its adaptor.
    QMetaObject::invokeMethod(qApp, core::Guarded(&PutGuardInFront), Qt::QueuedConnection);
    QMetaObject::invokeMethod(qApp, core::Guarded(&KeepToldStates), Qt::QueuedConnection);
  }
};

// Stands in for Qt's update handler, so every accessible event passes here; any event that is not
// dropped on purpose must end at NotifyPlatformBridge.
void Update(QAccessibleEvent* event) {
  // With no reader listening nothing is sent, not even to the bridge.
  if (!QAccessible::isActive()) return;
  // Only a focus on the object itself, not on one of its children, is retold; the retold event
  // goes back through this handler and its filters.
  if (event->type() == QAccessible::Focus && event->child() < 0) {
    if (QObject* told = FocusToldAs(event->object()); told != event->object()) {
      QAccessibleEvent focus(told, QAccessible::Focus);
      Update(&focus);
      return;
    }
  }
  // A dropped event reaches neither the reader nor the bridge; an event that passes is noted as
  // told before it is sent.
  if (!Perceivable(*event) || ToldHere(*event)) return;
  NoteTold(*event);
  const QAccessible::Event type = event->type();
  if (type == QAccessible::NameChanged || type == QAccessible::DescriptionChanged) {
    QDBusConnection bus(BusName());
    QAccessibleInterface* interface = event->accessibleInterface();
    if (AdaptorOn(bus) != nullptr && interface != nullptr && interface->isValid()) {
      // The bridge is skipped here, so the reader gets only this signal carrying the new text.
      bus.send(PropertyChangeSignal(*interface, type));
      return;
    }
  }
  // These signals go out as well as the bridge's handling, not instead of it.
  if (type == QAccessible::StateChanged &&
      static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().invisible) {
    // Qt 6.4's bridge drops a change of the shown state: the reader keeps the old one.
    QDBusConnection bus(BusName());
    QAccessibleInterface* interface = event->accessibleInterface();
    if (AdaptorOn(bus) != nullptr && interface != nullptr && interface->isValid()) {
      for (const QDBusMessage& signal : ShownChangeSignals(*interface)) bus.send(signal);
    }
  }
  qtinternals::NotifyPlatformBridge(event);
}

}  // namespace

void MendAtSpiBridge() {
  // Static, so the observer outlives every call that Qt makes to it.
  static BridgeWatch watch;
  QAccessible::installActivationObserver(&watch);
  QAccessible::installUpdateHandler(&Update);
  // A reader already active before installation would not be reported as a change, so the
  // switch-on is run here.
  if (QAccessible::isActive()) watch.accessibilityActiveChanged(true);
}

// Every event other than a name or description change is perceivable.
bool Perceivable(const QAccessibleEvent& event) {
  if (event.type() != QAccessible::NameChanged && event.type() != QAccessible::DescriptionChanged) return true;
  return widgets::ShownToReader(event.object());
}

QDBusMessage PropertyChangeSignal(QAccessibleInterface& interface, QAccessible::Event change) {
  const bool name = change == QAccessible::NameChanged;
  // The AT-SPI object event arguments: property name, two unused integers, the new text as a
  // variant, and an empty map.
  QDBusMessage signal =
      QDBusMessage::createSignal(PathOf(interface), kObjectEventInterface, QStringLiteral("PropertyChange"));
  signal.setArguments(
      {name ? QStringLiteral("accessible-name") : QStringLiteral("accessible-description"), 0, 0,
       QVariant::fromValue(QDBusVariant(interface.text(name ? QAccessible::Name : QAccessible::Description))),
       QVariant::fromValue(QVariantMap())});
  return signal;
}

QList<QDBusMessage> ShownChangeSignals(QAccessibleInterface& interface) {
  const QAccessible::State state = interface.state();
  // 1 only when the control is neither invisible nor offscreen: a control scrolled out of view is
  // sent 0.
  const int shown = !state.invisible && !state.offscreen ? 1 : 0;
  QList<QDBusMessage> messages;
  // The bridge reports both states from the one flag, and a reader asks for either.
  for (const QString& name : {QStringLiteral("showing"), QStringLiteral("visible")}) {
    QDBusMessage signal =
        QDBusMessage::createSignal(PathOf(interface), kObjectEventInterface, QStringLiteral("StateChanged"));
    // The second argument is the state's new value, the same for both names.
    signal.setArguments({name, shown, 0, QVariant::fromValue(QDBusVariant(0)), QVariant::fromValue(QVariantMap())});
    messages.append(signal);
  }
  return messages;
}

}  // namespace accessibility
