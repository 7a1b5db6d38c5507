#include "forms/splash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

#include <cassert>

#include "app/Application.h"
#include "version/FileVerInfo.h"
#include "widgets/Colors.h"
#include "widgets/Label.h"
#include "widgets/WindowRole.h"

#include "forms/FormKit.h"
#include "forms/ProgramVersion.h"
#include "forms/ScreenCentre.h"
#include "forms/splash_arrow.xpm"

using forms::Ink;
using forms::MakeShape;
using forms::MakeText;
using forms::Text;
using forms::TextLook;
using widgets::TLabel;

namespace {

constexpr int kArrowLeft = 10;

// A stage's state as a reader hears it, besides the label's colour, the arrow and "Done.".
const QString kWaiting = QStringLiteral("waiting");
const QString kCurrent = QStringLiteral("current");
const QString kDone = QStringLiteral("done");

constexpr TextLook kSplashFont{"MS Sans Serif", 11, false, Ink::WindowText};
constexpr forms::Form kForm{"Form2", "Loading Quorvel", {260, 233}, true, &kSplashFont, Ink::BtnFace};
constexpr TextLook kHeading{"Arial", 32, true, Ink::ActiveCaption};
constexpr TextLook kSource{"Arial", 9, true, Ink::WindowText};
constexpr TextLook kBold{"MS Sans Serif", 11, true, Ink::WindowText};
constexpr TextLook kWaitingStage{nullptr, 0, false, Ink::Silver};
constexpr TextLook kDoneMark{"Arial", 11, false, Ink::Green};
constexpr TextLook kPreRelease{nullptr, 0, false, Ink::Red};

}  // namespace

// A frameless tool window: like a splash screen it gets no task-bar entry, but
// unlike Qt's splash type its show() processes no messages, so the window paints
// only where the start-up lets it.
TForm2::TForm2() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
  widgets::DeclareWindowRole(*this, QAccessible::Window);
  BuildLayout();
  app::Application().CallHandler([this] { FormCreate(); });
}

TForm2::~TForm2() { FormDestroy(); }

void TForm2::BuildLayout() {
  forms::MakeForm(*this, kForm);
  // The window is a white card.
  constexpr QRect kCard{0, 0, 260, 232};
  forms::CardScheme card(*this, kCard);

  // In drawing order: each control is drawn over the ones before it.
  MakeShape(this, {"Shape15", kCard, Ink::White, Ink::Black, 4});
  MakeText(this, {"Label1", "Quorvel", &kHeading, {16, 12, 228, 37}});
  MakeShape(this, {"Shape1", {15, 61, 230, 11}, Ink::Black});
  MakeText(this, {"Label3", "Data provided by the USDA NutrientData Labratory", &kSource, {15, 73, 230, 11}});
  MakeShape(this, {"Shape2", {15, 85, 230, 1}, Ink::Black});
  MakeText(this, {"Label4", "Version", &kBold, {15, 88, 43, 13}});
  MakeShape(this, {"Shape3", {15, 103, 230, 5}, Ink::Black});
  MakeText(this, {"Label6", "Please Wait, Loading Application...", &kBold, {15, 124, 201, 13}});
  MakeText(this, {"Label7", "See Help | About for more information", &forms::kWindowFont, {67, 210, 175, 13}});
  MakeShape(this, {"Shape4", {15, 122, 230, 1}, Ink::Black});
  MakeShape(this, {"Shape5", {30, 139, 215, 1}, Ink::Black});
  TLabel* Label14 = MakeText(this, {"Label14", "Verifing Settings...", &kWaitingStage, {30, 141, 85, 13}});
  MakeShape(this, {"Shape6", {30, 156, 215, 1}, Ink::Black});
  TLabel* Label15 = MakeText(this, {"Label15", "Loading Data...", &kWaitingStage, {30, 158, 73, 13}});
  TLabel* Label16 = MakeText(this, {"Label16", "Building Indexes...", &kWaitingStage, {30, 175, 86, 13}});
  MakeShape(this, {"Shape7", {30, 173, 215, 1}, Ink::Black});
  MakeShape(this, {"Shape8", {15, 190, 230, 1}, Ink::Black});
  MakeShape(this, {"Shape9", {15, 207, 230, 1}, Ink::Black});
  TLabel* lSettings = MakeText(this, {"lSettings", "Done.", &kDoneMark, {119, 141, 28, 14}});
  TLabel* lData = MakeText(this, {"lData", "Done.", &kDoneMark, {119, 158, 28, 14}});
  TLabel* lIndexes = MakeText(this, {"lIndexes", "Done.", &kDoneMark, {119, 175, 28, 14}});
  for (TLabel* stageLabel : {Label14, Label15, Label16}) stageLabel->setAccessibleDescription(kWaiting);
  for (TLabel* mark : {lSettings, lData, lIndexes}) mark->hide();
  // The layout's text shows until FormCreate has read the version.
  lVersion =
      MakeText(this, {"lVersion", "1.0.1.0", &forms::kWindowFont, {212, 88, 33, 13}, widgets::TextAlignment::Right});

  // The 16 by 16 arrow stands at the top left of a 15-pixel-high area, so
  // its last row is cut off.
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setPixmap(QPixmap(splash_arrow_xpm));
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image1->setGeometry(kArrowLeft, 141, 25, 15);
  Image1->hide();

  lPre = MakeText(this, {"lPre", "<Pre-Release Version>", &kPreRelease, {137, 45, 108, 13}});
  lPre->hide();
  MakeText(this, {"Label5", "\u00A9 2000 Quorvel team", &forms::kWindowFont, {15, 46, 105, 13}});

  // The rows are 17 pixels apart.
  stages_ = {{{Label14, lSettings, 141}, {Label15, lData, 158}, {Label16, lIndexes, 175}}};
  forms::CentreOnScreen(*this);
}

void TForm2::FormCreate() { verInfo_ = forms::ShowProgramVersion(*lVersion, *lPre); }

void TForm2::FormDestroy() { verInfo_.reset(); }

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
