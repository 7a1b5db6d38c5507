// The values of the label and vitamins pages: every amount of the current food
// scaled to the current household measure, with its unit, and the percent daily
// values. Plain functions of the two tables' current rows; no window needed.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "data/ClientDataSet.h"
#include "data/Field.h"

namespace label {

inline constexpr std::size_t kLabelTextCount = 42;

// The controls the 42 texts go to, in the order they are written.
extern const std::array<std::string_view, kLabelTextCount> kLabelControlNames;

using LabelTexts = std::array<std::string, kLabelTextCount>;

class LabelValues {
 public:
  // Looks up the food fields it needs once; raises the table's error for a missing one.
  LabelValues(const data::TClientDataSet& food, const data::TField& gramWeight);

  // gm_wt / 100 when the current measure weighs more than 0 g, else 1.
  double ServingFactor() const;

  // The amount for the serving with its unit; "0g", "0mg", "0IU" when null.
  std::string FormatGrams(const data::TField& field) const;
  std::string FormatMilligrams(const data::TField& field) const;
  std::string FormatIU(const data::TField& field) const;
  // A fraction (1.0 is 100 %) as a percentage with up to one decimal.
  static std::string FormatPercent(double fraction);

  // The 42 texts in the order of kLabelControlNames.
  LabelTexts Compute() const;

  // The display text of gm_wt: "100g" without a measure, else its grams unscaled.
  static std::string GramWeightText(const data::TField& gramWeight);

  // Gives the twelve food fields the label shows with a unit, and gm_wt, their
  // display texts. This object must outlive the fields' use of them.
  void BindDisplayTexts(data::TClientDataSet& food, data::TField& gramWeight) const;

 private:
  enum class Unit { Grams, Milligrams, IU };
  std::string FormatAmount(const data::TField& field, Unit unit) const;
  std::string PercentOfDaily(const data::TField& field, double dailyAmount) const;

  const data::TField& gramWeight_;
  const data::TField& energy_;
  const data::TField& fat_;
  const data::TField& saturatedFat_;
  const data::TField& polyunsaturatedFat_;
  const data::TField& monounsaturatedFat_;
  const data::TField& cholesterol_;
  const data::TField& sodium_;
  const data::TField& potassium_;
  const data::TField& carbohydrate_;
  const data::TField& fibre_;
  const data::TField& sugar_;
  const data::TField& protein_;
  const data::TField& water_;
  const data::TField& alcohol_;
  const data::TField& caffeine_;
  const data::TField& vitaminA_;
  const data::TField& vitaminC_;
  const data::TField& vitaminB6_;
  const data::TField& vitaminB12_;
  const data::TField& calcium_;
  const data::TField& copper_;
  const data::TField& vitaminD_;
  const data::TField& vitaminE_;
  const data::TField& folate_;
  const data::TField& iron_;
  const data::TField& magnesium_;
  const data::TField& manganese_;
  const data::TField& niacin_;
  const data::TField& pantothenicAcid_;
  const data::TField& phosphorus_;
  const data::TField& riboflavin_;
  const data::TField& selenium_;
  const data::TField& thiamin_;
  const data::TField& zinc_;
};

}  // namespace label
