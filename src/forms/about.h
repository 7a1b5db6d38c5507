// The about box: the program's name, version and release date, and pages of
// text with links, chosen by a row of page links.
#pragma once

#include <QDialog>

#include <array>
#include <memory>

class QScrollArea;

namespace version {
class TFileVerInfo;
}

namespace widgets {
class TLabel;
}

class TForm3 : public QDialog {
  Q_OBJECT

 public:
  // Builds the layout (the About page shown, the About link white) and runs
  // FormCreate. The application object must exist.
  explicit TForm3(QWidget* owner = nullptr);
  ~TForm3() override;

  // Reads the executable's version into the version label and the tag.
  void FormCreate();
  void FormDestroy();

  // Gives every page link a white background and hides every page.
  void HideAllPages();

  void lAboutClick();
  void lCreditsClick();
  void lFAQClick();
  void lRevisionsClick();
  void lDatabaseClick();
  void lSuggestionsClick();
  // Closes the box; a modal loop ends with Rejected.
  void StaticText1Click();

  static constexpr int kPageCount = 6;

 private:
  // The pages by index, in the order of their links.
  enum : int { kAboutPage, kCreditsPage, kFaqPage, kRevisionsPage, kDatabasePage, kSuggestionsPage };

  void BuildLayout();
  // Shows the page and marks its link; every other page hides.
  void ShowPage(int page);

  std::unique_ptr<version::TFileVerInfo> verInfo_;

  widgets::TLabel* lVersion = nullptr;
  widgets::TLabel* lPre = nullptr;
  std::array<widgets::TLabel*, kPageCount> pageLinks_{};
  std::array<QScrollArea*, kPageCount> pages_{};
};
// Help > About: opens a new about box owned by `owner`, shows it modally and
// frees it when the modal loop returns, also when showing it raised an error.
void ShowAboutBox(QWidget* owner);
