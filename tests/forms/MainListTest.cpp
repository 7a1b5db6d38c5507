// The food list: keys and the mouse move the food table's cursor, the
// table's moves move the selection, and Tab stays in the list.
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>

#include <functional>

#include "MainWindowFixture.h"
#include "widgets/LookupEdit.h"

namespace {

class MainListTest : public MainWindowTest {
 protected:
  int CurrentRow() const { return Grid()->currentIndex().row(); }
  int SelectedRow() const {
    const QModelIndexList rows = Grid()->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.front().row() : -1;
  }
};

TEST_F(MainListTest, KeysMoveTheFoodTable) {
  const int last = Foods().RecordCount() - 1;
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int row;
  };
  const Step steps[] = {
      {Qt::Key_Down, Qt::NoModifier, 1},       {Qt::Key_Down, Qt::NoModifier, 2},
      {Qt::Key_Up, Qt::NoModifier, 1},         {Qt::Key_Tab, Qt::NoModifier, 2},
      {Qt::Key_Backtab, Qt::ShiftModifier, 1}, {Qt::Key_End, Qt::NoModifier, last},
      {Qt::Key_Tab, Qt::NoModifier, last},  // nothing beyond the last food
      {Qt::Key_Down, Qt::NoModifier, last},    {Qt::Key_Home, Qt::NoModifier, 0},
      {Qt::Key_Backtab, Qt::ShiftModifier, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(::testing::Message() << "key " << step.key << " to row " << step.row);
    QTest::keyClick(Grid(), step.key, step.modifiers);
    EXPECT_EQ(Foods().RecNo(), step.row + 1);
    EXPECT_EQ(CurrentRow(), step.row);
    EXPECT_EQ(SelectedRow(), step.row);
  }
  QTest::keyClick(Grid(), Qt::Key_PageDown);
  EXPECT_GT(Foods().RecNo(), 2);
  EXPECT_EQ(CurrentRow(), Foods().RecNo() - 1);
}

TEST_F(MainListTest, TabStaysInTheList) {
  Grid()->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Grid());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), Grid());
  EXPECT_EQ(Foods().RecNo(), 1);
}

TEST_F(MainListTest, ClickingARowMakesItCurrent) {
  const QRect row = Grid()->visualRect(Grid()->model()->index(4, 0));
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
  EXPECT_EQ(Foods().RecNo(), 5);
  EXPECT_EQ(SelectedRow(), 4);
  // No editing: a double click opens nothing.
  QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
  EXPECT_TRUE(Grid()->viewport()->findChildren<QWidget*>().isEmpty());  // no editor
  EXPECT_EQ(Grid()->model()->flags(Grid()->model()->index(4, 0)) & Qt::ItemIsEditable, Qt::NoItemFlags);
}

TEST_F(MainListTest, NoClickOrKeyLeavesTheListWithoutAHighlightedRow) {
  Search("apple raw");  // a few rows, with empty list below the last
  const int rows = Grid()->model()->rowCount();
  ASSERT_GT(rows, 2);
  QWidget* view = Grid()->viewport();
  const QPoint second = Grid()->visualRect(Grid()->model()->index(1, 0)).center();
  const QPoint belowLast = Grid()->visualRect(Grid()->model()->index(rows - 1, 0)).bottomLeft() + QPoint(20, 20);
  ASSERT_TRUE(view->rect().contains(belowLast));
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"click below the last row", [&] { QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, belowLast); }},
      {"Ctrl+click on the highlighted row",
       [&] { QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, second); }},
      {"Ctrl+Space", [&] { QTest::keyClick(Grid(), Qt::Key_Space, Qt::ControlModifier); }},
      {"Ctrl+Down", [&] { QTest::keyClick(Grid(), Qt::Key_Down, Qt::ControlModifier); }},
      {"drag from a row to below the last",
       [&] {
         QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, second);
         QMouseEvent move(QEvent::MouseMove, belowLast, view->mapToGlobal(belowLast), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
         QApplication::sendEvent(view, &move);
         QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, belowLast);
       }},
  };
  for (const auto& [way, act] : ways) {
    SCOPED_TRACE(way);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, second);
    ASSERT_EQ(SelectedRow(), 1);
    act();
    EXPECT_EQ(SelectedRow(), CurrentRow());
    EXPECT_EQ(CurrentRow(), Foods().RecNo() - 1);
  }
}

TEST_F(MainListTest, SelectionFollowsTheTable) {
  Foods().SetRecNo(3000);
  EXPECT_EQ(CurrentRow(), 2999);
  EXPECT_EQ(SelectedRow(), 2999);
  // Scrolled into view.
  EXPECT_TRUE(Grid()->viewport()->rect().intersects(Grid()->visualRect(Grid()->currentIndex())));
}

// The current row on the highlight, the others on the list's colour; texts two
// pixels in from the left, and one too wide for its column cut off at the edge.
TEST_F(MainListTest, CellsAsTheyAreDrawn) {
  Foods().SetRecNo(4);            // the first three descriptions begin with spaces
  Grid()->setColumnWidth(0, 60);  // narrower than any of the first descriptions
  const QImage picture = Grid()->viewport()->grab().toImage();
  const QPalette& colours = Grid()->palette();
  const auto rowOf = [&](int row) { return Grid()->visualRect(Grid()->model()->index(row, 0)); };
  const auto firstInkIn = [&](const QRect& cell, QColor background) {
    for (int x = cell.left(); x <= cell.right(); ++x) {
      for (int y = cell.top(); y <= cell.bottom(); ++y) {
        if (picture.pixelColor(x, y) != background) return x - cell.left();
      }
    }
    return -1;
  };
  const QRect current = rowOf(3), other = rowOf(4);
  EXPECT_EQ(picture.pixelColor(current.topLeft()), colours.color(QPalette::Highlight));
  EXPECT_EQ(picture.pixelColor(other.topLeft()), colours.color(QPalette::Base));
  EXPECT_EQ(firstInkIn(current, colours.color(QPalette::Highlight)), 2);
  EXPECT_EQ(firstInkIn(other, colours.color(QPalette::Base)), 2);
  // Right of the column nothing of the text is drawn.
  const QRect beyond(current.right() + 1, current.top(), 20, current.height() * 3);
  EXPECT_EQ(firstInkIn(beyond, colours.color(QPalette::Base)), -1);
}

TEST_F(MainListTest, RowsAreAllOfOneHeight) {
  const QHeaderView* rows = Grid()->verticalHeader();
  EXPECT_EQ(rows->sectionSize(0), rows->sectionSize(Foods().RecordCount() - 1));
  EXPECT_GE(rows->sectionSize(0), Grid()->fontMetrics().height());
}

TEST_F(MainListTest, TabOrderAndFirstFocus) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  auto* selector = Find<widgets::TRxLookupEdit>("RxLookupEdit1");
  // The first food has measures, so the selector is shown and takes the focus.
  ASSERT_FALSE(selector->isHidden());
  EXPECT_TRUE(selector->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Find("Edit1"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Grid());
}

// The keyboard reaches every control of the window forwards and backwards and
// none keeps it: the list keeps Tab and Shift+Tab for its rows, Ctrl+Tab and
// Ctrl+Shift+Tab lead out of it. Each press, from the control the last one
// left the focus on, names the control that has the focus after it.
TEST_F(MainListTest, EveryControlIsReachedForwardsAndBackwardsAndNoneKeepsTheFocus) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  constexpr Qt::KeyboardModifiers kPlain = Qt::NoModifier;
  constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
  constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
  constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
  struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* focus;
    int foodRow;
  };
  const Press presses[] = {
      {Qt::Key_Tab, kPlain, "Edit1", 0},
      {Qt::Key_Tab, kPlain, "DBGrid1", 0},
      {Qt::Key_Tab, kPlain, "DBGrid1", 1},
      {Qt::Key_Tab, kCtrl, "SpeedButton1", 1},
      {Qt::Key_Tab, kPlain, "SpeedButton2", 1},
      {Qt::Key_Tab, kPlain, "RxLookupEdit1", 1},
      {Qt::Key_Backtab, kShift, "SpeedButton2", 1},
      {Qt::Key_Backtab, kShift, "SpeedButton1", 1},
      {Qt::Key_Backtab, kShift, "DBGrid1", 1},
      {Qt::Key_Backtab, kShift, "DBGrid1", 0},
      {Qt::Key_Backtab, kCtrlShift, "Edit1", 0},
      {Qt::Key_Backtab, kShift, "RxLookupEdit1", 0},
      {Qt::Key_Tab, kPlain, "Edit1", 0},
      {Qt::Key_Tab, kPlain, "DBGrid1", 0},
      // Ctrl+Shift+Tab as some keyboards send it: Tab with both modifiers.
      {Qt::Key_Tab, kCtrlShift, "Edit1", 0},
      {Qt::Key_Tab, kPlain, "DBGrid1", 0},
      {Qt::Key_Backtab, kCtrlShift, "Edit1", 0},
      // With the vitamins page shown, Shift+Tab from its button goes to the label page's.
      {Qt::Key_Backtab, kShift, "RxLookupEdit1", 0},
      {Qt::Key_Backtab, kShift, "SpeedButton2", 0},
      {Qt::Key_Space, kPlain, "SpeedButton2", 0},
      {Qt::Key_Backtab, kShift, "SpeedButton1", 0},
      {Qt::Key_Backtab, kShift, "DBGrid1", 0},
      {Qt::Key_Tab, kCtrl, "SpeedButton1", 0},
      {Qt::Key_Tab, kPlain, "SpeedButton2", 0},
      // Ctrl+Tab moves on from the other controls as Tab does.
      {Qt::Key_Tab, kCtrl, "RxLookupEdit1", 0},
      {Qt::Key_Tab, kCtrl, "Edit1", 0},
      {Qt::Key_Tab, kCtrl, "DBGrid1", 0},
      {Qt::Key_Backtab, kCtrlShift, "Edit1", 0},
      {Qt::Key_Backtab, kCtrlShift, "RxLookupEdit1", 0},
      {Qt::Key_Backtab, kCtrlShift, "SpeedButton2", 0},
  };
  ASSERT_TRUE(Find("RxLookupEdit1")->hasFocus());
  for (const Press& press : presses) {
    const std::string before = QApplication::focusWidget()->objectName().toStdString();
    SCOPED_TRACE(::testing::Message() << "key " << press.key << " with " << press.modifiers.toInt() << " from "
                                      << before);
    QTest::keyClick(QApplication::focusWidget(), press.key, press.modifiers);
    EXPECT_TRUE(Find(press.focus)->hasFocus())
        << "focus on " << QApplication::focusWidget()->objectName().toStdString();
    EXPECT_EQ(Foods().RecNo(), press.foodRow + 1);
  }
  EXPECT_TRUE(Find("pnlVitamins")->isVisible());
}

TEST_F(MainListTest, WithoutMeasuresTheSearchBoxTakesTheFirstFocus) {
  // A new window whose list starts with a food without measures: a search for
  // such a food's whole description, made before the window is first shown.
  form_ = std::make_unique<TForm1>();
  form_->LoadFoodData();
  form_->BuildIndexes();
  auto* box = Find<QLineEdit>("Edit1");
  data::TClientDataSet& measures = form_->Tables().ClientDataSet2;
  for (int row = 1; row <= Foods().RecordCount() && !(Foods().Filtered() && measures.IsEmpty()); ++row) {
    Foods().SetFiltered(false);
    Foods().SetRecNo(row);
    if (!measures.IsEmpty()) continue;
    box->setText(QString::fromStdString(Foods().FieldByName("DES_").AsString()));
    QTest::keyClick(box, Qt::Key_Return);
  }
  ASSERT_TRUE(Foods().Filtered() && measures.IsEmpty());
  form_->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  EXPECT_EQ(QApplication::focusWidget(), box);
}

}  // namespace
