// The tables hold their texts as Windows-1252 bytes; controls show them as Qt text.
#pragma once

#include <QString>

#include <string_view>

namespace widgets {

QString FromWindows1252(std::string_view bytes);

}  // namespace widgets
