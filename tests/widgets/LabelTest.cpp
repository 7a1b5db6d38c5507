#include "widgets/Label.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>

#include "TestApplication.h"
#include "widgets/Fonts.h"

namespace widgets {
namespace {

class LabelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureTestApplication(); }
  // Labels made later inherit this font from parent_, and TextWidth and the line heights measure
  // parent_.font(), so both sides of each size check use one font.
  void SetUp() override { parent_.setFont(PlatformFont("MS Sans Serif", 11)); }

  // Alignment and auto-size are set before the caption and the bounds, so SetBounds comes last and
  // fixes the anchor that later caption changes keep. parent_ owns the label through Qt's parent
  // link and deletes it when the fixture is destroyed.
  TLabel* MakeLabel(TextAlignment alignment, bool autoSize) {
    auto* label = new TLabel("lVersion", &parent_);
    label->SetAlignment(alignment);
    label->SetAutoSize(autoSize);
    label->SetCaption("1.0.1.0");
    label->SetBounds(212, 88, 33, 13);
    return label;
  }

  // Advances are fractional; a label is as wide as its text's advance rounded up.
  int TextWidth(const QString& text) const {
    // For example, an advance of 40.3 pixels gives a width of 41.
    return static_cast<int>(std::ceil(QFontMetricsF(parent_.font()).horizontalAdvance(text)));
  }

  QWidget parent_;
};

// The captions are both wider and narrower than the 33-pixel start, and include an empty one, so
// an auto-sized label both grows and shrinks across the loop.
const char* const kCaptions[] = {"0.9.2.9", "10.20.300.4000", "1", "", "<Pre-Release Version>"};

TEST_F(LabelTest, NameIsObjectName) { EXPECT_EQ(MakeLabel(TextAlignment::Left, true)->objectName(), "lVersion"); }

TEST_F(LabelTest, RightAlignedAutoSizeKeepsRightEdge) {
  TLabel* label = MakeLabel(TextAlignment::Right, true);
  for (const char* caption : kCaptions) {
    label->SetCaption(caption);
    // 245 is the starting right edge, 212 + 33.
    EXPECT_EQ(label->x() + label->width(), 245) << caption;
    EXPECT_EQ(label->y(), 88) << caption;
  }
}

TEST_F(LabelTest, LeftAlignedAutoSizeKeepsLeftEdge) {
  TLabel* label = MakeLabel(TextAlignment::Left, true);
  for (const char* caption : kCaptions) {
    label->SetCaption(caption);
    EXPECT_EQ(label->x(), 212) << caption;
    EXPECT_EQ(label->y(), 88) << caption;
  }
}

TEST_F(LabelTest, FixedSizeStays) {
  for (TextAlignment alignment : {TextAlignment::Left, TextAlignment::Right, TextAlignment::Center}) {
    TLabel* label = MakeLabel(alignment, false);
    for (const char* caption : kCaptions) {
      label->SetCaption(caption);
      // Without auto-size, the alignment and the caption never change the rectangle.
      EXPECT_EQ(label->geometry(), QRect(212, 88, 33, 13)) << caption;
    }
  }
}

TEST_F(LabelTest, AutoSizeTakesTheTextsSize) {
  TLabel* label = MakeLabel(TextAlignment::Left, true);
  // QFontMetrics gives whole-pixel heights, so one line is an exact integer.
  const int lineHeight = QFontMetrics(parent_.font()).height();
  label->SetCaption("Loading Data...");
  EXPECT_EQ(label->size(), QSize(TextWidth("Loading Data..."), lineHeight));
  // An empty caption keeps one line, a space wide, so the label stays placeable.
  label->SetCaption("");
  EXPECT_EQ(label->size(), QSize(TextWidth(" "), lineHeight));
  label->SetCaption("two\r\nlines");
  // The "\r\n" breaks the caption into two lines. The width is that of the wider line, taken here
  // to be "lines".
  EXPECT_EQ(label->size(), QSize(TextWidth("lines"), 2 * lineHeight));
}

TEST_F(LabelTest, FontChangeResizes) {
  TLabel* label = MakeLabel(TextAlignment::Right, true);
  const int smallWidth = label->width();
  label->setFont(PlatformFont("Arial", 32, true));
  EXPECT_GT(label->width(), smallWidth);
  EXPECT_EQ(label->height(), QFontMetrics(label->font()).height());
  // A right-aligned label still grows leftward when the font changes, not only when the caption
  // does.
  EXPECT_EQ(label->x() + label->width(), 245);
}

// Widths stand in for the shown text. With showAccelChar set, "&O" counts as "O" and "&&" as one
// "&". Without it, both are kept literally. plain, with the flag off, measures the text each case
// expects to see.
TEST_F(LabelTest, AccessLetters) {
  struct Case {
    const char* caption;
    bool showAccelChar;
    const char* shown;
  };
  const Case cases[] = {
      {"&OK", true, "OK"},
      {"Fish && Chips", true, "Fish & Chips"},
      {"&OK", false, "&OK"},
      {"Fish && Chips", false, "Fish && Chips"},
  };
  TLabel* label = MakeLabel(TextAlignment::Left, true);
  TLabel* plain = MakeLabel(TextAlignment::Left, true);
  plain->SetShowAccelChar(false);
  for (const Case& c : cases) {
    label->SetShowAccelChar(c.showAccelChar);
    label->SetCaption(c.caption);
    plain->SetCaption(c.shown);
    EXPECT_EQ(label->width(), plain->width()) << c.caption;
  }
}

TEST_F(LabelTest, TabsStopEveryEightAverageCharacters) {
  TLabel* label = MakeLabel(TextAlignment::Left, true);
  label->SetCaption("ab\tc");
  // The tab jumps to the first stop at 8 average character widths, which works here because "ab"
  // ends before that stop. "c" is then drawn from the stop.
  EXPECT_EQ(label->width(), 8 * QFontMetrics(parent_.font()).averageCharWidth() + TextWidth("c"));
}

// With word wrap, the width set by SetBounds is kept. Only the height grows to fit the wrapped
// lines, here at least three.
TEST_F(LabelTest, WordWrapKeepsWidthAndGrowsHeight) {
  TLabel* label = MakeLabel(TextAlignment::Left, true);
  label->SetWordWrap(true);
  label->SetBounds(10, 10, 60, 13);
  label->SetCaption("several words that cannot share one line of sixty pixels");
  EXPECT_EQ(label->geometry().topLeft(), QPoint(10, 10));
  EXPECT_EQ(label->width(), 60);
  EXPECT_GE(label->height(), 3 * QFontMetrics(parent_.font()).height());
}

// Renders the label alone over a grey ground.
QImage Render(TLabel& label) {
  QImage image(label.size(), QImage::Format_RGB32);
  image.fill(QColor(128, 128, 128));
  // Only DrawChildren is passed, leaving out DrawWindowBackground, so nothing but the label's own
  // painting covers the grey fill.
  label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

TEST_F(LabelTest, TransparentDrawsNoBackground) {
  TLabel* label = MakeLabel(TextAlignment::Left, false);
  label->SetCaption("");
  label->SetTransparent(true);
  // A transparent label with an empty caption must leave the grey untouched. Once it is opaque,
  // its background colour must cover the grey.
  EXPECT_EQ(Render(*label).pixelColor(1, 1), QColor(128, 128, 128));
  label->SetTransparent(false);
  label->SetBackgroundColor(Qt::white);
  EXPECT_EQ(Render(*label).pixelColor(1, 1), QColor(Qt::white));
}

TEST_F(LabelTest, TextStartsAtTheTopLeftCorner) {
  TLabel* label = MakeLabel(TextAlignment::Left, true);
  label->SetCaption("H");
  label->SetTransparent(false);
  label->SetBackgroundColor(Qt::white);
  label->SetTextColor(Qt::black);
  const QImage image = Render(*label);
  // The stem of the H stands in the first two columns, from near the top.
  int darkestColumn = -1;
  // Columns are scanned from left to right, stopping at the first one with any pixel darker than
  // mid-grey (qGray below 128).
  for (int x = 0; x < image.width() && darkestColumn < 0; ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (qGray(image.pixel(x, y)) < 128) {
        darkestColumn = x;
        break;
      }
    }
  }
  EXPECT_GE(darkestColumn, 0);
  EXPECT_LE(darkestColumn, 1);
}

}  // namespace
}  // namespace widgets
