// DecodePacket on arbitrary bytes: it either refuses them with a packet error or
// returns a packet; nothing else may happen. What it returns and the encoder
// accepts must come back unchanged through another encode and decode.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "packet/Packet.h"
#include "packet/PacketWriter.h"

namespace {

void ReadEveryProperty(const std::vector<packet::PacketProperty>& properties) {
  for (const packet::PacketProperty& property : properties) packet::PropertyValue(properties, property.name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t length) {
  packet::Packet decoded;
  try {
    decoded = packet::DecodePacket(bytes, length);
  } catch (const packet::EPacketError&) {
    return 0;
  }
  for (const packet::PacketField& field : decoded.fields) ReadEveryProperty(field.properties);
  ReadEveryProperty(decoded.properties);

  std::string written;
  try {
    written = packet::EncodePacket(decoded);
  } catch (const std::invalid_argument&) {
    return 0;  // a packet the writer refuses, such as a text longer than its WIDTH
  }
  const packet::Packet reread = packet::DecodePacket(written.data(), written.size());
  if (packet::EncodePacket(reread) != written) __builtin_trap();
  return 0;
}
