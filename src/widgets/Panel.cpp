/*
 * Fills a panel either with a fixed colour or with its scheme's button face. For the face it
 * copies each colour group's Button colour into Window and repeats that after every palette
 * change, so child controls inherit the face as their window colour. Resizes call OnResize after
 * QWidget's own handling.
 */
#include "widgets/Panel.h"

#include <QEvent>

#include "widgets/Background.h"

namespace widgets {

// Only this constructor follows the face; the colour constructor leaves followsButtonFace_ false,
// so a fixed colour stays when the scheme changes.
TPanel::TPanel(const QString& name, QWidget* parent) : QWidget(parent), followsButtonFace_(true) {
  setObjectName(name);
  setAutoFillBackground(true);
  ShowButtonFace();
}

TPanel::TPanel(const QString& name, const QColor& color, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  FillBackground(*this, color);
}

QColor TPanel::Color() const { return palette().color(QPalette::Window); }

void TPanel::ShowButtonFace() {
  QPalette colours = palette();
  // All three groups, so the face holds while the window is inactive or the panel disabled.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    colours.setColor(group, QPalette::Window, colours.color(group, QPalette::Button));
  }
  // Set only when it changes anything, as setting it raises a palette change again.
  if (colours != palette()) setPalette(colours);
}

void TPanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (followsButtonFace_ && event->type() == QEvent::PaletteChange) ShowButtonFace();
}

void TPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (OnResize) OnResize(this);
}

}  // namespace widgets
