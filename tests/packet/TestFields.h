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

// A text field of the given width, with a length prefix of prefixSize bytes.
inline packet::PacketField TextField(std::string name, std::uint16_t width, std::uint16_t prefixSize = 1) {
  return {std::move(name), packet::kText, true, prefixSize, 0, {packet::WidthProperty(width)}};
}
