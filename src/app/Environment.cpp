#include "app/Environment.h"

#include <sys/resource.h>
#include <xcb/xcb.h>
#include <QByteArray>
#include <QtGlobal>

#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "app/QtPlatforms.h"
#include "app/QuotedText.h"

namespace app {
namespace {

// The check's connection, held until Qt has opened its own (see CheckDisplay).
xcb_connection_t* heldConnection = nullptr;

// The fewest bits a pixel of the screen may have: Qt draws in 15, 16, 24 and
// 30 or 32 bits, not in 8-bit colour.
constexpr int kLeastColourDepth = 15;

struct XConnection {
  xcb_connection_t* connection = nullptr;
  int screenNumber = 0;
};

// xcb_connect waits for the server's answer without a time limit, so it runs
// on a thread of its own and is waited for at most the given time; nothing is
// returned when it did not answer then (the thread is left waiting, and closes
// the connection should it ever be made). Where no thread can be started it
// runs here and waits as Qt's own connection would.
std::optional<XConnection> ConnectX(std::chrono::milliseconds time) {
  struct Attempt {
    std::mutex mutex;
    std::condition_variable ended;
    std::optional<XConnection> result;
    bool abandoned = false;
  };
  const auto attempt = std::make_shared<Attempt>();
  const auto connect = [attempt] {
    XConnection made;
    made.connection = xcb_connect(nullptr, &made.screenNumber);
    const std::lock_guard lock(attempt->mutex);
    if (attempt->abandoned) {
      xcb_disconnect(made.connection);
      return;
    }
    attempt->result = made;
    attempt->ended.notify_one();
  };
  try {
    std::thread(connect).detach();
  } catch (const std::system_error&) {
    connect();
  }
  std::unique_lock lock(attempt->mutex);
  attempt->abandoned = !attempt->ended.wait_for(lock, time, [&] { return attempt->result.has_value(); });
  return attempt->result;
}

// The colour depth of the X display's screen, 0 when the display does not
// open, or nothing when it did not answer in time.
std::optional<int> OpenXDisplay(std::chrono::milliseconds answerTime) {
  const std::optional<XConnection> made = ConnectX(answerTime);
  if (!made) return std::nullopt;
  xcb_connection_t* connection = made->connection;
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    return 0;
  }
  int depth = 0;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; screens.rem > 0; ++i, xcb_screen_next(&screens)) {
    if (i == made->screenNumber) depth = screens.data->root_depth;
  }
  // Held until Qt has connected: an X server resets when its last client
  // leaves, and Qt's own connection, made next, would meet the reset.
  ReleaseDisplayCheck();
  heldConnection = connection;
  return depth;
}

// Qt takes any number in QT_SCALE_FACTOR; with one that is not finite, not
// above 0 or vast, it never shows a window. The bounds lie far beyond any
// screen's need.
constexpr double kLeastScaleFactor = 0.1;
constexpr double kMostScaleFactor = 100;

bool ScaleFactorShowable() {
  if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) return true;
  bool number = false;
  // Read as Qt reads it; text that is no number leaves Qt's factor at 1.
  const double factor = qgetenv("QT_SCALE_FACTOR").toDouble(&number);
  return !number || (factor >= kLeastScaleFactor && factor <= kMostScaleFactor);
}

// A desktop session gives a process 1024 descriptors or more; under this
// many, every one the program takes beside Qt's may be the one Qt lacks.
constexpr rlim_t kFewDescriptors = 64;

}  // namespace

bool ResourcesScarce() {
  rlimit limit{};
  for (const int memory : {RLIMIT_AS, RLIMIT_DATA}) {
    if (getrlimit(memory, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) return true;
  }
  return getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < kFewDescriptors;
}

bool ThreadsStart() {
  if (!ResourcesScarce()) return true;
  try {
    std::thread([] {}).join();
  } catch (const std::system_error& error) {
    std::fprintf(stderr, "Quorvel cannot start: no thread can be started (%s).\n", error.code().message().c_str());
    return false;
  }
  return true;
}

DisplayCheck CheckDisplay(std::chrono::milliseconds answerTime) {
  for (const std::string& platform : PlatformsToTry()) {
    if (platform == "xcb") {
      const std::optional<int> depth = OpenXDisplay(answerTime);
      if (!depth) {
        const char* display = std::getenv("DISPLAY");
        return {DisplayProblem::NoAnswer, 0, "the X display " + QuotedText(display != nullptr ? display : "")};
      }
      if (*depth == 0) continue;
      // Qt takes the display that opens, whatever its colours.
      return {*depth >= kLeastColourDepth ? DisplayProblem::None : DisplayProblem::TooFewColours, *depth, {}};
    }
    // Qt passes over a platform whose plugin is missing, whatever its display.
    if (!PlatformPluginInstalled(platform)) continue;
    if (platform.starts_with("wayland")) {
      const CompositorReply reply = AskWaylandCompositor(answerTime);
      if (reply.answer == DisplayAnswer::Silent) {
        return {DisplayProblem::NoAnswer, 0, "the Wayland compositor at " + QuotedText(reply.socket)};
      }
      if (reply.answer == DisplayAnswer::Unreachable) continue;
    }
    return {};
  }
  return {DisplayProblem::NoDisplay, 0, {}};
}

void ReleaseDisplayCheck() {
  if (heldConnection != nullptr) xcb_disconnect(heldConnection);
  heldConnection = nullptr;
}

bool PrepareEnvironment() {
  std::signal(SIGPIPE, SIG_IGN);
  if (!ScaleFactorShowable()) {
    std::fprintf(stderr, "Quorvel needs a scale factor from %g to %g: %s.\n", kLeastScaleFactor, kMostScaleFactor,
                 VariableText("QT_SCALE_FACTOR").c_str());
    return false;
  }
  const DisplayCheck display = CheckDisplay();
  if (ResourcesScarce()) {
    // Qt's own connection then takes the descriptor this one held.
    ReleaseDisplayCheck();
    // Qt 6.4 (xcb): a window's shared-memory image comes back as a descriptor;
    // where none is left, the first paint waits for it forever. Plain images need none.
    qputenv("QT_XCB_NO_MITSHM", "1");
  }
  const char* platforms = std::getenv("QT_QPA_PLATFORM");
  switch (display.problem) {
    case DisplayProblem::None:
      return true;
    case DisplayProblem::NoDisplay:
      if (platforms != nullptr && *platforms != '\0') {
        // The platforms named replace Qt's own choice: an X display may be open all the same.
        std::fprintf(stderr,
                     "Quorvel needs a desktop session: no platform that %s names can start "
                     "(no plugin of that name, or no display for it).\n",
                     VariableText("QT_QPA_PLATFORM").c_str());
      } else {
        std::fputs("Quorvel needs a desktop session: no X11 or Wayland display could be opened.\n", stderr);
      }
      return false;
    case DisplayProblem::NoAnswer:
      std::fprintf(stderr, "Quorvel needs a desktop session: %s did not answer within %lld seconds.\n",
                   display.silentDisplay.c_str(), static_cast<long long>(kDisplayAnswerTime.count()));
      return false;
    case DisplayProblem::TooFewColours:
      std::fprintf(stderr, "Quorvel needs a screen of at least %d-bit colour: this X display has %d-bit colour.\n",
                   kLeastColourDepth, display.colourDepth);
      return false;
  }
  return false;
}

}  // namespace app
