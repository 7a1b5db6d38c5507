// The food list as a reader sees and works it: a one-column table named by
// its title whose cells are the foods (a reader tells a table's size from the
// table interface, a list's by walking all its items); requests for places
// outside the table answer nothing; a selection made by a reader moves the
// table as a click does; and the reader hears of a new current food only
// where the keyboard is.
#include <QApplication>
#include <QLineEdit>

#include <climits>

#include "AccessibleTree.h"
#include "forms/MainWindowFixture.h"

namespace {

class FoodListAccessibilityTest : public MainWindowTest {
 protected:
  QAccessibleInterface* List() const { return Accessible(Grid()); }
  QAccessibleTableInterface* Table() const { return List()->tableInterface(); }
  int CurrentRow() const { return Grid()->currentIndex().row(); }
  std::vector<int> SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& row : Grid()->selectionModel()->selectedRows()) rows.push_back(row.row());
    return rows;
  }
  // The highlight, the grid's cursor and the food table's cursor agree on the row.
  void ExpectOneCurrentRow(int row) const {
    EXPECT_EQ(CurrentRow(), row);
    EXPECT_EQ(SelectedRows(), std::vector<int>{row});
    EXPECT_EQ(Foods().RecNo(), row + 1);
  }

  AccessibleEvents events_;
};

TEST_F(FoodListAccessibilityTest, AOneColumnTableNamedByItsTitleWhoseCellsAreTheFoods) {
  Search("cheese");
  QAccessibleInterface* list = List();
  ASSERT_NE(Table(), nullptr);
  EXPECT_EQ(list->role(), QAccessible::Table);
  EXPECT_EQ(Name(list), "Food Item");
  EXPECT_EQ(Table()->columnDescription(0), "Food Item");
  const std::vector<QString> foods = ListedFoods();
  ASSERT_GT(foods.size(), 2u);
  EXPECT_EQ(Table()->rowCount(), static_cast<int>(foods.size()));
  EXPECT_EQ(Table()->columnCount(), 1);
  ASSERT_EQ(list->childCount(), static_cast<int>(foods.size()));
  for (int row = 0; row < static_cast<int>(foods.size()); ++row) {
    QAccessibleInterface* cell = Table()->cellAt(row, 0);
    SCOPED_TRACE(row);
    EXPECT_EQ(list->child(row), cell);
    EXPECT_EQ(list->indexOfChild(cell), row);
    EXPECT_EQ(cell->parent(), list);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), foods[static_cast<std::size_t>(row)]);
    ASSERT_NE(cell->tableCellInterface(), nullptr);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), row);
    EXPECT_EQ(cell->tableCellInterface()->table(), list);
    EXPECT_EQ(cell->state().selected, row == 0);
  }
  // A point on a row is that row's cell.
  QAccessibleInterface* second = Table()->cellAt(1, 0);
  EXPECT_EQ(list->childAt(second->rect().center().x(), second->rect().center().y()), second);
}

// Requests a reader may send with indexes outside the table, among them the
// very calls Qt's bridge makes for them (it reads the extents and the
// selection of whatever cell it is given): each answers nothing and changes nothing.
TEST_F(FoodListAccessibilityTest, RequestsOutsideTheTableAnswerNothing) {
  Search("cheese");
  const int rows = Table()->rowCount();
  ASSERT_GT(rows, 2);
  QTest::keyClick(Grid(), Qt::Key_Down);
  const struct {
    int row;
    int column;
  } places[] = {{-1, 0}, {rows, 0}, {0, 1}, {0, -1}, {-1, -1}, {INT_MIN, 0}, {INT_MAX, INT_MAX}, {rows - 1, 1}};
  for (const auto& place : places) {
    SCOPED_TRACE(::testing::Message() << "row " << place.row << ", column " << place.column);
    QAccessibleInterface* cell = Table()->cellAt(place.row, place.column);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->tableCellInterface(), nullptr);
    EXPECT_FALSE(cell->tableCellInterface()->isSelected());
    EXPECT_EQ(cell->tableCellInterface()->rowExtent(), 0);
    EXPECT_EQ(cell->tableCellInterface()->columnExtent(), 0);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), -1);
    EXPECT_EQ(cell->text(QAccessible::Name), "");
    EXPECT_EQ(List()->indexOfChild(cell), -1);
    EXPECT_FALSE(Table()->isRowSelected(place.row));
    ExpectOneCurrentRow(1);
  }
  for (int index : {-1, INT_MIN, List()->childCount(), INT_MAX}) {
    SCOPED_TRACE(::testing::Message() << "child " << index);
    EXPECT_EQ(List()->child(index), nullptr);
    // Qt's bridge: the extents of the cell at a child index, as row and column of a one-column table.
    const int columns = Table()->columnCount();
    QAccessibleTableCellInterface* cell = Table()->cellAt(index / columns, index % columns)->tableCellInterface();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->rowExtent(), index / columns < rows && index >= 0 ? 1 : 0);
  }
  EXPECT_EQ(List()->indexOfChild(nullptr), -1);
  EXPECT_EQ(Table()->columnDescription(-1), "");
  EXPECT_EQ(Table()->columnDescription(1), "");
  EXPECT_FALSE(Table()->selectRow(-1));
  EXPECT_FALSE(Table()->selectRow(rows));
  ExpectOneCurrentRow(1);
}

// A reader holds row 5 of many; a search leaves one row; the reader asks again.
TEST_F(FoodListAccessibilityTest, ARowASearchTookAwayIsGoneForTheReaderHoldingIt) {
  Search("cheese");
  ASSERT_GT(Table()->rowCount(), 5);
  const QAccessible::Id held = QAccessible::uniqueId(Table()->cellAt(5, 0));
  EXPECT_EQ(QAccessible::accessibleInterface(held)->text(QAccessible::Name), ListedFoods()[5]);
  Search("watermelon raw");
  ASSERT_EQ(Table()->rowCount(), 1);
  EXPECT_FALSE(Table()->isRowSelected(5));
  EXPECT_EQ(Table()->cellAt(5, 0)->tableCellInterface()->rowIndex(), -1);
  QAccessibleInterface* stale = QAccessible::accessibleInterface(held);
  if (stale != nullptr) {
    EXPECT_FALSE(stale->isValid());
    EXPECT_EQ(stale->text(QAccessible::Name), "");
    EXPECT_TRUE(stale->rect().isEmpty());
    EXPECT_FALSE(stale->tableCellInterface()->isSelected());
  }
  EXPECT_EQ(Table()->cellAt(0, 0)->text(QAccessible::Name), ListedFoods()[0]);
  EXPECT_TRUE(Table()->isRowSelected(0));
}

// Whatever a reader does to the selection, the highlighted row is the current
// one, and the label shows its food.
TEST_F(FoodListAccessibilityTest, ASelectionByAReaderMakesTheRowCurrentOrIsRefused) {
  Search("cheese");
  ASSERT_GT(Table()->rowCount(), 4);
  const QString firstCalories = Text("lCal");

  EXPECT_TRUE(Table()->selectRow(3));
  ExpectOneCurrentRow(3);
  EXPECT_EQ(Table()->selectedRows(), QList<int>{3});
  EXPECT_EQ(Table()->selectedCells(), QList<QAccessibleInterface*>{Table()->cellAt(3, 0)});

  QAccessibleActionInterface* toggle = Table()->cellAt(2, 0)->actionInterface();
  ASSERT_NE(toggle, nullptr);
  ASSERT_TRUE(toggle->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  toggle->doAction(QAccessibleActionInterface::toggleAction());
  ExpectOneCurrentRow(2);
  // Toggling the current row would leave nothing highlighted while the table stands on it.
  toggle->doAction(QAccessibleActionInterface::toggleAction());
  ExpectOneCurrentRow(2);

  EXPECT_FALSE(Table()->unselectRow(2));
  EXPECT_FALSE(Table()->selectColumn(0));
  EXPECT_FALSE(Table()->unselectColumn(0));
  ExpectOneCurrentRow(2);

  EXPECT_TRUE(Table()->selectRow(0));
  ExpectOneCurrentRow(0);
  EXPECT_EQ(Text("lCal"), firstCalories);
}

// A search moves the list's cursor while the keyboard stays in the search box:
// the reader is told of no focus on the list. In the list, each move is
// announced as the focus on the new food's cell.
TEST_F(FoodListAccessibilityTest, AMoveIsAnnouncedAsFocusOnlyWhileTheListHasTheFocus) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  auto* box = Find<QLineEdit>("Edit1");
  box->setFocus(Qt::TabFocusReason);
  events_.Clear();
  Search("cheese");
  ASSERT_TRUE(box->hasFocus());
  EXPECT_FALSE(events_.Raised(QAccessible::Focus, Grid()));

  Grid()->setFocus(Qt::TabFocusReason);
  events_.Clear();
  QTest::keyClick(Grid(), Qt::Key_Down);
  ASSERT_EQ(CurrentRow(), 1);
  const int cell = List()->indexOfChild(Table()->cellAt(1, 0));
  EXPECT_TRUE(events_.Raised(QAccessible::Focus, Grid(), cell));
  EXPECT_EQ(List()->focusChild(), Table()->cellAt(1, 0));
  EXPECT_TRUE(Table()->cellAt(1, 0)->state().focused);
  EXPECT_FALSE(Table()->cellAt(0, 0)->state().focused);
  int focusEvents = 0;
  for (const RecordedEvent& event : events_.Events()) focusEvents += event.type == QAccessible::Focus ? 1 : 0;
  EXPECT_EQ(focusEvents, 1);
  // The selection's move names the items it moved between.
  EXPECT_TRUE(events_.Raised(QAccessible::SelectionAdd, Grid(), cell));
  EXPECT_TRUE(events_.Raised(QAccessible::SelectionRemove, Grid(), List()->indexOfChild(Table()->cellAt(0, 0))));
  for (const RecordedEvent& event : events_.Events()) {
    if (event.type == QAccessible::SelectionAdd) {
      EXPECT_EQ(event.child, cell);
    }
  }
}

}  // namespace
