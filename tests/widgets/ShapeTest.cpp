/*
 * Renders a TShape onto a grey-filled image and checks single pixels. With a pen width of 4, the
 * black border covers the outermost four pixels inside the 260 by 232 rectangle, and the white
 * brush fills the rest. A shape one pixel tall comes out all black. A pen width of 0 lets the
 * brush reach the corners.
 */
#include "widgets/Shape.h"

#include <gtest/gtest.h>

#include <QImage>

#include "TestApplication.h"

namespace widgets {
namespace {

QImage Render(TShape& shape) {
  QImage image(shape.size(), QImage::Format_RGB32);
  // Grey is none of the colors expected, so a pixel the shape leaves unpainted fails every
  // comparison.
  image.fill(QColor(128, 128, 128));
  shape.render(&image);
  return image;
}

TEST(ShapeTest, BorderLiesInsideTheRectangle) {
  EnsureTestApplication();
  TShape frame("Shape15");
  frame.resize(260, 232);
  frame.SetBrushColor(Qt::white);
  frame.SetPenColor(Qt::black);
  frame.SetPenWidth(4);
  const QImage image = Render(frame);
  struct Case {
    QPoint at;
    QColor color;
  };
  // Offsets 0 to 3 from each edge must be black and offset 4 white, for example (256,228) black
  // and (255,227) white, so no part of the pen falls outside.
  const Case cases[] = {
      {{0, 0}, Qt::black},     {{3, 3}, Qt::black},     {{4, 4}, Qt::white},
      {{259, 231}, Qt::black}, {{256, 228}, Qt::black}, {{255, 227}, Qt::white},
      {{130, 3}, Qt::black},   {{130, 4}, Qt::white},   {{130, 116}, Qt::white},
  };
  for (const Case& c : cases) EXPECT_EQ(image.pixelColor(c.at), c.color) << c.at.x() << "," << c.at.y();
}

TEST(ShapeTest, ThinShapesArePen) {
  EnsureTestApplication();
  TShape rule("Shape2");
  rule.resize(230, 1);
  rule.SetBrushColor(Qt::white);
  const QImage image = Render(rule);
  // No pen color is set here, yet every pixel is expected to be black, even with a white brush.
  for (int x = 0; x < image.width(); ++x) ASSERT_EQ(image.pixelColor(x, 0), QColor(Qt::black)) << x;
}

TEST(ShapeTest, NoPenFillsEverything) {
  EnsureTestApplication();
  TShape shape("Shape1");
  shape.resize(10, 10);
  shape.SetBrushColor(Qt::red);
  shape.SetPenWidth(0);
  const QImage image = Render(shape);
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(9, 9), QColor(Qt::red));
}

}  // namespace
}  // namespace widgets
