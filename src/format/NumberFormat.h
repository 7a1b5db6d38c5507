#pragma once

#include <string>

namespace format {

// The two number-to-text rules of the program. Texts are UTF-8 and never carry
// a thousands separator; the decimal separator is the module-wide setting below.
//
// A NaN gives "NAN" and an infinity "INF" or "-INF" under both rules.

// The label patterns: "0.##" (up to two decimals) and "0.#" (up to one).
enum class NumberPattern { UpToTwoDecimals, UpToOneDecimal };

// The value taken to 18 significant digits (ties to even), then to the
// pattern's decimals with halves away from zero; trailing zeros and a bare
// separator dropped; anything that rounds to zero is "0". Magnitudes of 1e18
// and more are written as NumberText writes them.
std::string FormatNumber(NumberPattern pattern, long double value);

// The value to 15 significant digits in plain form ("28.35", "240"); below
// 0.0001 and from 1e15 in scientific form ("1.5E20", "1E-5").
std::string NumberText(double value);

// The decimal separator both rules use, "." until set. It may be any UTF-8
// text (some locales use a non-ASCII one); an empty text sets ".". Not
// synchronised: set it from the thread that formats.
void SetDecimalSeparator(std::string separator);
const std::string& DecimalSeparator();

}  // namespace format
