#include "startup/StartUp.h"

#include "app/Application.h"
#include "forms/main.h"
#include "forms/splash.h"

namespace startup {

void StartUpWork::Initialize() { application_.Initialize(); }

void StartUpWork::ProcessMessages() { application_.ProcessMessages(); }

void StartUpWork::SetTitle(const QString& title) { application_.SetTitle(title); }

void StartUpWork::CreateMainForm() { mainForm_ = application_.CreateForm<TForm1>(); }

void StartUpWork::LoadFoodData() { mainForm_->LoadFoodData(); }

void StartUpWork::BuildIndexes() { mainForm_->BuildIndexes(); }

// A stage is marked current before its work and done after it; the splash
// window repaints only where messages are processed, so each stage change
// shows once the stage's work is about to start or has ended.
void StartUp(StartUpWork& work, std::unique_ptr<TForm2>& splash) {
  splash = std::make_unique<TForm2>();
  splash->show();

  splash->BeginStage(1);
  work.Initialize();
  work.ProcessMessages();
  work.SetTitle(QStringLiteral("Quorvel"));
  work.CreateMainForm();
  splash->EndStage(1);
  work.ProcessMessages();

  splash->BeginStage(2);
  work.ProcessMessages();
  work.LoadFoodData();
  splash->EndStage(2);
  work.ProcessMessages();

  splash->BeginStage(3);
  work.ProcessMessages();
  work.BuildIndexes();
  splash->EndStage(3);
  work.ProcessMessages();

  splash->hide();
  splash.reset();
}

}  // namespace startup
