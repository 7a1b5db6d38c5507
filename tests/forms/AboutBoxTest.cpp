/*
 * Checks the about box (TForm3) against its layout and behaviour: which scroll-area page shows,
 * where each label and shape stands, the exact page texts, the version and pre-release tag taken
 * from the build, and how ShowAboutBox opens and frees the box modally. Most tests use the
 * AboutBoxTest fixture, which shows one box and, at teardown, requires that RecordedMessageBoxes
 * caught no message box. Find looks a control up by object name, records a test failure and
 * returns null when it is missing, and Click skips such a null. Page links and pages pair by index
 * in kPageLinks and kPages.
 */
#include "forms/about.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <elf.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "AboutOpenedLinks.h"
#include "TestApplication.h"
#include "VersionedCopy.h"
#include "widgets/Colors.h"
#include "widgets/Fonts.h"
#include "widgets/HyperLink.h"
#include "widgets/Label.h"
#include "widgets/Shape.h"

namespace {

using widgets::TASLink;
using widgets::TLabel;

// kPageLinks[i] is the link that shows kPages[i]; the loops that click a link and check its page
// index both arrays with the same i, so their orders must stay matched.
constexpr const char* kPageLinks[] = {"lAbout", "lCredits", "lFAQ", "lRevisions", "lDatabase", "lSuggestions"};
constexpr const char* kPages[] = {"sbAbout", "sbCredits", "sbFaq", "sbRevision", "sbDatabase", "sbSuggestions"};

// Defaults to TLabel because most checked controls are labels. findChild searches recursively, so
// controls nested in a page's scroll area are found, and a control of another class reads as
// missing.
template <class Widget = TLabel>
Widget* Find(const QObject& root, const char* name) {
  auto* widget = root.findChild<Widget*>(QString::fromLatin1(name));
  if (widget == nullptr) ADD_FAILURE() << "no control " << name;
  return widget;
}

void Click(const QObject& root, const char* name) {
  // QTest clicks at the widget's centre by default, which is where a label's click handler sees
  // the press.
  if (auto* widget = Find<QWidget>(root, name)) QTest::mouseClick(widget, Qt::LeftButton);
}

// The names of the pages that show, so a wrong state reads at a glance.
std::string ShownPages(const QWidget& box) {
  std::string shown;
  for (const char* page : kPages) {
    // Visibility is taken relative to the box, so the result does not depend on the window being
    // mapped; two shown pages read as "sbAbout sbFaq", so a wrong state prints every page that
    // shows.
    if (Find<QWidget>(box, page)->isVisibleTo(&box)) shown += std::string(shown.empty() ? "" : " ") + page;
  }
  return shown;
}

// Both bounds are inclusive, as QRect's right() and bottom() are, so QRect(0, 0, 2, 3) visits 6
// pixels. Colours must match exactly, so blended edge shades are not counted.
int CountPixels(const QImage& image, const QRect& area, const QColor& color) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += image.pixelColor(x, y) == color;
  }
  return count;
}

// application_ is declared before box_, so the recorder exists before the box is built and
// outlives it; TearDown runs before the members are destroyed.
class AboutBoxTest : public ::testing::Test {
 protected:
  // Showing the box makes geometry, visibility and grab() reflect the laid-out window.
  AboutBoxTest() { box_.show(); }
  // FormCreate raised nothing.
  void TearDown() override { EXPECT_TRUE(application_.Boxes().empty()); }

  RecordedMessageBoxes application_;
  TForm3 box_;
};

TEST_F(AboutBoxTest, OpensOnTheAboutPageWithTheVersionAndTheTag) {
  EXPECT_EQ(ShownPages(box_), "sbAbout");

  const TLabel* version = Find(box_, "lVersion");
  EXPECT_EQ(version->Caption(), "0.9.2.9");
  // right() + 1 is the first column past the label, equal to x + width, so the right-aligned
  // version label ends at 112.
  EXPECT_EQ(version->geometry().right() + 1, 112);

  const TLabel* tag = Find(box_, "lPre");
  EXPECT_TRUE(tag->isVisibleTo(&box_));
  EXPECT_EQ(tag->Caption(), "<Pre-Release Version>");
  EXPECT_EQ(tag->TextColor(), widgets::clRed);

  EXPECT_EQ(Find(box_, "Label11")->Caption(), "Release Date:");
  const TLabel* date = Find(box_, "lDate");
  EXPECT_EQ(date->Caption(), "April 4, 2000");
  EXPECT_EQ(date->geometry().right() + 1, 322);

  const TLabel* about = Find(box_, "lAbout");
  // lAbout paints its own white background, unlike the other page links; the colour test below
  // relies on this.
  EXPECT_FALSE(about->Transparent());
  EXPECT_EQ(about->BackgroundColor(), widgets::clWhite);
}

// The version label and the pre-release tag follow the executable's own block.
TEST(AboutBoxVersionTest, VersionAndTagFollowTheBuild) {
  // Builds its own boxes, one per build, so it uses no fixture.
  RecordedMessageBoxes boxes;
  versioned_copy::ExpectShownForEachBuild([] {
    TForm3 box;
    const TLabel* version = Find(box, "lVersion");
    EXPECT_EQ(version->geometry().right() + 1, 112);
    return version->Caption().toStdString() + (Find(box, "lPre")->isVisibleTo(&box) ? " shown" : " hidden");
  });
  EXPECT_TRUE(boxes.Boxes().empty());
}

// An error in the create handler goes to the application's error box, and the
// box opens all the same as laid out: the layout's version text, no tag. The
// error here: the version read runs out of memory, in a copy of this program
// whose section-name table is made to span the whole file, 64 MB, under a
// limit on memory too small for reading that table.
TEST(AboutBoxCreateHandlerTest, AnErrorGoesToTheErrorBoxAndTheBoxOpensAsLaidOut) {
#ifdef __SANITIZE_ADDRESS__
  // The memory limit below would leave the sanitizer no address space.
  GTEST_SKIP() << "the sanitizer's shadow memory leaves no room for a memory limit";
#else
  RecordedMessageBoxes boxes;
  if (versioned_copy::Expected().empty()) {
    const auto namesSpanTheFile = [](std::vector<char>& bytes) {
      // Bytes past the end of what the system loads, to make the table large.
      bytes.resize(std::max<std::size_t>(bytes.size(), 64 * 1024 * 1024));
      Elf64_Ehdr header;
      // memcpy, not a pointer cast, reads the headers out of a char buffer without alignment or
      // aliasing trouble.
      std::memcpy(&header, bytes.data(), sizeof header);
      Elf64_Shdr names;
      // The section-name header sits at e_shoff plus e_shstrndx times 64, the size of an
      // Elf64_Shdr; with e_shoff 4096 and index 30 that is 4096 + 1920 = 6016.
      const std::size_t at = header.e_shoff + header.e_shstrndx * sizeof names;
      std::memcpy(&names, bytes.data() + at, sizeof names);
      // Offset 0 and the whole file's size make a reader of section names take the entire file,
      // over 64 MB, as the table.
      names.sh_offset = 0;
      names.sh_size = bytes.size();
      std::memcpy(bytes.data() + at, &names, sizeof names);
      return true;
    };
    EXPECT_TRUE(versioned_copy::RunChangedCopy(namesSpanTheFile, "1.0.1.0 hidden"));
    return;
  }
  // What making a box needs besides the read is at hand after a first one.
  { TForm3 first; }
  // The first box must raise nothing, or the single error counted below would not be the read's.
  ASSERT_TRUE(boxes.Boxes().empty());
  long pages = 0;
  // The first field of statm is the process's total size in pages.
  std::ifstream("/proc/self/statm") >> pages;
  rlimit unlimited{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &unlimited), 0);
  rlimit limited = unlimited;
  // The limit is the current size plus 8 MB; e.g. 50000 pages of 4096 bytes give 204800000 +
  // 8388608 bytes, room for a box but not for a 64 MB table.
  limited.rlim_cur = static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE)) + 8 * 1024 * 1024;
  // Only the soft limit changes and the hard one stays, so raising it back afterwards is allowed.
  ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
  // optional lets the box be built while the limit holds yet live on for the checks after it is
  // lifted.
  std::optional<TForm3> box;
  box.emplace();
  // The limit is lifted right away so the checks and teardown have memory; the result is not
  // checked.
  setrlimit(RLIMIT_AS, &unlimited);

  // Exactly one error box, captioned with the application's title and carrying some text.
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes().front().caption, app::Application().Title());
  EXPECT_FALSE(boxes.Boxes().front().text.isEmpty());
  // The labels keep what the layout gives them, which the running copy's Expected() names.
  EXPECT_EQ(
      Find(*box, "lVersion")->Caption().toStdString() + (Find(*box, "lPre")->isVisibleTo(&*box) ? " shown" : " hidden"),
      versioned_copy::Expected());
  EXPECT_EQ(ShownPages(*box), "sbAbout");
#endif
}

// The icon is 32 by 32; the bottom-left corner pixel must be fully transparent and a pixel inside
// the icon fully opaque.
TEST_F(AboutBoxTest, ShowsTheProgramIconWithATransparentSurround) {
  const QLabel* image = Find<QLabel>(box_, "Image1");
  const QImage icon = image->pixmap().toImage();
  ASSERT_EQ(icon.size(), QSize(32, 32));
  EXPECT_EQ(qAlpha(icon.pixel(0, 31)), 0);
  EXPECT_EQ(qAlpha(icon.pixel(16, 20)), 255);
}

// Only the About link paints its background: white, silver after a click on
// "About"; the transparent links never show their silver.
TEST_F(AboutBoxTest, PageLinksShowTheirPagesAndOnlyTheAboutLinkShowsItsColour) {
  struct Step {
    const char* link;
    const char* page;
    QColor aboutBackground;
  };
  // Order matters: the box starts on About with lAbout white; clicking About turns it silver and
  // clicking any other link turns it white again.
  const Step steps[] = {
      {"lRevisions", "sbRevision", widgets::clWhite},
      {"lAbout", "sbAbout", widgets::clSilver},
      {"lFAQ", "sbFaq", widgets::clWhite},
      {"lCredits", "sbCredits", widgets::clWhite},
      {"lDatabase", "sbDatabase", widgets::clWhite},
      {"lSuggestions", "sbSuggestions", widgets::clWhite},
      {"lAbout", "sbAbout", widgets::clSilver},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.link);
    Click(box_, step.link);
    EXPECT_EQ(ShownPages(box_), step.page);
    EXPECT_EQ(Find(box_, "lAbout")->BackgroundColor(), step.aboutBackground);

    // grab() renders the box, so the check covers what is painted, not only the property.
    const QImage shot = box_.grab().toImage();
    for (const char* link : kPageLinks) {
      const int silver = CountPixels(shot, Find(box_, link)->geometry(), widgets::clSilver);
      // Silver may appear only inside lAbout, and only after a click on About; the transparent
      // links never show any.
      const bool silverShown = link == std::string("lAbout") && step.aboutBackground == widgets::clSilver;
      EXPECT_EQ(silver > 0, silverShown) << link;
    }
  }
}

TEST_F(AboutBoxTest, ClickingTheLinkOfTheShownPageKeepsItShown) {
  for (std::size_t i = 0; i < std::size(kPageLinks); ++i) {
    SCOPED_TRACE(kPageLinks[i]);
    Click(box_, kPageLinks[i]);
    // A second click on the link of the page already shown must not hide or switch that page.
    Click(box_, kPageLinks[i]);
    EXPECT_EQ(ShownPages(box_), kPages[i]);
  }
}

TEST_F(AboutBoxTest, LinksShowTheirTargetsAndHandThemToTheDesktop) {
  struct LinkCase {
    const char* pageLink;
    const char* link;
    QString target;
  };
  const QString webSite = QStringLiteral("http://www.quorvel.example.org");
  const QString laboratory = QStringLiteral("http://www.nal.usda.gov/fnic/foodcomp");
  const LinkCase cases[] = {
      {"lAbout", "ASLink2", webSite},
      {"lAbout", "ASLink1", laboratory},
      {"lFAQ", "ASLink5", webSite + u'/'},
      {"lDatabase", "ASLink4", laboratory},
      {"lSuggestions", "ASLink3", QStringLiteral("mailto:suggestions@quorvel.example.org")},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.link);
    // A fresh OpenedLinks per case keeps its targets to this case's clicks.
    OpenedLinks opened;
    // The page link shows the page that holds the link, so the link is visible to click.
    Click(box_, c.pageLink);
    TASLink* link = Find<TASLink>(box_, c.link);
    ASSERT_TRUE(link->isVisibleTo(&box_));
    // The caption must be the end of the target, as in the mailto case, where only the scheme is
    // added before the caption.
    EXPECT_TRUE(c.target.endsWith(link->Caption()));

    QTest::mouseClick(link, Qt::LeftButton);
    // Two clicks must hand over two equal targets, so a link opens on every click, not only the
    // first.
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(opened.Targets(), std::vector<QString>(2, c.target));
  }
}

TEST_F(AboutBoxTest, DatabasePageNamesTheReleaseOfTheDataShipped) {
  const QString text = Find(box_, "Label13")->Caption();
  EXPECT_TRUE(text.contains(u"Standard Reference, Release 24."));
  // The data release is named as 24, and the text must not name 13.
  EXPECT_FALSE(text.contains(u"Release 13"));
}

// Where the box's controls stand and how their texts look. A self-sizing label
// is held by the edge it keeps (its left, or its right when right-aligned) and its top.
TEST_F(AboutBoxTest, ControlsStandWhereTheLayoutPutsThem) {
  struct Shape {
    const char* name;
    QRect bounds;
    QColor fill;
  };
  const Shape shapes[] = {
      {"Shape15", {0, 0, 337, 361}, widgets::clWhite},   {"Shape1", {10, 57, 314, 11}, widgets::clBlack},
      {"Shape3", {10, 84, 315, 1}, widgets::clBlack},    {"Shape4", {10, 99, 315, 5}, widgets::clBlack},
      {"Shape2", {11, 112, 314, 220}, widgets::clWhite},
  };
  // Every shape has a black pen; only the outer frame and the page frame have their pen widths
  // checked.
  for (const Shape& e : shapes) {
    SCOPED_TRACE(e.name);
    const auto* shape = Find<widgets::TShape>(box_, e.name);
    EXPECT_EQ(shape->geometry(), e.bounds);
    EXPECT_EQ(shape->BrushColor(), e.fill);
    EXPECT_EQ(shape->PenColor(), widgets::clBlack);
  }
  EXPECT_EQ(Find<widgets::TShape>(box_, "Shape15")->PenWidth(), 4);
  EXPECT_EQ(Find<widgets::TShape>(box_, "Shape2")->PenWidth(), 1);

  // The pages sit one pixel inside Shape2's frame: 11 + 1 = 12, 112 + 1 = 113, 314 - 2 = 312, 220
  // - 2 = 218.
  for (const char* page : kPages) EXPECT_EQ(Find<QWidget>(box_, page)->geometry(), QRect(12, 113, 312, 218)) << page;
  // OK with its thin frame around it.
  EXPECT_EQ(Find(box_, "StaticText1")->geometry().adjusted(-1, -1, 1, 1), QRect(267, 336, 58, 17));
  EXPECT_EQ(Find<QWidget>(box_, "Image1")->geometry(), QRect(11, 13, 33, 37));

  struct Text {
    const char* name;
    QPoint edge;  // left and top; right edge and top when right-aligned
    const char* family;
    int pixelSize;
    bool bold;
    bool underline;
    QColor color;
  };
  const QColor text = widgets::clWindowText();
  // A top of -1 leaves the link's top unchecked, since it stands inside its page below text of its
  // own height.
  const Text texts[] = {
      {"Label1", {49, 2}, "Arial", 40, true, false, widgets::clActiveCaption()},
      {"Label4", {10, 69}, "MS Sans Serif", 11, true, false, text},
      {"lVersion", {112, 69}, "MS Sans Serif", 11, false, false, text},
      {"lPre", {216, 42}, "MS Sans Serif", 11, false, false, widgets::clRed},
      {"Label5", {51, 42}, "MS Sans Serif", 11, false, false, text},
      {"Label11", {142, 69}, "MS Sans Serif", 11, true, false, text},
      {"lDate", {322, 70}, "MS Sans Serif", 11, false, false, text},
      {"lAbout", {10, 85}, "MS Sans Serif", 11, false, true, widgets::clGreen},
      {"lCredits", {48, 85}, "MS Sans Serif", 11, false, true, widgets::clGreen},
      {"lFAQ", {91, 85}, "MS Sans Serif", 11, false, true, widgets::clGreen},
      {"lRevisions", {123, 85}, "MS Sans Serif", 11, false, true, widgets::clGreen},
      {"lDatabase", {210, 85}, "MS Sans Serif", 11, false, true, widgets::clGreen},
      {"lSuggestions", {267, 85}, "MS Sans Serif", 11, false, true, widgets::clGreen},
      {"ASLink2", {7, -1}, "MS Sans Serif", 11, false, false, text},
      {"ASLink5", {3, -1}, "MS Sans Serif", 11, false, false, text},
      {"ASLink4", {7, -1}, "MS Sans Serif", 11, false, false, text},
      {"ASLink3", {7, -1}, "MS Sans Serif", 11, false, false, text},
  };
  for (const Text& e : texts) {
    SCOPED_TRACE(e.name);
    const TLabel* label = Find(box_, e.name);
    const bool right = label->Alignment() == widgets::TextAlignment::Right;
    const QRect at = label->geometry();
    // A right-aligned label is checked by x + width, as lVersion at 112 and lDate at 322.
    EXPECT_EQ(right ? at.x() + at.width() : at.x(), e.edge.x());
    if (e.edge.y() >= 0) {
      EXPECT_EQ(at.y(), e.edge.y());
    }
    // The family is compared with what PlatformFont gives for the layout's name and size, so the
    // check holds whichever family the platform maps that name to.
    EXPECT_EQ(label->font().family(), widgets::PlatformFont(e.family, e.pixelSize).family());
    EXPECT_EQ(label->font().pixelSize(), e.pixelSize);
    EXPECT_EQ(label->font().bold(), e.bold);
    EXPECT_EQ(label->font().underline(), e.underline);
    EXPECT_EQ(label->TextColor(), e.color);
  }

  // Each page's text: fixed in size, on white, in the box's font.
  const std::pair<const char*, QRect> pageTexts[] = {
      {"Label2", {8, 8, 293, 197}},  {"Label7", {8, 8, 293, 169}},  {"Label10", {4, 4, 293, 169}},
      {"Label12", {8, 8, 293, 169}}, {"Label13", {8, 8, 293, 173}}, {"Label9", {8, 8, 293, 169}},
  };
  // Every page's text has its bounds, white background, 11-pixel regular font and window-text
  // colour checked.
  for (const auto& [name, bounds] : pageTexts) {
    SCOPED_TRACE(name);
    const TLabel* label = Find(box_, name);
    EXPECT_EQ(label->geometry(), bounds);
    EXPECT_EQ(label->BackgroundColor(), widgets::clWhite);
    EXPECT_FALSE(label->Transparent());
    EXPECT_EQ(label->font().pixelSize(), 11);
    EXPECT_FALSE(label->font().bold());
    EXPECT_EQ(label->TextColor(), text);
  }
}

// The pages' texts to the byte: tabs, runs of spaces and line breaks included.
// The first sentences of About and Credits are the program's own words; each
// stands on one line before the layout's fixed rest.
TEST_F(AboutBoxTest, PageTextsAreTheLayoutsToTheByte) {
  struct Expected {
    const char* name;
    const char* ownOpening;  // nullptr: the text is fixed from its start
    const char* fixed;       // the rest, after the opening
  };
  // ownOpening holds the punctuation that ends the program's own opening sentence, checked
  // together with the fixed rest.
  const Expected texts[] = {
      {"Label2", ":",
       "\r\n \r\n \r\nAll food and nutrient data has been provided by the US Department of Agriculture's "
       "Nutrient Data Laboratory and is in the Public Domain. \r\n \r\nWARNING:\r\nThe data contained herein "
       "MAY NOT BE ACCURATE and a doctor should be consulted before taking any foods which could adversly affect "
       "your health."},
      {"Label7", ".",
       "  \r\n\r\nThe food database is in the public domain and was provided by USDA Nutrient Data Laboratory."},
      {"Label10", nullptr, "FAQ Comming Soon.  Vist online FAQ at:"},
      {"Label12", nullptr,
       "4/04/00\t0.9.2.9 Spelling corrections /\r\n\t\t             Internet links updated\r\n3/20/00\t0.9.2.7 Most "
       "features operational\r\n1/24/00\t0.9.2.3 First public release"},
      {"Label13", nullptr,
       "The data in this application is directly derived from the US Department of Agriculture's Nutrient Database "
       "for Standard Reference, Release 24.  It is maintained by the Nutrient Data Laboratory and is in the Public "
       "Domain.\r\nFor more information, please visit"},
      {"Label9", nullptr, "Please send all suggestions and comments to "},
  };
  for (const Expected& e : texts) {
    SCOPED_TRACE(e.name);
    const std::string text = Find(box_, e.name)->Caption().toStdString();
    if (e.ownOpening == nullptr) {
      EXPECT_EQ(text, e.fixed);
      continue;
    }
    // The opening is whatever precedes the fixed rest; its final character must be ownOpening.
    ASSERT_TRUE(text.ends_with(std::string(e.ownOpening) + e.fixed)) << text;
    const std::string opening = text.substr(0, text.size() - std::string(e.fixed).size());
    // The opening must be over 20 characters and hold no tab, carriage return or line feed, so it
    // stands on one line.
    EXPECT_GT(opening.size(), 20u) << opening;
    EXPECT_EQ(opening.find_first_of("\r\n\t"), std::string::npos) << opening;
  }
}

// Every page's text fits its label, no scroll bar shows, and each link sits
// where its page's text leaves blank space.
TEST_F(AboutBoxTest, PagesShowTheirTextsWhole) {
  for (std::size_t i = 0; i < std::size(kPages); ++i) {
    SCOPED_TRACE(kPages[i]);
    // Clicking the page's link shows the page, so the scroll bars and grabs below reflect it.
    Click(box_, kPageLinks[i]);
    const auto* page = Find<QScrollArea>(box_, kPages[i]);
    EXPECT_FALSE(page->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(page->verticalScrollBar()->isVisible());

    // The page text is taken to be the first label that is not a TASLink; TASLink derives from
    // TLabel, so findChildren returns both.
    const QList<TLabel*> controls = page->widget()->findChildren<TLabel*>();
    const auto text = std::find_if(controls.begin(), controls.end(),
                                   [](const TLabel* c) { return qobject_cast<const TASLink*>(c) == nullptr; });
    ASSERT_NE(text, controls.end());
    // TextExtent's height must fit in the label's height, so no text is cut off.
    EXPECT_LE((*text)->TextExtent().height(), (*text)->height());

    // Only the text label is grabbed, so the link itself does not appear in the image.
    const QImage textShot = (*text)->grab().toImage();
    for (const TLabel* control : controls) {
      const auto* link = qobject_cast<const TASLink*>(control);
      if (link == nullptr) continue;
      SCOPED_TRACE(link->objectName().toStdString());
      EXPECT_TRUE(page->viewport()->rect().contains(link->geometry()));
      // The link's area is moved into the text label's coordinates and clipped to its image; a
      // link at (7, 150) over text at (8, 8) maps to (-1, 142). Every pixel there must be white,
      // so no glyph lies under the link.
      const QRect under = link->geometry().translated(-(*text)->pos()).intersected(textShot.rect());
      EXPECT_EQ(CountPixels(textShot, under, widgets::clWhite), under.width() * under.height());
    }
  }
}

// The header's texts stand side by side inside the frame, whatever widths
// the font gives them.
TEST_F(AboutBoxTest, HeaderTextsNeitherOverlapNorLeaveTheFrame) {
  // Each row lists its labels from left to right, as the layout places them.
  const std::vector<std::vector<const char*>> rows = {
      {"Label5", "lPre"},
      {"Label4", "lVersion", "Label11", "lDate"},
      {"lAbout", "lCredits", "lFAQ", "lRevisions", "lDatabase", "lSuggestions"},
  };
  // The inset of 4 on each side matches the outer frame's pen width of 4.
  const QRect insideFrame = box_.rect().adjusted(4, 4, -4, -4);
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      const QRect bounds = Find(box_, row[i])->geometry();
      EXPECT_TRUE(insideFrame.contains(bounds)) << row[i];
      if (i + 1 < row.size()) {
        // right() is inclusive, so a strict less-than means two neighbours never share a column.
        EXPECT_LT(bounds.right(), Find(box_, row[i + 1])->x()) << row[i];
      }
    }
  }
}

TEST(ShowAboutBoxTest, OkClosesAndFreesTheBoxAndTheNextOpeningStartsAfresh) {
  RecordedMessageBoxes application;
  QWidget owner;
  owner.show();

  struct Opening {
    std::string pageAtStart;
    QColor aboutAtStart;
    // -1 stays until the box reports finished.
    int result = -1;
  };
  std::vector<Opening> openings;
  for (int i = 0; i < 2; ++i) {
    QPointer<TForm3> shown;
    // The zero timer fires once ShowAboutBox's event loop runs, where the test expects the box as
    // the active modal widget.
    QTimer::singleShot(0, [&] {
      shown = qobject_cast<TForm3*>(QApplication::activeModalWidget());
      // Returning ADD_FAILURE's value ends the lambda; the missing opening then fails the count
      // check below.
      if (shown == nullptr) return ADD_FAILURE() << "no modal about box";
      EXPECT_EQ(shown->parentWidget(), &owner);
      Opening opening{ShownPages(*shown), Find(*shown, "lAbout")->BackgroundColor()};
      // The finished handler writes openings.back(), which is this opening, since it fires after
      // the push_back below, when OK is clicked.
      QObject::connect(shown, &QDialog::finished, [&openings](int result) { openings.back().result = result; });
      openings.push_back(opening);
      // Switching to Revisions first means a box kept between openings would show it at the next
      // start.
      Click(*shown, "lRevisions");
      Click(*shown, "StaticText1");
    });
    ShowAboutBox(&owner);
    // A null QPointer means the box was deleted once it closed.
    EXPECT_TRUE(shown.isNull());
  }

  EXPECT_TRUE(owner.findChildren<TForm3*>().empty());
  ASSERT_EQ(openings.size(), 2u);
  for (const Opening& opening : openings) {
    EXPECT_EQ(opening.pageAtStart, "sbAbout");
    EXPECT_EQ(opening.aboutAtStart, widgets::clWhite);
    // Closing with OK ends the dialog as Rejected.
    EXPECT_EQ(opening.result, QDialog::Rejected);
  }
  EXPECT_TRUE(application.Boxes().empty());
}

}  // namespace
