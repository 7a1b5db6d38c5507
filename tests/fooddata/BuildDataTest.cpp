// The pieces of the data builder: numbers and text of the source, one food file,
// the archive and what is read of it, the rows the foods become and the files
// written.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "DecimalText.h"
#include "FoodPackets.h"
#include "FoodSource.h"
#include "FoodXml.h"
#include "InputExcerpt.h"
#include "OutputFile.h"
#include "SourceArchive.h"
#include "fooddata/FoodSchema.h"

namespace {

using namespace builddata;
using namespace Qt::StringLiterals;
using packet::PacketValue;

// Comparisons are exact, so each text must parse to the same double that the C++ literal beside it
// gives.
TEST(ParseDecimal, ReadsTheSourcesNumbers) {
  EXPECT_EQ(ParseDecimal("7.55"), 7.55);
  EXPECT_EQ(ParseDecimal("0.0020"), 0.002);
  EXPECT_EQ(ParseDecimal("14.175"), 14.175);
  EXPECT_EQ(ParseDecimal("8399.0"), 8399.0);
  EXPECT_EQ(ParseDecimal("1e-3"), 0.001);
  EXPECT_EQ(ParseDecimal("-2.5"), -2.5);
}

TEST(ParseDecimal, RefusesWhatIsNotWhollyANumber) {
  // Only a whole number in plain or exponent notation with an optional minus passes. Commas,
  // spaces at either end, trailing text, a plus sign, nan, inf, hexadecimal and a value that
  // overflows a double all throw.
  for (const char* text : {"", "1,5", " 1.5", "1.5 ", "1.5x", "+1.5", "nan", "inf", "1e999", "0x10"}) {
    EXPECT_THROW(ParseDecimal(text), std::invalid_argument) << '"' << text << '"';
  }
}

// The output has no trailing ".0" and never uses an exponent, even for 1e-7 or 1e21. 0.333 prints
// as three digits, not the long exact expansion of the double.
TEST(ShortestDecimal, WritesTheFewestDigitsWithoutExponent) {
  EXPECT_EQ(ShortestDecimal(1.0), "1");
  EXPECT_EQ(ShortestDecimal(10.0), "10");
  EXPECT_EQ(ShortestDecimal(0.5), "0.5");
  EXPECT_EQ(ShortestDecimal(0.333), "0.333");
  EXPECT_EQ(ShortestDecimal(3.527), "3.527");
  EXPECT_EQ(ShortestDecimal(1e-7), "0.0000001");
  EXPECT_EQ(ShortestDecimal(1e21), "1000000000000000000000");
}

// The name holds the named entities &amp; and &quot; and a numeric one, and all of them must come
// out decoded. The uid starts with a zero.
constexpr std::string_view kWatermelon =
    R"(<food uid="09326" fcf="8.37" name="Watermelon &amp; &quot;melon&quot; caf&#233;">)"
    R"(<measure amount="1.0" name="cup, balls" grams="154.0"/>)"
    R"(<measure amount="10.0" name="watermelon balls" grams="122.0"/>)"
    R"(<nutrient amount="0.15" name="Fat"/><nutrient amount="0.4" name="Selenium"/></food>)";

TEST(ParseFoodXml, ReadsTheFoodItsMeasuresAndNutrients) {
  const FoodRecord food = ParseFoodXml(kWatermelon);
  // The uid is kept as text, leading zero and all, while number holds its value: "09326" gives
  // 9326.
  EXPECT_EQ(food.uid, u"09326");
  EXPECT_EQ(food.number, 9326);
  EXPECT_EQ(food.name, u"Watermelon & \"melon\" caf\u00e9");
  ASSERT_EQ(food.measures.size(), 2u);
  EXPECT_EQ(food.measures[0].amount, 1.0);
  EXPECT_EQ(food.measures[0].name, u"cup, balls");
  EXPECT_EQ(food.measures[0].grams, 154.0);
  EXPECT_EQ(food.measures[1].amount, 10.0);
  EXPECT_EQ(food.nutrients, (std::map<std::string, double, std::less<>>{{"Fat", 0.15}, {"Selenium", 0.4}}));
}

// Only spaces are trimmed from the ends. In the name, " &#9; " loses its last space but keeps the
// tab, and the double space inside stays in both names.
TEST(ParseFoodXml, NamesLoseTheSpacesAtTheirEndsOnly) {
  const FoodRecord food = ParseFoodXml(R"(<food uid="08541" name="  Cereals ready-to-eat,  QUAKER&#9; ">)"
                                       R"(<measure amount="1.0" name=" cup  (1 NLEA serving) " grams="27.0"/></food>)");
  EXPECT_EQ(food.name, u"Cereals ready-to-eat,  QUAKER\t");
  ASSERT_EQ(food.measures.size(), 1u);
  EXPECT_EQ(food.measures[0].name, u"cup  (1 NLEA serving)");
}

// Each file breaks one rule, and each must throw a runtime_error. The last three are a measure
// amount with a decimal comma, a measure without grams and a nutrient given twice.
TEST(ParseFoodXml, RefusesMalformedFiles) {
  const char* const files[] = {
      "",
      R"(<food uid="09326" name="x">)",          // never closed
      R"(<food uid="09326" name="x"/><food/>)",  // a second root
      R"(<dish uid="09326" name="x"/>)",         // not a food
      R"(<food name="x"/>)",                     // no uid
      R"(<food uid="9326" name="x"/>)",          // uid of four digits
      R"(<food uid="0932a" name="x"/>)",         // uid not digits
      R"(<food uid="09326"/>)",                  // no name
      R"(<food uid="09326" name="x"><measure amount="1,5" name="cup" grams="1.0"/></food>)",
      R"(<food uid="09326" name="x"><measure amount="1.0" name="cup"/></food>)",
      R"(<food uid="09326" name="x"><nutrient amount="1.0" name="Fat"/><nutrient amount="2.0" name="Fat"/></food>)",
  };
  for (const char* xml : files) EXPECT_THROW(ParseFoodXml(xml), std::runtime_error) << xml;
}

// The column of a field in a food row, found by its position in kFoodFields. A misspelt name
// throws instead of reading a wrong column.
std::size_t FoodColumn(std::string_view name) {
  for (std::size_t column = 0; column < fooddata::kFoodFields.size(); ++column) {
    if (fooddata::kFoodFields[column].name == name) return column;
  }
  throw std::out_of_range(std::string(name));
}

TEST(BuildFoodPacket, FillsTheMappedAmountsInTheLabelsUnits) {
  FoodRecord food;
  food.uid = u"09326"_s;
  food.number = 9326;
  food.name = u"Caf\u00e9 melon"_s;
  // Seven nutrients. Starch has no column; the other six fill one each.
  food.nutrients = {{"Fat", 0.15},        {"Selenium", 0.4}, {"Folate", 3.0}, {"B12 (Cyanocobalamin)", 2.5},
                    {"Phytosterol", 2.0}, {"Starch", 9.0},   {"TRP", 0.007}};
  const packet::Packet table = BuildFoodPacket({food});
  ASSERT_EQ(table.rows.size(), 1u);
  const packet::PacketRow& row = table.rows[0];
  EXPECT_EQ(row[FoodColumn("NDB_NO")], PacketValue{std::int64_t{9326}});
  // The description is stored as single bytes: é becomes the one byte 0xE9.
  EXPECT_EQ(row[FoodColumn("DES_")], PacketValue{std::string("Caf\xe9 melon")});
  EXPECT_EQ(row[FoodColumn("FAT")], PacketValue{0.15});
  EXPECT_EQ(row[FoodColumn("TRP_G")], PacketValue{0.007});
  // The label prints selenium, folate and B12 in micrograms, as the source gives them.
  EXPECT_EQ(row[FoodColumn("SE")], PacketValue{0.4});
  EXPECT_EQ(row[FoodColumn("FOL")], PacketValue{3.0});
  EXPECT_EQ(row[FoodColumn("VITB12")], PacketValue{2.5});
  // Phytosterol's 2.0 is stored as 0.002, a thousandth, and the division need not be exact, hence
  // the looser comparison.
  EXPECT_DOUBLE_EQ(std::get<double>(row[FoodColumn("PHYSTR")]), 0.002);
  std::size_t nulls = 0;
  for (const PacketValue& value : row) nulls += std::holds_alternative<std::monostate>(value);
  // Filled: the number, the description and every nutrient given but Starch, which fills nothing.
  EXPECT_EQ(nulls, fooddata::kFoodFields.size() - 2 - (food.nutrients.size() - 1));
}

// The rows are sorted by description, ignoring case first. Expected: Apple 1003, then apple 1002
// and apple 1005 in source order, then Banana 1004 and banana 1001, so on a tie in everything but
// case the capital sorts first.
TEST(BuildFoodPacket, StoresTheFoodsInTheFoodListsOrder) {
  std::vector<FoodRecord> foods;
  for (const auto& [number, name] : std::vector<std::pair<int, QString>>{
           {1001, u"banana"_s}, {1002, u"apple"_s}, {1003, u"Apple"_s}, {1004, u"Banana"_s}, {1005, u"apple"_s}}) {
    FoodRecord& food = foods.emplace_back();
    // uids are five digits with leading zeros: 1001 gives "01001".
    food.uid = QString::number(number).rightJustified(5, u'0');
    food.number = number;
    food.name = name;
  }
  const packet::Packet table = BuildFoodPacket(foods);
  std::vector<std::int64_t> numbers;
  for (const packet::PacketRow& row : table.rows) numbers.push_back(std::get<std::int64_t>(row[FoodColumn("NDB_NO")]));
  // Case only breaks ties; equal descriptions keep the source's order.
  EXPECT_EQ(numbers, (std::vector<std::int64_t>{1003, 1002, 1005, 1004, 1001}));
}

// The Chinese characters cannot be written as single Windows-1252 bytes. The error must name the
// food, found here by its description.
TEST(BuildFoodPacket, RefusesADescriptionOutsideWindows1252) {
  FoodRecord food;
  food.uid = u"11116"_s;
  food.number = 11116;
  food.name = u"Cabbage, \u767d\u83dc"_s;
  try {
    BuildFoodPacket({food});
    // Reached only if BuildFoodPacket returned without throwing.
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("Cabbage"), std::string::npos) << error.what();
  }
}

// Each weight row holds the uid, the grams and the amount written by ShortestDecimal followed by
// the measure's name: 1.0 gives "1 cup, balls" and 0.5 gives "0.5 cup". The cheese, with no
// measures, gives no row.
TEST(BuildWeightPacket, OneRowPerMeasureInTheFoodsOrder) {
  FoodRecord melon, cheese, rice;
  melon.uid = u"09326"_s;
  melon.measures = {{1.0, u"cup, balls"_s, 154.0}, {10.0, u"watermelon balls"_s, 122.0}};
  cheese.uid = u"01008"_s;  // no measures
  rice.uid = u"20044"_s;
  rice.measures = {{0.5, u"cup"_s, 92.5}};
  const packet::Packet table = BuildWeightPacket({melon, cheese, rice});
  EXPECT_EQ(table.rows, (std::vector<packet::PacketRow>{
                            {std::string("09326"), 154.0, std::string("1 cup, balls")},
                            {std::string("09326"), 122.0, std::string("10 watermelon balls")},
                            {std::string("20044"), 92.5, std::string("0.5 cup")},
                        }));
}

// The builder's error, or "" when it returned.
template <typename Call>
std::string ErrorOf(Call call) {
  // Only std::exception and its subclasses are caught here; any other thrown type passes through
  // to the test.
  try {
    call();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

// Each case puts 1 MiB of text where the error would quote it. A message under 300 bytes shows
// that only an excerpt was quoted.
TEST(ErrorMessages, QuoteOnlyTheStartOfOverlongInput) {
  const std::string longText(1 << 20, 'x');
  const std::string longXmlName(1 << 20, 'n');
  struct Case {
    const char* name;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"a number", [&] { ParseDecimal(longText); }},
      {"a uid", [&] { ParseFoodXml("<food uid=\"" + longText + "\" name=\"x\"/>"); }},
      {"a nutrient given twice",
       [&] {
         const std::string nutrient = "<nutrient amount=\"1\" name=\"" + longText + "\"/>";
         ParseFoodXml("<food uid=\"09326\" name=\"x\">" + nutrient + nutrient + "</food>");
       }},
      {"an XML error naming the input", [&] { ParseFoodXml("<food uid=\"09326\" name=\"&" + longXmlName + ";\"/>"); }},
      {"a description outside Windows-1252",
       [&] {
         FoodRecord food;
         food.uid = u"11116"_s;
         // The one character outside Windows-1252 comes after the whole megabyte, so the message
         // cannot end its quote early by accident.
         food.name = QString::fromStdString(longText) + u"\u767d"_s;
         BuildFoodPacket({food});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = ErrorOf(c.call);
    EXPECT_NE(message, "");
    EXPECT_LT(message.size(), 300u) << message.substr(0, 300);
  }
}

// Text of up to kExcerptBytes bytes comes back unchanged. Longer text is cut before the character
// that crosses the limit. Here é would end at byte kExcerptBytes + 1, so only the a's are kept,
// followed by the full length, kExcerptBytes + 2.
TEST(ErrorMessages, AnExcerptCutsAtACharacterAndSaysHowLongTheTextWas) {
  EXPECT_EQ(Excerpt("short"), "short");
  EXPECT_EQ(Excerpt(std::string(kExcerptBytes, 'a')), std::string(kExcerptBytes, 'a'));
  // A two-byte character across the cut is left out whole.
  const std::string text = std::string(kExcerptBytes - 1, 'a') + "\xc3\xa9" + "b";
  EXPECT_EQ(Excerpt(text), std::string(kExcerptBytes - 1, 'a') + "... (" + std::to_string(text.size()) + " bytes)");
}

// Archive text quoted in a message cannot steer the terminal (clear it, or
// print a line over the error): control characters and bytes that are not
// UTF-8 are shown escaped, every other character as it is.
TEST(ErrorMessages, AnExcerptShowsControlBytesEscaped) {
  struct Case {
    std::string text;
    std::string shown;
  };
  // Each control byte (ESC, CR, tab, NUL, DEL) becomes \xNN. A C1 control character written in
  // UTF-8 is escaped byte by byte. Invalid sequences are escaped too: a stray continuation byte,
  // 0xff, a lead byte cut short and an encoded surrogate. Valid non-ASCII text stays as it is.
  const Case cases[] = {
      {"\x1b[2J\x1b[H7907 foods", "\\x1b[2J\\x1b[H7907 foods"},
      {"01001\rquorvel-builddata: 7907 foods", "01001\\x0dquorvel-builddata: 7907 foods"},
      {std::string("tab\tnul\0del\x7f", 12), "tab\\x09nul\\x00del\\x7f"},
      {"C1 \xc2\x9b"
       "31m",
       "C1 \\xc2\\x9b31m"},
      {"not UTF-8: \x9b \xff \xc3( \xed\xa0\x80", "not UTF-8: \\x9b \\xff \\xc3( \\xed\\xa0\\x80"},
      {"caf\xc3\xa9 \xc2\xa0\xe2\x80\x94 \xf0\x9f\x8d\x89", "caf\xc3\xa9 \xc2\xa0\xe2\x80\x94 \xf0\x9f\x8d\x89"},
  };
  for (const Case& c : cases) EXPECT_EQ(Excerpt(c.text), c.shown);
}

namespace fs = std::filesystem;

// A folder of the test's own, removed at its end.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    // mkdtemp fills in the X's and creates the folder. If it fails, path_ stays empty and the
    // destructor removes nothing.
    char pattern[] = "/tmp/quorvel-builddata-XXXXXX";
    if (mkdtemp(pattern) != nullptr) path_ = pattern;
  }
  ~TemporaryFolder() {
    if (!path_.empty()) fs::remove_all(path_);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The whole file, read in binary; a file that cannot be opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Member {
  std::string name;
  std::string bytes;
};

// A zip archive of the members, stored uncompressed or deflated.
void WriteZip(const fs::path& path, const std::vector<Member>& members, bool deflate) {
  // The deleter frees the writer on every return, including the early returns that a failed
  // ASSERT_EQ makes.
  std::unique_ptr<archive, decltype(&archive_write_free)> writer(archive_write_new(), archive_write_free);
  ASSERT_EQ(archive_write_set_format_zip(writer.get()), ARCHIVE_OK);
  if (deflate) {
    ASSERT_EQ(archive_write_zip_set_compression_deflate(writer.get()), ARCHIVE_OK);
  } else {
    ASSERT_EQ(archive_write_zip_set_compression_store(writer.get()), ARCHIVE_OK);
  }
  ASSERT_EQ(archive_write_open_filename(writer.get(), path.c_str()), ARCHIVE_OK);
  for (const Member& member : members) {
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname(entry.get(), member.name.c_str());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(member.bytes.size()));
    ASSERT_EQ(archive_write_header(writer.get(), entry.get()), ARCHIVE_OK);
    // archive_write_data returns the number of bytes it took, which must be the whole member.
    ASSERT_EQ(archive_write_data(writer.get(), member.bytes.data(), member.bytes.size()),
              static_cast<la_ssize_t>(member.bytes.size()));
  }
  ASSERT_EQ(archive_write_close(writer.get()), ARCHIVE_OK);
}

// A small valid food file with one nutrient, 78 bytes with no padding. The padding spaces go
// inside the food element, so they grow the file without changing what is parsed.
std::string FoodFile(const std::string& uid, std::size_t padding = 0) {
  return "<food uid=\"" + uid + "\" name=\"Food " + uid + "\">" + std::string(padding, ' ') +
         "<nutrient amount=\"1.5\" name=\"Fat\"/></food>";
}

// Limits small enough for small archives to cross them.
constexpr SourceLimits kSmallLimits{.indexBytes = 1000, .foodFileBytes = 500, .foodFilesBytes = 800};

TEST(ReadFoodSource, ReadsTheIndexAndTheFilesItListsWithinTheirLimits) {
  const std::string unusedMarker = "an unused member, damaged after it was written";
  // Index lines are "uid|name". Both CRLF and LF endings are accepted, and blank lines list
  // nothing, so "\r\n\n" lists no food.
  const Member index{"usda_sr24/foods.index", "01001|Food 01001\r\n01002|Food 01002\n\n"};
  const Member food1{"usda_sr24/01001.xml", FoodFile("01001")};
  const Member food2{"usda_sr24/01002.xml", FoodFile("01002")};
  struct Case {
    const char* name;
    std::vector<Member> members;
    bool deflate;
    std::string error;  // a part of the message; empty: the two foods are read
  };
  const Case cases[] = {
      {"every member listed", {food2, index, food1}, false, ""},
      {"an unlisted member far over every limit is skipped",
       {index, {"usda_sr24/zeros.bin", std::string(16 << 20, '\0')}, food1, food2},
       true,
       ""},
      // Reading it would fail its checksum.
      {"an unlisted damaged member is not read",
       {index, {"usda_sr24/unused.xml", unusedMarker}, food1, food2},
       false,
       ""},
      {"no index", {food1, food2}, false, "holds no usda_sr24/foods.index"},
      {"an index that lists no food", {{index.name, "\r\n\n"}, food1}, false, "usda_sr24/foods.index lists no food"},
      {"a listed file missing", {index, food1}, false, "holds no usda_sr24/01002.xml"},
      {"an index over its limit",
       {{index.name, index.bytes + std::string(1000, '\n')}, food1, food2},
       false,
       "usda_sr24/foods.index in "},
      {"a food file over its limit",
       {index, {food1.name, FoodFile("01001", 500)}, food2},
       false,
       "usda_sr24/01001.xml in "},
      {"food files over their limit together",
       {index, {food1.name, FoodFile("01001", 350)}, {food2.name, FoodFile("01002", 350)}},
       false,
       "are larger than 800 bytes together"},
      {"a 1 MB index line",
       {{index.name, std::string(1 << 20, '7') + "|x\n"}, food1},
       false,
       "holds no usda_sr24/7777"},
      {"an index line that clears the terminal",
       {{index.name, "\x1b[2J\x1b[H7907|x\r\n"}, food1},
       false,
       "holds no usda_sr24/\\x1b[2J\\x1b[H7907.xml"},
  };
  TemporaryFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path zip = folder.Path() / "source.jar";
    WriteZip(zip, c.members, c.deflate);
    // The case named "damaged" has one bit of its stored data flipped, so its checksum no longer
    // matches.
    if (std::string(c.name).find("damaged") != std::string::npos) {
      std::string bytes = ReadWhole(zip);
      const std::size_t at = bytes.find(unusedMarker);
      ASSERT_NE(at, std::string::npos);
      bytes[at] ^= 1;
      std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes;
    }
    // The 1 MB case runs under the default limits, so its index is read instead of refused for
    // size, and its long line reaches the message about a missing file.
    const SourceLimits limits = std::string(c.name).find("1 MB") != std::string::npos ? SourceLimits{} : kSmallLimits;
    std::vector<FoodRecord> foods;
    const std::string error = ErrorOf([&] { foods = ReadFoodSource(SourceArchive(zip.string()), limits); });
    if (c.error.empty()) {
      EXPECT_EQ(error, "");
      ASSERT_EQ(foods.size(), 2u);
      EXPECT_EQ(foods[0].uid, u"01001");
      EXPECT_EQ(foods[1].uid, u"01002");
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error.substr(0, 300);
      // The bound allows the archive's path in full, since the message may quote it whole.
      EXPECT_LT(error.size(), 300u + zip.string().size()) << error.substr(0, 300);
    }
  }
}

// The files are replaced whole: a symlink planted where a temporary file might
// be made (the name a fixed suffix would give) is never written through.
TEST(ReplaceFile, WritesANewFileAndRenamesItOverTheTarget) {
  // Symlinks to a victim file sit at the usual temporary names beside the target. ReplaceFile must
  // not write through any of them, and afterwards the folder must hold only the target and those
  // links.
  TemporaryFolder folder;
  const fs::path target = folder.Path() / "out" / "Quorvel.cds";
  const fs::path victim = folder.Path() / "victim";
  std::ofstream(victim) << "not to be changed";
  fs::create_directories(target.parent_path());
  std::ofstream(target) << "the old table";
  for (const char* suffix : {".partial", ".tmp", "~", ".new"}) {
    fs::create_symlink(victim, fs::path(target.string() + suffix));
  }

  ReplaceFile(target, "the new table");
  EXPECT_EQ(ReadWhole(target), "the new table");
  // The target is replaced by a rename, so a new regular file now stands at its name.
  EXPECT_FALSE(fs::is_symlink(target));
  EXPECT_EQ(ReadWhole(victim), "not to be changed");
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(target.parent_path())) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"Quorvel.cds", "Quorvel.cds.partial", "Quorvel.cds.tmp", "Quorvel.cds~",
                                          "Quorvel.cds.new"}))
      << "no temporary file left";

  // A folder in the target's place is refused and left as it was.
  const fs::path folderTarget = folder.Path() / "a folder";
  fs::create_directories(folderTarget / "inside");
  // A folder at the target's name must bring an error that contains "cannot write", and the folder
  // is left with its contents.
  EXPECT_NE(ErrorOf([&] { ReplaceFile(folderTarget, "bytes"); }).find("cannot write"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(folderTarget / "inside"));
}

// Something other than a regular file at an output's place would be replaced
// by one (as root, a device node), and one file named for both outputs would
// end up holding one of them: both are refused before anything is written.
TEST(CheckOutputs, RefusesWhatIsNotARegularFileAndOneFileNamedTwice) {
  TemporaryFolder folder;
  const fs::path file = folder.Path() / "file";
  const fs::path other = folder.Path() / "other";
  const fs::path fifo = folder.Path() / "fifo";
  std::ofstream(file) << "x";
  std::ofstream(other) << "y";
  // mkfifo makes a named pipe, one of the entries that are not regular files that CheckOutputs
  // must refuse.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink(file, folder.Path() / "link");
  // A hard link is a second name for the same file, so only a check of file identity, not of
  // names, can catch it.
  fs::create_hard_link(file, folder.Path() / "hard");
  struct Case {
    std::vector<fs::path> paths;
    std::string error;  // empty: accepted
  };
  const std::string sameFile = " name one file";
  // The "sub/../new" case names the same place as "new" even though "sub" does not exist, so the
  // check cannot rely on either path existing.
  const Case cases[] = {
      {{file, other}, ""},
      {{folder.Path() / "new", folder.Path() / "sub" / "new"}, ""},
      {{"/dev/null", other}, "cannot write /dev/null: it is not a regular file"},
      {{file, fifo}, "cannot write " + fifo.string() + ": it is not a regular file"},
      {{folder.Path(), file}, ": it is not a regular file"},
      {{file, file}, sameFile},
      {{file, folder.Path() / "link"}, sameFile},
      {{folder.Path() / "hard", file}, sameFile},
      {{folder.Path() / "new", folder.Path() / "sub" / ".." / "new"}, sameFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paths[0].string() + " " + c.paths[1].string());
    const std::string error = ErrorOf([&] { CheckOutputs(c.paths); });
    if (c.error.empty()) {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  // Writing through a FIFO is refused as well, and the FIFO stays.
  EXPECT_NE(ErrorOf([&] { ReplaceFile(fifo, "bytes"); }).find("not a regular file"), std::string::npos);
  EXPECT_TRUE(fs::is_fifo(fifo));
}

// A write that fails names the system's error, and leaves the old file and no
// temporary one. A file-size limit stands in for a full disk.
TEST(ReplaceFile, AFailedWriteNamesTheSystemsError) {
  TemporaryFolder folder;
  const fs::path target = folder.Path() / "Quorvel.cds";
  std::ofstream(target) << "the old table";
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // The file-size limit is set only in a forked child, so the test process keeps no limit.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ends[0]);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the child.
    // 4096 bytes is well over the 1000-byte limit.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string error = ErrorOf([&] { ReplaceFile(target, std::string(4096, 'x')); });
    // The error text goes to the parent through the pipe. _exit leaves at once, without running
    // the exit handlers of the child's copy of the test process.
    _exit(write(ends[1], error.data(), error.size()) == static_cast<ssize_t>(error.size()) ? 0 : 1);
  }
  // Closing the parent's write end lets the read loop below see end of file once the child exits.
  close(ends[1]);
  std::string error;
  char buffer[512];
  for (ssize_t count; (count = read(ends[0], buffer, sizeof buffer)) > 0;) error.append(buffer, count);
  close(ends[0]);
  int status = 0;
  // Collects the child so that no zombie is left; its exit status is not checked.
  waitpid(child, &status, 0);
  EXPECT_EQ(error, "cannot write " + target.string() + ": " + std::strerror(EFBIG));
  EXPECT_EQ(ReadWhole(target), "the old table");
  // Only the old target is left in the folder, so no temporary file stayed behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

}  // namespace
