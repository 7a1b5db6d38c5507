// The start-up sequence as it runs: what the splash window shows while each
// step's work runs and at each point where it repaints, and what it is left
// showing when a step fails. The test program runs as a user whose regional
// settings write decimals with a comma.
#include "startup/StartUp.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "FoodFixture.h"
#include "TestApplication.h"
#include "forms/main.h"
#include "forms/splash.h"
#include "widgets/Colors.h"
#include "widgets/Label.h"

namespace {

using widgets::TLabel;

// Set before Qt first reads the user's settings, as the desktop session would.
const bool kCommaLocale = ::setenv("LC_ALL", "de_DE.UTF-8", 1) == 0;

// What the splash window shows: each stage as waiting (silver), current
// (black) or done (black with its "Done."), then where the arrow stands.
std::string Shown(const TForm2& splash) {
  const std::pair<const char*, const char*> stages[] = {
      {"Label14", "lSettings"}, {"Label15", "lData"}, {"Label16", "lIndexes"}};
  std::string shown = splash.isVisible() ? "" : "(hidden) ";
  for (const auto& [labelName, markName] : stages) {
    const QColor color = splash.findChild<TLabel*>(labelName)->TextColor();
    const bool marked = splash.findChild<TLabel*>(markName)->isVisibleTo(&splash);
    if (color == widgets::clSilver && !marked) {
      shown += "waiting ";
    } else if (color == widgets::clBlack) {
      shown += marked ? "done " : "current ";
    } else {
      shown += "silver with its Done. ";
    }
  }
  const QWidget* arrow = splash.findChild<QWidget*>("Image1");
  return shown + (arrow->isVisibleTo(&splash) ? "arrow " + std::to_string(arrow->y()) : "no arrow");
}

// The program's own work, each step logged with what the splash window shows
// as it starts; the step named `failing` raises instead of doing its work.
class WatchedWork : public startup::StartUpWork {
 public:
  WatchedWork(const std::unique_ptr<TForm2>& splash, std::string failing = {})
      : StartUpWork(EnsureTestApplication()), splash_(splash), failing_(std::move(failing)) {}

  void Initialize() override {
    Step("initialise", [this] { StartUpWork::Initialize(); });
  }
  void ProcessMessages() override {
    Step("process messages", [this] { StartUpWork::ProcessMessages(); });
  }
  void SetTitle(const QString& title) override {
    Step("set title " + title.toStdString(), [&] { StartUpWork::SetTitle(title); });
  }
  void CreateMainForm() override {
    Step("create the main window", [this] { StartUpWork::CreateMainForm(); });
  }
  void LoadFoodData() override {
    Step("load the food data", [this] { StartUpWork::LoadFoodData(); });
  }
  void BuildIndexes() override {
    Step("build the indexes", [this] { StartUpWork::BuildIndexes(); });
  }

  std::vector<std::pair<std::string, std::string>> log;  // step, what the splash shows

 private:
  void Step(const std::string& name, const std::function<void()>& work) {
    log.emplace_back(name, splash_ ? Shown(*splash_) : "no splash window");
    if (name == failing_) throw std::runtime_error("failed: " + name);
    work();
  }

  const std::unique_ptr<TForm2>& splash_;
  std::string failing_;
};

class StartUpTest : public ::testing::Test {
 protected:
  // A folder of the test's own as the working directory, holding a small food file.
  void SetUp() override {
    char pattern[] = "/tmp/quorvel-startup-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    ASSERT_EQ(::chdir(pattern), 0);
    // The program's first measure of this food weighs 28.35 g.
    const std::string foods = fixture::FoodPacket({{3115, "Babyfood, apples, dices, toddler", {{"FAT", 20}}}});
    std::ofstream(folder_ / "Quorvel.cds", std::ios::binary) << foods;
  }

  // The main windows the runs made, which the application would free at its end.
  void TearDown() override {
    std::vector<TForm1*> mainForms;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (auto* form = qobject_cast<TForm1*>(window)) mainForms.push_back(form);
    }
    for (TForm1* form : mainForms) delete form;
    std::filesystem::remove_all(folder_);
    EXPECT_TRUE(boxes_.Boxes().empty());
  }

  RecordedMessageBoxes boxes_;
  std::filesystem::path folder_;
};

TEST_F(StartUpTest, EachStageIsCurrentWhileItsWorkRunsAndDoneOnlyAfterIt) {
  std::unique_ptr<TForm2> splash;
  WatchedWork work(splash);
  startup::StartUp(work, splash);

  const std::vector<std::pair<std::string, std::string>> expected = {
      {"initialise", "current waiting waiting arrow 141"},
      {"process messages", "current waiting waiting arrow 141"},
      {"set title Quorvel", "current waiting waiting arrow 141"},
      {"create the main window", "current waiting waiting arrow 141"},
      {"process messages", "done waiting waiting arrow 158"},
      {"process messages", "done current waiting arrow 158"},
      {"load the food data", "done current waiting arrow 158"},
      {"process messages", "done done waiting arrow 175"},
      {"process messages", "done done current arrow 175"},
      {"build the indexes", "done done current arrow 175"},
      {"process messages", "done done done no arrow"},
  };
  EXPECT_EQ(work.log, expected);
  // The splash window is gone; the main window waits, hidden, with its foods.
  EXPECT_EQ(splash, nullptr);
  auto* mainForm = qobject_cast<TForm1*>(EnsureTestApplication().MainForm());
  ASSERT_NE(mainForm, nullptr);
  EXPECT_FALSE(mainForm->isVisible());
  EXPECT_EQ(mainForm->windowTitle(), "Quorvel");
  EXPECT_TRUE(mainForm->Tables().ClientDataSet1.Active());
  EXPECT_EQ(mainForm->Tables().ClientDataSet1.RecordCount(), 1);
}

// A failed step ends the sequence at once; behind the error box the splash
// window stays up with the failed stage current and the earlier ones done.
TEST_F(StartUpTest, AFailedStepLeavesItsStageCurrent) {
  struct Case {
    const char* failing;
    std::size_t stepsRun;
    const char* shown;
  };
  const Case cases[] = {
      {"initialise", 1, "current waiting waiting arrow 141"},
      {"set title Quorvel", 3, "current waiting waiting arrow 141"},
      {"create the main window", 4, "current waiting waiting arrow 141"},
      {"load the food data", 7, "done current waiting arrow 158"},
      {"build the indexes", 10, "done done current arrow 175"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    std::unique_ptr<TForm2> splash;
    WatchedWork work(splash, c.failing);
    EXPECT_THROW(startup::StartUp(work, splash), std::runtime_error);
    ASSERT_EQ(work.log.size(), c.stepsRun);
    EXPECT_EQ(work.log.back().first, c.failing);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(Shown(*splash), c.shown);
  }
}

// Numbers read with the decimal symbol of the user's settings, as the start-up
// reads them: the label's amounts and the measure's grams.
TEST_F(StartUpTest, NumbersShowTheDecimalSymbolOfTheUsersSettings) {
  ASSERT_TRUE(kCommaLocale);
  std::unique_ptr<TForm2> splash;
  WatchedWork work(splash);
  startup::StartUp(work, splash);
  auto* mainForm = qobject_cast<TForm1*>(EnsureTestApplication().MainForm());
  ASSERT_NE(mainForm, nullptr);
  const std::pair<const char*, const char*> expected[] = {{"lFat", "5,67g"}, {"DBText2", "28,35g"}};
  for (const auto& [name, text] : expected) EXPECT_EQ(mainForm->findChild<TLabel*>(name)->Caption(), text) << name;
}

// The data file missing from the working directory: the food data's own error.
TEST_F(StartUpTest, WithoutTheDataFileStageOneIsDoneAndStageTwoCurrent) {
  std::filesystem::remove(folder_ / "Quorvel.cds");
  std::unique_ptr<TForm2> splash;
  WatchedWork work(splash);
  EXPECT_THROW(startup::StartUp(work, splash), core::EFOpenError);
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(Shown(*splash), "done current waiting arrow 158");
  EXPECT_EQ(work.log.back().first, "load the food data");
}

}  // namespace
