#include "version/ElfSection.h"

#include <elf.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace version {
namespace {

constexpr unsigned char kNativeByteOrder = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;

// Whether [offset, offset + length) lies inside a file of fileSize bytes,
// without overflowing on values taken from a damaged file.
bool Within(std::uint64_t offset, std::uint64_t length, std::uint64_t fileSize) {
  return length <= fileSize && offset <= fileSize - length;
}

bool ReadAt(std::ifstream& file, std::uint64_t offset, void* out, std::uint64_t length) {
  file.seekg(static_cast<std::streamoff>(offset));
  file.read(static_cast<char*>(out), static_cast<std::streamsize>(length));
  return file && static_cast<std::uint64_t>(file.gcount()) == length;
}

// Whether the section's bytes are stored in the file, all of them.
template <typename Shdr>
bool HasFileBytes(const Shdr& section, std::uint64_t fileSize) {
  return section.sh_type != SHT_NOBITS && Within(section.sh_offset, section.sh_size, fileSize);
}

// The name starting at `offset` in the section-name table; empty when the
// offset or the name's terminator lies outside the table.
std::string_view NameAt(std::string_view names, std::uint32_t offset) {
  const std::size_t end = names.find('\0', offset);
  if (end == std::string_view::npos) return {};
  return names.substr(offset, end - offset);
}

template <typename Ehdr, typename Shdr>
bool ReadSectionStart(std::ifstream& file, std::uint64_t fileSize, std::string_view name, std::span<std::byte> out) {
  Ehdr header;
  if (!ReadAt(file, 0, &header, sizeof header)) return false;
  // A file without a section table has e_shnum 0, so this also refuses it.
  if (header.e_shentsize != sizeof(Shdr) || header.e_shstrndx >= header.e_shnum) return false;

  const std::uint64_t tableLength = std::uint64_t{header.e_shnum} * sizeof(Shdr);
  if (!Within(header.e_shoff, tableLength, fileSize)) return false;
  std::vector<Shdr> sections(header.e_shnum);
  if (!ReadAt(file, header.e_shoff, sections.data(), tableLength)) return false;

  const Shdr& namesSection = sections[header.e_shstrndx];
  if (!HasFileBytes(namesSection, fileSize)) return false;
  std::string names(namesSection.sh_size, '\0');
  if (!ReadAt(file, namesSection.sh_offset, names.data(), names.size())) return false;

  for (const Shdr& section : sections) {
    if (NameAt(names, section.sh_name) != name) continue;
    if (!HasFileBytes(section, fileSize) || section.sh_size < out.size()) return false;
    return ReadAt(file, section.sh_offset, out.data(), out.size());
  }
  return false;
}

}  // namespace

bool ReadElfSectionStart(const std::string& path, std::string_view name, std::span<std::byte> out) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const std::uintmax_t fileSize = std::filesystem::file_size(path, error);
  if (error) return false;
  std::ifstream file;
  // Unbuffered: each read below asks for exactly the bytes it needs, instead of
  // a buffer's worth of the executable at every seek.
  file.rdbuf()->pubsetbuf(nullptr, 0);
  file.open(path, std::ios::binary);

  unsigned char ident[EI_NIDENT];
  if (!ReadAt(file, 0, ident, sizeof ident)) return false;
  if (std::memcmp(ident, ELFMAG, SELFMAG) != 0 || ident[EI_DATA] != kNativeByteOrder) return false;
  switch (ident[EI_CLASS]) {
    case ELFCLASS64:
      return ReadSectionStart<Elf64_Ehdr, Elf64_Shdr>(file, fileSize, name, out);
    case ELFCLASS32:
      return ReadSectionStart<Elf32_Ehdr, Elf32_Shdr>(file, fileSize, name, out);
    default:
      return false;
  }
}

}  // namespace version
