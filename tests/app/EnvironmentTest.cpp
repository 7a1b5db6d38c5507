#include "app/Environment.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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

}  // namespace

// Only X11 is checked, so the platforms tests and Wayland sessions use are let through.
TEST(X11DisplayMissing, OnlyWhereThePlatformIsX11AndNoDisplayOpens) {
  struct Case {
    const char* platform;  // QT_QPA_PLATFORM; nullptr for unset
    const char* wayland;   // WAYLAND_DISPLAY
    const char* display;   // DISPLAY
    bool missing;
  };
  const Case cases[] = {
      {"offscreen", nullptr, nullptr, false}, {"minimal", nullptr, ":4711", false},
      {"wayland", nullptr, nullptr, false},   {"wayland;xcb", nullptr, nullptr, false},
      {nullptr, "wayland-0", nullptr, false}, {"xcb", nullptr, ":4711", true},
      {"xcb", "wayland-0", nullptr, true},    {"xcb:nomitshm", nullptr, "", true},
      {nullptr, nullptr, nullptr, true},      {"", nullptr, ":4711", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.platform ? c.platform : "(unset)") + " " + (c.wayland ? c.wayland : "(unset)") + " " +
                 (c.display ? c.display : "(unset)"));
    const ScopedVariable platform("QT_QPA_PLATFORM", c.platform), wayland("WAYLAND_DISPLAY", c.wayland),
        display("DISPLAY", c.display);
    EXPECT_EQ(app::X11DisplayMissing(), c.missing);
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
