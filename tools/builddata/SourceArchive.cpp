/*
 * Reads chosen regular-file members of a zip archive through libarchive in one streaming pass and
 * returns their bytes keyed by pathname. Entries of other types, unwanted names and repeats of a
 * name already read are passed over. Each member is size-checked while its data arrives, so an
 * oversized member stops the read early.
 */
#include "SourceArchive.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <stdexcept>
#include <unordered_set>

#include "InputExcerpt.h"

namespace builddata {

std::unordered_map<std::string, std::string> SourceArchive::Read(const std::vector<std::string>& names,
                                                                 std::size_t memberBytes,
                                                                 std::size_t totalBytes) const {
  // Repeated names in the request collapse here, so the count check below compares against
  // distinct names.
  const std::unordered_set<std::string> wanted(names.begin(), names.end());
  std::unique_ptr<archive, decltype(&archive_read_free)> reader(archive_read_new(), archive_read_free);
  if (!reader) throw std::runtime_error("out of memory opening " + path_);
  // Appends libarchive's own error text, cut by Excerpt, when it has one.
  const auto fail = [&](const std::string& what) {
    const char* detail = archive_error_string(reader.get());
    throw std::runtime_error(what + " " + path_ + (detail ? ": " + Excerpt(detail) : std::string()));
  };
  archive_read_support_format_zip(reader.get());
  if (archive_read_open_filename(reader.get(), path_.c_str(), 1 << 16) != ARCHIVE_OK) fail("cannot open");

  std::unordered_map<std::string, std::string> files;
  std::size_t total = 0;
  archive_entry* entry = nullptr;
  int status;
  // Headers that come with ARCHIVE_WARN are still used; any other status ends the loop, and only
  // ARCHIVE_EOF counts as a clean end.
  while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK || status == ARCHIVE_WARN) {
    const char* pathname = archive_entry_pathname(entry);
    // The next header skips what is left of a member not read.
    if (archive_entry_filetype(entry) != AE_IFREG || pathname == nullptr || !wanted.contains(pathname) ||
        files.contains(pathname)) {
      continue;
    }
    const std::string name = pathname;
    std::string content;
    char buffer[1 << 16];
    la_ssize_t count;
    while ((count = archive_read_data(reader.get(), buffer, sizeof buffer)) > 0) {
      content.append(buffer, static_cast<std::size_t>(count));
      // Both limits are checked after each chunk of up to 64 KiB. total excludes the current
      // member until it is finished. For example, with totalBytes 100, 60 bytes already read and
      // the current member at 41, the sum of 101 throws.
      if (content.size() > memberBytes) {
        throw std::runtime_error(Excerpt(name) + " in " + path_ + " is larger than " + std::to_string(memberBytes) +
                                 " bytes");
      }
      if (total + content.size() > totalBytes) {
        throw std::runtime_error("the files read from " + path_ + " are larger than " + std::to_string(totalBytes) +
                                 " bytes together");
      }
    }
    if (count < 0) fail("cannot read " + Excerpt(name) + " in");
    total += content.size();
    files.emplace(name, std::move(content));
  }
  if (status != ARCHIVE_EOF) fail("cannot read");
  // The names are searched only when a member is missing, and in the caller's order, so the first
  // absent name is reported.
  if (files.size() != wanted.size()) {
    for (const std::string& name : names) {
      if (!files.contains(name)) throw std::runtime_error(path_ + " holds no " + Excerpt(name));
    }
  }
  return files;
}

}  // namespace builddata
