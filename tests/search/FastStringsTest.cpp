/*
 * Checks FindTextNoCase, which looks for a word in a byte range and gives the 1-based position of
 * its first match at or after a 1-based start, or 0 when there is none. The parameterised cases go
 * through Find. Find passes each string's size as its length, so embedded NUL bytes take part. The
 * bounds tests call the function directly to show that it reads only the lengths given and answers
 * 0 to arguments out of range.
 */
#include "search/FastStrings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One search: start counts from 1, and expected is the 1-based position of the first match, or 0
// for none.
struct FindCase {
  std::string source;
  std::string word;
  std::ptrdiff_t start;
  std::ptrdiff_t expected;
};

std::ostream& operator<<(std::ostream& os, const FindCase& c) {
  return os << ::testing::PrintToString(c.word) << " in " << ::testing::PrintToString(c.source) << " from " << c.start
            << " -> " << c.expected;
}

// Passes size() instead of relying on a terminator, so the "\0"s cases search for a real NUL byte.
std::ptrdiff_t Find(const FindCase& c) {
  return search::FindTextNoCase(c.source.data(), c.word.data(), static_cast<std::ptrdiff_t>(c.source.size()),
                                static_cast<std::ptrdiff_t>(c.word.size()), c.start);
}

using namespace std::string_literals;

}  // namespace

class FindTextNoCaseCases : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTextNoCaseCases, FindsFirstMatch) { EXPECT_EQ(Find(GetParam()), GetParam().expected); }

// Upper and lower case match in both directions, including mixed case on both sides; a word absent
// from the source gives 0.
INSTANTIATE_TEST_SUITE_P(LettersFoldCase, FindTextNoCaseCases,
                         ::testing::Values(FindCase{"Apples, raw", "apple", 1, 1}, FindCase{"PINEAPPLE", "apple", 1, 5},
                                           FindCase{"pineapple", "APPLE", 1, 5}, FindCase{"Raw ApPlE", "aPpLe", 1, 5},
                                           FindCase{"banana", "apple", 1, 0}));

// Clearing bit 5 pairs each byte with the one 32 away, letters or not; bit 6
// stays, so a letter never equals a control character.
INSTANTIATE_TEST_SUITE_P(OddPairs, FindTextNoCaseCases,
                         ::testing::Values(FindCase{"x[y", "{", 1, 2}, FindCase{"x{y", "[", 1, 2},
                                           FindCase{"@", "`", 1, 1}, FindCase{"a\\b", "|", 1, 2},
                                           FindCase{"a b", "\0"s, 1, 2}, FindCase{"a\0b"s, " ", 1, 2},
                                           FindCase{"x1", "\x11", 1, 2}, FindCase{"\xC0", "\xE0", 1, 1},
                                           FindCase{"caf\xC9", "caf\xE9", 1, 1}, FindCase{"\x80", "\xA0", 1, 1},
                                           FindCase{"A", "\x01", 1, 0}, FindCase{"\xC0", "\xC1", 1, 0},
                                           FindCase{"\xC0", "\x40", 1, 0}));

// In "aaab" the first two bytes match the "aa" of "aab" and the third fails, yet the answer is 2,
// so the search goes on from the next byte. "abcabc" from 5 leaves only "bc", so it gives 0, and a
// start past the length, as 4 or 100 in "abc", also gives 0.
INSTANTIATE_TEST_SUITE_P(Positions, FindTextNoCaseCases,
                         ::testing::Values(FindCase{"abc", "abcd", 1, 0}, FindCase{"", "a", 1, 0},
                                           FindCase{"abc", "abc", 1, 1}, FindCase{"xyz", "z", 1, 3},
                                           FindCase{"xyz", "Y", 1, 2}, FindCase{"raw apple", "apple", 1, 5},
                                           FindCase{"aXb ab", "ab", 1, 5}, FindCase{"abXd abcd", "abcd", 1, 6},
                                           FindCase{"abxabc", "abc", 1, 4}, FindCase{"aaab", "aab", 1, 2},
                                           FindCase{"abcabc", "abc", 2, 4}, FindCase{"abcabc", "abc", 4, 4},
                                           FindCase{"abcabc", "abc", 5, 0}, FindCase{"abc", "c", 3, 3},
                                           FindCase{"abc", "c", 4, 0}, FindCase{"abc", "c", 100, 0}));

// With source length 4 only "xxab" is searched, so "abc" is not found; length 5 reaches "xxabc"
// and finds it at 3. A word length of 2 makes "abQ" search as "ab", so the Q is never compared.
TEST(FindTextNoCaseBounds, ReadsOnlyTheGivenLengths) {
  const char source[] = "xxabcdef";
  EXPECT_EQ(search::FindTextNoCase(source, "abc", 4, 3, 1), 0);
  EXPECT_EQ(search::FindTextNoCase(source, "abc", 5, 3, 1), 3);
  EXPECT_EQ(search::FindTextNoCase(source, "abQ", 8, 2, 1), 3);
}

// Null texts show that nothing is read when there is nothing to find.
TEST(FindTextNoCaseBounds, RejectsBadArgumentsWithoutReading) {
  // Each call breaks one rule: the word length must be from 1 up to the source length, the source
  // length must not be negative, and the start must lie between 1 and the source length.
  EXPECT_EQ(search::FindTextNoCase(nullptr, nullptr, 5, 0, 1), 0);
  EXPECT_EQ(search::FindTextNoCase(nullptr, nullptr, 5, -1, 1), 0);
  EXPECT_EQ(search::FindTextNoCase(nullptr, nullptr, 5, 1, 0), 0);
  EXPECT_EQ(search::FindTextNoCase(nullptr, nullptr, 5, 1, -3), 0);
  EXPECT_EQ(search::FindTextNoCase(nullptr, nullptr, -1, 1, 1), 0);
  EXPECT_EQ(search::FindTextNoCase(nullptr, nullptr, 5, 1, 6), 0);
  EXPECT_EQ(search::FindTextNoCase(nullptr, nullptr, 2, 3, 1), 0);
}
