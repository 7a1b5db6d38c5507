/*
 * Checks how search-box text becomes words and when a description matches them. SplitSearchWords
 * trims the text, splits it on spaces and lowers A to Z. IsBlankSearchText tells text with no byte
 * above 32. DescriptionMatchesAll asks that every word occur somewhere in a description. The last
 * test runs UTF-8 text through codepage::ToWindows1252 and both search functions in turn.
 */
#include "search/SearchWords.h"

#include "codepage/Windows1252.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;
using Words = std::vector<std::string>;

struct SplitCase {
  std::string text;
  Words expected;
};

std::ostream& operator<<(std::ostream& os, const SplitCase& c) {
  return os << ::testing::PrintToString(c.text) << " -> " << ::testing::PrintToString(c.expected);
}

}  // namespace

class SplitSearchWordsCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitSearchWordsCases, GivesWords) { EXPECT_EQ(search::SplitSearchWords(GetParam().text), GetParam().expected); }

// Runs of spaces give no empty words, and repeated words stay. Punctuation stays inside its word,
// and \xC0 and \xC9 keep their case while the ASCII letters beside them are lowered.
INSTANTIATE_TEST_SUITE_P(Words, SplitSearchWordsCases,
                         ::testing::Values(SplitCase{"  Apple   RAW ", {"apple", "raw"}}, SplitCase{"apple", {"apple"}},
                                           SplitCase{"raw apple raw", {"raw", "apple", "raw"}},
                                           SplitCase{"[ABC] Z@", {"[abc]", "z@"}},
                                           SplitCase{"\xC0PPLE \xC9T\xC9", {"\xC0pple", "\xC9t\xC9"}}));

// Only the space separates; trimming takes every byte from 0 to 32 at the ends
// of the text and at the start of what follows each separating space.
INSTANTIATE_TEST_SUITE_P(ControlCharacters, SplitSearchWordsCases,
                         ::testing::Values(SplitCase{"\tapple\r\n", {"apple"}}, SplitCase{"\0apple\0"s, {"apple"}},
                                           SplitCase{"a\tb", {"a\tb"}}, SplitCase{"x\x01y z", {"x\x01y", "z"}},
                                           SplitCase{"a \t b", {"a", "b"}}, SplitCase{"a\t c", {"a\t", "c"}}));

// Text with no word still gives one empty word, not an empty list.
INSTANTIATE_TEST_SUITE_P(NothingButBlanks, SplitSearchWordsCases,
                         ::testing::Values(SplitCase{"   ", {""}}, SplitCase{"\t\n ", {""}}, SplitCase{"", {""}}));

// Only bytes 0 to 32 count as blank, so a high byte that is a space in Windows-1252, or part of
// one in UTF-8, makes the text non-blank.
TEST(IsBlankSearchText, OnlyBytesUpToSpace) {
  EXPECT_TRUE(search::IsBlankSearchText(""));
  EXPECT_TRUE(search::IsBlankSearchText("   "));
  EXPECT_TRUE(search::IsBlankSearchText("\t\r\n\x01 "));
  EXPECT_TRUE(search::IsBlankSearchText("\0 "s));
  EXPECT_FALSE(search::IsBlankSearchText(" a "));
  EXPECT_FALSE(search::IsBlankSearchText("\xA0"));          // no-break space in Windows-1252
  EXPECT_FALSE(search::IsBlankSearchText("\xE3\x80\x80"));  // ideographic space in UTF-8
}

class DescriptionMatchesAllTest : public ::testing::Test {
 protected:
  const std::string apples = "Apples, raw, with skin";
  const std::string pineapple = "Pineapple, raw, all varieties";
  const std::string juice = "Apple juice, canned";
  const std::string empty;
};

TEST_F(DescriptionMatchesAllTest, EveryWordSomewhereInAnyOrder) {
  EXPECT_TRUE(search::DescriptionMatchesAll(apples, {"apple"}));
  EXPECT_TRUE(search::DescriptionMatchesAll(pineapple, {"apple"}));
  EXPECT_TRUE(search::DescriptionMatchesAll(apples, {"raw", "apple"}));
  EXPECT_TRUE(search::DescriptionMatchesAll(apples, {"apple", "raw"}));
  EXPECT_FALSE(search::DescriptionMatchesAll(juice, {"apple", "raw"}));
  EXPECT_FALSE(search::DescriptionMatchesAll(juice, {"raw", "apple"}));
  // Words may overlap in the description: "pine" and "neap" share the "ne" of "Pineapple".
  EXPECT_TRUE(search::DescriptionMatchesAll(pineapple, {"pine", "neap"}));
  // Each word must occur whole; "apples" fails though its "apple" is there.
  EXPECT_FALSE(search::DescriptionMatchesAll(pineapple, {"apples"}));
}

// No words means no condition, so even an empty description passes.
TEST_F(DescriptionMatchesAllTest, NoWordsPassEveryDescription) {
  EXPECT_TRUE(search::DescriptionMatchesAll(apples, {}));
  EXPECT_TRUE(search::DescriptionMatchesAll(empty, {}));
}

// The {""} that SplitSearchWords gives for blank text therefore matches no description, and one
// empty word among others fails the whole search.
TEST_F(DescriptionMatchesAllTest, EmptyDescriptionOrEmptyWordMatchesNothing) {
  EXPECT_FALSE(search::DescriptionMatchesAll(empty, {"a"}));
  EXPECT_FALSE(search::DescriptionMatchesAll(apples, {""}));
  EXPECT_FALSE(search::DescriptionMatchesAll(apples, {"apple", ""}));
}

// From the box's UTF-8 text to a match, as the main window puts them together.
TEST_F(DescriptionMatchesAllTest, SearchBoxTextThroughToMatch) {
  const std::string cafe = "Caf\xE9 au lait";  // Windows-1252
  // Text that cannot be converted yields no bytes, and the && then answers false without splitting
  // anything.
  const auto matches = [&](const std::string& utf8) {
    const auto bytes = codepage::ToWindows1252(QString::fromUtf8(utf8));
    return bytes && search::DescriptionMatchesAll(cafe, search::SplitSearchWords(*bytes));
  };
  // Splitting gives "lait" and "caf\xE9", and both are found although they appear in the
  // description in the other order.
  EXPECT_TRUE(matches(" LAIT  caf\xC3\xA9 "));
  EXPECT_TRUE(matches("CAF\xC3\x89"));  // bit 5 also pairs É with é
  // The last character has no Windows-1252 byte, so the whole search fails even though "café"
  // alone would match.
  EXPECT_FALSE(matches("caf\xC3\xA9 \xE6\x97\xA5"));
}
