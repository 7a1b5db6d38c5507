#include "forms/about.h"

#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>

#include "app/Application.h"
#include "core/HandlerGuard.h"
#include "forms/ProgramVersion.h"
#include "forms/ScreenCentre.h"
#include "resources/ProgramIcon.h"
#include "version/FileVerInfo.h"
#include "widgets/Colors.h"
#include "widgets/Fonts.h"
#include "widgets/HyperLink.h"
#include "widgets/Label.h"
#include "widgets/Shape.h"

using widgets::TAlignment;
using widgets::TASLink;
using widgets::TLabel;
using widgets::TShape;
using widgets::TURLType;

namespace {

// Where the links lead. Each link shows its target as its text.
const QString kWebSite = QStringLiteral("http://www.quorvel.example.org");
const QString kNutrientDataLaboratory = QStringLiteral("http://www.nal.usda.gov/fnic/foodcomp");
const QString kSuggestionsAddress = QStringLiteral("suggestions@quorvel.example.org");

// The About page's text leaves room for its two links: the web site on the
// first blank line, the laboratory's address after "Public Domain. ".
const QString kAboutText = QStringLiteral(
    "Quorvel is freeware: it costs you nothing. It was designed and developed by the Quorvel "
    "team, who own all rights to it. Visit the Quorvel web site for the latest version, or sign "
    "up for the mailing list there to be told of new releases:\r\n"
    " \r\n"
    " \r\n"
    "All food and nutrient data has been provided by the US Department of Agriculture's Nutrient "
    "Data Laboratory and is in the Public Domain. \r\n"
    " \r\n"
    "WARNING:\r\n"
    "The data contained herein MAY NOT BE ACCURATE and a doctor should be consulted before taking "
    "any foods which could adversly affect your health.");

const QString kCreditsText = QStringLiteral(
    "Quorvel was designed and developed by the Quorvel team, who own all rights to it.  \r\n"
    "\r\n"
    "The food database is in the public domain and was provided by USDA Nutrient Data Laboratory.");

const QString kFaqText = QStringLiteral("FAQ Comming Soon.  Vist online FAQ at:");

const QString kRevisionText = QStringLiteral(
    "4/04/00\t0.9.2.9 Spelling corrections /\r\n"
    "\t\t             Internet links updated\r\n"
    "3/20/00\t0.9.2.7 Most features operational\r\n"
    "1/24/00\t0.9.2.3 First public release");

// The data shipped is SR24, so the page names that release.
const QString kDatabaseText = QStringLiteral(
    "The data in this application is directly derived from the US Department of Agriculture's "
    "Nutrient Database for Standard Reference, Release 24.  It is maintained by the Nutrient Data "
    "Laboratory and is in the Public Domain.\r\n"
    "For more information, please visit");

const QString kSuggestionsText = QStringLiteral("Please send all suggestions and comments to ");

TShape* AddShape(QWidget* parent, const char* name, QRect bounds, QColor brush, int penWidth) {
  auto* shape = new TShape(QString::fromLatin1(name), parent);
  shape->setGeometry(bounds);
  shape->SetBrushColor(brush);
  shape->SetPenWidth(penWidth);
  return shape;
}

// A label in the default font that sizes itself to its text.
TLabel* AddLabel(QWidget* parent, const char* name, QRect bounds, const QString& caption, bool transparent = true,
                 TAlignment alignment = TAlignment::Left) {
  auto* label = new TLabel(QString::fromLatin1(name), parent);
  label->SetTransparent(transparent);
  label->SetAlignment(alignment);
  label->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
  label->SetCaption(caption);
  return label;
}

TLabel* AddBoldLabel(QWidget* parent, const char* name, QRect bounds, const QString& caption) {
  TLabel* label = AddLabel(parent, name, bounds, caption);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

// Green underlined text with the hand cursor; only the About link is opaque.
TLabel* AddPageLink(QWidget* parent, const char* name, QPoint position, const QString& caption, bool transparent) {
  TLabel* link = AddLabel(parent, name, QRect(position, QSize(0, 0)), caption, transparent);
  QFont underlined = link->font();
  underlined.setUnderline(true);
  link->setFont(underlined);
  link->SetTextColor(widgets::clGreen);
  link->SetBackgroundColor(widgets::clWhite);
  link->setCursor(Qt::PointingHandCursor);
  link->SetClickable(widgets::TClickable::Link);
  return link;
}

// A borderless white scrolling page at the page area's place; scroll bars
// show only when its controls reach beyond it.
QScrollArea* AddPage(QWidget* parent, const char* name, const TLabel& link) {
  auto* page = new QScrollArea(parent);
  page->setObjectName(QString::fromLatin1(name));
  // Qt reads a scroll area as a filler; the name tells the reader which page it is.
  page->setAccessibleName(link.Caption());
  page->setGeometry(12, 113, 312, 218);
  page->setFrameShape(QFrame::NoFrame);
  // Tab goes to the page's links rather than to the page itself, which never scrolls.
  page->setFocusPolicy(Qt::NoFocus);
  page->setWidgetResizable(true);
  QPalette white = page->palette();
  white.setColor(QPalette::Window, widgets::clWhite);
  page->setPalette(white);
  page->viewport()->setAutoFillBackground(true);
  auto* content = new QWidget;
  content->setAutoFillBackground(true);
  page->setWidget(content);
  return page;
}

// The page's text: fixed size, word-wrapped, on white.
void AddPageText(QScrollArea* page, const char* name, QRect bounds, const QString& text) {
  auto* label = new TLabel(QString::fromLatin1(name), page->widget());
  label->SetAutoSize(false);
  label->SetWordWrap(true);
  label->SetBackgroundColor(widgets::clWhite);
  label->setGeometry(bounds);
  label->SetCaption(text);
}

TASLink* AddLink(QScrollArea* page, const char* name, QPoint position, const QString& target) {
  auto* link = new TASLink(QString::fromLatin1(name), page->widget());
  link->SetBounds(position.x(), position.y(), 0, 0);
  link->SetCaption(target);
  return link;
}

void AddWebLink(QScrollArea* page, const char* name, QPoint position, const QString& target) {
  TASLink* link = AddLink(page, name, position, target);
  link->SetURLTypeAdd(false);
  link->SetURLType(TURLType::utHttp);
}

// The content takes the extent of its controls, so a control reaching beyond
// the page brings up a scroll bar as it would on a scroll box.
void FitPageContent(QScrollArea* page) {
  const QRect used = page->widget()->childrenRect();
  page->widget()->setMinimumSize(used.right() + 1, used.bottom() + 1);
}

}  // namespace

TForm3::TForm3(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("Form3"));
  BuildLayout();
  // As with every create handler, an error shows in the error box and the
  // box opens all the same, in its layout's state.
  app::Application().CallHandler([this] { FormCreate(); });
}

TForm3::~TForm3() { FormDestroy(); }

void TForm3::BuildLayout() {
  // The box paints no title bar; the title names it for readers and the window system.
  setWindowTitle(QStringLiteral("About Quorvel"));
  setFixedSize(337, 361);
  setFont(widgets::PlatformFont("MS Sans Serif", 11));
  QPalette face = palette();
  face.setColor(QPalette::Window, widgets::clBtnFace());
  setPalette(face);
  setAutoFillBackground(true);

  AddShape(this, "Shape15", QRect(0, 0, 337, 361), widgets::clWhite, 4);
  TLabel* heading = AddLabel(this, "Label1", QRect(49, 2, 277, 46), QStringLiteral("Quorvel"));
  heading->setFont(widgets::PlatformFont("Arial", 40, true));
  heading->SetTextColor(widgets::clActiveCaption());
  AddShape(this, "Shape1", QRect(10, 57, 314, 11), widgets::clBlack, 0);
  AddBoldLabel(this, "Label4", QRect(10, 69, 43, 13), QStringLiteral("Version"));
  AddShape(this, "Shape3", QRect(10, 84, 315, 1), widgets::clBlack, 0);
  AddShape(this, "Shape4", QRect(10, 99, 315, 5), widgets::clBlack, 0);
  // The layout's text shows until FormCreate has read the version.
  lVersion = AddLabel(this, "lVersion", QRect(79, 69, 33, 13), QStringLiteral("1.0.1.0"), true, TAlignment::Right);
  lPre = AddLabel(this, "lPre", QRect(216, 42, 108, 13), QStringLiteral("<Pre-Release Version>"));
  lPre->SetTextColor(widgets::clRed);
  lPre->hide();
  AddLabel(this, "Label5", QRect(51, 42, 105, 13), QStringLiteral("\u00A9 2000 the Quorvel team"));
  lCredits = AddPageLink(this, "lCredits", QPoint(48, 85), QStringLiteral("Credits"), true);
  lRevisions = AddPageLink(this, "lRevisions", QPoint(123, 85), QStringLiteral("Revision History"), true);

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("Image1"));
  icon->setGeometry(11, 13, 33, 37);
  icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  icon->setPixmap(resources::ProgramIcon());

  lDatabase = AddPageLink(this, "lDatabase", QPoint(210, 85), QStringLiteral("Database"), true);
  lSuggestions = AddPageLink(this, "lSuggestions", QPoint(267, 85), QStringLiteral("Suggestions"), true);
  lAbout = AddPageLink(this, "lAbout", QPoint(10, 85), QStringLiteral("About"), false);
  AddBoldLabel(this, "Label11", QRect(142, 69, 82, 13), QStringLiteral("Release Date:"));
  AddShape(this, "Shape2", QRect(11, 112, 314, 220), widgets::clWhite, 1);
  lFAQ = AddPageLink(this, "lFAQ", QPoint(91, 85), QStringLiteral("FAQ"), true);
  AddLabel(this, "lDate", QRect(263, 70, 59, 13), QStringLiteral("April 4, 2000"), true, TAlignment::Right);

  // Each link sits on a blank line of its page's text, or right after the
  // text's last word, at places fitted to the page font's 12-pixel lines.
  sbAbout = AddPage(this, "sbAbout", *lAbout);
  AddPageText(sbAbout, "Label2", QRect(8, 8, 293, 197), kAboutText);
  AddWebLink(sbAbout, "ASLink2", QPoint(7, 56), kWebSite);
  AddWebLink(sbAbout, "ASLink1", QPoint(115, 104), kNutrientDataLaboratory);

  sbCredits = AddPage(this, "sbCredits", *lCredits);
  AddPageText(sbCredits, "Label7", QRect(8, 8, 293, 169), kCreditsText);

  sbFaq = AddPage(this, "sbFaq", *lFAQ);
  AddPageText(sbFaq, "Label10", QRect(4, 4, 293, 169), kFaqText);
  AddWebLink(sbFaq, "ASLink5", QPoint(3, 16), kWebSite + u'/');

  sbRevision = AddPage(this, "sbRevision", *lRevisions);
  AddPageText(sbRevision, "Label12", QRect(8, 8, 293, 169), kRevisionText);

  sbDatabase = AddPage(this, "sbDatabase", *lDatabase);
  AddPageText(sbDatabase, "Label13", QRect(8, 8, 293, 173), kDatabaseText);
  AddWebLink(sbDatabase, "ASLink4", QPoint(7, 68), kNutrientDataLaboratory);

  sbSuggestions = AddPage(this, "sbSuggestions", *lSuggestions);
  AddPageText(sbSuggestions, "Label9", QRect(8, 8, 293, 169), kSuggestionsText);
  AddLink(sbSuggestions, "ASLink3", QPoint(7, 20), kSuggestionsAddress);

  for (QScrollArea* page : {sbAbout, sbCredits, sbFaq, sbRevision, sbDatabase, sbSuggestions}) {
    FitPageContent(page);
    if (page != sbAbout) page->hide();
  }

  // "&OK" in a thin frame, drawn by a shape just behind it.
  AddShape(this, "StaticText1Frame", QRect(267, 336, 58, 17), widgets::clBtnFace(), 1);
  auto* ok = new TLabel(QStringLiteral("StaticText1"), this);
  ok->SetAutoSize(false);
  ok->setGeometry(268, 337, 56, 15);
  ok->SetAlignment(TAlignment::Center);
  ok->SetBackgroundColor(widgets::clBtnFace());
  ok->SetCaption(QStringLiteral("&OK"));
  ok->setCursor(Qt::PointingHandCursor);
  ok->SetClickable(widgets::TClickable::Button);

  // Tab goes through the page links from left to right, then the shown page's links, then OK.
  TLabel* const pageLinks[] = {lAbout, lCredits, lFAQ, lRevisions, lDatabase, lSuggestions};
  for (std::size_t i = 1; i < std::size(pageLinks); ++i) setTabOrder(pageLinks[i - 1], pageLinks[i]);

  connect(lAbout, &TLabel::clicked, this, core::Guarded(this, &TForm3::lAboutClick));
  connect(lCredits, &TLabel::clicked, this, core::Guarded(this, &TForm3::lCreditsClick));
  connect(lFAQ, &TLabel::clicked, this, core::Guarded(this, &TForm3::lFAQClick));
  connect(lRevisions, &TLabel::clicked, this, core::Guarded(this, &TForm3::lRevisionsClick));
  connect(lDatabase, &TLabel::clicked, this, core::Guarded(this, &TForm3::lDatabaseClick));
  connect(lSuggestions, &TLabel::clicked, this, core::Guarded(this, &TForm3::lSuggestionsClick));
  connect(ok, &TLabel::clicked, this, core::Guarded(this, &TForm3::StaticText1Click));

  forms::CentreOnScreen(*this);
}

void TForm3::FormCreate() { verInfo_ = forms::ShowProgramVersion(*lVersion, *lPre); }

void TForm3::FormDestroy() { verInfo_.reset(); }

void TForm3::HideAllPages() {
  for (TLabel* link : {lAbout, lCredits, lFAQ, lRevisions, lDatabase, lSuggestions}) {
    link->SetBackgroundColor(widgets::clWhite);
  }
  for (QScrollArea* page : {sbAbout, sbCredits, sbFaq, sbRevision, sbDatabase, sbSuggestions}) {
    page->hide();
  }
}

void TForm3::ShowPage(TLabel* link, QScrollArea* page) {
  HideAllPages();
  link->SetBackgroundColor(widgets::clSilver);
  page->show();
}

void TForm3::lAboutClick() { ShowPage(lAbout, sbAbout); }
void TForm3::lCreditsClick() { ShowPage(lCredits, sbCredits); }
void TForm3::lFAQClick() { ShowPage(lFAQ, sbFaq); }
void TForm3::lRevisionsClick() { ShowPage(lRevisions, sbRevision); }
void TForm3::lDatabaseClick() { ShowPage(lDatabase, sbDatabase); }
void TForm3::lSuggestionsClick() { ShowPage(lSuggestions, sbSuggestions); }

void TForm3::StaticText1Click() { reject(); }

void ShowAboutBox(QWidget* owner) {
  // Guarded, as the owner frees its children when it goes first.
  const QPointer<TForm3> box = new TForm3(owner);
  const auto freeBox = qScopeGuard([&box] { delete box.data(); });
  box->exec();
}
