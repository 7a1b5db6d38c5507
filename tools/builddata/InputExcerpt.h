// Source text quoted in an error message: enough to find it, never the whole
// of an overlong name or line, and never a byte that steers a terminal.
#pragma once

#include <string>
#include <string_view>

namespace builddata {

inline constexpr std::size_t kExcerptBytes = 60;

// The text itself when it is at most kExcerptBytes long; else its start, cut
// at a character boundary, followed by "..." and its length in bytes. Control
// characters (C0, DEL, C1) and bytes that are not UTF-8 are shown as \xHH.
std::string Excerpt(std::string_view text);

}  // namespace builddata
