#include "forms/splash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

#include <cassert>

#include "app/Application.h"
#include "version/FileVerInfo.h"
#include "widgets/Colors.h"
#include "widgets/Fonts.h"
#include "widgets/Label.h"
#include "widgets/Shape.h"

#include "forms/ProgramVersion.h"
#include "forms/ScreenCentre.h"
#include "forms/splash_arrow.xpm"

using widgets::PlatformFont;
using widgets::TAlignment;
using widgets::TLabel;
using widgets::TShape;

namespace {

constexpr int kArrowLeft = 10;

// A stage's state as a reader hears it, besides the label's colour, the arrow and "Done.".
const QString kWaiting = QStringLiteral("waiting");
const QString kCurrent = QStringLiteral("current");
const QString kDone = QStringLiteral("done");

TShape* AddShape(QWidget* parent, const char* name, QRect bounds, QColor fill, int penWidth = 1) {
  auto* shape = new TShape(name, parent);
  shape->setGeometry(bounds);
  shape->SetBrushColor(fill);
  shape->SetPenColor(widgets::clBlack);
  shape->SetPenWidth(penWidth);
  return shape;
}

// A transparent label sized to its text; without a font it takes the window's.
TLabel* AddLabel(QWidget* parent, const char* name, QRect bounds, const QString& caption, const QFont* font = nullptr) {
  auto* label = new TLabel(name, parent);
  label->SetTransparent(true);
  if (font != nullptr) label->setFont(*font);
  label->SetCaption(caption);
  label->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
  return label;
}

}  // namespace

// A frameless tool window: like a splash screen it gets no task-bar entry, but
// unlike Qt's splash type its show() processes no messages, so the window paints
// only where the start-up lets it.
TForm2::TForm2() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName("Form2");
  BuildLayout();
  app::Application().CallHandler([this] { FormCreate(); });
}

TForm2::~TForm2() { FormDestroy(); }

void TForm2::BuildLayout() {
  // The window paints no title bar; the title names it for readers and the window system.
  setWindowTitle(QStringLiteral("Loading Quorvel"));
  setFixedSize(260, 233);
  QPalette colors = palette();
  colors.setColor(QPalette::Window, widgets::clBtnFace());
  colors.setColor(QPalette::WindowText, widgets::clWindowText());
  setPalette(colors);
  setAutoFillBackground(true);
  setFont(PlatformFont("MS Sans Serif", 11));

  const QFont heading = PlatformFont("Arial", 32, true);
  const QFont source = PlatformFont("Arial", 9, true);
  const QFont bold = PlatformFont("MS Sans Serif", 11, true);
  const QFont doneMark = PlatformFont("Arial", 11);

  // In drawing order: each control is drawn over the ones before it.
  AddShape(this, "Shape15", {0, 0, 260, 232}, widgets::clWhite, 4);
  AddLabel(this, "Label1", {16, 12, 228, 37}, "Quorvel", &heading)->SetTextColor(widgets::clActiveCaption());
  AddShape(this, "Shape1", {15, 61, 230, 11}, widgets::clBlack);
  AddLabel(this, "Label3", {15, 73, 230, 11}, "Data provided by the USDA NutrientData Labratory", &source);
  AddShape(this, "Shape2", {15, 85, 230, 1}, widgets::clBlack);
  AddLabel(this, "Label4", {15, 88, 43, 13}, "Version", &bold);
  AddShape(this, "Shape3", {15, 103, 230, 5}, widgets::clBlack);
  AddLabel(this, "Label6", {15, 124, 201, 13}, "Please Wait, Loading Application...", &bold);
  AddLabel(this, "Label7", {67, 210, 175, 13}, "See Help | About for more information");
  AddShape(this, "Shape4", {15, 122, 230, 1}, widgets::clBlack);
  AddShape(this, "Shape5", {30, 139, 215, 1}, widgets::clBlack);
  TLabel* Label14 = AddLabel(this, "Label14", {30, 141, 85, 13}, "Verifing Settings...");
  AddShape(this, "Shape6", {30, 156, 215, 1}, widgets::clBlack);
  TLabel* Label15 = AddLabel(this, "Label15", {30, 158, 73, 13}, "Loading Data...");
  TLabel* Label16 = AddLabel(this, "Label16", {30, 175, 86, 13}, "Building Indexes...");
  AddShape(this, "Shape7", {30, 173, 215, 1}, widgets::clBlack);
  AddShape(this, "Shape8", {15, 190, 230, 1}, widgets::clBlack);
  AddShape(this, "Shape9", {15, 207, 230, 1}, widgets::clBlack);
  TLabel* lSettings = AddLabel(this, "lSettings", {119, 141, 28, 14}, "Done.", &doneMark);
  TLabel* lData = AddLabel(this, "lData", {119, 158, 28, 14}, "Done.", &doneMark);
  TLabel* lIndexes = AddLabel(this, "lIndexes", {119, 175, 28, 14}, "Done.", &doneMark);
  for (TLabel* stageLabel : {Label14, Label15, Label16}) {
    stageLabel->SetTextColor(widgets::clSilver);
    stageLabel->setAccessibleDescription(kWaiting);
  }
  for (TLabel* mark : {lSettings, lData, lIndexes}) {
    mark->SetTextColor(widgets::clGreen);
    mark->hide();
  }
  // The layout's text shows until FormCreate has read the version.
  lVersion = new TLabel("lVersion", this);
  lVersion->SetTransparent(true);
  lVersion->SetAlignment(TAlignment::Right);
  lVersion->SetCaption("1.0.1.0");
  lVersion->SetBounds(212, 88, 33, 13);

  // The 16 by 16 arrow stands at the top left of a 15-pixel-high area, so
  // its last row is cut off.
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setPixmap(QPixmap(splash_arrow_xpm));
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image1->setGeometry(kArrowLeft, 141, 25, 15);
  Image1->hide();

  lPre = AddLabel(this, "lPre", {137, 45, 108, 13}, "<Pre-Release Version>");
  lPre->SetTextColor(widgets::clRed);
  lPre->hide();
  AddLabel(this, "Label5", {15, 46, 105, 13}, QString::fromUtf8("\u00A9 2000 Quorvel team"));

  // The rows are 17 pixels apart.
  stages_ = {{{Label14, lSettings, 141}, {Label15, lData, 158}, {Label16, lIndexes, 175}}};
}

void TForm2::FormCreate() { verInfo_ = forms::ShowProgramVersion(*lVersion, *lPre); }

void TForm2::FormDestroy() { verInfo_.reset(); }

void TForm2::showEvent(QShowEvent* event) {
  forms::CentreOnScreen(*this);
  QWidget::showEvent(event);
}

const TForm2::Stage& TForm2::StageAt(int stage) const {
  assert(stage >= 1 && stage <= kStageCount);
  return stages_[stage - 1];
}

void TForm2::BeginStage(int stage) {
  const Stage& current = StageAt(stage);
  current.label->SetTextColor(widgets::clBlack);
  current.label->setAccessibleDescription(kCurrent);
  Image1->move(kArrowLeft, current.rowTop);
  Image1->show();
}

void TForm2::EndStage(int stage) {
  StageAt(stage).doneMark->show();
  StageAt(stage).label->setAccessibleDescription(kDone);
  if (stage < kStageCount) {
    Image1->move(kArrowLeft, StageAt(stage + 1).rowTop);
  } else {
    Image1->hide();
  }
}
