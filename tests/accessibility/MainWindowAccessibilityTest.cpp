// The main window as a reader walks it: every text shown is reached, named and
// of its role; captions name their amounts and percents; new values and the
// item count are announced; the page buttons, the serving selector and its
// list are readable and work from the reader and the keyboard.
#include <QFrame>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>
#include <utility>

#include "AccessibleTree.h"
#include "accessibility/LookupEditAccessible.h"
#include "forms/MainWindowFixture.h"
#include "widgets/DBText.h"
#include "widgets/GradientCaption.h"
#include "widgets/LookupEdit.h"
#include "widgets/LookupPopup.h"
#include "widgets/Panel.h"
#include "widgets/Shape.h"

namespace {

class MainAccessibilityTest : public MainWindowTest {
 protected:
  QAccessibleInterface* Of(const char* name) const { return Accessible(Find(name)); }
  void ExpectEveryShownTextReachedAndNamed() const;

  AccessibleEvents events_;
};

void MainAccessibilityTest::ExpectEveryShownTextReachedAndNamed() const {
  const std::vector<QAccessibleInterface*> tree = Descendants(Accessible(form_.get()));
  std::set<QObject*> reached;
  for (QAccessibleInterface* node : tree) {
    reached.insert(node->object());
    if (!Shown(node)) continue;
    const std::string what =
        Name(node) + " (" + (node->object() ? node->object()->objectName().toStdString() : "") + ")";
    EXPECT_NE(node->role(), QAccessible::Client) << "filler: " << what;
    // An empty status panel reads as nothing; the selector's line edit is named by the selector.
    const bool statusPanel = node->parent() != nullptr && node->parent()->role() == QAccessible::StatusBar;
    const bool comboEdit = node->parent() != nullptr && node->parent()->role() == QAccessible::ComboBox;
    switch (node->role()) {
      case QAccessible::StaticText:
      case QAccessible::Link:
      case QAccessible::Button:
      case QAccessible::PageTab:
      case QAccessible::ComboBox:
      case QAccessible::TitleBar:
      case QAccessible::EditableText:
        if (!statusPanel && !comboEdit) {
          EXPECT_FALSE(Name(node).empty()) << "unnamed " << node->role() << ": " << what;
        }
        break;
      default:
        break;
    }
    const auto* widget = qobject_cast<QWidget*>(node->object());
    EXPECT_FALSE(dynamic_cast<const widgets::TShape*>(widget) != nullptr) << "decoration read: " << what;
    EXPECT_FALSE(widget != nullptr && typeid(*widget) == typeid(QFrame)) << "bevel read: " << what;
  }
  for (widgets::TLabel* label : form_->findChildren<widgets::TLabel*>()) {
    if (label->isVisible()) {
      EXPECT_TRUE(reached.count(label)) << "not reached: " << label->objectName().toStdString();
    }
  }
  EXPECT_TRUE(reached.count(Find("Edit1")));
  EXPECT_TRUE(reached.count(Find("RxLookupEdit1")));
  EXPECT_TRUE(reached.count(Grid()));
}

TEST_F(MainAccessibilityTest, EveryShownTextIsReachedNamedAndNoControlIsAFiller) {
  Search("watermelon raw");
  {
    SCOPED_TRACE("label page");
    ExpectEveryShownTextReachedAndNamed();
  }
  // The vitamins page's rows, made when it is first shown, are in the tree as well.
  QTest::mouseClick(Find<QToolButton>("SpeedButton2"), Qt::LeftButton);
  ASSERT_TRUE(Find("la")->isVisible());
  SCOPED_TRACE("vitamins page");
  ExpectEveryShownTextReachedAndNamed();
}

// What a control drawn over a text hides is hidden from the reader too: the
// rows of the label page under the vitamins page, the "1" under the selector.
TEST_F(MainAccessibilityTest, TextsUnderAnotherControlAreNotShownToAReader) {
  Search("watermelon raw");
  EXPECT_FALSE(Shown(Of("Label5"))) << "the selector covers the 1";
  for (const char* name : {"Label2", "DBText2", "Label4", "lCal", "lCaffiene", "Label20"}) {
    EXPECT_TRUE(Shown(Of(name))) << name;
  }
  QTest::mouseClick(Find<QToolButton>("SpeedButton2"), Qt::LeftButton);
  for (const char* name : {"Label4", "lCal", "lFatPer", "lCaffiene"}) {
    EXPECT_FALSE(Shown(Of(name))) << name << " under the vitamins page";
  }
  for (const char* name : {"Label2", "DBText2", "Label20", "Label25", "la", "lZinc"}) {
    EXPECT_TRUE(Shown(Of(name))) << name;
  }
  QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
  EXPECT_TRUE(Shown(Of("lCal")));
  // Nothing found: the selector gives way to the "1".
  Search("qqzzx");
  EXPECT_TRUE(Shown(Of("Label5")));
}

TEST_F(MainAccessibilityTest, EachCaptionNamesItsAmountAndPercent) {
  VisitVitaminsPage();
  Search("watermelon raw");
  const struct {
    const char* caption;
    const char* value;
    const char* percent;
  } rows[] = {
      {"Label4", "lCal", "lFatCal"},    {"Label6", "lFat", "lFatPer"},  {"Label14", "lSatFat", "lSatFatPer"},
      {"Label15", "lPFat", nullptr},    {"Label7", "lCho", "lChoPer"},  {"Label8", "lNa", "lNaPer"},
      {"Label10", "lCarb", "lCarbPer"}, {"Label17", "lFib", "lFibPer"}, {"Label27", "lCaffiene", nullptr},
      {"Label87", "DBText2", nullptr},  {"Label25", "la", nullptr},     {"Label60", "lZinc", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.caption);
    QAccessibleInterface* caption = Of(row.caption);
    std::vector<QAccessibleInterface*> named = {Of(row.value)};
    if (row.percent != nullptr) named.push_back(Of(row.percent));
    EXPECT_EQ(Related(caption, QAccessible::Labelled), named);
    std::string heard = Name(caption);
    for (QAccessibleInterface* value : named) {
      EXPECT_EQ(value->role(), QAccessible::StaticText);
      EXPECT_EQ(Related(value, QAccessible::Label), std::vector<QAccessibleInterface*>{caption});
      heard += ", " + Name(value);
    }
    std::string shown = Text(row.caption).toStdString() + ", " + Text(row.value).toStdString();
    if (row.percent != nullptr) shown += ", " + Text(row.percent).toStdString();
    EXPECT_EQ(heard, shown);
  }
  EXPECT_EQ(Related(Of("RxLookupEdit1"), QAccessible::Label), std::vector<QAccessibleInterface*>{Of("Label2")});
  EXPECT_EQ(Name(Of("Label6")), "Total Fat");
}

TEST_F(MainAccessibilityTest, AnotherFoodAnnouncesEveryValueThatChanged) {
  VisitVitaminsPage();
  Search("watermelon");
  ASSERT_GT(Foods().RecordCount(), 1);
  std::vector<std::pair<widgets::TLabel*, QString>> before;
  for (std::string_view name : label::kLabelControlNames) {
    auto* label = Find<widgets::TLabel>(std::string(name).c_str());
    before.emplace_back(label, label->Caption());
  }
  events_.Clear();
  QTest::keyClick(Grid(), Qt::Key_Down);
  // The vitamins page's values, hidden now, are heard as it shows (ToldStatesTest).
  int changed = 0;
  int hiddenChanged = 0;
  for (const auto& [label, text] : before) {
    const bool newText = label->Caption() != text;
    EXPECT_EQ(events_.Raised(QAccessible::NameChanged, label), newText && label->isVisible())
        << label->objectName().toStdString();
    changed += newText && label->isVisible() ? 1 : 0;
    hiddenChanged += newText && !label->isVisible() ? 1 : 0;
  }
  EXPECT_GT(changed, 10);
  EXPECT_GT(hiddenChanged, 5);
}

TEST_F(MainAccessibilityTest, StatusBarReadsItsPanelsAndAnnouncesTheCount) {
  QAccessibleInterface* bar = Of("StatusBar1");
  EXPECT_EQ(bar->role(), QAccessible::StatusBar);
  ASSERT_EQ(bar->childCount(), 3);
  EXPECT_EQ(bar->child(0)->role(), QAccessible::StaticText);
  EXPECT_EQ(bar->child(0)->text(QAccessible::Name), ItemCount());
  EXPECT_EQ(bar->indexOfChild(bar->child(2)), 2);
  EXPECT_EQ(bar->child(0)->parent(), bar);
  EXPECT_TRUE(bar->rect().contains(bar->child(0)->rect()));

  events_.Clear();
  Search("watermelon raw");
  EXPECT_TRUE(events_.Raised(QAccessible::NameChanged, Find("StatusBar1"), 0));
  EXPECT_EQ(bar->child(0)->text(QAccessible::Name), ItemCount());
  EXPECT_EQ(bar->child(0)->text(QAccessible::Name), "1 Items Found");
  // Heard where the focus stays after Enter, the search box; again for the same count.
  for (int search = 0; search < 2; ++search) {
    EXPECT_TRUE(events_.Raised(QAccessible::DescriptionChanged, Find("Edit1"))) << "search " << search;
    EXPECT_EQ(Of("Edit1")->text(QAccessible::Description), "1 Items Found");
    events_.Clear();
    Search("watermelon raw");
  }
}

TEST_F(MainAccessibilityTest, TitleBarReadsItsCaptionsAndItsButtons) {
  QAccessibleInterface* caption = Of("RxGradientCaption1");
  EXPECT_EQ(caption->role(), QAccessible::TitleBar);
  EXPECT_EQ(Name(caption), "Quorvel by the Quorvel team");
  std::vector<std::string> buttons;
  for (int i = 0; i < caption->childCount(); ++i) buttons.push_back(Name(caption->child(i)));
  EXPECT_EQ(buttons, (std::vector<std::string>{"Minimize", "Maximize", "Close"}));
  EXPECT_EQ(Accessible(form_.get())->role(), QAccessible::Window);
}

TEST_F(MainAccessibilityTest, PageButtonsArePageTabsThatPressFromReaderAndKeyboard) {
  QAccessibleInterface* label = Of("SpeedButton1");
  QAccessibleInterface* vitamins = Of("SpeedButton2");
  EXPECT_EQ(label->role(), QAccessible::PageTab);
  EXPECT_EQ(Name(label), "Quorvel");
  EXPECT_TRUE(label->state().checked);
  EXPECT_FALSE(vitamins->state().checked);
  EXPECT_TRUE(Of("SpeedButton3")->state().disabled);
  EXPECT_FALSE(
      Of("SpeedButton3")->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

  vitamins->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(Find("pnlVitamins")->isVisible());
  EXPECT_TRUE(vitamins->state().checked);
  EXPECT_FALSE(label->state().checked);

  // The page buttons come before the selector, going backwards.
  // Within the group the arrow keys move to the next enabled button and press it.
  auto* selector = Find("RxLookupEdit1");
  selector->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  ASSERT_EQ(QApplication::focusWidget(), Find("SpeedButton2"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  ASSERT_EQ(QApplication::focusWidget(), Find("SpeedButton1"));
  EXPECT_FALSE(Find("pnlVitamins")->isVisible());
  EXPECT_TRUE(label->state().checked);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), Find("SpeedButton2"));
  EXPECT_TRUE(Find("pnlVitamins")->isVisible());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), Find("SpeedButton2")) << "the disabled buttons are passed over";
  Find("SpeedButton1")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_FALSE(Find("pnlVitamins")->isVisible());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Find("SpeedButton2"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), selector->focusProxy());
}

// An arrow key between the page tabs moves the focus before it presses the new
// tab: a reader told that the tab it is on was let go spoke that tab before
// the new one. Keys, focus and pages stay as Qt's group makes them (in a row,
// Down and Up lead nowhere).
TEST_F(MainAccessibilityTest, AnArrowBetweenPageTabsMovesTheFocusBeforeThePress) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  auto* label = Find<QToolButton>("SpeedButton1");
  auto* vitamins = Find<QToolButton>("SpeedButton2");
  const struct {
    const char* what;
    QToolButton* from;
    Qt::Key key;
    QToolButton* to;
  } moves[] = {{"Right", label, Qt::Key_Right, vitamins},
               {"Left", vitamins, Qt::Key_Left, label},
               {"Down", label, Qt::Key_Down, label},
               {"Up", label, Qt::Key_Up, label}};
  label->setFocus(Qt::TabFocusReason);
  for (const auto& move : moves) {
    SCOPED_TRACE(move.what);
    ASSERT_EQ(QApplication::focusWidget(), move.from);
    ASSERT_TRUE(move.from->isChecked());
    events_.Clear();
    QTest::keyClick(move.from, move.key);
    EXPECT_EQ(QApplication::focusWidget(), move.to);
    EXPECT_TRUE(move.to->isChecked());
    EXPECT_EQ(move.from->isChecked(), move.from == move.to);
    EXPECT_EQ(Find("pnlVitamins")->isVisible(), move.to == vitamins);
    std::vector<std::pair<QAccessible::Event, QObject*>> told;
    for (const RecordedEvent& event : events_.Events()) {
      if ((event.type == QAccessible::Focus || event.type == QAccessible::StateChanged) &&
          (event.object == label || event.object == vitamins)) {
        told.emplace_back(event.type, event.object.data());
      }
    }
    if (move.from == move.to) {
      EXPECT_TRUE(told.empty());
      continue;
    }
    const std::pair<QAccessible::Event, QObject*> focus{QAccessible::Focus, move.to};
    const std::pair<QAccessible::Event, QObject*> letGo{QAccessible::StateChanged, move.from};
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), focus);
    EXPECT_NE(std::find(told.begin(), told.end(), letGo), told.end());
  }
}

TEST_F(MainAccessibilityTest, ServingSelectorIsAnEditableComboWithItsListWhileOpen) {
  Search("watermelon raw");
  auto* lookup = Find<widgets::TRxLookupEdit>("RxLookupEdit1");
  QAccessibleInterface* selector = Accessible(lookup);
  EXPECT_EQ(selector->role(), QAccessible::ComboBox);
  EXPECT_TRUE(selector->state().editable);
  EXPECT_FALSE(selector->state().expanded);
  EXPECT_EQ(selector->text(QAccessible::Value), lookup->Text());
  EXPECT_EQ(selector->text(QAccessible::Name), lookup->Text());
  ASSERT_EQ(selector->childCount(), 1);
  EXPECT_EQ(selector->child(0)->role(), QAccessible::EditableText);

  selector->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
  ASSERT_TRUE(lookup->ListVisible());
  EXPECT_TRUE(selector->state().expanded);
  ASSERT_EQ(selector->childCount(), 2);
  QAccessibleInterface* list = selector->child(1);
  EXPECT_EQ(list->role(), QAccessible::List);
  EXPECT_EQ(list->parent(), selector);
  data::TClientDataSet& measures = form_->Tables().ClientDataSet2;
  ASSERT_EQ(list->childCount(), measures.RecordCount());
  const int current = measures.RecNo() - 1;
  for (int row = 0; row < list->childCount(); ++row) {
    QAccessibleInterface* item = list->child(row);
    EXPECT_EQ(item->role(), QAccessible::ListItem);
    EXPECT_EQ(item->parent(), list);
    EXPECT_EQ(list->indexOfChild(item), row);
    EXPECT_EQ(item->state().selected, row == current) << row;
    EXPECT_EQ(item->state().focused, row == current) << row;
  }
  EXPECT_EQ(list->child(current)->text(QAccessible::Name), lookup->Text());
  EXPECT_EQ(list->focusChild(), list->child(current));

  // Stepping in the open list announces the new measure.
  ASSERT_GT(list->childCount(), current + 1);
  events_.Clear();
  QTest::keyClick(lookup->findChild<widgets::LookupPopup*>(), Qt::Key_Down);
  EXPECT_TRUE(events_.Raised(QAccessible::ValueChanged, lookup));
  EXPECT_TRUE(events_.Raised(QAccessible::Focus, lookup->findChild<widgets::LookupPopup*>(), current + 1));
  EXPECT_EQ(selector->text(QAccessible::Value), list->child(current + 1)->text(QAccessible::Name));

  selector->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(lookup->ListVisible());
  EXPECT_EQ(selector->childCount(), 1);
}

// The open list holds the keyboard but never takes the focus from the box, so
// it tells a reader itself, as Qt's item views do: the focus is on the current
// row as the list opens and whenever the row moves (by key or by typing), the
// highlight left one row for another, and the focus is back on the box once
// the list closes. The closed box's steps tell only its new value.
TEST_F(MainAccessibilityTest, TheOpenServingListAnnouncesTheRowUnderTheCursor) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  Search("watermelon raw");
  auto* lookup = Find<widgets::TRxLookupEdit>("RxLookupEdit1");
  auto* list = lookup->findChild<widgets::LookupPopup*>();
  QWidget* box = lookup->focusProxy();
  box->setFocus(Qt::TabFocusReason);
  // A few measures, all shown at once: Page Down reaches the last.
  const int count = list->Rows().Count();
  ASSERT_GE(count, 4);
  ASSERT_LE(count, widgets::LookupPopup::kDropDownCount);
  ASSERT_EQ(list->Rows().Current(), 0);
  const int last = count - 1;
  int melon = -1;
  for (int row = 0; row < count && melon < 0; ++row) {
    if (list->Rows().DisplayAt(row).substr(0, 3) == "1 m") melon = row;
  }
  ASSERT_GT(melon, 0);

  using Told = std::tuple<QAccessible::Event, QObject*, int>;
  const auto focusOn = [&](int row) { return Told{QAccessible::Focus, list, row}; };
  const Told backInTheBox{QAccessible::Focus, box, -1};
  const auto moved = [&](int from, int to) {
    return std::vector<Told>{
        {QAccessible::SelectionRemove, list, from}, {QAccessible::SelectionAdd, list, to}, focusOn(to)};
  };
  const struct {
    const char* what;
    std::function<void()> act;
    std::vector<Told> told;
    bool newMeasure;
  } steps[] = {
      {"Alt+Down opens", [&] { QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier); }, {focusOn(0)}, false},
      {"Down", [&] { QTest::keyClick(list, Qt::Key_Down); }, moved(0, 1), true},
      {"Page Down", [&] { QTest::keyClick(list, Qt::Key_PageDown); }, moved(1, last), true},
      {"Page Down on the last", [&] { QTest::keyClick(list, Qt::Key_PageDown); }, {}, false},
      {"Up", [&] { QTest::keyClick(list, Qt::Key_Up); }, moved(last, last - 1), true},
      {"Page Up", [&] { QTest::keyClick(list, Qt::Key_PageUp); }, moved(last - 1, 0), true},
      {"typing", [&] { QTest::keyClicks(list, "1 m"); }, moved(0, melon), true},
      {"Escape closes", [&] { QTest::keyClick(list, Qt::Key_Escape); }, {backInTheBox}, false},
      {"Alt+Down opens again", [&] { QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier); }, {focusOn(melon)}, false},
      {"a click on the first row picks it",
       [&] { QTest::mouseClick(list, Qt::LeftButton, {}, list->RowRect(0).center()); },
       [&] {
         std::vector<Told> told = moved(melon, 0);
         told.push_back(backInTheBox);
         return told;
       }(),
       true},
      {"Down in the closed box", [&] { QTest::keyClick(box, Qt::Key_Down); }, {}, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    events_.Clear();
    step.act();
    std::vector<Told> told;
    for (const RecordedEvent& event : events_.Events()) {
      if (event.type == QAccessible::Focus || event.type == QAccessible::SelectionAdd ||
          event.type == QAccessible::SelectionRemove) {
        told.emplace_back(event.type, event.object.data(), event.child);
      }
    }
    EXPECT_EQ(told, step.told);
    // The box itself keeps the keyboard's focus; each new measure is its new value.
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(events_.Raised(QAccessible::ValueChanged, lookup), step.newMeasure);
  }

  // Another program took the activation while the list was open: closing it
  // gives the keyboard back to nothing here, so no focus is claimed.
  QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(lookup->ListVisible());
  QApplication::setActiveWindow(nullptr);
  ASSERT_EQ(QApplication::focusWidget(), box);
  events_.Clear();
  lookup->CloseUp();
  EXPECT_FALSE(events_.Raised(QAccessible::Focus, box));
}

// The keyboard's focus in the serving box lands on its line edit, and a reader
// is told it is on the box, as on Qt's editable combo box: told of the edit, it
// spoke the box twice, as the edit's context and for the edit. The box is
// described by the serving's calories, so that a reader who changes the serving
// there hears the new calories at once; its line edit is named by the caption.
TEST_F(MainAccessibilityTest, TheServingBoxTakesTheReadersFocusAndTellsTheCalories) {
  Search("watermelon raw");
  auto* lookup = Find<widgets::TRxLookupEdit>("RxLookupEdit1");
  QWidget* box = lookup->focusProxy();
  QAccessibleInterface* selector = Accessible(lookup);
  QAccessibleInterface* edit = Accessible(box);
  EXPECT_EQ(Name(edit), "Serving");
  EXPECT_EQ(edit->textInterface()->text(0, edit->textInterface()->characterCount()), lookup->Text());
  EXPECT_EQ(selector->text(QAccessible::Description), "Calories " + Text("lCal"));
  EXPECT_EQ(accessibility::FocusToldAs(box), lookup);
  EXPECT_EQ(accessibility::FocusToldAs(Find("Edit1")), Find("Edit1"));
  EXPECT_EQ(accessibility::FocusToldAs(Grid()), Grid());
  box->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(selector->state().focused);
  // A new serving in the box, another food in the list: each new calories told once.
  const struct {
    const char* what;
    QWidget* control;
  } moves[] = {{"serving", box}, {"food", Grid()}};
  Search("watermelon");
  for (const auto& move : moves) {
    SCOPED_TRACE(move.what);
    const QString before = Text("lCal");
    move.control->setFocus(Qt::TabFocusReason);
    events_.Clear();
    QTest::keyClick(move.control, Qt::Key_Down);
    ASSERT_NE(Text("lCal"), before);
    EXPECT_EQ(selector->text(QAccessible::Description), "Calories " + Text("lCal"));
    int described = 0;
    for (const RecordedEvent& event : events_.Events()) {
      described += event.type == QAccessible::DescriptionChanged && event.object == lookup ? 1 : 0;
    }
    EXPECT_EQ(described, 1);
  }
}

// Hidden (no food shown has measures) or disabled, the selector offers a reader
// nothing: a list opened then would cover the label and hold the keyboard.
TEST_F(MainAccessibilityTest, AHiddenOrDisabledSelectorOffersNoAction) {
  auto* lookup = Find<widgets::TRxLookupEdit>("RxLookupEdit1");
  const struct {
    const char* what;
    std::function<void()> make;
    std::function<void()> undo;
  } cases[] = {
      {"hidden", [&] { Search("qqzzx"); }, [&] { Search(""); }},
      {"disabled", [&] { lookup->setEnabled(false); }, [&] { lookup->setEnabled(true); }},
  };
  for (const auto& state : cases) {
    SCOPED_TRACE(state.what);
    QAccessibleActionInterface* actions = Accessible(lookup)->actionInterface();
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    state.make();
    EXPECT_EQ(actions->actionNames(), QStringList());
    for (const QString& action :
         {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction(),
          QAccessibleActionInterface::setFocusAction()}) {
      actions->doAction(action);
      EXPECT_FALSE(lookup->ListVisible()) << action.toStdString();
      EXPECT_FALSE(lookup->hasFocus()) << action.toStdString();
    }
    state.undo();
  }
}

}  // namespace
