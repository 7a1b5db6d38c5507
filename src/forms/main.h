// The main window: the food list, the nutrition label and the vitamins page.
#pragma once

#include <QWidget>

#include "tables/FoodTables.h"

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  void LoadFoodData();
  void BuildIndexes();

  tables::FoodTables& Tables() { return tables_; }

 private:
  tables::FoodTables tables_;
};
