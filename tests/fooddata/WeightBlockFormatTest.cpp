// The weight block's framing, byte for byte: what the builder writes and the
// table loader reads.
#include "fooddata/WeightBlockFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A view over the string's own bytes, valid only while s lives.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string Text(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

// The frame is a four-byte little-endian length, then the packet: 3 gives 03 00 00 00, and 0x0304
// = 772 gives 04 03 00 00.
TEST(WeightBlockFormat, LengthLittleEndianThenThePacket) {
  EXPECT_EQ(fooddata::FrameWeightBlock("abc"), std::string("\x03\x00\x00\x00"
                                                           "abc",
                                                           7));
  EXPECT_EQ(fooddata::FrameWeightBlock(""), std::string(4, '\0'));
  const std::string long_(0x0304, 'x');
  EXPECT_EQ(fooddata::FrameWeightBlock(long_).substr(0, 4), std::string("\x04\x03\x00\x00", 4));
}

// The packet is exactly the length's worth of bytes after the header, so trailing bytes are left
// out; an empty view comes back when the header is incomplete or the length runs past the block,
// as with 5 over four bytes or 0xFFFFFFFF.
TEST(WeightBlockFormat, PacketOfABlock) {
  struct Case {
    const char* name;
    std::string block;
    std::string packet;  // empty: no packet
  };
  const Case cases[] = {
      {"framed", fooddata::FrameWeightBlock("packet"), "packet"},
      {"bytes after the packet are not its",
       std::string("\x02\x00\x00\x00"
                   "abcd",
                   8),
       "ab"},
      {"empty", "", ""},
      {"shorter than the length", std::string("\x01\x00\x00", 3), ""},
      {"length beyond the block",
       std::string("\x05\x00\x00\x00"
                   "abcd",
                   8),
       ""},
      {"length of 4 GiB less one",
       std::string("\xFF\xFF\xFF\xFF"
                   "abcd",
                   8),
       ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(fooddata::PacketOfWeightBlock(Bytes(c.block))), c.packet) << c.name;
}

}  // namespace
