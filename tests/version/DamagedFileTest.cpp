// Files without a readable version block: the reader must neither crash nor
// read outside what it read, must still answer every property, and must not
// keep the values of the file it read before.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "Reading.h"
#include "SampleImage.h"
#include "version/FileVerInfo.h"
#include "version/VersionBlock.h"

namespace {

using version::TFileVerInfo;

// Close to the largest 64-bit value, so as an offset or size it lies far beyond any file, and
// adding more than 15 to it wraps around in 64-bit arithmetic.
constexpr std::uint64_t kHuge = std::numeric_limits<std::uint64_t>::max() - 15;

// The name is used both as the test's suffix, through the name generator of the instantiation, and
// by PrintTo in failure messages.
struct DamageCase {
  const char* name;
  // Returns the path to read, made from the sample's bytes or from nothing.
  std::function<std::string(SampleImage&, const ScratchDirectory&)> make;
};

// Writes the sample after `damage` has changed its bytes.
std::function<std::string(SampleImage&, const ScratchDirectory&)> Damaged(std::function<void(SampleImage&)> damage) {
  // The lambda captures its own copy of `damage`, so it is still valid when gtest calls it long
  // after Damaged has returned. Each test builds a fresh SampleImage, so a patch changes only that
  // test's bytes.
  return [damage](SampleImage& sample, const ScratchDirectory& scratch) {
    damage(sample);
    // Every damaged case writes to the name "damaged", but each test has its own scratch
    // directory, so the files never collide.
    return scratch.Write("damaged", sample.bytes);
  };
}

// MissingFile and Directory never touch the sample. Every other case changes one field or length
// of an otherwise readable sample, so each case trips one check in the reader.
const DamageCase kDamageCases[] = {
    {"MissingFile", [](SampleImage&, const ScratchDirectory& scratch) { return (scratch.path() / "absent").string(); }},
    {"Directory", [](SampleImage&, const ScratchDirectory& scratch) { return scratch.path().string(); }},
    {"EmptyFile", Damaged([](SampleImage& s) { s.bytes.clear(); })},
    {"NotElf", Damaged([](SampleImage& s) { s.bytes[1] = 'F'; })},
    {"CutInFileHeader", Damaged([](SampleImage& s) { s.bytes.resize(EI_NIDENT + 4); })},
    {"OtherByteOrder", Damaged([](SampleImage& s) { s.bytes[EI_DATA] = ELFDATA2MSB; })},
    {"UnknownClass", Damaged([](SampleImage& s) { s.bytes[EI_CLASS] = ELFCLASSNONE; })},
    {"NoSectionTable", Damaged([](SampleImage& s) { s.Put(offsetof(Elf64_Ehdr, e_shnum), Elf64_Half{0}); })},
    {"WrongSectionHeaderSize",
     Damaged([](SampleImage& s) { s.Put(offsetof(Elf64_Ehdr, e_shentsize), Elf64_Half{sizeof(Elf32_Shdr)}); })},
    {"CutInSectionTable",
     Damaged([](SampleImage& s) { s.bytes.resize(s.header.e_shoff + s.header.e_shnum * sizeof(Elf64_Shdr) - 1); })},
    {"SectionTableOffsetOverflows",
     Damaged([](SampleImage& s) { s.Put(offsetof(Elf64_Ehdr, e_shoff), Elf64_Off{kHuge}); })},
    {"NameTableIndexOutOfRange",
     Damaged([](SampleImage& s) { s.Put(offsetof(Elf64_Ehdr, e_shstrndx), s.header.e_shnum); })},
    {"NameTableBeyondFile",
     Damaged([](SampleImage& s) { s.Put(s.namesHeaderOffset + offsetof(Elf64_Shdr, sh_size), Elf64_Xword{kHuge}); })},
    // The table ends before the terminator of the version section's name.
    {"NameWithoutTerminator", Damaged([](SampleImage& s) {
       // The name table's header is copied out of the bytes rather than taken from the sample's
       // fields, because only its offset is needed here.
       Elf64_Shdr names;
       std::memcpy(&names, s.bytes.data() + s.namesHeaderOffset, sizeof names);
       // `cut` is the offset of the name's terminator. For example, with the table at 1000, the
       // name at 1040 and a name length of 8, `cut` is 1048. The size becomes 48, so the table
       // covers 1000..1047 and the '\0' at 1048 lies outside it.
       const std::size_t cut = s.blockNameOffset + version::kVersionSectionName.size();
       s.Put(s.namesHeaderOffset + offsetof(Elf64_Shdr, sh_size), Elf64_Xword{cut - names.sh_offset});
     })},
    {"NameOffsetBeyondNameTable", Damaged([](SampleImage& s) {
       // A name offset far past the end of the sample's name table.
       s.Put(s.blockHeaderOffset + offsetof(Elf64_Shdr, sh_name), Elf64_Word{0xFFFFFFF0});
     })},
    {"SectionRenamed", Damaged([](SampleImage& s) { s.bytes[s.blockNameOffset + 1] = 'Q'; })},
    {"BlockBeyondFile", Damaged([](SampleImage& s) {
       // The block now starts half a FixedFileInfo before the file's end, so only its first half
       // exists in the file.
       s.Put(s.blockHeaderOffset + offsetof(Elf64_Shdr, sh_offset),
             Elf64_Off{s.bytes.size() - sizeof(version::FixedFileInfo) / 2});
     })},
    {"BlockSizeOverflows",
     Damaged([](SampleImage& s) { s.Put(s.blockHeaderOffset + offsetof(Elf64_Shdr, sh_size), Elf64_Xword{kHuge}); })},
    {"BlockTooShort", Damaged([](SampleImage& s) {
       // One byte fewer than the fixed part of the block needs.
       s.Put(s.blockHeaderOffset + offsetof(Elf64_Shdr, sh_size), Elf64_Xword{sizeof(version::FixedFileInfo) - 1});
     })},
    {"BlockNotInFile", Damaged([](SampleImage& s) {
       // An SHT_NOBITS section occupies no bytes in the file, so its offset and size no longer
       // describe file content.
       s.Put(s.blockHeaderOffset + offsetof(Elf64_Shdr, sh_type), Elf64_Word{SHT_NOBITS});
     })},
    {"WrongSignature", Damaged([](SampleImage& s) { s.bytes[s.blockOffset] ^= 0x01; })},
};

// gtest finds this through argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) { *out << damage.name; }

class FileVerInfoDamagedFile : public testing::TestWithParam<DamageCase> {};

// The same reader reads the sample first. Any value it kept from that read would then show up as
// kSample rather than kNothing.
TEST_P(FileVerInfoDamagedFile, ReadsAsNoBlock) {
  SampleImage sample;
  const ScratchDirectory scratch;
  // `make` may patch `sample.bytes` before writing them, so it runs before anything is read.
  const std::string path = GetParam().make(sample, scratch);

  TFileVerInfo info;
  info.SetFileName(QUORVEL_VERSION_SAMPLE);
  // ASSERT stops the test if the undamaged sample itself cannot be read, because the later check
  // would then prove nothing.
  ASSERT_EQ(ReadingOf(info), kSample);
  info.SetFileName(path);
  // The name must follow the new path even when reading that path fails.
  EXPECT_EQ(info.FileName(), path);
  EXPECT_EQ(ReadingOf(info), kNothing);
}

// Tests are named after the case, for example
// Cases/FileVerInfoDamagedFile.ReadsAsNoBlock/EmptyFile.
INSTANTIATE_TEST_SUITE_P(Cases, FileVerInfoDamagedFile, testing::ValuesIn(kDamageCases),
                         [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

}  // namespace
