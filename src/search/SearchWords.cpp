/*
 * Splits a search text into lower-cased words and checks that a description contains each one,
 * with each word matched by FindTextNoCase.
 */
#include "search/SearchWords.h"

#include "core/AsciiCase.h"
#include "search/FastStrings.h"

#include <algorithm>

namespace search {
namespace {

constexpr bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::vector<std::string> SplitSearchWords(std::string_view text) {
  // Trimming first means the loop never yields a leading or trailing empty word.
  std::string rest(Trimmed(text));
  std::transform(rest.begin(), rest.end(), rest.begin(), [](char c) { return core::AsciiLower(c); });

  std::vector<std::string> words;
  std::string_view remaining = rest;
  for (;;) {
    const auto space = remaining.find(' ');
    if (space == std::string_view::npos) {
      // This is the last piece, and it is empty only when the whole text was blank.
      words.emplace_back(remaining);
      return words;
    }
    words.emplace_back(remaining.substr(0, space));
    // Trimming after each cut swallows a run of spaces, so "ab  cd" yields "ab" and "cd" with no
    // empty word between them.
    remaining = Trimmed(remaining.substr(space + 1));
  }
}

bool IsBlankSearchText(std::string_view text) { return std::all_of(text.begin(), text.end(), IsTrimmed); }

bool DescriptionMatchesAll(std::string_view description, const std::vector<std::string>& words) {
  return std::all_of(words.begin(), words.end(), [description](const std::string& word) {
    return FindTextNoCase(description.data(), word.data(), static_cast<std::ptrdiff_t>(description.size()),
                          static_cast<std::ptrdiff_t>(word.size()), 1) > 0;
  });
}

}  // namespace search
