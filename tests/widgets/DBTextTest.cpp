// The data-aware text of the serving line: follows its table's cursor by
// itself and shows the field's display text.
#include <gtest/gtest.h>

#include <QTest>

#include <memory>

#include "FoodFixture.h"
#include "TestApplication.h"
#include "format/NumberFormat.h"
#include "label/LabelValues.h"
#include "widgets/DBText.h"
#include "widgets/Fonts.h"

// This sits in the global namespace next to QString so that gtest finds it and prints the text in
// failures instead of bytes.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using fixture::LinkedTables;
using widgets::TDBText;

class DBTextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureTestApplication(); }

  void SetUp() override {
    // The grams field's display text comes from GramWeightText, and the captions checked below are
    // that text.
    tables.grams.OnGetText = [](data::Field& field, std::string& text, bool) {
      text = label::LabelValues::GramWeightText(field);
    };
    weightSource.SetDataSet(&tables.weight);
    tables.LoadFoods({{1, "A no measures"}, {2, "B measures"}});
    // `page` owns the control. Members are destroyed in reverse order: page and its control first,
    // then the source, then the tables.
    text = new TDBText(QStringLiteral("DBText2"), &page);
    text->setFont(widgets::PlatformFont("Arial", 11));
    text->move(204, 38);
    text->SetDataSource(&weightSource);
    text->SetDataField("gm_wt");
  }

  // Three measures, all for food "00002".
  LinkedTables tables{{{"00002", 240, "1 cup"}, {"00002", 28.35, "1 oz"}, {"00002", 1234.5, "1 package"}}};
  data::TDataSource weightSource{"DataSource2"};
  QWidget page;
  TDBText* text = nullptr;
};

TEST_F(DBTextTest, ShowsTheGramsOfTheCurrentMeasureAndFollowsTheCursor) {
  struct Move {
    int food;
    int measure;  // 0: the food's first, as the link leaves it
    const char* shown;
  };
  // Returning to food 1 at the end checks that the control does not keep the last measure's text.
  const Move moves[] = {
      {1, 0, "100g"},  // no measures: no current row, so the field is null
      {2, 0, "240g"}, {2, 2, "28.35g"}, {2, 3, "1234.5g"}, {1, 0, "100g"},
  };
  for (const Move& move : moves) {
    tables.food.SetRecNo(move.food);
    // A measure of 0 leaves the weight table on whatever row the link chose.
    if (move.measure > 0) tables.weight.SetRecNo(move.measure);
    EXPECT_EQ(text->Caption(), move.shown) << move.food << "/" << move.measure;
  }
}

TEST_F(DBTextTest, SizesItselfToItsTextKeepingItsLeftEdge) {
  tables.food.SetRecNo(2);
  tables.weight.SetRecNo(3);
  // The width is the text's, rounded up from fractions of a pixel.
  const QFontMetrics metrics(text->font());
  EXPECT_EQ(text->pos(), QPoint(204, 38));
  // A difference of up to one pixel is allowed because the width is rounded up from a fractional
  // text width.
  EXPECT_NEAR(text->width(), metrics.horizontalAdvance("1234.5g"), 1);
  tables.weight.SetRecNo(1);
  EXPECT_EQ(text->pos(), QPoint(204, 38));
  EXPECT_NEAR(text->width(), metrics.horizontalAdvance("240g"), 1);
}

TEST_F(DBTextTest, DrawsNoBackground) {
  page.setAutoFillBackground(true);
  QPalette colours = page.palette();
  colours.setColor(QPalette::Window, Qt::yellow);
  page.setPalette(colours);
  tables.food.SetRecNo(2);
  // Only the control's own rectangle is grabbed. A yellow corner pixel means the page shows
  // through where the control drew no text.
  const QImage image = page.grab(text->geometry()).toImage();
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::yellow));
}

TEST_F(DBTextTest, ShowsANonAsciiDecimalSeparator) {
  format::SetDecimalSeparator("\u066B");  // the Arabic decimal separator, two bytes in UTF-8
  tables.food.SetRecNo(2);
  tables.weight.SetRecNo(2);
  // The caption is read while the separator is set. The separator is then reset to "." before the
  // check, so the other tests see the default.
  const QString shown = text->Caption();
  format::SetDecimalSeparator(".");
  EXPECT_EQ(shown, QString::fromUtf8("28\u066B35g"));
}

TEST_F(DBTextTest, ShowsTextFieldsFromTheirWindows1252Bytes) {
  text->SetDataField("msre_desc");
  tables.food.SetRecNo(2);
  EXPECT_EQ(text->Caption(), "1 cup");
  // Once the table is closed, the control shows empty text.
  tables.weight.Close();
  EXPECT_EQ(text->Caption(), "");
}

TEST_F(DBTextTest, TheControlAndItsSourceMayGoInEitherOrder) {
  // The control is deleted first. The record move that follows must not reach it, and `page` is
  // left with no child to delete.
  delete text;
  tables.food.SetRecNo(2);  // tells a listener whose control is gone

  auto source = std::make_unique<data::TDataSource>("Temporary");
  source->SetDataSet(&tables.weight);
  // This control has no parent, so its unique_ptr alone owns it.
  auto survivor = std::make_unique<TDBText>(QStringLiteral("Survivor"));
  survivor->SetDataSource(source.get());
  survivor->SetDataField("gm_wt");
  EXPECT_EQ(survivor->Caption(), "240g");
  // The source is destroyed while the control still refers to it, and only then the control.
  source.reset();
  survivor.reset();
}

}  // namespace
