// The fixed version block an executable carries: the 52-byte fixed file
// information layout of Windows version resources. ELF has no version
// resources, so the block sits alone in a named section, where a reader finds
// it through the file's section table. Header only, so that any program can
// place a block of its own with QUORVEL_VERSION_BLOCK.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace version {

// Every word is stored in the byte order of the executable.
struct FixedFileInfo {
  std::uint32_t dwSignature;
  std::uint32_t dwStrucVersion;
  std::uint32_t dwFileVersionMS;
  std::uint32_t dwFileVersionLS;
  std::uint32_t dwProductVersionMS;
  std::uint32_t dwProductVersionLS;
  std::uint32_t dwFileFlagsMask;
  std::uint32_t dwFileFlags;
  std::uint32_t dwFileOS;
  std::uint32_t dwFileType;
  std::uint32_t dwFileSubtype;
  std::uint32_t dwFileDateMS;
  std::uint32_t dwFileDateLS;
};
static_assert(sizeof(FixedFileInfo) == 52);
static_assert(std::is_trivially_copyable_v<FixedFileInfo>);

inline constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;
inline constexpr std::uint32_t kFixedFileInfoStrucVersion = 0x00010000;
inline constexpr std::uint32_t kFileOsWindows32 = 0x4;
inline constexpr std::uint32_t kFileTypeApplication = 0x1;

// Bits of dwFileFlags and dwFileFlagsMask.
inline constexpr std::uint32_t kDebugFlag = 0x01;
inline constexpr std::uint32_t kPreReleaseFlag = 0x02;
inline constexpr std::uint32_t kPatchedFlag = 0x04;
inline constexpr std::uint32_t kPrivateBuildFlag = 0x08;
inline constexpr std::uint32_t kInfoInferredFlag = 0x10;
inline constexpr std::uint32_t kSpecialBuildFlag = 0x20;
inline constexpr std::uint32_t kAllFileFlags = 0x3F;

// The section is named by a macro because the section attribute needs a literal.
#define QUORVEL_VERSION_SECTION ".quorvel_version"
inline constexpr std::string_view kVersionSectionName = QUORVEL_VERSION_SECTION;

// The four numbers of a version, most significant first.
struct VersionNumbers {
  std::uint16_t major;
  std::uint16_t minor;
  std::uint16_t subMinor;
  std::uint16_t build;
};

constexpr std::uint32_t VersionWord(std::uint16_t high, std::uint16_t low) { return std::uint32_t{high} << 16 | low; }

// The block of a Windows-style application with the given versions and flags.
constexpr FixedFileInfo MakeFixedFileInfo(VersionNumbers file, VersionNumbers product, std::uint32_t flagsMask,
                                          std::uint32_t flags) {
  return FixedFileInfo{
      .dwSignature = kFixedFileInfoSignature,
      .dwStrucVersion = kFixedFileInfoStrucVersion,
      .dwFileVersionMS = VersionWord(file.major, file.minor),
      .dwFileVersionLS = VersionWord(file.subMinor, file.build),
      .dwProductVersionMS = VersionWord(product.major, product.minor),
      .dwProductVersionLS = VersionWord(product.subMinor, product.build),
      .dwFileFlagsMask = flagsMask,
      .dwFileFlags = flags,
      .dwFileOS = kFileOsWindows32,
      .dwFileType = kFileTypeApplication,
      .dwFileSubtype = 0,
      .dwFileDateMS = 0,
      .dwFileDateLS = 0,
  };
}

}  // namespace version

// Puts `block` (a version::FixedFileInfo) into the version section of whatever
// executable links this translation unit. Nothing refers to the block from
// code, so "used" keeps the compiler from dropping it and "retain" keeps it
// through the linker's section garbage collection. The block has external
// linkage so that linking two blocks into one executable, where they would
// share the section, fails as a duplicate definition.
#define QUORVEL_VERSION_BLOCK(block)                  \
  [[gnu::section(QUORVEL_VERSION_SECTION), gnu::used, \
    gnu::retain]] extern constexpr ::version::FixedFileInfo kQuorvelVersionBlock = (block)
