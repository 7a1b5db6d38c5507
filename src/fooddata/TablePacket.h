// How the food schema is laid out in a data packet: what the data builder
// writes and what tests build their packets with.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "fooddata/FoodSchema.h"
#include "packet/Packet.h"

namespace fooddata {

// The packet field of a schema field: integers as 4-byte signed, amounts as
// 8-byte floats, texts varying with their width as a WIDTH property.
packet::PacketField PacketFieldOf(const FieldSpec& spec);

// A packet with the schema's fields, the tables' locale and no rows.
packet::Packet EmptyTablePacket(std::span<const FieldSpec> schema);

// The position of a field the schema is known to hold.
constexpr std::size_t ColumnOf(std::span<const FieldSpec> schema, std::string_view name) {
  std::size_t column = 0;
  while (schema[column].name != name) ++column;
  return column;
}

}  // namespace fooddata
