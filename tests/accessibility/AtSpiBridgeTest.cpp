// What the program puts between Qt's AT-SPI bridge and a reader: a call that
// does not match its method refused, a range request's offsets clamped to the
// text before the bridge walks them, and a name or description change sent
// with its new text.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QLineEdit>
#include <QMenu>
#include <QVariantMap>

#include <climits>
#include <memory>

#include "AccessibleTree.h"
#include "accessibility/AdaptorCalls.h"
#include "accessibility/AdaptorGuard.h"
#include "accessibility/AtSpiBridge.h"
#include "accessibility/AtSpiPaths.h"
#include "forms/MainWindowFixture.h"
#include "forms/about.h"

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
      {"the application",
       accessibility::kAccessiblePath + QStringLiteral("/root"),
       "GetRangeExtents",
       {0, INT_MAX, 0u},
       {0, INT_MAX, 0u}},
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

TEST_F(AtSpiBridgeTest, ACallThatDoesNotMatchItsMethodIsRefusedBeforeTheAdaptorReadsIt) {
  const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
  const QString accessible = QStringLiteral("org.a11y.atspi.Accessible");
  const QString text = QStringLiteral("org.a11y.atspi.Text");
  const QVariant name = QVariant::fromValue(QDBusVariant(QStringLiteral("x")));
  struct Case {
    const char* what;
    QString interface;
    const char* member;
    QList<QVariant> arguments;
    const char* refusal;  // the error's name; empty where the adaptor answers
  };
  const Case cases[] = {
      {"a text method with its arguments", text, "GetText", {0, -1}, ""},
      {"a text method with none", text, "GetText", {}, "InvalidArgs"},
      {"a text method with one too few", text, "GetRangeExtents", {0, 4}, "InvalidArgs"},
      {"a text method with one too many", text, "GetText", {0, 4, 5}, "InvalidArgs"},
      {"offsets of another type", text, "GetText", {0u, 4u}, "InvalidArgs"},
      {"texts for offsets", text, "GetText", {QStringLiteral("a"), QStringLiteral("b")}, "InvalidArgs"},
      {"a method without arguments", accessible, "GetChildren", {}, ""},
      {"an action by its index", QStringLiteral("org.a11y.atspi.Action"), "DoAction", {0}, ""},
      {"an action with no index", QStringLiteral("org.a11y.atspi.Action"), "DoAction", {}, "InvalidArgs"},
      {"a table cell with its column missing",
       QStringLiteral("org.a11y.atspi.Table"),
       "GetAccessibleAt",
       {3},
       "InvalidArgs"},
      {"a component's extents", QStringLiteral("org.a11y.atspi.Component"), "GetExtents", {0u}, ""},
      {"an insertion with no text", QStringLiteral("org.a11y.atspi.EditableText"), "InsertText", {0, 3}, "InvalidArgs"},
      {"ranges the adaptor never answers", text, "GetBoundedRanges", {0, 0, 9, 9, 0u, 0u, 0u}, "NotSupported"},
      {"a value set as a method", QStringLiteral("org.a11y.atspi.Value"), "SetCurrentValue", {1.0}, "UnknownMethod"},
      {"a method no interface has", accessible, "Explode", {}, "UnknownMethod"},
      {"an interface no object has", QStringLiteral("org.example.Nothing"), "GetText", {0, -1}, "UnknownMethod"},
      {"a property", properties, "Get", {accessible, QStringLiteral("Name")}, ""},
      {"a property with no names", properties, "Get", {}, "InvalidArgs"},
      {"a property with its interface alone", properties, "Get", {accessible}, "InvalidArgs"},
      {"a method asked as a property", properties, "Get", {text, QStringLiteral("BoundedRanges")}, "UnknownProperty"},
      {"a writable property set",
       properties,
       "Set",
       {QStringLiteral("org.a11y.atspi.Application"), QStringLiteral("Id"), QVariant::fromValue(QDBusVariant(7))},
       ""},
      {"a read-only property set", properties, "Set", {accessible, QStringLiteral("Name"), name}, "PropertyReadOnly"},
      {"a property set with no value", properties, "Set", {accessible, QStringLiteral("Name")}, "InvalidArgs"},
      {"all properties with no interface", properties, "GetAll", {}, "InvalidArgs"},
      {"another member of the properties", properties, "Explode", {accessible}, "UnknownMethod"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<QDBusMessage> reply =
        accessibility::ReplyInsteadOfAdaptor(Request(accessibility::kAccessiblePath + QStringLiteral("/root"),
                                                     QString::fromLatin1(c.member), c.arguments, c.interface));
    if (*c.refusal == '\0') {
      EXPECT_FALSE(reply.has_value()) << reply->errorName().toStdString();
      continue;
    }
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply->errorName(), QStringLiteral("org.freedesktop.DBus.Error.") + QString::fromLatin1(c.refusal));
    EXPECT_FALSE(reply->errorMessage().isEmpty());
  }
}

TEST_F(AtSpiBridgeTest, AllPropertiesAreAnsweredWithoutTheAdaptor) {
  // Qt 6.4's adaptor reads GetAll as a Get and a property name that is not there.
  for (const QString& interface :
       {QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("org.example.Nothing")}) {
    SCOPED_TRACE(interface.toStdString());
    const std::optional<QDBusMessage> reply = accessibility::ReplyInsteadOfAdaptor(
        Request(accessibility::kAccessiblePath + QStringLiteral("/root"), QStringLiteral("GetAll"), {interface},
                QStringLiteral("org.freedesktop.DBus.Properties")));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(reply->arguments(), QList<QVariant>{QVariantMap()});
  }
}

TEST_F(AtSpiBridgeTest, TheGuardKeepsARefusedCallFromTheAdaptor) {
  RecordingAdaptor adaptor;
  accessibility::AdaptorGuard guard(&adaptor);
  adaptor.arguments = {QStringLiteral("untouched")};
  const QDBusConnection none(QStringLiteral("quorvel-no-bus"));
  guard.handleMessage(Request(SearchBoxPath(), QStringLiteral("GetRangeExtents"), {}), none);
  EXPECT_EQ(adaptor.arguments, QList<QVariant>{QStringLiteral("untouched")});
}

// A reader pressing Help > About while an about box was open opened another
// box each time: no action reaches a window the box blocks, as no click does.
TEST_F(AtSpiBridgeTest, AReaderActsOnlyWhereAModalBoxLeavesTheWindowOpen) {
  RecordingAdaptor adaptor;
  accessibility::AdaptorGuard guard(&adaptor);
  const QDBusConnection none(QStringLiteral("quorvel-no-bus"));
  const QString about = accessibility::PathOf(*Accessible(Find<QMenu>("Help1"))->child(0));
  const QString search = SearchBoxPath();
  auto* box = new TForm3(form_.get());
  box->setWindowModality(Qt::ApplicationModal);
  box->show();
  const QString ok = accessibility::PathOf(*Accessible(box->findChild<QWidget*>(QStringLiteral("StaticText1"))));
  const QString action = QStringLiteral("org.a11y.atspi.Action");
  struct Case {
    const char* what;
    QString path;
    const char* member;
    QList<QVariant> arguments;
    QString interface;
    bool handed;
  };
  const Case cases[] = {
      {"a closed menu's item pressed", about, "DoAction", {0}, action, false},
      {"a closed menu's item read", about, "GetName", {0}, action, true},
      {"the search box focused", search, "GrabFocus", {}, QStringLiteral("org.a11y.atspi.Component"), false},
      {"the search box's text replaced",
       search,
       "SetTextContents",
       {QStringLiteral("egg")},
       QStringLiteral("org.a11y.atspi.EditableText"),
       false},
      {"the search box's caret moved", search, "SetCaretOffset", {2}, QString(accessibility::kTextInterface), false},
      {"the search box's text read", search, "GetText", {0, -1}, QString(accessibility::kTextInterface), true},
      {"the box's OK pressed", ok, "DoAction", {0}, action, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    adaptor.arguments.clear();
    guard.handleMessage(Request(c.path, QString::fromLatin1(c.member), c.arguments, c.interface), none);
    EXPECT_EQ(adaptor.arguments, c.handed ? c.arguments : QList<QVariant>());
  }

  delete box;
  adaptor.arguments.clear();
  guard.handleMessage(Request(about, QStringLiteral("DoAction"), {0}, action), none);
  EXPECT_EQ(adaptor.arguments, QList<QVariant>{0}) << "the item stays blocked once the box is gone";
}

TEST_F(AtSpiBridgeTest, TheGuardHandsTheAdaptorTheClampedRequestWhileTheAdaptorLives) {
  auto adaptor = std::make_unique<RecordingAdaptor>();
  auto* guard = new accessibility::AdaptorGuard(adaptor.get());
  const QDBusConnection none(QStringLiteral("quorvel-no-bus"));
  EXPECT_TRUE(
      guard->handleMessage(Request(SearchBoxPath(), QStringLiteral("GetRangeExtents"), {0, INT_MAX, 0u}), none));
  EXPECT_EQ(adaptor->arguments, (QList<QVariant>{0, kLength, 0u}));
  EXPECT_EQ(guard->introspect(accessibility::kAccessiblePath), adaptor->introspect({}));

  // The guard is the adaptor's child: it goes with it.
  QPointer<accessibility::AdaptorGuard> watched(guard);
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
