// Stands in front of Qt's AT-SPI adaptor on the accessibility bus: refuses a
// call the adaptor cannot take (see AdaptorCalls.h), and passes it every other,
// with the offsets of a range-extents request first clamped to the text. Qt
// 6.4's adaptor asks for each character's place from the start offset to the
// end offset, whatever the text's length, so a reader asking for the range 0 to
// 2^31-1 held the window for minutes.
#pragma once

#include <QDBusVirtualObject>
#include <QPointer>

namespace accessibility {

class AdaptorGuard : public QDBusVirtualObject {
  Q_OBJECT

 public:
  // adaptor: the object that answers; the guard lives as long as it does.
  explicit AdaptorGuard(QDBusVirtualObject* adaptor);

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  QPointer<QDBusVirtualObject> adaptor_;
};

// The message with a range-extents request's offsets clamped to the length of
// the text it names; any other message unchanged.
void ClampRangeRequest(QDBusMessage& message);

}  // namespace accessibility
