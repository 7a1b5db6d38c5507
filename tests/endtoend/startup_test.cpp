// The built program started as a user starts it, on a virtual X screen: a
// normal start and the failed starts a missing or damaged data file causes.
#include <string>

#include "StartupFixture.h"
#include "packet/Packet.h"

namespace {

TEST_F(StartupTest, MissingDataFile) {
  ExpectFailedStart("Exception EFOpenError " + kOffset + "Cannot open file Quorvel\\.cds\\.");
}

TEST_F(StartupTest, DamagedDataFile) {
  const std::string good = ReadFile(kDataFile);
  ASSERT_GT(good.size(), 1000u) << "the data file is built with the program";
  std::string wrongSignature = good;
  wrongSignature[0] = static_cast<char>(wrongSignature[0] ^ 0xFF);

  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"empty", "", "Exception EDatabaseError " + kOffset + "ClientDataSet1: Missing data provider or data packet\\."},
      {"truncated", good.substr(0, good.size() / 2), "Exception EPacketError " + kOffset + ".+"},
      {"wrong signature", wrongSignature, "Exception EPacketError " + kOffset + ".+"},
      {"missing field", ChangedData([](packet::Packet& table) {
         const std::size_t des = FieldIndex(table, "DES_");
         table.fields.erase(table.fields.begin() + static_cast<std::ptrdiff_t>(des));
         for (packet::PacketRow& row : table.rows) row.erase(row.begin() + static_cast<std::ptrdiff_t>(des));
       }),
       "Exception EDatabaseError " + kOffset + "ClientDataSet1: Field 'DES_' not found\\."},
      {"wrong type", ChangedData([](packet::Packet& table) {
         const std::size_t des = FieldIndex(table, "DES_");
         table.fields[des] = {"DES_", packet::kSignedInteger, false, 4, 0, {}};
         for (packet::PacketRow& row : table.rows) row[des] = std::int64_t{0};
       }),
       "Exception EDatabaseError " + kOffset +
           "ClientDataSet1: Type mismatch for field 'DES_', expecting: String actual: Integer\\."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDataFile(c.bytes);
    ExpectFailedStart(c.text);
  }
}

TEST_F(StartupTest, NormalStartRunsUntilTheMainWindowCloses) {
  std::filesystem::create_symlink(kDataFile, folder_ / "Quorvel.cds");
  ExpectNormalStart();
}

// The program takes no arguments: neither Qt's own options nor anything else
// changes it (a platform that does not exist would end the start at once).
TEST_F(StartupTest, ArgumentsAreIgnored) {
  std::filesystem::create_symlink(kDataFile, folder_ / "Quorvel.cds");
  ExpectNormalStart({"-platform", "no-such-platform", "-reverse", "-qwindowtitle", "Other", "-style", "fusion"});
}

}  // namespace
