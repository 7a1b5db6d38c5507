// The title bar of the frameless main window: its painting while the window
// is active and inactive, the items it drops when narrow, its buttons, and
// moving the window by it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QScreen>
#include <QSet>
#include <QTest>

#include "TestApplication.h"
#include "widgets/Colors.h"
#include "widgets/Contrast.h"
#include "widgets/Fonts.h"
#include "widgets/GradientCaption.h"

namespace {

using widgets::CaptionItem;
using widgets::TRxGradientCaption;

// A frameless window with the caption along its top, counting its closes.
class CaptionedWindow : public QWidget {
 public:
  CaptionedWindow() : QWidget(nullptr, Qt::FramelessWindowHint), caption(QStringLiteral("RxGradientCaption1"), this) {
    caption.SetCaptions({
        {QStringLiteral("Quorvel"), widgets::PlatformFont("MS Sans Serif", 11, true), widgets::clNavy},
        {QStringLiteral("   by the Quorvel team"), widgets::PlatformFont("MS Sans Serif", 11), widgets::clWhite},
    });
    setGeometry(50, 50, 400, 100);
  }

  int closes = 0;
  TRxGradientCaption caption;

 protected:
  void resizeEvent(QResizeEvent*) override { caption.setGeometry(0, 0, width(), TRxGradientCaption::kHeight); }
  void closeEvent(QCloseEvent*) override { ++closes; }
};

class GradientCaptionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureTestApplication(); }

  void SetUp() override {
    window.show();
    Activate(window);
  }

  static void Activate(QWidget& widget) {
    widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
  }

  // The caption as the screen shows it: what it painted when it was last told to.
  QImage Shown() {
    QApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage().copy(window.caption.geometry());
  }

  // The caption's title row below the text and the icon, where only the fill shows.
  QList<QColor> FillRow() {
    const QImage image = Shown();
    QList<QColor> row;
    for (int x = 0; x <= window.caption.GradientRect().right(); ++x) row.append(image.pixelColor(x, 17));
    return row;
  }

  bool Shows(const QColor& colour) {
    const QImage image = Shown();
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) == colour.rgb()) return true;
      }
    }
    return false;
  }

  QAbstractButton* Button(const char* name) const {
    return window.caption.findChild<QAbstractButton*>(QString::fromLatin1(name));
  }

  CaptionedWindow window;
};

TEST_F(GradientCaptionTest, WhileActiveAGradientRunsFromWhiteToTheActiveTitleColour) {
  const QList<QColor> row = FillRow();
  EXPECT_EQ(row.front(), widgets::clWindow());
  EXPECT_EQ(row.back(), widgets::clActiveCaption());
  QSet<QRgb> steps;
  for (const QColor& colour : row) steps.insert(colour.rgb());
  EXPECT_EQ(steps.size(), TRxGradientCaption::kGradientSteps);
  // Each item in its own colour.
  EXPECT_TRUE(Shows(widgets::clNavy));
}

TEST_F(GradientCaptionTest, WhileInactiveThePlainInactiveColourAndInactiveText) {
  QWidget other;
  other.setGeometry(500, 50, 100, 100);
  other.show();
  Activate(other);
  ASSERT_FALSE(window.isActiveWindow());
  const QList<QColor> row = FillRow();
  const QColor inactive = QGuiApplication::palette().color(QPalette::Disabled, QPalette::Highlight);
  for (const QColor& colour : row) ASSERT_EQ(colour, inactive);
  EXPECT_FALSE(Shows(widgets::clNavy));

  Activate(window);
  EXPECT_EQ(FillRow().front(), widgets::clWindow());
}

// Each item reads on the part of the bar behind it, active and inactive,
// under the default palette and a dark one: the white credit on the
// gradient's white end and the light inactive text on the grey bar are
// drawn in the nearest colours that do. The navy title reads as it is.
TEST_F(GradientCaptionTest, EachItemReadsOnTheBarBehindIt) {
  const QPalette before = QApplication::palette();
  const QPalette dark(QColor(0x424245), QColor(0x222020));
  QWidget other;
  other.setGeometry(500, 50, 100, 100);
  for (const QPalette& scheme : {before, dark}) {
    QApplication::setPalette(scheme);
    for (const bool active : {true, false}) {
      SCOPED_TRACE(testing::Message() << (scheme == before ? "default" : "dark") << (active ? " active" : " inactive"));
      if (active) {
        Activate(window);
      } else {
        other.show();
        Activate(other);
      }
      const QImage image = Shown();
      const QList<QRect> places = window.caption.VisibleCaptionRects();
      ASSERT_EQ(places.size(), 2);
      for (const QRect& place : places) {
        // The bar behind the text: the colours along its row below the text.
        QList<QColor> behind;
        for (int x = place.left(); x <= place.right(); ++x) behind.append(image.pixelColor(x, 17));
        // The text's colour: its pixel standing out most from the bar.
        QColor ink = behind.front();
        for (int y = place.top(); y <= place.bottom(); ++y) {
          for (int x = place.left(); x <= place.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (widgets::ContrastRatio(pixel, behind.front()) > widgets::ContrastRatio(ink, behind.front()))
              ink = pixel;
          }
        }
        for (const QColor& colour : behind) EXPECT_GE(widgets::ContrastRatio(ink, colour), widgets::kReadableContrast);
      }
    }
  }
  QApplication::setPalette(before);
  Activate(window);
  EXPECT_TRUE(Shows(widgets::clNavy));
}

TEST_F(GradientCaptionTest, ItemsAreDroppedFromTheLeftWhenTooNarrow) {
  const auto widthOf = [&](int item) {
    const CaptionItem& caption = window.caption.Captions()[item];
    return QFontMetrics(caption.font).horizontalAdvance(caption.text);
  };
  const int room = window.caption.GradientRect().width() - 21;  // right of the icon
  const int widthForBoth = window.width() - room + widthOf(0) + widthOf(1);
  struct Case {
    int width;
    QStringList shown;
  };
  const Case cases[] = {
      {widthForBoth, {"Quorvel", "   by the Quorvel team"}},
      {widthForBoth - 1, {"   by the Quorvel team"}},
      {widthForBoth - widthOf(0), {"   by the Quorvel team"}},
      {widthForBoth - widthOf(0) - 1, {}},
  };
  for (const Case& c : cases) {
    window.resize(c.width, window.height());
    QStringList shown;
    for (const CaptionItem& item : window.caption.VisibleCaptions()) shown.append(item.text);
    EXPECT_EQ(shown, c.shown) << c.width;
  }
  window.resize(widthForBoth - 1, window.height());
  EXPECT_FALSE(Shows(widgets::clNavy));
}

TEST_F(GradientCaptionTest, TheCloseButtonClosesTheWindow) {
  QTest::mouseClick(Button("CloseButton"), Qt::LeftButton);
  EXPECT_EQ(window.closes, 1);
  EXPECT_FALSE(window.isVisible());
}

TEST_F(GradientCaptionTest, TheMaximiseButtonAndADoubleClickMaximiseAndRestore) {
  const QRect normal = window.geometry();
  QTest::mouseClick(Button("MaximizeButton"), Qt::LeftButton);
  EXPECT_TRUE(window.isMaximized());
  QTest::mouseClick(Button("MaximizeButton"), Qt::LeftButton);
  EXPECT_FALSE(window.isMaximized());
  QTest::mouseDClick(&window.caption, Qt::LeftButton, {}, QPoint(150, 9));
  EXPECT_TRUE(window.isMaximized());
  QTest::mouseDClick(&window.caption, Qt::LeftButton, {}, QPoint(150, 9));
  EXPECT_FALSE(window.isMaximized());
  EXPECT_EQ(window.geometry(), normal);
}

TEST_F(GradientCaptionTest, DraggingTheCaptionMovesTheWindow) {
  // Without a window manager to move it, the window follows the pointer.
  const QPoint start = window.pos();
  const QPoint pressed = window.mapToGlobal(QPoint(150, 9));
  // The pointer moves on the screen: each position is where it is now relative to the window.
  QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, window.mapFromGlobal(pressed));
  QTest::mouseMove(window.windowHandle(), window.mapFromGlobal(pressed + QPoint(20, 10)));
  QTest::mouseMove(window.windowHandle(), window.mapFromGlobal(pressed + QPoint(30, 20)));
  QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, window.mapFromGlobal(pressed + QPoint(30, 20)));
  EXPECT_EQ(window.pos(), start + QPoint(30, 20));
}

}  // namespace
