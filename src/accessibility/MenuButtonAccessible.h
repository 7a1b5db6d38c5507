// A tool bar button that drops a menu, for a reader: a menu button named by
// its caption whose one child is that menu.
#pragma once

#include <QAccessibleWidget>

class QToolButton;

namespace accessibility {

class MenuButtonAccessible : public QAccessibleWidget {
 public:
  explicit MenuButtonAccessible(QToolButton* button);

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QString text(QAccessible::Text type) const override;
  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

 private:
  QToolButton* Button() const;
};

}  // namespace accessibility
