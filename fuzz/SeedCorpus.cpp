// Writes the fuzzers' starting inputs into one folder: the program's real data
// (whole and cut down to its first rows), food tables made up for the purpose,
// and small packets with every layout the decoder reads.
//
//   quorvel-fuzz-seeds <output folder> <Quorvel.cds> <weight block>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "FoodFixture.h"
#include "TestFields.h"
#include "packet/Packet.h"
#include "packet/PacketWriter.h"

namespace {

// Rows kept by FirstRows; a table with this many rows or fewer is only re-encoded.
constexpr std::size_t kFirstRows = 12;

// Reads the whole file as raw bytes. A file that cannot be opened throws, which main reports
// before returning 1.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteSeed(const std::filesystem::path& folder, const std::string& name, const std::string& bytes) {
  // Truncates any seed of the same name, so running again replaces the folder's seeds rather than
  // adding to them.
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream is checked only after the write, so a failed open and a failed write both end here.
  if (!out) throw std::runtime_error("cannot write " + (folder / name).string());
}

packet::Packet Decode(const std::string& bytes) { return packet::DecodePacket(bytes.data(), bytes.size()); }

// The same table with only its first rows: a real layout small enough to mutate quickly.
std::string FirstRows(const std::string& bytes) {
  packet::Packet table = Decode(bytes);
  // resize keeps the rows in their stored order, dropping only those past kFirstRows.
  if (table.rows.size() > kFirstRows) table.rows.resize(kFirstRows);
  return packet::EncodePacket(table);
}

std::string MadeUpFoods() {
  // Five foods for edge cases: one with no nutrient values, a description with bytes above 0x7F,
  // an extremely large negative amount, and a number of zero with an empty description.
  return fixture::FoodPacket({
      {1001, "Butter, salted", {{"FAT", 81.11}, {"ENERC_KCAL", 717}, {"NA", 643}, {"CHOLE", 215}}},
      {9326, "Watermelon, raw", {{"WATER", 91.45}, {"SUGAR", 6.2}, {"VITC", 8.1}}},
      {20044, "Rice, white, long-grain", {}},
      {99999, "Caf\xe9 au lait, \x93sweet\x94", {{"CAFFN", 40}, {"PROCNT", -1e300}}},
      {0, "", {{"PHYSTR", 0.5}}},
  });
}

// The made-up foods with two fields the program does not know, one of them first.
std::string MadeUpFoodsWithExtraFields() {
  packet::Packet table = Decode(MadeUpFoods());
  // Inserting at begin puts the unknown text field ahead of all the known ones, so their column
  // positions shift by one.
  table.fields.insert(table.fields.begin(), TextField("NOTE", 20));
  table.fields.push_back(IntegerField("FDGRP_CD", packet::kUnsignedInteger, 2));
  // Each row gets a value at both ends to match the two added fields, keeping every row exactly as
  // wide as the field list.
  for (packet::PacketRow& row : table.rows) {
    row.insert(row.begin(), std::string("extra"));
    row.push_back(std::int64_t{100});
  }
  return packet::EncodePacket(table);
}

// Integers of every size and sign, texts with every prefix width, a float and
// nulls, under dataset properties of several types.
std::string EveryLayout() {
  packet::Packet table;
  table.fields = {IntegerField("S1", packet::kSignedInteger, 1),
                  IntegerField("S2", packet::kSignedInteger, 2),
                  IntegerField("S4", packet::kSignedInteger, 4),
                  IntegerField("U1", packet::kUnsignedInteger, 1),
                  IntegerField("U2", packet::kUnsignedInteger, 2),
                  IntegerField("U4", packet::kUnsignedInteger, 4),
                  TextField("T1", 10),
                  TextField("T2", 300, 2),
                  TextField("T4", 10, 4),
                  FloatField("F")};
  // Property values are raw byte strings given with explicit lengths, so their embedded zero bytes
  // are kept.
  table.properties = {packet::LcidProperty(1033),
                      {"CHANGE_LOG", packet::kUnsignedInteger, std::string("\x01\0\0\0", 4)},
                      {"READONLY", packet::kBoolean, std::string("\x01\0", 2)},
                      packet::TextProperty("TITLE", "Foods"),
                      {"SCALE", packet::kFloat, std::string("\0\0\0\0\0\0\xf8\x3f", 8)},
                      {"MODIFIED", packet::kDate, std::string("\x1a\x95\x0a\0", 4)},
                      {"BLOB", packet::kBytes, "abc"}};
  // The first row sits at the limits of each integer field and fills T2 to its full width of 300.
  // The second row is all nulls, built with the field count. The third mixes nulls with an empty
  // text and negative zero.
  table.rows = {
      {std::int64_t{-128}, std::int64_t{-32768}, std::int64_t{-2147483648LL}, std::int64_t{255}, std::int64_t{65535},
       std::int64_t{4294967295LL}, std::string("0123456789"), std::string(300, 'x'), std::string("\0\xff", 2), 0.1},
      packet::PacketRow(table.fields.size()),
      {std::int64_t{1}, packet::PacketValue{}, std::int64_t{3}, packet::PacketValue{}, std::int64_t{5},
       packet::PacketValue{}, std::string(), packet::PacketValue{}, std::string("t"), -0.0},
  };
  return packet::EncodePacket(table);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: quorvel-fuzz-seeds <output folder> <Quorvel.cds> <weight block>\n";
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const std::string food = ReadFile(argv[2]);
    const std::string weightBlock = ReadFile(argv[3]);
    // An empty result means the block gave no packet, which stops the run before any seed is
    // written.
    const auto weightPacket = fooddata::PacketOfWeightBlock(fixture::Bytes(weightBlock));
    if (weightPacket.empty()) throw std::runtime_error("the weight block holds no packet");
    // Copied into a string so it goes through the same WriteSeed and FirstRows paths as the food
    // file.
    const std::string weights(weightPacket.begin(), weightPacket.end());

    // Seeds are written one after another; a failure stops the later ones but leaves the earlier
    // files in place.
    WriteSeed(folder, "food-real.cds", food);
    WriteSeed(folder, "food-real-first-rows.cds", FirstRows(food));
    WriteSeed(folder, "weights-real.packet", weights);
    WriteSeed(folder, "weights-real-first-rows.packet", FirstRows(weights));
    WriteSeed(folder, "food-made-up.cds", MadeUpFoods());
    WriteSeed(folder, "food-extra-fields.cds", MadeUpFoodsWithExtraFields());
    WriteSeed(folder, "food-no-rows.cds", fixture::FoodPacket({}));
    WriteSeed(
        folder, "weights-made-up.packet",
        fixture::WeightPacket({{"01001", 227, "1 cup"}, {"01001", 14.2, "1 tbsp"}, {"09326", 154, "1 cup, balls"}}));
    WriteSeed(folder, "every-layout.packet", EveryLayout());
    // A default packet with no fields, rows or properties.
    WriteSeed(folder, "no-fields.packet", packet::EncodePacket({}));
  } catch (const std::exception& error) {
    // Any failure, including a folder that cannot be made, is reported with its message and ends
    // the program with status 1.
    std::cerr << "quorvel-fuzz-seeds: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
