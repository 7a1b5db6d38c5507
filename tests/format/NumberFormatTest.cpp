/*
 * Pins down the two number-to-text routines and the process-wide decimal separator. FormatNumber
 * takes a long double and a pattern of up to two or up to one decimal. As the cases show, it first
 * takes the value to 18 significant digits, then rounds halves away from zero and drops trailing
 * zeros. It prints zero without a sign and switches to E notation with 15 significant digits from
 * 1e18. NumberText takes a double, keeps 15 significant digits and uses E notation below 1e-4 and
 * from 1e15. The separator set by SetDecimalSeparator persists between tests, so each separator
 * fixture puts the full stop back in TearDown.
 */
#include "format/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

namespace {

// One FormatNumber case: the pattern, the input and the exact text expected.
struct FormatCase {
  format::NumberPattern pattern;
  long double value;
  const char* expected;
};

// Lets gtest print a failing parameter readably, with the pattern shown as 0.## or 0.#; the value
// passes through double, so digits beyond double precision are not shown.
std::ostream& operator<<(std::ostream& os, const FormatCase& c) {
  return os << (c.pattern == format::NumberPattern::UpToTwoDecimals ? "0.## " : "0.# ") << static_cast<double>(c.value)
            << " -> " << c.expected;
}

struct TextCase {
  double value;
  const char* expected;
};

std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.value << " -> " << c.expected; }

// Restores the default separator whatever a test set.
class DecimalSeparatorTest : public ::testing::Test {
 protected:
  // The separator is global, so without this reset a test that sets one would change the output of
  // every later test.
  void TearDown() override { format::SetDecimalSeparator("."); }
};

constexpr auto Two = format::NumberPattern::UpToTwoDecimals;
constexpr auto One = format::NumberPattern::UpToOneDecimal;

}  // namespace

class FormatNumberRounding : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberRounding, GivesText) {
  EXPECT_EQ(format::FormatNumber(GetParam().pattern, GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(HalvesAwayFromZero, FormatNumberRounding,
                         ::testing::Values(FormatCase{Two, 0.125L, "0.13"}, FormatCase{Two, 0.375L, "0.38"},
                                           FormatCase{One, 0.25L, "0.3"}, FormatCase{One, 0.125L, "0.1"},
                                           FormatCase{One, 0.05L, "0.1"}, FormatCase{Two, 0.005L, "0.01"},
                                           FormatCase{Two, -0.125L, "-0.13"}, FormatCase{Two, 9.999L, "10"},
                                           FormatCase{Two, 99.995L, "100"}, FormatCase{One, 99.95L, "100"}));

// Trailing zeros and a bare separator are dropped, so 2.5 stays 2.5 and 100 prints no point;
// values below 1e18 stay in plain digits, as 123456789 does.
INSTANTIATE_TEST_SUITE_P(ShortestText, FormatNumberRounding,
                         ::testing::Values(FormatCase{Two, 2.5L, "2.5"}, FormatCase{Two, 100.0L, "100"},
                                           FormatCase{Two, 0.5L, "0.5"}, FormatCase{Two, 0.05L, "0.05"},
                                           FormatCase{Two, -1.5L, "-1.5"}, FormatCase{Two, 1234.5678L, "1234.57"},
                                           FormatCase{Two, 123456789.0L, "123456789"}, FormatCase{One, 70.2L, "70.2"}));

// A result that rounds to zero prints 0 without a sign, so -0.004 at two decimals and -0.04 at one
// give 0, as do -0.0 and the smallest denormal.
INSTANTIATE_TEST_SUITE_P(ZeroHasNoSign, FormatNumberRounding,
                         ::testing::Values(FormatCase{Two, 0.0L, "0"}, FormatCase{Two, -0.0L, "0"},
                                           FormatCase{Two, 0.004L, "0"}, FormatCase{Two, -0.004L, "0"},
                                           FormatCase{Two, 0.0004L, "0"}, FormatCase{One, 0.04L, "0"},
                                           FormatCase{One, -0.04L, "0"},
                                           FormatCase{Two, std::numeric_limits<long double>::denorm_min(), "0"}));

// The value is first taken to 18 significant digits, so what counts is the
// decimal form of the exact binary value, not the literal it came from.
INSTANTIATE_TEST_SUITE_P(EighteenDigitsFirst, FormatNumberRounding,
                         ::testing::Values(
                             // The double nearest 2.675 lies below it (2.67499999999999982...).
                             FormatCase{Two, static_cast<long double>(2.675), "2.67"}, FormatCase{Two, 2.675L, "2.68"},
                             FormatCase{Two, static_cast<long double>(1.005), "1"}, FormatCase{Two, 1.005L, "1.01"},
                             // ... and the double nearest 8.345 above it.
                             FormatCase{Two, static_cast<long double>(8.345), "8.35"},
                             // One unit below 0.125 is 0.124999999999999999993..., which 18 digits
                             // carry up to the half.
                             FormatCase{Two, std::nextafter(0.125L, 0.0L), "0.13"},
                             FormatCase{Two, 0.125L - 1e-17L, "0.12"},
                             FormatCase{Two, std::nextafter(0.125L, 1.0L), "0.13"},
                             // The 18th digit itself rounds ties to even.
                             FormatCase{Two, 1e17L + 0.5L, "100000000000000000"},
                             FormatCase{Two, 1e17L + 1.5L, "100000000000000002"},
                             FormatCase{Two, 1e17L + 0.5625L, "100000000000000001"}));

// From 1e18 on, the output is E notation with 15 significant digits: 1.23456789012345678901e20
// rounds at the 15th digit to 1.23456789012346E20, while 999999999999999999.4375 keeps 18 digits
// and stays plain.
INSTANTIATE_TEST_SUITE_P(FromTenToTheEighteenLikeNumberText, FormatNumberRounding,
                         ::testing::Values(FormatCase{Two, 999999999999999999.4375L, "999999999999999999"},
                                           // Rounds to 1e18 at 18 digits.
                                           FormatCase{Two, 999999999999999999.9375L, "1E18"},
                                           FormatCase{Two, 1e18L, "1E18"}, FormatCase{One, -1e18L, "-1E18"},
                                           FormatCase{Two, 1.5e20L, "1.5E20"},
                                           FormatCase{Two, 123456789012345678901.0L, "1.23456789012346E20"}));

// NaN and the infinities print as NAN, INF and -INF; the largest long double is finite and takes
// the E path.
INSTANTIATE_TEST_SUITE_P(NotFinite, FormatNumberRounding,
                         ::testing::Values(FormatCase{Two, std::numeric_limits<long double>::quiet_NaN(), "NAN"},
                                           FormatCase{Two, std::numeric_limits<long double>::infinity(), "INF"},
                                           FormatCase{One, -std::numeric_limits<long double>::infinity(), "-INF"},
                                           FormatCase{Two, std::numeric_limits<long double>::max(),
                                                      "1.18973149535723E4932"}));

// The label's arithmetic: amounts per 100 g times the serving factor in long
// double; a percentage's quotient passes through a double before the * 100.
TEST(FormatNumberLabel, FatOfAServingOf240Grams) {
  // A 240 g serving is a factor of 2.4 on the per-100-g amounts: 3.25 g of fat times 2.4 in long
  // double gives 7.8.
  const double factor = 240.0 / 100;
  const double fat = 3.25;
  const long double grams = static_cast<long double>(fat) * factor;
  EXPECT_EQ(format::FormatNumber(Two, grams), "7.8");
  // Energy from fat is 2.4 * 3.25 * 9 = 70.2, kept to one decimal.
  EXPECT_EQ(format::FormatNumber(One, static_cast<long double>(factor) * fat * 9), "70.2");
  // 7.8 / 65 = 0.12 is narrowed to a double before the multiplication by 100, and the product
  // prints to one decimal as 12.
  const double fraction = static_cast<double>(static_cast<long double>(factor) * fat / 65);
  EXPECT_EQ(format::FormatNumber(One, static_cast<long double>(fraction) * 100), "12");
}

// The helper repeats that path: the quotient is taken in long double, narrowed to double, then
// multiplied by 100 and printed to one decimal. 13 of 65 gives 20, and nothing caps the result, so
// 4800 of 2400 gives 200.
TEST(FormatNumberLabel, PercentOfDailyValues) {
  const auto percent = [](double amount, double dailyValue) {
    const double fraction = static_cast<double>(static_cast<long double>(1.0) * amount / dailyValue);
    return format::FormatNumber(One, static_cast<long double>(fraction) * 100);
  };
  EXPECT_EQ(percent(13, 65), "20");
  EXPECT_EQ(percent(1200, 2400), "50");
  EXPECT_EQ(percent(2400, 2400), "100");
  EXPECT_EQ(percent(4800, 2400), "200");
}

class NumberTextCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberTextCases, GivesText) { EXPECT_EQ(format::NumberText(GetParam().value), GetParam().expected); }

// NumberText keeps at most 15 significant digits and drops trailing zeros: 1/3 gives fifteen
// threes, 2/3 rounds its last digit up to 7, 123456.7890123456789 becomes 123456.789012346, and
// -0.0 prints as 0.
INSTANTIATE_TEST_SUITE_P(Plain, NumberTextCases,
                         ::testing::Values(TextCase{28.35, "28.35"}, TextCase{240, "240"}, TextCase{0.1, "0.1"},
                                           TextCase{0, "0"}, TextCase{-0.0, "0"}, TextCase{-2.5, "-2.5"},
                                           TextCase{1.0 / 3, "0.333333333333333"},
                                           TextCase{2.0 / 3, "0.666666666666667"},
                                           TextCase{123456.7890123456789, "123456.789012346"},
                                           TextCase{0.0001, "0.0001"}, TextCase{0.00012345, "0.00012345"},
                                           TextCase{999999999999999, "999999999999999"}));

// E notation starts below 1e-4 and at 1e15, with an exponent that has no plus sign and no leading
// zeros. 999999999999999.875 rounds to 1e15 at 15 digits and is printed as 1E15, so the form is
// chosen after rounding.
INSTANTIATE_TEST_SUITE_P(
    Scientific, NumberTextCases,
    ::testing::Values(TextCase{1.5e20, "1.5E20"}, TextCase{0.00001, "1E-5"}, TextCase{0.0000999, "9.99E-5"},
                      TextCase{-0.00001, "-1E-5"}, TextCase{123456789012345678.0, "1.23456789012346E17"},
                      TextCase{1e15, "1E15"},
                      // Rounds to 1e15 at 15 digits.
                      TextCase{999999999999999.875, "1E15"},
                      TextCase{std::numeric_limits<double>::max(), "1.79769313486232E308"},
                      TextCase{std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"}));

// Non-finite doubles give the same words as FormatNumber does.
INSTANTIATE_TEST_SUITE_P(NotFinite, NumberTextCases,
                         ::testing::Values(TextCase{std::numeric_limits<double>::quiet_NaN(), "NAN"},
                                           TextCase{std::numeric_limits<double>::infinity(), "INF"},
                                           TextCase{-std::numeric_limits<double>::infinity(), "-INF"}));

// Before any call to SetDecimalSeparator, the separator is the full stop.
TEST_F(DecimalSeparatorTest, DefaultsToFullStop) { EXPECT_EQ(format::DecimalSeparator(), "."); }

// One separator serves both routines; a result with no fraction, such as 100, has none to show,
// and E notation places it in the mantissa, as in 1,5E20.
TEST_F(DecimalSeparatorTest, BothRulesUseTheSetSeparator) {
  format::SetDecimalSeparator(",");
  EXPECT_EQ(format::DecimalSeparator(), ",");
  EXPECT_EQ(format::FormatNumber(Two, 2.5L), "2,5");
  EXPECT_EQ(format::FormatNumber(Two, 1234.5678L), "1234,57");
  EXPECT_EQ(format::FormatNumber(Two, 0.05L), "0,05");
  EXPECT_EQ(format::FormatNumber(Two, 100.0L), "100");
  EXPECT_EQ(format::NumberText(28.35), "28,35");
  EXPECT_EQ(format::NumberText(1.5e20), "1,5E20");
  EXPECT_EQ(format::FormatNumber(Two, 1.5e20L), "1,5E20");
}

// The separator is inserted whole even when it takes two bytes; 12.25 is an exact tie and goes
// away from zero to 12.3.
TEST_F(DecimalSeparatorTest, TakesAMultiByteSeparator) {
  format::SetDecimalSeparator("\xd9\xab");  // U+066B ARABIC DECIMAL SEPARATOR
  EXPECT_EQ(format::FormatNumber(One, 12.25L),
            "12\xd9\xab"
            "3");
  EXPECT_EQ(format::NumberText(0.5),
            "0\xd9\xab"
            "5");
}

// An empty string brings back the full stop rather than keeping the earlier comma.
TEST_F(DecimalSeparatorTest, EmptySeparatorFallsBackToFullStop) {
  format::SetDecimalSeparator(",");
  format::SetDecimalSeparator("");
  EXPECT_EQ(format::DecimalSeparator(), ".");
  EXPECT_EQ(format::FormatNumber(Two, 2.5L), "2.5");
}

// The C library switched to a locale whose decimal point takes two bytes in
// UTF-8 (ps_AF: U+066B), made with localedef in a folder of the test's own.
class UnderATwoByteDecimalPoint : public DecimalSeparatorTest {
 protected:
  // Skips when localedef is not on the PATH. Otherwise it compiles ps_AF with UTF-8 into a fresh
  // folder from mkdtemp and sets LOCPATH to that folder before setlocale, so the C library looks
  // for the locale there.
  void SetUp() override {
    if (std::system("command -v localedef >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "localedef is missing (Debian package locales), so ps_AF cannot be made";
    }
    char pattern[] = "/tmp/quorvel-locale-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    const std::string make =
        "localedef -c -i ps_AF -f UTF-8 " + (folder_ / "ps_AF.UTF-8").string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    ASSERT_EQ(setenv("LOCPATH", folder_.c_str(), 1), 0);
    // setlocale with nullptr only reports the current locale's name; the name is copied into a
    // string because later setlocale calls may overwrite the returned text.
    previous_ = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "ps_AF.UTF-8"), nullptr);
    // Confirms the switch took effect, so the test really runs under a two-byte decimal point.
    ASSERT_STREQ(std::localeconv()->decimal_point, "\xd9\xab");
  }
  // Each step is guarded because SetUp may have skipped or failed before filling the fields; after
  // the locale, LOCPATH and folder are undone, the base class resets the separator.
  void TearDown() override {
    if (!previous_.empty()) std::setlocale(LC_ALL, previous_.c_str());
    unsetenv("LOCPATH");
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
    DecimalSeparatorTest::TearDown();
  }

  std::filesystem::path folder_;
  std::string previous_;
};

// Output stays whole digits joined by the separator given to SetDecimalSeparator: 999.999 carries
// to 1000, and once the separator is set back to the full stop, full stops appear even though the
// C locale's point is still two bytes.
TEST_F(UnderATwoByteDecimalPoint, DigitsStayWhole) {
  format::SetDecimalSeparator("\xd9\xab");
  const std::string point = "\xd9\xab";
  EXPECT_EQ(format::FormatNumber(Two, 104.26L), "104" + point + "26");
  EXPECT_EQ(format::FormatNumber(One, 0.05L), "0" + point + "1");
  EXPECT_EQ(format::FormatNumber(Two, 999.999L), "1000");
  EXPECT_EQ(format::FormatNumber(Two, std::numeric_limits<long double>::max()), "1" + point + "18973149535723E4932");
  EXPECT_EQ(format::FormatNumber(Two, std::numeric_limits<long double>::denorm_min()), "0");
  EXPECT_EQ(format::NumberText(28.35), "28" + point + "35");
  // A mantissa with no fraction, as in 1E-5, shows no separator at all.
  EXPECT_EQ(format::NumberText(-0.00001), "-1E-5");
  EXPECT_EQ(format::NumberText(std::numeric_limits<double>::denorm_min()), "4" + point + "94065645841247E-324");
  format::SetDecimalSeparator(".");
  EXPECT_EQ(format::FormatNumber(Two, 1234.5678L), "1234.57");
  EXPECT_EQ(format::NumberText(123456.7890123456789), "123456.789012346");
}
