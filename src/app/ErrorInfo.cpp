/*
 * Turns a caught exception into an ErrorInfo: its class name without namespaces, its message, and,
 * for a core::Exception, where it was raised as an offset within its loaded module. DescribeError
 * rethrows the error to sort it by kind, ClassNameOf demangles the type's name, and ShortClassName
 * cuts off the namespaces.
 */
#include "app/ErrorInfo.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdlib>
#include <memory>

#include "core/Errors.h"

namespace app {

std::string ShortClassName(std::string_view qualifiedName) {
  // The last "::" outside template arguments ends the namespaces.
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i < qualifiedName.size(); ++i) {
    const char c = qualifiedName[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    // Only a "::" at template depth 0 counts, so "a::B<c::D>" gives "B<c::D>".
    if (depth == 0 && c == ':' && i + 1 < qualifiedName.size() && qualifiedName[i + 1] == ':') start = i + 2;
  }
  return std::string(qualifiedName.substr(start));
}

std::string ClassNameOf(const std::type_info& type) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  // If demangling fails (status not 0), the raw mangled name is shortened instead.
  return ShortClassName(status == 0 && demangled ? demangled.get() : type.name());
}

std::uintptr_t CodeOffset(const void* address) {
  Dl_info info{};
  // 0 stands for "unknown": a null address, or one outside any loaded module.
  if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fbase == nullptr) return 0;
  return reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
}

ErrorInfo DescribeError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const core::Exception& e) {
    return {ClassNameOf(typeid(e)), e.what(), CodeOffset(e.RaiseAddress())};
  } catch (const std::exception& e) {
    return {ClassNameOf(typeid(e)), e.what(), 0};
  } catch (...) {
    // Not an error class of ours: only its type is known.
    const std::type_info* type = abi::__cxa_current_exception_type();
    return {type ? ClassNameOf(*type) : std::string("unknown"), std::string(), 0};
  }
}

}  // namespace app
