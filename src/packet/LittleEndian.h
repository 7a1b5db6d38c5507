// Numbers as the packet and the blocks around it store them: least significant
// byte first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace packet {

// The number held in bytes[0..size), size at most 8.
inline std::uint64_t ReadLittleEndian(const unsigned char* bytes, std::size_t size) {
  std::uint64_t value = 0;
  for (std::size_t i = size; i-- > 0;) value = (value << 8) | bytes[i];
  return value;
}

// Appends the low size bytes of value.
inline void AppendLittleEndian(std::string& out, std::uint64_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace packet
