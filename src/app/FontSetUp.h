// Fontconfig reads its configuration and font caches the first time any text
// is measured: milliseconds the splash window would otherwise wait for. Begun
// before the application object is made, that work runs on a second core
// while Qt connects to the display, and the splash window finds it done.
#pragma once

#include <thread>

namespace app {

class FontSetUp {
 public:
  // Starts fontconfig's set-up on a thread of its own; where no thread can be
  // started, Qt does the set-up itself when it first needs a font.
  FontSetUp();
  ~FontSetUp();
  FontSetUp(const FontSetUp&) = delete;
  FontSetUp& operator=(const FontSetUp&) = delete;

  // Returns once the set-up has ended (at once when it has already).
  void Wait();

 private:
  std::thread thread_;
};

}  // namespace app
