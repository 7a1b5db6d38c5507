// The main window's form description: every control with its name, place,
// font and colour. Positions are pixels relative to the parent control.

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstddef>
#include <ranges>
#include <string_view>

#include "core/HandlerGuard.h"
#include "forms/ContentScroll.h"
#include "forms/FormKit.h"
#include "forms/main.h"
#include "label/NutrientRows.h"
#include "resources/ProgramIcon.h"
#include "widgets/Colors.h"
#include "widgets/DBGrid.h"
#include "widgets/DBText.h"
#include "widgets/DataGridModel.h"
#include "widgets/Fonts.h"
#include "widgets/GradientCaption.h"
#include "widgets/Label.h"
#include "widgets/LookupEdit.h"
#include "widgets/OneLineValidator.h"
#include "widgets/Panel.h"
#include "widgets/SizingBorder.h"
#include "widgets/StatusBar.h"
#include "widgets/ToolBar.h"
#include "widgets/UndoBound.h"

namespace {

using widgets::TextAlignment;
using widgets::TLabel;
using widgets::TPanel;

// The window's outer size, title bar and sizing frame included.
constexpr QSize kWindowSize{753, 497};
constexpr int kRightPaneWidth = 272;
constexpr int kSearchBarHeight = 47;
constexpr int kPaneBorder = 2;
constexpr int kDesignColumnWidth = 340;
constexpr QRect kSearchBox{52, 8, 304, 22};

using forms::Ink;
using forms::Text;
using forms::TextLook;

constexpr TextLook kWindowTextLook{"Arial", 11, false, Ink::WindowText};
constexpr forms::Form kForm{"Form1", nullptr, kWindowSize, false, &kWindowTextLook, Ink::White};
constexpr TextLook kHeading{"Arial", 32, true, Ink::ActiveCaption};
constexpr TextLook kSmallBold{"Arial", 9, true, Ink::WindowText};
constexpr TextLook kPercentHeading{"Arial", 9, true, Ink::Blue};
constexpr TextLook kRowCaption{"MS Sans Serif", 11, false, Ink::WindowText};
constexpr TextLook kMainRowCaption{"MS Sans Serif", 11, true, Ink::WindowText};
constexpr TextLook kPlainValue{"Arial", 11, false, Ink::WindowText};
constexpr TextLook kValue{"Arial", 11, false, Ink::Green};
constexpr TextLook kPercent{"Arial", 11, true, Ink::Blue};

// A self-sizing label that keeps its left edge at x, or its right edge when right-aligned.
constexpr Text At(const char* name, const char* caption, const TextLook& look, int x, int y,
                  TextAlignment alignment = TextAlignment::Left) {
  return {name, caption, &look, {x, y, 0, 0}, alignment};
}

// The tool bar: the menus, and a user choice that nothing shows yet.
constexpr forms::MenuItem kFileMenu{"File1", "&File"};
constexpr forms::MenuItem kExitItem{"Exit1", "&Exit"};
constexpr forms::MenuItem kOptionsMenu{"Options1", "&Options"};
constexpr forms::MenuItem kUserSettingsItem{"UserSettings1", "&User Settings"};
constexpr forms::MenuItem kDietsMenu{"Diets1", "&Diets"};
// The programme names of Options > Diets, then the generic diets.
constexpr forms::MenuItem kDiets[] = {
    {"KestrelSlim1", "&Kestrel Slim"}, {"MarloweMethod1", "&Marlowe Method"},
    {"Thinleaf1", "&Thinleaf"},        {"PellbrookPlan1", "&Pellbrook Plan"},
    {"Zenvora1", "&Zenvora"},          {"Quillon301", "&Quillon 30"},
    {"LowFat1", "&Low-Fat"},           {"Diabetic1", "&Diabetic"},
};
constexpr forms::MenuItem kSearchMenu{"Search1", "&Search"};
constexpr forms::MenuItem kSearchOptions[] = {
    {"CaseInsensitive1", "&Case Insensitive"},
    {"ExactMatch1", "Exact Match"},
    {"UseAND1", "Use AND"},
};
constexpr forms::MenuItem kHelpMenu{"Help1", "&Help"};
constexpr forms::MenuItem kAboutItem{"About1", "&About"};
constexpr Text kUserCaption{.name = "Label21",
                            .caption = "User: ",
                            .look = &forms::kWindowFont,
                            .bounds = {153, 0, 41, 22},
                            .alignment = TextAlignment::Right,
                            .transparent = false,
                            .size = forms::TextSize::Fixed,
                            .layout = widgets::TextLayout::Center};

// The search bar.
constexpr forms::Bevel kSearchBevel{"Bevel1", {}};
constexpr Text kSearchCaption{.name = "Label19",
                              .caption = "Search:",
                              .look = &forms::kWindowFont,
                              .bounds = {12, 12, 0, 0},
                              .transparent = false};
constexpr Text kSearchHint{.name = "Label24",
                           .caption = "(Press Enter to Search)",
                           .look = &forms::kWindowFont,
                           .bounds = {146, 30, 0, 0},
                           .transparent = false};

// The page buttons over the label page.
constexpr forms::Bevel kPagesBevel{"Bevel2", {4, 2, 264, 443}};
constexpr forms::PageButton kLabelPageButton{"SpeedButton1", "Quorvel", {6, 4, 74, 21}};
constexpr forms::PageButton kVitaminsPageButton{"SpeedButton2", "Vitamins", {80, 4, 51, 21}};
constexpr forms::PageButton kAminoAcidsPageButton{"SpeedButton3", "Amino Acids", {131, 4, 71, 21}, false};
constexpr forms::PageButton kFattyAcidsPageButton{"SpeedButton4", "Fatty Acids", {202, 4, 64, 21}, false};

// The label page (Panel5): the bars above and below the serving line and the
// texts above its rows; its box and the footnote follow the rows.
constexpr forms::Rule kServingBar{"Shape1", {16, 57, 225, 11}};
constexpr Text kTitle = At("Label1", "Quorvel", kHeading, 16, 6);
constexpr Text kServingCaption = At("Label2", "Serving", forms::kWindowFont, 16, 38);
// The serving line's "1", covered by the selector while it shows.
constexpr Text kServingCount = At("Label5", "1", forms::kWindowFont, 57, 38);
constexpr Text kSizeCaption = At("Label87", "Size", forms::kWindowFont, 180, 38);
constexpr Text kAmountPerServing = At("Label3", "Amount Per Serving", kSmallBold, 17, 69);
// The percent column's heading and the bar above it, made with the Calories row.
constexpr Text kDailyValueHeading = At("Label13", "% Daily Value*", kPercentHeading, 241, 106, TextAlignment::Right);
constexpr forms::Rule kDailyValueBar{"Label13Rule", {16, 99, 225, 5}};
constexpr int kCaptionX = 16;
constexpr int kSubCaptionX = 31;
constexpr int kPercentRight = 241;

// Where a row of the label page stands, said from the row above it, so that
// the rows below a row added or moved follow it: how far its top is below the
// top of the row above (the first row's: below the page's top) and its
// value's left edge. A black rule above the row spans from its caption to the
// percent column's right edge, 1 pixel thick with its top 2 pixels above the
// row's, unless the place says otherwise. Value and percent labels show their
// design captions until the first food is shown.
struct LabelPagePlace {
  std::string_view value;
  int down;
  int valueX;
  const char* designCaption = "Label5";
  int ruleUp = 2;
  int ruleThickness = 1;
  int ruleLeft = 0;  // 0: the caption's left edge
};

// One for each row of kNutrientRows on the label page, in the same order.
constexpr LabelPagePlace kLabelPagePlaces[] = {
    {.value = "lCal", .down = 84, .valueX = 68, .designCaption = "lCal", .ruleUp = 3},
    {"lFat", 36, 73},
    {"lSatFat", 17, 100},
    {"lPFat", 17, 131},
    {"lMFat", 17, 132},
    {"lCho", 17, 86},
    {"lNa", 17, 64},
    {"lK", 17, 80},
    {"lCarb", 17, 131},
    {"lFib", 17, 94},
    {.value = "lSugar", .down = 17, .valueX = 66, .ruleLeft = 32},
    {"lProt", 17, 63},
    {.value = "lWater", .down = 21, .valueX = 59, .designCaption = "lWater", .ruleUp = 6, .ruleThickness = 4},
    {"lAlcohol", 17, 67},
    {"lCaffiene", 17, 70},
};

constexpr bool OnLabelPage(const label::NutrientRow& row) { return row.style != label::RowStyle::Vitamin; }

static_assert(std::ranges::equal(label::kNutrientRows | std::views::filter(OnLabelPage), kLabelPagePlaces,
                                 [](const label::NutrientRow& row, const LabelPagePlace& place) {
                                   return row.value == place.value;
                                 }),
              "the label page's places name its rows of kNutrientRows, in their order");

// A label-page row as placed: the index of its nutrient row, its top, its value's left edge and its rule.
struct PlacedRow {
  std::size_t row;
  int y;
  int valueX;
  const char* designCaption;
  QRect rule;
};

constexpr auto kPlacedRows = [] {
  std::array<PlacedRow, std::size(kLabelPagePlaces)> placed{};
  std::size_t next = 0;
  int y = 0;
  for (std::size_t i = 0; i < label::kNutrientRowCount; ++i) {
    const label::NutrientRow& row = label::kNutrientRows[i];
    if (!OnLabelPage(row)) continue;
    const LabelPagePlace& place = kLabelPagePlaces[next];
    y += place.down;
    const int captionX = row.style == label::RowStyle::Main ? kCaptionX : kSubCaptionX;
    const QRect rule(place.ruleLeft != 0 ? place.ruleLeft : captionX, y - place.ruleUp, kPercentRight - captionX,
                     place.ruleThickness);
    placed[next++] = {i, y, place.valueX, place.designCaption, rule};
  }
  return placed;
}();

// Below the rows: the footnote stands 19 pixels under the last row's top, the
// label's box closes on the footnote's top, and the page ends 25 pixels below it.
constexpr int kFootnoteY = kPlacedRows.back().y + 19;
constexpr int kLabelPageHeight = kFootnoteY + 25;
constexpr QRect kLabelPage{7, 26, 258, kLabelPageHeight};
constexpr forms::Shape kLabelBox{"Shape15", {4, 4, 249, kFootnoteY - 4}, Ink::White};
constexpr Text kFootnote{.name = "Label20",
                         .caption = "* Percent Daily Values are based on a 2,000 calorie diet.",
                         .look = &kSmallBold,
                         .bounds = {35, kFootnoteY, 186, 29},
                         .alignment = TextAlignment::Center,
                         .size = forms::TextSize::FixedWrapped};
// The vitamins page covers the rows, from just below the black bar to 2 pixels above the footnote.
constexpr int kVitaminsPageTop = kServingBar.bounds.y() + kServingBar.bounds.height();
constexpr QRect kVitaminsPageBounds{5, kVitaminsPageTop, 247, kFootnoteY - 2 - kVitaminsPageTop};

// The vitamins page: one row every 14 pixels, each with a caption, a value and
// a percent label that is never shown.
constexpr int kVitaminFirstRowY = 14;
constexpr int kVitaminRowPitch = 14;
constexpr int kVitaminCaptionX = 11;
constexpr int kVitaminValueRight = 159;
constexpr int kVitaminPercentRight = 235;
constexpr Text kVitaminsDailyValueHeading{
    "Label33", "% Daily Value*", &kPercentHeading, {236, 1, 0, 0}, TextAlignment::Right};

// The rules that are a pixel short, by the row they stand above.
struct ShortRule {
  std::string_view value;
  int left;
  int width;
};
constexpr ShortRule kShortVitaminRules[] = {{"lFolate", 11, 224}, {"lRib", 12, 224}};
static_assert(std::ranges::all_of(kShortVitaminRules,
                                  [](const ShortRule& rule) {
                                    return std::ranges::any_of(label::kNutrientRows,
                                                               [&](const label::NutrientRow& row) {
                                                                 return row.value == rule.value && !OnLabelPage(row);
                                                               });
                                  }),
              "each short rule stands above a row of the vitamins page");

// The rule above the row whose value is named, at y; an empty name: the rule below the last row.
QRect VitaminRuleAbove(std::string_view value, int rowY) {
  for (const ShortRule& rule : kShortVitaminRules) {
    if (rule.value == value) return QRect(rule.left, rowY - 1, rule.width, 1);
  }
  return QRect(11, rowY - 1, 225, 1);
}

constexpr const char* kAuthorCredit = "   by the Quorvel team";

QString NameOf(std::string_view name) { return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())); }

// A label named and captioned from the rows' table.
TLabel* MakeRowText(QWidget* parent, std::string_view name, std::string_view caption, const TextLook& look, int x,
                    int y, TextAlignment alignment) {
  return forms::MakeText(parent, NameOf(name), NameOf(caption), look, QRect(x, y, 0, 0), alignment, true);
}

QString RuleNameOf(const label::NutrientRow& row) { return NameOf(row.captionControl) + QStringLiteral("Rule"); }

QVBoxLayout* StackIn(QWidget* parent, int border) {
  auto* stack = new QVBoxLayout(parent);
  stack->setContentsMargins(border, border, border, border);
  stack->setSpacing(0);
  return stack;
}

}  // namespace

void TForm1::CreateControls() {
  forms::MakeForm(*this, kForm);
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setWindowIcon(QIcon(resources::ProgramIcon()));
  new widgets::SizingBorder(this);

  CreateTitleBar();
  clientArea_ = new QWidget(this);
  QVBoxLayout* frame = StackIn(this, 0);
  frame->addWidget(RxGradientCaption1);
  frame->addWidget(clientArea_, 1);

  CreateMenus();
  StatusBar1 = new widgets::TStatusBar(QStringLiteral("StatusBar1"), {160, 50}, clientArea_);
  auto* Panel2 = new TPanel(QStringLiteral("Panel2"), clientArea_);
  auto* Panel1 = new TPanel(QStringLiteral("Panel1"), clientArea_);
  Panel1->setFixedWidth(kRightPaneWidth);

  QVBoxLayout* client = StackIn(clientArea_, 0);
  client->addWidget(ToolBar1);
  auto* panes = new QHBoxLayout;
  panes->setSpacing(0);
  panes->addWidget(Panel2, 1);
  panes->addWidget(Panel1);
  client->addLayout(panes, 1);
  client->addWidget(StatusBar1);
  // No minimum size: a window smaller than its panes need scrolls them
  // (the search box beside the right pane, the label page between the bars).
  frame->setSizeConstraint(QLayout::SetNoConstraint);
  client->setSizeConstraint(QLayout::SetNoConstraint);
  forms::ScrollWhenCut(*clientArea_,
                       QSize(kSearchBox.right() + 1 + 2 * kPaneBorder + kRightPaneWidth,
                             ToolBar1->minimumHeight() + kLabelPage.bottom() + 1 + StatusBar1->minimumHeight()));

  QVBoxLayout* left = StackIn(Panel2, 0);
  left->addWidget(CreateSearchBar(Panel2));
  left->addWidget(CreateFoodList(Panel2), 1);
  CreatePageButtons(Panel1);
  CreateLabelPage(Panel1);
  setTabOrder(RxLookupEdit1, Edit1);
  setTabOrder(Edit1, DBGrid1);
  // The grid keeps Tab, so the page buttons are reached backwards, from the selector or the search box.
  setTabOrder(DBGrid1, SpeedButton1);
  setTabOrder(SpeedButton1, SpeedButton2);
}

void TForm1::CreateTitleBar() {
  RxGradientCaption1 = new widgets::TRxGradientCaption(QStringLiteral("RxGradientCaption1"), this);
  RxGradientCaption1->setFixedHeight(widgets::TRxGradientCaption::kHeight);
  RxGradientCaption1->SetCaptions({
      {QStringLiteral("Quorvel"), widgets::PlatformFont("MS Sans Serif", 11, true), widgets::clNavy},
      {QString::fromLatin1(kAuthorCredit), widgets::PlatformFont("MS Sans Serif", 11), widgets::clWhite},
  });
}

void TForm1::CreateMenus() {
  File1 = forms::MakeMenu(this, kFileMenu);
  Exit1 = forms::AddMenuItem(File1, kExitItem);
  connect(Exit1, &QAction::triggered, this, core::Guarded([this] { Exit1Click(Exit1); }));

  Options1 = forms::MakeMenu(this, kOptionsMenu);
  forms::AddMenuItem(Options1, kUserSettingsItem)->setEnabled(false);
  QMenu* diets = forms::MakeMenu(Options1, kDietsMenu);
  Options1->addMenu(diets);
  for (const forms::MenuItem& diet : kDiets) forms::AddMenuItem(diets, diet)->setEnabled(false);

  Search1 = forms::MakeMenu(this, kSearchMenu);
  for (const forms::MenuItem& option : kSearchOptions) {
    QAction* item = forms::AddMenuItem(Search1, option);
    item->setCheckable(true);
    item->setChecked(true);
    item->setEnabled(false);
  }

  Help1 = forms::MakeMenu(this, kHelpMenu);
  About1 = forms::AddMenuItem(Help1, kAboutItem);
  connect(About1, &QAction::triggered, this, core::Guarded([this] { About1Click(About1); }));

  ToolBar1 = new widgets::TToolBar(QStringLiteral("ToolBar1"), clientArea_);
  ToolBar1->AddMenuButton(QStringLiteral("ToolButton1"), File1->title(), File1);
  ToolBar1->AddMenuButton(QStringLiteral("ToolButton2"), Options1->title(), Options1);
  ToolBar1->AddMenuButton(QStringLiteral("ToolButton3"), Search1->title(), Search1);
  ToolBar1->AddMenuButton(QStringLiteral("ToolButton4"), Help1->title(), Help1);

  // The user choice that nothing shows yet.
  forms::MakeText(ToolBar1, kUserCaption)->hide();
  auto* ComboBox1 = new QComboBox(ToolBar1);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->addItems({QStringLiteral("<Default User>"), QStringLiteral("<Add New User>")});
  ComboBox1->setGeometry(194, 0, 145, ComboBox1->sizeHint().height());
  ComboBox1->hide();
}

QWidget* TForm1::CreateSearchBar(QWidget* leftPane) {
  auto* Panel3 = new TPanel(QStringLiteral("Panel3"), leftPane);
  Panel3->setFixedHeight(kSearchBarHeight);
  StackIn(Panel3, kPaneBorder)->addWidget(forms::MakeBevel(Panel3, kSearchBevel));
  TLabel* Label19 = forms::MakeText(Panel3, kSearchCaption);
  Edit1 = new QLineEdit(Panel3);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  // Qt's line edit finds no caption of ours, so it is named after it.
  Edit1->setAccessibleName(Label19->Caption());
  Label19->AddLabelled(Edit1);
  Edit1->setGeometry(kSearchBox);
  // A pasted line break would show as a space but be searched as itself.
  Edit1->setValidator(new widgets::OneLineValidator(Edit1));
  widgets::BoundUndoHistory(*Edit1);
  forms::MakeText(Panel3, kSearchHint);
  return Panel3;
}

QWidget* TForm1::CreateFoodList(QWidget* leftPane) {
  Panel4 = new TPanel(QStringLiteral("Panel4"), leftPane);
  DBGrid1 = new widgets::TDBGrid(QStringLiteral("DBGrid1"), Panel4);
  // The pane may shrink below the grid's scroll bars.
  DBGrid1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  tables_.DataSource1.AutoEdit = false;
  foodRows_ = new widgets::DataGridModel(tables_.DataSource1, ClientDataSet1DES_, QStringLiteral("Food Item"), DBGrid1);
  DBGrid1->SetDataModel(foodRows_);
  DBGrid1->setColumnWidth(0, kDesignColumnWidth);
  StackIn(Panel4, kPaneBorder)->addWidget(DBGrid1);
  Panel4->OnResize = [this](QObject* sender) { Panel4Resize(sender); };
  return Panel4;
}

void TForm1::CreatePageButtons(QWidget* rightPane) {
  forms::MakeBevel(rightPane, kPagesBevel);
  SpeedButton1 = forms::MakePageButton(rightPane, kLabelPageButton);
  SpeedButton2 = forms::MakePageButton(rightPane, kVitaminsPageButton);
  forms::MakePageButton(rightPane, kAminoAcidsPageButton);
  forms::MakePageButton(rightPane, kFattyAcidsPageButton);
  auto* pages = new QButtonGroup(rightPane);
  pages->setExclusive(true);
  for (QToolButton* button : rightPane->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
    pages->addButton(button);
  SpeedButton1->setChecked(true);
  connect(SpeedButton1, &QToolButton::clicked, this, core::Guarded([this] { SpeedButton1Click(SpeedButton1); }));
  connect(SpeedButton2, &QToolButton::clicked, this, core::Guarded([this] { SpeedButton2Click(SpeedButton2); }));
}

void TForm1::CreateLabelPage(QWidget* rightPane) {
  auto* Panel5 = new TPanel(QStringLiteral("Panel5"), rightPane);
  Panel5->setGeometry(kLabelPage);
  // Everything on the label's box keeps the light scheme; the footnote below it stands on the pane.
  forms::CardScheme card(*Panel5, kLabelBox.bounds);

  // The label's box, then its rules, then everything written on it.
  forms::MakeShape(Panel5, kLabelBox);
  forms::MakeRule(Panel5, kDailyValueBar);
  for (const PlacedRow& placed : kPlacedRows) {
    forms::MakeRule(Panel5, RuleNameOf(label::kNutrientRows[placed.row]), placed.rule);
  }
  forms::MakeRule(Panel5, kServingBar);

  forms::MakeText(Panel5, kTitle);
  TLabel* Label2 = forms::MakeText(Panel5, kServingCaption);
  TLabel* Label5 = forms::MakeText(Panel5, kServingCount);
  TLabel* Label87 = forms::MakeText(Panel5, kSizeCaption);
  forms::MakeText(Panel5, kAmountPerServing);
  for (const PlacedRow& placed : kPlacedRows) {
    const label::NutrientRow& row = label::kNutrientRows[placed.row];
    // For a reader, each row's caption names its value and its percent (or the
    // calories from fat), as a sighted user reads them side by side.
    const bool main = row.style == label::RowStyle::Main;
    TLabel* caption = MakeRowText(Panel5, row.captionControl, row.caption, main ? kMainRowCaption : kRowCaption,
                                  main ? kCaptionX : kSubCaptionX, placed.y, TextAlignment::Left);
    const bool kcal = row.unit == label::Unit::Kcal;
    TLabel* value = MakeRowText(Panel5, row.value, placed.designCaption, kcal ? kPlainValue : kValue, placed.valueX,
                                placed.y, TextAlignment::Left);
    caption->AddLabelled(value);
    labelValueControls_[placed.row] = value;
    if (kcal) {
      TLabel* fatCalories = MakeRowText(Panel5, label::kCaloriesFromFatControl, "lFatCal", kPlainValue, kPercentRight,
                                        placed.y, TextAlignment::Right);
      caption->AddLabelled(fatCalories);
      labelValueControls_[label::kCaloriesFromFatText] = fatCalories;
      forms::MakeText(Panel5, kDailyValueHeading);
    } else if (row.dailyValue > 0) {
      TLabel* percent =
          MakeRowText(Panel5, row.percent, "lFatCal", kPercent, kPercentRight, placed.y, TextAlignment::Right);
      caption->AddLabelled(percent);
      labelValueControls_[label::PercentText(placed.row)] = percent;
    }
  }
  forms::MakeText(Panel5, kFootnote);

  // The serving line's selector covers the "1" of Label5 while shown.
  RxLookupEdit1 = new widgets::TRxLookupEdit(QStringLiteral("RxLookupEdit1"), Panel5);
  RxLookupEdit1->setGeometry(55, 38, 121, 19);
  RxLookupEdit1->setFont(widgets::PlatformFont("Arial", 11));
  RxLookupEdit1->SetTextColor(widgets::clGreen);
  RxLookupEdit1->SetLookupSource(&tables_.DataSource2);
  RxLookupEdit1->SetLookupDisplay("msre_desc");
  RxLookupEdit1->SetLookupField("gm_wt");

  DBText2 = new widgets::TDBText(QStringLiteral("DBText2"), Panel5);
  DBText2->setFont(widgets::PlatformFont("Arial", 11));
  DBText2->SetTextColor(widgets::clGreen);
  DBText2->SetBounds(204, 38, 0, 0);
  DBText2->SetDataSource(&tables_.DataSource2);
  DBText2->SetDataField("gm_wt");

  Label2->AddLabelled(RxLookupEdit1);
  // The keyboard's focus lands on the box's line edit, which a reader then
  // names by the caption, as the search box.
  RxLookupEdit1->focusProxy()->setAccessibleName(Label2->Caption());
  Label2->AddLabelled(Label5);
  Label87->AddLabelled(DBText2);

  // Over the rows, from below the black bar to above the footnote.
  CreateVitaminsPage(Panel5);
}

void TForm1::CreateVitaminsPage(QWidget* labelPage) {
  pnlVitamins = new TPanel(QStringLiteral("pnlVitamins"), widgets::clWhite, labelPage);
  pnlVitamins->setGeometry(kVitaminsPageBounds);
  pnlVitamins->hide();
}

void TForm1::MakeVitaminRows() {
  forms::MakeText(pnlVitamins, kVitaminsDailyValueHeading);
  int y = kVitaminFirstRowY;
  for (std::size_t i = 0; i < label::kNutrientRowCount; ++i) {
    const label::NutrientRow& row = label::kNutrientRows[i];
    if (row.style != label::RowStyle::Vitamin) continue;
    forms::MakeRule(pnlVitamins, RuleNameOf(row), VitaminRuleAbove(row.value, y));
    TLabel* caption = MakeRowText(pnlVitamins, row.captionControl, row.caption, kRowCaption, kVitaminCaptionX, y,
                                  TextAlignment::Left);
    TLabel* value = MakeRowText(pnlVitamins, row.value, "Label5", kValue, kVitaminValueRight, y, TextAlignment::Right);
    caption->AddLabelled(value);
    labelValueControls_[i] = value;
    MakeRowText(pnlVitamins, row.percent, "lFatCal", kPercent, kVitaminPercentRight, y, TextAlignment::Right)->hide();
    y += kVitaminRowPitch;
  }
  forms::MakeRule(pnlVitamins, QStringLiteral("VitaminsBottomRule"), VitaminRuleAbove({}, y));
}
