#include "widgets/Panel.h"

#include "widgets/Background.h"

namespace widgets {

TPanel::TPanel(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  // The controls on it that fill their background take the same face.
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
}

TPanel::TPanel(const QString& name, const QColor& color, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  // Its own colour, not the face it stands on.
  setBackgroundRole(QPalette::Window);
  FillBackground(*this, color);
}

QColor TPanel::Color() const { return palette().color(backgroundRole()); }

void TPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (OnResize) OnResize(this);
}

}  // namespace widgets
