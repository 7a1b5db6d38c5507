/*
 * Reads the food index and turns each uid into the name usda_sr24/<uid>.xml. All those files are
 * fetched in one archive call under a per-file limit and a total limit. Each file is parsed and
 * must hold the uid it is listed under. The foods are then sorted by number, and a number that
 * appears twice stops the build.
 */
#include "FoodSource.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>

#include "FoodXml.h"
#include "InputExcerpt.h"

namespace builddata {
namespace {

const std::string kFolder = "usda_sr24/";

// foods.index holds one "uid|description" line per food.
std::vector<std::string> IndexedUids(const std::string& index) {
  std::vector<std::string> uids;
  std::istringstream lines(index);
  for (std::string line; std::getline(lines, line);) {
    // Strips the \r of a \r\n line ending; otherwise, on a line without '|', it would end up in
    // the uid.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // With no '|', find returns npos and substr takes the whole line as the uid.
    uids.push_back(line.substr(0, line.find('|')));
  }
  return uids;
}

}  // namespace

std::vector<FoodRecord> ReadFoodSource(const SourceArchive& archive, const SourceLimits& limits) {
  const std::string indexName = kFolder + "foods.index";
  // The index is a single file, so its size is the per-file limit and the total limit alike.
  const auto index = archive.Read({indexName}, limits.indexBytes, limits.indexBytes);
  const std::vector<std::string> uids = IndexedUids(index.at(indexName));
  if (uids.empty()) throw std::runtime_error(indexName + " lists no food");

  std::vector<std::string> names;
  names.reserve(uids.size());
  for (const std::string& uid : uids) names.push_back(kFolder + uid + ".xml");
  const auto files = archive.Read(names, limits.foodFileBytes, limits.foodFilesBytes);

  std::vector<FoodRecord> foods;
  foods.reserve(uids.size());
  for (std::size_t i = 0; i < uids.size(); ++i) {
    FoodRecord food = ParseFoodXml(files.at(names[i]));
    // Catches a file whose own uid differs from the index entry that named it.
    if (food.uid.toStdString() != uids[i]) {
      throw std::runtime_error(Excerpt(names[i]) + " holds food " + food.uid.toStdString());
    }
    foods.push_back(std::move(food));
  }
  // Sorting makes equal numbers neighbours, so adjacent_find finds any uid listed twice.
  std::sort(foods.begin(), foods.end(), [](const FoodRecord& a, const FoodRecord& b) { return a.number < b.number; });
  const auto twice = std::adjacent_find(foods.begin(), foods.end(),
                                        [](const FoodRecord& a, const FoodRecord& b) { return a.number == b.number; });
  if (twice != foods.end()) throw std::runtime_error("foods.index lists food " + twice->uid.toStdString() + " twice");
  return foods;
}

}  // namespace builddata
