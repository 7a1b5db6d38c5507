// One food of the source: what its XML file says, before it becomes table rows.
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace builddata {

struct Measure {
  double amount = 0;  // how many of the unit: 1 "cup, balls", 10 "watermelon balls"
  QString name;
  double grams = 0;
};

struct FoodRecord {
  QString uid;                                           // the five-digit food number as text: "09326"
  std::int32_t number = 0;                               // the same as a number: 9326
  QString name;                                          // the description, entities decoded
  std::vector<Measure> measures;                         // in the order of the file
  std::map<std::string, double, std::less<>> nutrients;  // source name -> amount per 100 g
};

}  // namespace builddata
