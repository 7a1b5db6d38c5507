// Times desktop programs from process start until their main window is mapped
// on the X display, over several runs, and prints the median of each. Measured
// from outside, so the programs need no switch of their own for it. The
// programs take turns, run by run, so that a slower or faster spell of the
// machine falls on all of them alike.
//
// usage: startup_timer RUNS FOLDER PROGRAM...
// prints one line per program: median, fastest and slowest run in milliseconds.
// A window counts as the main window once one of at least 400 x 300 pixels is
// mapped (a splash window is smaller).
#include <xcb/xcb.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

bool IsMainWindow(xcb_connection_t* connection, xcb_window_t window) {
  const auto cookie = xcb_get_geometry(connection, window);
  std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
      xcb_get_geometry_reply(connection, cookie, nullptr), &std::free);
  return geometry && geometry->width >= 400 && geometry->height >= 300;
}

// Milliseconds from fork to the main window's MapNotify, or a negative value on failure.
double TimeOneStart(xcb_connection_t* connection, const char* folder, char* program) {
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(folder) != 0) _exit(127);
    char* argv[] = {program, nullptr};
    execv(program, argv);
    _exit(127);
  }
  double elapsed = -1;
  const auto deadline = start + std::chrono::seconds(20);
  const int fd = xcb_get_file_descriptor(connection);
  while (Clock::now() < deadline && elapsed < 0) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    timeval timeout{0, 10000};
    select(fd + 1, &readable, nullptr, nullptr, &timeout);
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
        if (elapsed < 0 && IsMainWindow(connection, map->window)) {
          elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
      }
      std::free(event);
    }
    if (waitpid(child, nullptr, WNOHANG) == child) return elapsed;
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s RUNS FOLDER PROGRAM...\n", argv[0]);
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "%s: cannot open the X display\n", argv[0]);
    return 1;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection);

  const int programs = argc - 3;
  std::vector<std::vector<double>> times(static_cast<std::size_t>(programs));
  for (int i = 0; i < runs; ++i) {
    for (int p = 0; p < programs; ++p) {
      const double ms = TimeOneStart(connection, argv[2], argv[3 + p]);
      if (ms < 0) {
        std::fprintf(stderr, "%s: %s showed no main window\n", argv[0], argv[3 + p]);
        return 1;
      }
      times[static_cast<std::size_t>(p)].push_back(ms);
    }
  }
  for (std::vector<double>& program : times) {
    std::sort(program.begin(), program.end());
    std::printf("%.1f %.1f %.1f\n", program[program.size() / 2], program.front(), program.back());
  }
  xcb_disconnect(connection);
  return 0;
}
