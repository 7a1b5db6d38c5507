// Qt 6.4's faults that the program works round, each on stock Qt: a case
// passes while the fault is there and fails once Qt no longer has it, when the
// workaround named beside it can go.
#include <gtest/gtest.h>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QWindow>

#include <csignal>
#include <cstdlib>
#include <vector>

#include <unistd.h>

namespace {

QApplication& StockApplication() {
  static int argc = 1;
  static char name[] = "qt_faults_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

class QtFaults : public testing::Test {
 protected:
  static void SetUpTestSuite() { StockApplication(); }
};

// Workaround: TSpeedButton::focusInEvent (src/widgets/SpeedButton.cpp) skips
// QAbstractButton's. Fault: a checkable button of a button group that takes the
// focus takes the group's other checkable buttons out of the Tab order, as for
// radio buttons, so Tab passes over the page buttons of the pages not shown.
TEST_F(QtFaults, AButtonTakingTheFocusTakesTheOthersOfItsGroupOutOfTheTabOrder) {
  QWidget window;
  QToolButton first(&window);
  QToolButton second(&window);
  QButtonGroup group;
  for (QToolButton* button : {&first, &second}) {
    button->setCheckable(true);
    button->setFocusPolicy(Qt::StrongFocus);
    group.addButton(button);
  }
  first.setChecked(true);
  QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(&first, &focusIn);
  EXPECT_FALSE(second.focusPolicy() & Qt::TabFocus);
}

// Workaround: LineEditAccessible (src/accessibility/LineEditAccessible.h), the
// line edits' interface for a reader. Fault: Qt's own pads the text with spaces
// up to an insertion offset past its end (2^31 - 1 asks for gigabytes).
TEST_F(QtFaults, TheLineEditInterfacePadsAnInsertionPastTheText) {
  QLineEdit edit(QStringLiteral("abc"));
  QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&edit);
  ASSERT_NE(interface, nullptr);
  ASSERT_NE(interface->editableTextInterface(), nullptr);
  interface->editableTextInterface()->insertText(10, QStringLiteral("x"));
  EXPECT_EQ(edit.text(), QStringLiteral("abc       x"));
}

// Workaround: LineEditAccessible::attributes. Fault: Qt's own answers an empty
// attribute run at the offset, so a reader that speaks a line run by run
// (Orca) drops its last character.
TEST_F(QtFaults, TheLineEditInterfaceAnswersAnEmptyAttributeRun) {
  QLineEdit edit(QStringLiteral("abc"));
  QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&edit);
  ASSERT_NE(interface, nullptr);
  ASSERT_NE(interface->textInterface(), nullptr);
  int start = -1;
  int end = -1;
  interface->textInterface()->attributes(1, &start, &end);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 1);
}

// Workaround: TextItems (src/accessibility/TextItems.h), the items around an
// offset that the line edits' and labels' interfaces answer. Fault: Qt's own
// answer for the word at the end of a line edit's text loops for minutes. The
// case runs in a process of its own, ended after two seconds.
TEST_F(QtFaults, TheLineEditInterfaceHangsOnTheWordAtTheTextsEnd) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        QLineEdit edit(QStringLiteral("abc def"));
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&edit);
        if (interface == nullptr || interface->textInterface() == nullptr) std::_Exit(2);
        alarm(2);
        int start = 0;
        int end = 0;
        interface->textInterface()->textAtOffset(7, QAccessible::WordBoundary, &start, &end);
        std::_Exit(0);
      },
      testing::KilledBySignal(SIGALRM), "");
}

// Workaround: BlockedWindow (src/accessibility/BlockedWindow.h) refuses a
// reader's actions there. Fault: a control's accessible press acts on a window
// that a modal box blocks, where the mouse and the keyboard cannot.
TEST_F(QtFaults, AReaderPressesAButtonOfAWindowThatAModalBoxBlocks) {
  QWidget window;
  QPushButton button(QStringLiteral("About"), &window);
  window.show();
  QDialog box(&window);
  box.setWindowModality(Qt::ApplicationModal);
  box.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &box);
  QSignalSpy clicks(&button, &QPushButton::clicked);
  QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&button);
  ASSERT_NE(interface, nullptr);
  ASSERT_NE(interface->actionInterface(), nullptr);
  interface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(clicks.wait(2000));
}

// Workaround: DesktopBound (src/forms/DesktopBound.cpp) watches for
// QEvent::ScreenChangeInternal. Fault: a widget is told that its window moved
// to another screen by that event alone, which Qt marks as internal; QWidget
// has no signal for it.
TEST_F(QtFaults, AWidgetIsToldOfItsWindowsNewScreenOnlyByAnInternalEvent) {
  ASSERT_GE(QGuiApplication::screens().size(), 2);
  class ScreenChanges : public QObject {
   public:
    int count = 0;

   protected:
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::ScreenChangeInternal) ++count;
      return false;
    }
  } changes;
  QWidget window;
  window.installEventFilter(&changes);
  window.show();
  window.windowHandle()->setScreen(QGuiApplication::screens().at(1));
  EXPECT_EQ(changes.count, 1);
  EXPECT_LT(QWidget::staticMetaObject.indexOfSignal("screenChanged(QScreen*)"), 0);
}

// The accessibility events a table view raises while Qt's accessibility is on.
class TableViewEvents : public QtFaults {
 protected:
  void SetUp() override {
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    ASSERT_TRUE(platform != nullptr && platform->accessibility() != nullptr);
    platform->accessibility()->setActive(true);
    previous_ = QAccessible::installUpdateHandler(&Record);
    Events().clear();
    model_.setRowCount(3);
    model_.setColumnCount(1);
    view_.setModel(&model_);
  }
  void TearDown() override {
    QAccessible::installUpdateHandler(previous_);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
  }

  struct Event {
    QAccessible::Event type;
    int child;
  };
  static std::vector<Event>& Events() {
    static std::vector<Event> events;
    return events;
  }
  static bool Raised(QAccessible::Event type) {
    for (const Event& event : Events()) {
      if (event.type == type) return true;
    }
    return false;
  }

  QStandardItemModel model_;
  QTableView view_;

 private:
  static void Record(QAccessibleEvent* event) { Events().push_back({event->type(), event->child()}); }
  QAccessible::UpdateHandler previous_ = nullptr;
};

// Workaround: TDBGrid::currentChanged (src/widgets/DBGrid.cpp) passes over
// QTableView's. Fault: the view announces its new current cell as focused
// while the keyboard is elsewhere (a search moves the food list's row).
TEST_F(TableViewEvents, ACurrentCellIsAnnouncedAsFocusedWithoutTheFocus) {
  ASSERT_FALSE(view_.hasFocus());
  view_.setCurrentIndex(model_.index(1, 0));
  EXPECT_TRUE(Raised(QAccessible::Focus));
}

// Workaround: TDBGrid::selectionChanged passes over QTableView's. Fault: the
// view numbers the cells it announces as if its column title were a row of
// them, one row off the cells of its own interface.
TEST_F(TableViewEvents, ASelectedCellIsNumberedAfterTheTitles) {
  view_.selectionModel()->select(model_.index(0, 0), QItemSelectionModel::Select);
  int child = -1;
  for (const Event& event : Events()) {
    if (event.type == QAccessible::SelectionAdd) child = event.child;
  }
  EXPECT_GT(child, 0);
}

}  // namespace
