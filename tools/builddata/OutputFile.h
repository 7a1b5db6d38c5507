// The builder's output files, replaced whole or not at all.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace builddata {

// Throws std::runtime_error, naming the path, where something other than a
// regular file stands at one of the paths (a device, a FIFO or a folder would
// be replaced by a regular file), or naming both where two of them name one
// file.
void CheckOutputs(const std::vector<std::filesystem::path>& paths);

// Writes bytes to a new file of a fresh name beside path (or beside the file a
// symlink there points to), made exclusively (whatever stands at any name
// chosen in advance is never written through), then renames it over that file.
// Creates the folder if needed. Throws std::runtime_error naming the system's
// error when the file cannot be written, or what CheckOutputs throws; the file
// is then unchanged.
void ReplaceFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace builddata
