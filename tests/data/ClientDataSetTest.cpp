/*
 * Exercises a food table (ClientDataSet1), indexed by description, and a weight table
 * (ClientDataSet2) that follows the current food through a master link on NDB_NO. It also covers
 * loading from packets and files. The LinkedTables log records weight scrolls, data-source notices
 * ("list told"), the food open and food scrolls. From it the tests fix the order a cursor move
 * raises them in: the weight table narrows and scrolls first, then the source's listeners hear of
 * it, then the food table scrolls. The load tests check the exception type, its exact message, and
 * that a failed load leaves the table closed.
 */
#include "data/ClientDataSet.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>

#include "FoodFixture.h"
#include "core/Errors.h"

using namespace fixture;
using Food = fixture::FoodRow;
using Measure = fixture::MeasureRow;
using Log = std::vector<std::string>;

namespace {

// Weight keys are five-digit text with leading zeros, stored out of order: 01001 has two rows,
// 09326 three and 20044 one.
const std::vector<Measure> kMeasures = {
    {"09326", 154, "1 cup, balls"}, {"09326", 152, "1 cup, diced"}, {"09326", 122, "10 watermelon balls"},
    {"01001", 227, "1 cup"},        {"20044", 185, "1 cup"},        {"01001", 14.2, "1 tablespoon"},
};
// Food numbers are integers, so 9326 must match the key "09326". 99999 has no measures, which
// makes its row give an empty weight view.
const std::vector<Food> kFoods = {
    {9326, "Watermelon, raw"},
    {1001, "Butter, salted"},
    {20044, "Rice, white"},
    {99999, "Air, plain"},
};

// Collects one field for each row of the current view, by row index, in view order.
std::vector<std::string> Column(data::TClientDataSet& table, const data::Field& field) {
  std::vector<std::string> values;
  for (int i = 0; i < table.RecordCount(); ++i) values.emplace_back(table.StringAt(i, field));
  return values;
}

}  // namespace

// With the master closed, all six rows show, sorted by ndb_no: 01001's two, then 09326's three,
// then 20044's one. The single logged scroll lands on the first of these rows, "1 cup".
TEST(ClientDataSet, WeightTableOpensUnlinkedWhileTheMasterIsClosed) {
  LinkedTables t(kMeasures);
  EXPECT_TRUE(t.weight.Active());
  EXPECT_FALSE(t.food.Active());
  EXPECT_EQ(t.weight.RecordCount(), 6);
  // Equal keys keep the order they were stored in.
  EXPECT_EQ(Column(t.weight, t.measure), (std::vector<std::string>{"1 cup", "1 tablespoon", "1 cup, balls",
                                                                   "1 cup, diced", "10 watermelon balls", "1 cup"}));
  EXPECT_EQ(t.log, (Log{"weight scroll 1 cup"}));
}

// Sorted by description, "Air, plain" (99999) becomes current and its number matches no key. The
// weight view is therefore empty, and its fields read as null, zero and empty. The weight
// narrowing is logged before the food table's open event.
TEST(ClientDataSet, OpeningTheFoodTableNarrowsTheWeightTableFirst) {
  LinkedTables t(kMeasures);
  t.log.clear();
  t.LoadFoods(kFoods);
  EXPECT_EQ(t.log, (Log{"weight scroll (none)", "list told", "food open", "food scroll Air, plain"}));
  EXPECT_EQ(t.food.RecordCount(), 4);
  EXPECT_EQ(t.weight.RecordCount(), 0);
  EXPECT_TRUE(t.grams.IsNull());
  EXPECT_EQ(t.grams.AsFloat(), 0);
  EXPECT_EQ(t.measure.AsString(), "");
}

// SetRecNo is one-based over the sorted view Air, Butter, Rice, Watermelon. Row 4 is Watermelon
// 9326, matched to "09326", with three measures; the first is 154 g.
TEST(ClientDataSet, FoodNumberIsMatchedAsFiveDigitKey) {
  LinkedTables t(kMeasures);
  t.LoadFoods(kFoods);
  t.food.SetRecNo(4);  // Watermelon, raw
  EXPECT_EQ(t.description.AsString(), "Watermelon, raw");
  EXPECT_EQ(t.weight.RecordCount(), 3);
  EXPECT_EQ(t.key.AsString(), "09326");
  EXPECT_EQ(t.grams.AsFloat(), 154);
  EXPECT_EQ(t.measure.AsString(), "1 cup, balls");
  t.food.SetRecNo(3);  // Rice, white
  EXPECT_EQ(t.weight.RecordCount(), 1);
  EXPECT_EQ(t.measure.AsString(), "1 cup");
}

// Moves that leave the cursor where it is log nothing: Prior at the first row, Next at the last,
// SetRecNo to the current row. So the one triple in each block comes from Next, First and Last.
TEST(ClientDataSet, EventOrderOfCursorMoves) {
  LinkedTables t(kMeasures);
  t.LoadFoods(kFoods);
  t.log.clear();
  t.food.Next();  // Butter: another key
  EXPECT_EQ(t.log, (Log{"weight scroll 1 cup", "list told", "food scroll Butter, salted"}));

  t.log.clear();
  t.food.First();
  t.food.Prior();  // a move that cannot happen
  EXPECT_EQ(t.log, (Log{"weight scroll (none)", "list told", "food scroll Air, plain"}));

  t.log.clear();
  t.food.Last();
  t.food.Next();
  t.food.SetRecNo(4);
  EXPECT_EQ(t.log, (Log{"weight scroll 1 cup, balls", "list told", "food scroll Watermelon, raw"}));
}

// Foods 1 "Apple" and 1 "Apple again" share a number. With the weight cursor on its third row,
// moves between them keep that cursor on "c" and log no weight scroll. Only leaving for Pear (2)
// and coming back resets it to the first measure.
TEST(ClientDataSet, SameKeyKeepsTheWeightCursorAndRaisesNoWeightEvent) {
  LinkedTables t({{"00001", 10, "a"}, {"00001", 20, "b"}, {"00001", 30, "c"}});
  t.LoadFoods({{1, "Apple"}, {1, "Apple again"}, {2, "Pear"}});
  t.weight.SetRecNo(3);
  t.log.clear();
  t.food.SetFiltered(false);  // the same value: the cursor returns to the first row
  EXPECT_EQ(t.log, (Log{"list told", "food scroll Apple"}));
  EXPECT_EQ(t.measure.AsString(), "c");

  t.log.clear();
  t.food.Next();  // another food with the same number
  EXPECT_EQ(t.log, (Log{"list told", "food scroll Apple again"}));
  EXPECT_EQ(t.measure.AsString(), "c");

  t.food.Next();  // away and back: the first measure again
  t.food.First();
  EXPECT_EQ(t.measure.AsString(), "a");
}

// The empty view sets RecNo to 0 and makes the food fields null, so the description reads as empty
// and the scroll line ends in a space. The weight view is narrowed to nothing before that.
TEST(ClientDataSet, FilterThatAcceptsNothingEmptiesBothViews) {
  LinkedTables t(kMeasures);
  t.LoadFoods(kFoods);
  t.food.SetRecNo(4);
  t.food.OnFilterRecord = [](data::TClientDataSet&, bool& accept) { accept = false; };
  t.log.clear();
  t.food.SetFiltered(true);
  EXPECT_EQ(t.log, (Log{"weight scroll (none)", "list told", "food scroll "}));
  EXPECT_EQ(t.food.RecordCount(), 0);
  EXPECT_EQ(t.food.RecNo(), 0);
  EXPECT_TRUE(t.number.IsNull());
  EXPECT_TRUE(t.grams.IsNull());
}

// The handler is called once per row, in index order, with that row current, so reading a field
// gives that row. All four descriptions hold a comma, so all four stay.
TEST(ClientDataSet, FilterSeesEachRowThroughTheFieldsAndCountsTheView) {
  LinkedTables t(kMeasures);
  t.LoadFoods(kFoods);
  std::vector<std::string> seen;
  t.food.OnFilterRecord = [&](data::TClientDataSet&, bool& accept) {
    seen.emplace_back(t.description.AsStringView());
    accept = t.description.AsStringView().find(',') != std::string_view::npos;
  };
  t.food.SetFiltered(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"Air, plain", "Butter, salted", "Rice, white", "Watermelon, raw"}));
  EXPECT_EQ(t.food.RecordCount(), 4);

  seen.clear();
  t.food.SetFiltered(true);  // unchanged: no row is tested again
  EXPECT_TRUE(seen.empty());
  t.food.SetFiltered(false);
  EXPECT_EQ(t.food.RecordCount(), 4);
  EXPECT_TRUE(seen.empty());
}

// As a new search does: the filter off brings every row back, and on again tests
// every row against the new criterion, not only the rows of the last view.
TEST(ClientDataSet, FilterOffAndOnAgainTestsEveryRowAnew) {
  // With 'w', only "Rice, white" and "Watermelon, raw" (through "raw") match, since the comparison
  // is case-sensitive.
  LinkedTables t(kMeasures);
  t.LoadFoods(kFoods);
  char wanted = 'w';
  std::vector<std::string> seen;
  t.food.OnFilterRecord = [&](data::TClientDataSet&, bool& accept) {
    seen.emplace_back(t.description.AsStringView());
    accept = t.description.AsStringView().find(wanted) != std::string_view::npos;
  };
  const std::vector<std::string> all = {"Air, plain", "Butter, salted", "Rice, white", "Watermelon, raw"};
  t.food.SetFiltered(true);
  EXPECT_EQ(Column(t.food, t.description), (std::vector<std::string>{"Rice, white", "Watermelon, raw"}));

  t.food.SetFiltered(false);
  EXPECT_EQ(Column(t.food, t.description), all);
  EXPECT_EQ(t.food.RecordCount(), 4);

  // Changing the captured criterion does nothing until filtering is turned on again. All four rows
  // are then tested, including the two the 'w' view had dropped. 'l' keeps Air, Butter and
  // Watermelon, and the cursor lands on the first, Air.
  wanted = 'l';
  seen.clear();
  t.food.SetFiltered(true);
  EXPECT_EQ(seen, all);
  EXPECT_EQ(Column(t.food, t.description),
            (std::vector<std::string>{"Air, plain", "Butter, salted", "Watermelon, raw"}));
  EXPECT_EQ(t.description.AsString(), "Air, plain");
}

// The handler for Butter (1001) sets accept to false and then throws. The exception reaches
// OnHandlerError with its what() text, Butter is left out, and the remaining rows are still
// tested.
TEST(ClientDataSet, FilterErrorIsReportedAndFilteringGoesOn) {
  LinkedTables t(kMeasures);
  t.LoadFoods(kFoods);
  std::vector<std::string> reported;
  t.food.OnHandlerError = [&](const std::exception& e) { reported.emplace_back(e.what()); };
  t.food.OnFilterRecord = [&](data::TClientDataSet&, bool& accept) {
    if (t.number.AsInteger() == 1001) {
      accept = false;
      throw std::runtime_error("bad row");
    }
  };
  t.food.SetFiltered(true);
  EXPECT_EQ(reported, (std::vector<std::string>{"bad row"}));
  EXPECT_EQ(Column(t.food, t.description), (std::vector<std::string>{"Air, plain", "Rice, white", "Watermelon, raw"}));
}

// Comparison ignores case first, and the empty string sorts first. Where letters tie, uppercase
// comes before lowercase ("APPLE" before "apple", "Banana" before "banana"). A name sorts before
// its own longer extension ("apple" before "Apple pie").
TEST(ClientDataSet, DescriptionsSortInDictionaryOrder) {
  LinkedTables t({});
  t.LoadFoods({{1, "banana"}, {2, "APPLE"}, {3, "Banana"}, {4, "apple"}, {5, "Apple pie"}, {6, "apple"}, {7, ""}});
  EXPECT_EQ(Column(t.food, t.description),
            (std::vector<std::string>{"", "APPLE", "apple", "apple", "Apple pie", "Banana", "banana"}));
  // The sorted view begins "" (7), APPLE (2), apple (4), apple (6), so the fourth row is number 6.
  t.food.SetRecNo(4);
  EXPECT_EQ(t.number.AsInteger(), 6);  // equal keys stay in stored order
}

// Food names share long beginnings and differ, in letters or only in case, many
// characters in; stored in order or backwards, they come out the same.
TEST(ClientDataSet, LongDescriptionsSortInDictionaryOrder) {
  // A shorter name sorts before its extensions ("sharp" before "sharp, 1"), and ',' sorts before
  // letters ("sharp, 2" before "sharpX"). Case only decides exact ties ignoring case, such as
  // "CHEESE, CHEDDAR, SHARP" before "Cheese, cheddar, sharp".
  const std::vector<std::string> ordered = {
      "Cheese, ab, sharp",       "Cheese, ba, sharp",         "Cheese, cheddar, a",        "CHEESE, CHEDDAR, SHARP",
      "Cheese, cheddar, sharp",  "Cheese, cheddar, sharp, 1", "Cheese, cheddar, sharp, 2", "Cheese, cheddar, sharpX",
      "cheese, cheddar, sharpy", "Cheese, cheddar, Z"};
  // No two names here tie exactly, so both stored orders must give the same result from the
  // comparison alone.
  for (const bool backwards : {false, true}) {
    std::vector<fixture::FoodRow> stored;
    for (std::size_t i = 0; i < ordered.size(); ++i) stored.push_back({static_cast<int>(i + 1), ordered[i]});
    if (backwards) std::ranges::reverse(stored);
    LinkedTables t({});
    t.LoadFoods(stored);
    EXPECT_EQ(Column(t.food, t.description), ordered) << (backwards ? "stored backwards" : "stored in order");
  }
}

// The null number reads as null and matches no weight key, so the weight view is empty rather than
// the load failing.
TEST(ClientDataSet, NullFoodNumberGivesEmptyWeightView) {
  // Only a damaged file has no number: the program's schema requires one.
  packet::Packet p;
  p.fields = {{"NDB_NO", packet::kSignedInteger, false, 4, 0, {}},
              {"DES_", packet::kText, true, 1, 0, {packet::WidthProperty(200)}}};
  p.rows = {{std::monostate{}, std::string("Mystery")}};
  const std::string bytes = packet::EncodePacket(p);
  LinkedTables t(kMeasures);
  t.food.LoadFromPacket(Bytes(bytes));
  EXPECT_TRUE(t.number.IsNull());
  EXPECT_EQ(t.weight.RecordCount(), 0);
}

// Fields are matched by name regardless of case ("des_" binds to DES_) and position. An
// unsigned-integer NDB_NO is accepted for the Integer field, and EXTRA, having no field, is
// skipped.
TEST(ClientDataSet, ExtraFieldsInThePacketAreIgnored) {
  packet::Packet p;
  p.fields = {{"EXTRA", packet::kFloat, false, 8, 0, {}},
              {"des_", packet::kText, true, 1, 0, {packet::WidthProperty(200)}},
              {"NDB_NO", packet::kUnsignedInteger, false, 2, 0, {}}};
  p.rows = {{1.5, std::string("Kiwi"), std::int64_t{9}}};
  const std::string bytes = packet::EncodePacket(p);
  LinkedTables t({});
  t.food.LoadFromPacket(Bytes(bytes));
  EXPECT_EQ(t.description.AsString(), "Kiwi");
  EXPECT_EQ(t.number.AsInteger(), 9);
}

// A loaded packet is the table's own copy, except one built into the program,
// which is read where it is.
TEST(ClientDataSet, KeepsACopyOfThePacketUnlessBuiltIn) {
  // withinBytes tells whether a view points inside the source string. The in-place table's text
  // lies inside bytes, so that string must outlive the table. The copied table still reads "Kiwi"
  // after the source is zeroed.
  std::string bytes = FoodPacket({{1001, "Kiwi"}});
  LinkedTables copied({}), inPlace({});
  copied.food.LoadFromPacket(Bytes(bytes));
  inPlace.food.LoadFromBuiltInPacket(Bytes(bytes));
  const auto withinBytes = [&](std::string_view text) {
    return text.data() >= bytes.data() && text.data() + text.size() <= bytes.data() + bytes.size();
  };
  EXPECT_FALSE(withinBytes(copied.description.AsStringView()));
  EXPECT_TRUE(withinBytes(inPlace.description.AsStringView()));
  EXPECT_EQ(inPlace.description.AsString(), "Kiwi");
  bytes.assign(bytes.size(), '\0');
  EXPECT_EQ(copied.description.AsString(), "Kiwi");
}

// One bad input: a case name, the bytes to load and the exact what() text expected.
struct LoadFailure {
  const char* name;
  std::string bytes;
  std::string message;
};

// Each bad packet must throw EDatabaseError prefixed with the table's name. The food table must
// stay inactive, and the weight table must still show all six rows, as it did with a closed
// master.
TEST(ClientDataSet, LoadFailuresLeaveTheTableClosedWithTheirMessage) {
  packet::Packet noDescription;
  noDescription.fields = {{"NDB_NO", packet::kSignedInteger, false, 4, 0, {}}};
  packet::Packet numberAsText;
  numberAsText.fields = {{"NDB_NO", packet::kText, true, 1, 0, {packet::WidthProperty(5)}},
                         {"DES_", packet::kText, true, 1, 0, {packet::WidthProperty(200)}}};
  packet::Packet descriptionAsNumber;
  descriptionAsNumber.fields = {{"NDB_NO", packet::kSignedInteger, false, 2, 0, {}},
                                {"DES_", packet::kFloat, false, 8, 0, {}}};
  packet::Packet wideDescription;
  wideDescription.fields = {{"NDB_NO", packet::kSignedInteger, false, 4, 0, {}},
                            {"DES_", packet::kText, true, 1, 0, {packet::WidthProperty(201)}}};
  // The fields are bound before the rows are walked: the change record in the
  // row is never reached.
  packet::Packet otherTable;
  otherTable.fields = {{"X", packet::kSignedInteger, false, 4, 0, {}}};
  otherTable.rows = {{std::int64_t{1}}};
  std::string otherTableWithAChangeRecord = packet::EncodePacket(otherTable);
  otherTableWithAChangeRecord[otherTableWithAChangeRecord.size() - 5] = 0x02;
  // Kinds are named Integer, String and Float. A text wider than the field's 200 counts as a size
  // mismatch, not a type mismatch, and lists the expected size before the actual one.
  const std::vector<LoadFailure> cases = {
      {"empty", "", "ClientDataSet1: Missing data provider or data packet"},
      {"description wider than its field", packet::EncodePacket(wideDescription),
       "ClientDataSet1: Size mismatch for field 'DES_', expecting: 200 actual: 201"},
      {"other fields, damaged rows", otherTableWithAChangeRecord, "ClientDataSet1: Field 'NDB_NO' not found"},
      {"no description", packet::EncodePacket(noDescription), "ClientDataSet1: Field 'DES_' not found"},
      {"number as text", packet::EncodePacket(numberAsText),
       "ClientDataSet1: Type mismatch for field 'NDB_NO', expecting: Integer actual: String"},
      {"description as number", packet::EncodePacket(descriptionAsNumber),
       "ClientDataSet1: Type mismatch for field 'DES_', expecting: String actual: Float"},
  };
  for (const LoadFailure& c : cases) {
    SCOPED_TRACE(c.name);
    LinkedTables t(kMeasures);
    try {
      t.food.LoadFromPacket(Bytes(c.bytes));
      ADD_FAILURE() << "loaded";
    } catch (const core::EDatabaseError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    EXPECT_FALSE(t.food.Active());
    EXPECT_EQ(t.weight.RecordCount(), 6);
  }
}

// A packet cut three bytes short throws EPacketError itself, not an EDatabaseError carrying the
// table's name.
TEST(ClientDataSet, DamagedPacketRaisesThePacketErrorUnprefixed) {
  LinkedTables t({});
  std::string bytes = FoodPacket(kFoods);
  bytes.resize(bytes.size() - 3);
  EXPECT_THROW(t.food.LoadFromPacket(Bytes(bytes)), packet::EPacketError);
  EXPECT_FALSE(t.food.Active());
}

// create_directories makes Folder.cds a directory, so the loop tries a path that is absent and one
// that is a folder. Both throw EFOpenError naming the full path. A real file written afterwards
// loads all four foods.
TEST(ClientDataSet, FilesThatCannotBeOpened) {
  const auto folder = std::filesystem::temp_directory_path() / "quorvel-data-test";
  std::filesystem::create_directories(folder / "Folder.cds");
  for (const std::string& name : {(folder / "Missing.cds").string(), (folder / "Folder.cds").string()}) {
    LinkedTables t({});
    try {
      t.food.LoadFromFile(name);
      ADD_FAILURE() << "opened " << name;
    } catch (const core::EFOpenError& e) {
      EXPECT_EQ(e.what(), "Cannot open file " + name);
    }
  }
  const auto good = folder / "Good.cds";
  std::ofstream(good, std::ios::binary) << FoodPacket(kFoods);
  LinkedTables t(kMeasures);
  t.food.LoadFromFile(good.string());
  EXPECT_EQ(t.food.RecordCount(), 4);
  std::filesystem::remove_all(folder);
}

// Lookup ignores case and returns the table's own field object. An unknown name throws with the
// table's name as its prefix.
TEST(ClientDataSet, FieldByNameNamesTheTable) {
  LinkedTables t({});
  EXPECT_EQ(&t.food.FieldByName("des_"), &t.description);
  try {
    t.food.FieldByName("FAT");
    ADD_FAILURE();
  } catch (const core::EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "ClientDataSet1: Field 'FAT' not found");
  }
}
