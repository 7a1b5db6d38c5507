/*
 * Parses one food file. FoodParser reads the caller's bytes in place through
 * QByteArray::fromRawData, so the view must outlive Parse. Parse reads the root <food>, its uid
 * and name, then each direct child. It collects <measure> and <nutrient> elements and skips any
 * other. Every error goes through Fail, which names the food once its uid is known and gives the
 * reader's current line.
 */
#include "FoodXml.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <algorithm>
#include <stdexcept>

#include "DecimalText.h"
#include "InputExcerpt.h"

namespace builddata {
namespace {

// A few source names begin or end with a space, a typing slip that would sort
// such a food first; only spaces at either end go, every other character stays.
QString WithoutOuterSpaces(const QString& text) {
  qsizetype first = 0;
  qsizetype end = text.size();
  while (first < end && text[first] == u' ') ++first;
  while (end > first && text[end - 1] == u' ') --end;
  // For text made only of spaces, first reaches end, and the result is empty.
  return text.sliced(first, end - first);
}

class FoodParser {
 public:
  explicit FoodParser(std::string_view xml)
      : xml_(QByteArray::fromRawData(xml.data(), static_cast<qsizetype>(xml.size()))) {}

  FoodRecord Parse() {
    // A false result means either a reader error or a document with no element at all.
    if (!xml_.readNextStartElement()) Fail(xml_.hasError() ? Excerpt(xml_.errorString().toStdString()) : "no element");
    if (xml_.name() != u"food") Fail("the root element is not <food>");
    food_.uid = Required("uid");
    // Only exactly five ASCII digits pass: "09326" passes, "9326" and "0932a" fail.
    if (food_.uid.size() != 5 ||
        !std::all_of(food_.uid.begin(), food_.uid.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
      Fail("the uid is not five digits");
    }
    // The leading zero is dropped: "09326" becomes 9326.
    food_.number = food_.uid.toInt();
    food_.name = WithoutOuterSpaces(Required("name"));

    while (xml_.readNextStartElement()) {
      if (xml_.name() == u"measure") {
        // A braced list evaluates left to right, so when attributes are missing, amount is
        // reported before name and grams.
        food_.measures.push_back({Number("amount"), WithoutOuterSpaces(Required("name")), Number("grams")});
      } else if (xml_.name() == u"nutrient") {
        const std::string name = Required("name").toStdString();
        // emplace leaves the map unchanged and returns false for a name already present.
        if (!food_.nutrients.emplace(name, Number("amount")).second) {
          Fail("the nutrient " + Excerpt(name) + " is given twice");
        }
      }
      // Skips to the end of this element, past any nested children, so only direct children of
      // <food> are read.
      xml_.skipCurrentElement();
    }
    while (!xml_.atEnd()) xml_.readNext();
    // Reading to the end brings out errors after the last child, such as an unclosed root or
    // trailing content.
    if (xml_.hasError()) Fail(Excerpt(xml_.errorString().toStdString()));
    return std::move(food_);
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const {
    // The uid is still empty until Required("uid") succeeds.
    const std::string food = food_.uid.isEmpty() ? "a food file" : "food " + Excerpt(food_.uid.toStdString());
    throw std::runtime_error(food + ", line " + std::to_string(xml_.lineNumber()) + ": " + why);
  }

  QString Required(const char* attribute) const {
    if (!xml_.attributes().hasAttribute(QLatin1StringView(attribute))) {
      Fail("<" + Excerpt(xml_.name().toString().toStdString()) + "> has no " + attribute);
    }
    return xml_.attributes().value(QLatin1StringView(attribute)).toString();
  }

  // Turns ParseDecimal's invalid_argument into Fail's runtime_error, which names the attribute.
  // Fail never returns, so no return follows the catch.
  double Number(const char* attribute) const {
    try {
      return ParseDecimal(Required(attribute).toStdString());
    } catch (const std::invalid_argument& error) {
      Fail(std::string(attribute) + ": " + error.what());
    }
  }

  QXmlStreamReader xml_;
  FoodRecord food_;
};

}  // namespace

// A fresh parser for each call, so no state carries over from one file to the next.
FoodRecord ParseFoodXml(std::string_view xml) { return FoodParser(xml).Parse(); }

}  // namespace builddata
