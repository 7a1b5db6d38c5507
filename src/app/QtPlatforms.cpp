/*
 * Predicts, from the environment alone, which Qt platform plugins will be tried and whether each
 * can start. PlatformsToTry mirrors Qt's choice of platform names. PlatformPluginInstalled scans
 * Qt's plugin folders for a plugin whose metadata answers to a name, without loading it.
 * AskWaylandCompositor opens the Wayland socket itself and sends one sync request, so that a
 * compositor that never answers is found before Qt would block on it.
 */
#include "app/QtPlatforms.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/AsciiCase.h"

namespace app {
namespace {

// Set but empty still counts as set.
bool IsSet(const char* name) { return std::getenv(name) != nullptr; }

// Unset and empty read alike here.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Qt splits the list at ';' and each entry at ':', skipping empty parts, and
// lower-cases the name.
std::vector<std::string> SplitPlatformList(std::string_view list) {
  // "XCB:nomitshm;;Wayland" gives "xcb" and "wayland"; the empty middle entry is dropped.
  std::vector<std::string> names;
  while (!list.empty()) {
    // find returns npos when no ';' is left, and min turns that into the rest of the list.
    const std::size_t end = std::min(list.find(';'), list.size());
    std::string_view entry = list.substr(0, end);
    // Without the min, dropping end + 1 bytes would run past the last entry.
    list.remove_prefix(std::min(end + 1, list.size()));
    while (!entry.empty() && entry.front() == ':') entry.remove_prefix(1);
    const std::string_view name = entry.substr(0, entry.find(':'));
    if (name.empty()) continue;
    std::string lower(name);
    for (char& c : lower) c = core::AsciiLower(c);
    names.push_back(std::move(lower));
  }
  return names;
}

// The folders Qt loads platform plugins from.
QStringList PlatformPluginFolders() {
  // Searched in this order: the chosen plugin folder and its platforms subfolder, then each
  // QT_PLUGIN_PATH entry's platforms subfolder, then Qt's own plugin folder.
  QStringList folders;
  const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
  if (!chosen.isEmpty()) folders << chosen << chosen + QStringLiteral("/platforms");
  for (const QString& path : qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
    folders << path + QStringLiteral("/platforms");
  }
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
  return folders;
}

// Only a platform-integration plugin counts, and only when one of its keys matches the name in any
// case.
bool AnswersTo(const QJsonObject& pluginData, const QString& name) {
  if (!pluginData.value(QStringLiteral("IID"))
           .toString()
           .startsWith(QStringLiteral("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface"))) {
    return false;
  }
  const QJsonArray keys =
      pluginData.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
  for (const QJsonValue& key : keys) {
    if (key.toString().compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace

// DISPLAY and WAYLAND_DISPLAY both set gives xcb then wayland; only a Wayland session gives
// wayland then xcb; neither gives xcb alone.
std::vector<std::string> PlatformsToTry() {
  const std::string named = Variable("QT_QPA_PLATFORM");
  if (!named.empty()) return SplitPlatformList(named);
  std::vector<std::string> platforms;
  const bool x11 = IsSet("DISPLAY");
  if (x11) platforms.push_back("xcb");
  if (IsSet("WAYLAND_DISPLAY") || Variable("XDG_SESSION_TYPE") == "wayland") platforms.push_back("wayland");
  if (!x11) platforms.push_back("xcb");
  return platforms;
}

// The first matching file in any folder ends the search.
bool PlatformPluginInstalled(std::string_view name) {
  const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  for (const QString& folder : PlatformPluginFolders()) {
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
      // Reads the plugin's metadata only; nothing is loaded.
      if (AnswersTo(QPluginLoader(dir.filePath(file)).metaData(), wanted)) return true;
    }
  }
  return false;
}

CompositorReply AskWaylandCompositor(std::chrono::milliseconds time) {
  // A connection handed down by the parent process; asking on it would take replies meant for Qt.
  if (!Variable("WAYLAND_SOCKET").empty()) return {DisplayAnswer::Answered, {}};
  // WAYLAND_DISPLAY set but empty leaves an empty path, which gives Unreachable with no socket
  // named.
  std::string path = IsSet("WAYLAND_DISPLAY") ? Variable("WAYLAND_DISPLAY") : "wayland-0";
  if (path.empty()) return {};
  if (path.front() != '/') {
    const std::string runtime = Variable("XDG_RUNTIME_DIR");
    if (runtime.empty()) return {};
    path = runtime + "/" + path;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path and its NUL must fit in sun_path.
  if (path.size() >= sizeof(address.sun_path)) return {};
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return {};
  // A compositor whose queue of new clients stays full for the whole time is as silent as one that never reads.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time);
  // 1500 ms gives 1 s and 500000 µs.
  const timeval limit{seconds.count(), std::chrono::duration_cast<std::chrono::microseconds>(time - seconds).count()};
  setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  DisplayAnswer answer = DisplayAnswer::Unreachable;
  if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    // A connect that fails with EAGAIN is taken as the send timeout set above running out; any
    // other failure stays Unreachable.
    if (errno == EAGAIN) answer = DisplayAnswer::Silent;
  } else {
    // wl_display.sync (object 1, opcode 0, 12 bytes long) making callback 2:
    // a compositor answers it with the callback's done event.
    const std::uint32_t sync[] = {1, 12u << 16, 2};
    pollfd reply{socket, POLLIN, 0};
    // MSG_NOSIGNAL turns a peer that has gone into a send error rather than a SIGPIPE; a short or
    // failed send stays Unreachable.
    if (::send(socket, sync, sizeof sync, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof sync)) {
      // Zero ready sockets means the time ran out; an error, or a readable socket whose recv gets
      // no byte because the peer closed, leaves Unreachable.
      const int ready = ::poll(&reply, 1, static_cast<int>(time.count()));
      char byte = 0;
      if (ready == 0) {
        answer = DisplayAnswer::Silent;
      } else if (ready > 0 && ::recv(socket, &byte, 1, MSG_DONTWAIT) == 1) {
        answer = DisplayAnswer::Answered;
      }
    }
  }
  ::close(socket);
  // The path is returned even when nothing answered, so a message can name the socket asked.
  return {answer, path};
}

}  // namespace app
