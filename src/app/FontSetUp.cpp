#include "app/FontSetUp.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace app {

FontSetUp::FontSetUp() {
  try {
    // Safe beside Qt: fontconfig keeps one configuration for the process and
    // hands it to whichever caller asks, whoever made it.
    thread_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
  }
}

FontSetUp::~FontSetUp() { Wait(); }

void FontSetUp::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace app
