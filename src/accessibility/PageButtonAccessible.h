// A page button (TSpeedButton) for a reader: a
// page tab, selected and checked while its page is shown, pressed by its
// press action as by a click.
#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

namespace accessibility {

class PageButtonAccessible : public QAccessibleWidget {
 public:
  explicit PageButtonAccessible(QAbstractButton* button);

  QString text(QAccessible::Text type) const override;
  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString& actionName) const override;

 private:
  QAbstractButton* Button() const;
};

}  // namespace accessibility
