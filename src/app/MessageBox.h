// The message boxes of the application go through one replaceable function,
// so tests can record them instead of blocking on a modal window.
#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

namespace app {

struct MessageBoxRequest {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::Critical;
};

using MessageBoxHook = std::function<void(const MessageBoxRequest&)>;

// The default: writes "<caption>: <text>" to stderr, then shows a modal box
// without owner, with one OK button, and returns once it is closed.
void ShowMessageBox(const MessageBoxRequest& request);

}  // namespace app
