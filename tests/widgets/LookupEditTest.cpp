// The serving-size selector driven as the user drives it: real key and mouse
// events on the box and on its drop-down list, over a small linked food and
// weight table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

#include "FoodFixture.h"
#include "TestApplication.h"
#include "format/NumberFormat.h"
#include "widgets/Colors.h"
#include "widgets/Fonts.h"
#include "widgets/LookupEdit.h"
#include "widgets/LookupPopup.h"

// googletest looks up PrintTo for QString values, so failed QString comparisons print as quoted
// text.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using Food = fixture::FoodRow;
using fixture::LinkedTables;
using Measure = fixture::MeasureRow;
using widgets::LookupPopup;
using widgets::TRxLookupEdit;

// Foods in description order: one without measures, one with one, one with
// two measures of equal weight, one with more measures than the list shows,
// one with measures longer than the box, one with a measure of no weight and
// one with weights that only a key of 15 digits tells apart or brings together.
const std::vector<Food> kFoods = {{1, "A no measures"},           {2, "B one measure"},
                                  {3, "C equal weights"},         {4, "D many"},
                                  {5, "E long measures"},         {6, "F a measure without weight"},
                                  {7, "G weights of many digits"}};

// The first field names the food as five-digit text. Within a food, rows keep this order as weight
// record numbers, so food 4's record 1 is "1 oz" and it has twelve measures. Food 6's second row
// has no weight.
std::vector<Measure> Measures() {
  std::vector<Measure> measures = {
      {"00002", 240, "1 cup"},
      {"00003", 240, "1 cup"},
      {"00003", 240, "8 fl oz"},
      {"00003", 15, "1 tbsp"},
      {"00004", 28.35, "1 oz"},
      {"00004", 453.6, "1 lb"},
      {"00004", 140, "1 cup, chopped"},
      {"00004", 110, "1 cup, sliced"},
      {"00004", 30, "1 slice"},
      {"00004", 5, "1 tsp"},
      {"00004", 12, "1 Tbsp"},
      {"00004", 85, "3 oz"},
      {"00004", 200, "1 medium"},
      {"00004", 300, "1 large"},
      {"00004", 100, "100 g"},
      {"00004", 50, "1 small"},
      {"00005", 125, "1 cup, quartered or chopped"},
      {"00005", 109, "1 cup slices, quartered or chopped"},
      {"00006", 50, "1 piece"},
      {"00006", std::nullopt, "1 serving"},
      {"00007", 123.456789012341, "1 piece"},
      {"00007", 123.456789012342, "1 portion"},
      {"00007", 0.1 + 0.2, "1 pinch"},  // its shortest text is 0.30000000000000004
  };
  return measures;
}

class LookupEditTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureTestApplication(); }

  // The weight source is attached before the foods are loaded. other is a focusable widget that
  // the tests use to take the focus away from the box. The window must be active before the box
  // takes focus, because keys and popups go to the active window.
  void SetUp() override {
    weightSource.SetDataSet(&tables.weight);
    tables.LoadFoods(kFoods);
    host.setGeometry(100, 100, 300, 120);
    edit = new TRxLookupEdit(QStringLiteral("RxLookupEdit1"), &host);
    edit->setGeometry(55, 38, 121, 19);
    edit->setFont(widgets::PlatformFont("Arial", 11));
    edit->SetTextColor(widgets::clGreen);
    edit->SetLookupSource(&weightSource);
    edit->SetLookupDisplay("msre_desc");
    edit->SetLookupField("gm_wt");
    other = new QWidget(&host);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(0, 0, 10, 10);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    edit->setFocus();
  }

  void TearDown() override {
    // An open popup would stay the active popup and take the next test's keys through Press.
    if (QApplication::activePopupWidget() != nullptr) QApplication::activePopupWidget()->hide();
  }

  void GoToFood(int recNo) {
    tables.food.SetRecNo(recNo);
    // Clearing the log after the move means WeightMoves counts only the test's own moves.
    tables.log.clear();
  }

  // A key as the user presses it: it goes to the open list, else to the focus.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* popup = QApplication::activePopupWidget();
    QTest::keyClick(popup != nullptr ? popup : QApplication::focusWidget(), key, modifiers);
  }

  void OpenWithAltDown() {
    Press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_NE(List(), nullptr);
  }

  // Returns null when no popup is open, or when the open popup is not a LookupPopup.
  LookupPopup* List() const { return qobject_cast<LookupPopup*>(QApplication::activePopupWidget()); }

  // The middle of the list's line-th visible row.
  QPoint RowPoint(int line) const { return QPoint(20, 1 + line * List()->RowHeight() + List()->RowHeight() / 2); }

  // Counts only the weight table's logged moves, so moves of the food table do not change the
  // count.
  int WeightMoves() const {
    return static_cast<int>(
        std::ranges::count_if(tables.log, [](const std::string& entry) { return entry.starts_with("weight scroll"); }));
  }

  // Members are destroyed in reverse order. host goes first and deletes edit, then weightSource,
  // then tables, so the control goes before its source and the source before its data set.
  LinkedTables tables{Measures()};
  data::TDataSource weightSource{"DataSource2"};
  QWidget host;
  TRxLookupEdit* edit = nullptr;
  QWidget* other = nullptr;
};

// The box shows msre_desc and keys on gm_wt, written in its shortest form, such as "28.35". Moving
// the food table lands on the food's first measure, and moving the weight table is followed
// directly.
TEST_F(LookupEditTest, TheBoxFollowsTheWeightTableWhicheverTableMoves) {
  GoToFood(3);
  EXPECT_EQ(edit->Text(), "1 cup");
  EXPECT_EQ(edit->KeyValue(), "240");
  tables.weight.SetRecNo(3);
  EXPECT_EQ(edit->Text(), "1 tbsp");
  EXPECT_EQ(edit->KeyValue(), "15");
  tables.food.SetRecNo(4);
  EXPECT_EQ(edit->Text(), "1 oz");
  EXPECT_EQ(edit->KeyValue(), "28.35");
  // A food without measures leaves the box to its owner.
  edit->SetText("1 item");
  tables.food.SetRecNo(1);
  EXPECT_EQ(edit->Text(), "1 item");
}

TEST_F(LookupEditTest, AltDownOpensAListAsWideAsTheBoxEightRowsTallBelowIt) {
  GoToFood(4);
  OpenWithAltDown();
  // The box's rectangle in screen coordinates, which is the frame that the popup's geometry uses.
  const QRect box(edit->mapToGlobal(QPoint(0, 0)), edit->size());
  EXPECT_EQ(List()->geometry(),
            QRect(box.left(), box.bottom() + 1, box.width(), LookupPopup::kDropDownCount * List()->RowHeight() + 2));
  EXPECT_TRUE(edit->ListVisible());
  Press(Qt::Key_Return);
  EXPECT_FALSE(edit->ListVisible());
  // Return on the current row closes the list without moving the table.
  EXPECT_EQ(WeightMoves(), 0);
}

TEST_F(LookupEditTest, TheListOpensAboveTheBoxWhenTheScreenHasNoRoomBelow) {
  const QRect screen = edit->screen()->geometry();
  // Places the window's bottom 20 pixels below the screen's bottom edge, so the list cannot fit
  // under the box.
  host.move(screen.left() + 10, screen.bottom() + 1 - host.height() + 20);
  QApplication::processEvents();
  GoToFood(4);
  OpenWithAltDown();
  const QRect box(edit->mapToGlobal(QPoint(0, 0)), edit->size());
  EXPECT_EQ(List()->geometry().bottom(), box.top() - 1);
  EXPECT_EQ(List()->width(), box.width());
  EXPECT_TRUE(screen.contains(List()->geometry()));
}

// Where the list just fits below the box it opens there; one pixel less and it opens above.
TEST_F(LookupEditTest, TheListOpensBelowTheBoxWhenItJustFits) {
  GoToFood(4);
  edit->DropDown();
  ASSERT_NE(List(), nullptr);
  const int listHeight = List()->height();
  edit->CloseUp();
  const QRect screen = edit->screen()->geometry();
  const struct {
    int overhang;  // pixels the list would reach past the screen's bottom below the box
    bool below;
  } cases[] = {{0, true}, {1, false}};
  for (const auto& c : cases) {
    const int boxBottom = edit->mapToGlobal(QPoint(0, edit->height() - 1)).y();
    // Shifts the window so that a list opened below the box would end exactly overhang pixels past
    // the screen. For example, with screen bottom 1079, list height 130 and overhang 0, the box
    // bottom becomes 949 and the list would span 950 to 1079. With overhang 1, it would end at
    // 1080.
    host.move(host.x(), host.y() + screen.bottom() + c.overhang - listHeight - boxBottom);
    QApplication::processEvents();
    const QRect box(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    ASSERT_EQ(box.bottom() + listHeight, screen.bottom() + c.overhang);
    edit->DropDown();
    ASSERT_NE(List(), nullptr);
    if (c.below) {
      EXPECT_EQ(List()->geometry().top(), box.bottom() + 1) << c.overhang;
    } else {
      EXPECT_EQ(List()->geometry().bottom(), box.top() - 1) << c.overhang;
    }
    edit->CloseUp();
  }
}

TEST_F(LookupEditTest, TheButtonOpensTheListAndAClickOnItClosesIt) {
  GoToFood(2);
  // Through the window, as the window system delivers them.
  const QPoint button = edit->mapTo(&host, QPoint(edit->width() - 5, edit->height() / 2));
  // Clicks 5 pixels inside the box's right edge, where the drop-down button is.
  QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, button);
  ASSERT_NE(List(), nullptr);
  // The click that closes the list is not passed on to open it again.
  QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, button);
  EXPECT_FALSE(edit->ListVisible());
  // Neither click moved the table off food 2's only measure.
  EXPECT_EQ(tables.weight.RecNo(), 1);
}

TEST_F(LookupEditTest, AFoodWithOneMeasureListsOneRowAndBlankRowsBelow) {
  GoToFood(2);
  OpenWithAltDown();
  const QImage image = List()->grab().toImage();
  const QColor highlight = List()->palette().color(QPalette::Highlight);
  // Only row 0 holds a measure, and it is highlighted as the current one.
  EXPECT_EQ(image.pixelColor(RowPoint(0).x() + 60, RowPoint(0).y()), highlight);
  for (int line = 1; line < LookupPopup::kDropDownCount; ++line) {
    const QRect row(2, RowPoint(line).y() - List()->RowHeight() / 2, List()->width() - 4, List()->RowHeight());
    for (int x = row.left(); x <= row.right(); x += 3) {
      // Samples every third pixel across each empty row's middle. Every sample must show the
      // window colour.
      ASSERT_EQ(image.pixelColor(x, row.center().y()), widgets::clWindow()) << "line " << line << " x " << x;
    }
  }
  Press(Qt::Key_Down);
  Press(Qt::Key_PageDown);
  // Down and Page Down cannot leave a single row, and no move is logged.
  EXPECT_EQ(tables.weight.RecNo(), 1);
  EXPECT_EQ(WeightMoves(), 0);
}

TEST_F(LookupEditTest, EitherOfTwoMeasuresOfEqualWeightCanBePicked) {
  GoToFood(3);
  OpenWithAltDown();
  // Both rows name the key's weight, so both are highlighted.
  const QImage image = List()->grab().toImage();
  const QColor highlight = List()->palette().color(QPalette::Highlight);
  EXPECT_EQ(image.pixelColor(80, RowPoint(0).y()), highlight);
  EXPECT_EQ(image.pixelColor(80, RowPoint(1).y()), highlight);
  EXPECT_NE(image.pixelColor(80, RowPoint(2).y()), highlight);

  QTest::mouseClick(List(), Qt::LeftButton, {}, RowPoint(1));
  EXPECT_FALSE(edit->ListVisible());
  EXPECT_EQ(tables.weight.RecNo(), 2);
  EXPECT_EQ(edit->Text(), "8 fl oz");

  OpenWithAltDown();
  QTest::mouseClick(List(), Qt::LeftButton, {}, RowPoint(0));
  EXPECT_EQ(tables.weight.RecNo(), 1);
  EXPECT_EQ(edit->Text(), "1 cup");
  // Each of the two clicks moved to a different row, so each logged one move.
  EXPECT_EQ(WeightMoves(), 2);
}

TEST_F(LookupEditTest, PickingTheCurrentRowMovesNothing) {
  GoToFood(4);
  tables.weight.SetRecNo(3);
  tables.log.clear();
  OpenWithAltDown();
  QTest::mouseClick(List(), Qt::LeftButton, {}, RowPoint(2));
  EXPECT_EQ(tables.weight.RecNo(), 3);
  // Clicking the row the table already stands on logs no move.
  EXPECT_EQ(WeightMoves(), 0);
}

TEST_F(LookupEditTest, PressingAndDraggingOverTheRowsMovesTheTableAtOnce) {
  GoToFood(4);
  OpenWithAltDown();
  // The press alone moves the table and updates the text, and the list stays open.
  QTest::mousePress(List(), Qt::LeftButton, {}, RowPoint(2));
  EXPECT_EQ(tables.weight.RecNo(), 3);
  EXPECT_EQ(edit->Text(), "1 cup, chopped");
  EXPECT_TRUE(edit->ListVisible());
  QTest::mouseMove(List(), RowPoint(5));
  EXPECT_EQ(tables.weight.RecNo(), 6);
  EXPECT_EQ(edit->Text(), "1 tsp");
  // Below the list the drag scrolls on, one row per move.
  QTest::mouseMove(List(), QPoint(20, List()->height() + 5));
  // Row 5 was record 6. The move below the list scrolls one row, so top row 1 shows records 2 to
  // 9, and the table lands on the last visible row, record 9.
  EXPECT_EQ(tables.weight.RecNo(), 9);
  EXPECT_EQ(List()->TopRow(), 1);
  QTest::mouseRelease(List(), Qt::LeftButton, {}, QPoint(20, List()->height() + 5));
  EXPECT_FALSE(edit->ListVisible());
  EXPECT_EQ(tables.weight.RecNo(), 9);
  // Three moves: the press to 3, the drag to 6 and the scroll to 9.
  EXPECT_EQ(WeightMoves(), 3);
}

TEST_F(LookupEditTest, ADragAboveOrBelowTheListScrollsItOneRowPerMoveUpToItsEnds) {
  struct Step {
    int y;  // in the list
    int recNo;
    int topRow;
  };
  GoToFood(4);
  OpenWithAltDown();
  const int above = -5;
  const int below = List()->height() + 5;
  // Twelve measures, eight shown.
  const Step steps[] = {
      {below, 9, 1}, {below, 10, 2}, {RowPoint(0).y(), 3, 2}, {above, 2, 1},  {above, 1, 0},  {above, 1, 0},
      {below, 9, 1}, {below, 10, 2}, {below, 11, 3},          {below, 12, 4}, {below, 12, 4},
  };
  QTest::mousePress(List(), Qt::LeftButton, {}, RowPoint(7));
  ASSERT_EQ(tables.weight.RecNo(), 8);
  for (const Step& step : steps) {
    QTest::mouseMove(List(), QPoint(20, step.y));
    EXPECT_EQ(tables.weight.RecNo(), step.recNo) << "y " << step.y;
    EXPECT_EQ(List()->TopRow(), step.topRow) << "y " << step.y;
  }
  EXPECT_EQ(WeightMoves(), 10);
  QTest::mouseRelease(List(), Qt::LeftButton, {}, QPoint(20, below));
  EXPECT_FALSE(edit->ListVisible());
  EXPECT_EQ(tables.weight.RecNo(), 12);
}

TEST_F(LookupEditTest, PressingTheButtonAndDraggingIntoTheListPicksOnRelease) {
  GoToFood(4);
  const QPoint button = edit->mapTo(&host, QPoint(edit->width() - 5, edit->height() / 2));
  QTest::mousePress(host.windowHandle(), Qt::LeftButton, {}, button);
  ASSERT_NE(List(), nullptr);
  // The list's row 3 in window coordinates, because the events go through the window and not to
  // the list itself.
  const QPoint overRow3 = host.mapFromGlobal(List()->mapToGlobal(RowPoint(3)));
  QTest::mouseMove(host.windowHandle(), host.mapFromGlobal(List()->mapToGlobal(RowPoint(1))));
  QTest::mouseMove(host.windowHandle(), overRow3);
  // Moving over row 3, which is record 4, moves the table while the button is still held.
  EXPECT_EQ(tables.weight.RecNo(), 4);
  QTest::mouseRelease(host.windowHandle(), Qt::LeftButton, {}, overRow3);
  EXPECT_FALSE(edit->ListVisible());
  EXPECT_EQ(tables.weight.RecNo(), 4);
  EXPECT_EQ(edit->Text(), "1 cup, sliced");
}

TEST_F(LookupEditTest, KeysInTheOpenListStepPageAndClose) {
  struct Step {
    Qt::Key key;
    int recNo;  // after the key
    int topRow;
  };
  // Twelve measures, eight shown: Page Up and Page Down move seven.
  const Step steps[] = {
      {Qt::Key_Down, 2, 0},   {Qt::Key_PageDown, 9, 1}, {Qt::Key_PageDown, 12, 4}, {Qt::Key_Down, 12, 4},
      {Qt::Key_PageUp, 5, 4}, {Qt::Key_Up, 4, 3},       {Qt::Key_PageUp, 1, 0},    {Qt::Key_Up, 1, 0},
  };
  GoToFood(4);
  OpenWithAltDown();
  for (const Step& step : steps) {
    Press(step.key);
    EXPECT_EQ(tables.weight.RecNo(), step.recNo) << QTest::toString(step.key);
    EXPECT_EQ(List()->TopRow(), step.topRow) << QTest::toString(step.key);
  }
}

TEST_F(LookupEditTest, EscapeAfterSteppingKeepsTheLastMeasure) {
  GoToFood(4);
  OpenWithAltDown();
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);
  Press(Qt::Key_Escape);
  EXPECT_FALSE(edit->ListVisible());
  // Escape closes the list but does not undo the two steps taken in it.
  EXPECT_EQ(tables.weight.RecNo(), 3);
  EXPECT_EQ(edit->Text(), "1 cup, chopped");
  EXPECT_EQ(edit->KeyValue(), "140");
}

TEST_F(LookupEditTest, TheSelectionStaysWhenTheBoxLosesTheFocus) {
  GoToFood(4);
  OpenWithAltDown();  // selects the whole text
  Press(Qt::Key_Escape);
  other->setFocus();
  // "1 oz" is food 4's first measure, selected whole when the list opened.
  EXPECT_EQ(edit->findChild<QLineEdit*>()->selectedText(), "1 oz");
}

TEST_F(LookupEditTest, UpAndDownWithoutModifiersStepTheClosedBox) {
  GoToFood(4);
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);
  EXPECT_EQ(tables.weight.RecNo(), 3);
  Press(Qt::Key_Up);
  EXPECT_EQ(tables.weight.RecNo(), 2);
  EXPECT_EQ(edit->Text(), "1 lb");
  Press(Qt::Key_Down, Qt::ShiftModifier);
  // Only unmodified Up and Down step the box, and neither Shift nor Control opens the list.
  Press(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(tables.weight.RecNo(), 2);
  EXPECT_FALSE(edit->ListVisible());
}

TEST_F(LookupEditTest, TypingInTheClosedBoxChangesNothingUntilTheNextMove) {
  GoToFood(3);
  // The box shows a measure from its start, the caret before it.
  QTest::keyClicks(QApplication::focusWidget(), "1 tbsp");
  // Typing inserts at the caret, which sits at position 0, ahead of the shown "1 cup".
  EXPECT_EQ(edit->Text(), "1 tbsp1 cup");
  other->setFocus();
  // Losing the focus does not look up the typed text: the table, the key and the log stay as they
  // were.
  EXPECT_EQ(tables.weight.RecNo(), 1);
  EXPECT_EQ(edit->KeyValue(), "240");
  EXPECT_EQ(WeightMoves(), 0);
  tables.weight.SetRecNo(2);
  // The next move of the table replaces the typed text, and so does a food move after new typing.
  EXPECT_EQ(edit->Text(), "8 fl oz");

  edit->setFocus();
  QTest::keyClicks(QApplication::focusWidget(), "x");
  tables.food.SetRecNo(4);
  EXPECT_EQ(edit->Text(), "1 oz");
}

// A move whose measure has the text the box already shows still leaves it as
// the program writes a text: from its start, nothing selected, not edited.
TEST_F(LookupEditTest, AMoveToTheSameTextShowsItFromItsStartUnedited) {
  auto* line = edit->findChild<QLineEdit*>();
  struct Case {
    const char* what;
    std::function<void()> touch;
  };
  const Case cases[] = {
      {"caret moved", [&] { QTest::keyClick(line, Qt::Key_End); }},
      {"part selected", [&] { line->setSelection(2, 3); }},
      {"edited back to the same text",
       [&] {
         QTest::keyClick(line, Qt::Key_End);
         QTest::keyClicks(line, "x");
         QTest::keyClick(line, Qt::Key_Backspace);
         QTest::keyClick(line, Qt::Key_Home);
       }},
  };
  for (const Case& c : cases) {
    GoToFood(2);
    ASSERT_EQ(edit->Text(), "1 cup");
    c.touch();
    tables.food.SetRecNo(3);  // its first measure is a "1 cup" too
    EXPECT_EQ(edit->Text(), "1 cup") << c.what;
    // The caret, the selection, the modified flag and the undo history are all reset, as when the
    // program writes a text.
    EXPECT_EQ(line->cursorPosition(), 0) << c.what;
    EXPECT_FALSE(line->hasSelectedText()) << c.what;
    EXPECT_FALSE(line->isModified()) << c.what;
    // A leftover undo step would mean the text was edited rather than written.
    EXPECT_FALSE(line->isUndoAvailable()) << c.what;
  }
}

TEST_F(LookupEditTest, TypingInTheOpenListFindsTheFirstMeasureThatBeginsWithIt) {
  struct Typed {
    const char* text;
    int recNo;
    const char* boxText;
    const char* selected;  // the part filled in
  };
  // Typed one after another into the same open list.
  const Typed typed[] = {
      {"1 c", 3, "1 cup, chopped", "up, chopped"},
      {"UP, S", 4, "1 cup, sliced", "liced"},
      {"q", 4, "1 cup, sliced", "liced"},  // nothing begins so: nothing moves
  };
  GoToFood(4);
  OpenWithAltDown();
  for (const Typed& step : typed) {
    QTest::keyClicks(List(), step.text);
    EXPECT_EQ(tables.weight.RecNo(), step.recNo) << step.text;
    EXPECT_EQ(edit->Text(), step.boxText) << step.text;
    EXPECT_EQ(edit->findChild<QLineEdit*>()->selectedText(), step.selected) << step.text;
  }
  // Backspace takes a typed character back; the next one searches from there.
  for (int i = 0; i < 6; ++i) Press(Qt::Key_Backspace);
  // Six backspaces take the 8 typed characters "1 cUP, S" back to "1 ", so everything after the
  // first two characters is selected.
  EXPECT_EQ(edit->findChild<QLineEdit*>()->selectedText(), "cup, sliced");
  QTest::keyClicks(List(), "t");
  // Typing then continues from "1 ", giving "1 t".
  EXPECT_EQ(edit->Text(), "1 tsp");
  // Ignoring case, "1 T" first finds "1 tsp", not "1 Tbsp".
  EXPECT_EQ(tables.weight.RecNo(), 6);
  EXPECT_TRUE(edit->ListVisible());
}

// A measure longer than the box shows its amount: the start of the text stays
// in view however the program set it, and however the focus arrived.
TEST_F(LookupEditTest, TheBoxShowsTheStartOfAMeasureLongerThanItself) {
  auto* line = edit->findChild<QLineEdit*>();
  const auto showsStart = [&](const char* how) {
    line->grab();  // the view scrolls when the box paints
    EXPECT_EQ(line->cursorPositionAt(QPoint(1, line->height() / 2)), 0) << how;
    // The check only means something while the text is wider than the box.
    EXPECT_GT(line->fontMetrics().horizontalAdvance(line->text()), line->width()) << how;
  };
  other->setFocus();
  GoToFood(5);
  showsStart("food move, box without focus");
  edit->setFocus(Qt::MouseFocusReason);
  tables.food.SetRecNo(4);
  tables.food.SetRecNo(5);
  showsStart("food move, box with focus");
  Press(Qt::Key_Down);
  showsStart("step to the next measure");
  other->setFocus();
  // The tab from other puts the focus into the box's line edit, which selects all its text.
  QTest::keyClick(other, Qt::Key_Tab);
  ASSERT_TRUE(line->hasFocus());
  EXPECT_EQ(line->selectedText(), line->text());
  showsStart("focus by Tab");
  OpenWithAltDown();
  showsStart("list open");
  // Matches food 5's second measure, "1 cup slices, quartered or chopped". Up then steps to the
  // first, and Return picks it.
  QTest::keyClicks(List(), "1 cup s");
  showsStart("typed in the list");
  Press(Qt::Key_Up);
  Press(Qt::Key_Return);
  EXPECT_EQ(edit->Text(), "1 cup, quartered or chopped");
  showsStart("picked in the list");
  edit->SetText("1 cup, quartered or chopped and more");
  showsStart("text set by the owner");
  // Clicking near the right end must not scroll the start of the text out of view.
  QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() - 2, line->height() / 2));
  showsStart("clicked into");
  // Typing is normal editing: the view follows the cursor to the end.
  QTest::keyClick(line, Qt::Key_End);
  line->grab();
  // After End, the first visible character is no longer the first one.
  EXPECT_GT(line->cursorPositionAt(QPoint(1, line->height() / 2)), 0);
}

TEST_F(LookupEditTest, ARowWithoutWeightHasTheKeyOfZero) {
  GoToFood(6);
  tables.weight.SetRecNo(2);
  EXPECT_EQ(edit->KeyValue(), "0");
  // Both the key value and the current key read "0" for a row whose weight is null.
  EXPECT_EQ(edit->CurrentKey(), "0");
  EXPECT_EQ(edit->Text(), "1 serving");
}

TEST_F(LookupEditTest, SettingTheKeyValue) {
  struct Case {
    const char* name;
    int food;
    int recNoBefore;
    const char* key;
    int recNoAfter;
    const char* text;  // "custom" when the text is left as it was
  };
  const Case cases[] = {
      {"the current row's own weight keeps the cursor", 3, 2, "240", 2, "8 fl oz"},
      {"another row's weight moves to it", 3, 1, "15", 3, "1 tbsp"},
      {"the first of two rows of that weight", 3, 3, "240", 1, "1 cup"},
      {"the weight written otherwise", 4, 1, "140.000", 3, "1 cup, chopped"},
      {"a fraction", 4, 3, "28.35", 1, "1 oz"},
      {"no such weight: the first row, text kept", 4, 5, "999", 1, "custom"},
      {"not a number: the first row, text kept", 4, 5, "", 1, "custom"},
      {"no measures: nothing moves", 1, 0, "100", 0, "custom"},
      {"a null weight reads as 0 and keeps its row", 6, 2, "0", 2, "1 serving"},
      {"weights apart in the 15th digit", 7, 1, "123.456789012342", 2, "1 portion"},
      {"a weight the same as the key at 15 digits", 7, 1, "0.3", 3, "1 pinch"},
  };
  // Each case sets the text to "custom" first, so any case that leaves the text untouched shows
  // "custom". KeyValue returns the key as given, such as "140.000" or the empty string, not the
  // matched row's weight.
  for (const Case& c : cases) {
    tables.food.SetRecNo(c.food);
    tables.weight.SetRecNo(c.recNoBefore);
    edit->SetText("custom");
    edit->SetKeyValue(c.key);
    EXPECT_EQ(tables.weight.RecNo(), c.recNoAfter) << c.name;
    EXPECT_EQ(edit->Text(), c.text) << c.name;
    EXPECT_EQ(edit->KeyValue(), c.key) << c.name;
  }
}

TEST_F(LookupEditTest, KeyValuesUseTheProgramsDecimalSeparator) {
  GoToFood(4);
  tables.weight.SetRecNo(3);
  format::SetDecimalSeparator(",");
  // With "," as the separator, "28,35" must find record 1, and after Down and Up the key is
  // written back with ",".
  edit->SetKeyValue("28,35");
  const int recNo = tables.weight.RecNo();
  Press(Qt::Key_Down);
  Press(Qt::Key_Up);
  const std::string followed = edit->KeyValue();
  // Puts the program-wide separator back to "." so it does not carry into later tests.
  format::SetDecimalSeparator(".");
  EXPECT_EQ(recNo, 1);
  EXPECT_EQ(followed, "28,35");
}

TEST_F(LookupEditTest, TheControlAndItsSourceMayGoInEitherOrder) {
  GoToFood(3);
  delete edit;
  // Moves the table after the control is gone, while the source that the control listened to is
  // still alive.
  tables.weight.SetRecNo(2);  // tells a listener whose control is gone

  auto source = std::make_unique<data::TDataSource>("Temporary");
  source->SetDataSet(&tables.weight);
  auto survivor = std::make_unique<TRxLookupEdit>(QStringLiteral("Survivor"));
  // This control has no parent and uses a source of its own.
  survivor->SetLookupSource(source.get());
  survivor->SetLookupDisplay("msre_desc");
  tables.weight.SetRecNo(3);
  EXPECT_EQ(survivor->Text(), "1 tbsp");
  source.reset();
  // Here the source is destroyed before the control, the opposite order to the first half.
  survivor.reset();
}

}  // namespace
