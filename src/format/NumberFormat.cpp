#include "format/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

namespace format {
namespace {

std::string g_decimalSeparator = ".";

constexpr int kConversionDigits = 18;
constexpr int kNumberTextDigits = 15;

// A magnitude as significant decimal digits: digits[0].digits[1..] x 10^exponent.
// count 0 stands for zero.
struct Decimal {
  char digits[kConversionDigits];
  int count = 0;
  int exponent = 0;
};

// The magnitude to 18 significant digits, correctly rounded, ties to even.
// std::to_chars writes the same in every locale; printf would write the C
// library's decimal point, which may take more than one byte.
Decimal EighteenDigits(long double magnitude) {
  char text[48];  // "d.<17 digits>e-4951"
  const char* const end =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, kConversionDigits - 1).ptr;
  Decimal d;
  const char* p = text;
  for (; p != end && *p != 'e'; ++p) {
    if (*p != '.' && d.count < kConversionDigits) d.digits[d.count++] = *p;
  }
  if (p != end && ++p != end && *p == '+') ++p;
  std::from_chars(p, end, d.exponent);
  return d;
}

// Keeps the first `kept` digits; a first dropped digit of 5 or more raises
// the last kept one, so halves go away from zero.
void RoundHalfAway(Decimal& d, int kept) {
  if (kept >= d.count) return;
  if (kept < 0) {
    d.count = 0;
    return;
  }
  const bool up = d.digits[kept] >= '5';
  d.count = kept;
  if (!up) return;
  int i = kept - 1;
  while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
  if (i >= 0) {
    ++d.digits[i];
  } else {
    // All nines (or nothing kept): the value becomes the next power of ten.
    d.digits[0] = '1';
    d.count = 1;
    ++d.exponent;
  }
}

void DropTrailingZeros(Decimal& d) {
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
}

void AppendPlain(std::string& out, const Decimal& d) {
  const std::string_view digits(d.digits, static_cast<std::size_t>(d.count));
  if (d.exponent < 0) {
    out += '0';
    out += g_decimalSeparator;
    out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
    out += digits;
    return;
  }
  const auto integerDigits = static_cast<std::size_t>(d.exponent) + 1;
  if (integerDigits >= digits.size()) {
    out += digits;
    out.append(integerDigits - digits.size(), '0');
    return;
  }
  out += digits.substr(0, integerDigits);
  out += g_decimalSeparator;
  out += digits.substr(integerDigits);
}

void AppendScientific(std::string& out, const Decimal& d) {
  out += d.digits[0];
  if (d.count > 1) {
    out += g_decimalSeparator;
    out.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
  }
  out += 'E';
  out += std::to_string(d.exponent);
}

std::string NotFiniteText(long double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

std::string SignedText(long double value, const Decimal& d, bool scientific) {
  if (d.count == 0) return "0";
  std::string out;
  out.reserve(32);
  if (std::signbit(value)) out += '-';
  if (scientific)
    AppendScientific(out, d);
  else
    AppendPlain(out, d);
  return out;
}

// Works on the same 18-digit form as FormatNumber so that a long double
// handed over from there is not first narrowed to a double.
std::string NumberTextOf(long double value) {
  if (!std::isfinite(value)) return NotFiniteText(value);
  Decimal d = EighteenDigits(std::fabs(value));
  RoundHalfAway(d, kNumberTextDigits);
  DropTrailingZeros(d);
  const bool scientific = d.exponent < -4 || d.exponent >= kNumberTextDigits;
  return SignedText(value, d, scientific);
}

int Decimals(NumberPattern pattern) { return pattern == NumberPattern::UpToTwoDecimals ? 2 : 1; }

}  // namespace

std::string FormatNumber(NumberPattern pattern, long double value) {
  if (!std::isfinite(value)) return NotFiniteText(value);
  Decimal d = EighteenDigits(std::fabs(value));
  if (d.exponent >= kConversionDigits) return NumberTextOf(value);
  RoundHalfAway(d, d.exponent + 1 + Decimals(pattern));
  DropTrailingZeros(d);
  return SignedText(value, d, false);
}

std::string NumberText(double value) { return NumberTextOf(value); }

void SetDecimalSeparator(std::string separator) { g_decimalSeparator = separator.empty() ? "." : std::move(separator); }

const std::string& DecimalSeparator() { return g_decimalSeparator; }

}  // namespace format
