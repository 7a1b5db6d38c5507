/*
 * Makes environment text printable on one stderr line: bytes outside printable ASCII become \xHH,
 * and VariableText writes a variable as NAME="value".
 */
#include "app/QuotedText.h"

#include <cstdio>
#include <cstdlib>

namespace app {

std::string QuotedText(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) {
      // Four characters of \xHH plus the terminating NUL.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

std::string VariableText(const char* name) {
  const char* value = std::getenv(name);
  // The parentheses make the first sum a std::string, so it can be appended to the C string name.
  return name + ("=" + QuotedText(value != nullptr ? value : ""));
}

}  // namespace app
