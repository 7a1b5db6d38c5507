/*
 * Starts an Xvfb server in a child process, learns its display number through a pipe, and opens
 * one Xlib connection to it that the tests use to list, read and close another process's windows.
 * The constructor leaves the connection null if any step fails, so Running() reports the failure.
 * The destructor closes the connection before it stops the server. WindowsOf finds top-level
 * windows by their _NET_WM_PID, and Close asks a window to close with WM_DELETE_WINDOW, as a
 * window manager's close button does.
 */
#include "XScreen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

// The pause between the polls of WaitForWindow; at 20 ms a 20-second wait lists the windows about
// a thousand times.
void SleepBriefly() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

namespace {

// Reads the display number Xvfb writes to the descriptor given by -displayfd.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  pollfd wait{fd, POLLIN, 0};
  char c;
  while (poll(&wait, 1, 10000) > 0 && read(fd, &c, 1) == 1 && c != '\n') number += c;
  return number;
}

}  // namespace

XScreen::XScreen(int depth) {
  int pipeFds[2];
  // Without a pipe, server_ stays -1 and display_ null: Running() is false and the destructor
  // signals nothing.
  if (pipe(pipeFds) != 0) return;
  server_ = fork();
  if (server_ == 0) {
    close(pipeFds[0]);
    // Xvfb's own output goes to /dev/null so it does not mix with the test's output.
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    // With -displayfd Xvfb picks a free display number and writes it to this descriptor; pipe()
    // sets no close-on-exec, so the write end survives execlp.
    const std::string fd = std::to_string(pipeFds[1]);
    const std::string screen = "1280x1024x" + std::to_string(depth);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    // Reached only if execlp fails, for example with no Xvfb on the PATH; the parent then reads
    // end of file and gets an empty number.
    _exit(127);
  }
  // The parent must drop its own write end, or the read could not see end of file when Xvfb exits;
  // it would only stop at the poll timeout.
  close(pipeFds[1]);
  const std::string number = server_ > 0 ? ReadDisplayNumber(pipeFds[0]) : std::string();
  close(pipeFds[0]);
  // No number: display_ stays null, while a started server is still stopped by the destructor.
  if (number.empty()) return;
  name_ = ":" + number;
  // A window of the program may go away between listing it and reading it;
  // Xlib's default handler would end the test for that. Each call's own
  // result tells whether it worked.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  display_ = XOpenDisplay(name_.c_str());
}

XScreen::~XScreen() {
  if (display_ != nullptr) XCloseDisplay(display_);
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
}

std::vector<XWindowInfo> XScreen::WindowsOf(pid_t pid) {
  std::vector<XWindowInfo> windows;
  if (display_ == nullptr) return windows;
  const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
  const Atom nameAtom = XInternAtom(display_, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);

  Window root, parent;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) return windows;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    // Skips unmapped windows, and windows that went away since XQueryTree, whose attribute call
    // now returns 0.
    if (XGetWindowAttributes(display_, children[i], &attributes) == 0 || attributes.map_state != IsViewable) continue;

    Atom type;
    int format;
    unsigned long items, rest;
    unsigned char* data = nullptr;
    bool owned = false;
    // One 32-bit item is asked for; Xlib hands format-32 data back as an array of long, hence the
    // unsigned long read below.
    if (XGetWindowProperty(display_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &rest,
                           &data) == Success &&
        data != nullptr) {
      owned = items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
      XFree(data);
    }
    if (!owned) continue;

    XWindowInfo info{children[i], {}, attributes.width, attributes.height};
    data = nullptr;
    // The title as UTF-8, up to 1024 32-bit units (4096 bytes); for 8-bit data, items counts
    // bytes.
    if (XGetWindowProperty(display_, children[i], nameAtom, 0, 1024, False, utf8, &type, &format, &items, &rest,
                           &data) == Success &&
        data != nullptr) {
      info.title.assign(reinterpret_cast<char*>(data), items);
      XFree(data);
    }
    windows.push_back(info);
  }
  if (children != nullptr) XFree(children);
  return windows;
}

void XScreen::Close(const XWindowInfo& window) {
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window.id;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  // The request's timestamp field.
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window.id, False, NoEventMask, &event);
  // Sends the event at once; no later Xlib call here would flush it.
  XFlush(display_);
}
