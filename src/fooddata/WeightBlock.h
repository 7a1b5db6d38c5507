// The weight table as the program carries it: the packet's length as a 4-byte
// little-endian number, then the packet. Built from the food source with the
// program and compiled into it.
#pragma once

#include <cstdint>
#include <span>

namespace fooddata {

std::span<const std::uint8_t> WeightBlock();

}  // namespace fooddata
