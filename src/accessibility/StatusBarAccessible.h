// The status bar for a reader: a status bar whose children are its panels,
// each static text named by the panel's text. The bar announces a panel's new
// text itself (see TStatusBar::SetPanelText).
#pragma once

#include <QAccessibleWidget>

#include <vector>

namespace widgets {
class TStatusBar;
}

namespace accessibility {

class StatusBarAccessible : public QAccessibleWidget {
 public:
  explicit StatusBarAccessible(widgets::TStatusBar* bar);
  ~StatusBarAccessible() override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;

 private:
  widgets::TStatusBar* Bar() const;

  // The panels' interfaces, made when first asked for and owned here.
  mutable std::vector<QAccessible::Id> panelIds_;
};

}  // namespace accessibility
