// The program's entry: shows the splash window through the three start-up
// stages while the main window is made and its food table loaded and indexed,
// then runs the main window until it is closed.

#include <exception>
#include <memory>

#include "accessibility/Accessibility.h"
#include "app/Application.h"
#include "app/Environment.h"
#include "app/FontSetUp.h"
#include "forms/splash.h"
<<<<<<< HEAD
#include "startup/StartUp.h"
=======

namespace {

// Every step from showing the splash window to freeing it. An error leaves at
// once, with the splash window still up and its failed stage current.
void StartUp(app::QuorvelApplication& application, std::unique_ptr<TForm2>& splash) {
  splash = std::make_unique<TForm2>();
  splash->show();

  splash->BeginStage(1);
  application.Initialize();
  application.ProcessMessages();
  application.SetTitle("Quorvel");
  TForm1* mainForm = application.CreateForm<TForm1>();
  splash->EndStage(1);
  application.ProcessMessages();

  splash->BeginStage(2);
  application.ProcessMessages();
  mainForm->LoadFoodData();
  splash->EndStage(2);
  application.ProcessMessages();

  splash->BeginStage(3);
  application.ProcessMessages();
  mainForm->BuildIndexes();
  splash->EndStage(3);
  application.ProcessMessages();

  splash->hide();
  splash.reset();
}

}  // namespace
>>>>>>> 4be4378 (Names: the program's own types in plain CamelCase; the T prefix stays with the names of the program's design)

// The program takes no arguments; whatever follows its name is ignored.
int main(int argc, char** argv) {
  if (!app::PrepareEnvironment()) return 1;
  app::FontSetUp fontSetUp;
  app::QuorvelApplication application(argc > 0 ? argv[0] : nullptr);
  fontSetUp.Wait();
  app::ReleaseDisplayCheck();
  QGuiApplication::setDesktopFileName(QStringLiteral(QUORVEL_APP_ID));
  accessibility::InstallFactory();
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
