// The splash window as a reader hears it: its name, and each stage's label with
// its state (waiting, current, done) as the start-up goes through them.
#include <QTest>

#include "AccessibleTree.h"
#include "TestApplication.h"
#include "forms/splash.h"
#include "widgets/Shape.h"

namespace {

TEST(SplashAccessibilityTest, StagesReadWaitingCurrentAndDone) {
  RecordedMessageBoxes boxes;
  AccessibleEvents events;
  TForm2 splash;
  QAccessibleInterface* window = Accessible(&splash);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(Name(window), "Loading Quorvel");
  // No node under the window may wrap a TShape or take the Graphic role, so the shapes and the
  // arrow stay out of what a reader hears.
  for (QAccessibleInterface* node : Descendants(window)) {
    EXPECT_EQ(dynamic_cast<widgets::TShape*>(node->object()), nullptr) << "shape read";
    EXPECT_NE(node->role(), QAccessible::Graphic) << "the arrow is read";
  }

  const char* stages[] = {"Label14", "Label15", "Label16"};
  // Reads each stage label's name followed by its Description, e.g. "Loading Data... current", so
  // one vector compare covers all three stages in order.
  auto states = [&] {
    std::vector<std::string> read;
    for (const char* name : stages) {
      QAccessibleInterface* stage = Accessible(splash.findChild<QWidget*>(name));
      read.push_back(Name(stage) + " " + stage->text(QAccessible::Description).toStdString());
    }
    return read;
  };
  EXPECT_EQ(states(), (std::vector<std::string>{"Verifing Settings... waiting", "Loading Data... waiting",
                                                "Building Indexes... waiting"}));
  splash.BeginStage(1);
  splash.EndStage(1);
  // Cleared only after stage 1 has begun and ended, so the check below sees only what
  // BeginStage(2) raised.
  events.Clear();
  splash.BeginStage(2);
  // The label of the stage just begun must announce its new description, so a reader learns it
  // without looking again.
  EXPECT_TRUE(events.Raised(QAccessible::DescriptionChanged, splash.findChild<QWidget*>("Label15")));
  EXPECT_EQ(states(), (std::vector<std::string>{"Verifing Settings... done", "Loading Data... current",
                                                "Building Indexes... waiting"}));
}

}  // namespace
