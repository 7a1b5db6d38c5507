#include "app/Environment.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "SilentDisplays.h"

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

// A folder of Wayland sockets: "live" answers each request as a compositor
// does, "silent" takes connections and never answers (a stalled forwarded
// connection), "stale" is the file a compositor that has ended leaves behind.
class WaylandSockets {
 public:
  WaylandSockets() {
    live_ = Bind("live");
    listen(live_, 8);
    close(Bind("stale"));
    answering_ = std::thread([this] { Answer(); });
  }
  ~WaylandSockets() {
    stopping_ = true;
    close(Connect("live"));
    answering_.join();
    close(live_);
    std::filesystem::remove_all(folder_);
  }
  const std::string& Folder() const { return folder_; }

 private:
  static std::string MakeFolder() {
    char name[] = "/tmp/quorvel-wayland-XXXXXX";
    return mkdtemp(name) != nullptr ? name : "";
  }
  static sockaddr_un Address(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
  }
  int Bind(const std::string& name) const {
    const sockaddr_un address = Address(folder_ + "/" + name);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    return fd;
  }
  int Connect(const std::string& name) const {
    const sockaddr_un address = Address(folder_ + "/" + name);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    return fd;
  }
  // Answers the first request of each client with callback 2's done event.
  void Answer() {
    for (int client; (client = accept(live_, nullptr, nullptr)) >= 0; close(client)) {
      if (stopping_) {
        close(client);
        return;
      }
      std::uint32_t request[3];
      if (recv(client, request, sizeof request, MSG_WAITALL) != sizeof request) continue;
      const std::uint32_t done[] = {2, 12u << 16, 0};
      send(client, done, sizeof done, MSG_NOSIGNAL);
    }
  }

  std::string folder_ = MakeFolder();
  int live_ = -1;
  SilentWaylandSocket silent_{folder_ + "/silent"};
  std::atomic<bool> stopping_ = false;
  std::thread answering_;
};

}  // namespace

// A display counts only where a platform Qt will try can start: the X display
// opens, the Wayland compositor answers and a plugin of that name is
// installed, or the named platform's plugin is installed. (X displays that
// open are tried end to end.) A display that takes the connection and stays
// silent is waited for a bounded time, as Qt would wait for it forever.
TEST(CheckDisplay, OnlyWhereAPlatformQtTriesCanStart) {
  using enum app::DisplayProblem;
  const WaylandSockets sockets;
  const SilentXDisplay silentX;
  ASSERT_FALSE(sockets.Folder().empty());
  const std::string live = sockets.Folder() + "/live";
  struct Case {
    const char* platform;  // QT_QPA_PLATFORM; nullptr for unset
    const char* wayland;   // WAYLAND_DISPLAY
    const char* runtime;   // XDG_RUNTIME_DIR: "@" for the sockets' folder
    const char* session;   // XDG_SESSION_TYPE
    const char* display;   // DISPLAY: "@" for the silent X display
    app::DisplayProblem problem;
  };
  const Case cases[] = {
      {"offscreen", nullptr, nullptr, nullptr, nullptr, None},
      {"minimal", nullptr, nullptr, nullptr, ":4711", None},
      {"OffScreen", nullptr, nullptr, nullptr, nullptr, None},
      {"nonesuch;minimal", nullptr, nullptr, nullptr, nullptr, None},
      {"nonesuch", nullptr, nullptr, nullptr, nullptr, NoDisplay},
      {";:", nullptr, nullptr, nullptr, nullptr, NoDisplay},
      {"xcb", nullptr, nullptr, nullptr, ":4711", NoDisplay},
      {"XCB", nullptr, nullptr, nullptr, ":4711", NoDisplay},
      {"xcb:nomitshm", "live", "@", nullptr, "", NoDisplay},
      {"xcb;offscreen", nullptr, nullptr, nullptr, ":4711", None},
      {"xcb", nullptr, nullptr, nullptr, "@", NoAnswer},
      {"xcb;offscreen", nullptr, nullptr, nullptr, "@", NoAnswer},
      {"wayland", "live", "@", nullptr, nullptr, None},
      {"Wayland:nodecorations", "live", "@", nullptr, nullptr, None},
      {"wayland", "stale", "@", nullptr, nullptr, NoDisplay},
      {"wayland", "missing", "@", nullptr, nullptr, NoDisplay},
      {"wayland", "live", nullptr, nullptr, nullptr, NoDisplay},
      {"wayland", "", "@", nullptr, nullptr, NoDisplay},
      {"wayland", nullptr, nullptr, nullptr, nullptr, NoDisplay},
      {"wayland", "silent", "@", nullptr, nullptr, NoAnswer},
      {"wayland;xcb", "stale", "@", nullptr, ":4711", NoDisplay},
      {"nonesuch;wayland;offscreen", "silent", "@", nullptr, nullptr, NoAnswer},
      {nullptr, "live", "@", nullptr, nullptr, None},
      {nullptr, "stale", "@", nullptr, nullptr, NoDisplay},
      {nullptr, "stale", "@", nullptr, ":4711", NoDisplay},
      {nullptr, "silent", "@", nullptr, nullptr, NoAnswer},
      {nullptr, "live", "@", nullptr, "@", NoAnswer},
      {nullptr, live.c_str(), nullptr, nullptr, nullptr, None},
      {nullptr, nullptr, "@", "wayland", nullptr, NoDisplay},  // no wayland-0 in the folder
      {nullptr, nullptr, nullptr, nullptr, nullptr, NoDisplay},
      {"", nullptr, nullptr, nullptr, ":4711", NoDisplay},
  };
  for (const Case& c : cases) {
    const auto shown = [](const char* value) { return std::string(value != nullptr ? value : "(unset)"); };
    SCOPED_TRACE(shown(c.platform) + " " + shown(c.wayland) + " " + shown(c.runtime) + " " + shown(c.session) + " " +
                 shown(c.display));
    const auto here = [](const char* value, const std::string& place) {
      return value != nullptr && std::string(value) == "@" ? place.c_str() : value;
    };
    const ScopedVariable platform("QT_QPA_PLATFORM", c.platform), wayland("WAYLAND_DISPLAY", c.wayland),
        runtimeDir("XDG_RUNTIME_DIR", here(c.runtime, sockets.Folder())), session("XDG_SESSION_TYPE", c.session),
        display("DISPLAY", here(c.display, silentX.Name())), plugins("QT_PLUGIN_PATH", QUORVEL_STAND_IN_PLUGINS),
        socketFd("WAYLAND_SOCKET", nullptr);
    EXPECT_EQ(app::CheckDisplay(std::chrono::milliseconds(300)).problem, c.problem);
    app::ReleaseDisplayCheck();
  }
}

// The display check repeats Qt's rules for the platforms it tries (Qt keeps
// them to itself): stock Qt starts exactly where the check finds a platform
// that can. Should a Qt upgrade change those rules, this shows where.
TEST(CheckDisplay, AgreesWithStockQtOnWhetherAPlatformStarts) {
  struct Case {
    const char* platform;  // QT_QPA_PLATFORM; nullptr for unset
    const char* display;   // DISPLAY; nullptr for unset (no X server answers at :4711)
  };
  const Case cases[] = {
      {"offscreen", nullptr},    {"OffScreen", nullptr},     {"minimal", ":4711"}, {"nonesuch;minimal", nullptr},
      {":offscreen:x", nullptr}, {"nonesuch", nullptr},      {";:", nullptr},      {"xcb", ":4711"},
      {"XCB:nomitshm", ":4711"}, {"xcb;offscreen", ":4711"}, {"", ":4711"},        {nullptr, nullptr},
      {nullptr, ":4711"},
  };
  for (const Case& c : cases) {
    const auto shown = [](const char* value) { return std::string(value != nullptr ? value : "(unset)"); };
    SCOPED_TRACE(shown(c.platform) + " " + shown(c.display));
    const ScopedVariable platform("QT_QPA_PLATFORM", c.platform), display("DISPLAY", c.display),
        wayland("WAYLAND_DISPLAY", nullptr), socketFd("WAYLAND_SOCKET", nullptr), session("XDG_SESSION_TYPE", nullptr),
        plugins("QT_PLUGIN_PATH", nullptr), pluginFolder("QT_QPA_PLATFORM_PLUGIN_PATH", nullptr);
    const bool checkStarts = app::CheckDisplay(std::chrono::milliseconds(300)).problem == app::DisplayProblem::None;
    app::ReleaseDisplayCheck();
    // What a sanitizer build's leak check says at exit is no matter here.
    const int status = std::system("ASAN_OPTIONS=detect_leaks=0 timeout 30 " QUORVEL_PLATFORM_PROBE " >/dev/null 2>&1");
    const bool qtStarts = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    EXPECT_EQ(checkStarts, qtStarts);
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
