// A copy of the sample executable's bytes, with the places the tests patch,
// and a scratch directory to write patched copies to.
#pragma once

#include <elf.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// The bytes of the sample executable. The places are found without the code
// under test: the block by its signature, which the file holds exactly once,
// and its section header by pointing at the block. Throws when the sample is
// not laid out as expected.
struct SampleImage {
  SampleImage();

  // Overwrites sizeof(T) bytes at `offset`.
  template <typename T>
  void Put(std::size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
  }

  std::vector<char> bytes;
  Elf64_Ehdr header;
  std::size_t blockOffset;        // the version block
  std::size_t blockHeaderOffset;  // the section header of the version section
  std::size_t namesHeaderOffset;  // the section header of the section-name table
  std::size_t blockNameOffset;    // the version section's name in the name table
};

// A directory of its own for the running test, removed with everything in it.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes the bytes to a file of that name and returns its path.
  std::string Write(const std::string& name, const std::vector<char>& bytes) const;

 private:
  std::filesystem::path path_;
};
