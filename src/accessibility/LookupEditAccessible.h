// The serving-size selector for a reader: an editable combo box whose name and
// value are the measure shown, named by its caption, with the box's line edit
// as its first child and, while the drop-down list is open, the list as its
// second. A new measure is announced as a value change, as Qt's combo box does.
// The keyboard's focus, on the line edit, is the box's for a reader.
#pragma once

#include <QAccessibleWidget>

namespace widgets {
class TRxLookupEdit;
class LookupPopup;
}  // namespace widgets

class QLineEdit;
class QObject;

namespace accessibility {

// The object a reader is told has the focus when the object given takes it:
// the serving box's line edit is told as the box, as Qt's editable combo box
// keeps the focus on itself. A reader told of the edit speaks the box twice,
// once as the edit's context and once for the edit. Anything else is itself.
QObject* FocusToldAs(QObject* focused);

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
