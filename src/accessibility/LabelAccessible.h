// A TLabel and its kinds (the data-bound text, the hyperlink) for a reader:
// static text named by its text, or, when it acts on a click, a link or a
// button with a press action that does what the click does. A label that a
// control drawn over it hides from sight is hidden from the reader too.
#pragma once

#include <QAccessibleWidget>

namespace widgets {
class TLabel;
}

namespace accessibility {

class LabelAccessible : public QAccessibleWidget {
 public:
  explicit LabelAccessible(widgets::TLabel* label);

  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text type) const override;
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override;

  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString& actionName) const override;

 private:
  widgets::TLabel* Label() const;
};

}  // namespace accessibility
