// The files of the food source archive (a zip/jar), read whole into memory.
#pragma once

#include <string>
#include <unordered_map>

namespace builddata {

class SourceArchive {
 public:
  // Reads every regular file of the archive; throws std::runtime_error when the
  // archive cannot be opened or read.
  explicit SourceArchive(const std::string& path);

  // The content of the named member ("usda_sr24/09326.xml"); throws when absent.
  const std::string& File(const std::string& name) const;

 private:
  std::string path_;
  std::unordered_map<std::string, std::string> files_;
};

}  // namespace builddata
