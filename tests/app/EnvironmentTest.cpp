#include "app/Environment.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Sets or removes an environment variable for one scope.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A folder of Wayland sockets: "live" accepts connections, "stale" is the
// file a compositor that has ended leaves behind.
class WaylandSockets {
 public:
  WaylandSockets() {
    char name[] = "/tmp/quorvel-wayland-XXXXXX";
    folder_ = mkdtemp(name) != nullptr ? name : "";
    live_ = Bind("live");
    listen(live_, 1);
    close(Bind("stale"));
  }
  ~WaylandSockets() {
    close(live_);
    std::filesystem::remove_all(folder_);
  }
  const std::string& Folder() const { return folder_; }

 private:
  int Bind(const std::string& name) const {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = folder_ + "/" + name;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    return fd;
  }

  std::string folder_;
  int live_ = -1;
};

}  // namespace

// A display counts only where a platform Qt will try can start: the X display
// opens, the Wayland compositor answers and a plugin of that name is
// installed, or the named platform's plugin is installed. (X displays that
// open are tried end to end.)
TEST(CheckDisplay, OnlyWhereAPlatformQtTriesCanStart) {
  const WaylandSockets sockets;
  ASSERT_FALSE(sockets.Folder().empty());
  const std::string live = sockets.Folder() + "/live";
  struct Case {
    const char* platform;  // QT_QPA_PLATFORM; nullptr for unset
    const char* wayland;   // WAYLAND_DISPLAY
    const char* runtime;   // XDG_RUNTIME_DIR: "@" for the sockets' folder
    const char* session;   // XDG_SESSION_TYPE
    const char* display;   // DISPLAY
    bool found;
  };
  const Case cases[] = {
      {"offscreen", nullptr, nullptr, nullptr, nullptr, true},
      {"minimal", nullptr, nullptr, nullptr, ":4711", true},
      {"OffScreen", nullptr, nullptr, nullptr, nullptr, true},
      {"nonesuch;minimal", nullptr, nullptr, nullptr, nullptr, true},
      {"nonesuch", nullptr, nullptr, nullptr, nullptr, false},
      {";:", nullptr, nullptr, nullptr, nullptr, false},
      {"xcb", nullptr, nullptr, nullptr, ":4711", false},
      {"XCB", nullptr, nullptr, nullptr, ":4711", false},
      {"xcb:nomitshm", "live", "@", nullptr, "", false},
      {"xcb;offscreen", nullptr, nullptr, nullptr, ":4711", true},
      {"wayland", "live", "@", nullptr, nullptr, true},
      {"Wayland:nodecorations", "live", "@", nullptr, nullptr, true},
      {"wayland", "stale", "@", nullptr, nullptr, false},
      {"wayland", "missing", "@", nullptr, nullptr, false},
      {"wayland", "live", nullptr, nullptr, nullptr, false},
      {"wayland", "", "@", nullptr, nullptr, false},
      {"wayland", nullptr, nullptr, nullptr, nullptr, false},
      {"wayland;xcb", "stale", "@", nullptr, ":4711", false},
      {nullptr, "live", "@", nullptr, nullptr, true},
      {nullptr, "stale", "@", nullptr, nullptr, false},
      {nullptr, "stale", "@", nullptr, ":4711", false},
      {nullptr, live.c_str(), nullptr, nullptr, nullptr, true},
      {nullptr, nullptr, "@", "wayland", nullptr, false},  // no wayland-0 in the folder
      {nullptr, nullptr, nullptr, nullptr, nullptr, false},
      {"", nullptr, nullptr, nullptr, ":4711", false},
  };
  for (const Case& c : cases) {
    const auto shown = [](const char* value) { return std::string(value != nullptr ? value : "(unset)"); };
    SCOPED_TRACE(shown(c.platform) + " " + shown(c.wayland) + " " + shown(c.runtime) + " " + shown(c.session) + " " +
                 shown(c.display));
    const char* runtime = c.runtime != nullptr && std::string(c.runtime) == "@" ? sockets.Folder().c_str() : c.runtime;
    const ScopedVariable platform("QT_QPA_PLATFORM", c.platform), wayland("WAYLAND_DISPLAY", c.wayland),
        runtimeDir("XDG_RUNTIME_DIR", runtime), session("XDG_SESSION_TYPE", c.session), display("DISPLAY", c.display),
        plugins("QT_PLUGIN_PATH", QUORVEL_STAND_IN_PLUGINS), socketFd("WAYLAND_SOCKET", nullptr);
    EXPECT_EQ(app::CheckDisplay().problem, c.found ? app::DisplayProblem::None : app::DisplayProblem::NoDisplay);
    app::ReleaseDisplayCheck();
  }
}

TEST(PrepareEnvironment, WritesToAClosedPipeFailQuietly) {
  ASSERT_TRUE(app::PrepareEnvironment());  // the tests' offscreen platform needs no display
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  EXPECT_EQ(write(ends[1], "x", 1), -1);
  EXPECT_EQ(errno, EPIPE);
  close(ends[1]);
}
