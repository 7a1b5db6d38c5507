// Text from the environment quoted in a one-line message on stderr.
#pragma once

#include <string>
#include <string_view>

namespace app {

// The text in double quotes, with control and non-ASCII bytes shown as \xHH
// so that the message stays one line and cannot steer the terminal.
std::string QuotedText(std::string_view text);

// NAME="value" for an environment variable ("" when it is not set).
std::string VariableText(const char* name);

}  // namespace app
