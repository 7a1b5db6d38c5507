// The order in which a table sorts its rows by one field.
#pragma once

#include "packet/Packet.h"

namespace data {

// Negative, zero or positive as a sorts before, with or after b. Nulls come
// first; numbers by value; texts in dictionary order: letters compared without
// regard to case first, case only breaking ties ("apple" < "Banana" < "banana").
int CompareValues(const packet::PacketCell& a, const packet::PacketCell& b);

}  // namespace data
