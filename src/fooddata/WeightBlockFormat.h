// The framing of the weight block: the packet's length as a 4-byte
// little-endian number, then the packet. The data builder writes it and the
// table loader reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fooddata {

inline constexpr std::size_t kBlockLengthBytes = 4;

// The block around a packet. Throws std::length_error for a packet of 4 GiB or more.
std::string FrameWeightBlock(std::string_view packet);

// The packet inside a block; empty when the block is too short for its length
// or for the length itself.
std::span<const std::uint8_t> PacketOfWeightBlock(std::span<const std::uint8_t> block);

}  // namespace fooddata
