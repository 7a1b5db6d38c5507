/*
 * Writes and reads the length-prefixed frame around the weight packet.
 */
#include "fooddata/WeightBlockFormat.h"

#include <stdexcept>

#include "packet/LittleEndian.h"

namespace fooddata {

std::string FrameWeightBlock(std::string_view packet) {
  // The prefix is four bytes, so a longer packet cannot be framed.
  if (packet.size() > 0xFFFFFFFF) throw std::length_error("the weight packet is longer than 4 GB");
  std::string block;
  block.reserve(kBlockLengthBytes + packet.size());
  packet::AppendLittleEndian(block, packet.size(), kBlockLengthBytes);
  block += packet;
  return block;
}

std::span<const std::uint8_t> PacketOfWeightBlock(std::span<const std::uint8_t> block) {
  if (block.size() < kBlockLengthBytes) return {};
  const std::uint64_t length = packet::ReadLittleEndian(block.data(), kBlockLengthBytes);
  // Comparing against the remaining size rather than adding avoids overflow; a 10-byte block
  // admits a length of at most 6.
  if (length > block.size() - kBlockLengthBytes) return {};
  return block.subspan(kBlockLengthBytes, length);
}

}  // namespace fooddata
