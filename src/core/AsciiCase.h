// Case folding of single-byte text: only "A" to "Z" have another case here;
// every other byte, Windows-1252 letters included, stays as it is.
#pragma once

namespace core {

constexpr unsigned char AsciiLower(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

constexpr char AsciiLower(char c) { return static_cast<char>(AsciiLower(static_cast<unsigned char>(c))); }

}  // namespace core
