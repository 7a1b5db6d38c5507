/*
 * Gives a reader the selector's drop-down as a list of items, one for each row of the popup's
 * Rows(). Items have no object of their own, so the list registers each one the first time it is
 * asked for, keeps its id in itemIds_, and deletes them all when the list goes. An item reads
 * everything live from the popup. An item whose row has since gone stays registered but reports
 * itself invalid. The list's parent is the popup's parent widget.
 */
#include "accessibility/LookupListAccessible.h"

#include <QPointer>

#include "accessibility/ListItemState.h"
#include "codepage/Windows1252.h"
#include "widgets/LookupPopup.h"

namespace accessibility {
namespace {

class LookupItemAccessible : public QAccessibleInterface {
 public:
  LookupItemAccessible(widgets::LookupPopup* list, int row) : list_(list), row_(row) {}

  // Holds while the popup lives and row_ is below the current row count; a list shrunk from 5 rows
  // to 3 leaves item 4 invalid.
  bool isValid() const override { return list_ && row_ < list_->Rows().Count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return parent() != nullptr ? parent()->window() : nullptr; }

  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_.data()); }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text type) const override {
    if (type != QAccessible::Name || !isValid()) return {};
    return codepage::FromWindows1252(list_->Rows().DisplayAt(row_));
  }
  void setText(QAccessible::Text, const QString&) override {}
  // RowRect is in the popup's coordinates; an empty one, as for a row scrolled out, gives an empty
  // screen rect.
  QRect rect() const override {
    const QRect row = isValid() ? list_->RowRect(row_) : QRect();
    return row.isEmpty() ? QRect() : QRect(list_->mapToGlobal(row.topLeft()), row.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    if (!isValid()) return ListItemState(false, false, false, false);
    // Focused only while the popup is shown and this is its current row; shown needs both a
    // visible popup and a non-empty row rect.
    return ListItemState(true, list_->RowHighlighted(row_), list_->isVisible() && list_->Rows().Current() == row_,
                         list_->isVisible() && !list_->RowRect(row_).isEmpty());
  }

 private:
  QPointer<widgets::LookupPopup> list_;
  int row_;
};

}  // namespace

LookupListAccessible::LookupListAccessible(widgets::LookupPopup* list) : QAccessibleWidget(list, QAccessible::List) {}

LookupListAccessible::~LookupListAccessible() {
  for (QAccessible::Id id : itemIds_) QAccessible::deleteAccessibleInterface(id);
}

widgets::LookupPopup* LookupListAccessible::List() const { return static_cast<widgets::LookupPopup*>(widget()); }

QAccessibleInterface* LookupListAccessible::parent() const {
  return QAccessible::queryAccessibleInterface(List()->parentWidget());
}

int LookupListAccessible::childCount() const { return List()->Rows().Count(); }

QAccessibleInterface* LookupListAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  // Makes every missing item up to index, so the ids stay in row order. Asking first for child(2)
  // registers rows 0, 1 and 2, and itemIds_[i] is always row i.
  while (static_cast<int>(itemIds_.size()) <= index) {
    const int row = static_cast<int>(itemIds_.size());
    itemIds_.push_back(QAccessible::registerAccessibleInterface(new LookupItemAccessible(List(), row)));
  }
  return QAccessible::accessibleInterface(itemIds_[static_cast<std::size_t>(index)]);
}

int LookupListAccessible::indexOfChild(const QAccessibleInterface* child) const {
  // Only items already made are searched; any other interface gives -1.
  for (std::size_t i = 0; i < itemIds_.size(); ++i) {
    if (QAccessible::accessibleInterface(itemIds_[i]) == child) return static_cast<int>(i);
  }
  return -1;
}

QAccessibleInterface* LookupListAccessible::focusChild() const {
  // A current row outside 0..count-1 fails child()'s range check, so a list with no current row
  // has no focus child.
  return List()->isVisible() ? child(List()->Rows().Current()) : nullptr;
}

}  // namespace accessibility
