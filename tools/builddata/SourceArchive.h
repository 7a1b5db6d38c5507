// The members of the food source archive (a zip/jar), read by name. Only the
// members asked for are read, each within a size limit; the others are
// skipped unread, however large.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace builddata {

class SourceArchive {
 public:
  explicit SourceArchive(std::string path) : path_(std::move(path)) {}

  // The named members' contents, in one pass over the archive. Throws
  // std::runtime_error when the archive cannot be opened or read, or a member
  // is missing (the first in the order of names is named), larger than
  // memberBytes, or the members together are larger than totalBytes.
  std::unordered_map<std::string, std::string> Read(const std::vector<std::string>& names, std::size_t memberBytes,
                                                    std::size_t totalBytes) const;

 private:
  std::string path_;
};

}  // namespace builddata
