// The about box as a reader and a keyboard user reach it: its name, the page
// links and the web and mail links as links that press, OK as a button, the
// Tab order through them, Space and Enter pressing them, and the chosen page
// link telling that its page is shown.
#include <QApplication>
#include <QScrollArea>
#include <QTest>

#include <memory>

#include "AccessibleTree.h"
#include "TestApplication.h"
#include "forms/AboutOpenedLinks.h"
#include "forms/about.h"
#include "widgets/Label.h"
#include "widgets/Shape.h"

namespace {

class AboutAccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box_ = std::make_unique<TForm3>();
    box_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box_.get()));
  }

  QWidget* Find(const char* name) const {
    auto* widget = box_->findChild<QWidget*>(QString::fromLatin1(name));
    if (widget == nullptr) ADD_FAILURE() << "no control " << name;
    return widget;
  }
  void Press(const char* name) const {
    Accessible(Find(name))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  }

  RecordedMessageBoxes boxes_;
  AccessibleEvents events_;
  OpenedLinks opened_;
  std::unique_ptr<TForm3> box_;
};

TEST_F(AboutAccessibilityTest, BoxIsANamedDialogWithoutDecorations) {
  QAccessibleInterface* box = Accessible(box_.get());
  EXPECT_EQ(box->role(), QAccessible::Dialog);
  // With the version, which a reader says as the box opens.
  EXPECT_EQ(Name(box), "About Quorvel, Version 0.9.2.9, <Pre-Release Version>");
  for (QAccessibleInterface* node : Descendants(box)) {
    if (!Shown(node)) continue;
    // Qt reads a scroll area as a filler; each page's is named after its link.
    if (node->role() == QAccessible::Client) {
      EXPECT_FALSE(Name(node).empty()) << "unnamed filler";
    }
    EXPECT_EQ(dynamic_cast<widgets::TShape*>(node->object()), nullptr) << "shape read";
    if (node->role() == QAccessible::StaticText || node->role() == QAccessible::Link) {
      EXPECT_FALSE(Name(node).empty()) << node->object()->objectName().toStdString();
    }
  }
  EXPECT_EQ(Accessible(Find("Label4"))->role(), QAccessible::StaticText);
  EXPECT_EQ(Name(Accessible(Find("Label4"))), "Version");
  EXPECT_EQ(Name(Accessible(Find("sbAbout"))), "About");
}

TEST_F(AboutAccessibilityTest, LinksAndOkPressFromTheReader) {
  const std::pair<const char*, const char*> pages[] = {
      {"lCredits", "sbCredits"},         {"lFAQ", "sbFaq"},
      {"lRevisions", "sbRevision"},      {"lDatabase", "sbDatabase"},
      {"lSuggestions", "sbSuggestions"}, {"lAbout", "sbAbout"},
  };
  for (const auto& [link, page] : pages) {
    SCOPED_TRACE(link);
    EXPECT_EQ(Accessible(Find(link))->role(), QAccessible::Link);
    Press(link);
    EXPECT_TRUE(Find(page)->isVisible());
  }
  EXPECT_EQ(Name(Accessible(Find("lRevisions"))), "Revision History");

  QAccessibleInterface* web = Accessible(Find("ASLink2"));
  EXPECT_EQ(web->role(), QAccessible::Link);
  EXPECT_EQ(Name(web), "http://www.quorvel.example.org");
  Press("ASLink2");
  Press("lSuggestions");
  Press("ASLink3");
  EXPECT_EQ(opened_.Targets(),
            (std::vector<QString>{"http://www.quorvel.example.org", "mailto:suggestions@quorvel.example.org"}));

  QAccessibleInterface* ok = Accessible(Find("StaticText1"));
  EXPECT_EQ(ok->role(), QAccessible::Button);
  EXPECT_EQ(Name(ok), "OK");
  Press("StaticText1");
  EXPECT_FALSE(box_->isVisible());
  EXPECT_EQ(box_->result(), QDialog::Rejected);
}

TEST_F(AboutAccessibilityTest, TabReachesEveryLinkAndSpaceOrEnterPressesIt) {
  box_->activateWindow();
  Find("lAbout")->setFocus(Qt::TabFocusReason);
  std::vector<std::string> order{"lAbout"};
  for (int i = 0; i < 8; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order.push_back(QApplication::focusWidget()->objectName().toStdString());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"lAbout", "lCredits", "lFAQ", "lRevisions", "lDatabase", "lSuggestions",
                                             "ASLink2", "ASLink1", "StaticText1"}));

  Find("lDatabase")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(Find("lDatabase"), Qt::Key_Return);
  ASSERT_TRUE(Find("sbDatabase")->isVisible());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // past the hidden pages' links
  EXPECT_EQ(QApplication::focusWidget(), Find("lSuggestions"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Find("ASLink4"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(opened_.Targets(), std::vector<QString>{"http://www.nal.usda.gov/fnic/foodcomp"});
}

// Choosing a page, by Space or Enter on its link, is heard once where the focus
// stays: the chosen link, drawn silver, is described as showing its page, and
// the link chosen before no longer is. Choosing the page shown changes nothing.
TEST_F(AboutAccessibilityTest, TheChosenPageLinkTellsItsPageIsShown) {
  box_->activateWindow();
  const struct {
    const char* link;
    Qt::Key key;
  } choices[] = {{"lCredits", Qt::Key_Space},   {"lFAQ", Qt::Key_Return},        {"lRevisions", Qt::Key_Space},
                 {"lDatabase", Qt::Key_Return}, {"lSuggestions", Qt::Key_Space}, {"lAbout", Qt::Key_Return}};
  const char* before = nullptr;
  for (const auto& [link, key] : choices) {
    SCOPED_TRACE(link);
    Find(link)->setFocus(Qt::TabFocusReason);
    events_.Clear();
    QTest::keyClick(Find(link), key);
    EXPECT_EQ(Accessible(Find(link))->text(QAccessible::Description), "page shown");
    int told = 0;
    for (const RecordedEvent& event : events_.Events()) {
      told += event.type == QAccessible::DescriptionChanged && event.object == Find(link) ? 1 : 0;
    }
    EXPECT_EQ(told, 1);
    if (before != nullptr) {
      EXPECT_EQ(Accessible(Find(before))->text(QAccessible::Description), "");
    }
    before = link;
  }
  events_.Clear();
  QTest::keyClick(Find("lAbout"), Qt::Key_Space);
  EXPECT_FALSE(events_.Raised(QAccessible::DescriptionChanged, Find("lAbout")));
}

}  // namespace
