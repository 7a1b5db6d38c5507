// The label and vitamins pages on the real food data: what UpdateLabel writes
// and how the serving line follows the two tables.
#include <QLineEdit>
#include <QToolButton>

#include "MainWindowFixture.h"
#include "widgets/LookupEdit.h"

namespace {

// The label tests read both pages.
class MainLabelTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    VisitVitaminsPage();
  }

  // Makes the current food's measure with this description the serving.
  void PickMeasure(const std::string& description) {
    data::TClientDataSet& measures = form_->Tables().ClientDataSet2;
    for (measures.First(); measures.RecNo() <= measures.RecordCount(); measures.Next()) {
      if (form_->Tables().ClientDataSet2msre_desc.AsString() == description) return;
      if (measures.RecNo() == measures.RecordCount()) break;
    }
    FAIL() << "no measure " << description;
  }

  // Moves to the first listed food that has no household measure.
  void GoToFoodWithoutMeasures() {
    for (int row = 0; row < Foods().RecordCount(); ++row) {
      Foods().SetRecNo(row + 1);
      if (form_->Tables().ClientDataSet2.IsEmpty()) return;
    }
    FAIL() << "every food has a measure";
  }

  // The texts as the label module computes them for the current rows.
  label::LabelTexts Computed() const {
    return label::LabelValues(Foods(), form_->Tables().ClientDataSet2gm_wt).Compute();
  }

  void ExpectLabelShowsCurrentRows() const {
    const label::LabelTexts texts = Computed();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const char* name = label::kLabelControlNames[i].data();
      EXPECT_EQ(Text(name).toStdString(), texts[i]) << name;
    }
  }
};

TEST_F(MainLabelTest, WatermelonByTheCupOfBalls) {
  Search("watermelon raw");
  ASSERT_EQ(form_->Tables().ClientDataSet1.FieldByName("NDB_NO").AsInteger(), 9326);
  PickMeasure("1 cup, balls");

  const std::pair<const char*, const char*> expected[] = {
      {"lCal", "46.2"},    {"lFat", "0.23g"}, {"lFatCal", "Calories from Fat 2.1"},
      {"lFatPer", "0.4%"}, {"lNa", "1.54mg"}, {"lNaPer", "0.1%"},
      {"DBText2", "154g"},
  };
  for (const auto& [name, text] : expected) EXPECT_EQ(Text(name), text) << name;
  EXPECT_EQ(Find<widgets::TRxLookupEdit>("RxLookupEdit1")->Text(), "1 cup, balls");
}

TEST_F(MainLabelTest, EveryValueGoesToItsControlOnBothPages) {
  ExpectLabelShowsCurrentRows();
  // With the vitamins page shown, moving on rewrites both pages.
  QTest::mouseClick(Find<QToolButton>("SpeedButton2"), Qt::LeftButton);
  const QString vitaminA = Text("la");
  Search("spinach raw");
  EXPECT_NE(Text("la"), vitaminA);
  ExpectLabelShowsCurrentRows();
  QTest::keyClick(Grid(), Qt::Key_Down);
  ExpectLabelShowsCurrentRows();
}

// A window whose vitamins page has not been shown yet.
class VitaminsPageTest : public MainLabelTest {
 protected:
  void SetUp() override { MainWindowTest::SetUp(); }
};

TEST_F(VitaminsPageTest, MadeWhenFirstShownWithTheValuesOfTheFoodShown) {
  EXPECT_EQ(form_->findChild<QWidget*>("la"), nullptr) << "the window's first paint does not need the page";
  Search("watermelon raw");
  PickMeasure("1 melon (15\" long x 7-1/2\" dia)");
  QTest::mouseClick(Find<QToolButton>("SpeedButton2"), Qt::LeftButton);
  EXPECT_TRUE(Find("pnlVitamins")->isVisible());
  EXPECT_TRUE(Find("la")->isVisible());
  EXPECT_TRUE(Find("Label53")->isHidden()) << "the vitamins page shows no percent";
  ExpectLabelShowsCurrentRows();
  // Made once: back and forth keeps the same rows, and they follow the next food.
  QWidget* vitaminA = Find("la");
  QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
  Search("spinach raw");
  QTest::mouseClick(Find<QToolButton>("SpeedButton2"), Qt::LeftButton);
  EXPECT_EQ(Find("la"), vitaminA);
  EXPECT_EQ(form_->findChildren<QWidget*>("la").size(), 1);
  ExpectLabelShowsCurrentRows();
}

TEST_F(MainLabelTest, SelfSizingValuesKeepTheirEdges) {
  Search("cheese");
  for (const char* name : {"lFatCal", "lFatPer", "lSatFatPer", "lChoPer", "lNaPer", "lKPer", "lCarbPer", "lFibPer"}) {
    const QRect at = Find(name)->geometry();
    EXPECT_EQ(at.x() + at.width(), 241) << name;
  }
  for (const char* name : {"la", "lb6", "lc", "lZinc"}) {
    const QRect at = Find(name)->geometry();
    EXPECT_EQ(at.x() + at.width(), 159) << name;
  }
  EXPECT_EQ(Find("lFat")->x(), 73);
  EXPECT_EQ(Find("DBText2")->x(), 204);
}

TEST_F(MainLabelTest, FoodWithoutMeasuresShowsOneHundredGrams) {
  GoToFoodWithoutMeasures();
  EXPECT_TRUE(Find("RxLookupEdit1")->isHidden());
  EXPECT_TRUE(Find("Label5")->isVisible());
  EXPECT_EQ(Text("DBText2"), "100g");
  EXPECT_EQ(Find<widgets::TRxLookupEdit>("RxLookupEdit1")->KeyValue(), "100");
  ExpectLabelShowsCurrentRows();
}

TEST_F(MainLabelTest, NextFoodShowsItsOwnFirstMeasure) {
  GoToFoodWithoutMeasures();
  // Onwards to a food that has measures: the selector comes back with its first one.
  while (form_->Tables().ClientDataSet2.IsEmpty()) QTest::keyClick(Grid(), Qt::Key_Down);
  auto* selector = Find<widgets::TRxLookupEdit>("RxLookupEdit1");
  EXPECT_FALSE(selector->isHidden());
  EXPECT_EQ(form_->Tables().ClientDataSet2.RecNo(), 1);
  EXPECT_EQ(selector->Text().toStdString(), form_->Tables().ClientDataSet2msre_desc.AsString());
  EXPECT_EQ(Text("DBText2").toStdString(), form_->Tables().ClientDataSet2gm_wt.DisplayText());
  ExpectLabelShowsCurrentRows();
}

// Moving on from one food to the next shows the next food's own first measure,
// even where its weight alone would not tell it from the serving before.
TEST_F(MainLabelTest, TheNextFoodShowsItsFirstMeasureWhateverTheServingBefore) {
  struct Case {
    const char* why;
    const char* search;
    const char* from;
    const char* fromMeasure;  // nothing: the food has no measures
    const char* to;
    const char* toMeasure;
    const char* grams;
  };
  const Case cases[] = {
      {"both first measures weigh 240 g", "rockstar", "Energy drink, ROCKSTAR", "1 serving",
       "Energy drink, ROCKSTAR, sugar free", "8 fl oz (1 serving)", "240g"},
      {"no measures, then a first measure of 100 g", "au", "Beverage, Horchata, as served in restaurant", nullptr,
       "Blood sausage", "4 slices", "100g"},
  };
  auto* selector = Find<widgets::TRxLookupEdit>("RxLookupEdit1");
  const auto food = [this] { return QString::fromStdString(Foods().FieldByName("DES_").AsString()); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Search(c.search);
    const std::vector<QString> listed = ListedFoods();
    const auto from = std::ranges::find(listed, QString(c.from));
    ASSERT_NE(from, listed.end());
    ASSERT_NE(std::next(from), listed.end());
    ASSERT_EQ(*std::next(from), c.to);
    Grid()->setCurrentIndex(Grid()->model()->index(static_cast<int>(from - listed.begin()), 0));
    ASSERT_EQ(food(), c.from);
    EXPECT_EQ(selector->isHidden(), c.fromMeasure == nullptr);
    if (c.fromMeasure != nullptr) {
      EXPECT_EQ(selector->Text(), c.fromMeasure);
    }

    QTest::keyClick(Grid(), Qt::Key_Down);
    ASSERT_EQ(food(), c.to);
    EXPECT_FALSE(selector->isHidden());
    EXPECT_EQ(selector->Text(), c.toMeasure);
    EXPECT_EQ(Text("DBText2"), c.grams);
    EXPECT_EQ(form_->Tables().ClientDataSet2.RecNo(), 1);
    ExpectLabelShowsCurrentRows();
  }
}

TEST_F(MainLabelTest, AnotherMeasureRescalesTheLabel) {
  Search("watermelon raw");
  PickMeasure("1 cup, balls");
  ASSERT_EQ(Text("lCal"), "46.2");
  PickMeasure("1 melon (15\" long x 7-1/2\" dia)");
  EXPECT_NE(Text("lCal"), "46.2");
  EXPECT_EQ(Find<widgets::TRxLookupEdit>("RxLookupEdit1")->Text(), "1 melon (15\" long x 7-1/2\" dia)");
  ExpectLabelShowsCurrentRows();
}

}  // namespace
