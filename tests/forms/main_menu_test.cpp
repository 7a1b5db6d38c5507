// The tool bar as the menu bar, its menus, and the two ways to close the window.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>

#include "forms/ToolBar.h"
#include "main_window_fixture.h"
#include "widgets/GradientCaption.h"

namespace {

// An expected menu action; a null name skips the object-name check, as for the Diets submenu
// entry.
struct Item {
  const char* name;
  const char* caption;
  bool enabled;
  bool checked;
};

// Builds on MainWindowTest, whose form_ and Find every test here uses.
class MainMenuTest : public MainWindowTest {
 protected:
  // The off-screen platform leaves a closed menu's window active; a desktop
  // gives the activation back to the window.
  void Activate() {
    // Asks the platform to activate the main window, then waits until Qt reports it active.
    form_->windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == form_.get(); }));
  }

  // Runs `open`, which opens a menu and waits for it, and returns the menu
  // that showed, after calling `look` on it and closing it.
  QMenu* WhileOpen(const std::function<void()>& open, const std::function<void(QMenu&)>& look = {}) {
    QMenu* shown = nullptr;
    // Queued before open runs: a menu runs its own event loop, so the zero-delay timer fires while
    // the menu is up, reads the active popup, lets look inspect it and closes it, which ends that
    // loop.
    QTimer::singleShot(0, [&] {
      shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (shown == nullptr) return;
      if (look) look(*shown);
      shown->close();
    });
    // If open shows no popup, the timer only fires in the processEvents below, finds no popup and
    // leaves shown null.
    open();
    QCoreApplication::processEvents();
    return shown;
  }

  void ExpectItems(const char* menuName, const std::vector<Item>& items) {
    const QList<QAction*> actions = Find<QMenu>(menuName)->actions();
    // The count is asserted first, so indexing actions by i stays in range.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(items.size())) << menuName;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const QAction* action = actions[static_cast<qsizetype>(i)];
      SCOPED_TRACE(items[i].caption);
      if (items[i].name != nullptr) {
        EXPECT_EQ(action->objectName(), items[i].name);
      }
      EXPECT_EQ(action->text(), items[i].caption);
      EXPECT_EQ(action->isEnabled(), items[i].enabled);
      EXPECT_EQ(action->isChecked(), items[i].checked);
    }
  }

  forms::TToolBar* Bar() { return Find<forms::TToolBar>("ToolBar1"); }
};

TEST_F(MainMenuTest, Items) {
  ExpectItems("File1", {{"Exit1", "&Exit", true, false}});
  ExpectItems("Options1", {{"UserSettings1", "&User Settings", false, false}, {nullptr, "&Diets", true, false}});
  const QList<QAction*> diets = Find<QMenu>("Diets1")->actions();
  // All eight diet programmes exist but are disabled.
  ASSERT_EQ(diets.size(), 8);
  for (const QAction* diet : diets) {
    EXPECT_FALSE(diet->isEnabled()) << diet->text().toStdString();
    // Each programme is chosen by its first letter.
    EXPECT_EQ(diet->text().front(), u'&');
  }
  EXPECT_EQ(diets[6]->text(), "&Low-Fat");
  EXPECT_EQ(diets[7]->text(), "&Diabetic");
  // The three search options are checked yet disabled.
  ExpectItems("Search1", {{"CaseInsensitive1", "&Case Insensitive", false, true},
                          {"ExactMatch1", "Exact Match", false, true},
                          {"UseAND1", "Use AND", false, true}});
  ExpectItems("Help1", {{"About1", "&About", true, false}});
}

TEST_F(MainMenuTest, ButtonsDropTheirMenusAtTheBottomLeftCorner) {
  const std::pair<const char*, const char*> buttons[] = {
      {"ToolButton1", "File1"}, {"ToolButton2", "Options1"}, {"ToolButton3", "Search1"}, {"ToolButton4", "Help1"}};
  for (const auto& [buttonName, menuName] : buttons) {
    SCOPED_TRACE(buttonName);
    auto* button = Find<QToolButton>(buttonName);
    EXPECT_TRUE(button->autoRaise());
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
    bool downWhileOpen = false;
    QPoint corner;
    // Only a press, no release: the button must stay down while its menu is open and come up once
    // it closes.
    QMenu* menu = WhileOpen([&] { QTest::mousePress(button, Qt::LeftButton); },
                            [&](QMenu& open) {
                              downWhileOpen = button->isDown();
                              corner = open.pos();
                            });
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), menuName);
    EXPECT_TRUE(downWhileOpen);
    EXPECT_EQ(corner.x(), button->mapToGlobal(QPoint(0, 0)).x());
    // x matches exactly; y may differ by one pixel from the button's bottom edge.
    EXPECT_NEAR(corner.y(), button->mapToGlobal(QPoint(0, button->height())).y(), 1);
    EXPECT_FALSE(button->isDown());
  }
}

TEST_F(MainMenuTest, AltWithAccessLetterOpensItsMenu) {
  const std::pair<Qt::Key, const char*> letters[] = {
      {Qt::Key_F, "File1"}, {Qt::Key_O, "Options1"}, {Qt::Key_S, "Search1"}, {Qt::Key_H, "Help1"}};
  auto* box = Find<QLineEdit>("Edit1");
  for (const auto& [letter, menuName] : letters) {
    SCOPED_TRACE(menuName);
    // Called before each letter, as the previous menu's closing leaves activation elsewhere.
    Activate();
    box->setFocus();
    QMenu* menu = WhileOpen([&] { QTest::keyClick(box, letter, Qt::AltModifier); });
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), menuName);
    // The box stays empty, so the Alt+letter went to the menu and not into the text.
    EXPECT_TRUE(box->text().isEmpty());
  }
}

TEST_F(MainMenuTest, AltOrF10AloneHighlightsTheFirstButton) {
  Activate();
  auto* box = Find<QLineEdit>("Edit1");
  const std::vector<std::function<void()>> ways = {
      [&] { QTest::keyClick(box, Qt::Key_F10); },
      [&] {
        // Alt is pressed and released alone; the release carries no modifier, as a real key-up
        // does.
        QTest::keyPress(box, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(box, Qt::Key_Alt, Qt::NoModifier);
      },
  };
  for (std::size_t way = 0; way < ways.size(); ++way) {
    SCOPED_TRACE(way == 0 ? "F10" : "Alt");
    box->setFocus();
    ways[way]();
    // Asserted because the following keys navigate from this highlighted button.
    ASSERT_EQ(Bar()->HighlightedButton(), Find<QToolButton>("ToolButton1"));
    // Keys go to whichever widget now has the focus, since the highlight mode may have taken it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(Bar()->HighlightedButton(), Find<QToolButton>("ToolButton2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Escape clears the highlight and gives the focus back to the edit box.
    EXPECT_EQ(Bar()->HighlightedButton(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), box);
  }
}

TEST_F(MainMenuTest, EnterOrDownOpensTheHighlightedMenu) {
  auto* box = Find<QLineEdit>("Edit1");
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) {
    SCOPED_TRACE(key);
    Activate();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F10);
    QAction* chosen = nullptr;
    // Both Down and Return open the highlighted first button's menu, File1.
    QMenu* menu = WhileOpen([&] { QTest::keyClick(QApplication::focusWidget(), key); },
                            [&](QMenu& open) {
                              // Events are processed inside the open menu before reading its
                              // active action, so its first item is already selected: Exit1.
                              QCoreApplication::processEvents();
                              chosen = open.activeAction();
                            });
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "File1");
    EXPECT_EQ(chosen, Find<QAction>("Exit1"));
    // Closing the menu leaves the mode and gives the focus back.
    EXPECT_EQ(Bar()->HighlightedButton(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), box);
    // Opening the menu with the key did not trigger Exit: the window is still visible.
    EXPECT_TRUE(form_->isVisible());
  }
}

TEST_F(MainMenuTest, HelpAboutOpensTheAboutBoxOverTheWindow) {
  QString opened;
  const QWidget* owner = nullptr;
  // The about box runs modally, so this timer fires inside its event loop, records its name and
  // owner, then closes it.
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr) return;
    opened = box->objectName();
    owner = box->parentWidget();
    box->close();
  });
  // The checks after trigger need the box to have run modally within trigger; otherwise opened
  // stays empty.
  Find<QAction>("About1")->trigger();
  EXPECT_EQ(opened, "Form3");
  EXPECT_EQ(owner, form_.get());
  EXPECT_TRUE(form_->isVisible());
}

TEST_F(MainMenuTest, ExitAndTheCloseButtonBothCloseTheWindow) {
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"File > Exit", [this] { Find<QAction>("Exit1")->trigger(); }},
      {"close button",
       [this] {
         auto* caption = Find<widgets::TRxGradientCaption>("RxGradientCaption1");
         QTest::mouseClick(caption->findChild<QAbstractButton*>("CloseButton"), Qt::LeftButton);
       }},
  };
  for (const auto& [way, close] : ways) {
    SCOPED_TRACE(way);
    // SetUp runs again for each way, making a fresh visible window, since the previous way closed
    // it.
    SetUp();
    ASSERT_TRUE(form_->isVisible());
    close();
    EXPECT_FALSE(form_->isVisible());
  }
}

}  // namespace
