/*
 * Turns schema FieldSpecs into packet field descriptions and builds an empty table packet from
 * them, with the tables' locale as a packet property.
 */
#include "fooddata/TablePacket.h"

#include <string>

#include "packet/PacketWriter.h"

namespace fooddata {

packet::PacketField PacketFieldOf(const FieldSpec& spec) {
  packet::PacketField field;
  field.name = std::string(spec.name);
  field.attributes = spec.required ? packet::kRequired : 0;
  switch (spec.kind) {
    case FieldKind::Integer:
      field.type = packet::kSignedInteger;
      field.size = 4;
      break;
    case FieldKind::Float:
      field.type = packet::kFloat;
      field.size = 8;
      break;
    case FieldKind::String:
      field.type = packet::kText;
      field.varying = true;
      // Size is 1 while the width fits in a byte (up to 255), else 2; DES_ at width 200 gets 1,
      // msre_desc at 120 gets 1.
      field.size = spec.width <= 0xFF ? 1 : 2;
      field.properties.push_back(packet::WidthProperty(static_cast<std::uint16_t>(spec.width)));
      break;
  }
  return field;
}

packet::Packet EmptyTablePacket(std::span<const FieldSpec> schema) {
  packet::Packet table;
  for (const FieldSpec& spec : schema) table.fields.push_back(PacketFieldOf(spec));
  table.properties.push_back(packet::LcidProperty(kTableLocale));
  return table;
}

}  // namespace fooddata
