#include "widgets/StatusBar.h"

#include <qdrawutil.h>
#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QSizeGrip>

#include <algorithm>

namespace widgets {
namespace {

constexpr int kPanelGap = 2;  // between panels, and above them

}  // namespace

TStatusBar::TStatusBar(const QString& name, std::vector<int> panelWidths, QWidget* parent)
    : QWidget(parent), widths_(std::move(panelWidths)), texts_(widths_.size() + 1), grip_(new QSizeGrip(this)) {
  setObjectName(name);
  setFont(QApplication::font());
  FitFont();
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
}

void TStatusBar::SetPanelText(int panel, const QString& text) {
  QString& current = texts_.at(static_cast<std::size_t>(panel));
  if (current == text) return;
  current = text;
  // A wider text may widen its panel and move those after it.
  update();
  // Readers hear the panel's new text, the item count above all.
  if (QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    event.setChild(panel);
    QAccessible::updateAccessibility(&event);
  }
}

int TStatusBar::PanelWidth(int panel) const {
  const auto index = static_cast<std::size_t>(panel);
  if (texts_[index].isEmpty()) return widths_[index];
  // A text wider than its panel, as in a large desktop font, widens the panel
  // to show it whole: the gap after the panel, its frame and the text's margins.
  return std::max(widths_[index], fontMetrics().horizontalAdvance(texts_[index]) + 2 * kPanelGap + 2);
}

void TStatusBar::FitFont() {
  // The panels' frames and gaps around one line of the font, at least the bar's own height.
  setFixedHeight(std::max(kHeight, fontMetrics().height() + kPanelGap + 2));
}

void TStatusBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitFont();
}

QRect TStatusBar::PanelRect(int panel) const {
  int left = 0;
  for (int i = 0; i < panel; ++i) left += PanelWidth(i);
  const int right = panel < static_cast<int>(widths_.size()) ? left + PanelWidth(panel) : grip_->x() + kPanelGap;
  // In a bar too narrow for it the panel is drawn zero wide, not with a negative width.
  return QRect(left, kPanelGap, std::max(right - left - kPanelGap, 0), height() - kPanelGap);
}

void TStatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (int panel = 0; panel < PanelCount(); ++panel) {
    const QRect frame = PanelRect(panel);
    if (frame.isEmpty()) continue;
    qDrawShadePanel(&painter, frame, palette(), true, 1);
    const QRect inside = frame.adjusted(kPanelGap + 1, 1, -1, -1);
    painter.drawText(inside, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(PanelText(panel), Qt::ElideRight, inside.width()));
  }
}

void TStatusBar::resizeEvent(QResizeEvent*) {
  const QSize grip = grip_->sizeHint();
  grip_->setGeometry(width() - grip.width(), height() - grip.height(), grip.width(), grip.height());
}

}  // namespace widgets
