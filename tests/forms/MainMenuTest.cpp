// The tool bar as the menu bar, its menus, and the two ways to close the window.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>
#include <optional>
#include <vector>

#include "MainWindowFixture.h"
#include "widgets/GradientCaption.h"
#include "widgets/ToolBar.h"

namespace {

struct Item {
  const char* name;
  const char* caption;
  bool enabled;
  bool checked;
};

class MainMenuTest : public MainWindowTest {
 protected:
  // The off-screen platform leaves a closed menu's window active; a desktop
  // gives the activation back to the window.
  void ExpectAltHThenEnterOpensTheAboutBox(QWidget* keyTarget);

  void Activate() {
    form_->windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == form_.get(); }));
  }

  // Runs `open`, which opens a menu and waits for it, and returns the menu
  // that showed, after calling `look` on it and closing it.
  QMenu* WhileOpen(const std::function<void()>& open, const std::function<void(QMenu&)>& look = {}) {
    QMenu* shown = nullptr;
    QTimer::singleShot(0, [&] {
      shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (shown == nullptr) return;
      if (look) look(*shown);
      shown->close();
    });
    open();
    QCoreApplication::processEvents();
    return shown;
  }

  // Lets go, over the button, of the press that opened its menu, as a user
  // does: a press never released would leave the button held for the cases
  // that follow in this process.
  static void LetGoOver(QMenu& open, const QWidget& button) {
    QTest::mouseRelease(&open, Qt::LeftButton, Qt::NoModifier,
                        open.mapFromGlobal(button.mapToGlobal(button.rect().center())));
  }

  void ExpectItems(const char* menuName, const std::vector<Item>& items) {
    const QList<QAction*> actions = Find<QMenu>(menuName)->actions();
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

  widgets::TToolBar* Bar() { return Find<widgets::TToolBar>("ToolBar1"); }

  // Moves the pointer over the control as the window system reports it: to the
  // window, which hands it to an open menu.
  void PointAt(const char* name) {
    const QWidget* control = Find(name);
    QTest::mouseMove(form_->windowHandle(), control->mapTo(form_.get(), control->rect().center()));
  }
};

TEST_F(MainMenuTest, Items) {
  ExpectItems("File1", {{"Exit1", "&Exit", true, false}});
  ExpectItems("Options1", {{"UserSettings1", "&User Settings", false, false}, {nullptr, "&Diets", true, false}});
  const QList<QAction*> diets = Find<QMenu>("Diets1")->actions();
  ASSERT_EQ(diets.size(), 8);
  for (const QAction* diet : diets) {
    EXPECT_FALSE(diet->isEnabled()) << diet->text().toStdString();
    // Each programme is chosen by its first letter.
    EXPECT_EQ(diet->text().front(), u'&');
  }
  EXPECT_EQ(diets[6]->text(), "&Low-Fat");
  EXPECT_EQ(diets[7]->text(), "&Diabetic");
  ExpectItems("Search1", {{"CaseInsensitive1", "&Case Insensitive", false, true},
                          {"ExactMatch1", "Exact Match", false, true},
                          {"UseAND1", "Use AND", false, true}});
  ExpectItems("Help1", {{"About1", "&About", true, false}});
}

// Like any menu, each takes the desktop's font and scheme, also when they
// change while the window shows, and not the window's own (11-pixel Arial,
// light scheme).
TEST_F(MainMenuTest, MenusTakeTheDesktopsFontAndScheme) {
  const QFont desktopFont = QApplication::font();
  const QPalette desktopScheme = QApplication::palette();
  QFont large = desktopFont;
  large.setPixelSize(16);
  const QPalette dark(QColor(0x424245), QColor(0x222020));
  QApplication::setFont(large);
  QApplication::setPalette(dark);
  QCoreApplication::processEvents();
  for (const char* name : {"File1", "Options1", "Diets1", "Search1", "Help1"}) {
    SCOPED_TRACE(name);
    const QMenu* menu = Find<QMenu>(name);
    EXPECT_EQ(menu->font().pixelSize(), 16);
    EXPECT_GE(menu->actionGeometry(menu->actions().front()).height(), QFontMetrics(large).height());
    EXPECT_EQ(menu->palette().color(QPalette::Window), dark.color(QPalette::Window));
    EXPECT_EQ(menu->palette().color(QPalette::WindowText), dark.color(QPalette::WindowText));
  }
  QApplication::setFont(desktopFont);
  QApplication::setPalette(desktopScheme);
  QCoreApplication::processEvents();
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
    QMenu* menu = WhileOpen([&] { QTest::mousePress(button, Qt::LeftButton); },
                            [&](QMenu& open) {
                              downWhileOpen = button->isDown();
                              corner = open.pos();
                              LetGoOver(open, *button);
                            });
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), menuName);
    EXPECT_TRUE(downWhileOpen);
    EXPECT_EQ(corner.x(), button->mapToGlobal(QPoint(0, 0)).x());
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
    Activate();
    box->setFocus();
    QMenu* menu = WhileOpen([&] { QTest::keyClick(box, letter, Qt::AltModifier); });
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), menuName);
    EXPECT_TRUE(box->text().isEmpty());
  }
}

TEST_F(MainMenuTest, AltOrF10AloneHighlightsTheFirstButton) {
  Activate();
  auto* box = Find<QLineEdit>("Edit1");
  const std::vector<std::function<void()>> ways = {
      [&] { QTest::keyClick(box, Qt::Key_F10); },
      [&] {
        QTest::keyPress(box, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(box, Qt::Key_Alt, Qt::NoModifier);
      },
  };
  for (std::size_t way = 0; way < ways.size(); ++way) {
    SCOPED_TRACE(way == 0 ? "F10" : "Alt");
    box->setFocus();
    ways[way]();
    ASSERT_EQ(Bar()->HighlightedButton(), Find<QToolButton>("ToolButton1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(Bar()->HighlightedButton(), Find<QToolButton>("ToolButton2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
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
    QMenu* menu = WhileOpen([&] { QTest::keyClick(QApplication::focusWidget(), key); },
                            [&](QMenu& open) {
                              QCoreApplication::processEvents();
                              chosen = open.activeAction();
                            });
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "File1");
    EXPECT_EQ(chosen, Find<QAction>("Exit1"));
    // Closing the menu leaves the mode and gives the focus back.
    EXPECT_EQ(Bar()->HighlightedButton(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_TRUE(form_->isVisible());
  }
}

// However the keyboard opens a menu, its first enabled item is highlighted, so
// Enter runs it; an item with a submenu is highlighted without opening it.
TEST_F(MainMenuTest, AMenuOpenedFromTheKeyboardHighlightsItsFirstEnabledItem) {
  auto* box = Find<QLineEdit>("Edit1");
  const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [k, modifiers] { QTest::keyClick(QApplication::focusWidget(), k, modifiers); };
  };
  const auto alt = [] {
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::NoModifier);
  };
  struct Way {
    const char* keys;
    std::vector<std::function<void()>> presses;  // the last one opens the menu
    const char* menu;
    const char* item;
  };
  const Way ways[] = {
      {"Alt+F", {key(Qt::Key_F, Qt::AltModifier)}, "File1", "Exit1"},
      {"Alt+O", {key(Qt::Key_O, Qt::AltModifier)}, "Options1", "Diets1"},
      {"Alt+S", {key(Qt::Key_S, Qt::AltModifier)}, "Search1", nullptr},  // nothing enabled
      {"Alt+H", {key(Qt::Key_H, Qt::AltModifier)}, "Help1", "About1"},
      {"F10 Down", {key(Qt::Key_F10), key(Qt::Key_Down)}, "File1", "Exit1"},
      {"F10 Right Down", {key(Qt::Key_F10), key(Qt::Key_Right), key(Qt::Key_Down)}, "Options1", "Diets1"},
      {"Alt Right Return", {alt, key(Qt::Key_Right), key(Qt::Key_Return)}, "Options1", "Diets1"},
      {"Alt H", {alt, key(Qt::Key_H)}, "Help1", "About1"},
  };
  auto* diets = Find<QMenu>("Diets1");
  for (const Way& way : ways) {
    SCOPED_TRACE(way.keys);
    Activate();
    box->setFocus();
    for (std::size_t i = 0; i + 1 < way.presses.size(); ++i) way.presses[i]();
    QString highlighted = "none";
    bool dietsOpen = true;
    QMenu* menu = WhileOpen(way.presses.back(), [&](QMenu& open) {
      QTest::qWait(300);  // longer than a submenu's opening delay
      if (open.activeAction() != nullptr) {
        highlighted = open.activeAction()->menu() != nullptr ? open.activeAction()->menu()->objectName()
                                                             : open.activeAction()->objectName();
      }
      dietsOpen = diets->isVisible();
    });
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), way.menu);
    EXPECT_EQ(highlighted, way.item != nullptr ? way.item : "none");
    EXPECT_FALSE(dietsOpen);
  }
}

// The buttons are not grouped: while a menu is open, neither Left, Right nor
// the pointer on another button opens that button's menu.
TEST_F(MainMenuTest, AnOpenMenuOpensNoOtherButtonsMenu) {
  const std::pair<const char*, std::function<void(QMenu&)>> moves[] = {
      {"Right", [](QMenu& open) { QTest::keyClick(&open, Qt::Key_Right); }},
      {"Left", [](QMenu& open) { QTest::keyClick(&open, Qt::Key_Left); }},
      {"pointer on Search", [this](QMenu&) { PointAt("ToolButton3"); }},
      {"pointer on File", [this](QMenu&) { PointAt("ToolButton1"); }},
  };
  const char* const menus[] = {"File1", "Options1", "Diets1", "Search1", "Help1"};
  for (const auto& [name, move] : moves) {
    SCOPED_TRACE(name);
    std::vector<std::string> shown;
    QMenu* menu = WhileOpen([&] { QTest::mousePress(Find<QToolButton>("ToolButton2"), Qt::LeftButton); },
                            [&](QMenu& open) {
                              move(open);
                              QTest::qWait(50);
                              for (const char* menuName : menus) {
                                auto* other = Find<QMenu>(menuName);
                                if (!other->isVisible()) continue;
                                shown.push_back(menuName);
                                if (other != &open) other->close();
                              }
                              LetGoOver(open, *Find("ToolButton2"));
                            });
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "Options1");
    EXPECT_EQ(shown, std::vector<std::string>{"Options1"});
  }
}

TEST_F(MainMenuTest, RightOpensTheHighlightedSubmenu) {
  Activate();
  Find<QLineEdit>("Edit1")->setFocus();
  bool dietsOpen = false;
  WhileOpen([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier); },
            [&](QMenu& open) {
              QTest::keyClick(&open, Qt::Key_Right);
              dietsOpen = QTest::qWaitFor([this] { return Find<QMenu>("Diets1")->isVisible(); });
              Find<QMenu>("Diets1")->close();
            });
  EXPECT_TRUE(dietsOpen);
}

// Holds back the next Alt press, as a screen reader's bridge holds each key
// until the reader has heard it.
class AltHeldBack : public QObject {
 public:
  AltHeldBack() { qApp->installEventFilter(this); }
  ~AltHeldBack() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (held_ || event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Alt)
      return false;
    held_ = true;
    return true;
  }

 private:
  bool held_ = false;
};

// Alt+H's shortcut acts as H goes down; an Alt press that reaches the open menu
// closes it, unless it is the Alt that began the chord, come late because a
// reader's bridge held it back. An Alt pressed in another window before the
// focus came here never arrives: its release comes first, and the next press
// closes the menu. Each key here is sent to the window, which hands it to the
// open menu, as the bridge hands back a key it held.
TEST_F(MainMenuTest, OnlyAnAltPressAfterTheChordClosesTheMenuItOpened) {
  Activate();
  auto* box = Find<QLineEdit>("Edit1");
  enum Step { AltPress, AltRelease };
  const struct {
    const char* what;
    bool altHeldBack;  // the chord's Alt press does not reach the program before H
    std::vector<Step> inMenu;
    int closedBy;  // the step that closes the open menu, from 1
  } cases[] = {
      {"Alt came first", false, {AltPress, AltPress}, 1},
      {"Alt held back", true, {AltPress, AltPress}, 2},
      {"Alt pressed in another window", true, {AltRelease, AltPress, AltPress}, 2},
      {"Alt held back, then released and pressed", true, {AltPress, AltRelease, AltPress}, 3},
  };
  for (const auto& way : cases) {
    SCOPED_TRACE(way.what);
    box->setFocus();
    std::optional<AltHeldBack> holder;
    if (way.altHeldBack) holder.emplace();
    int closedBy = 0;
    QTimer::singleShot(0, [&] {
      QWidget* menu = QApplication::activePopupWidget();
      if (menu == nullptr) return;
      for (std::size_t step = 0; step < way.inMenu.size(); ++step) {
        const bool press = way.inMenu[step] == AltPress;
        QKeyEvent key(press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Alt,
                      press ? Qt::AltModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(form_->windowHandle(), &key);
        if (!menu->isVisible()) {
          closedBy = static_cast<int>(step) + 1;
          return;
        }
      }
      menu->close();
    });
    QTest::keyClick(box, Qt::Key_H, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(closedBy, way.closedBy);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  }
}

// Also while the window is not the active one, as on an X server without a
// window manager, where Qt makes no window active and so runs no shortcut.
TEST_F(MainMenuTest, AltHThenEnterOpensTheAboutBox) {
  for (const bool active : {true, false}) {
    SCOPED_TRACE(active ? "active window" : "window not active");
    QWidget other;
    Activate();
    Find<QLineEdit>("Edit1")->setFocus();
    if (!active) {
      other.show();
      other.windowHandle()->requestActivate();
      ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }));
    }
    ExpectAltHThenEnterOpensTheAboutBox(Find<QLineEdit>("Edit1"));
  }
}

void MainMenuTest::ExpectAltHThenEnterOpensTheAboutBox(QWidget* keyTarget) {
  QString opened;
  QTimer::singleShot(0, [&] {
    QWidget* menu = QApplication::activePopupWidget();
    if (menu == nullptr) return;
    QTimer::singleShot(0, [&] {
      if (QWidget* box = QApplication::activeModalWidget()) {
        opened = box->objectName();
        box->close();
      }
    });
    QTest::keyClick(menu, Qt::Key_Return);
    if (QApplication::activePopupWidget() != nullptr) QApplication::activePopupWidget()->close();
  });
  QTest::keyClick(keyTarget, Qt::Key_H, Qt::AltModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(opened, "Form3");
}

// A flat button shows raised only while the pointer is over it: once its menu
// has closed with the pointer elsewhere it is flat again, and raised again
// when the pointer comes back. The open menu holds the pointer, as a desktop's
// menu does, so the window sees none of its moves until the menu closes.
TEST_F(MainMenuTest, AButtonIsFlatAgainOnceItsMenuClosesWithThePointerElsewhere) {
  const QPoint away = Find("Panel5")->mapToGlobal(QPoint(100, 200));
  const auto pointAt = [](const QPoint& global) {
    QCursor::setPos(global);
    QCoreApplication::processEvents();
  };
  struct Way {
    const char* name;
    const char* button;
    std::function<void(QMenu&)> close;
  };
  const Way ways[] = {
      {"Escape", "ToolButton1", [](QMenu& open) { QTest::keyClick(&open, Qt::Key_Escape); }},
      {"a click outside", "ToolButton2",
       [&](QMenu& open) { QTest::mouseClick(&open, Qt::LeftButton, Qt::NoModifier, open.mapFromGlobal(away)); }},
      {"Help > About, then closing the box", "ToolButton4",
       [&](QMenu& open) {
         QTimer::singleShot(0, [] {
           if (QWidget* box = QApplication::activeModalWidget()) box->close();
         });
         QTest::mouseClick(&open, Qt::LeftButton, Qt::NoModifier,
                           open.actionGeometry(Find<QAction>("About1")).center());
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Activate();
    auto* button = Find<QToolButton>(way.button);
    pointAt(away);
    const QImage flat = button->grab().toImage();
    const QPoint over = button->mapToGlobal(button->rect().center());
    pointAt(over);
    ASSERT_NE(button->grab().toImage(), flat) << "raised under the pointer";

    const auto pressed = [&] { QTest::mousePress(button, Qt::LeftButton); };
    ASSERT_NE(WhileOpen(pressed,
                        [&](QMenu& open) {
                          // The button is let go of over itself, then the pointer moves away.
                          LetGoOver(open, *button);
                          open.grabMouse();
                          pointAt(away);
                          way.close(open);
                          if (QWidget::mouseGrabber() == &open) open.releaseMouse();
                        }),
              nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(button->grab().toImage(), flat);

    pointAt(over);
    EXPECT_NE(button->grab().toImage(), flat) << "raised again under the pointer";
    pointAt(away);
  }
}

TEST_F(MainMenuTest, HelpAboutOpensTheAboutBoxOverTheWindow) {
  QString opened;
  const QWidget* owner = nullptr;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr) return;
    opened = box->objectName();
    owner = box->parentWidget();
    box->close();
  });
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
    SetUp();
    ASSERT_TRUE(form_->isVisible());
    close();
    EXPECT_FALSE(form_->isVisible());
  }
}

}  // namespace
