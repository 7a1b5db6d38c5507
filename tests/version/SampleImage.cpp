/*
 * Loads the sample executable into memory and locates the bytes the tests patch, using only ELF
 * headers and byte searches, never the reader under test. The constructor reads the whole file,
 * copies its file header, finds the version block by its signature, finds the section header whose
 * offset equals the block, and finds the section's name in the bytes. ScratchDirectory gives each
 * test a directory named after the test and the process under gtest's temporary directory. Write
 * puts files there, and the destructor removes the directory with everything in it.
 */
#include "SampleImage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "version/VersionBlock.h"

namespace {

std::vector<char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  // istreambuf_iterator copies the bytes unformatted, zeros and whitespace included.
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// The offset of the only occurrence of `pattern` in `bytes`.
std::size_t FindOnce(const std::vector<char>& bytes, std::string_view pattern) {
  const auto found = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  // The second search starts one byte past the first match, so it also catches an overlapping
  // second occurrence. No match and more than one match both throw.
  if (found == bytes.end() || std::search(found + 1, bytes.end(), pattern.begin(), pattern.end()) != bytes.end()) {
    throw std::runtime_error("the sample does not hold \"" + std::string(pattern) + "\" once");
  }
  return static_cast<std::size_t>(found - bytes.begin());
}

}  // namespace

SampleImage::SampleImage() : bytes(ReadFile(QUORVEL_VERSION_SAMPLE)) {
  // The length is checked first, so the memcpy never reads past the end of the vector.
  if (bytes.size() < sizeof header) throw std::runtime_error("the sample is too short");
  std::memcpy(&header, bytes.data(), sizeof header);
  // Every offset below assumes the 64-bit header layouts, so any other layout is refused.
  if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr)) {
    throw std::runtime_error("the sample is not a 64-bit ELF file");
  }

  const std::uint32_t signature = version::kFixedFileInfoSignature;
  // The signature is searched for as the bytes of the integer in this machine's byte order.
  blockOffset = FindOnce(bytes, std::string_view(reinterpret_cast<const char*>(&signature), sizeof signature));

  // For example, with e_shoff at 5000, section 3's header starts at 5000 + 3 * 64 = 5192, since an
  // Elf64_Shdr is 64 bytes.
  const auto headerOffset = [&](std::size_t index) { return header.e_shoff + index * sizeof(Elf64_Shdr); };
  const auto sectionHeader = [&](std::size_t index) {
    Elf64_Shdr section;
    std::memcpy(&section, bytes.data() + headerOffset(index), sizeof section);
    return section;
  };
  blockHeaderOffset = 0;
  for (std::size_t index = 0; index < header.e_shnum; ++index) {
    // If several sections start at the block, the last one's header is kept.
    if (sectionHeader(index).sh_offset == blockOffset) blockHeaderOffset = headerOffset(index);
  }
  // The file header occupies offset 0, so no section header can start there, and 0 serves as "not
  // found".
  if (blockHeaderOffset == 0) throw std::runtime_error("no section holds the block");
  namesHeaderOffset = headerOffset(header.e_shstrndx);

  // The terminator keeps a longer name that merely begins with this one from matching.
  const std::string sectionName = std::string(version::kVersionSectionName) + '\0';
  blockNameOffset = FindOnce(bytes, sectionName);
}

ScratchDirectory::ScratchDirectory() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name =
      std::string("quorvel_version_") + test->test_suite_name() + "_" + test->name() + "_" + std::to_string(::getpid());
  // Parameterised test names contain '/', which would otherwise create nested directories.
  std::replace(name.begin(), name.end(), '/', '_');
  path_ = std::filesystem::path(testing::TempDir()) / name;
  std::filesystem::create_directories(path_);
}

ScratchDirectory::~ScratchDirectory() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::Write(const std::string& name, const std::vector<char>& bytes) const {
  const std::filesystem::path file = path_ / name;
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream's state is checked after the write, so a failed open or a failed write both throw.
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file.string();
}
