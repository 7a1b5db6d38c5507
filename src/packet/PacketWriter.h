// Writes a table as a data packet, in exactly the layout DecodePacket reads.
// Used to build the program's data and test packets; the program itself only reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "packet/Packet.h"

namespace packet {

// Encodes the packet: header, descriptors, dataset properties, then every row as
// an unchanged row (status 0) with field k's two status bits at bits 2k and 2k+1
// of its status area (1 = null). Integers, floats and length-prefixed texts only.
// Throws std::invalid_argument for anything the layout cannot hold or that
// contradicts the descriptors: a value of another kind than its field, an integer
// outside its size, a text field without a WIDTH, a text longer than its length
// prefix or its WIDTH, a null in a required field, a count or data offset beyond
// its header word.
std::string EncodePacket(const Packet& packet);

// The WIDTH field property: the field's width in characters (unsigned, 2 bytes).
PacketProperty WidthProperty(std::uint16_t width);
// The LCID dataset property: the Windows locale of the table's text (signed, 4 bytes).
PacketProperty LcidProperty(std::int32_t lcid);
// A text property: the characters followed by one zero byte.
PacketProperty TextProperty(std::string name, std::string_view text);

}  // namespace packet
