// Ctrl+Tab and Ctrl+Shift+Tab: the platform's keys that move the focus on
// like Tab and Shift+Tab, also out of a control that keeps Tab for itself.
#pragma once

#include <QKeyEvent>

#include <optional>

namespace widgets {

// Forwards (true) or backwards (false) for Ctrl+Tab or Ctrl+Shift+Tab, which
// comes as Backtab or as Tab with Shift; nothing for any other key.
inline std::optional<bool> CtrlTabDirection(const QKeyEvent& event) {
  const bool tab = event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
  if (!tab || !(event.modifiers() & Qt::ControlModifier) || (event.modifiers() & Qt::AltModifier)) return std::nullopt;
  return event.key() == Qt::Key_Tab && !(event.modifiers() & Qt::ShiftModifier);
}

}  // namespace widgets
