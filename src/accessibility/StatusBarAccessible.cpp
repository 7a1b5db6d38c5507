/*
 * Exposes a status bar's panels to a reader as static text items, one for each of PanelCount().
 * Panel interfaces have no object of their own, so the bar registers each one the first time it is
 * asked for. It keeps their ids in panelIds_, in panel order, and deletes them all when it is
 * destroyed. Each panel reads its text and rectangle from the bar when asked.
 */
#include "accessibility/StatusBarAccessible.h"

#include <QPointer>

#include "widgets/StatusBar.h"

namespace accessibility {
namespace {

class StatusPanelAccessible : public QAccessibleInterface {
 public:
  StatusPanelAccessible(widgets::TStatusBar* bar, int panel) : bar_(bar), panel_(panel) {}

  // A panel at or past the current count, or one whose bar is gone, is invalid.
  bool isValid() const override { return bar_ && panel_ < bar_->PanelCount(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return parent() != nullptr ? parent()->window() : nullptr; }

  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text type) const override {
    return type == QAccessible::Name && isValid() ? bar_->PanelText(panel_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  // PanelRect is in the bar's coordinates; it is mapped here to the screen.
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect frame = bar_->PanelRect(panel_);
    return QRect(bar_->mapToGlobal(frame.topLeft()), frame.size());
  }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State state;
    // Hidden whenever the bar is, and always read-only; a panel never reports focus.
    if (!isValid() || !bar_->isVisible()) state.invisible = true;
    state.readOnly = true;
    return state;
  }

 private:
  QPointer<widgets::TStatusBar> bar_;
  int panel_;
};

}  // namespace

StatusBarAccessible::StatusBarAccessible(widgets::TStatusBar* bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {}

StatusBarAccessible::~StatusBarAccessible() {
  for (QAccessible::Id id : panelIds_) QAccessible::deleteAccessibleInterface(id);
}

widgets::TStatusBar* StatusBarAccessible::Bar() const { return static_cast<widgets::TStatusBar*>(widget()); }

int StatusBarAccessible::childCount() const { return Bar()->PanelCount(); }

QAccessibleInterface* StatusBarAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  // Fills the gap up to index, so id i is always panel i; a first child(1) registers panels 0 and
  // 1.
  while (static_cast<int>(panelIds_.size()) <= index) {
    const int panel = static_cast<int>(panelIds_.size());
    panelIds_.push_back(QAccessible::registerAccessibleInterface(new StatusPanelAccessible(Bar(), panel)));
  }
  return QAccessible::accessibleInterface(panelIds_[static_cast<std::size_t>(index)]);
}

int StatusBarAccessible::indexOfChild(const QAccessibleInterface* child) const {
  // Only panels already made are searched; anything else gives -1.
  for (std::size_t i = 0; i < panelIds_.size(); ++i) {
    if (QAccessible::accessibleInterface(panelIds_[i]) == child) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace accessibility
