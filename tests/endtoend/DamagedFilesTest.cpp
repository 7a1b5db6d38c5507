// The built program started on damaged copies of "Quorvel.cds": every one ends
// in the start-up box with a message that names the fault, and exit code 1,
// within a second. Files that are well formed, however odd, load and run.
// The empty file and the file without DES_ are in StartupTest.cpp.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "StartupFixture.h"
#include "packet/Packet.h"
#include "packet/PacketWriter.h"

namespace {

namespace fs = std::filesystem;

// A message as a regular expression that matches exactly it.
std::string Literal(const std::string& text) {
  std::string pattern;
  for (const char c : text) {
    if (std::string_view("^$\\.*+?()[]{}|").find(c) != std::string_view::npos) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

std::string BoxText(const std::string& errorClass, const std::string& message) {
  return "Exception " + errorClass + " " + kOffset + Literal(message);
}

void PutLittle(std::string& bytes, std::size_t at, std::uint64_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) bytes.at(at + i) = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::size_t DataOffset(const std::string& bytes) {
  return static_cast<unsigned char>(bytes.at(22)) | static_cast<unsigned char>(bytes.at(23)) << 8;
}

// Where the named field's descriptor begins: its name-length byte.
std::size_t DescriptorOf(const std::string& bytes, const std::string& name) {
  const std::size_t at = bytes.find(static_cast<char>(name.size()) + name, packet::kHeaderLength);
  EXPECT_LT(at, DataOffset(bytes)) << "no descriptor " << name;
  return at;
}

// The real file with the size or type word of one field's descriptor replaced.
std::string WithFieldWord(const std::string& name, std::size_t wordAfterName, std::uint16_t value) {
  std::string bytes = ReadFile(kDataFile);
  PutLittle(bytes, DescriptorOf(bytes, name) + 1 + name.size() + 2 * wordAfterName, value, 2);
  return bytes;
}

std::string Cut(std::size_t length) { return ReadFile(kDataFile).substr(0, length); }

// The real file with DES_ given a 4-byte length prefix and the first row a
// description of `length` bytes, then DES_'s WIDTH property set to `width`.
std::string WithLongDescription(std::size_t length, std::uint16_t width) {
  std::string bytes = ChangedData([&](packet::Packet& table) {
    packet::PacketField& description = table.fields[FieldIndex(table, "DES_")];
    description.size = 4;
    description.properties = {packet::WidthProperty(65535)};
    table.rows.front()[FieldIndex(table, "DES_")] = std::string(length, 'W');
  });
  // Name length, name, four descriptor words, then the property's name length, name, size and type.
  const std::size_t widthAt = DescriptorOf(bytes, "DES_") + 1 + 4 + 8 + 1 + 5 + 4;
  PutLittle(bytes, widthAt, width, 2);
  return bytes;
}

// The real file with one more field, of an unsupported type, under the given name.
std::string WithOddFieldNamed(const std::string& name) {
  std::string bytes = ChangedData([&](packet::Packet& table) {
    table.fields.push_back({name, packet::kFloat, false, 8, 0, {}});
    for (packet::PacketRow& row : table.rows) row.push_back(packet::PacketValue{});
  });
  PutLittle(bytes, DescriptorOf(bytes, name) + 1 + name.size() + 2, 0x3F, 2);
  return bytes;
}

struct DamagedFile {
  const char* name;
  std::function<std::string()> bytes;
  std::string errorClass;
  std::string message;
};
// Cases print as their names in test listings.
void PrintTo(const DamagedFile& file, std::ostream* out) { *out << file.name; }

const std::vector<DamagedFile>& DamagedFiles() {
  static const std::vector<DamagedFile> files = {
      {"ShorterThanTheHeader", [] { return Cut(20); }, "EPacketError", "Invalid data packet: shorter than its header."},
      {"WrongSignature",
       [] {
         std::string bytes = ReadFile(kDataFile);
         bytes[3] = 'X';
         return bytes;
       },
       "EPacketError", "Invalid data packet: wrong signature."},
      {"CutInsideADescriptor", [] { return Cut(DescriptorOf(ReadFile(kDataFile), "FAPU") + 3); }, "EPacketError",
       "Invalid data packet: truncated inside a field descriptor."},
      // The dataset properties end with LCID's 4-byte value.
      {"CutInsideTheProperties", [] { return Cut(DataOffset(ReadFile(kDataFile)) - 2); }, "EPacketError",
       "Invalid data packet: truncated inside the dataset properties."},
      {"CutInsideTheLastRow", [] { return Cut(ReadFile(kDataFile).size() - 3); }, "EPacketError",
       "Invalid data packet: truncated inside a row."},
      {"FieldCountFarBeyondTheFile",
       [] {
         std::string bytes = ReadFile(kDataFile);
         PutLittle(bytes, 12, 65535, 2);
         return bytes;
       },
       "EPacketError", "Invalid data packet: truncated inside a row."},
      {"RowCountFarBeyondTheFile",
       [] {
         std::string bytes = ReadFile(kDataFile);
         PutLittle(bytes, 14, 0xFFFFFFFF, 4);
         return bytes;
       },
       "EPacketError", "Invalid data packet: truncated inside a row."},
      // DES_ moved to the end of every row, and the last row's length raised past the file's end.
      {"TextLengthPastTheEnd",
       [] {
         std::string bytes = ChangedData([](packet::Packet& table) {
           const auto des = static_cast<std::ptrdiff_t>(FieldIndex(table, "DES_"));
           std::rotate(table.fields.begin() + des, table.fields.begin() + des + 1, table.fields.end());
           for (packet::PacketRow& row : table.rows) std::rotate(row.begin() + des, row.begin() + des + 1, row.end());
           std::get<std::string>(table.rows.back().back()) = "Last";
         });
         bytes[bytes.size() - 5] = static_cast<char>(200);
         return bytes;
       },
       "EPacketError", "Invalid data packet: truncated inside a row."},
      {"UnknownFieldType", [] { return WithFieldWord("DES_", 1, 0x3F | packet::kVaryingFlag); }, "EPacketError",
       "Invalid data packet: field 'DES_' has the unsupported type 63."},
      {"DescriptionLongerThanItsWidth", [] { return WithLongDescription(65535, 200); }, "EPacketError",
       "Invalid data packet: field 'DES_' holds a text longer than its width of 200."},
      {"DescriptionWiderThanTheProgramTakes", [] { return WithLongDescription(65535, 65535); }, "EDatabaseError",
       "ClientDataSet1: Size mismatch for field 'DES_', expecting: 200 actual: 65535."},
      // The name shown whole, its accented letter as the tables' code page has it.
      {"FieldNameWithANulAndAnAccent", [] { return WithOddFieldNamed(std::string("Caf\xe9\0x", 6)); }, "EPacketError",
       "Invalid data packet: field 'Caf\u00e9\\x00x' has the unsupported type 63."},
      {"FloatFieldOfSize4", [] { return WithFieldWord("FAT", 0, 4); }, "EPacketError",
       "Invalid data packet: field 'FAT' has a float size of 4."},
      {"NumberAsText",
       [] {
         return ChangedData([](packet::Packet& table) {
           const std::size_t number = FieldIndex(table, "NDB_NO");
           table.fields[number] = {"NDB_NO", packet::kText, true, 1, 0, {packet::WidthProperty(5)}};
           for (packet::PacketRow& row : table.rows) {
             row[number] = std::to_string(std::get<std::int64_t>(row[number]));
           }
         });
       },
       "EDatabaseError", "ClientDataSet1: Type mismatch for field 'NDB_NO', expecting: Integer actual: String."},
  };
  return files;
}

class DamagedFileTest : public StartupTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedFileTest, EndsTheStartWithItsMessage) {
  WriteDataFile(GetParam().bytes());
  ExpectFailedStart(BoxText(GetParam().errorClass, GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(DataFile, DamagedFileTest, ::testing::ValuesIn(DamagedFiles()),
                         [](const ::testing::TestParamInfo<DamagedFile>& info) {
                           return std::string(info.param.name);
                         });

// Files that hold a well-formed table, however odd its content: the program
// starts and shows its main window, with the odd row first in the food list
// (its description sorts first) and so on the label.
struct UnusualFile {
  const char* name;
  std::function<void(packet::Packet&)> change;
};
void PrintTo(const UnusualFile& file, std::ostream* out) { *out << file.name; }

// Makes the table's first stored row odd; the description given puts it first in the list.
std::function<void(packet::Packet&)> FirstRow(packet::PacketValue number, packet::PacketValue description,
                                              packet::PacketValue amounts) {
  return [=](packet::Packet& table) {
    packet::PacketRow& row = table.rows.front();
    for (packet::PacketValue& value : row) value = amounts;
    row[FieldIndex(table, "NDB_NO")] = number;
    row[FieldIndex(table, "DES_")] = description;
    // A null food number is not written under the required flag that the real file sets.
    table.fields[FieldIndex(table, "NDB_NO")].attributes = 0;
  };
}

const std::vector<UnusualFile>& UnusualFiles() {
  const double infinity = std::numeric_limits<double>::infinity();
  static const std::vector<UnusualFile> files = {
      {"ExtraFields",
       [](packet::Packet& table) {
         table.fields.insert(table.fields.begin(), {"FDGRP_CD", packet::kText, true, 1, 0, {packet::WidthProperty(4)}});
         table.fields.push_back({"REFUSE", packet::kFloat, false, 8, 0, {}});
         for (packet::PacketRow& row : table.rows) {
           row.insert(row.begin(), std::string("0100"));
           row.push_back(packet::PacketValue{});
         }
       }},
      {"NoRows", [](packet::Packet& table) { table.rows.clear(); }},
      {"NullNumberAndDescription", FirstRow({}, {}, {})},
      {"LargestAmounts", FirstRow(std::int64_t{INT32_MIN}, std::string("\x01 largest"), 1.7976931348623157e308)},
      {"InfiniteAmounts", FirstRow(std::int64_t{INT32_MAX}, std::string("\x01 infinite"), -infinity)},
      {"NotANumberAmounts",
       FirstRow(std::int64_t{0}, std::string("\x01 nan"), std::numeric_limits<double>::quiet_NaN())},
      {"ControlAndUnassignedCharacters",
       FirstRow(std::int64_t{1001}, std::string("\x01\t\r\n\x7f\x81\x8d\x8f\x90\x9d\xff", 11), 1.0)},
      {"DescriptionAsWideAsItsField", FirstRow(std::int64_t{1001}, "\x01" + std::string(199, 'W'), 1.0)},
  };
  return files;
}

class UnusualFileTest : public StartupTest, public ::testing::WithParamInterface<UnusualFile> {};

TEST_P(UnusualFileTest, LoadsAndRuns) {
  WriteDataFile(ChangedData(GetParam().change));
  ExpectNormalStart();
}

INSTANTIATE_TEST_SUITE_P(DataFile, UnusualFileTest, ::testing::ValuesIn(UnusualFiles()),
                         [](const ::testing::TestParamInfo<UnusualFile>& info) {
                           return std::string(info.param.name);
                         });

using DataFileTest = StartupTest;

// Files far larger than any table, most of them holes: the header is judged
// before the rest is read, and the fields before the rows are walked.
TEST_F(DataFileTest, LargeFilesAreJudgedBeforeTheyAreRead) {
  const std::string header = ReadFile(kDataFile).substr(0, packet::kHeaderLength);
  std::string noFields = header;
  PutLittle(noFields, 12, 0, 2);            // fields
  PutLittle(noFields, 14, 100'000'000, 4);  // rows of one byte each
  PutLittle(noFields, 22, packet::kHeaderLength + 2, 2);
  struct Case {
    const char* name;
    std::string start;
    std::uint64_t size;
    std::string text;
  };
  const Case cases[] = {
      {"wrong signature", "XXXX" + header.substr(4), std::uint64_t{3} << 30,
       BoxText("EPacketError", "Invalid data packet: wrong signature.")},
      {"3 GiB", header, std::uint64_t{3} << 30, BoxText("EPacketError", "Invalid data packet: larger than 1 GiB.")},
      {"5 GiB", header, std::uint64_t{5} << 30, BoxText("EPacketError", "Invalid data packet: larger than 1 GiB.")},
      {"no fields, 100 million rows", noFields + std::string(2, '\0'), packet::kHeaderLength + 2 + 100'000'000,
       BoxText("EDatabaseError", "ClientDataSet1: Field 'NDB_NO' not found.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDataFile(c.start);
    fs::resize_file(folder_ / "Quorvel.cds", c.size);
    ExpectFailedStart(c.text);
  }
}

TEST_F(DataFileTest, AFolderIsNoDataFile) {
  fs::create_directory(folder_ / "Quorvel.cds");
  ExpectFailedStart(BoxText("EFOpenError", "Cannot open file Quorvel.cds."));
}

// Root reads any file whatever its mode, so as root the program runs as nobody.
TEST_F(DataFileTest, AFileWithoutReadPermission) {
  WriteDataFile(ReadFile(kDataFile));
  fs::permissions(folder_ / "Quorvel.cds", fs::perms::owner_write);
  std::string program = kProgram;
  if (geteuid() == 0) {
    if (std::system("command -v setpriv >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "running as root, which reads the file anyway, and setpriv is missing to run as nobody";
    }
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    program = (folder_ / "as-nobody").string();
    std::ofstream(program) << "#!/bin/sh\nexec setpriv --reuid=nobody --regid=nogroup --clear-groups -- " << kProgram
                           << "\n";
    fs::permissions(program, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  }
  ExpectFailedStart(BoxText("EFOpenError", "Cannot open file Quorvel.cds."), program);
}

}  // namespace
