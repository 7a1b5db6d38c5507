// The character a key press delivers to a control's key-press handler, as the
// desktop's text controls have always done it: Enter is carriage return (13),
// Ctrl+Enter line feed (10), Alt+Enter nothing; any other key its text.
#pragma once

#include <QChar>
#include <QKeyEvent>

#include <optional>

namespace widgets {

inline std::optional<QChar> KeyPressChar(const QKeyEvent& event) {
  if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
    if (event.modifiers() & Qt::AltModifier) return std::nullopt;
    return (event.modifiers() & Qt::ControlModifier) ? QChar(u'\n') : QChar(u'\r');
  }
  if (event.text().isEmpty()) return std::nullopt;
  return event.text().front();
}

}  // namespace widgets
