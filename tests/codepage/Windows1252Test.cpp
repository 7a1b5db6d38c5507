/*
 * Checks conversion between Qt strings and Windows-1252 bytes against one table. Each case holds
 * UTF-8 text and either its Windows-1252 bytes or nullopt when some character has no Windows-1252
 * byte. ToWindows1252 runs on every case; FromWindows1252 runs only on cases with bytes, so each
 * of those must convert back to the same text.
 */
#include "codepage/Windows1252.h"

#include <gtest/gtest.h>

namespace {

struct ConvertCase {
  const char* name;
  std::string utf8;  // read as UTF-8, invalid sequences becoming U+FFFD as in any Qt text
  std::optional<std::string> windows1252;
};

const ConvertCase kCases[] = {
    {"empty", "", ""},
    {"ascii", "Apple, raw", "Apple, raw"},
    {"control characters", "\t\x01", "\t\x01"},
    {"e acute", "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65", "Cr\xE8me br\xFBl\xE9\x65"},
    {"no-break space", "\xC2\xA0", "\xA0"},
    {"euro sign", "\xE2\x82\xAC", "\x80"},
    {"z caron", "\xC5\xBD", "\x8E"},
    {"em dash", "\xE2\x80\x94", "\x97"},
    {"CJK", "apple \xE6\x97\xA5", std::nullopt},
    {"a macron", "\xC4\x80", std::nullopt},
    {"emoji", "\xF0\x9F\x8D\x8E", std::nullopt},
    {"replacement character", "\xEF\xBF\xBD", std::nullopt},
    {"cut-short UTF-8", "ab\xC3", std::nullopt},
};

TEST(Windows1252, ToWindows1252) {
  for (const ConvertCase& c : kCases) {
    EXPECT_EQ(codepage::ToWindows1252(QString::fromUtf8(c.utf8)), c.windows1252) << c.name;
  }
}

TEST(Windows1252, FromWindows1252RoundTrips) {
  for (const ConvertCase& c : kCases) {
    if (c.windows1252) {
      EXPECT_EQ(codepage::FromWindows1252(*c.windows1252), QString::fromUtf8(c.utf8)) << c.name;
    }
  }
}

}  // namespace
