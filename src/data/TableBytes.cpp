#include "data/TableBytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

#include "core/Errors.h"
#include "packet/Packet.h"

namespace data {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t value, std::size_t step) { return (value + step - 1) / step * step; }

}  // namespace

// Fresh memory costs a page fault per 4 KB page on first touch, which for a
// table file of some megabytes is most of what loading it takes. Buffers of a
// huge page or more are therefore mapped on huge-page boundaries and offered to
// the kernel for transparent huge pages; where it declines, they are ordinary pages.
TableBytes::TableBytes(std::size_t size) : size_(size) {
  if (size < kHugePage) {
    owned_ = new std::uint8_t[size];
    bytes_ = owned_;
    return;
  }
  const std::size_t length = RoundUp(size, kHugePage);
  void* raw = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = RoundUp(start, kHugePage);
  if (aligned > start) ::munmap(raw, aligned - start);
  ::munmap(reinterpret_cast<void*>(aligned + length), start + kHugePage - aligned);
  owned_ = reinterpret_cast<std::uint8_t*>(aligned);
  bytes_ = owned_;
  mapped_ = length;
  ::madvise(owned_, length, MADV_HUGEPAGE);
}

TableBytes::~TableBytes() {
  if (mapped_ != 0) {
    ::munmap(owned_, mapped_);
  } else {
    delete[] owned_;
  }
}

TableBytes::TableBytes(TableBytes&& other) noexcept
    : owned_(std::exchange(other.owned_, nullptr)),
      bytes_(std::exchange(other.bytes_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

TableBytes& TableBytes::operator=(TableBytes&& other) noexcept {
  TableBytes old(std::move(*this));
  owned_ = std::exchange(other.owned_, nullptr);
  bytes_ = std::exchange(other.bytes_, nullptr);
  size_ = std::exchange(other.size_, 0);
  mapped_ = std::exchange(other.mapped_, 0);
  return *this;
}

TableBytes TableBytes::ReadFile(const std::string& fileName) {
  const auto cannotOpen = [&] { return core::EFOpenError("Cannot open file " + fileName); };
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw cannotOpen();
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  // Only a regular file is a table: a folder, device or pipe is not one.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) throw cannotOpen();
  const auto size = static_cast<std::uint64_t>(info.st_size);
  const auto readInto = [&](std::uint8_t* into, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
      const ssize_t got = ::read(fd, into + done, count - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) throw cannotOpen();
      done += static_cast<std::size_t>(got);
    }
  };
  if (size == 0) return TableBytes(0);
  // The header says whether the file is a packet and how large one may be, so
  // it is checked before memory is taken for the rest.
  std::uint8_t header[packet::kHeaderLength];
  const std::size_t headerLength = std::min<std::uint64_t>(size, sizeof header);
  readInto(header, headerLength);
  packet::CheckHeader(header, size);
  TableBytes bytes(static_cast<std::size_t>(size));
  std::memcpy(bytes.owned_, header, headerLength);
  readInto(bytes.owned_ + headerLength, bytes.size() - headerLength);
  return bytes;
}

TableBytes TableBytes::CopyOf(std::span<const std::uint8_t> bytes) {
  TableBytes copy(bytes.size());
  if (!bytes.empty()) std::memcpy(copy.owned_, bytes.data(), bytes.size());
  return copy;
}

TableBytes TableBytes::InPlace(std::span<const std::uint8_t> bytes) {
  TableBytes view;
  view.bytes_ = bytes.data();
  view.size_ = bytes.size();
  return view;
}

}  // namespace data
