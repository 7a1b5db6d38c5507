// The single-byte character set of the tables' text (locale 1033).
#pragma once

#include <QString>
#include <string>

namespace builddata {

// The text as Windows-1252 bytes. Throws std::runtime_error naming the first
// character that Windows-1252 cannot represent.
std::string ToWindows1252(const QString& text);

}  // namespace builddata
