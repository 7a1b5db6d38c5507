/*
 * Checks how the application object handles errors, its main form and locale. An error thrown from
 * an event handler, a guarded slot, a timer or CallHandler becomes one Critical box captioned with
 * the title, its text ending in a period, and the program runs on. ShowStartupError builds a
 * fixed-caption box naming the exception's type, the module and an address. The first form created
 * is the main form, and closing it ends Run. The decimal separator follows the system locale at
 * Initialize and on a LocaleChange event. The fixture's RecordedMessageBoxes collects each box
 * requested, and the tests read them back through Boxes().
 */
#include "app/Application.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include <stdexcept>
#include <string>

#include "TestApplication.h"
#include "core/Errors.h"
#include "core/HandlerGuard.h"
#include "format/NumberFormat.h"
#include "packet/Packet.h"
#include "packet/PacketWriter.h"

namespace app {
namespace {

// A window whose handlers raise errors, as a faulty event handler would.
class FaultyWidget : public QWidget {
 public:
  // Counts the User events that reached the handler, so a test can show that the throw ran each
  // time.
  int handled = 0;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) {
      ++handled;
      throw core::EDatabaseError("ClientDataSet1: Field 'DES_' not found");
    }
    return QWidget::event(event);
  }
};

class ApplicationTest : public ::testing::Test {
 protected:
  RecordedMessageBoxes boxes_;
};

TEST_F(ApplicationTest, TitleIsTheExecutablesNameUntilSet) {
  EXPECT_EQ(Application().ExeName(), QCoreApplication::applicationFilePath());
  EXPECT_TRUE(QFileInfo(Application().ExeName()).isAbsolute());
  // The default title is completeBaseName, which drops everything from the first dot:
  // "/opt/quorvel.bin" gives "quorvel".
  EXPECT_EQ(Application().Title(), QFileInfo(Application().ExeName()).completeBaseName());
}

TEST_F(ApplicationTest, ErrorInAnEventHandlerShowsTheErrorBoxAndRunsOn) {
  Application().SetTitle("Quorvel");
  FaultyWidget widget;
  QEvent event(QEvent::User);
  // One event is delivered at once by sendEvent and one is posted for ProcessMessages, so both
  // dispatch paths must catch the error: two handled, two boxes.
  QCoreApplication::sendEvent(&widget, &event);
  QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
  Application().ProcessMessages();

  EXPECT_EQ(widget.handled, 2);
  ASSERT_EQ(boxes_.Boxes().size(), 2u);
  for (const MessageBoxRequest& box : boxes_.Boxes()) {
    EXPECT_EQ(box.caption, "Quorvel");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    // The box adds a period to the error's message, "...not found" becoming "...not found.".
    EXPECT_EQ(box.text, "ClientDataSet1: Field 'DES_' not found.");
  }
}

// A slot reached through Qt's signal code, as a menu action's is: its error
// stops at the guard, and the signal goes on to its other slots.
TEST_F(ApplicationTest, ErrorInAGuardedSlotShowsTheErrorBoxAndRunsOn) {
  Application().SetTitle("Quorvel");
  QAction exit;
  int handled = 0;
  int later = 0;
  QObject::connect(&exit, &QAction::triggered, &exit, core::Guarded([&] {
    ++handled;
    throw core::EDatabaseError("ClientDataSet1: Field 'DES_' not found");
  }));
  // A second slot on the same signal; later reaching 2 shows the throw in the first slot did not
  // cut either emission short.
  QObject::connect(&exit, &QAction::triggered, &exit, [&] { ++later; });
  exit.trigger();
  exit.trigger();

  EXPECT_EQ(handled, 2);
  EXPECT_EQ(later, 2);
  ASSERT_EQ(boxes_.Boxes().size(), 2u);
  for (const MessageBoxRequest& box : boxes_.Boxes()) {
    EXPECT_EQ(box.caption, "Quorvel");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.text, "ClientDataSet1: Field 'DES_' not found.");
  }
}

TEST_F(ApplicationTest, ErrorInTheMessageLoopDoesNotEndIt) {
  Application().SetTitle("Quorvel");
  FaultyWidget widget;
  QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
  QTimer::singleShot(0, &Application(), [] { throw std::runtime_error("abc!"); });
  // The throwing timer is queued before Terminate, so Run has to survive "abc!" for Terminate to
  // stop the loop; the boxes then come in posting order, the posted event's first.
  QTimer::singleShot(0, &Application(), [] { Application().Terminate(); });
  Application().Run();

  ASSERT_EQ(boxes_.Boxes().size(), 2u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "ClientDataSet1: Field 'DES_' not found.");
  EXPECT_EQ(boxes_.Boxes()[1].text, "abc!");
}

TEST_F(ApplicationTest, ErrorInACreateHandlerShowsTheErrorBox) {
  Application().SetTitle("quorvel");
  bool after = false;
  // CallHandler turns the throw into a box and returns, so the following call still runs.
  Application().CallHandler([] { throw core::EFOpenError("Cannot open file x"); });
  Application().CallHandler([&] { after = true; });
  EXPECT_TRUE(after);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  // The lowercase title comes through unchanged as the caption.
  EXPECT_EQ(boxes_.Boxes()[0].caption, "quorvel");
  EXPECT_EQ(boxes_.Boxes()[0].text, "Cannot open file x.");
}

TEST_F(ApplicationTest, StartupErrorBox) {
  Application().SetTitle("Quorvel");
  Application().ShowStartupError(std::make_exception_ptr(core::EFOpenError("Cannot open file Quorvel.cds")));
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  const MessageBoxRequest& box = boxes_.Boxes()[0];
  // Unlike the other boxes, the startup box has a fixed caption rather than the title.
  EXPECT_EQ(box.caption, "Application Error");
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  const QString module = QFileInfo(Application().ExeName()).fileName();
  const QStringList lines = box.text.split('\n');
  ASSERT_EQ(lines.size(), 2);
  // The first line must read "Exception EFOpenError in module <exe file name> at " plus eight
  // uppercase hex digits and a period; the module name is escaped since it holds regex characters
  // such as dots.
  EXPECT_TRUE(QRegularExpression("^Exception EFOpenError in module " + QRegularExpression::escape(module) +
                                 " at [0-9A-F]{8}\\.$")
                  .match(lines[0])
                  .hasMatch())
      << lines[0].toStdString();
  EXPECT_EQ(lines[1], "Cannot open file Quorvel.cds.");
}

// A field name from a damaged file stands whole in both boxes, its letters in
// the tables' code page and its control characters escaped.
TEST_F(ApplicationTest, NamesFromAFileShowInTheTablesCodePage) {
  packet::Packet table;
  // The std::string length constructor keeps all 7 bytes of the name, including the embedded zero
  // byte that a C string would end at.
  table.fields = {{std::string("Caf\xe9\0\x80\x81", 7), packet::kFloat, false, 8, 0, {}}};
  const std::string bytes = packet::EncodePacket(table);
  std::exception_ptr error;
  try {
    std::string damaged = bytes;
    // Overwriting the type word with 0x3F gives the type 63 that the expected message reports,
    // which makes DecodePacket throw EPacketError.
    damaged[packet::kHeaderLength + 1 + 7 + 2] = 0x3F;  // the field's type word
    packet::DecodePacket(damaged.data(), damaged.size());
  } catch (const packet::EPacketError&) {
    error = std::current_exception();
  }
  ASSERT_TRUE(error);
  Application().ShowException(error);
  // The same error goes through both boxes; the startup box's second line must equal the
  // ShowException text.
  Application().ShowStartupError(error);
  ASSERT_EQ(boxes_.Boxes().size(), 2u);
  // 0x81 is a byte the code page leaves unassigned.
  const QString expected =
      QString::fromUtf8("Invalid data packet: field 'Caf\u00e9\\x00\u20ac\\x81' has the unsupported type 63.");
  EXPECT_EQ(boxes_.Boxes()[0].text, expected);
  EXPECT_EQ(boxes_.Boxes()[1].text.split('\n').value(1), expected);
}

TEST_F(ApplicationTest, FirstFormIsTheMainWindowAndClosingItEndsRun) {
  QWidget* main = Application().CreateForm<QWidget>();
  QWidget* second = Application().CreateForm<QWidget>();
  EXPECT_EQ(Application().MainForm(), main);
  // Forms are created hidden; Run shows the main form, as shownDuringRun checks.
  EXPECT_FALSE(main->isVisible());

  bool shownDuringRun = false;
  QTimer::singleShot(0, main, [&] {
    shownDuringRun = main->isVisible();
    second->show();
    second->close();  // another window closing leaves the loop running
    // Closing the main form is what ends Run, so the test returns.
    main->close();
  });
  Application().Run();
  EXPECT_TRUE(shownDuringRun);
  EXPECT_FALSE(main->isVisible());
  // No box means nothing in this run raised an error.
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(ApplicationTest, DecimalSeparatorFollowsTheLocale) {
  const std::string system = QLocale::system().decimalPoint().toStdString();
  // The separator is first set to "#" so that finding the system's separator afterwards shows that
  // Initialize wrote it.
  format::SetDecimalSeparator("#");
  Application().Initialize();
  EXPECT_EQ(format::DecimalSeparator(), system);
  format::SetDecimalSeparator("#");
  QEvent change(QEvent::LocaleChange);
  // sendEvent delivers the LocaleChange straight to the Application object, which must reset the
  // separator again.
  QCoreApplication::sendEvent(&Application(), &change);
  EXPECT_EQ(format::DecimalSeparator(), system);
}

}  // namespace
}  // namespace app
