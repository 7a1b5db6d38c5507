// What the error boxes say about an error: its class name, its message and
// where in the program it was raised. Plain C++, no Qt.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace app {

struct ErrorInfo {
  std::string className;
  std::string message;
  // The raising code's address less its module's load address; 0 when the
  // error does not record where it was raised.
  std::uintptr_t codeOffset = 0;
};

ErrorInfo DescribeError(std::exception_ptr error);

// The class's own name, without namespaces: core::EFOpenError gives "EFOpenError".
std::string ClassNameOf(const std::type_info& type);
std::string ShortClassName(std::string_view qualifiedName);

// The address less the load address of the module holding it; 0 for a null
// address or one in no loaded module.
std::uintptr_t CodeOffset(const void* address);

}  // namespace app
