#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace search {

// Search texts and descriptions here are Windows-1252 bytes.

// Splits a search text into its words: the text trimmed of every leading and
// trailing byte from 0 to 32, "A" to "Z" lower-cased (no other byte changes),
// then cut at runs of spaces (only the space separates; a control character
// inside a word stays in it). A text of nothing but bytes 0 to 32 gives one
// empty word, which matches nothing; callers decide that case with
// IsBlankSearchText first.
std::vector<std::string> SplitSearchWords(std::string_view text);

// True when the text holds nothing but bytes 0 to 32 (also when it is empty).
// Works on UTF-8 as well, where those bytes mean the same characters.
bool IsBlankSearchText(std::string_view text);

// True when every word occurs in the description (FindTextNoCase from the
// first position), stopping at the first word that does not. No words pass
// every description; an empty description fails any word.
bool DescriptionMatchesAll(std::string_view description, const std::vector<std::string>& words);

}  // namespace search
