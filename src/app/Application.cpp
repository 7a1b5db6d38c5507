#include "app/Application.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLocale>

#include <cassert>
#include <string>

#include "app/ErrorInfo.h"
#include "app/ErrorText.h"
#include "codepage/Windows1252.h"
#include "core/HandlerGuard.h"
#include "format/NumberFormat.h"

namespace app {
namespace {

QuorvelApplication* theApplication = nullptr;

// An error with its message in UTF-8. Messages are Windows-1252, as are the
// names from the tables that they quote. The packet decoder writes a name's
// control characters as \xNN; the bytes the code page leaves unassigned decode
// to control characters too and are written the same way.
ErrorInfo Described(std::exception_ptr error) {
  ErrorInfo info = DescribeError(error);
  QString message;
  for (const QChar c : codepage::FromWindows1252(info.message)) {
    if (c.category() == QChar::Other_Control) {
      message += QStringLiteral("\\x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
    } else {
      message += c;
    }
  }
  info.message = message.toStdString();
  return info;
}

}  // namespace

// Qt keeps referring to the count and the strings while the application exists.
struct QuorvelApplication::CommandLine {
  int argc = 1;
  std::string name;
  char* argv[2] = {};
};

QuorvelApplication::QuorvelApplication(const char* programName)
    : QuorvelApplication([programName]() -> CommandLine& {
        static CommandLine commandLine;
        commandLine.name = programName != nullptr && *programName != '\0' ? programName : "quorvel";
        commandLine.argv[0] = commandLine.name.data();
        return commandLine;
      }()) {}

QuorvelApplication::QuorvelApplication(CommandLine& commandLine) : QApplication(commandLine.argc, commandLine.argv) {
  assert(theApplication == nullptr);
  theApplication = this;
  title_ = QFileInfo(ExeName()).completeBaseName();
  // The main window alone ends the loop (see notify), not the last window.
  setQuitOnLastWindowClosed(false);
  // Handlers reached through Qt's signals end here as those reached through events do.
  core::SetHandlerGuard([this](const std::function<void()>& handler) { CallHandler(handler); });
}

QuorvelApplication::~QuorvelApplication() {
  for (auto form = forms_.rbegin(); form != forms_.rend(); ++form) delete form->data();
  core::SetHandlerGuard({});
  theApplication = nullptr;
}

QuorvelApplication& Application() {
  assert(theApplication != nullptr);
  return *theApplication;
}

void QuorvelApplication::Initialize() {
  ReadDecimalSeparator();
  installEventFilter(this);
}

void QuorvelApplication::ReadDecimalSeparator() {
  format::SetDecimalSeparator(QLocale::system().decimalPoint().toStdString());
}

bool QuorvelApplication::eventFilter(QObject* watched, QEvent* event) {
  if (watched == this && event->type() == QEvent::LocaleChange) ReadDecimalSeparator();
  return QApplication::eventFilter(watched, event);
}

void QuorvelApplication::SetTitle(const QString& title) {
  title_ = title;
  setApplicationDisplayName(title);
  if (mainForm_) mainForm_->setWindowTitle(title);
}

void QuorvelApplication::ProcessMessages() {
  sendPostedEvents();
  processEvents();
}

QString QuorvelApplication::ExeName() const { return applicationFilePath(); }

void QuorvelApplication::AddForm(QWidget* form) {
  forms_.emplace_back(form);
  if (mainForm_) return;
  mainForm_ = form;
  form->setWindowTitle(title_);
}

void QuorvelApplication::Run() {
  if (mainForm_) mainForm_->show();
  exec();
}

void QuorvelApplication::Terminate() { quit(); }

void QuorvelApplication::CallHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    ShowException(std::current_exception());
  }
}

bool QuorvelApplication::notify(QObject* receiver, QEvent* event) {
  try {
    ownPalettes_.Before(receiver, *event);
    const bool result = QApplication::notify(receiver, event);
    ownPalettes_.After(receiver, *event);
    if (event->type() == QEvent::Close && receiver == mainForm_ && event->isAccepted()) Terminate();
    return result;
  } catch (...) {
    ShowException(std::current_exception());
    return false;
  }
}

void QuorvelApplication::ShowException(std::exception_ptr error) {
  const ErrorInfo info = Described(error);
  Show({title_, QString::fromStdString(ErrorBoxText(info.message)), QMessageBox::Critical});
}

void QuorvelApplication::ShowStartupError(std::exception_ptr error) {
  const std::string text = StartupErrorText(Described(error), QFileInfo(ExeName()).fileName().toStdString());
  // Qt adds the display name to every window title that does not end with it;
  // this box, the program's last word, is captioned by its own words alone.
  setApplicationDisplayName(QString());
  Show({QStringLiteral("Application Error"), QString::fromStdString(text), QMessageBox::Critical});
}

void QuorvelApplication::SetMessageBoxHook(MessageBoxHook hook) { messageBoxHook_ = std::move(hook); }

void QuorvelApplication::Show(const MessageBoxRequest& request) {
  if (messageBoxHook_) {
    messageBoxHook_(request);
  } else {
    ShowMessageBox(request);
  }
}

}  // namespace app
