// On a screen smaller than the main window, every window the program centres
// stays reachable: centred along each side where it fits, and otherwise with
// its left or top edge on the screen's work area, never above or left of it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cstdlib>

#include "TestApplication.h"
#include "forms/about.h"
#include "forms/main.h"
#include "forms/splash.h"

namespace {

class SmallScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(Area().size(), QSize(640, 480)) << "the test's screen is not in use"; }

  static QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

  // Centred along a side that fits; from the work area's edge along one that does not.
  static void ExpectPlaced(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect area = Area();
    SCOPED_TRACE(::testing::Message() << "frame at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height());
    if (frame.width() <= area.width()) {
      EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1);
    } else {
      EXPECT_EQ(frame.left(), area.left());
    }
    if (frame.height() <= area.height()) {
      EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 1);
    } else {
      EXPECT_EQ(frame.top(), area.top());
    }
  }

  RecordedMessageBoxes boxes_;
};

TEST_F(SmallScreenTest, TheMainWindowKeepsItsTopLeftCornerOnTheScreen) {
  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_GT(form.frameGeometry().width(), Area().width());
  ExpectPlaced(form);
}

TEST_F(SmallScreenTest, TheSplashAndTheAboutBoxAreCentred) {
  TForm2 splash;
  splash.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
  ExpectPlaced(splash);

  TForm3 about;
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  ExpectPlaced(about);
}

}  // namespace
