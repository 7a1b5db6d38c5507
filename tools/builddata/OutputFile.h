// The builder's output files, replaced whole or not at all.
#pragma once

#include <filesystem>
#include <string>

namespace builddata {

// Writes bytes to a new file of a fresh name beside path, made exclusively
// (whatever stands at any name chosen in advance is never written through),
// then renames it over path. Creates path's folder if needed. Throws
// std::runtime_error when the file cannot be written; path is then unchanged.
void ReplaceFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace builddata
