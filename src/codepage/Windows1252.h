// The tables hold their texts in the single-byte code page Windows-1252; the
// windows and the data builder work in Unicode. Both directions go through here.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <string>
#include <string_view>

namespace codepage {

// The text as Windows-1252 bytes, or nothing when it holds a character that
// code page has no byte for.
std::optional<std::string> ToWindows1252(QStringView text);

// Windows-1252 bytes as Unicode text.
QString FromWindows1252(std::string_view bytes);

}  // namespace codepage
