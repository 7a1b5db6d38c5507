#include "version/FileVerInfo.h"

#include <array>
#include <bit>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "version/ElfSection.h"

namespace version {
namespace {

std::optional<FixedFileInfo> ReadFixedFileInfo(const std::string& path) {
  std::array<std::byte, sizeof(FixedFileInfo)> bytes;
  if (!ReadElfSectionStart(path, kVersionSectionName, bytes)) return std::nullopt;
  // The words are in the file's byte order, which the section reader has
  // checked to be this machine's.
  const auto block = std::bit_cast<FixedFileInfo>(bytes);
  if (block.dwSignature != kFixedFileInfoSignature) return std::nullopt;
  return block;
}

VersionNumbers SplitVersion(std::uint32_t mostSignificant, std::uint32_t leastSignificant) {
  return VersionNumbers{
      .major = static_cast<std::uint16_t>(mostSignificant >> 16),
      .minor = static_cast<std::uint16_t>(mostSignificant & 0xFFFF),
      .subMinor = static_cast<std::uint16_t>(leastSignificant >> 16),
      .build = static_cast<std::uint16_t>(leastSignificant & 0xFFFF),
  };
}

std::string VersionText(const VersionNumbers& version) {
  return std::to_string(version.major) + '.' + std::to_string(version.minor) + '.' + std::to_string(version.subMinor) +
         '.' + std::to_string(version.build);
}

}  // namespace

void TFileVerInfo::ReadExeVersion() {
  constexpr const char* kRunningImage = "/proc/self/exe";
  std::error_code error;
  // The name is left empty when the link cannot be read. Once the file has been
  // replaced or removed (an upgrade while the program runs) the name ends in
  // " (deleted)", but the link itself still opens the image that runs.
  fileName_ = std::filesystem::read_symlink(kRunningImage, error).string();
  ReadVersionInfo(kRunningImage);
}

void TFileVerInfo::SetFileName(std::string path) {
  fileName_ = std::move(path);
  ReadVersionInfo(fileName_);
}

void TFileVerInfo::ReadVersionInfo(const std::string& path) {
  // Without a block every number and flag is cleared rather than kept, so the
  // reader never answers for this file with values read from an earlier one.
  const FixedFileInfo block = ReadFixedFileInfo(path).value_or(FixedFileInfo{});
  file_ = SplitVersion(block.dwFileVersionMS, block.dwFileVersionLS);
  product_ = SplitVersion(block.dwProductVersionMS, block.dwProductVersionLS);
  const std::uint32_t flags = block.dwFileFlags;
  debug_ = (flags & kDebugFlag) != 0;
  preRelease_ = (flags & kPreReleaseFlag) != 0;
  patched_ = (flags & kPatchedFlag) != 0;
  privateBuild_ = (flags & kPrivateBuildFlag) != 0;
  infoInferred_ = (flags & kInfoInferredFlag) != 0;
  specialBuild_ = (flags & kSpecialBuildFlag) != 0;
}

std::string TFileVerInfo::FileVersion() const { return VersionText(file_); }

std::string TFileVerInfo::ProductVersion() const { return VersionText(product_); }

}  // namespace version
