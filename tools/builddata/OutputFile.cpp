#include "OutputFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <variant>

namespace builddata {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const fs::path& path, const std::string& why) {
  throw std::runtime_error("cannot write " + path.string() + ": " + why);
}

[[noreturn]] void FailWithErrno(const fs::path& path) { Fail(path, std::strerror(errno)); }

// What a path names: the file that stands there, or the place a new one goes.
using FileIdentity = std::variant<std::pair<dev_t, ino_t>, fs::path>;

FileIdentity IdentityOfOutput(const fs::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) {
    if (!S_ISREG(status.st_mode)) Fail(path, "it is not a regular file");
    return std::pair(status.st_dev, status.st_ino);
  }
  if (errno != ENOENT) FailWithErrno(path);
  std::error_code error;
  const fs::path place = fs::weakly_canonical(fs::absolute(path), error);
  if (error) Fail(path, error.message());
  return place;
}

// False, with errno set, when the bytes did not all reach the disk.
bool WriteAll(int fd, const std::string& bytes) {
  for (std::size_t written = 0; written < bytes.size();) {
    const ssize_t count = write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    written += static_cast<std::size_t>(count);
  }
  return fsync(fd) == 0 || errno == EINVAL;
}

}  // namespace

void CheckOutputs(const std::vector<fs::path>& paths) {
  std::vector<FileIdentity> identities;
  for (const fs::path& path : paths) {
    FileIdentity identity = IdentityOfOutput(path);
    for (std::size_t i = 0; i < identities.size(); ++i) {
      if (identities[i] == identity) {
        throw std::runtime_error("the outputs " + paths[i].string() + " and " + path.string() + " name one file");
      }
    }
    identities.push_back(std::move(identity));
  }
}

void ReplaceFile(const fs::path& path, const std::string& bytes) {
  CheckOutputs({path});
  std::error_code error;
  // A symlink's target is replaced, not the link.
  const fs::path target = fs::weakly_canonical(fs::absolute(path), error);
  if (error) Fail(path, error.message());
  fs::create_directories(target.parent_path(), error);
  if (error) Fail(path, error.message());

  // The new file keeps the permissions of the one it replaces; a first one gets the umask's.
  const mode_t mask = umask(0);
  umask(mask);
  struct stat existing {};
  const mode_t mode = stat(target.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0666 & ~mask;
  // mkstemp creates the file with O_EXCL.
  std::string temporary = target.string() + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) FailWithErrno(path);
  int failure = 0;
  if (fchmod(fd, mode) != 0 || !WriteAll(fd, bytes)) failure = errno;
  if (close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && rename(temporary.c_str(), target.c_str()) != 0) failure = errno;
  if (failure != 0) {
    unlink(temporary.c_str());
    Fail(path, std::strerror(failure));
  }
}

}  // namespace builddata
