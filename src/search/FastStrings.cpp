/*
 * Tests each candidate position's first folded byte, then compares the rest of the word from its
 * last byte backward.
 */
#include "search/FastStrings.h"

namespace search {
namespace {

constexpr unsigned char Folded(char c) { return static_cast<unsigned char>(c) & 0xDF; }

}  // namespace

std::ptrdiff_t FindTextNoCase(const char* source, const char* word, std::ptrdiff_t sourceLength,
                              std::ptrdiff_t wordLength, std::ptrdiff_t start) {
  if (wordLength < 1 || start < 1 || sourceLength < wordLength) return 0;
  const std::ptrdiff_t lastCandidate = sourceLength - wordLength;  // 0-based
  if (start - 1 > lastCandidate) return 0;
  const unsigned char first = Folded(word[0]);
  for (std::ptrdiff_t p = start - 1; p <= lastCandidate; ++p) {
    if (Folded(source[p]) != first) continue;
    std::ptrdiff_t i = wordLength - 1;
    while (i > 0 && Folded(source[p + i]) == Folded(word[i])) --i;
    // Index 0 was matched above, so i reaching 0 means the whole word matched: "ab" in "xAB" from
    // position 1 matches at p=1 and returns 2.
    if (i == 0) return p + 1;
  }
  return 0;
}

}  // namespace search
