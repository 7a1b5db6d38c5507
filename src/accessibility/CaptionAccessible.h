// The painted title bar for a reader: a title bar named by the texts it
// paints; its buttons are Qt's, named by their glyphs.
#pragma once

#include <QAccessibleWidget>

namespace widgets {
class TRxGradientCaption;
}

namespace accessibility {

class CaptionAccessible : public QAccessibleWidget {
 public:
  explicit CaptionAccessible(widgets::TRxGradientCaption* caption);

  QString text(QAccessible::Text type) const override;
};

}  // namespace accessibility
