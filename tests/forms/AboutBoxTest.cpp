#include "forms/about.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "AboutOpenedLinks.h"
#include "TestApplication.h"
#include "widgets/Colors.h"
#include "widgets/HyperLink.h"
#include "widgets/Label.h"

namespace {

using widgets::TASLink;
using widgets::TLabel;

constexpr const char* kPageLinks[] = {"lAbout", "lCredits", "lFAQ", "lRevisions", "lDatabase", "lSuggestions"};
constexpr const char* kPages[] = {"sbAbout", "sbCredits", "sbFaq", "sbRevision", "sbDatabase", "sbSuggestions"};

template <class Widget = TLabel>
Widget* Find(const QObject& root, const char* name) {
  auto* widget = root.findChild<Widget*>(QString::fromLatin1(name));
  if (widget == nullptr) ADD_FAILURE() << "no control " << name;
  return widget;
}

void Click(const QObject& root, const char* name) {
  if (auto* widget = Find<QWidget>(root, name)) QTest::mouseClick(widget, Qt::LeftButton);
}

// The names of the pages that show, so a wrong state reads at a glance.
std::string ShownPages(const QWidget& box) {
  std::string shown;
  for (const char* page : kPages) {
    if (Find<QWidget>(box, page)->isVisibleTo(&box)) shown += std::string(shown.empty() ? "" : " ") + page;
  }
  return shown;
}

int CountPixels(const QImage& image, const QRect& area, const QColor& color) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += image.pixelColor(x, y) == color;
  }
  return count;
}

class AboutBoxTest : public ::testing::Test {
 protected:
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
  EXPECT_FALSE(about->Transparent());
  EXPECT_EQ(about->BackgroundColor(), widgets::clWhite);
}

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

    const QImage shot = box_.grab().toImage();
    for (const char* link : kPageLinks) {
      const int silver = CountPixels(shot, Find(box_, link)->geometry(), widgets::clSilver);
      const bool silverShown = link == std::string("lAbout") && step.aboutBackground == widgets::clSilver;
      EXPECT_EQ(silver > 0, silverShown) << link;
    }
  }
}

TEST_F(AboutBoxTest, ClickingTheLinkOfTheShownPageKeepsItShown) {
  for (std::size_t i = 0; i < std::size(kPageLinks); ++i) {
    SCOPED_TRACE(kPageLinks[i]);
    Click(box_, kPageLinks[i]);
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
    OpenedLinks opened;
    Click(box_, c.pageLink);
    TASLink* link = Find<TASLink>(box_, c.link);
    ASSERT_TRUE(link->isVisibleTo(&box_));
    EXPECT_TRUE(c.target.endsWith(link->Caption()));

    QTest::mouseClick(link, Qt::LeftButton);
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(opened.Targets(), std::vector<QString>(2, c.target));
  }
}

TEST_F(AboutBoxTest, DatabasePageNamesTheReleaseOfTheDataShipped) {
  const QString text = Find(box_, "Label13")->Caption();
  EXPECT_TRUE(text.contains(u"Standard Reference, Release 24."));
  EXPECT_FALSE(text.contains(u"Release 13"));
}

// Every page's text fits its label, no scroll bar shows, and each link sits
// where its page's text leaves blank space.
TEST_F(AboutBoxTest, PagesShowTheirTextsWhole) {
  for (std::size_t i = 0; i < std::size(kPages); ++i) {
    SCOPED_TRACE(kPages[i]);
    Click(box_, kPageLinks[i]);
    const auto* page = Find<QScrollArea>(box_, kPages[i]);
    EXPECT_FALSE(page->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(page->verticalScrollBar()->isVisible());

    const QList<TLabel*> controls = page->widget()->findChildren<TLabel*>();
    const auto text = std::find_if(controls.begin(), controls.end(),
                                   [](const TLabel* c) { return qobject_cast<const TASLink*>(c) == nullptr; });
    ASSERT_NE(text, controls.end());
    EXPECT_LE((*text)->TextExtent().height(), (*text)->height());

    const QImage textShot = (*text)->grab().toImage();
    for (const TLabel* control : controls) {
      const auto* link = qobject_cast<const TASLink*>(control);
      if (link == nullptr) continue;
      SCOPED_TRACE(link->objectName().toStdString());
      EXPECT_TRUE(page->viewport()->rect().contains(link->geometry()));
      const QRect under = link->geometry().translated(-(*text)->pos()).intersected(textShot.rect());
      EXPECT_EQ(CountPixels(textShot, under, widgets::clWhite), under.width() * under.height());
    }
  }
}

// The header's texts stand side by side inside the frame, whatever widths
// the font gives them.
TEST_F(AboutBoxTest, HeaderTextsNeitherOverlapNorLeaveTheFrame) {
  const std::vector<std::vector<const char*>> rows = {
      {"Label5", "lPre"},
      {"Label4", "lVersion", "Label11", "lDate"},
      {"lAbout", "lCredits", "lFAQ", "lRevisions", "lDatabase", "lSuggestions"},
  };
  const QRect insideFrame = box_.rect().adjusted(4, 4, -4, -4);
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      const QRect bounds = Find(box_, row[i])->geometry();
      EXPECT_TRUE(insideFrame.contains(bounds)) << row[i];
      if (i + 1 < row.size()) {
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
    int result = -1;
  };
  std::vector<Opening> openings;
  for (int i = 0; i < 2; ++i) {
    QPointer<TForm3> shown;
    QTimer::singleShot(0, [&] {
      shown = qobject_cast<TForm3*>(QApplication::activeModalWidget());
      if (shown == nullptr) return ADD_FAILURE() << "no modal about box";
      EXPECT_EQ(shown->parentWidget(), &owner);
      Opening opening{ShownPages(*shown), Find(*shown, "lAbout")->BackgroundColor()};
      QObject::connect(shown, &QDialog::finished, [&openings](int result) { openings.back().result = result; });
      openings.push_back(opening);
      Click(*shown, "lRevisions");
      Click(*shown, "StaticText1");
    });
    ShowAboutBox(&owner);
    EXPECT_TRUE(shown.isNull());
  }

  EXPECT_TRUE(owner.findChildren<TForm3*>().empty());
  ASSERT_EQ(openings.size(), 2u);
  for (const Opening& opening : openings) {
    EXPECT_EQ(opening.pageAtStart, "sbAbout");
    EXPECT_EQ(opening.aboutAtStart, widgets::clWhite);
    EXPECT_EQ(opening.result, QDialog::Rejected);
  }
  EXPECT_TRUE(application.Boxes().empty());
}

}  // namespace
