// The program's start-up: the splash window through its three stages while the
// main window is made and its food table loaded and indexed.
#pragma once

#include <QString>

#include <memory>

class TForm1;
class TForm2;

namespace app {
class QuorvelApplication;
}

namespace startup {

// The work the start-up runs between the splash window's stage changes: the
// application's and the main window's own. Each step is virtual so that a
// test can watch what the splash window shows while it runs.
class StartUpWork {
 public:
  explicit StartUpWork(app::QuorvelApplication& application) : application_(application) {}
  virtual ~StartUpWork() = default;
  StartUpWork(const StartUpWork&) = delete;
  StartUpWork& operator=(const StartUpWork&) = delete;

  virtual void Initialize();
  // The only place the splash window repaints.
  virtual void ProcessMessages();
  virtual void SetTitle(const QString& title);
  // Makes the main window, hidden; the application owns it.
  virtual void CreateMainForm();
  virtual void LoadFoodData();
  virtual void BuildIndexes();

 private:
  app::QuorvelApplication& application_;
  TForm1* mainForm_ = nullptr;
};

// Every step from showing the splash window to freeing it. An error leaves at
// once, with the splash window still up and its failed stage current; the
// caller holds the window so that it stays behind the error box.
void StartUp(StartUpWork& work, std::unique_ptr<TForm2>& splash);

}  // namespace startup
