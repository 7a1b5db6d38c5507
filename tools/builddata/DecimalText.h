// Decimal numbers as the food source writes them, read and written the same way
// whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace builddata {

// The double nearest to a decimal ("7.55", "0.0020", "1e-3"); the whole text must
// be the number. Throws std::invalid_argument otherwise or when it is not finite.
double ParseDecimal(std::string_view text);

// The shortest plain decimal that reads back as the same double: 1.0 gives "1",
// 0.5 gives "0.5", 10.0 gives "10"; never an exponent.
std::string ShortestDecimal(double value);

}  // namespace builddata
