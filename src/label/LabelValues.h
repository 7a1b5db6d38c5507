// The values of the label and vitamins pages: every amount of the current food
// scaled to the current household measure, with its unit, and the percent daily
// values. Plain functions of the two tables' current rows; no window needed.
#pragma once

#include <array>
#include <string>

#include "data/ClientDataSet.h"
#include "data/Field.h"
#include "label/NutrientRows.h"

namespace label {

using LabelTexts = std::array<std::string, kLabelTextCount>;

class LabelValues {
 public:
  // Looks up the food fields of the rows once; raises the table's error for a missing one.
  LabelValues(const data::TClientDataSet& food, const data::Field& gramWeight);

  // gm_wt / 100 when the current measure weighs more than 0 g, else 1.
  double ServingFactor() const;

  // The amount for the serving with its unit; "0g", "0mg", "0IU" when null.
  std::string FormatGrams(const data::Field& field) const;
  std::string FormatMilligrams(const data::Field& field) const;
  std::string FormatIU(const data::Field& field) const;
  // A fraction (1.0 is 100 %) as a percentage with up to one decimal.
  static std::string FormatPercent(double fraction);

  // The texts in the order of kLabelControlNames.
  LabelTexts Compute() const;

  // The display text of gm_wt: "100g" without a measure, else its grams unscaled.
  static std::string GramWeightText(const data::Field& gramWeight);

  // Gives the food fields the label shows with a unit, and gm_wt, their
  // display texts. This object must outlive the fields' use of them.
  void BindDisplayTexts(data::TClientDataSet& food, data::Field& gramWeight) const;

 private:
  std::string FormatAmount(const data::Field& field, Unit unit) const;

  const data::Field& gramWeight_;
  // The field of each row of kNutrientRows.
  std::array<const data::Field*, kNutrientRowCount> fields_{};
};

}  // namespace label
