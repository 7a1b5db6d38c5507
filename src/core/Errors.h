// The error classes the program raises. The start-up error box names an error
// by its class name, so these carry the names users of this program know.
#pragma once

#include <stdexcept>
#include <string>

namespace core {

class Exception : public std::runtime_error {
 public:
  // Not inlined, so that the return address is the code that raised the error.
  [[gnu::noinline]] explicit Exception(const std::string& message)
      : std::runtime_error(message), raiseAddress_(__builtin_return_address(0)) {}

  const void* RaiseAddress() const { return raiseAddress_; }

 private:
  const void* raiseAddress_;
};

// A file could not be opened for reading.
class EFOpenError : public Exception {
 public:
  using Exception::Exception;
};

// An error of the data layer; its message carries the table's name as a prefix.
class EDatabaseError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace core
