// How a stored value reads as a number or as text; a missing or null value
// reads as 0 and as empty text. One rule for the current row and for any row.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

#include "packet/Packet.h"

namespace data {

inline bool IsNull(const packet::PacketCell& value) { return std::holds_alternative<std::monostate>(value); }

inline double NumberOf(const packet::PacketCell& value) {
  if (const auto* number = std::get_if<double>(&value)) return *number;
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<double>(*integer);
  return 0;
}

inline std::string_view TextOf(const packet::PacketCell& value) {
  const auto* text = std::get_if<std::string_view>(&value);
  return text != nullptr ? *text : std::string_view();
}

}  // namespace data
