// Fontconfig reads its configuration and font caches the first time any text
// is measured: milliseconds the splash window would otherwise wait for. Begun
// before the application object is made, that work runs on a second core
// while Qt connects to the display, and the splash window finds it done.
// The same thread then looks for the family the layouts are measured in: with
// another face in its place, texts print over each other.
#pragma once

#include <thread>

namespace app {

class FontSetUp {
 public:
  // Starts fontconfig's set-up on a thread of its own; where resources are
  // scarce or no thread can be started, does the set-up before it returns.
  FontSetUp();
  ~FontSetUp();
  FontSetUp(const FontSetUp&) = delete;
  FontSetUp& operator=(const FontSetUp&) = delete;

  // Returns once the set-up has ended (at once when it has already). The
  // first call says on stderr which font is missing and which package brings it.
  void Wait();

 private:
  void SetUp();

  std::thread thread_;
  bool done_ = false;
  bool layoutFamilyInstalled_ = true;
};

}  // namespace app
