// The main window: a search bar over the list of foods on the left; on the
// right the nutrition label of the current food for the chosen household
// measure, with a second page of vitamins and minerals; a tool bar serving as
// the menu bar, a status bar with the number of foods listed, and a gradient
// title bar. It owns the two tables and everything that shows them.
#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "label/LabelValues.h"
#include "tables/FoodTables.h"

class QAction;
class QChar;
class QLineEdit;
class QMenu;
class QToolButton;

namespace widgets {
class DataGridModel;
class TDBGrid;
class TDBText;
class TLabel;
class TPanel;
class TRxGradientCaption;
class TRxLookupEdit;
class TStatusBar;
class TToolBar;
}  // namespace widgets

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Builds every control, opens the weight table and runs FormCreate; the
  // food table stays closed until LoadFoodData.
  explicit TForm1(QWidget* parent = nullptr);
  // Runs FormDestroy.
  ~TForm1() override;

  // Reads "Quorvel.cds" from the working directory into the food table.
  void LoadFoodData();
  // Adds the description index definition.
  void BuildIndexes();

  tables::FoodTables& Tables() { return tables_; }

  // Writes the value texts of both pages for the current food and measure
  // (those of the vitamins page once its rows are made).
  void UpdateLabel();
  // Rebuilds SearchWords from the search box.
  void ParseSearchWords();
  // Shows the number of listed foods in the status bar.
  void ShowItemCount();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The layout, in MainLayout.cpp.
  void CreateControls();
  void CreateMenus();
  QWidget* CreateSearchBar(QWidget* leftPane);
  QWidget* CreateFoodList(QWidget* leftPane);
  void CreatePageButtons(QWidget* rightPane);
  void CreateLabelPage(QWidget* rightPane);
  void CreateVitaminsPage(QWidget* labelPage);
  void MakeVitaminRows();
  void CreateTitleBar();
  void BindHandlers();

  void FormCreate(QObject* sender);
  void FormDestroy(QObject* sender);
  void Exit1Click(QObject* sender);
  void About1Click(QObject* sender);
  void SpeedButton1Click(QObject* sender);
  void SpeedButton2Click(QObject* sender);
  void Panel4Resize(QObject* sender);
  // key is the typed character; setting it to 0 keeps it from the box.
  void Edit1KeyPress(QObject* sender, QChar& key);
  void ClientDataSet1AfterOpen(data::TClientDataSet& dataSet);
  void ClientDataSet1AfterScroll(data::TClientDataSet& dataSet);
  void ClientDataSet2AfterScroll(data::TClientDataSet& dataSet);
  void ClientDataSet1FilterRecord(data::TClientDataSet& dataSet, bool& accept);

  tables::FoodTables tables_;
  label::LabelValues labelValues_;
  const data::Field& ClientDataSet1DES_;

  // The lower-case words of the last search, in the tables' code page.
  std::unique_ptr<std::vector<std::string>> SearchWords;
  // The last search text holds a character the descriptions cannot contain.
  bool searchFindsNothing_ = false;
  // The text of the search the list shows; none before the first Enter.
  std::optional<QString> shownSearch_;

  // Every control below the title bar; it goes before the tables it shows.
  QWidget* clientArea_ = nullptr;
  widgets::TRxGradientCaption* RxGradientCaption1 = nullptr;
  widgets::TToolBar* ToolBar1 = nullptr;
  widgets::TStatusBar* StatusBar1 = nullptr;
  widgets::TPanel* Panel4 = nullptr;
  QLineEdit* Edit1 = nullptr;
  widgets::TDBGrid* DBGrid1 = nullptr;
  widgets::DataGridModel* foodRows_ = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  // Its rows are made when it is first shown: the window's first paint does
  // not need them, and start-up is spared their making and measuring.
  widgets::TPanel* pnlVitamins = nullptr;
  bool vitaminRowsMade_ = false;
  widgets::TRxLookupEdit* RxLookupEdit1 = nullptr;
  widgets::TDBText* DBText2 = nullptr;
  QMenu* File1 = nullptr;
  QMenu* Options1 = nullptr;
  QMenu* Search1 = nullptr;
  QMenu* Help1 = nullptr;
  QAction* Exit1 = nullptr;
  QAction* About1 = nullptr;

  // The controls UpdateLabel writes, in the order of label::kLabelControlNames;
  // null for the vitamins page's until its rows are made.
  std::array<widgets::TLabel*, label::kLabelTextCount> labelValueControls_{};
  // The texts UpdateLabel last wrote to them; empty for a control not yet written.
  label::LabelTexts shownTexts_;

  bool shownBefore_ = false;
};
