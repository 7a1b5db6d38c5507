/*
 * Exposes the block linked in from assembly as a span, so callers never touch the raw symbols.
 */
#include "fooddata/WeightBlock.h"

// Defined in WeightBlock.S.
extern "C" const std::uint8_t quorvel_weight_block[];
extern "C" const std::uint64_t quorvel_weight_block_size;

namespace fooddata {

std::span<const std::uint8_t> WeightBlock() {
  return {quorvel_weight_block, static_cast<std::size_t>(quorvel_weight_block_size)};
}

}  // namespace fooddata
