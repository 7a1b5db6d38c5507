// Packets written byte by byte, for the layouts the encoder refuses to write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "packet/Packet.h"

class PacketBytes {
 public:
  PacketBytes& Little(std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return *this;
  }
  PacketBytes& U8(std::uint8_t value) { return Little(value, 1); }
  PacketBytes& U16(std::uint16_t value) { return Little(value, 2); }
  PacketBytes& U32(std::uint32_t value) { return Little(value, 4); }
  PacketBytes& Bytes(std::string_view bytes) {
    bytes_ += bytes;
    return *this;
  }

  // Signature, word 1, header length 24, the counts, word 3, and a data offset
  // left 0 until DataOffsetHere.
  PacketBytes& Header(std::uint16_t fieldCount, std::uint32_t rowCount) {
    return U32(packet::kSignature).U32(1).U32(24).U16(fieldCount).U32(rowCount).U32(3).U16(0);
  }
  // A descriptor; its propertyCount properties must follow.
  PacketBytes& Field(std::string_view name, std::uint16_t size, std::uint16_t typeWord, std::uint16_t propertyCount = 0,
                     std::uint16_t attributes = 0) {
    return U8(static_cast<std::uint8_t>(name.size()))
        .Bytes(name)
        .U16(size)
        .U16(typeWord)
        .U16(attributes)
        .U16(propertyCount);
  }
  PacketBytes& Property(std::string_view name, std::uint16_t type, std::string_view value) {
    return U8(static_cast<std::uint8_t>(name.size()))
        .Bytes(name)
        .U16(static_cast<std::uint16_t>(value.size()))
        .U16(type)
        .Bytes(value);
  }
  // Records the current position as the header's data offset.
  PacketBytes& DataOffsetHere() {
    const std::size_t offset = bytes_.size();
    bytes_[22] = static_cast<char>(offset & 0xFF);
    bytes_[23] = static_cast<char>(offset >> 8);
    return *this;
  }
  PacketBytes& PadTo(std::size_t length) {
    bytes_.resize(length, '\0');
    return *this;
  }

  const std::string& str() const { return bytes_; }

 private:
  std::string bytes_;
};

inline packet::Packet Decode(const std::string& bytes) { return packet::DecodePacket(bytes.data(), bytes.size()); }
