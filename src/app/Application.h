// QuorvelApplication: the one application object. It creates and owns the main
// window, runs the message loop, and is the single place where errors raised
// by event handlers are caught and shown, so none reaches Qt's event loop.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <vector>

#include "app/MessageBox.h"
#include "app/OwnPalettes.h"

namespace app {

class QuorvelApplication : public QApplication {
  Q_OBJECT

 public:
  // programName: the name the program was started by (argv[0]). Qt is given
  // that name alone: the program takes no arguments, so none of Qt's own
  // options (-reverse, -style, -platform ...) can change it.
  explicit QuorvelApplication(const char* programName);
  // The shut-down: destroys the windows made by CreateForm, newest first, so
  // their destroy handlers run while the application still exists.
  ~QuorvelApplication() override;

  // Reads the regional decimal separator for the number texts and follows it
  // when the desktop's locale changes.
  void Initialize();

  // Delivers every pending event, painting included, and returns.
  void ProcessMessages();

  // The caption of the error boxes, the main window's title (the text of its
  // task-bar entry) and the application's display name; the executable's name
  // until set.
  const QString& Title() const { return title_; }
  void SetTitle(const QString& title);

  // The running executable's full path.
  QString ExeName() const;

  // Creates a window owned by the application; the first one becomes the
  // main window. An error its creation raises goes to the caller.
  template <class Form>
  Form* CreateForm() {
    auto* form = new Form();
    AddForm(form);
    return form;
  }
  QWidget* MainForm() const { return mainForm_; }

  // Shows the main window and runs the message loop until the main window
  // is closed or Terminate is called.
  void Run();
  void Terminate();

  // Runs a handler that Qt's event code does not reach through notify (a
  // window's create handler, a slot, through core::Guarded): an error it
  // raises is shown in the error box and goes no further.
  void CallHandler(const std::function<void()>& handler);

  // The application's error box: caption Title, stop icon, OK button.
  void ShowException(std::exception_ptr error);
  // The box of a failed start: caption "Application Error", stop icon, OK.
  void ShowStartupError(std::exception_ptr error);

  // Replaces the function that shows message boxes; an empty hook restores
  // ShowMessageBox.
  void SetMessageBoxHook(MessageBoxHook hook);

  bool notify(QObject* receiver, QEvent* event) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct CommandLine;
  explicit QuorvelApplication(CommandLine& commandLine);

  void AddForm(QWidget* form);
  void ReadDecimalSeparator();
  void Show(const MessageBoxRequest& request);

  QString title_;
  QPointer<QWidget> mainForm_;
  std::vector<QPointer<QWidget>> forms_;
  MessageBoxHook messageBoxHook_;
  OwnPalettes ownPalettes_;
};

// The application object; one must exist.
QuorvelApplication& Application();

}  // namespace app
