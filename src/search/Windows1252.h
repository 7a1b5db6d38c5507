#pragma once

#include <optional>
#include <string>
#include <string_view>

// The search box's UTF-8 text as the Windows-1252 bytes that descriptions are
// stored in, or nothing when the text holds a character that code page has no
// byte for (or is not valid UTF-8).
//
// No byte can stand in for such a character: with bit-5 folding every byte
// also matches its partner, and any byte may occur in a description. Such a
// character is never a space or a control character, so it always sits inside
// a word that no description can contain, and a search must find every word:
// a text without a conversion therefore matches no row at all.
//
// Throws std::runtime_error when the C library offers no Windows-1252
// converter, so a broken installation is not mistaken for an empty result.
std::optional<std::string> ToWindows1252(std::string_view utf8);
