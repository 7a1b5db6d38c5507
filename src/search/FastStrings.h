#pragma once

#include <cstddef>

namespace search {

// Finds `word` in `source` from the 1-based position `start` on, comparing
// single-byte (Windows-1252) text with bit 5 cleared in both bytes, so every
// ASCII letter equals its other case (and each byte the one 32 away from it).
// Returns the 1-based position of the first match, or 0 when there is none.
// Reads only word[0..wordLength) and source[start-1..sourceLength). A word
// shorter than one character, a negative length or a start below 1 finds
// nothing.
std::ptrdiff_t FindTextNoCase(const char* source, const char* word, std::ptrdiff_t sourceLength,
                              std::ptrdiff_t wordLength, std::ptrdiff_t start);

}  // namespace search
