// The main window on the real food data, shown (off screen) at its design
// size, with the error boxes recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <unistd.h>
#include <memory>
#include <string>

#include "TestApplication.h"
#include "forms/main.h"
#include "widgets/DBGrid.h"
#include "widgets/Label.h"
#include "widgets/StatusBar.h"

class MainWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The tables load "Quorvel.cds" from the working directory.
    ASSERT_EQ(::chdir(QUORVEL_BUILD_DIR "/bin"), 0) << "the built data is missing";
  }

  void SetUp() override {
    form_ = std::make_unique<TForm1>();
    form_->LoadFoodData();
    form_->BuildIndexes();
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  }

  // No handler raised anything unexpected.
  void TearDown() override { EXPECT_EQ(boxes_.Boxes().size(), expectedBoxes_); }

  template <class Widget = QWidget>
  Widget* Find(const char* name) const {
    auto* widget = form_->findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr) ADD_FAILURE() << "no control " << name;
    return widget;
  }

  QString Text(const char* labelName) const { return Find<widgets::TLabel>(labelName)->Caption(); }
  QString ItemCount() const { return Find<widgets::TStatusBar>("StatusBar1")->PanelText(0); }
  widgets::TDBGrid* Grid() const { return Find<widgets::TDBGrid>("DBGrid1"); }
  data::TClientDataSet& Foods() const { return form_->Tables().ClientDataSet1; }

  // Types the text into the search box and presses Enter, as a user does;
  // text beyond ASCII comes as an input method commits it.
  void Search(const QString& text) const {
    auto* box = Find<QLineEdit>("Edit1");
    box->clear();
    bool ascii = true;
    for (const QChar c : text) ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
      QTest::keyClicks(box, text);
    } else {
      QInputMethodEvent typed;
      typed.setCommitString(text);
      QCoreApplication::sendEvent(box, &typed);
    }
    QTest::keyClick(box, Qt::Key_Return);
  }

  // Shows the vitamins page and goes back to the label page, as a user who has
  // looked at both: the vitamins page's rows are made when it is first shown.
  void VisitVitaminsPage() const {
    QTest::mouseClick(Find<QToolButton>("SpeedButton2"), Qt::LeftButton);
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
  }

  // The descriptions the food list shows, top to bottom.
  std::vector<QString> ListedFoods() const {
    const QAbstractItemModel* rows = Grid()->model();
    std::vector<QString> foods;
    for (int row = 0; row < rows->rowCount(); ++row) foods.push_back(rows->index(row, 0).data().toString());
    return foods;
  }

  RecordedMessageBoxes boxes_;
  std::size_t expectedBoxes_ = 0;
  std::unique_ptr<TForm1> form_;
};
