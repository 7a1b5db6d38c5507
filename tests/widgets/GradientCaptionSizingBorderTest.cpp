// The sizing frame that the frameless main window draws and resizes by.
#include <gtest/gtest.h>

#include <QTest>

#include "TestApplication.h"
#include "widgets/SizingBorder.h"

namespace {

using widgets::SizingBorder;

class SizingBorderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureTestApplication(); }

  void SetUp() override {
    // The border is parented to the window, which owns and deletes it. No pointer to it is kept.
    new SizingBorder(&window);
    window.setGeometry(100, 100, 300, 200);
    content = new QWidget(&window);
    content->setAutoFillBackground(true);
    QPalette colours = content->palette();
    colours.setColor(QPalette::Window, Qt::red);
    content->setPalette(colours);
    // Content that ignores the margins and covers the whole window.
    content->setGeometry(window.rect());
    window.show();
    // Mouse events and grabs need a window that is actually shown on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  // Drags from a point of the window by a distance the pointer moves on the screen.
  void Drag(QPoint from, QPoint distance) {
    // The press is recorded in screen coordinates. Each later point is mapped back relative to the
    // window's current position, because dragging the left or top edge moves the window.
    const QPoint pressed = window.mapToGlobal(from);
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, from);
    // The halfway move makes the drag arrive as more than one move event.
    QTest::mouseMove(window.windowHandle(), window.mapFromGlobal(pressed + distance / 2));
    QTest::mouseMove(window.windowHandle(), window.mapFromGlobal(pressed + distance));
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, window.mapFromGlobal(pressed + distance));
  }

  QWidget window{nullptr, Qt::FramelessWindowHint};
  QWidget* content = nullptr;
};

TEST_F(SizingBorderTest, DraggingAnEdgeOrACornerResizesTheWindow) {
  struct Case {
    const char* name;
    QPoint from;
    QPoint distance;
    QRect geometry;
  };
  // For example, "left edge" moves x from 100 to 90 and widens 300 to 310. A point 10 pixels from
  // the corner on the top edge resizes as the corner, changing both x and y.
  const Case cases[] = {
      {"right edge", {298, 100}, {20, 7}, {100, 100, 320, 200}},
      {"bottom edge", {150, 198}, {9, 15}, {100, 100, 300, 215}},
      {"left edge", {1, 100}, {-10, 0}, {90, 100, 310, 200}},
      {"top edge", {150, 2}, {0, 12}, {100, 112, 300, 188}},
      {"top edge near the left corner", {10, 0}, {-10, -15}, {90, 85, 310, 215}},
      {"left edge near the bottom corner", {0, 190}, {5, 5}, {105, 100, 295, 205}},
      {"bottom right corner", {299, 199}, {-50, -40}, {100, 100, 250, 160}},
  };
  for (const Case& c : cases) {
    // Every case starts again from the same geometry.
    window.setGeometry(100, 100, 300, 200);
    Drag(c.from, c.distance);
    EXPECT_EQ(window.geometry(), c.geometry) << c.name;
  }
}

TEST_F(SizingBorderTest, TheWindowKeepsItsMinimumSize) {
  window.setMinimumSize(120, 80);
  // Dragging the left edge 250 to the right would leave a width of 50. The width stops at the 120
  // minimum with the right edge fixed at 400, so x is 400 - 120 = 280.
  Drag({1, 100}, {250, 0});
  EXPECT_EQ(window.geometry(), QRect(280, 100, 120, 200));
  // Dragging the bottom edge 500 upwards stops at the 80-pixel minimum height, and the top stays
  // at 100.
  Drag({60, 199}, {0, -500});
  EXPECT_EQ(window.geometry(), QRect(280, 100, 120, 80));
}

TEST_F(SizingBorderTest, PointingAtTheBorderShowsTheResizeCursor) {
  struct Case {
    QPoint at;
    Qt::CursorShape shape;
  };
  const Case cases[] = {
      {{150, 0}, Qt::SizeVerCursor},   {{150, 197}, Qt::SizeVerCursor}, {{0, 100}, Qt::SizeHorCursor},
      {{299, 100}, Qt::SizeHorCursor}, {{2, 2}, Qt::SizeFDiagCursor},   {{296, 190}, Qt::SizeFDiagCursor},
      {{290, 1}, Qt::SizeBDiagCursor}, {{3, 188}, Qt::SizeBDiagCursor},
  };
  for (const Case& c : cases) {
    QTest::mouseMove(window.windowHandle(), c.at);
    // The cursor is read from the child widget under the point, the border part, not from the
    // window.
    EXPECT_EQ(window.childAt(c.at)->cursor().shape(), c.shape) << c.at.x() << "," << c.at.y();
  }
}

TEST_F(SizingBorderTest, TheFrameIsDrawnOverTheContentAndLeftClearByLayouts) {
  const QImage image = window.grab().toImage();
  // Each of these points lies within the four-pixel frame.
  for (const QPoint at : {QPoint(0, 0), QPoint(3, 100), QPoint(150, 3), QPoint(296, 100), QPoint(150, 196)}) {
    EXPECT_NE(image.pixelColor(at), QColor(Qt::red)) << at.x() << "," << at.y();
  }
  EXPECT_EQ(image.pixelColor(4, 4), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(295, 195), QColor(Qt::red));
  // The frame takes 4 pixels from every side, leaving 300 - 8 = 292 by 200 - 8 = 192 for layouts.
  EXPECT_EQ(window.contentsRect(), QRect(4, 4, 292, 192));
}

}  // namespace
