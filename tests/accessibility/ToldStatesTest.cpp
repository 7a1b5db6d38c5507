// What a reader keeps from the events alone, after each step of a keyboard
// user's session, is what it would read afresh: texts hidden under the
// vitamins page and shown again, the vitamins page's own, an about page's texts
// with their page, the "1" uncovered when the serving box goes; each told once,
// and a name set while hidden told as its control shows.
#include <QAccessibleInterface>
#include <QApplication>
#include <QDBusMessage>
#include <QToolButton>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AccessibleTree.h"
#include "accessibility/AtSpiBridge.h"
#include "accessibility/AtSpiPaths.h"
#include "accessibility/ToldStates.h"
#include "forms/MainWindowFixture.h"
#include "forms/about.h"

namespace {

bool ShownNow(QAccessibleInterface& node) {
  const QAccessible::State state = node.state();
  return !state.invisible && !state.offscreen;
}

// A reader: meets the controls of a window as it walks it, and from then on
// changes what it keeps only when an event tells it.
class Reader {
 public:
  Reader() {
    Instance() = this;
    next_ = QAccessible::installUpdateHandler(&Hear);
  }
  ~Reader() {
    QAccessible::installUpdateHandler(next_);
    Instance() = nullptr;
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // The controls of the window it has not met yet, as they are now.
  void Meet(QWidget& window) {
    for (QAccessibleInterface* node : All(window))
      kept_.try_emplace(QAccessible::uniqueId(node), Kept{ShownNow(*node), Name(node)});
  }

  // Where what it keeps of the window differs from a fresh look, and what it
  // was told more than once since the last look.
  std::vector<std::string> Faults(QWidget& window, const char* step) {
    std::vector<std::string> faults;
    for (QAccessibleInterface* node : All(window)) {
      const auto kept = kept_.find(QAccessible::uniqueId(node));
      const std::string what = std::string(step) + ": " + Label(node);
      if (kept == kept_.end()) continue;
      if (kept->second.shown != ShownNow(*node))
        faults.push_back(what + " kept as shown " + std::to_string(kept->second.shown));
      if (ShownNow(*node) && kept->second.name != Name(node))
        faults.push_back(what + " kept named " + kept->second.name);
    }
    for (const auto& [id, count] : toldShown_) {
      if (count > 1) faults.push_back(std::string(step) + ": shown state told " + std::to_string(count) + " times");
    }
    toldShown_.clear();
    return faults;
  }

 private:
  struct Kept {
    bool shown;
    std::string name;
  };

  static Reader*& Instance() {
    static Reader* reader = nullptr;
    return reader;
  }
  static std::vector<QAccessibleInterface*> All(QWidget& window) {
    QAccessibleInterface* root = Accessible(&window);
    std::vector<QAccessibleInterface*> all{root};
    for (QAccessibleInterface* node : Descendants(root)) {
      // The lists' items are read through their lists.
      if (node->parent()->role() != QAccessible::List) all.push_back(node);
    }
    return all;
  }
  static std::string Label(QAccessibleInterface* node) {
    return Name(node) + " (" + (node->object() != nullptr ? node->object()->objectName().toStdString() : "") + ")";
  }
  static void Hear(QAccessibleEvent* event) {
    Reader* reader = Instance();
    QAccessibleInterface* node = event->accessibleInterface();
    // What the bridge passes on, as it passes it.
    const bool heard = accessibility::Perceivable(*event) && !accessibility::ToldHere(*event);
    if (heard) accessibility::NoteTold(*event);
    if (heard && node != nullptr && node->isValid()) {
      const QAccessible::Id id = QAccessible::uniqueId(node);
      // It keeps only what it has met; the rest it reads as it meets it.
      const auto kept = reader->kept_.find(id);
      if (event->type() == QAccessible::StateChanged &&
          static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().invisible) {
        if (kept != reader->kept_.end()) kept->second.shown = ShownNow(*node);
        ++reader->toldShown_[id];
      }
      // The bridge tells a combo box's new value as its new name.
      const bool named = event->type() == QAccessible::NameChanged ||
                         (event->type() == QAccessible::ValueChanged && node->role() == QAccessible::ComboBox);
      if (named && kept != reader->kept_.end()) kept->second.name = Name(node);
    }
    if (reader->next_ != nullptr) reader->next_(event);
  }

  std::map<QAccessible::Id, Kept> kept_;
  std::map<QAccessible::Id, int> toldShown_;
  QAccessible::UpdateHandler next_ = nullptr;
};

class ToldStatesTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    accessibility::KeepToldStates();
    accessibility::TellChangedStates();
    reader_.Meet(*form_);
  }

  // Runs what is waiting, as the event loop does after a key.
  static void Settle() { QCoreApplication::processEvents(); }

  void ExpectKeptAsShown(QWidget& window, const char* step) {
    Settle();
    reader_.Meet(window);
    for (const std::string& fault : reader_.Faults(window, step)) ADD_FAILURE() << fault;
  }

  AccessibleEvents events_;
  Reader reader_;
};

TEST_F(ToldStatesTest, PageSwitchesAndTheServingBoxTellEveryTextTheyShowOrHide) {
  const struct {
    const char* step;
    std::function<void()> act;
  } steps[] = {
      {"search", [&] { Search("watermelon raw"); }},
      {"vitamins page first shown", [&] { QTest::mouseClick(Find<QToolButton>("SpeedButton2"), Qt::LeftButton); }},
      {"label page", [&] { QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton); }},
      // The vitamins page's texts change while it is hidden.
      {"another food", [&] { Search("butter salted"); }},
      {"vitamins page again", [&] { QTest::mouseClick(Find<QToolButton>("SpeedButton2"), Qt::LeftButton); }},
      {"label page again", [&] { QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton); }},
      // Nothing found: the serving box hides and uncovers the "1" under it.
      {"nothing found", [&] { Search("qqzzx"); }},
      {"a food again", [&] { Search("watermelon raw"); }},
  };
  for (const auto& [step, act] : steps) {
    act();
    ExpectKeptAsShown(*form_, step);
  }
  // The step did change what shows: the reader was told.
  QTest::mouseClick(Find<QToolButton>("SpeedButton2"), Qt::LeftButton);
  Settle();
  EXPECT_TRUE(events_.Raised(QAccessible::StateChanged, Find("lCal")));
  EXPECT_TRUE(events_.Raised(QAccessible::StateChanged, Find("pnlVitamins")));
  EXPECT_FALSE(events_.Raised(QAccessible::StateChanged, Find("Label2"))) << "the food's name shows on both pages";
}

// Qt 6.4's bridge sends no change of these states: the bus carries the program's own.
TEST_F(ToldStatesTest, AShownStateChangeReachesTheBusAsShowingAndVisible) {
  QAccessibleInterface* calories = Accessible(Find("lCal"));
  for (const bool vitamins : {true, false}) {
    QTest::mouseClick(Find<QToolButton>(vitamins ? "SpeedButton2" : "SpeedButton1"), Qt::LeftButton);
    const QList<QDBusMessage> messages = accessibility::ShownChangeSignals(*calories);
    ASSERT_EQ(messages.size(), 2);
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(messages[i].path(), accessibility::PathOf(*calories));
      EXPECT_EQ(messages[i].interface(), accessibility::kObjectEventInterface);
      EXPECT_EQ(messages[i].member(), "StateChanged");
      ASSERT_EQ(messages[i].arguments().size(), 5);
      EXPECT_EQ(messages[i].arguments()[0].toString(), i == 0 ? "showing" : "visible");
      EXPECT_EQ(messages[i].arguments()[1].toInt(), vitamins ? 0 : 1) << "lCal under the vitamins page";
    }
  }
}

TEST_F(ToldStatesTest, EveryAboutPageTellsItsTextsAndTheFocusedLinkShows) {
  TForm3 box;
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  box.activateWindow();
  ExpectKeptAsShown(box, "opened");
  for (const char* link : {"lCredits", "lFAQ", "lRevisions", "lDatabase", "lSuggestions", "lAbout"}) {
    auto* control = box.findChild<QWidget*>(QString::fromLatin1(link));
    ASSERT_NE(control, nullptr);
    control->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control, Qt::Key_Space);
    ExpectKeptAsShown(box, link);
    // The frame drawn round the focused link does not hide it.
    EXPECT_TRUE(ShownNow(*Accessible(control))) << link;
  }
}

}  // namespace
