// The version reader: the four file-version numbers, the four product-version
// numbers and the six build flags of an executable's fixed version block.
#pragma once

#include <cstdint>
#include <string>

#include "version/VersionBlock.h"

namespace version {

class TFileVerInfo {
 public:
  // Empty: no file name, every number 0, every flag false. Reads nothing.
  TFileVerInfo() = default;

  // Reads the running executable: its path becomes the file name, and the
  // block is read from the running image itself, even when the file at that
  // path has since been replaced.
  void ReadExeVersion();

  // Stores the path and reads the file's version block at once, replacing
  // every number and flag. A file without a readable block leaves the reader
  // as a new one, apart from the file name.
  void SetFileName(std::string path);
  const std::string& FileName() const { return fileName_; }

  int FileMajor() const { return file_.major; }
  int FileMinor() const { return file_.minor; }
  int FileSubMinor() const { return file_.subMinor; }
  int FileBuild() const { return file_.build; }
  // "major.minor.subminor.build", composed on every call.
  std::string FileVersion() const;

  int ProductMajor() const { return product_.major; }
  int ProductMinor() const { return product_.minor; }
  int ProductSubMinor() const { return product_.subMinor; }
  int ProductBuild() const { return product_.build; }
  std::string ProductVersion() const;

  // The file-flag bits as stored in the block; its flags mask is not applied.
  bool Debug() const { return debug_; }
  bool PreRelease() const { return preRelease_; }
  bool Patched() const { return patched_; }
  bool PrivateBuild() const { return privateBuild_; }
  bool InfoInferred() const { return infoInferred_; }
  bool SpecialBuild() const { return specialBuild_; }

 private:
  // Reads the block of the file at path (the file named, or the running image).
  void ReadVersionInfo(const std::string& path);

  std::string fileName_;
  VersionNumbers file_{};
  VersionNumbers product_{};
  bool debug_ = false;
  bool preRelease_ = false;
  bool patched_ = false;
  bool privateBuild_ = false;
  bool infoInferred_ = false;
  bool specialBuild_ = false;
};

}  // namespace version
