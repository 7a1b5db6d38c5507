#include "FoodSource.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>

#include "FoodXml.h"

namespace builddata {
namespace {

const std::string kFolder = "usda_sr24/";

// foods.index holds one "uid|description" line per food.
std::vector<std::string> IndexedUids(const std::string& index) {
  std::vector<std::string> uids;
  std::istringstream lines(index);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    uids.push_back(line.substr(0, line.find('|')));
  }
  return uids;
}

}  // namespace

std::vector<FoodRecord> ReadFoodSource(const SourceArchive& archive) {
  std::vector<FoodRecord> foods;
  for (const std::string& uid : IndexedUids(archive.File(kFolder + "foods.index"))) {
    FoodRecord food = ParseFoodXml(archive.File(kFolder + uid + ".xml"));
    if (food.uid.toStdString() != uid) {
      throw std::runtime_error(kFolder + uid + ".xml holds food " + food.uid.toStdString());
    }
    foods.push_back(std::move(food));
  }
  std::sort(foods.begin(), foods.end(), [](const FoodRecord& a, const FoodRecord& b) { return a.number < b.number; });
  const auto twice = std::adjacent_find(foods.begin(), foods.end(),
                                        [](const FoodRecord& a, const FoodRecord& b) { return a.number == b.number; });
  if (twice != foods.end()) throw std::runtime_error("foods.index lists food " + twice->uid.toStdString() + " twice");
  return foods;
}

}  // namespace builddata
