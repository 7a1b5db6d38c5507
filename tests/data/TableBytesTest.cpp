#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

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
#include "packet/Packet.h"
#include "packet/PacketWriter.h"

namespace {

std::vector<std::uint8_t> SomeBytes(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  std::mt19937 random(static_cast<unsigned>(size));
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
  return bytes;
}

// size bytes that begin with a packet's header (no fields, no rows) and go on at random.
std::vector<std::uint8_t> SomePacketBytes(std::size_t size) {
  std::vector<std::uint8_t> bytes = SomeBytes(size);
  const std::string header = packet::EncodePacket({}).substr(0, packet::kHeaderLength);
  std::copy_n(header.begin(), std::min(size, header.size()), bytes.begin());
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
  for (const std::size_t size :
       {std::size_t{0}, packet::kHeaderLength, std::size_t{4099}, kHuge - 1, kHuge, 2 * kHuge + 17}) {
    const std::vector<std::uint8_t> bytes = SomePacketBytes(size);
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

// A file's header is checked before memory is taken for the rest: a sparse file
// of 3 GiB is refused by its header or its size, at no cost.
TEST(TableBytes, RefusesByTheHeaderBeforeReadingTheRest) {
  const auto file = std::filesystem::temp_directory_path() / "quorvel-table-bytes-large.cds";
  const std::vector<std::uint8_t> header = SomePacketBytes(packet::kHeaderLength);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> start;
    std::uint64_t size;
    const char* message;
  };
  const Case cases[] = {
      {"short", header, 20, "Invalid data packet: shorter than its header"},
      {"wrong signature", SomeBytes(packet::kHeaderLength), std::uint64_t{3} << 30,
       "Invalid data packet: wrong signature"},
      {"too large", header, std::uint64_t{3} << 30, "Invalid data packet: larger than 1 GiB"},
  };
  const auto peakMemory = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // KiB
  };
  const long before = peakMemory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.start.data()), std::streamsize(std::min<std::uint64_t>(c.size, 24)));
    ASSERT_EQ(truncate(file.c_str(), static_cast<off_t>(c.size)), 0);
    try {
      data::TableBytes::ReadFile(file.string());
      ADD_FAILURE() << "read";
    } catch (const packet::EPacketError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  EXPECT_LT(peakMemory() - before, 64 * 1024);
  std::filesystem::remove(file);
}
