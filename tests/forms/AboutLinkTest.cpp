/*
 * Tests TASLink on its own. A parameterised table sets a caption, whether a scheme is added, which
 * scheme and whether the link is enabled, then checks what one click hands to the desktop, as
 * recorded by OpenedLinks. A hover test renders the link on a white page and looks for blue pixels
 * as the mouse enters and leaves. Each test holds a RecordedMessageBoxes while it runs.
 */
#include "widgets/HyperLink.h"

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QImage>
#include <QTest>

#include <optional>
#include <ostream>

#include "AboutOpenedLinks.h"
#include "TestApplication.h"
#include "widgets/Colors.h"

namespace {

using widgets::LinkScheme;
using widgets::TASLink;

struct TargetCase {
  const char* name;
  QString caption;
  std::optional<bool> urlTypeAdd;  // unset: the link's default
  std::optional<LinkScheme> urlType;
  bool urlEnabled;
  std::optional<QString> handedOver;  // unset: nothing reaches the desktop
};

// gtest prints a failing parameter through PrintTo, so failures show the case's name rather than
// its bytes.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class HyperLinkTest : public ::testing::TestWithParam<TargetCase> {
 protected:
  RecordedMessageBoxes application_;
  OpenedLinks opened_;
};

TEST_P(HyperLinkTest, ClickHandsTheTargetToTheDesktop) {
  const TargetCase& c = GetParam();
  TASLink link(QStringLiteral("ASLink"));
  link.SetCaption(c.caption);
  // Only the settings a case names are applied; the others keep the link's defaults.
  if (c.urlTypeAdd) link.SetURLTypeAdd(*c.urlTypeAdd);
  if (c.urlType) link.SetURLType(*c.urlType);
  link.SetURLEnabled(c.urlEnabled);

  QTest::mouseClick(&link, Qt::LeftButton);

  // An unset handedOver means the click must open nothing, as for a disabled link or an empty
  // caption.
  if (c.handedOver) {
    ASSERT_EQ(opened_.Targets().size(), 1u);
    EXPECT_EQ(opened_.Targets()[0], *c.handedOver);
  } else {
    EXPECT_TRUE(opened_.Targets().empty());
  }
}

// The generator names each case from its name field, so the names must be unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Targets, HyperLinkTest,
    ::testing::Values(
        TargetCase{"MailtoByDefault",
                   "suggestions@quorvel.example.org",
                   {},
                   {},
                   true,
                   QStringLiteral("mailto:suggestions@quorvel.example.org")},
        TargetCase{"WebAddressUnchanged", "http://www.quorvel.example.org", false, LinkScheme::utHttp, true,
                   QStringLiteral("http://www.quorvel.example.org")},
        TargetCase{"HttpSchemeAdded", "www.quorvel.example.org/", true, LinkScheme::utHttp, true,
                   QStringLiteral("http://www.quorvel.example.org/")},
        TargetCase{"AmpersandKeptInTheAddress", "http://example.org/?a=1&b=2", false, LinkScheme::utHttp, true,
                   QStringLiteral("http://example.org/?a=1&b=2")},
        TargetCase{"DisabledOpensNothing", "http://www.quorvel.example.org", false, LinkScheme::utHttp, false, {}},
        TargetCase{"EmptyCaptionOpensNothing", "", {}, {}, true, {}}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

bool HasBluePixel(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      // Strongly blue pixels count, including blended edges of blue text; black, red and white do
      // not, e.g. (0, 0, 255) counts and (255, 0, 0) does not.
      if (pixel.blue() > 200 && pixel.red() < 80 && pixel.green() < 80) return true;
    }
  }
  return false;
}

// The text turns LinkColor while the mouse is over the link and goes back to
// whatever colour it had before.
TEST(HyperLinkHoverTest, MouseOverTurnsTheTextBlueAndBack) {
  RecordedMessageBoxes application;
  QWidget page;
  page.setPalette(QPalette(widgets::clWhite));
  page.setAutoFillBackground(true);
  page.resize(300, 40);
  TASLink link(QStringLiteral("ASLink"), &page);
  link.SetCaption(QStringLiteral("http://www.quorvel.example.org"));
  page.show();

  // Two starting colours show that leaving restores whichever colour the text had, not a fixed
  // default.
  for (const QColor& before : {widgets::clWindowText(), widgets::clRed}) {
    SCOPED_TRACE(before.name().toStdString());
    link.SetTextColor(before);
    EXPECT_FALSE(HasBluePixel(page.grab().toImage()));

    // The enter event carries the same point as local, window-relative and global positions.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), link.mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(&link, &enter);
    // While hovered, the text colour is blue.
    EXPECT_EQ(link.TextColor(), widgets::clBlue);
    EXPECT_TRUE(HasBluePixel(page.grab().toImage()));

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&link, &leave);
    EXPECT_EQ(link.TextColor(), before);
    EXPECT_FALSE(HasBluePixel(page.grab().toImage()));
  }
}

}  // namespace
