// The serving-size selector for a reader: an editable combo box whose name and
// value are the measure shown, named by its caption, with the box's line edit
// as its first child and, while the drop-down list is open, the list as its
// second. A new measure is announced as a value change, as Qt's combo box does.
#pragma once

#include <QAccessibleWidget>

namespace widgets {
class TRxLookupEdit;
class LookupPopup;
}  // namespace widgets

class QLineEdit;

namespace accessibility {

class LookupEditAccessible : public QAccessibleWidget {
 public:
  explicit LookupEditAccessible(widgets::TRxLookupEdit* lookup);

  QString text(QAccessible::Text type) const override;
  QAccessible::State state() const override;
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;

  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

 private:
  widgets::TRxLookupEdit* Lookup() const;
  QLineEdit* Edit() const;
  widgets::LookupPopup* Popup() const;
  // Shown and enabled: only then can a reader work it.
  bool Operable() const;
};

}  // namespace accessibility
