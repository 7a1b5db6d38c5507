// The search box through the window: typed keys, Enter, the food list, the
// item count and the label that follows the first food found.
#include <QLineEdit>

#include <algorithm>

#include "MainWindowFixture.h"

namespace {

constexpr int kAllFoods = 7907;

class MainSearchTest : public MainWindowTest {};

TEST_F(MainSearchTest, StartsWithEveryFoodCounted) {
  EXPECT_EQ(ItemCount(), "7907 Items Found");
  EXPECT_EQ(Grid()->model()->rowCount(), kAllFoods);
  EXPECT_EQ(Grid()->currentIndex().row(), 0);
}

TEST_F(MainSearchTest, CaseOfTheWordDoesNotMatter) {
  Search("apple");
  const std::vector<QString> lower = ListedFoods();
  ASSERT_FALSE(lower.empty());
  for (const QString& food : lower) EXPECT_TRUE(food.contains("apple", Qt::CaseInsensitive)) << food.toStdString();
  // Inside longer words too.
  EXPECT_TRUE(std::ranges::any_of(lower, [](const QString& food) { return food.contains("Pineapple"); }));
  EXPECT_EQ(ItemCount(), QString::number(lower.size()) + " Items Found");

  Search("APPLE");
  EXPECT_EQ(ListedFoods(), lower);
}

TEST_F(MainSearchTest, WordsMatchInAnyOrderWhateverTheSpaces) {
  Search("raw apple");
  const std::vector<QString> found = ListedFoods();
  ASSERT_FALSE(found.empty());
  for (const QString& food : found) {
    EXPECT_TRUE(food.contains("raw", Qt::CaseInsensitive) && food.contains("apple", Qt::CaseInsensitive))
        << food.toStdString();
  }
  for (const char* text : {"apple raw", "  apple   RAW ", "raw apple apple"}) {
    SCOPED_TRACE(text);
    Search(text);
    EXPECT_EQ(ListedFoods(), found);
  }
}

TEST_F(MainSearchTest, OneMatchIsCountedInTheSameWords) {
  Search("watermelon raw");
  EXPECT_EQ(ListedFoods(), std::vector<QString>{"Watermelon, raw"});
  EXPECT_EQ(ItemCount(), "1 Items Found");
}

TEST_F(MainSearchTest, NothingFoundEmptiesListAndZeroesLabel) {
  VisitVitaminsPage();
  Search("qqzzx");
  EXPECT_EQ(ItemCount(), "0 Items Found");
  EXPECT_EQ(Grid()->model()->rowCount(), 0);
  const std::pair<const char*, const char*> zeros[] = {
      {"lCal", "0"},    {"lFat", "0g"},       {"lCho", "0mg"},   {"la", "0IU"},     {"ld", "0IU"},
      {"lZinc", "0mg"}, {"lCaffiene", "0mg"}, {"lFatPer", "0%"}, {"lFibPer", "0%"}, {"lFatCal", "Calories from Fat 0"},
  };
  for (const auto& [name, text] : zeros) EXPECT_EQ(Text(name), text) << name;
  // No measure: the selector gives way to the "1" and the weight reads 100g.
  EXPECT_TRUE(Find("RxLookupEdit1")->isHidden());
  EXPECT_EQ(Text("DBText2"), "100g");
}

// Holding Enter sends repeats of it. While the list shows the search of the
// text in the box they run nothing (the list keeps the row moved to after the
// search); a new press, or a repeat after the text changed, searches.
TEST_F(MainSearchTest, HeldEnterRepeatsNoSearchTheListAlreadyShows) {
  struct Case {
    const char* name;
    const char* searched;  // with a first press; nullptr for no search before
    const char* typed;     // then typed into the box
    bool repeat;
    bool searches;
  };
  const Case cases[] = {
      {"repeat of the shown search", "apple", "", true, false},
      {"repeat of the shown empty search", "", "", true, false},
      {"new press of the shown search", "apple", "", false, true},
      {"repeat after the text changed", "apple", " raw", true, true},
      {"repeat before any search", nullptr, "apple", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();  // a new window
    auto* box = Find<QLineEdit>("Edit1");
    if (c.searched != nullptr) Search(c.searched);
    QTest::keyClicks(box, c.typed);
    const QString countBefore = ItemCount();
    Grid()->setCurrentIndex(Grid()->model()->index(3, 0));
    ASSERT_EQ(Foods().RecNo(), 4);

    QTest::simulateEvent(box, true, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), c.repeat);
    EXPECT_EQ(Foods().RecNo(), c.searches ? 1 : 4);
    if (c.searches && std::string(c.typed).size() > 0) {
      EXPECT_NE(ItemCount(), countBefore);
    }
    if (!c.searches) {
      EXPECT_EQ(ItemCount(), countBefore);
    }
    EXPECT_EQ(box->text(), QString(c.searched != nullptr ? c.searched : "") + c.typed);  // no Enter typed
  }
}

TEST_F(MainSearchTest, EnterOnEmptyBoxShowsEveryFoodAgain) {
  Search("apple");
  Grid()->setCurrentIndex(Grid()->model()->index(3, 0));
  ASSERT_EQ(Foods().RecNo(), 4);

  Search("");
  EXPECT_EQ(ItemCount(), "7907 Items Found");
  EXPECT_EQ(Grid()->model()->rowCount(), kAllFoods);
  EXPECT_EQ(Foods().RecNo(), 1);
  EXPECT_EQ(Grid()->currentIndex().row(), 0);
}

TEST_F(MainSearchTest, BlankTextCountsAsEmpty) {
  Search("apple");
  Search("   ");
  EXPECT_EQ(ItemCount(), "7907 Items Found");
  EXPECT_FALSE(Foods().Filtered());
}

TEST_F(MainSearchTest, EnterTwiceGivesTheSameRowsFromTheFirst) {
  Search("cheese");
  const std::vector<QString> first = ListedFoods();
  QTest::keyClick(Grid(), Qt::Key_Down);
  QTest::keyClick(Grid(), Qt::Key_Down);
  ASSERT_EQ(Foods().RecNo(), 3);

  QTest::keyClick(Find<QLineEdit>("Edit1"), Qt::Key_Return);
  EXPECT_EQ(ListedFoods(), first);
  EXPECT_EQ(Foods().RecNo(), 1);
  EXPECT_EQ(Grid()->currentIndex().row(), 0);
}

// Each search filters every food anew, whatever the one before found: other
// words, fewer, more. The list is checked against the foods whose descriptions
// hold every word, and the label follows the first of them.
TEST_F(MainSearchTest, EverySearchFiltersAllFoodsAnew) {
  const std::vector<QString> all = ListedFoods();
  const auto holdingEvery = [&](const QStringList& words) {
    std::vector<QString> found;
    for (const QString& food : all) {
      if (std::ranges::all_of(words, [&](const QString& word) { return food.contains(word, Qt::CaseInsensitive); })) {
        found.push_back(food);
      }
    }
    return found;
  };
  const char* const searches[] = {"watermelon", "apple", "apple raw", "raw", "melon raw", "zucchini"};
  for (const char* text : searches) {
    SCOPED_TRACE(text);
    Search(text);
    const std::vector<QString> expected = holdingEvery(QString(text).split(u' '));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ListedFoods(), expected);
    EXPECT_EQ(ItemCount(), QString::number(expected.size()) + " Items Found");
    EXPECT_EQ(QString::fromStdString(Foods().FieldByName("DES_").AsString()), expected.front());
  }
}

TEST_F(MainSearchTest, OnlyEnterSearchesAndItStaysOutOfTheBox) {
  auto* box = Find<QLineEdit>("Edit1");
  QTest::keyClicks(box, "apple");
  EXPECT_EQ(ItemCount(), "7907 Items Found");
  EXPECT_EQ(Grid()->model()->rowCount(), kAllFoods);

  QTest::keyClick(box, Qt::Key_Enter);  // the keypad's Enter searches as well
  EXPECT_EQ(box->text(), "apple");
  EXPECT_NE(ItemCount(), "7907 Items Found");
}

// Enter searches with or without Shift; Ctrl+Enter and Alt+Enter are other
// keys, and leave the list as it was.
TEST_F(MainSearchTest, EnterWithCtrlOrAltDoesNotSearch) {
  struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool searches;
  };
  const Press presses[] = {
      {Qt::Key_Return, Qt::ControlModifier, false}, {Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, false},
      {Qt::Key_Return, Qt::AltModifier, false},     {Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier, false},
      {Qt::Key_Return, Qt::ShiftModifier, true},    {Qt::Key_Enter, Qt::KeypadModifier, true},
  };
  auto* box = Find<QLineEdit>("Edit1");
  for (const Press& press : presses) {
    SCOPED_TRACE(testing::Message() << press.key << " with " << press.modifiers.toInt());
    Search("");
    box->setText("apple");
    QTest::keyClick(box, press.key, press.modifiers);
    EXPECT_EQ(ItemCount() != "7907 Items Found", press.searches) << ItemCount().toStdString();
  }
}

TEST_F(MainSearchTest, TextTheDescriptionsCannotHoldFindsNothing) {
  Search(QString::fromUtf8("apple \xE6\x97\xA5"));
  EXPECT_EQ(ItemCount(), "0 Items Found");
}

TEST_F(MainSearchTest, AnErrorWhileFilteringGoesToTheErrorBoxAndTheSearchGoesOn) {
  auto filter = Foods().OnFilterRecord;
  int tested = 0;
  Foods().OnFilterRecord = [&](data::TClientDataSet& table, bool& accept) {
    if (++tested == 1) throw std::runtime_error("ClientDataSet1: the first row failed");
    filter(table, accept);
  };
  Search("watermelon raw");
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes().front().text, "ClientDataSet1: the first row failed.");
  expectedBoxes_ = 1;
  // The rows after it were tested all the same.
  EXPECT_EQ(tested, kAllFoods);
  EXPECT_EQ(std::ranges::count(ListedFoods(), QString("Watermelon, raw")), 1);
  Foods().OnFilterRecord = filter;
}

}  // namespace
