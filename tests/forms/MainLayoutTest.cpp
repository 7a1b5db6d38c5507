// The main window's form description: every named control where it belongs,
// in its font and colour, and how the regions follow the window's size.
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QSizeGrip>
#include <QToolButton>

#include "MainWindowFixture.h"
#include "widgets/Colors.h"
#include "widgets/Fonts.h"
#include "widgets/Panel.h"
#include "widgets/Shape.h"

namespace {

using widgets::TLabel;

// How a control's place is checked: all four bounds, or only the edge a
// self-sizing label keeps (x is then its left or its right edge) and its top.
enum class Place { Bounds, LeftEdge, RightEdge };

// Expected font of a control. A null family turns off all three font checks in
// EveryControlInPlaceWithFontAndColour, so the size and bold flag stored with it are then never
// compared.
struct Font {
  const char* family;  // nullptr: not checked
  int pixelSize;
  bool bold;
};

// Used for regions, rules, shapes and panels, whose font is not part of the layout being checked.
constexpr Font kAnyFont{nullptr, 0, false};
constexpr Font kArial11{"Arial", 11, false};
constexpr Font kArial11Bold{"Arial", 11, true};
constexpr Font kArial9Bold{"Arial", 9, true};
constexpr Font kSans11{"MS Sans Serif", 11, false};
constexpr Font kSans11Bold{"MS Sans Serif", 11, true};

// One control's expected state at the design size of 753 x 497. The bounds are relative to the
// parent, since they are compared against geometry(). slack defaults to 0, so Place::Bounds must
// match to the pixel unless an entry sets it, as the tool buttons do with kGlyphRounding.
struct Expected {
  std::string name;
  Place place;
  QRect bounds;
  Font font;
  QColor color;         // text of a label, fill of a shape or panel; invalid: not checked
  const char* caption;  // nullptr: not checked
  int slack = 0;        // pixels a bound may differ by
};

// Text widths here and on the platform the layout was made on may differ by
// the rounding of a glyph.
constexpr int kGlyphRounding = 1;

// Every named control of the layout, at the design size.
std::vector<Expected> ExpectedControls() {
  // Read once while the list is built, so the system colours are those of the palette current at
  // that moment; the fixed colours below do not depend on it.
  const QColor windowText = widgets::clWindowText();
  const QColor green = widgets::clGreen;
  const QColor blue = widgets::clBlue;
  const QColor black = widgets::clBlack;
  // box gives all four bounds; at gives a zero-size rectangle whose top-left alone is used, its x
  // being the left edge for Place::LeftEdge and the right edge for Place::RightEdge.
  const auto box = [](int x, int y, int w, int h) { return QRect(x, y, w, h); };
  const auto at = [](int x, int y) { return QRect(x, y, 0, 0); };
  std::vector<Expected> controls = {
      // Regions of the client area, and the title bar above it.
      {"RxGradientCaption1", Place::Bounds, box(4, 4, 745, 19), kAnyFont, {}, nullptr},
      {"ToolBar1", Place::Bounds, box(0, 0, 745, 22), kAnyFont, {}, nullptr},
      {"StatusBar1", Place::Bounds, box(0, 451, 745, 19), kAnyFont, {}, nullptr},
      {"Panel1", Place::Bounds, box(473, 22, 272, 429), kAnyFont, widgets::clBtnFace(), nullptr},
      {"Panel2", Place::Bounds, box(0, 22, 473, 429), kAnyFont, widgets::clBtnFace(), nullptr},
      // Left pane.
      {"Panel3", Place::Bounds, box(0, 0, 473, 47), kAnyFont, widgets::clBtnFace(), nullptr},
      {"Bevel1", Place::Bounds, box(2, 2, 469, 43), kAnyFont, {}, nullptr},
      {"Label19", Place::LeftEdge, at(12, 12), kArial11, windowText, "Search:"},
      {"Edit1", Place::Bounds, box(52, 8, 304, 22), kArial11, {}, nullptr},
      {"Label24", Place::LeftEdge, at(146, 30), kArial11, windowText, "(Press Enter to Search)"},
      {"Panel4", Place::Bounds, box(0, 47, 473, 382), kAnyFont, widgets::clBtnFace(), nullptr},
      {"DBGrid1", Place::Bounds, box(2, 2, 469, 378), kArial11, {}, nullptr},
      // Right pane.
      {"Bevel2", Place::Bounds, box(4, 2, 264, 443), kAnyFont, {}, nullptr},
      {"SpeedButton1", Place::Bounds, box(6, 4, 74, 21), kArial11, {}, "Quorvel"},
      {"SpeedButton2", Place::Bounds, box(80, 4, 51, 21), kArial11, {}, "Vitamins"},
      {"SpeedButton3", Place::Bounds, box(131, 4, 71, 21), kArial11, {}, "Amino Acids"},
      {"SpeedButton4", Place::Bounds, box(202, 4, 64, 21), kArial11, {}, "Fatty Acids"},
      {"Panel5", Place::Bounds, box(7, 26, 258, 389), kAnyFont, widgets::clBtnFace(), nullptr},
      // Label page.
      {"Shape15", Place::Bounds, box(4, 4, 249, 360), kAnyFont, widgets::clWhite, nullptr},
      {"Label1", Place::LeftEdge, at(16, 6), {"Arial", 32, true}, widgets::clActiveCaption(), "Quorvel"},
      {"Label2", Place::LeftEdge, at(16, 38), kArial11, windowText, "Serving"},
      {"Label5", Place::LeftEdge, at(57, 38), kArial11, windowText, "1"},
      {"RxLookupEdit1", Place::Bounds, box(55, 38, 121, 19), kArial11, {}, nullptr},
      {"Label87", Place::LeftEdge, at(180, 38), kArial11, windowText, "Size"},
      {"DBText2", Place::LeftEdge, at(204, 38), kArial11, green, nullptr},
      {"Shape1", Place::Bounds, box(16, 57, 225, 11), kAnyFont, black, nullptr},
      {"Label3", Place::LeftEdge, at(17, 69), kArial9Bold, windowText, "Amount Per Serving"},
      {"Label4Rule", Place::Bounds, box(16, 81, 225, 1), kAnyFont, black, nullptr},
      {"Label4", Place::LeftEdge, at(16, 84), kSans11Bold, windowText, "Calories"},
      {"lCal", Place::LeftEdge, at(68, 84), kArial11, windowText, "lCal"},
      {"lFatCal", Place::RightEdge, at(241, 84), kArial11, windowText, "lFatCal"},
      {"Label13Rule", Place::Bounds, box(16, 99, 225, 5), kAnyFont, black, nullptr},
      {"Label13", Place::RightEdge, at(241, 106), kArial9Bold, blue, "% Daily Value*"},
      {"Label20", Place::Bounds, box(35, 364, 186, 29), kArial9Bold, windowText,
       "* Percent Daily Values are based on a 2,000 calorie diet."},
      // Vitamins page.
      {"pnlVitamins", Place::Bounds, box(5, 68, 247, 294), kAnyFont, widgets::clWhite, nullptr},
      {"Label33", Place::RightEdge, at(236, 1), kArial9Bold, blue, "% Daily Value*"},
      {"VitaminsBottomRule", Place::Bounds, box(11, 279, 225, 1), kAnyFont, black, nullptr},
      // Tool bar: its buttons size themselves to their captions.
      {"ToolButton1", Place::Bounds, box(0, 0, 27, 22), kArial11, {}, "&File", kGlyphRounding},
      {"ToolButton2", Place::Bounds, box(27, 0, 48, 22), kArial11, {}, "&Options", kGlyphRounding},
      {"ToolButton3", Place::Bounds, box(75, 0, 46, 22), kArial11, {}, "&Search", kGlyphRounding},
      {"ToolButton4", Place::Bounds, box(121, 0, 32, 22), kArial11, {}, "&Help", kGlyphRounding},
      {"Label21", Place::Bounds, box(153, 0, 41, 22), kArial11, windowText, "User: "},
      {"ComboBox1", Place::LeftEdge, at(194, 0), kArial11, {}, nullptr},
  };

  // The label's rows: the rule above, the caption, the value and the percent.
  struct Row {
    // One row of the label page: rule is checked whole, captionAt gives the caption's top-left,
    // and the value and percent share the caption's y; main selects bold caption text.
    QRect rule;
    const char* captionName;
    const char* caption;
    bool main;
    QPoint captionAt;
    const char* valueName;
    int valueX;
    const char* percentName;  // nullptr: none
  };
  // Each row adds three or four entries: a rule named captionName + "Rule", the caption, the
  // value, and the percent when percentName is set. With 14 rows that is 42 entries plus the 8
  // percents.
  const Row rows[] = {
      {{16, 118, 225, 1}, "Label6", "Total Fat", true, {16, 120}, "lFat", 73, "lFatPer"},
      {{31, 135, 210, 1}, "Label14", "Saturated Fat", false, {31, 137}, "lSatFat", 100, "lSatFatPer"},
      {{31, 152, 210, 1}, "Label15", "Polyunsaturated Fat", false, {31, 154}, "lPFat", 131, nullptr},
      {{31, 169, 210, 1}, "Label16", "Monunsaturated Fat", false, {31, 171}, "lMFat", 132, nullptr},
      {{16, 186, 225, 1}, "Label7", "Cholesterol", true, {16, 188}, "lCho", 86, "lChoPer"},
      {{16, 203, 225, 1}, "Label8", "Sodium", true, {16, 205}, "lNa", 64, "lNaPer"},
      {{16, 220, 225, 1}, "Label9", "Potassium", true, {16, 222}, "lK", 80, "lKPer"},
      {{16, 237, 225, 1}, "Label10", "Total Carbohydrate", true, {16, 239}, "lCarb", 131, "lCarbPer"},
      {{31, 254, 210, 1}, "Label17", "Detary Fiber", false, {31, 256}, "lFib", 94, "lFibPer"},
      {{32, 271, 210, 1}, "Label18", "Sugar", false, {31, 273}, "lSugar", 66, nullptr},
      {{16, 288, 225, 1}, "Label11", "Protein", true, {16, 290}, "lProt", 63, nullptr},
      {{16, 305, 225, 4}, "Label22", "Water", true, {16, 311}, "lWater", 59, nullptr},
      {{16, 326, 225, 1}, "Label23", "Alcohol", true, {16, 328}, "lAlcohol", 67, nullptr},
      {{16, 343, 225, 1}, "Label27", "Caffiene", true, {16, 345}, "lCaffiene", 70, nullptr},
  };
  for (const Row& row : rows) {
    controls.push_back({std::string(row.captionName) + "Rule", Place::Bounds, row.rule, kAnyFont, black, nullptr});
    const QPoint& c = row.captionAt;
    // Main rows such as "Total Fat" have a bold caption; indented ones such as "Saturated Fat" (x
    // 31) have a plain one.
    controls.push_back({row.captionName, Place::LeftEdge, at(c.x(), c.y()), row.main ? kSans11Bold : kSans11,
                        windowText, row.caption});
    // Before any food is loaded a value label shows its design caption. lWater's is its own name,
    // and every other value's is "Label5".
    const char* design = std::string_view(row.valueName) == "lWater" ? "lWater" : "Label5";
    controls.push_back({row.valueName, Place::LeftEdge, at(row.valueX, c.y()), kArial11, green, design});
    if (row.percentName != nullptr) {
      // Every percent's right edge is at 241, the same edge lFatCal keeps, and its design caption
      // is "lFatCal".
      controls.push_back({row.percentName, Place::RightEdge, at(241, c.y()), kArial11Bold, blue, "lFatCal"});
    }
  }

  struct VitaminRow {
    const char* captionName;
    const char* caption;
    const char* valueName;
    const char* percentName;
  };
  // Caption, value and percent names for the vitamins page, top to bottom. Row order sets each
  // row's y, so inserting a row shifts every row after it.
  const VitaminRow vitamins[] = {
      {"Label25", "Vitamin A", "la", "Label53"},       {"Label34", "Vitamin B6", "lb6", "Label54"},
      {"Label35", "Vitamin B12", "lb12", "Label55"},   {"Label36", "Vitamin C", "lc", "Label56"},
      {"Label28", "Calcium", "lCa", "Label57"},        {"Label29", "Copper", "lCo", "Label58"},
      {"Label30", "Vitamin D", "ld", "Label74"},       {"Label31", "Vitamin E", "le", "Label75"},
      {"Label37", "Folate", "lFolate", "Label76"},     {"Label32", "Iron", "lIron", "Label77"},
      {"Label61", "Magnesium", "lMag", "Label78"},     {"Label62", "Manganese", "lMang", "Label79"},
      {"Label66", "Niacin", "lNaicin", "Label80"},     {"Label67", "Pantothenic acid", "lpa", "Label81"},
      {"Label59", "Phosphorus", "lPhos", "Label82"},   {"Label65", "Ribaflavin", "lRib", "Label83"},
      {"Label63", "Selenium", "lSeleniun", "Label84"}, {"Label64", "Thiamin", "lThiamin", "Label85"},
      {"Label60", "Zinc", "lZinc", "Label86"},
  };
  // Rows step 14 pixels from y 14, so the 19 rows run from 14 to 266, each rule one pixel above
  // its caption.
  int y = 14;
  for (const VitaminRow& row : vitamins) {
    const int ruleY = y - 1;
    // Two rules differ from the usual x 11 and width 225. The ninth row (Folate, y 126) has its
    // rule at 125, 224 wide. The sixteenth (Ribaflavin, y 224) has its rule at 223, starting at x
    // 12 and 224 wide.
    const QRect rule = ruleY == 125   ? box(11, 125, 224, 1)
                       : ruleY == 223 ? box(12, 223, 224, 1)
                                      : box(11, ruleY, 225, 1);
    controls.push_back({std::string(row.captionName) + "Rule", Place::Bounds, rule, kAnyFont, black, nullptr});
    controls.push_back({row.captionName, Place::LeftEdge, at(11, y), kSans11, windowText, row.caption});
    // Values keep their right edge at 159 and percents at 235, both self-sizing from that edge.
    controls.push_back({row.valueName, Place::RightEdge, at(159, y), kArial11, green, "Label5"});
    controls.push_back({row.percentName, Place::RightEdge, at(235, y), kArial11Bold, blue, "lFatCal"});
    y += 14;
  }
  return controls;
}

// The colour an Expected entry means: a label's text colour, a shape's brush, or otherwise the
// palette's Window colour, which is what the panels' fill is compared with.
QColor ColorOf(const QWidget& control) {
  if (const auto* label = qobject_cast<const TLabel*>(&control)) return label->TextColor();
  if (const auto* shape = dynamic_cast<const widgets::TShape*>(&control)) return shape->BrushColor();
  return control.palette().color(QPalette::Window);
}

// Empty for anything but a label or a button, so an Expected caption given for another kind of
// control can never match.
QString CaptionOf(const QWidget& control) {
  if (const auto* label = qobject_cast<const TLabel*>(&control)) return label->Caption();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
  return {};
}

// The window before any food is loaded: every label shows its design caption.
class MainLayoutTest : public ::testing::Test {
 protected:
  // Waits for the window to be exposed before clicking, so that the clicks reach a shown window.
  void SetUp() override {
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    // The vitamins page's rows are made when it is first shown: look at it once, then go back.
    QTest::mouseClick(Find<QToolButton>("SpeedButton2"), Qt::LeftButton);
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
  }

  // Looks a control up by object name anywhere under the form. A miss is a non-fatal failure and
  // returns null, which EveryControlInPlaceWithFontAndColour skips past.
  template <class Widget = QWidget>
  Widget* Find(const char* name) {
    auto* widget = form_.findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr) ADD_FAILURE() << "no control " << name;
    return widget;
  }

  // Declared before form_, so it is constructed before the window and destroyed after it.
  RecordedMessageBoxes boxes_;
  TForm1 form_;
};

TEST_F(MainLayoutTest, WindowSettings) {
  EXPECT_EQ(form_.objectName(), "Form1");
  EXPECT_EQ(form_.size(), QSize(753, 497));
  EXPECT_TRUE(form_.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(form_.minimumSize(), QSize(0, 0));
  // No larger than the desktop.
  EXPECT_EQ(form_.maximumSize(), QGuiApplication::primaryScreen()->virtualSize());
  EXPECT_EQ(form_.palette().color(QPalette::Window), widgets::clWhite);
  EXPECT_EQ(form_.font().family(), widgets::PlatformFont("Arial", 11).family());
  EXPECT_EQ(form_.font().pixelSize(), 11);
  EXPECT_FALSE(form_.windowIcon().isNull());
  EXPECT_TRUE(form_.windowTitle().isEmpty());
  // Centred on the screen when first shown.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // A pixel of tolerance per axis, for the halving of an odd difference between frame and screen
  // sizes.
  EXPECT_LE(std::abs(form_.frameGeometry().center().x() - screen.center().x()), 1);
  EXPECT_LE(std::abs(form_.frameGeometry().center().y() - screen.center().y()), 1);
}

// SCOPED_TRACE puts the control's name on every failure of its checks, since one loop covers all
// entries.
TEST_F(MainLayoutTest, EveryControlInPlaceWithFontAndColour) {
  for (const Expected& e : ExpectedControls()) {
    SCOPED_TRACE(e.name);
    const QWidget* control = Find(e.name.c_str());
    if (control == nullptr) continue;
    const QRect at = control->geometry();
    switch (e.place) {
      case Place::Bounds:
        // All four bounds are held to the entry's slack. With kGlyphRounding, ToolButton2's width
        // passes anywhere from 47 to 49.
        for (const auto& [actual, expected] : {std::pair{at.x(), e.bounds.x()},
                                               {at.y(), e.bounds.y()},
                                               {at.width(), e.bounds.width()},
                                               {at.height(), e.bounds.height()}}) {
          EXPECT_LE(std::abs(actual - expected), e.slack)
              << "bounds " << at.x() << "," << at.y() << " " << at.width() << "x" << at.height();
        }
        break;
      case Place::LeftEdge:
        // Only the top-left is compared: a self-sizing label's width follows its text and font.
        EXPECT_EQ(at.topLeft(), e.bounds.topLeft());
        break;
      case Place::RightEdge:
        // The right edge is x + width, one past the last pixel. lFatCal at 241 therefore ends with
        // its pixel 240, wherever its text makes it start.
        EXPECT_EQ(at.x() + at.width(), e.bounds.x());
        EXPECT_EQ(at.y(), e.bounds.y());
        break;
    }
    if (e.font.family != nullptr) {
      // The family is compared with what PlatformFont maps the design family to, so a substituted
      // family on this platform still matches.
      EXPECT_EQ(control->font().family(), widgets::PlatformFont(e.font.family, e.font.pixelSize).family());
      EXPECT_EQ(control->font().pixelSize(), e.font.pixelSize);
      EXPECT_EQ(control->font().bold(), e.font.bold);
    }
    if (e.color.isValid()) {
      EXPECT_EQ(ColorOf(*control), e.color);
    }
    if (e.caption != nullptr) {
      EXPECT_EQ(CaptionOf(*control), QString::fromLatin1(e.caption));
    }
  }
}

// Only direct children of each page are checked; labels inside a nested widget are not.
TEST_F(MainLayoutTest, LabelsOnThePagesAreTransparent) {
  for (const char* page : {"Panel5", "pnlVitamins"}) {
    for (const TLabel* label : Find(page)->findChildren<TLabel*>(Qt::FindDirectChildrenOnly)) {
      EXPECT_TRUE(label->Transparent()) << label->objectName().toStdString();
    }
  }
}

// Still hidden after SetUp's visit to the vitamins page, so the visit must leave the page and
// these labels hidden again.
TEST_F(MainLayoutTest, HiddenAtStart) {
  for (const char* name : {"pnlVitamins", "Label21", "ComboBox1", "Label53", "Label74", "Label86"}) {
    EXPECT_TRUE(Find(name)->isHidden()) << name;
  }
  const auto* users = Find<QComboBox>("ComboBox1");
  ASSERT_EQ(users->count(), 2);
  EXPECT_EQ(users->itemText(0), "<Default User>");
  EXPECT_EQ(users->itemText(1), "<Add New User>");
  EXPECT_FALSE(users->isEditable());
}

// At the design width of 745 the panels split at 160 and 210, and the last runs on past 700 up to
// the size grip.
TEST_F(MainLayoutTest, StatusBarPanels) {
  const auto* bar = Find<widgets::TStatusBar>("StatusBar1");
  ASSERT_EQ(bar->PanelCount(), 3);
  EXPECT_EQ(bar->PanelRect(0).left(), 0);
  EXPECT_LT(bar->PanelRect(0).right(), 160);
  EXPECT_EQ(bar->PanelRect(1).left(), 160);
  EXPECT_LT(bar->PanelRect(1).right(), 210);
  EXPECT_EQ(bar->PanelRect(2).left(), 210);
  EXPECT_GT(bar->PanelRect(2).right(), 700);  // to the size grip
  EXPECT_EQ(bar->findChildren<QSizeGrip*>().size(), 1);
}

// Qt warnings are collected while the window shrinks, and any at all fail the test.
TEST_F(MainLayoutTest, ANarrowWindowDrawsTheLastStatusPanelZeroWide) {
  // Static because the handler must be a captureless lambda that converts to a plain
  // QtMessageHandler; clearing it keeps repeated runs from seeing old text.
  static QStringList warnings;
  warnings.clear();
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
  const auto* bar = Find<widgets::TStatusBar>("StatusBar1");
  // Each width is narrower than the one before; the last panel's width must never go below zero,
  // whatever the fixed first two panels take.
  for (const int width : {216, 200, 150, 60}) {
    SCOPED_TRACE(width);
    form_.resize(width, 300);
    QCoreApplication::processEvents();
    EXPECT_GE(bar->PanelRect(2).width(), 0);
    // Painting happens only on demand, so the grab is what makes a zero-wide panel's drawing run
    // while the handler is installed.
    form_.grab();  // paints the bar
  }
  // The previous handler comes back before the final checks, so their own output goes through it.
  qInstallMessageHandler(previous);
  // By 60 pixels wide the last panel has no room left and is exactly zero wide.
  EXPECT_EQ(bar->PanelRect(2).width(), 0);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

TEST_F(MainLayoutTest, FoodListOptions) {
  const widgets::TDBGrid* grid = Find<widgets::TDBGrid>("DBGrid1");
  EXPECT_FALSE(grid->showGrid());
  EXPECT_TRUE(grid->verticalHeader()->isHidden());
  EXPECT_FALSE(grid->horizontalHeader()->isHidden());
  EXPECT_EQ(grid->model()->columnCount(), 1);
  EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Food Item");
  EXPECT_EQ(grid->horizontalHeader()->font().pixelSize(), 11);
  EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(grid->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_FALSE(grid->horizontalHeader()->sectionsMovable());
  EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
  EXPECT_EQ(grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
  // The selected row looks the same without the focus.
  const QPalette& colours = grid->palette();
  // Inactive selection colours are compared with active ones, so the current row keeps its
  // highlight when the focus moves to another control.
  EXPECT_EQ(colours.color(QPalette::Inactive, QPalette::Highlight),
            colours.color(QPalette::Active, QPalette::Highlight));
  EXPECT_EQ(colours.color(QPalette::Inactive, QPalette::HighlightedText),
            colours.color(QPalette::Active, QPalette::HighlightedText));
}

// Across resizes, only the left pane and the food column change, while the right pane and its
// label page stay as designed.
TEST_F(MainLayoutTest, ColumnFollowsTheWindowAndTheRightPaneKeepsItsWidth) {
  const QWidget* rightPane = Find("Panel1");
  const QWidget* leftPane = Find("Panel2");
  const widgets::TDBGrid* grid = Find<widgets::TDBGrid>("DBGrid1");
  const QRect labelPage = Find("Panel5")->geometry();
  const QRect box = Find("Shape15")->geometry();
  // At the design size the column is already the grid's width less 20.
  EXPECT_EQ(grid->columnWidth(0), 449);

  // Larger and smaller than designed, within the test's 800 x 600 screen.
  for (const QSize size : {QSize(793, 597), QSize(600, 380), QSize(320, 200), QSize(753, 497)}) {
    SCOPED_TRACE(size.width());
    form_.resize(size);
    QCoreApplication::processEvents();
    // The client area is 8 pixels narrower than the window. The right pane's height leaves out the
    // 22-pixel tool bar, the 19-pixel status bar and 27 more pixels. At 753 x 497 that gives 745 -
    // 272 = 473 for x and 497 - 68 = 429 for the height, as in the design list.
    const int clientWidth = size.width() - 8;
    EXPECT_EQ(rightPane->geometry(), QRect(clientWidth - 272, 22, 272, size.height() - 27 - 22 - 19));
    EXPECT_EQ(leftPane->width(), clientWidth - 272);
    // The column tracks the grid's width less 20 and is clamped at 0.
    EXPECT_EQ(grid->columnWidth(0), std::max(grid->width() - 20, 0));
    EXPECT_EQ(Find("Panel5")->geometry(), labelPage);
    EXPECT_EQ(Find("Shape15")->geometry(), box);
  }
}

// At 290 wide the client area is 282 and the left pane only 10, so the grid is under 20 wide and
// the clamp applies.
TEST_F(MainLayoutTest, ANarrowGridShowsNoColumnRatherThanANegativeOne) {
  form_.resize(290, 300);
  QCoreApplication::processEvents();
  const widgets::TDBGrid* grid = Find<widgets::TDBGrid>("DBGrid1");
  ASSERT_LT(grid->width(), 20);
  EXPECT_EQ(grid->columnWidth(0), 0);
}

// The page buttons act as an exclusive pair between the label and vitamins pages; the other two
// stay disabled.
TEST_F(MainLayoutTest, PageButtonsShowOnePageAtATime) {
  auto* labelButton = Find<QToolButton>("SpeedButton1");
  auto* vitaminsButton = Find<QToolButton>("SpeedButton2");
  const QWidget* vitamins = Find("pnlVitamins");
  for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4"}) {
    EXPECT_TRUE(Find<QToolButton>(name)->autoRaise()) << name;                // flat
    EXPECT_EQ(Find<QToolButton>(name)->focusPolicy(), Qt::TabFocus) << name;  // the keyboard reaches them
  }
  EXPECT_TRUE(labelButton->isChecked());

  // After each click: whether the label button is down and whether the vitamins page shows. The
  // vitamins button is expected to be down exactly when the label button is not.
  struct Step {
    const char* click;
    bool labelDown;
    bool vitaminsShown;
  };
  const Step steps[] = {
      {"SpeedButton2", false, true},  // to the vitamins
      {"SpeedButton2", false, true},  // the button already down stays down
      {"SpeedButton3", false, true},  // disabled: nothing
      {"SpeedButton4", false, true},  // disabled: nothing
      {"SpeedButton1", true, false},  // back to the label
      {"SpeedButton1", true, false},
  };
  // Steps run in order on one window, so each expectation depends on the page the previous step
  // left current.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.click);
    QTest::mouseClick(Find<QToolButton>(step.click), Qt::LeftButton);
    EXPECT_EQ(labelButton->isChecked(), step.labelDown);
    EXPECT_EQ(vitaminsButton->isChecked(), !step.labelDown);
    EXPECT_EQ(vitamins->isVisible(), step.vitaminsShown);
  }
  // Checked at the end so the two steps that clicked these buttons are known to have hit disabled
  // controls.
  EXPECT_FALSE(Find<QToolButton>("SpeedButton3")->isEnabled());
  EXPECT_FALSE(Find<QToolButton>("SpeedButton4")->isEnabled());
}

}  // namespace
