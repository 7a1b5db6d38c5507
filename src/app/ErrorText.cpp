/*
 * Builds the texts of the application's error box and the start-up failure box from a message or
 * an ErrorInfo, adding a closing full stop where the message lacks one.
 */
#include "app/ErrorText.h"

#include <cinttypes>
#include <cstdio>

namespace app {

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // The unsigned cast makes bytes from 0x80 up, such as the last byte of a UTF-8 character, count
  // as above '.'.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

std::string StartupErrorText(const ErrorInfo& error, std::string_view moduleName) {
  // Holds every hex digit of the offset plus the terminating NUL; "%08" pads short offsets, so
  // 0x1A2B prints as "00001A2B".
  char offset[2 * sizeof(std::uintptr_t) + 1];
  std::snprintf(offset, sizeof offset, "%08" PRIXPTR, error.codeOffset);
  std::string text = "Exception " + error.className + " in module " + std::string(moduleName) + " at " + offset + ".\n";
  text += error.message;
  if (!error.message.empty() && error.message.back() != '.') text += '.';
  return text;
}

}  // namespace app
