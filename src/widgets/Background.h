// The one way a control or window fills its background with a colour.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace widgets {

inline void FillBackground(QWidget& widget, const QColor& color) {
  QPalette colours = widget.palette();
  colours.setColor(QPalette::Window, color);
  widget.setPalette(colours);
  widget.setAutoFillBackground(true);
}

}  // namespace widgets
