// The bytes of one loaded table, kept for as long as the table is open: its
// rows are read from them in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace data {

class TableBytes {
 public:
  TableBytes() = default;
  // size bytes of its own, not yet filled.
  explicit TableBytes(std::size_t size);
  ~TableBytes();
  TableBytes(TableBytes&& other) noexcept;
  TableBytes& operator=(TableBytes&& other) noexcept;
  TableBytes(const TableBytes&) = delete;
  TableBytes& operator=(const TableBytes&) = delete;

  // The whole of a regular file that holds a packet, whose header is checked
  // (packet::CheckHeader) before the rest is read; an empty file gives no bytes.
  // Raises EFOpenError "Cannot open file %s" for what is no readable regular file.
  static TableBytes ReadFile(const std::string& fileName);
  static TableBytes CopyOf(std::span<const std::uint8_t> bytes);
  // Bytes that outlive every table and never change, such as data built into
  // the program: used where they are.
  static TableBytes InPlace(std::span<const std::uint8_t> bytes);

  const std::uint8_t* data() const { return bytes_; }
  std::size_t size() const { return size_; }

 private:
  std::uint8_t* owned_ = nullptr;  // null when the bytes are used in place
  const std::uint8_t* bytes_ = nullptr;
  std::size_t size_ = 0;
  std::size_t mapped_ = 0;  // the mapping's length, 0 when the bytes came from the heap
};

}  // namespace data
