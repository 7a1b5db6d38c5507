// Field descriptors for test packets.
#pragma once

#include <cstdint>
#include <string>

#include "packet/Packet.h"
#include "packet/PacketWriter.h"

inline packet::PacketField IntegerField(std::string name, std::uint8_t type, std::uint16_t size,
                                        std::uint16_t attributes = 0) {
  return {std::move(name), type, false, size, attributes, {}};
}

inline packet::PacketField FloatField(std::string name) { return {std::move(name), packet::kFloat, false, 8, 0, {}}; }

// A text field with a length prefix of prefixSize bytes and, when width is given, a WIDTH property.
inline packet::PacketField TextField(std::string name, std::uint16_t width = 0, std::uint16_t prefixSize = 1) {
  packet::PacketField field{std::move(name), packet::kText, true, prefixSize, 0, {}};
  if (width != 0) field.properties.push_back(packet::WidthProperty(width));
  return field;
}
