// The main window's form description: every control with its name, place,
// font and colour. Positions are pixels relative to the parent control.

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

#include "core/HandlerGuard.h"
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
#include "widgets/Shape.h"
#include "widgets/SizingBorder.h"
#include "widgets/SpeedButton.h"
#include "widgets/StatusBar.h"
#include "widgets/ToolBar.h"
#include "widgets/UndoBound.h"

namespace {

using widgets::TAlignment;
using widgets::TLabel;
using widgets::TPanel;

// The window's outer size, title bar and sizing frame included.
constexpr QSize kWindowSize{753, 497};
constexpr int kRightPaneWidth = 272;
constexpr int kSearchBarHeight = 47;
constexpr int kPaneBorder = 2;
constexpr int kDesignColumnWidth = 340;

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
                  TAlignment alignment = TAlignment::Left) {
  return {name, caption, &look, {x, y, 0, 0}, alignment};
}

// The label page (Panel5) above its rows.
constexpr Text kLabelPageHeader[] = {
    At("Label1", "Quorvel", kHeading, 16, 6),
    At("Label2", "Serving", forms::kWindowFont, 16, 38),
    At("Label5", "1", forms::kWindowFont, 57, 38),
    At("Label87", "Size", forms::kWindowFont, 180, 38),
    At("Label3", "Amount Per Serving", kSmallBold, 17, 69),
};
// The percent column's heading, read after the Calories row.
constexpr Text kDailyValueHeading = At("Label13", "% Daily Value*", kPercentHeading, 241, 106, TAlignment::Right);
constexpr int kCaptionX = 16;
constexpr int kSubCaptionX = 31;
constexpr int kPercentRight = 241;

// Where a row of the label page stands: its top, its value's left edge and the
// black rule above it. Value and percent labels show their design captions
// until the first food is shown.
struct LabelPagePlace {
  std::string_view value;
  int y;
  int valueX;
  QRect rule;
  const char* designCaption = "Label5";
};

constexpr LabelPagePlace kLabelPagePlaces[] = {
    {"lCal", 84, 68, {16, 81, 225, 1}, "lCal"},
    {"lFat", 120, 73, {16, 118, 225, 1}},
    {"lSatFat", 137, 100, {31, 135, 210, 1}},
    {"lPFat", 154, 131, {31, 152, 210, 1}},
    {"lMFat", 171, 132, {31, 169, 210, 1}},
    {"lCho", 188, 86, {16, 186, 225, 1}},
    {"lNa", 205, 64, {16, 203, 225, 1}},
    {"lK", 222, 80, {16, 220, 225, 1}},
    {"lCarb", 239, 131, {16, 237, 225, 1}},
    {"lFib", 256, 94, {31, 254, 210, 1}},
    {"lSugar", 273, 66, {32, 271, 210, 1}},
    {"lProt", 290, 63, {16, 288, 225, 1}},
    {"lWater", 311, 59, {16, 305, 225, 4}, "lWater"},
    {"lAlcohol", 328, 67, {16, 326, 225, 1}},
    {"lCaffiene", 345, 70, {16, 343, 225, 1}},
};

constexpr const LabelPagePlace* PlaceOf(std::string_view value) {
  for (const LabelPagePlace& place : kLabelPagePlaces) {
    if (place.value == value) return &place;
  }
  return nullptr;
}

static_assert(std::ranges::all_of(label::kNutrientRows,
                                  [](const label::NutrientRow& row) {
                                    return row.style == label::RowStyle::Vitamin || PlaceOf(row.value) != nullptr;
                                  }),
              "every row of the label page has its place");

// The vitamins page: one row every 14 pixels, each with a caption, a value and
// a percent label that is never shown.
constexpr int kVitaminFirstRowY = 14;
constexpr int kVitaminRowPitch = 14;
constexpr int kVitaminCaptionX = 11;
constexpr int kVitaminValueRight = 159;
constexpr int kVitaminPercentRight = 235;

// The rule above the row at y; the rules at y 125 and 223 are a pixel short.
QRect VitaminRuleAbove(int rowY) {
  const int y = rowY - 1;
  if (y == 125) return QRect(11, y, 224, 1);
  if (y == 223) return QRect(12, y, 224, 1);
  return QRect(11, y, 225, 1);
}

// The six programme names of Options > Diets, then the two generic diets.
struct MenuItem {
  const char* name;
  const char* caption;
};
constexpr MenuItem kDiets[] = {
    {"KestrelSlim1", "&Kestrel Slim"}, {"MarloweMethod1", "&Marlowe Method"},
    {"Thinleaf1", "&Thinleaf"},        {"PellbrookPlan1", "&Pellbrook Plan"},
    {"Zenvora1", "&Zenvora"},          {"Quillon301", "&Quillon 30"},
    {"LowFat1", "&Low-Fat"},           {"Diabetic1", "&Diabetic"},
};
constexpr MenuItem kSearchOptions[] = {
    {"CaseInsensitive1", "&Case Insensitive"},
    {"ExactMatch1", "Exact Match"},
    {"UseAND1", "Use AND"},
};

constexpr const char* kAuthorCredit = "   by the Quorvel team";

QString NameOf(std::string_view name) { return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())); }

void MakeRule(QWidget* parent, const QString& name, const QRect& bounds) {
  auto* shape = new widgets::TShape(name, parent);
  shape->SetBrushColor(widgets::clBlack);
  shape->SetPenColor(widgets::clBlack);
  shape->setGeometry(bounds);
}

// A label named and captioned from the rows' table.
TLabel* MakeRowText(QWidget* parent, std::string_view name, std::string_view caption, const TextLook& look, int x,
                    int y, TAlignment alignment) {
  return forms::MakeText(parent, NameOf(name), NameOf(caption), look, QRect(x, y, 0, 0), alignment, true);
}

// A lowered rectangular frame that lets the pointer through.
QFrame* MakeBevel(QWidget* parent, const char* name) {
  auto* bevel = new QFrame(parent);
  bevel->setObjectName(QString::fromLatin1(name));
  bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  bevel->setLineWidth(1);
  bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
  return bevel;
}

QToolButton* MakeSpeedButton(QWidget* parent, const char* name, const char* caption, int x, int width) {
  auto* button = new widgets::TSpeedButton(QString::fromLatin1(name), QString::fromLatin1(caption), parent);
  button->setGeometry(x, 4, width, 21);
  return button;
}

QAction* AddItem(QMenu* menu, const char* name, const char* caption) {
  QAction* item = menu->addAction(QString::fromLatin1(caption));
  item->setObjectName(QString::fromLatin1(name));
  return item;
}

QMenu* MakeMenu(QWidget* owner, const char* name, const char* caption) {
  auto* menu = new QMenu(QString::fromLatin1(caption), owner);
  menu->setObjectName(QString::fromLatin1(name));
  // Drawn in the window's scheme, as its tool bar is.
  menu->setAttribute(Qt::WA_WindowPropagation);
  return menu;
}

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
  new widgets::TSizingBorder(this);

  CreateTitleBar();
  clientArea_ = new QWidget(this);
  QVBoxLayout* frame = StackIn(this, 0);
  frame->addWidget(RxGradientCaption1);
  frame->addWidget(clientArea_, 1);

  CreateMenus();
  StatusBar1 = new widgets::TStatusBar(QStringLiteral("StatusBar1"), {160, 50}, clientArea_);
  auto* Panel2 = new TPanel(QStringLiteral("Panel2"), widgets::clBtnFace(palette()), clientArea_);
  auto* Panel1 = new TPanel(QStringLiteral("Panel1"), widgets::clBtnFace(palette()), clientArea_);
  Panel1->setFixedWidth(kRightPaneWidth);

  QVBoxLayout* client = StackIn(clientArea_, 0);
  client->addWidget(ToolBar1);
  auto* panes = new QHBoxLayout;
  panes->setSpacing(0);
  panes->addWidget(Panel2, 1);
  panes->addWidget(Panel1);
  client->addLayout(panes, 1);
  client->addWidget(StatusBar1);
  // No minimum size: a small window cuts its panes off rather than refusing to shrink.
  frame->setSizeConstraint(QLayout::SetNoConstraint);
  client->setSizeConstraint(QLayout::SetNoConstraint);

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
  RxGradientCaption1->SetStartColor(widgets::clWindow(RxGradientCaption1->palette()));
  RxGradientCaption1->SetCaptions({
      {QStringLiteral("Quorvel"), widgets::PlatformFont("MS Sans Serif", 11, true), widgets::clNavy},
      {QString::fromLatin1(kAuthorCredit), widgets::PlatformFont("MS Sans Serif", 11), widgets::clWhite},
  });
}

void TForm1::CreateMenus() {
  File1 = MakeMenu(this, "File1", "&File");
  Exit1 = AddItem(File1, "Exit1", "&Exit");
  connect(Exit1, &QAction::triggered, this, core::Guarded([this] { Exit1Click(Exit1); }));

  Options1 = MakeMenu(this, "Options1", "&Options");
  AddItem(Options1, "UserSettings1", "&User Settings")->setEnabled(false);
  QMenu* diets = MakeMenu(Options1, "Diets1", "&Diets");
  Options1->addMenu(diets);
  for (const MenuItem& diet : kDiets) AddItem(diets, diet.name, diet.caption)->setEnabled(false);

  Search1 = MakeMenu(this, "Search1", "&Search");
  for (const MenuItem& option : kSearchOptions) {
    QAction* item = AddItem(Search1, option.name, option.caption);
    item->setCheckable(true);
    item->setChecked(true);
    item->setEnabled(false);
  }

  Help1 = MakeMenu(this, "Help1", "&Help");
  About1 = AddItem(Help1, "About1", "&About");
  connect(About1, &QAction::triggered, this, core::Guarded([this] { About1Click(About1); }));

  ToolBar1 = new widgets::TToolBar(QStringLiteral("ToolBar1"), clientArea_);
  ToolBar1->AddMenuButton(QStringLiteral("ToolButton1"), File1->title(), File1);
  ToolBar1->AddMenuButton(QStringLiteral("ToolButton2"), Options1->title(), Options1);
  ToolBar1->AddMenuButton(QStringLiteral("ToolButton3"), Search1->title(), Search1);
  ToolBar1->AddMenuButton(QStringLiteral("ToolButton4"), Help1->title(), Help1);

  // The user choice that nothing shows yet.
  auto* Label21 = new TLabel(QStringLiteral("Label21"), ToolBar1);
  Label21->SetAutoSize(false);
  Label21->SetAlignment(TAlignment::Right);
  Label21->SetLayout(widgets::TTextLayout::Center);
  Label21->SetCaption(QStringLiteral("User: "));
  Label21->SetBounds(153, 0, 41, 22);
  Label21->hide();
  auto* ComboBox1 = new QComboBox(ToolBar1);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->addItems({QStringLiteral("<Default User>"), QStringLiteral("<Add New User>")});
  ComboBox1->setGeometry(194, 0, 145, ComboBox1->sizeHint().height());
  ComboBox1->hide();
}

QWidget* TForm1::CreateSearchBar(QWidget* leftPane) {
  auto* Panel3 = new TPanel(QStringLiteral("Panel3"), widgets::clBtnFace(palette()), leftPane);
  Panel3->setFixedHeight(kSearchBarHeight);
  StackIn(Panel3, kPaneBorder)->addWidget(MakeBevel(Panel3, "Bevel1"));
  TLabel* Label19 =
      forms::MakeText(Panel3, {"Label19", "Search:", &forms::kWindowFont, {12, 12, 0, 0}, TAlignment::Left, false});
  Edit1 = new QLineEdit(Panel3);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  // Qt's line edit finds no caption of ours, so it is named after it.
  Edit1->setAccessibleName(Label19->Caption());
  Label19->AddLabelled(Edit1);
  Edit1->setGeometry(52, 8, 304, 22);
  // A pasted line break would show as a space but be searched as itself.
  Edit1->setValidator(new widgets::TOneLineValidator(Edit1));
  widgets::BoundUndoHistory(*Edit1);
  forms::MakeText(
      Panel3, {"Label24", "(Press Enter to Search)", &forms::kWindowFont, {146, 30, 0, 0}, TAlignment::Left, false});
  return Panel3;
}

QWidget* TForm1::CreateFoodList(QWidget* leftPane) {
  Panel4 = new TPanel(QStringLiteral("Panel4"), widgets::clBtnFace(palette()), leftPane);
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
  MakeBevel(rightPane, "Bevel2")->setGeometry(4, 2, 264, 443);
  SpeedButton1 = MakeSpeedButton(rightPane, "SpeedButton1", "Quorvel", 6, 74);
  SpeedButton2 = MakeSpeedButton(rightPane, "SpeedButton2", "Vitamins", 80, 51);
  MakeSpeedButton(rightPane, "SpeedButton3", "Amino Acids", 131, 71)->setEnabled(false);
  MakeSpeedButton(rightPane, "SpeedButton4", "Fatty Acids", 202, 64)->setEnabled(false);
  auto* pages = new QButtonGroup(rightPane);
  pages->setExclusive(true);
  for (QToolButton* button : rightPane->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
    pages->addButton(button);
  SpeedButton1->setChecked(true);
  connect(SpeedButton1, &QToolButton::clicked, this, core::Guarded([this] { SpeedButton1Click(SpeedButton1); }));
  connect(SpeedButton2, &QToolButton::clicked, this, core::Guarded([this] { SpeedButton2Click(SpeedButton2); }));
}

void TForm1::CreateLabelPage(QWidget* rightPane) {
  auto* Panel5 = new TPanel(QStringLiteral("Panel5"), widgets::clBtnFace(palette()), rightPane);
  Panel5->setGeometry(7, 26, 258, 389);

  // The label's box, then its rules, then everything written on it.
  (new widgets::TShape(QStringLiteral("Shape15"), Panel5))->setGeometry(4, 4, 249, 360);
  MakeRule(Panel5, QStringLiteral("Label13Rule"), QRect(16, 99, 225, 5));
  for (const label::NutrientRow& row : label::kNutrientRows) {
    if (const LabelPagePlace* place = PlaceOf(row.value)) {
      MakeRule(Panel5, NameOf(row.captionControl) + QStringLiteral("Rule"), place->rule);
    }
  }
  MakeRule(Panel5, QStringLiteral("Shape1"), QRect(16, 57, 225, 11));

  forms::MakeText(Panel5, kLabelPageHeader[0]);
  TLabel* Label2 = forms::MakeText(Panel5, kLabelPageHeader[1]);
  TLabel* Label5 = forms::MakeText(Panel5, kLabelPageHeader[2]);
  TLabel* Label87 = forms::MakeText(Panel5, kLabelPageHeader[3]);
  forms::MakeText(Panel5, kLabelPageHeader[4]);
  for (std::size_t i = 0; i < label::kNutrientRowCount; ++i) {
    const label::NutrientRow& row = label::kNutrientRows[i];
    const LabelPagePlace* place = PlaceOf(row.value);
    if (place == nullptr) continue;
    // For a reader, each row's caption names its value and its percent (or the
    // calories from fat), as a sighted user reads them side by side.
    const bool main = row.style == label::RowStyle::Main;
    TLabel* caption = MakeRowText(Panel5, row.captionControl, row.caption, main ? kMainRowCaption : kRowCaption,
                                  main ? kCaptionX : kSubCaptionX, place->y, TAlignment::Left);
    const bool kcal = row.unit == label::Unit::Kcal;
    TLabel* value = MakeRowText(Panel5, row.value, place->designCaption, kcal ? kPlainValue : kValue, place->valueX,
                                place->y, TAlignment::Left);
    caption->AddLabelled(value);
    labelValueControls_[i] = value;
    if (kcal) {
      TLabel* fatCalories = MakeRowText(Panel5, label::kCaloriesFromFatControl, "lFatCal", kPlainValue, kPercentRight,
                                        place->y, TAlignment::Right);
      caption->AddLabelled(fatCalories);
      labelValueControls_[label::kCaloriesFromFatText] = fatCalories;
      forms::MakeText(Panel5, kDailyValueHeading);
    } else if (row.dailyValue > 0) {
      TLabel* percent =
          MakeRowText(Panel5, row.percent, "lFatCal", kPercent, kPercentRight, place->y, TAlignment::Right);
      caption->AddLabelled(percent);
      labelValueControls_[label::PercentText(i)] = percent;
    }
  }

  auto* Label20 = new TLabel(QStringLiteral("Label20"), Panel5);
  Label20->setFont(widgets::PlatformFont("Arial", 9, true));
  Label20->SetTransparent(true);
  Label20->SetAutoSize(false);
  Label20->SetWordWrap(true);
  Label20->SetAlignment(TAlignment::Center);
  Label20->SetCaption(QStringLiteral("* Percent Daily Values are based on a 2,000 calorie diet."));
  Label20->SetBounds(35, 364, 186, 29);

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
  pnlVitamins->setGeometry(5, 68, 247, 294);
  pnlVitamins->hide();
}

void TForm1::MakeVitaminRows() {
  forms::MakeText(pnlVitamins, {"Label33", "% Daily Value*", &kPercentHeading, {236, 1, 0, 0}, TAlignment::Right});
  int y = kVitaminFirstRowY;
  for (std::size_t i = 0; i < label::kNutrientRowCount; ++i) {
    const label::NutrientRow& row = label::kNutrientRows[i];
    if (row.style != label::RowStyle::Vitamin) continue;
    MakeRule(pnlVitamins, NameOf(row.captionControl) + QStringLiteral("Rule"), VitaminRuleAbove(y));
    TLabel* caption =
        MakeRowText(pnlVitamins, row.captionControl, row.caption, kRowCaption, kVitaminCaptionX, y, TAlignment::Left);
    TLabel* value = MakeRowText(pnlVitamins, row.value, "Label5", kValue, kVitaminValueRight, y, TAlignment::Right);
    caption->AddLabelled(value);
    labelValueControls_[i] = value;
    MakeRowText(pnlVitamins, row.percent, "lFatCal", kPercent, kVitaminPercentRight, y, TAlignment::Right)->hide();
    y += kVitaminRowPitch;
  }
  MakeRule(pnlVitamins, QStringLiteral("VitaminsBottomRule"), VitaminRuleAbove(y));
}
