/*
 * Paints a shape as two fills, not a stroked rectangle: the border colour over the whole area,
 * then the fill over the inset the pen width leaves.
 */
#include "widgets/Shape.h"

#include <QPainter>

#include <algorithm>

namespace widgets {

TShape::TShape(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  // Every pixel is filled in paintEvent, so Qt need not clear behind it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TShape::SetBrushColor(const QColor& color) {
  brushColor_ = color;
  update();
}

void TShape::SetPenColor(const QColor& color) {
  penColor_ = color;
  update();
}

void TShape::SetPenWidth(int width) {
  // Negative widths become 0: no border.
  penWidth_ = std::max(width, 0);
  update();
}

void TShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor brush = brushColor_.isValid() ? brushColor_ : palette().color(QPalette::Button);
  painter.fillRect(rect(), penWidth_ > 0 ? penColor_ : brush);
  const QRect inside = rect().adjusted(penWidth_, penWidth_, -penWidth_, -penWidth_);
  // When the border fills the shape (pen 5 in a shape 8 pixels high leaves a height of -2), the
  // inset is invalid and the shape is all border.
  if (penWidth_ > 0 && inside.isValid()) painter.fillRect(inside, brush);
}

}  // namespace widgets
