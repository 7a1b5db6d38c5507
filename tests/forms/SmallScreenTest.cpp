// On a screen smaller than the main window (640 x 480, or 1024 x 768 at twice
// the scale), every window the program centres stays reachable: centred along
// each side where it fits, and otherwise with its left or top edge on the
// screen's work area, never above or left of it; and every text and control of
// a window cut to the screen can be scrolled into view. A screen that shrinks
// and grows again while the program runs gives the windows back their size.
#include <gtest/gtest.h>

#include <qpa/qplatformnativeinterface.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include <unistd.h>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "TestApplication.h"
#include "forms/about.h"
#include "forms/main.h"
#include "forms/splash.h"
#include "widgets/Label.h"
#include "widgets/StatusBar.h"

namespace {

constexpr QSize kMainWindowSize{753, 497};

QScreen* Screen() { return QGuiApplication::primaryScreen(); }
QRect Area() { return Screen()->availableGeometry(); }

// The off-screen platform's screen made another size for a while, as a
// remote desktop or xrandr resizes a screen; the test's own screen again after.
class ScreenResized {
 public:
  explicit ScreenResized(QSize size) : before_(Configuration()) { Resize(size); }
  ~ScreenResized() { Configure(before_); }
  ScreenResized(const ScreenResized&) = delete;
  ScreenResized& operator=(const ScreenResized&) = delete;

  // Its one screen made the size given.
  static void Resize(QSize size) {
    QJsonObject configuration = Configuration();
    QJsonObject screen = configuration[QStringLiteral("screens")].toArray().first().toObject();
    screen[QStringLiteral("width")] = size.width();
    screen[QStringLiteral("height")] = size.height();
    configuration[QStringLiteral("screens")] = QJsonArray{screen};
    Configure(configuration);
  }

 private:
  static QPlatformNativeInterface* Platform() { return QGuiApplication::platformNativeInterface(); }
  static QJsonObject Configuration() {
    auto read = reinterpret_cast<QJsonObject (*)(QPlatformNativeInterface*)>(
        Platform()->nativeResourceForIntegration("configuration"));
    return read(Platform());
  }
  static void Configure(const QJsonObject& configuration) {
    auto write = reinterpret_cast<void (*)(const QJsonObject&, QPlatformNativeInterface*)>(
        Platform()->nativeResourceForIntegration("setConfiguration"));
    write(configuration, Platform());
    QCoreApplication::processEvents();
  }

  const QJsonObject before_;
};

class SmallScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The main window loads "Quorvel.cds" from the working directory.
    ASSERT_EQ(::chdir(QUORVEL_BUILD_DIR "/bin"), 0) << "the built data is missing";
  }

  void SetUp() override {
    const QSize screen = Screen()->geometry().size();
    ASSERT_NE(screen.boundedTo(kMainWindowSize), kMainWindowSize) << "the test's screen is not in use";
  }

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

  // The part of the control the window shows, in the control's coordinates:
  // its rectangle cut by everything that holds it, up to the window (not its owner).
  static QRect ShownPart(const QWidget& control) {
    const QWidget* window = control.window();
    QRect shown(control.mapTo(window, QPoint()), control.size());
    for (const QWidget* above = &control; above != window;) {
      above = above->parentWidget();
      shown &= QRect(above->mapTo(window, QPoint()), above->size());
    }
    return shown.translated(-control.mapTo(window, QPoint()));
  }

  // What the user reads or works in a window, by name: its named texts,
  // buttons, edit boxes, lists and status bar that show.
  static std::map<QString, QWidget*> TextsAndControls(QWidget& window) {
    std::map<QString, QWidget*> found;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
      const bool textOrControl =
          qobject_cast<widgets::TLabel*>(widget) != nullptr || qobject_cast<QAbstractButton*>(widget) != nullptr ||
          qobject_cast<QLineEdit*>(widget) != nullptr || qobject_cast<QAbstractItemView*>(widget) != nullptr ||
          dynamic_cast<widgets::TStatusBar*>(widget) != nullptr;
      if (textOrControl && widget->isVisible() && !widget->isWindow() && !widget->objectName().isEmpty()) {
        found.emplace(widget->objectName(), widget);
      }
    }
    return found;
  }

  // A window in one of its states, made and shown.
  struct Scene {
    const char* what;
    std::function<std::unique_ptr<QWidget>()> make;
  };

  static std::unique_ptr<QWidget> Shown(std::unique_ptr<QWidget> window) {
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
    return window;
  }

  static std::unique_ptr<QWidget> MainWindow(bool vitamins) {
    auto form = std::make_unique<TForm1>();
    form->LoadFoodData();
    form->BuildIndexes();
    if (vitamins) form->findChild<QAbstractButton*>("SpeedButton2")->click();
    return Shown(std::move(form));
  }

  static std::unique_ptr<QWidget> AboutBox(void (TForm3::*page)()) {
    auto box = std::make_unique<TForm3>();
    (box.get()->*page)();
    return Shown(std::move(box));
  }

  // The main window on both pages, the splash, and the about box on every page.
  static std::vector<Scene> Scenes() {
    return {
        {"the label page", [] { return MainWindow(false); }},
        {"the vitamins page", [] { return MainWindow(true); }},
        {"the splash", [] { return Shown(std::make_unique<TForm2>()); }},
        {"About", [] { return AboutBox(&TForm3::lAboutClick); }},
        {"Credits", [] { return AboutBox(&TForm3::lCreditsClick); }},
        {"FAQ", [] { return AboutBox(&TForm3::lFAQClick); }},
        {"Revision History", [] { return AboutBox(&TForm3::lRevisionsClick); }},
        {"Database", [] { return AboutBox(&TForm3::lDatabaseClick); }},
        {"Suggestions", [] { return AboutBox(&TForm3::lSuggestionsClick); }},
    };
  }

  // Each scene is first shown on a screen it fits, where each text and
  // control shows what its layout lets it show; then on the screen the test
  // has now, the window's content is scrolled, as a user does with its scroll
  // bars, to each corner of that part, which must then show. So no part is
  // out of reach, also of a control larger than the window.
  static void ExpectEverythingCanBeBroughtIntoView() {
    for (const Scene& scene : Scenes()) {
      SCOPED_TRACE(scene.what);
      std::map<QString, QRect> laidOut;
      {
        const ScreenResized large(QSize(1280, 1024) * Screen()->devicePixelRatio());
        const std::unique_ptr<QWidget> window = scene.make();
        for (const auto& [name, control] : TextsAndControls(*window)) laidOut.emplace(name, ShownPart(*control));
      }
      const std::unique_ptr<QWidget> window = scene.make();
      const std::map<QString, QWidget*> controls = TextsAndControls(*window);
      auto* scroller = window->findChild<QScrollArea*>("ContentScroll");
      for (const auto& [name, part] : laidOut) {
        if (part.isEmpty()) continue;
        SCOPED_TRACE(name.toStdString());
        const auto found = controls.find(name);
        ASSERT_NE(found, controls.end()) << "not shown";
        QWidget& control = *found->second;
        // The list and the status bar take the window's size.
        const QRect reachable = part & control.rect();
        for (const QPoint corner : {reachable.topLeft(), reachable.bottomRight()}) {
          if (scroller != nullptr && scroller->widget()->isAncestorOf(&control)) {
            const QPoint there = control.mapTo(scroller->widget(), corner);
            // A margin of a pixel: Qt 6.4 takes a point just past the view's far edge for shown.
            scroller->ensureVisible(there.x(), there.y(), 1, 1);
          }
          EXPECT_TRUE(ShownPart(control).contains(corner)) << "corner " << corner.x() << "," << corner.y();
        }
      }
    }
  }

  RecordedMessageBoxes boxes_;
};

// Its layout is wider than the screen; the window is cut to the desktop.
TEST_F(SmallScreenTest, TheMainWindowIsCutToTheScreenAndPlacedOnIt) {
  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.size(), Area().size());
  ExpectPlaced(form);
}

// No window grows past the desktop, however it is asked to; the splash and
// the about box, smaller than the screen, keep their fixed size.
TEST_F(SmallScreenTest, NoWindowGrowsPastTheDesktop) {
  TForm1 main;
  TForm2 splash;
  TForm3 about;
  const QSize screen = Screen()->geometry().size();
  const std::pair<QWidget*, QSize> cases[] = {{&main, kMainWindowSize.boundedTo(screen)},
                                              {&splash, QSize(260, 233).boundedTo(screen)},
                                              {&about, QSize(337, 361).boundedTo(screen)}};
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

// Every text and control of the main window (both pages), the splash and the
// about box (every page) can be brought into view on the test's screen.
TEST_F(SmallScreenTest, EveryTextAndControlCanBeBroughtIntoView) { ExpectEverythingCanBeBroughtIntoView(); }

// On a screen smaller than even the splash and the about box, whose controls
// stand at fixed places, those scroll too.
TEST_F(SmallScreenTest, OnAScreenSmallerThanEveryWindowEverythingCanBeBroughtIntoView) {
  const ScreenResized tiny(QSize(200, 150));
  ExpectEverythingCanBeBroughtIntoView();
}

// The keyboard focus scrolls the control it lands on into view.
TEST_F(SmallScreenTest, TheFocusBringsItsControlIntoView) {
  TForm1 form;
  form.LoadFoodData();
  form.BuildIndexes();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto* scroller = form.findChild<QScrollArea*>("ContentScroll");
  ASSERT_NE(scroller, nullptr) << "the window is not cut, so nothing scrolls";
  for (const char* name : {"Edit1", "SpeedButton2", "SpeedButton1", "Edit1"}) {
    SCOPED_TRACE(name);
    auto* control = form.findChild<QWidget*>(name);
    control->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const QRect place(control->mapTo(scroller->viewport(), QPoint()), control->size());
    EXPECT_TRUE(scroller->viewport()->rect().contains(place));
  }
}

// From the keyboard alone, the texts that take no focus come into view too:
// the cut window's last Tab stop scrolls its content with the arrow and page
// keys, and shows that it has the focus.
TEST_F(SmallScreenTest, TheKeyboardScrollsToTextsThatTakeNoFocus) {
  TForm1 form;
  form.LoadFoodData();
  form.BuildIndexes();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.activateWindow();
  auto* scroller = form.findChild<QScrollArea*>("ContentScroll");
  ASSERT_NE(scroller, nullptr) << "the window is not cut, so nothing scrolls";
  form.findChild<QWidget*>("Edit1")->setFocus(Qt::TabFocusReason);
  // Ctrl+Tab moves on from every control, the food list too.
  // The scroll area takes the focus for its view, whose Tab stop it is.
  for (int press = 0; press < 20 && QApplication::focusWidget() != scroller; ++press) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  }
  ASSERT_EQ(QApplication::focusWidget(), scroller) << "no Tab stop scrolls the window";
  auto* ring = form.findChild<QWidget*>("ContentScrollKeysFocusFrame");
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->isVisible());
  for (int press = 0; press < 20; ++press) {
    QTest::keyClick(scroller, Qt::Key_PageDown);
    QTest::keyClick(scroller, Qt::Key_Right);
  }
  auto* footnote = form.findChild<QWidget*>("Label20");
  const QRect place(footnote->mapTo(scroller->viewport(), QPoint()), footnote->size());
  EXPECT_TRUE(scroller->viewport()->rect().contains(place)) << "the footnote stays out of view";
}

// A screen made smaller cuts the windows to it; made larger again, it gives
// them back the size it took, up to their laid-out size.
TEST_F(SmallScreenTest, AWindowCutByAShrunkScreenGrowsBackWithIt) {
  const ScreenResized large(QSize(1280, 1024) * Screen()->devicePixelRatio());
  TForm1 main;
  TForm3 about(&main);
  main.show();
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  const struct {
    QSize screen;
    QSize main;
    QSize about;
  } steps[] = {
      {{1280, 1024}, kMainWindowSize, {337, 361}},
      {{640, 480}, {640, 480}, {337, 361}},
      {{32, 32}, {32, 32}, {32, 32}},
      {{700, 1024}, {700, 497}, {337, 361}},
      {{1280, 1024}, kMainWindowSize, {337, 361}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(::testing::Message() << "screen " << step.screen.width() << "x" << step.screen.height());
    // The platform's screen is in device pixels.
    ScreenResized::Resize(step.screen * Screen()->devicePixelRatio());
    ASSERT_EQ(Screen()->geometry().size(), step.screen);
    EXPECT_EQ(main.size(), step.main);
    EXPECT_EQ(about.size(), step.about);
  }
}

}  // namespace
