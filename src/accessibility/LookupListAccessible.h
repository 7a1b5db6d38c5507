// The serving-size selector's drop-down list for a reader: a list whose items
// are the measures offered, each named by its text, selected when it is the
// serving shown and focused when current; items scrolled out of view are
// invisible. Its parent is the selector.
#pragma once

#include <QAccessibleWidget>

#include <vector>

namespace widgets {
class LookupPopup;
}

namespace accessibility {

class LookupListAccessible : public QAccessibleWidget {
 public:
  explicit LookupListAccessible(widgets::LookupPopup* list);
  ~LookupListAccessible() override;

  QAccessibleInterface* parent() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* focusChild() const override;

 private:
  widgets::LookupPopup* List() const;

  // The items' interfaces, made when first asked for and owned here.
  mutable std::vector<QAccessible::Id> itemIds_;
};

}  // namespace accessibility
