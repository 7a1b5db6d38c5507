// The texts of the two error boxes. Plain C++, no Qt.
#pragma once

#include <string>
#include <string_view>

#include "app/ErrorInfo.h"

namespace app {

// The application's error box: the message, with a full stop added when its
// last byte sorts after '.' ("abc" gets one, "abc!" and "abc." do not).
std::string ErrorBoxText(std::string_view message);

// The start-up failure box:
// "Exception <class> in module <module> at <offset as 8 hex digits>." and, on
// the next line, the message with a full stop added unless it is empty or
// already ends with one.
std::string StartupErrorText(const ErrorInfo& error, std::string_view moduleName);

}  // namespace app
