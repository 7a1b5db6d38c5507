#include "widgets/Panel.h"

#include "widgets/Background.h"

namespace widgets {

TPanel::TPanel(const QString& name, const QColor& color, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  FillBackground(*this, color);
}

QColor TPanel::Color() const { return palette().color(QPalette::Window); }

void TPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (OnResize) OnResize(this);
}

}  // namespace widgets
