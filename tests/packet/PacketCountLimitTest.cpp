// A header's counts must be weighed against the bytes that follow before any
// storage is reserved for them. This binary replaces operator new to see the
// largest request the decoder makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#include "PacketBytes.h"
#include "packet/Packet.h"

namespace {

// Sizes are recorded only while this is set, so allocations the test framework makes outside a
// decode are not counted.
bool tracking = false;
std::size_t largestRequest = 0;

}  // namespace

// Replaces the global allocator for the whole binary. A zero-size request asks malloc for one
// byte, because malloc(0) may return null and that would be taken as a failure.
void* operator new(std::size_t size) {
  if (tracking) largestRequest = std::max(largestRequest, size);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

// Returns the largest single request made during the decode. The packet is expected to be refused,
// and if it is accepted a failure is added.
std::size_t LargestRequestDecoding(const std::string& bytes) {
  largestRequest = 0;
  tracking = true;
  try {
    Decode(bytes);
  } catch (const packet::EPacketError&) {
    tracking = false;
    return largestRequest;
  }
  tracking = false;
  ADD_FAILURE() << "the packet was accepted";
  return largestRequest;
}

TEST(DecodePacket, HugeCountsInAShortInputAreRefusedWithoutReservingForThem) {
  const std::string manyFields = PacketBytes().Header(65535, 1).PadTo(100).str();
  const std::string manyRows = PacketBytes()
                                   .Header(1, 4000000000u)
                                   .Field("N", 1, packet::kSignedInteger)
                                   .U16(0)
                                   .DataOffsetHere()
                                   .PadTo(100)
                                   .str();
  const std::string manyProperties =
      PacketBytes().Header(1, 0).Field("N", 1, packet::kSignedInteger, 65535).PadTo(100).str();
  // Each packet claims far more entries than 100 bytes can hold. A decoder that reserved storage
  // by the claimed count would ask for far more than 1 KiB.
  for (const std::string* bytes : {&manyFields, &manyRows, &manyProperties}) {
    EXPECT_LT(LargestRequestDecoding(*bytes), 1024u);
  }
}

}  // namespace
