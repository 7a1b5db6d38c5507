#include "data/Collation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/AsciiCase.h"

namespace data {
namespace {

// Where a and b first differ, byte for byte: bytes that are equal are equal
// without regard to case too, and sorted texts share long beginnings.
std::size_t FirstDifference(std::string_view a, std::string_view b, std::size_t common) {
  std::size_t i = 0;
  for (; i + 8 <= common; i += 8) {
    std::uint64_t x;
    std::uint64_t y;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) {
      const std::uint64_t differing = x ^ y;
      const int bit =
          std::endian::native == std::endian::little ? std::countr_zero(differing) : std::countl_zero(differing);
      return i + static_cast<std::size_t>(bit / 8);
    }
  }
  while (i < common && a[i] == b[i]) ++i;
  return i;
}

int CompareTexts(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = FirstDifference(a, b, common); i < common; ++i) {
    const unsigned char x = core::AsciiLower(static_cast<unsigned char>(a[i]));
    const unsigned char y = core::AsciiLower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Equal but for case: upper case first, as a case-sensitive order would have it.
  return a.compare(b) < 0 ? -1 : (a.compare(b) > 0 ? 1 : 0);
}

template <typename T>
int CompareNumbers(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int CompareValues(const packet::PacketCell& a, const packet::PacketCell& b) {
  if (a.index() != b.index()) return a.index() < b.index() ? -1 : 1;
  if (const auto* x = std::get_if<std::int64_t>(&a)) return CompareNumbers(*x, std::get<std::int64_t>(b));
  if (const auto* x = std::get_if<double>(&a)) {
    const double y = std::get<double>(b);
    // NaN sorts after every number, so the order stays a strict weak one.
    if (std::isnan(*x) || std::isnan(y)) return CompareNumbers(std::isnan(*x), std::isnan(y));
    return CompareNumbers(*x, y);
  }
  if (const auto* x = std::get_if<std::string_view>(&a)) return CompareTexts(*x, std::get<std::string_view>(b));
  return 0;
}

}  // namespace data
