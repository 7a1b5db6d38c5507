#include "accessibility/Accessibility.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <typeinfo>

#include "accessibility/CaptionAccessible.h"
#include "accessibility/GridAccessible.h"
#include "accessibility/LabelAccessible.h"
#include "accessibility/LineEditAccessible.h"
#include "accessibility/LookupEditAccessible.h"
#include "accessibility/LookupListAccessible.h"
#include "accessibility/MenuAccessible.h"
#include "accessibility/MenuButtonAccessible.h"
#include "accessibility/PageButtonAccessible.h"
#include "accessibility/PaneAccessible.h"
#include "accessibility/StatusBarAccessible.h"
#include "widgets/DBGrid.h"
#include "widgets/GradientCaption.h"
#include "widgets/Label.h"
#include "widgets/LookupEdit.h"
#include "widgets/LookupPopup.h"
#include "widgets/Panel.h"
#include "widgets/SpeedButton.h"
#include "widgets/StatusBar.h"
#include "widgets/ToolBar.h"
#include "widgets/WindowRole.h"

namespace accessibility {
namespace {

// Qt calls this once for each class of the object, most derived first, until
// some factory answers; installed after Qt's own, it is asked first, so it also
// answers for the few of Qt's classes the program reads otherwise (line edits,
// menus). Classes without their own meta-object come under the nearest class
// that has one, so the object is told apart by its type rather than by the key.
QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (auto* label = qobject_cast<widgets::TLabel*>(widget)) return new LabelAccessible(label);
  if (auto* lookup = qobject_cast<widgets::TRxLookupEdit*>(widget)) return new LookupEditAccessible(lookup);
  if (auto* list = qobject_cast<widgets::LookupPopup*>(widget)) return new LookupListAccessible(list);
  if (auto* caption = qobject_cast<widgets::TRxGradientCaption*>(widget)) return new CaptionAccessible(caption);
  if (auto* button = qobject_cast<widgets::TSpeedButton*>(widget)) return new PageButtonAccessible(button);
  // A menu and the tool bar button that drops it hold each other as child and
  // parent. The button is asked for as soon as its caption is set, before its menu.
  if (auto* menu = qobject_cast<QMenu*>(widget)) return new MenuAccessible(menu);
  if (auto* button = qobject_cast<QToolButton*>(widget);
      button != nullptr && qobject_cast<widgets::TToolBar*>(widget->parentWidget()) != nullptr) {
    return new MenuButtonAccessible(button);
  }
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return new LineEditAccessible(edit);
  if (auto* grid = qobject_cast<widgets::TDBGrid*>(widget)) return new GridAccessible(grid);
  // The program's windows say which they are: a main or splash window, or a dialog.
  if (const QAccessible::Role role = widgets::DeclaredWindowRole(*widget); role != QAccessible::NoRole) {
    return new PaneAccessible(widget, role);
  }
  if (auto* bar = dynamic_cast<widgets::TStatusBar*>(widget)) return new StatusBarAccessible(bar);
  if (qobject_cast<widgets::TToolBar*>(widget) != nullptr) return new PaneAccessible(widget, QAccessible::ToolBar);
  // Panels and the plain widgets that only hold others are panes, not fillers.
  if (dynamic_cast<widgets::TPanel*>(widget) != nullptr ||
      (typeid(*widget) == typeid(QWidget) && !widget->isWindow())) {
    return new PaneAccessible(widget, QAccessible::Pane);
  }
  return nullptr;
}

}  // namespace

void InstallFactory() { QAccessible::installFactory(&Factory); }

}  // namespace accessibility
