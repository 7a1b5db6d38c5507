/*
 * A widget filled with a given background colour that passes each resize on to an optional
 * OnResize callback once Qt has handled it.
 */
#include "forms/Panel.h"

namespace forms {

TPanel::TPanel(const QString& name, const QColor& color, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, color);
  setPalette(colours);
  setAutoFillBackground(true);
}

// Reads back the Window colour that the constructor set.
QColor TPanel::Color() const { return palette().color(QPalette::Window); }

void TPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (OnResize) OnResize(this);
}

}  // namespace forms
