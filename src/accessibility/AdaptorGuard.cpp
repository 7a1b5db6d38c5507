#include "accessibility/AdaptorGuard.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QDBusConnection>
#include <QDBusMessage>

#include <algorithm>

#include "accessibility/AdaptorCalls.h"
#include "accessibility/AtSpiPaths.h"

namespace accessibility {

AdaptorGuard::AdaptorGuard(QDBusVirtualObject* adaptor) : QDBusVirtualObject(adaptor), adaptor_(adaptor) {}

QString AdaptorGuard::introspect(const QString& path) const {
  return adaptor_ ? adaptor_->introspect(path) : QString();
}

bool AdaptorGuard::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  if (!adaptor_) return false;
  if (const std::optional<QDBusMessage> reply = ReplyInsteadOfAdaptor(message)) return connection.send(*reply);
  // Copies of a message share its arguments: the adaptor reads the clamped
  // ones, and its reply still goes to the caller of the message.
  QDBusMessage request = message;
  ClampRangeRequest(request);
  return adaptor_->handleMessage(request, connection);
}

void ClampRangeRequest(QDBusMessage& message) {
  if (message.type() != QDBusMessage::MethodCallMessage || message.interface() != kTextInterface ||
      message.member() != QLatin1String("GetRangeExtents")) {
    return;
  }
  QList<QVariant> arguments = message.arguments();
  // start, end, coordinate type; anything else is the adaptor's to refuse.
  if (arguments.size() != 3 || arguments[0].typeId() != QMetaType::Int || arguments[1].typeId() != QMetaType::Int) {
    return;
  }
  QAccessibleInterface* target = InterfaceAt(message.path());
  QAccessibleTextInterface* text = target != nullptr ? target->textInterface() : nullptr;
  if (text == nullptr) return;
  const int length = std::max(text->characterCount(), 0);
  const int start = std::clamp(arguments[0].toInt(), 0, length);
  const int end = arguments[1].toInt();
  arguments[0] = start;
  // -1 stands for the end of the text.
  if (end != -1) arguments[1] = std::clamp(end, 0, length);
  message.setArguments(arguments);
}

}  // namespace accessibility
