/*
 * Converts between text and double with std::from_chars and std::to_chars, which ignore the
 * locale.
 */
#include "DecimalText.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "InputExcerpt.h"

namespace builddata {

double ParseDecimal(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // stop != end rejects trailing characters such as "1.5x", and isfinite rejects "inf" and "nan",
  // which from_chars accepts.
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
    throw std::invalid_argument("'" + Excerpt(text) + "' is not a decimal number");
  }
  return value;
}

std::string ShortestDecimal(double value) {
  char buffer[400];  // the longest fixed form of a double is about 330 characters
  // Fixed format without a precision gives the shortest digits that round-trip.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (error != std::errc()) throw std::invalid_argument("cannot write a decimal number");
  return std::string(buffer, end);
}

}  // namespace builddata
