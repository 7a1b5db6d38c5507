/*
 * Checks ToWindows1252, which turns UTF-8 text into Windows-1252 bytes when every character has
 * one and gives no value otherwise. Each ConvertCase pairs an input with its expected optional,
 * and operator<< prints "none" for no value so that a failing case reads plainly.
 */
#include "search/Windows1252.h"

#include <gtest/gtest.h>

namespace {

struct ConvertCase {
    std::string utf8;
    std::optional<std::string> expected;
};

std::ostream& operator<<(std::ostream& os, const ConvertCase& c)
{
    return os << ::testing::PrintToString(c.utf8) << " -> "
              << (c.expected ? ::testing::PrintToString(*c.expected) : "none");
}

}  // namespace

class ToWindows1252Cases : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(ToWindows1252Cases, Converts)
{
    EXPECT_EQ(ToWindows1252(GetParam().utf8), GetParam().expected);
}

// ASCII, control bytes included, passes through unchanged, and €, Ž and the em dash map into bytes
// 0x80 to 0x9F. \x65 is written as an escape because a plain e after \xA9 would be read as another
// hex digit.
INSTANTIATE_TEST_SUITE_P(Representable, ToWindows1252Cases, ::testing::Values(
    ConvertCase{"", ""},
    ConvertCase{"Apple, raw", "Apple, raw"},
    ConvertCase{"\t\x01", "\t\x01"},
    ConvertCase{"\xC3\xA9", "\xE9"},                  // é
    ConvertCase{"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65", "Cr\xE8me br\xFBl\xE9\x65"},
    ConvertCase{"\xC2\xA0", "\xA0"},                  // no-break space
    ConvertCase{"\xE2\x82\xAC", "\x80"},              // €
    ConvertCase{"\xC5\xBD", "\x8E"},                  // Ž
    ConvertCase{"\xE2\x80\x94", "\x97"}));            // em dash

// One character without a byte rejects the whole text, and so does malformed UTF-8.
INSTANTIATE_TEST_SUITE_P(NotRepresentable, ToWindows1252Cases, ::testing::Values(
    ConvertCase{"\xE6\x97\xA5", std::nullopt},        // 日
    ConvertCase{"apple \xE6\x97\xA5", std::nullopt},
    ConvertCase{"\xC4\x80", std::nullopt},            // Ā
    ConvertCase{"\xEF\xBF\xBD", std::nullopt},        // replacement character
    ConvertCase{"\xF0\x9F\x8D\x8E", std::nullopt},    // emoji
    ConvertCase{"ab\xC3", std::nullopt},              // cut short
    ConvertCase{"\xC0\xAF", std::nullopt},            // overlong
    ConvertCase{"\xE9", std::nullopt}));              // a Windows-1252 byte, not UTF-8
