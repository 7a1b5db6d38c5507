// Reading one named section of an ELF file through its section table.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace version {

// Fills `out` with the first out.size() bytes of the section called `name` in
// the ELF file at `path`. Reads only the file header, the section table, the
// section-name table and those bytes, and checks every offset and size it
// takes from the file against the file's length. Returns false, with `out` in
// no particular state, when the file cannot be read, is not an ELF file of
// this machine's byte order, is damaged, or has no such section holding at
// least out.size() bytes.
bool ReadElfSectionStart(const std::string& path, std::string_view name, std::span<std::byte> out);

}  // namespace version
