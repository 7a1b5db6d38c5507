#include "forms/about.h"

#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>

#include <array>

#include "app/Application.h"
#include "core/HandlerGuard.h"
#include "forms/FormKit.h"
#include "forms/ProgramVersion.h"
#include "forms/ScreenCentre.h"
#include "resources/ProgramIcon.h"
#include "version/FileVerInfo.h"
#include "widgets/Colors.h"
#include "widgets/HyperLink.h"
#include "widgets/Label.h"
#include "widgets/WindowRole.h"

using forms::Ink;
using forms::MakeShape;
using forms::MakeText;
using widgets::LinkScheme;
using widgets::TASLink;
using widgets::TextAlignment;
using widgets::TLabel;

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

constexpr forms::TextLook kAboutFont{"MS Sans Serif", 11, false, Ink::WindowText};
constexpr forms::Form kForm{"Form3", "About Quorvel", {337, 361}, true, &kAboutFont, Ink::BtnFace};
constexpr forms::TextLook kHeading{"Arial", 40, true, Ink::ActiveCaption};
constexpr forms::TextLook kBold{nullptr, 0, true, Ink::WindowText};
constexpr const char* kVersionCaption = "Version";
constexpr forms::TextLook kPreRelease{nullptr, 0, false, Ink::Red};
// Green underlined text with the hand cursor.
constexpr forms::TextLook kPageLink{nullptr, 0, false, Ink::Green, true};
constexpr int kPageLinkTop = 85;

enum class LinkKind { Mail, Web, WebFolder };

// A link on a page, showing its target as its text.
struct PageLink {
  const char* name;
  QPoint at;
  const QString* target;
  LinkKind kind;
};

// A page of the box: the link that shows it, and what it holds. Each link of a
// page sits on a blank line of its text, or right after the text's last word,
// at places fitted to the page font's 12-pixel lines.
struct Page {
  const char* linkName;
  const char* linkCaption;
  int linkX;
  const char* name;
  const char* textName;
  QRect textBounds;
  const QString* text;
  std::array<PageLink, 2> links;      // a link without a name is none
  void (TForm3::*click)() = nullptr;  // the handler its link calls; none: the link shows the page
};

// In the order of the page links, left to right.
const Page kPages[] = {
    {"lAbout",
     "About",
     10,
     "sbAbout",
     "Label2",
     {8, 8, 293, 197},
     &kAboutText,
     {{{"ASLink2", {7, 56}, &kWebSite, LinkKind::Web},
       {"ASLink1", {115, 104}, &kNutrientDataLaboratory, LinkKind::Web}}},
     &TForm3::lAboutClick},
    {"lCredits", "Credits", 48, "sbCredits", "Label7", {8, 8, 293, 169}, &kCreditsText, {}, &TForm3::lCreditsClick},
    {"lFAQ",
     "FAQ",
     91,
     "sbFaq",
     "Label10",
     {4, 4, 293, 169},
     &kFaqText,
     {{{"ASLink5", {3, 16}, &kWebSite, LinkKind::WebFolder}}},
     &TForm3::lFAQClick},
    {"lRevisions",
     "Revision History",
     123,
     "sbRevision",
     "Label12",
     {8, 8, 293, 169},
     &kRevisionText,
     {},
     &TForm3::lRevisionsClick},
    {"lDatabase",
     "Database",
     210,
     "sbDatabase",
     "Label13",
     {8, 8, 293, 173},
     &kDatabaseText,
     {{{"ASLink4", {7, 68}, &kNutrientDataLaboratory, LinkKind::Web}}},
     &TForm3::lDatabaseClick},
    {"lSuggestions",
     "Suggestions",
     267,
     "sbSuggestions",
     "Label9",
     {8, 8, 293, 169},
     &kSuggestionsText,
     {{{"ASLink3", {7, 20}, &kSuggestionsAddress, LinkKind::Mail}}},
     &TForm3::lSuggestionsClick},
};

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

void AddLink(QScrollArea* page, const PageLink& link) {
  auto* made = new TASLink(QString::fromLatin1(link.name), page->widget());
  made->SetBounds(link.at.x(), link.at.y(), 0, 0);
  made->SetCaption(link.kind == LinkKind::WebFolder ? *link.target + u'/' : *link.target);
  if (link.kind != LinkKind::Mail) {
    made->SetURLTypeAdd(false);
    made->SetURLType(LinkScheme::utHttp);
  }
}

// The content takes the extent of its controls, so a control reaching beyond
// the page brings up a scroll bar as it would on a scroll box.
void FitPageContent(QScrollArea* page) {
  const QRect used = page->widget()->childrenRect();
  page->widget()->setMinimumSize(used.right() + 1, used.bottom() + 1);
}

}  // namespace

TForm3::TForm3(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
  widgets::DeclareWindowRole(*this, QAccessible::Dialog);
  setObjectName(QStringLiteral("Form3"));
  BuildLayout();
  // As with every create handler, an error shows in the error box and the
  // box opens all the same, in its layout's state.
  app::Application().CallHandler([this] { FormCreate(); });
}

TForm3::~TForm3() { FormDestroy(); }

void TForm3::BuildLayout() {
  forms::MakeForm(*this, kForm);
  // The box is a white card; its OK follows the desktop's scheme.
  constexpr QRect kCard{0, 0, 337, 361};
  forms::CardScheme card(*this, kCard);

  MakeShape(this, {"Shape15", kCard, Ink::White, Ink::Black, 4});
  MakeText(this, {"Label1", "Quorvel", &kHeading, {49, 2, 277, 46}});
  MakeShape(this, {"Shape1", {10, 57, 314, 11}, Ink::Black, Ink::Black, 0});
  MakeText(this, {"Label4", kVersionCaption, &kBold, {10, 69, 43, 13}});
  MakeShape(this, {"Shape3", {10, 84, 315, 1}, Ink::Black, Ink::Black, 0});
  MakeShape(this, {"Shape4", {10, 99, 315, 5}, Ink::Black, Ink::Black, 0});
  // The layout's text shows until FormCreate has read the version.
  lVersion = MakeText(this, {"lVersion", "1.0.1.0", &forms::kWindowFont, {79, 69, 33, 13}, TextAlignment::Right});
  lPre = MakeText(this, {"lPre", "<Pre-Release Version>", &kPreRelease, {216, 42, 108, 13}});
  lPre->hide();
  MakeText(this, {"Label5", "\u00A9 2000 the Quorvel team", &forms::kWindowFont, {51, 42, 105, 13}});
  for (std::size_t i = 0; i < std::size(kPages); ++i) {
    const Page& page = kPages[i];
    // Only the About link is opaque.
    TLabel* link = MakeText(
        this,
        {page.linkName, page.linkCaption, &kPageLink, {page.linkX, kPageLinkTop, 0, 0}, TextAlignment::Left, i != 0});
    link->SetBackgroundColor(widgets::clWhite);
    link->setCursor(Qt::PointingHandCursor);
    link->SetClickable(widgets::ClickRole::Link);
    pageLinks_.push_back(link);
  }

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("Image1"));
  icon->setGeometry(11, 13, 33, 37);
  icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  icon->setPixmap(resources::ProgramIcon());

  MakeText(this, {"Label11", "Release Date:", &kBold, {142, 69, 82, 13}});
  MakeShape(this, {"Shape2", {11, 112, 314, 220}, Ink::White});
  MakeText(this, {"lDate", "April 4, 2000", &forms::kWindowFont, {263, 70, 59, 13}, TextAlignment::Right});

  for (std::size_t i = 0; i < std::size(kPages); ++i) {
    const Page& page = kPages[i];
    QScrollArea* area = AddPage(this, page.name, *pageLinks_[i]);
    AddPageText(area, page.textName, page.textBounds, *page.text);
    for (const PageLink& link : page.links) {
      if (link.name != nullptr) AddLink(area, link);
    }
    FitPageContent(area);
    if (i != 0) area->hide();
    pages_.push_back(area);
  }

  // "&OK" in a thin frame, drawn by a shape just behind it.
  card.End();
  MakeShape(this, {"StaticText1Frame", {267, 336, 58, 17}, Ink::BtnFace});
  auto* ok = new TLabel(QStringLiteral("StaticText1"), this);
  ok->SetAutoSize(false);
  ok->setGeometry(268, 337, 56, 15);
  ok->SetAlignment(TextAlignment::Center);
  ok->setBackgroundRole(QPalette::Button);
  ok->SetCaption(QStringLiteral("&OK"));
  ok->setCursor(Qt::PointingHandCursor);
  ok->SetClickable(widgets::ClickRole::Button);

  // Tab goes through the page links from left to right, then the shown page's links, then OK.
  for (std::size_t i = 1; i < pageLinks_.size(); ++i) setTabOrder(pageLinks_[i - 1], pageLinks_[i]);

  for (std::size_t i = 0; i < std::size(kPages); ++i) {
    if (kPages[i].click != nullptr) {
      connect(pageLinks_[i], &TLabel::clicked, this, core::Guarded(this, kPages[i].click));
    } else {
      connect(pageLinks_[i], &TLabel::clicked, this, core::Guarded([this, i] { ShowPage(i); }));
    }
  }
  connect(ok, &TLabel::clicked, this, core::Guarded(this, &TForm3::StaticText1Click));

  forms::CentreOnScreen(*this);
}

void TForm3::FormCreate() {
  verInfo_ = forms::ShowProgramVersion(*lVersion, *lPre);
  // A reader says the box's name as it opens, and a one-word text such as the
  // version it would read only when asked: the name carries it.
  QStringList name{windowTitle(), QString::fromLatin1(kVersionCaption) + u' ' + lVersion->Caption()};
  if (!lPre->isHidden()) name.append(lPre->Caption());
  setAccessibleName(name.join(QStringLiteral(", ")));
}

void TForm3::FormDestroy() { verInfo_.reset(); }

void TForm3::HideAllPages() {
  for (TLabel* link : pageLinks_) link->SetBackgroundColor(widgets::clWhite);
  for (QScrollArea* page : pages_) page->hide();
}

void TForm3::ShowPage(std::size_t page) {
  HideAllPages();
  pageLinks_[page]->SetBackgroundColor(widgets::clSilver);
  pages_[page]->show();
  // The chosen link, drawn silver, says so to a reader, who hears it as the
  // link's new description where the focus stays. Set only when new: each
  // setting is announced.
  for (std::size_t i = 0; i < std::size(pageLinks_); ++i) {
    const QString description = i == page ? QStringLiteral("page shown") : QString();
    if (pageLinks_[i]->accessibleDescription() != description) pageLinks_[i]->setAccessibleDescription(description);
  }
}

void TForm3::ShowPageOf(void (TForm3::*handler)()) {
  for (std::size_t i = 0; i < std::size(kPages); ++i) {
    if (kPages[i].click == handler) ShowPage(i);
  }
}

void TForm3::lAboutClick() { ShowPageOf(&TForm3::lAboutClick); }
void TForm3::lCreditsClick() { ShowPageOf(&TForm3::lCreditsClick); }
void TForm3::lFAQClick() { ShowPageOf(&TForm3::lFAQClick); }
void TForm3::lRevisionsClick() { ShowPageOf(&TForm3::lRevisionsClick); }
void TForm3::lDatabaseClick() { ShowPageOf(&TForm3::lDatabaseClick); }
void TForm3::lSuggestionsClick() { ShowPageOf(&TForm3::lSuggestionsClick); }

void TForm3::StaticText1Click() { reject(); }

void ShowAboutBox(QWidget* owner) {
  // Guarded, as the owner frees its children when it goes first.
  const QPointer<TForm3> box = new TForm3(owner);
  const auto freeBox = qScopeGuard([&box] { delete box.data(); });
  box->exec();
}
