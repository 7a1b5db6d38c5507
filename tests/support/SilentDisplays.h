// Displays that take a connection and never answer, as a stalled forwarded
// connection does: nothing ever reads what the program sends them.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

// An X display on the loopback.
class SilentXDisplay {
 public:
  SilentXDisplay() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    listen(socket_, 8);
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    // X display N listens on TCP port 6000 + N; the free ports given out lie far above 6000.
    name_ = "127.0.0.1:" + std::to_string(ntohs(address.sin_port) - 6000);
  }
  ~SilentXDisplay() { close(socket_); }
  SilentXDisplay(const SilentXDisplay&) = delete;
  SilentXDisplay& operator=(const SilentXDisplay&) = delete;
  // For DISPLAY.
  const std::string& Name() const { return name_; }

 private:
  int socket_ = -1;
  std::string name_;
};

// A Wayland compositor's socket at the path given; the file stays when it ends.
class SilentWaylandSocket {
 public:
  explicit SilentWaylandSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    socket_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    listen(socket_, 8);
  }
  ~SilentWaylandSocket() { close(socket_); }
  SilentWaylandSocket(const SilentWaylandSocket&) = delete;
  SilentWaylandSocket& operator=(const SilentWaylandSocket&) = delete;

 private:
  int socket_ = -1;
};
