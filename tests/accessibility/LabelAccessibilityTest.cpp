// The label control for a reader and for the keyboard: its role and name, the
// announcement of a new text, and the clickable kinds that Space and Enter press.
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "AccessibleTree.h"
#include "TestApplication.h"
#include "accessibility/LabelAccessible.h"
#include "widgets/FocusFrame.h"
#include "widgets/HyperLink.h"
#include "widgets/Label.h"

namespace {

using widgets::ClickRole;
using widgets::TLabel;

class LabelAccessibilityTest : public ::testing::Test {
 protected:
  RecordedMessageBoxes boxes_;
  AccessibleEvents events_;
  QWidget window_;
};

TEST_F(LabelAccessibilityTest, RoleFollowsWhatAClickDoes) {
  auto* text = new TLabel("Text", &window_);
  text->SetCaption("&Serving");
  auto* button = new TLabel("Ok", &window_);
  button->SetClickable(ClickRole::Button);
  auto* link = new widgets::TASLink("Link", &window_);
  link->SetCaption("a&b@example.org");

  EXPECT_EQ(Accessible(text)->role(), QAccessible::StaticText);
  EXPECT_EQ(Name(Accessible(text)), "Serving");
  EXPECT_FALSE(Accessible(text)->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  EXPECT_EQ(Accessible(button)->role(), QAccessible::Button);
  EXPECT_EQ(Accessible(link)->role(), QAccessible::Link);
  EXPECT_EQ(Name(Accessible(link)), "a&b@example.org");
  EXPECT_EQ(link->focusPolicy(), Qt::TabFocus);
}

TEST_F(LabelAccessibilityTest, NewTextIsAnnouncedOnce) {
  auto* label = new TLabel("Value", &window_);
  label->SetCaption("1.47g");
  window_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  events_.Clear();
  label->SetCaption("2.3g");
  EXPECT_TRUE(events_.Raised(QAccessible::NameChanged, label));
  EXPECT_EQ(Name(Accessible(label)), "2.3g");
  events_.Clear();
  label->SetCaption("2.3g");
  EXPECT_FALSE(events_.Raised(QAccessible::NameChanged, label));
}

// A text set while the label is not shown (a window or page being built, a
// page not chosen) is announced by nothing; the reader hears it as the label
// shows (ToldStatesTest).
TEST_F(LabelAccessibilityTest, ALabelNotShownAnnouncesNothing) {
  auto* label = new TLabel("Value", &window_);
  events_.Clear();
  label->SetCaption("Label5");
  label->SetCaption("0.07mg");
  EXPECT_TRUE(events_.Events().empty());
  window_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  label->SetCaption("0.08mg");
  EXPECT_TRUE(events_.Raised(QAccessible::NameChanged, label));
  label->hide();
  events_.Clear();
  label->SetCaption("0.09mg");
  EXPECT_FALSE(events_.Raised(QAccessible::NameChanged, label));
}

TEST_F(LabelAccessibilityTest, SpaceEnterAndThePressActionClickAClickableLabel) {
  auto* plain = new TLabel("Plain", &window_);
  auto* clickable = new TLabel("Clickable", &window_);
  clickable->SetClickable(ClickRole::Link);
  QSignalSpy plainClicks(plain, &TLabel::clicked);
  QSignalSpy clicks(clickable, &TLabel::clicked);

  for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
    QTest::keyClick(plain, key);
    QTest::keyClick(clickable, key);
  }
  QTest::keyClick(clickable, Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(clickable, Qt::Key_Space, Qt::ControlModifier);  // not a press
  EXPECT_EQ(clicks.count(), 4);
  EXPECT_EQ(plainClicks.count(), 0);

  Accessible(clickable)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(clicks.count(), 5);
  clickable->setEnabled(false);
  Accessible(clickable)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(clicks.count(), 5);
}

TEST_F(LabelAccessibilityTest, AClickableLabelShowsWhenItHasTheFocus) {
  auto* other = new TLabel("Other", &window_);
  other->SetClickable(ClickRole::Link);
  other->SetCaption("Credits");
  other->SetBounds(10, 40, 0, 0);
  auto* link = new TLabel("Link", &window_);
  link->SetClickable(ClickRole::Link);
  link->SetCaption("About");
  link->SetBounds(10, 10, 0, 0);
  window_.resize(100, 80);
  window_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));

  // The link with the focus frame's width around it.
  const int margin = widgets::FocusFrame::kWidth;
  const QRect around = link->geometry().adjusted(-margin, -margin, margin, margin);
  other->setFocus(Qt::TabFocusReason);
  const QImage unfocused = window_.grab(around).toImage();
  QTest::keyClick(other, Qt::Key_Tab);
  ASSERT_TRUE(link->hasFocus());
  EXPECT_NE(window_.grab(around).toImage(), unfocused);
}

// A text that a control drawn over it hides wholly is hidden from a reader
// too; one that shows in part is still seen, and so still read.
TEST_F(LabelAccessibilityTest, OnlyATextWhollyUnderAControlDrawnOverItIsHidden) {
  struct Case {
    const char* name;
    QRect cover;
    bool coverDrawnLater;
    bool coverShown;
    bool read;
  };
  const QRect text(10, 10, 60, 20);
  const Case cases[] = {
      {"wholly under", {0, 0, 100, 40}, true, true, false},
      {"exactly under", text, true, true, false},
      {"its right half under", {40, 0, 100, 40}, true, true, true},
      {"all but its top row under", {0, 11, 100, 40}, true, true, true},
      {"under a control drawn before it", {0, 0, 100, 40}, false, true, true},
      {"under a hidden control", {0, 0, 100, 40}, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget window;
    window.resize(120, 60);
    QWidget* coverBefore = c.coverDrawnLater ? nullptr : new QWidget(&window);
    auto* label = new TLabel("Text", &window);
    label->SetAutoSize(false);
    label->SetCaption("Serving");
    label->setGeometry(text);
    QWidget* cover = coverBefore != nullptr ? coverBefore : new QWidget(&window);
    cover->setGeometry(c.cover);
    cover->setVisible(c.coverShown);
    window.show();
    EXPECT_EQ(!Accessible(label)->state().invisible, c.read);
  }
}

}  // namespace
