// The about box: the program's name, version and release date, and pages of
// text with links, chosen by a row of page links.
#pragma once

#include <QDialog>

#include <cstddef>
#include <memory>
#include <vector>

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

 private:
  void BuildLayout();
  // Shows the page and marks its link; every other page hides.
  void ShowPage(std::size_t page);
  // Shows the page whose link calls the handler.
  void ShowPageOf(void (TForm3::*handler)());

  std::unique_ptr<version::TFileVerInfo> verInfo_;

  widgets::TLabel* lVersion = nullptr;
  widgets::TLabel* lPre = nullptr;
  // By page, in the order of their links.
  std::vector<widgets::TLabel*> pageLinks_;
  std::vector<QScrollArea*> pages_;
};
// Help > About: opens a new about box owned by `owner`, shows it modally and
// frees it when the modal loop returns, also when showing it raised an error.
void ShowAboutBox(QWidget* owner);
