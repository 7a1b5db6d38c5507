// Every control that takes the focus looks different while it has it, however
// the focus came: the serving box, the food list (whose current row keeps its
// highlight either way), the page buttons, the search box, and the about box's
// links and OK.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <unistd.h>
#include <memory>

#include "TestApplication.h"
#include "forms/about.h"
#include "forms/main.h"
#include "widgets/FocusFrame.h"

namespace {

// The control and the frame's width around it, as its parent shows them.
QImage Look(const QWidget& control) {
  const int margin = widgets::FocusFrame::kWidth;
  return control.parentWidget()->grab(control.geometry().adjusted(-margin, -margin, margin, margin)).toImage();
}

int PixelsChanged(const QImage& before, const QImage& after) {
  int changed = 0;
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) changed += before.pixel(x, y) != after.pixel(x, y);
  }
  return changed;
}

class FocusVisibleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The tables load "Quorvel.cds" from the working directory.
    ASSERT_EQ(::chdir(QUORVEL_BUILD_DIR "/bin"), 0) << "the built data is missing";
  }

  // With the focus on the control, and then on another one.
  static void ExpectFocusShown(QWidget& window, const char* name, const char* elsewhere) {
    SCOPED_TRACE(name);
    auto* control = window.findChild<QWidget*>(name);
    auto* other = window.findChild<QWidget*>(elsewhere);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(other, nullptr);
    // Given by the program, not by a key: a style shows that kind only after a key press.
    control->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(control->hasFocus());
    const QImage focused = Look(*control);
    other->setFocus(Qt::OtherFocusReason);
    ASSERT_FALSE(control->hasFocus());
    // A mark as long as the control's outline at least: a text caret alone is too thin to be seen.
    const int outline = 2 * (control->width() + control->height());
    EXPECT_GE(PixelsChanged(focused, Look(*control)), outline);
  }

  RecordedMessageBoxes boxes_;
};

struct Case {
  const char* control;
  const char* elsewhere;
};

TEST_F(FocusVisibleTest, EveryControlThatTakesTheFocusShowsIt) {
  {
    TForm1 form;
    form.LoadFoodData();
    form.BuildIndexes();
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    for (const Case& c : {Case{"RxLookupEdit1", "Edit1"}, Case{"Edit1", "DBGrid1"}, Case{"DBGrid1", "Edit1"},
                          Case{"SpeedButton1", "Edit1"}, Case{"SpeedButton2", "Edit1"}}) {
      ExpectFocusShown(form, c.control, c.elsewhere);
    }
  }
  TForm3 about(nullptr);
  about.show();
  about.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
  for (const Case& c : {Case{"lAbout", "StaticText1"}, Case{"lSuggestions", "lAbout"}, Case{"ASLink2", "lAbout"},
                        Case{"StaticText1", "lAbout"}}) {
    ExpectFocusShown(about, c.control, c.elsewhere);
  }
}

}  // namespace
