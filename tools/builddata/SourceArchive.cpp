#include "SourceArchive.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <stdexcept>

namespace builddata {

SourceArchive::SourceArchive(const std::string& path) : path_(path) {
  std::unique_ptr<archive, decltype(&archive_read_free)> reader(archive_read_new(), archive_read_free);
  if (!reader) throw std::runtime_error("out of memory opening " + path);
  const auto fail = [&](const std::string& what) {
    const char* detail = archive_error_string(reader.get());
    throw std::runtime_error(what + " " + path + (detail ? std::string(": ") + detail : std::string()));
  };
  archive_read_support_format_zip(reader.get());
  if (archive_read_open_filename(reader.get(), path.c_str(), 1 << 16) != ARCHIVE_OK) fail("cannot open");

  archive_entry* entry = nullptr;
  int status;
  while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK || status == ARCHIVE_WARN) {
    if (archive_entry_filetype(entry) != AE_IFREG) continue;
    std::string content;
    char buffer[1 << 16];
    la_ssize_t count;
    while ((count = archive_read_data(reader.get(), buffer, sizeof buffer)) > 0) {
      content.append(buffer, static_cast<std::size_t>(count));
    }
    if (count < 0) fail(std::string("cannot read ") + archive_entry_pathname(entry) + " in");
    files_.emplace(archive_entry_pathname(entry), std::move(content));
  }
  if (status != ARCHIVE_EOF) fail("cannot read");
}

const std::string& SourceArchive::File(const std::string& name) const {
  const auto found = files_.find(name);
  if (found == files_.end()) throw std::runtime_error(path_ + " holds no " + name);
  return found->second;
}

}  // namespace builddata
