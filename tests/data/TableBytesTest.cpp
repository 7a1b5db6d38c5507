#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "data/TableBytes.h"

namespace {

std::vector<std::uint8_t> SomeBytes(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  std::mt19937 random(static_cast<unsigned>(size));
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
  return bytes;
}

bool SameBytes(const data::TableBytes& read, const std::vector<std::uint8_t>& expected) {
  return read.size() == expected.size() && std::equal(expected.begin(), expected.end(), read.data());
}

}  // namespace

// Small files come from the heap, large ones from huge-page mappings; both whole
// and unchanged, on either side of the huge-page size.
TEST(TableBytes, ReadsWholeFilesOfEverySize) {
  const auto file = std::filesystem::temp_directory_path() / "quorvel-table-bytes.cds";
  constexpr std::size_t kHuge = std::size_t{2} << 20;
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4099}, kHuge - 1, kHuge, 2 * kHuge + 17}) {
    const std::vector<std::uint8_t> bytes = SomeBytes(size);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(size));
    EXPECT_TRUE(SameBytes(data::TableBytes::ReadFile(file.string()), bytes)) << size;
    EXPECT_TRUE(SameBytes(data::TableBytes::CopyOf(bytes), bytes)) << size;
  }
  std::filesystem::remove(file);
}

TEST(TableBytes, MovingHandsTheBytesOver) {
  const std::vector<std::uint8_t> large = SomeBytes(3 << 20), small = SomeBytes(10);
  data::TableBytes first = data::TableBytes::CopyOf(large);
  data::TableBytes second(std::move(first));
  EXPECT_EQ(first.size(), 0u);
  EXPECT_TRUE(SameBytes(second, large));
  first = data::TableBytes::CopyOf(small);
  second = std::move(first);  // the large mapping is given back here
  EXPECT_TRUE(SameBytes(second, small));
  second = data::TableBytes();
  EXPECT_EQ(second.size(), 0u);
}
