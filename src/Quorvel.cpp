// The program's entry: shows the splash window through the three start-up
// stages while the main window is made and its food table loaded and indexed,
// then runs the main window until it is closed.

#include <exception>
#include <memory>

#include "accessibility/Accessibility.h"
#include "accessibility/AtSpiBridge.h"
#include "app/Application.h"
#include "app/Environment.h"
#include "app/FontSetUp.h"
#include "forms/splash.h"
#include "startup/StartUp.h"

// The program takes no arguments; whatever follows its name is ignored.
int main(int argc, char** argv) {
  if (!app::PrepareEnvironment()) return 1;
  app::FontSetUp fontSetUp;
  app::QuorvelApplication application(argc > 0 ? argv[0] : nullptr);
  if (!app::ThreadsStart()) return 1;
  fontSetUp.Wait();
  app::ReleaseDisplayCheck();
  QGuiApplication::setDesktopFileName(QStringLiteral(QUORVEL_APP_ID));
  accessibility::InstallFactory();
  accessibility::MendAtSpiBridge();
  // Held here rather than in StartUp so that a failed start still shows it
  // behind the error box.
  std::unique_ptr<TForm2> splash;
  try {
    startup::StartUpWork work(application);
    startup::StartUp(work, splash);
  } catch (...) {
    application.ShowStartupError(std::current_exception());
    return 1;
  }
  application.Run();
  return 0;
}
