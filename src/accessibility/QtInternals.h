// The only place that reads Qt's private API (Qt 6.4's private and platform
// headers, which change without notice between Qt versions): a Qt upgrade
// that breaks them breaks this file alone. docs/qt-workarounds.md lists why
// each is needed.
#pragma once

#include <optional>

class QAccessibleEvent;
class QLineEdit;
class QWindow;

namespace accessibility::qtinternals {

// Where the caret before the character at offset stands in the edit's own
// layout, in the edit's coordinates; nothing for an offset outside its text.
// Qt 6.4 offers no public call: QLineEdit::cursorRect() gives the caret's
// place only, and laying the text out again would cost a copy per character.
std::optional<int> LineEditCharacterX(const QLineEdit& edit, int offset);

// Hands the event to the platform's accessibility bridge, as Qt does when no
// update handler is installed: an installed handler replaces Qt's, and Qt 6.4
// has no public way to call the one it replaced.
void NotifyPlatformBridge(QAccessibleEvent* event);

// Whether a modal window blocks input to window, as Qt decides it for the
// mouse and the keyboard; Qt 6.4 has no public call for it.
bool WindowBlocked(QWindow* window);

}  // namespace accessibility::qtinternals
