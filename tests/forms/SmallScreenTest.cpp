// On a screen smaller than the main window, every window the program centres
// stays reachable: centred along each side where it fits, and otherwise with
// its left or top edge on the screen's work area, never above or left of it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <utility>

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

// Its layout is wider than the screen; the window is cut to the desktop.
TEST_F(SmallScreenTest, TheMainWindowIsCutToTheScreenAndPlacedOnIt) {
  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.size(), QSize(640, 480));
  ExpectPlaced(form);
}

// No window grows past the desktop, however it is asked to; the splash and
// the about box, smaller than the screen, keep their fixed size.
TEST_F(SmallScreenTest, NoWindowGrowsPastTheDesktop) {
  TForm1 main;
  TForm2 splash;
  TForm3 about;
  const std::pair<QWidget*, QSize> cases[] = {
      {&main, QSize(640, 480)}, {&splash, QSize(260, 233)}, {&about, QSize(337, 361)}};
  for (const auto& [window, largest] : cases) {
    SCOPED_TRACE(window->objectName().toStdString());
    window->resize(32767, 32767);
    EXPECT_EQ(window->size(), largest);
    window->setGeometry(0, 0, 100000, 100000);
    EXPECT_EQ(window->size(), largest);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->resize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    EXPECT_EQ(window->size(), largest);
  }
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
