/*
 * Checks the splash window TForm2: its fixed frameless size and centring, the geometry, colours
 * and stacking order of its shapes and labels, its version text, when it paints, and how
 * BeginStage and EndStage move the stage labels, done marks and arrow. Each fixture test gets a
 * fresh splash_ built after a RecordedMessageBoxes, and TearDown requires that no box was
 * recorded. Controls are looked up by object name through Find, which fails softly, so each lookup
 * that is dereferenced is guarded by an ASSERT. Most checks use isVisibleTo, and the picture check
 * renders into an image, so the window need not be shown.
 */
#include "forms/splash.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>

#include <vector>

#include "TestApplication.h"
#include "VersionedCopy.h"
#include "widgets/Colors.h"
#include "widgets/Label.h"
#include "widgets/Shape.h"

namespace {

using widgets::TLabel;
using widgets::TShape;

// Searches all descendants of root for a widget of that type and name; a miss adds a non-fatal
// failure naming the control and returns null, so the test goes on and its own ASSERT stops it.
template <class Widget>
Widget* Find(const QObject& root, const char* name) {
  auto* widget = root.findChild<Widget*>(QString::fromLatin1(name));
  if (widget == nullptr) ADD_FAILURE() << "no control " << name;
  return widget;
}

// boxes_ is declared before splash_, so it is constructed before TForm2's constructor runs and
// destroyed after the splash.
class SplashTest : public ::testing::Test {
 protected:
  // FormCreate raised nothing.
  void TearDown() override { EXPECT_TRUE(boxes_.Boxes().empty()); }

  TLabel* Label(const char* name) { return Find<TLabel>(splash_, name); }
  QWidget* Arrow() { return Find<QWidget>(splash_, "Image1"); }
  // isVisibleTo answers whether the control would show once the splash shows, so stage checks work
  // on a window that was never shown.
  bool Shown(QWidget* control) { return control->isVisibleTo(&splash_); }

  RecordedMessageBoxes boxes_;
  TForm2 splash_;
};

TEST_F(SplashTest, Window) {
  EXPECT_EQ(splash_.size(), QSize(260, 233));
  // Equal minimum and maximum sizes fix the window at 260 x 233.
  EXPECT_EQ(splash_.minimumSize(), splash_.maximumSize());
  EXPECT_TRUE(splash_.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(splash_.parent(), nullptr);
  EXPECT_EQ(splash_.palette().color(QPalette::Window), widgets::clBtnFace());
  EXPECT_EQ(splash_.font().pixelSize(), 11);
  EXPECT_FALSE(splash_.font().bold());

  splash_.show();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // A tolerance of one pixel allows for halving the odd width and height when centres are
  // compared.
  EXPECT_LE(std::abs(splash_.frameGeometry().center().x() - screen.center().x()), 1);
  EXPECT_LE(std::abs(splash_.frameGeometry().center().y() - screen.center().y()), 1);
}

// Showing the window paints nothing yet: it paints where the start-up processes
// messages, so its first picture already has stage 1 current.
TEST_F(SplashTest, PaintsOnlyWhenMessagesAreProcessed) {
  // Counts paint events reaching the splash; returning false lets each event through, so the
  // splash still paints normally.
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      paints += event->type() == QEvent::Paint;
      return false;
    }
  } counter;
  splash_.installEventFilter(&counter);
  splash_.show();
  EXPECT_EQ(counter.paints, 0);
  splash_.BeginStage(1);
  QCoreApplication::processEvents();
  // Exactly one is expected, so a second repaint during the same processing also fails.
  EXPECT_EQ(counter.paints, 1);
}

TEST_F(SplashTest, Shapes) {
  struct Expected {
    const char* name;
    QRect bounds;
    QColor fill;
    int penWidth;
  };
  // Pen colour is black for every shape and checked below; Shape15, 260 x 232 with a 4-pixel pen,
  // is the frame, one row shorter than the 233-row window, which the Picture test relies on.
  const Expected table[] = {
      {"Shape15", {0, 0, 260, 232}, widgets::clWhite, 4}, {"Shape1", {15, 61, 230, 11}, widgets::clBlack, 1},
      {"Shape2", {15, 85, 230, 1}, widgets::clBlack, 1},  {"Shape3", {15, 103, 230, 5}, widgets::clBlack, 1},
      {"Shape4", {15, 122, 230, 1}, widgets::clBlack, 1}, {"Shape5", {30, 139, 215, 1}, widgets::clBlack, 1},
      {"Shape6", {30, 156, 215, 1}, widgets::clBlack, 1}, {"Shape7", {30, 173, 215, 1}, widgets::clBlack, 1},
      {"Shape8", {15, 190, 230, 1}, widgets::clBlack, 1}, {"Shape9", {15, 207, 230, 1}, widgets::clBlack, 1},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.name);
    const TShape* shape = Find<TShape>(splash_, e.name);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->geometry(), e.bounds);
    EXPECT_EQ(shape->BrushColor(), e.fill);
    EXPECT_EQ(shape->PenColor(), widgets::clBlack);
    EXPECT_EQ(shape->PenWidth(), e.penWidth);
    EXPECT_TRUE(shape->isVisibleTo(&splash_));
  }
}

TEST_F(SplashTest, Labels) {
  struct Expected {
    const char* name;
    QPoint position;  // left and top; for lVersion right edge and top
    const char* caption;
    int pixelSize;
    bool bold;
    QColor color;
    bool visible;
  };
  const QColor text = widgets::clWindowText();
  const std::vector<Expected> table = {
      {"Label1", {16, 12}, "Quorvel", 32, true, widgets::clActiveCaption(), true},
      {"Label3", {15, 73}, "Data provided by the USDA NutrientData Labratory", 9, true, text, true},
      {"Label4", {15, 88}, "Version", 11, true, text, true},
      {"Label6", {15, 124}, "Please Wait, Loading Application...", 11, true, text, true},
      {"Label7", {67, 210}, "See Help | About for more information", 11, false, text, true},
      {"Label14", {30, 141}, "Verifing Settings...", 11, false, widgets::clSilver, true},
      {"Label15", {30, 158}, "Loading Data...", 11, false, widgets::clSilver, true},
      {"Label16", {30, 175}, "Building Indexes...", 11, false, widgets::clSilver, true},
      {"lSettings", {119, 141}, "Done.", 11, false, widgets::clGreen, false},
      {"lData", {119, 158}, "Done.", 11, false, widgets::clGreen, false},
      {"lIndexes", {119, 175}, "Done.", 11, false, widgets::clGreen, false},
      {"lVersion", {245, 88}, "0.9.2.9", 11, false, text, true},
      {"lPre", {137, 45}, "<Pre-Release Version>", 11, false, widgets::clRed, true},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.name);
    const TLabel* label = Label(e.name);
    ASSERT_NE(label, nullptr);
    // Only lVersion may be right-aligned; for it the position column holds the right edge x +
    // width, e.g. 245.
    const bool rightAligned = label->Alignment() == widgets::TextAlignment::Right;
    EXPECT_EQ(rightAligned, e.name == std::string("lVersion"));
    EXPECT_EQ(QPoint(rightAligned ? label->x() + label->width() : label->x(), label->y()), e.position);
    // Each label is sized to its text, so the position and the caption together fix its rectangle.
    EXPECT_EQ(label->size(), label->TextExtent());
    EXPECT_EQ(label->Caption(), e.caption);
    EXPECT_EQ(label->font().pixelSize(), e.pixelSize);
    EXPECT_EQ(label->font().bold(), e.bold);
    EXPECT_EQ(label->TextColor(), e.color);
    // Every label is transparent, so the shapes drawn beneath it show through.
    EXPECT_TRUE(label->Transparent());
    EXPECT_EQ(label->isVisibleTo(&splash_), e.visible);
  }
  // The credit line: one line, left at 15, clear of the pre-release tag.
  const TLabel* credit = Label("Label5");
  // The credit label is checked apart from the table: only its place, that it has one line, and
  // that it ends left of lPre.
  EXPECT_EQ(credit->pos(), QPoint(15, 46));
  EXPECT_FALSE(credit->Caption().contains('\n'));
  // geometry().right() is x + width - 1, so a strict less-than leaves no column shared with lPre.
  EXPECT_LT(credit->geometry().right(), Label("lPre")->x());
}

TEST_F(SplashTest, DrawingOrder) {
  // children() lists siblings in stacking order, bottom first, so later names draw over earlier
  // ones: Shape15 lies under everything and lPre and Label5 on top.
  const char* const order[] = {"Shape15",  "Label1", "Shape1", "Label3", "Shape2",    "Label4", "Shape3",
                               "Label6",   "Label7", "Shape4", "Shape5", "Label14",   "Shape6", "Label15",
                               "Label16",  "Shape7", "Shape8", "Shape9", "lSettings", "lData",  "lIndexes",
                               "lVersion", "Image1", "lPre",   "Label5"};
  std::vector<QString> names;
  // Only widget children are compared; other QObjects owned by the splash are skipped.
  for (QObject* child : splash_.children()) {
    if (child->isWidgetType()) names.push_back(child->objectName());
  }
  // The counts must match before the element loop, which indexes order by the same i.
  ASSERT_EQ(names.size(), std::size(order));
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], order[i]) << i;
}

TEST_F(SplashTest, FormCreateShowsTheProgramsVersion) {
  TLabel* version = Label("lVersion");
  EXPECT_EQ(version->Caption(), "0.9.2.9");
  // The right edge stays at 245 whatever the caption's length.
  EXPECT_EQ(version->x() + version->width(), 245);
  EXPECT_TRUE(Shown(Label("lPre")));
}

// The version label and the pre-release tag follow the executable's own block.
TEST(SplashVersionTest, VersionAndTagFollowTheBuild) {
  RecordedMessageBoxes boxes;
  versioned_copy::ExpectShownForEachBuild([] {
    TForm2 splash;
    const TLabel* version = splash.findChild<TLabel*>("lVersion");
    EXPECT_EQ(version->x() + version->width(), 245);
    return version->Caption().toStdString() +
           (splash.findChild<QWidget*>("lPre")->isVisibleTo(&splash) ? " shown" : " hidden");
  });
  // boxes outlives every splash made inside the lambda, so a box raised by any of them shows here.
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(SplashTest, StagesAdvance) {
  // One call of BeginStage or EndStage and the state expected after it; the two strings list stage
  // numbers as digits, so "12" means stages 1 and 2 and "" none.
  struct Step {
    void (TForm2::*action)(int);
    int stage;
    const char* blackLabels;  // stage labels turned black, by number
    const char* doneMarks;    // done marks shown, by number
    int arrowTop;             // 0: hidden
  };
  // Begin n puts the arrow at stage n's label row (141, 158, 175), end n moves it down to the next
  // row, and after end 3 it hides; stage labels stay black once begun.
  const Step steps[] = {
      {&TForm2::BeginStage, 1, "1", "", 141},     {&TForm2::EndStage, 1, "1", "1", 158},
      {&TForm2::BeginStage, 2, "12", "1", 158},   {&TForm2::EndStage, 2, "12", "12", 175},
      {&TForm2::BeginStage, 3, "123", "12", 175}, {&TForm2::EndStage, 3, "123", "123", 0},
  };
  const char* const labels[] = {"Label14", "Label15", "Label16"};
  const char* const marks[] = {"lSettings", "lData", "lIndexes"};
  // Before any stage the arrow is hidden.
  EXPECT_FALSE(Shown(Arrow()));
  for (const Step& step : steps) {
    (splash_.*step.action)(step.stage);
    SCOPED_TRACE(testing::Message() << (step.action == &TForm2::BeginStage ? "begin " : "end ") << step.stage);
    for (int i = 0; i < 3; ++i) {
      // Digit character for index i: 0 gives '1', matching the step strings.
      const char number = static_cast<char>('1' + i);
      EXPECT_EQ(Label(labels[i])->TextColor(),
                std::string(step.blackLabels).find(number) != std::string::npos ? widgets::clBlack : widgets::clSilver)
          << labels[i];
      EXPECT_EQ(Shown(Label(marks[i])), std::string(step.doneMarks).find(number) != std::string::npos) << marks[i];
    }
    EXPECT_EQ(Shown(Arrow()), step.arrowTop != 0);
    if (step.arrowTop != 0) {
      // The arrow is 25 x 15 at x 10, its top level with the current stage label's top.
      EXPECT_EQ(Arrow()->geometry(), QRect(10, step.arrowTop, 25, 15));
    }
  }
}

TEST_F(SplashTest, Picture) {
  splash_.BeginStage(1);
  // render paints the widget tree into an image without a screen; RGB32 has no alpha to compare.
  QImage image(splash_.size(), QImage::Format_RGB32);
  splash_.render(&image);
  // The frame covers all but the window's last row.
  EXPECT_EQ(image.pixelColor(0, 0), widgets::clBlack);
  // (3, 3) still lies within the 4-pixel pen, (5, 5) past it in the white fill.
  EXPECT_EQ(image.pixelColor(3, 3), widgets::clBlack);
  EXPECT_EQ(image.pixelColor(5, 5), widgets::clWhite);
  EXPECT_EQ(image.pixelColor(100, 232), widgets::clBtnFace());
  // The arrow: white ground at its corner, black outline, green inside.
  EXPECT_EQ(image.pixelColor(10, 141), widgets::clWhite);
  // Offsets are from the arrow's top-left corner, which stage 1 puts at (10, 141).
  EXPECT_EQ(image.pixelColor(10 + 1, 141 + 7), widgets::clBlack);
  EXPECT_EQ(image.pixelColor(10 + 5, 141 + 7), QColor(0, 255, 0));
  EXPECT_EQ(image.pixelColor(10 + 0, 141 + 8), QColor(128, 128, 128));
}

}  // namespace
