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

#include "core/HandlerGuard.h"
#include "forms/DBGrid.h"
#include "forms/DataGridModel.h"
#include "forms/Panel.h"
#include "forms/SpeedButton.h"
#include "forms/StatusBar.h"
#include "forms/ToolBar.h"
#include "forms/main.h"
#include "resources/ProgramIcon.h"
#include "widgets/Colors.h"
#include "widgets/DBText.h"
#include "widgets/Fonts.h"
#include "widgets/GradientCaption.h"
#include "widgets/Label.h"
#include "widgets/LookupEdit.h"
#include "widgets/OneLineValidator.h"
#include "widgets/Shape.h"
#include "widgets/SizingBorder.h"

namespace {

using forms::TPanel;
using widgets::TAlignment;
using widgets::TLabel;

// The window's outer size, title bar and sizing frame included.
constexpr QSize kWindowSize{753, 497};
constexpr int kRightPaneWidth = 272;
constexpr int kSearchBarHeight = 47;
constexpr int kPaneBorder = 2;
constexpr int kDesignColumnWidth = 340;

enum class Ink { WindowText, Green, Blue, ActiveCaption };

QColor ColorOf(Ink ink) {
  switch (ink) {
    case Ink::Green:
      return widgets::clGreen;
    case Ink::Blue:
      return widgets::clBlue;
    case Ink::ActiveCaption:
      return widgets::clActiveCaption();
    case Ink::WindowText:
      break;
  }
  return {};  // the palette's window text
}

struct TextLook {
  const char* family;  // nullptr: the window's font
  int size;
  bool bold;
  Ink ink;
};

constexpr TextLook kWindowFont{nullptr, 0, false, Ink::WindowText};
constexpr TextLook kHeading{"Arial", 32, true, Ink::ActiveCaption};
constexpr TextLook kSmallBold{"Arial", 9, true, Ink::WindowText};
constexpr TextLook kPercentHeading{"Arial", 9, true, Ink::Blue};
constexpr TextLook kRowCaption{"MS Sans Serif", 11, false, Ink::WindowText};
constexpr TextLook kMainRowCaption{"MS Sans Serif", 11, true, Ink::WindowText};
constexpr TextLook kPlainValue{"Arial", 11, false, Ink::WindowText};
constexpr TextLook kValue{"Arial", 11, false, Ink::Green};
constexpr TextLook kPercent{"Arial", 11, true, Ink::Blue};

// Self-sizing labels keep their left edge, or their right edge when right-aligned.
enum class Edge { Left, Right };

struct Text {
  const char* name;
  const char* caption;
  const TextLook* look;
  Edge edge;
  int x;  // the kept edge
  int y;
};

struct Rule {
  const char* name;
  int x, y, width, height;
};

// The label page (Panel5). Value and percent labels show their design
// captions until the first food is shown.
constexpr Text kLabelPageTexts[] = {
    {"Label1", "Quorvel", &kHeading, Edge::Left, 16, 6},
    {"Label2", "Serving", &kWindowFont, Edge::Left, 16, 38},
    {"Label5", "1", &kWindowFont, Edge::Left, 57, 38},
    {"Label87", "Size", &kWindowFont, Edge::Left, 180, 38},
    {"Label3", "Amount Per Serving", &kSmallBold, Edge::Left, 17, 69},
    {"Label4", "Calories", &kMainRowCaption, Edge::Left, 16, 84},
    {"lCal", "lCal", &kPlainValue, Edge::Left, 68, 84},
    {"lFatCal", "lFatCal", &kPlainValue, Edge::Right, 241, 84},
    {"Label13", "% Daily Value*", &kPercentHeading, Edge::Right, 241, 106},
    {"Label6", "Total Fat", &kMainRowCaption, Edge::Left, 16, 120},
    {"lFat", "Label5", &kValue, Edge::Left, 73, 120},
    {"lFatPer", "lFatCal", &kPercent, Edge::Right, 241, 120},
    {"Label14", "Saturated Fat", &kRowCaption, Edge::Left, 31, 137},
    {"lSatFat", "Label5", &kValue, Edge::Left, 100, 137},
    {"lSatFatPer", "lFatCal", &kPercent, Edge::Right, 241, 137},
    {"Label15", "Polyunsaturated Fat", &kRowCaption, Edge::Left, 31, 154},
    {"lPFat", "Label5", &kValue, Edge::Left, 131, 154},
    {"Label16", "Monunsaturated Fat", &kRowCaption, Edge::Left, 31, 171},
    {"lMFat", "Label5", &kValue, Edge::Left, 132, 171},
    {"Label7", "Cholesterol", &kMainRowCaption, Edge::Left, 16, 188},
    {"lCho", "Label5", &kValue, Edge::Left, 86, 188},
    {"lChoPer", "lFatCal", &kPercent, Edge::Right, 241, 188},
    {"Label8", "Sodium", &kMainRowCaption, Edge::Left, 16, 205},
    {"lNa", "Label5", &kValue, Edge::Left, 64, 205},
    {"lNaPer", "lFatCal", &kPercent, Edge::Right, 241, 205},
    {"Label9", "Potassium", &kMainRowCaption, Edge::Left, 16, 222},
    {"lK", "Label5", &kValue, Edge::Left, 80, 222},
    {"lKPer", "lFatCal", &kPercent, Edge::Right, 241, 222},
    {"Label10", "Total Carbohydrate", &kMainRowCaption, Edge::Left, 16, 239},
    {"lCarb", "Label5", &kValue, Edge::Left, 131, 239},
    {"lCarbPer", "lFatCal", &kPercent, Edge::Right, 241, 239},
    {"Label17", "Detary Fiber", &kRowCaption, Edge::Left, 31, 256},
    {"lFib", "Label5", &kValue, Edge::Left, 94, 256},
    {"lFibPer", "lFatCal", &kPercent, Edge::Right, 241, 256},
    {"Label18", "Sugar", &kRowCaption, Edge::Left, 31, 273},
    {"lSugar", "Label5", &kValue, Edge::Left, 66, 273},
    {"Label11", "Protein", &kMainRowCaption, Edge::Left, 16, 290},
    {"lProt", "Label5", &kValue, Edge::Left, 63, 290},
    {"Label22", "Water", &kMainRowCaption, Edge::Left, 16, 311},
    {"lWater", "lWater", &kValue, Edge::Left, 59, 311},
    {"Label23", "Alcohol", &kMainRowCaption, Edge::Left, 16, 328},
    {"lAlcohol", "Label5", &kValue, Edge::Left, 67, 328},
    {"Label27", "Caffiene", &kMainRowCaption, Edge::Left, 16, 345},
    {"lCaffiene", "Label5", &kValue, Edge::Left, 70, 345},
};

// For a reader, each row's caption names its value and its percent (or the
// calories from fat), as a sighted user reads them side by side.
struct CaptionedRow {
  const char* caption;
  const char* value;
  const char* percent;  // nullptr: the row has none
};

constexpr CaptionedRow kLabelPageRows[] = {
    {"Label2", "RxLookupEdit1", "Label5"}, {"Label87", "DBText2", nullptr},
    {"Label4", "lCal", "lFatCal"},         {"Label6", "lFat", "lFatPer"},
    {"Label14", "lSatFat", "lSatFatPer"},  {"Label15", "lPFat", nullptr},
    {"Label16", "lMFat", nullptr},         {"Label7", "lCho", "lChoPer"},
    {"Label8", "lNa", "lNaPer"},           {"Label9", "lK", "lKPer"},
    {"Label10", "lCarb", "lCarbPer"},      {"Label17", "lFib", "lFibPer"},
    {"Label18", "lSugar", nullptr},        {"Label11", "lProt", nullptr},
    {"Label22", "lWater", nullptr},        {"Label23", "lAlcohol", nullptr},
    {"Label27", "lCaffiene", nullptr},
};

// The black rules above the label's rows: full ones from x 16, indented ones from x 31.
constexpr Rule kLabelPageRules[] = {
    {"Label4Rule", 16, 81, 225, 1},   {"Label13Rule", 16, 99, 225, 5},  {"Label6Rule", 16, 118, 225, 1},
    {"Label14Rule", 31, 135, 210, 1}, {"Label15Rule", 31, 152, 210, 1}, {"Label16Rule", 31, 169, 210, 1},
    {"Label7Rule", 16, 186, 225, 1},  {"Label8Rule", 16, 203, 225, 1},  {"Label9Rule", 16, 220, 225, 1},
    {"Label10Rule", 16, 237, 225, 1}, {"Label17Rule", 31, 254, 210, 1}, {"Label18Rule", 32, 271, 210, 1},
    {"Label11Rule", 16, 288, 225, 1}, {"Label22Rule", 16, 305, 225, 4}, {"Label23Rule", 16, 326, 225, 1},
    {"Label27Rule", 16, 343, 225, 1},
};

// The vitamins page: one row every 14 pixels, each with a caption, a value and
// a percent label that is never shown.
struct VitaminRow {
  const char* captionName;
  const char* caption;
  const char* valueName;
  const char* percentName;
};

constexpr VitaminRow kVitaminRows[] = {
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

TLabel* MakeText(QWidget* parent, const Text& text, bool transparent) {
  auto* label = new TLabel(QString::fromLatin1(text.name), parent);
  if (text.look->family != nullptr) {
    label->setFont(widgets::PlatformFont(text.look->family, text.look->size, text.look->bold));
  }
  label->SetTextColor(ColorOf(text.look->ink));
  label->SetTransparent(transparent);
  label->SetCaption(QString::fromLatin1(text.caption));
  if (text.edge == Edge::Right) label->SetAlignment(TAlignment::Right);
  // Zero wide at the kept edge: the label then grows away from it.
  label->SetBounds(text.x, text.y, 0, 0);
  return label;
}

void MakeRule(QWidget* parent, const QString& name, const QRect& bounds) {
  auto* shape = new widgets::TShape(name, parent);
  shape->SetBrushColor(widgets::clBlack);
  shape->SetPenColor(widgets::clBlack);
  shape->setGeometry(bounds);
}

void MakeRule(QWidget* parent, const Rule& rule) {
  MakeRule(parent, QString::fromLatin1(rule.name), QRect(rule.x, rule.y, rule.width, rule.height));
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
  auto* button = new forms::TSpeedButton(QString::fromLatin1(name), QString::fromLatin1(caption), parent);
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
  setObjectName(QStringLiteral("Form1"));
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setWindowIcon(QIcon(resources::ProgramIcon()));
  setFont(widgets::PlatformFont("Arial", 11));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, widgets::clWhite);
  setPalette(colours);
  setAutoFillBackground(true);
  resize(kWindowSize);
  new widgets::TSizingBorder(this);

  CreateTitleBar();
  clientArea_ = new QWidget(this);
  QVBoxLayout* frame = StackIn(this, 0);
  frame->addWidget(RxGradientCaption1);
  frame->addWidget(clientArea_, 1);

  CreateMenus();
  StatusBar1 = new forms::TStatusBar(QStringLiteral("StatusBar1"), {160, 50}, clientArea_);
  auto* Panel2 = new TPanel(QStringLiteral("Panel2"), widgets::clBtnFace(), clientArea_);
  auto* Panel1 = new TPanel(QStringLiteral("Panel1"), widgets::clBtnFace(), clientArea_);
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

  for (std::size_t i = 0; i < labelValueControls_.size(); ++i) {
    labelValueControls_[i] = clientArea_->findChild<TLabel*>(QString::fromLatin1(label::kLabelControlNames[i]));
  }
  setTabOrder(RxLookupEdit1, Edit1);
  setTabOrder(Edit1, DBGrid1);
  // The grid keeps Tab, so the page buttons are reached backwards, from the selector or the search box.
  setTabOrder(DBGrid1, SpeedButton1);
  setTabOrder(SpeedButton1, SpeedButton2);
}

void TForm1::CreateTitleBar() {
  RxGradientCaption1 = new widgets::TRxGradientCaption(QStringLiteral("RxGradientCaption1"), this);
  RxGradientCaption1->setFixedHeight(widgets::TRxGradientCaption::kHeight);
  RxGradientCaption1->SetStartColor(widgets::clWindow());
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

  ToolBar1 = new forms::TToolBar(QStringLiteral("ToolBar1"), clientArea_);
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
  auto* Panel3 = new TPanel(QStringLiteral("Panel3"), widgets::clBtnFace(), leftPane);
  Panel3->setFixedHeight(kSearchBarHeight);
  StackIn(Panel3, kPaneBorder)->addWidget(MakeBevel(Panel3, "Bevel1"));
  TLabel* Label19 = MakeText(Panel3, {"Label19", "Search:", &kWindowFont, Edge::Left, 12, 12}, false);
  Edit1 = new QLineEdit(Panel3);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  // Qt's line edit finds no caption of ours, so it is named after it.
  Edit1->setAccessibleName(Label19->Caption());
  Label19->AddLabelled(Edit1);
  Edit1->setGeometry(52, 8, 304, 22);
  // A pasted line break would show as a space but be searched as itself.
  Edit1->setValidator(new widgets::TOneLineValidator(Edit1));
  MakeText(Panel3, {"Label24", "(Press Enter to Search)", &kWindowFont, Edge::Left, 146, 30}, false);
  return Panel3;
}

QWidget* TForm1::CreateFoodList(QWidget* leftPane) {
  Panel4 = new TPanel(QStringLiteral("Panel4"), widgets::clBtnFace(), leftPane);
  DBGrid1 = new forms::TDBGrid(QStringLiteral("DBGrid1"), Panel4);
  // The pane may shrink below the grid's scroll bars.
  DBGrid1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  tables_.DataSource1.AutoEdit = false;
  foodRows_ = new forms::DataGridModel(tables_.DataSource1, ClientDataSet1DES_, QStringLiteral("Food Item"), DBGrid1);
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
  auto* Panel5 = new TPanel(QStringLiteral("Panel5"), widgets::clBtnFace(), rightPane);
  Panel5->setGeometry(7, 26, 258, 389);

  // The label's box, then everything drawn on it.
  (new widgets::TShape(QStringLiteral("Shape15"), Panel5))->setGeometry(4, 4, 249, 360);
  for (const Rule& rule : kLabelPageRules) MakeRule(Panel5, rule);
  MakeRule(Panel5, {"Shape1", 16, 57, 225, 11});
  for (const Text& text : kLabelPageTexts) MakeText(Panel5, text, true);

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

  for (const CaptionedRow& row : kLabelPageRows) {
    auto* caption = Panel5->findChild<TLabel*>(QString::fromLatin1(row.caption), Qt::FindDirectChildrenOnly);
    for (const char* named : {row.value, row.percent}) {
      if (named != nullptr) {
        caption->AddLabelled(Panel5->findChild<QWidget*>(QString::fromLatin1(named), Qt::FindDirectChildrenOnly));
      }
    }
  }

  // Over the rows, from below the black bar to above the footnote.
  CreateVitaminsPage(Panel5);
}

void TForm1::CreateVitaminsPage(QWidget* labelPage) {
  pnlVitamins = new TPanel(QStringLiteral("pnlVitamins"), widgets::clWhite, labelPage);
  pnlVitamins->setGeometry(5, 68, 247, 294);
  pnlVitamins->hide();
  MakeText(pnlVitamins, {"Label33", "% Daily Value*", &kPercentHeading, Edge::Right, 236, 1}, true);
  int y = kVitaminFirstRowY;
  for (const VitaminRow& row : kVitaminRows) {
    MakeRule(pnlVitamins, QString::fromLatin1(row.captionName) + QStringLiteral("Rule"), VitaminRuleAbove(y));
    TLabel* caption =
        MakeText(pnlVitamins, {row.captionName, row.caption, &kRowCaption, Edge::Left, kVitaminCaptionX, y}, true);
    caption->AddLabelled(
        MakeText(pnlVitamins, {row.valueName, "Label5", &kValue, Edge::Right, kVitaminValueRight, y}, true));
    MakeText(pnlVitamins, {row.percentName, "lFatCal", &kPercent, Edge::Right, kVitaminPercentRight, y}, true)->hide();
    y += kVitaminRowPitch;
  }
  MakeRule(pnlVitamins, QStringLiteral("VitaminsBottomRule"), VitaminRuleAbove(y));
}
