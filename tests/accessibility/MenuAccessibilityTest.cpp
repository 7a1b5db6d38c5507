// The tool bar's menus as a reader reaches them: a menu hangs under what drops
// it (its button, or its item in the menu above), so that the way from the
// item the keyboard is on up to the window is whole; the button and the items
// work from the reader.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <string>

#include "AccessibleTree.h"
#include "forms/MainWindowFixture.h"
#include "widgets/ShownText.h"

namespace {

class MenuAccessibilityTest : public MainWindowTest {
 protected:
  // Each step up from the node is found among its parent's children, at the
  // index the parent gives it, until the main window.
  void ExpectWholeWayToTheWindow(QAccessibleInterface* node) const {
    QAccessibleInterface* window = Accessible(form_.get());
    std::string way = Name(node);
    for (QAccessibleInterface* step = node; step != window;) {
      QAccessibleInterface* parent = step->parent();
      ASSERT_NE(parent, nullptr) << "no parent above " << way;
      ASSERT_NE(parent->role(), QAccessible::Application) << "the application holds " << way;
      const int index = parent->indexOfChild(step);
      ASSERT_GE(index, 0) << Name(parent) << " does not list " << way;
      EXPECT_EQ(parent->child(index), step) << way;
      way = Name(parent) + " > " + way;
      step = parent;
    }
  }

  AccessibleEvents events_;
};

TEST_F(MenuAccessibilityTest, EachMenuAndItsItemsHangUnderWhatDropsTheMenu) {
  const struct {
    const char* menu;
    const char* button;  // none for a submenu
  } menus[] = {{"File1", "ToolButton1"},
               {"Options1", "ToolButton2"},
               {"Search1", "ToolButton3"},
               {"Help1", "ToolButton4"},
               {"Diets1", nullptr}};
  for (const auto& expected : menus) {
    SCOPED_TRACE(expected.menu);
    auto* menu = Find<QMenu>(expected.menu);
    QAccessibleInterface* popup = Accessible(menu);
    EXPECT_EQ(popup->role(), QAccessible::PopupMenu);
    EXPECT_EQ(popup->text(QAccessible::Name), widgets::ShownText(menu->title()));
    if (expected.button != nullptr) {
      QAccessibleInterface* button = Accessible(Find(expected.button));
      EXPECT_EQ(popup->parent(), button);
      EXPECT_EQ(button->role(), QAccessible::ButtonMenu);
      EXPECT_EQ(Name(button), Name(popup));
      EXPECT_TRUE(button->state().hasPopup);
    } else {
      EXPECT_EQ(popup->parent()->role(), QAccessible::MenuItem);
      EXPECT_EQ(popup->parent()->object(), menu->menuAction());
    }
    ExpectWholeWayToTheWindow(popup);
    ASSERT_EQ(popup->childCount(), menu->actions().size());
    for (int i = 0; i < popup->childCount(); ++i) {
      QAccessibleInterface* item = popup->child(i);
      EXPECT_EQ(item->object(), menu->actions()[i]);
      EXPECT_EQ(item->parent(), popup);
      EXPECT_TRUE(item->state().invisible) << "shown while the menu is closed: " << Name(item);
      ExpectWholeWayToTheWindow(item);
    }
  }
}

// Alt+H: the focus event the menu raises names the About item, which a reader
// then places under the Help button of the window's tool bar.
TEST_F(MenuAccessibilityTest, TheItemTheKeyboardOpensAMenuOnIsFocusedAndPlacedUnderTheWindow) {
  auto* help = Find<QMenu>("Help1");
  bool looked = false;
  QTimer::singleShot(0, [&] {
    if (QApplication::activePopupWidget() != help) return;
    looked = true;
    QAccessibleInterface* about = Accessible(help)->child(0);
    EXPECT_EQ(Name(about), "About");
    EXPECT_TRUE(about->state().focused);
    EXPECT_FALSE(about->state().invisible);
    EXPECT_TRUE(events_.Raised(QAccessible::Focus, help, 0));
    ExpectWholeWayToTheWindow(about);
    help->close();
  });
  events_.Clear();
  QTest::keyClick(Find<QLineEdit>("Edit1"), Qt::Key_H, Qt::AltModifier);
  QCoreApplication::processEvents();
  EXPECT_TRUE(looked) << "Alt+H opened no Help menu";
}

TEST_F(MenuAccessibilityTest, AReaderOpensAMenuByItsButtonAndChoosesAnItem) {
  auto* help = Find<QMenu>("Help1");
  QAccessibleActionInterface* button = Accessible(Find("ToolButton4"))->actionInterface();
  ASSERT_NE(button, nullptr);
  bool opened = false;
  button->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_FALSE(help->isVisible()) << "the reader's call must return before the menu holds the program";
  QTimer::singleShot(0, [&] {
    opened = QApplication::activePopupWidget() == help;
    help->close();
  });
  QCoreApplication::processEvents();
  EXPECT_TRUE(opened);

  QAccessibleActionInterface* about = Accessible(help)->child(0)->actionInterface();
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
  QString box;
  about->doAction(QAccessibleActionInterface::pressAction());
  QTimer::singleShot(0, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      box = modal->objectName();
      modal->close();
    }
  });
  QCoreApplication::processEvents();
  EXPECT_EQ(box, "Form3");

  // A disabled item offers nothing.
  QAccessibleInterface* settings = Accessible(Find<QMenu>("Options1"))->child(0);
  EXPECT_TRUE(settings->state().disabled);
  EXPECT_EQ(settings->actionInterface()->actionNames(), QStringList());
}

}  // namespace
