#include "accessibility/CaptionAccessible.h"

#include <QStringList>

#include "widgets/GradientCaption.h"

namespace accessibility {

CaptionAccessible::CaptionAccessible(widgets::TRxGradientCaption* caption)
    : QAccessibleWidget(caption, QAccessible::TitleBar) {}

QString CaptionAccessible::text(QAccessible::Text type) const {
  if (type != QAccessible::Name || !widget()->accessibleName().isEmpty()) return QAccessibleWidget::text(type);
  // Every item, also those a narrow window drops, with the spaces that set them apart read as one.
  QStringList items;
  for (const widgets::CaptionItem& item : static_cast<widgets::TRxGradientCaption*>(widget())->Captions()) {
    items.append(item.text.simplified());
  }
  return items.join(u' ');
}

}  // namespace accessibility
