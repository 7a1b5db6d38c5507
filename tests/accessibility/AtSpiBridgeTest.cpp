// What the program puts between Qt's AT-SPI bridge and a reader: a range
// request's offsets clamped to the text before the bridge walks them, and a
// name or description change sent with its new text.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QLineEdit>
#include <QVariantMap>

#include <climits>
#include <memory>

#include "AccessibleTree.h"
#include "accessibility/AtSpiBridge.h"
#include "accessibility/AtSpiPaths.h"
#include "accessibility/RangeRequestGuard.h"
#include "forms/MainWindowFixture.h"

namespace {

const QString kText = QStringLiteral("apples");
constexpr int kLength = 6;

QDBusMessage Request(const QString& path, const QString& member, const QList<QVariant>& arguments,
                     const QString& interface = QStringLiteral("org.a11y.atspi.Text")) {
  QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("org.example.Reader"), path, interface, member);
  message.setArguments(arguments);
  return message;
}

// Stands for Qt's adaptor: keeps the last request it was handed.
class RecordingAdaptor : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override { return QStringLiteral("<interface/>"); }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
    arguments = message.arguments();
    return true;
  }
  QList<QVariant> arguments;
};

class AtSpiBridgeTest : public MainWindowTest {
 protected:
  QString SearchBoxPath() {
    auto* search = Find<QLineEdit>("Edit1");
    search->setText(kText);
    return accessibility::PathOf(*Accessible(search));
  }

  AccessibleEvents events_;
};

TEST_F(AtSpiBridgeTest, RangeRequestsAreClampedToTheTextAndNothingElseChanges) {
  const QString path = SearchBoxPath();
  const QString unknown = accessibility::kAccessiblePath + QStringLiteral("/4000000000");
  struct Case {
    const char* what;
    QString path;
    const char* member;
    QList<QVariant> asked;
    QList<QVariant> passed;
  };
  const Case cases[] = {
      {"the longest range", path, "GetRangeExtents", {0, INT_MAX, 0u}, {0, kLength, 0u}},
      {"a range within the text", path, "GetRangeExtents", {1, 4, 1u}, {1, 4, 1u}},
      {"a start before the text", path, "GetRangeExtents", {-5, 3, 0u}, {0, 3, 0u}},
      {"the end of the text as -1", path, "GetRangeExtents", {2, -1, 0u}, {2, -1, 0u}},
      {"both past the end", path, "GetRangeExtents", {INT_MAX, INT_MAX, 0u}, {kLength, kLength, 0u}},
      {"both before the start", path, "GetRangeExtents", {INT_MIN, INT_MIN, 0u}, {0, 0, 0u}},
      {"another text request", path, "GetText", {0, INT_MAX}, {0, INT_MAX}},
      {"an object that is not there", unknown, "GetRangeExtents", {0, INT_MAX, 0u}, {0, INT_MAX, 0u}},
      {"the application", accessibility::kAccessiblePath + QStringLiteral("/root"), "GetRangeExtents",
       {0, INT_MAX, 0u}, {0, INT_MAX, 0u}},
      {"offsets of another type", path, "GetRangeExtents", {0u, 4294967295u, 0u}, {0u, 4294967295u, 0u}},
      {"too few offsets", path, "GetRangeExtents", {0}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDBusMessage message = Request(c.path, QString::fromLatin1(c.member), c.asked);
    accessibility::ClampRangeRequest(message);
    EXPECT_EQ(message.arguments(), c.passed);
  }
}

TEST_F(AtSpiBridgeTest, TheGuardHandsTheAdaptorTheClampedRequestWhileTheAdaptorLives) {
  auto adaptor = std::make_unique<RecordingAdaptor>();
  auto* guard = new accessibility::RangeRequestGuard(adaptor.get());
  const QDBusConnection none(QStringLiteral("quorvel-no-bus"));
  EXPECT_TRUE(guard->handleMessage(Request(SearchBoxPath(), QStringLiteral("GetRangeExtents"), {0, INT_MAX, 0u}), none));
  EXPECT_EQ(adaptor->arguments, (QList<QVariant>{0, kLength, 0u}));
  EXPECT_EQ(guard->introspect(accessibility::kAccessiblePath), adaptor->introspect({}));

  // The guard is the adaptor's child: it goes with it.
  QPointer<accessibility::RangeRequestGuard> watched(guard);
  adaptor.reset();
  EXPECT_TRUE(watched.isNull());
}

TEST_F(AtSpiBridgeTest, ANameOrDescriptionChangeCarriesTheNewText) {
  auto* search = Find<QLineEdit>("Edit1");
  search->setAccessibleDescription(QStringLiteral("Calories 78.66"));
  QAccessibleInterface* interface = Accessible(search);
  struct Case {
    QAccessible::Event change;
    const char* property;
    QString text;
  };
  const Case cases[] = {
      {QAccessible::NameChanged, "accessible-name", interface->text(QAccessible::Name)},
      {QAccessible::DescriptionChanged, "accessible-description", QStringLiteral("Calories 78.66")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    const QDBusMessage signal = accessibility::PropertyChangeSignal(*interface, c.change);
    EXPECT_EQ(signal.type(), QDBusMessage::SignalMessage);
    EXPECT_EQ(signal.path(), accessibility::PathOf(*interface));
    EXPECT_EQ(signal.interface(), QStringLiteral("org.a11y.atspi.Event.Object"));
    EXPECT_EQ(signal.member(), QStringLiteral("PropertyChange"));
    const QList<QVariant> arguments = signal.arguments();
    ASSERT_EQ(arguments.size(), 5);
    EXPECT_EQ(arguments[0].toString(), QString::fromLatin1(c.property));
    EXPECT_EQ(arguments[3].value<QDBusVariant>().variant().toString(), c.text);
    EXPECT_EQ(arguments[4].typeId(), QMetaType::QVariantMap);
  }
  EXPECT_FALSE(cases[0].text.isEmpty());
}

TEST_F(AtSpiBridgeTest, ANameOrDescriptionGivenToAControlNoOneSeesIsNotAnnounced) {
  QWidget* shown = Find<QLineEdit>("Edit1");
  QLineEdit notShown;  // as a window's controls are while it is built
  struct Case {
    const char* what;
    QWidget* widget;
    QAccessible::Event type;
    bool announced;
  };
  const Case cases[] = {
      {"a shown control's new name", shown, QAccessible::NameChanged, true},
      {"a shown control's new description", shown, QAccessible::DescriptionChanged, true},
      {"a new name before it is shown", &notShown, QAccessible::NameChanged, false},
      {"a new description before it is shown", &notShown, QAccessible::DescriptionChanged, false},
      {"any other event", &notShown, QAccessible::ObjectCreated, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QAccessibleEvent event(c.widget, c.type);
    EXPECT_EQ(accessibility::Perceivable(event), c.announced);
  }
}

}  // namespace
