// The guard around handlers that Qt's signal code calls (menu actions, buttons,
// a view's current-row change): an error must not unwind through Qt, so such a
// handler runs through the guard the application installs, which shows the
// error as it shows one from an event handler. Layers below the application
// reach that guard through here without depending on it.
#pragma once

#include <functional>
#include <utility>

namespace core {

using HandlerGuard = std::function<void(const std::function<void()>& handler)>;

inline HandlerGuard& InstalledHandlerGuard() {
  static HandlerGuard guard;
  return guard;
}

// An empty guard lets handlers run unguarded, as they do before an application exists.
inline void SetHandlerGuard(HandlerGuard guard) { InstalledHandlerGuard() = std::move(guard); }

inline void CallGuarded(const std::function<void()>& handler) {
  if (const HandlerGuard& guard = InstalledHandlerGuard()) {
    guard(handler);
  } else {
    handler();
  }
}

// A slot that runs handler() through the guard.
template <class Handler>
auto Guarded(Handler handler) {
  return [handler = std::move(handler)] { CallGuarded(handler); };
}

// A slot that runs (object->*method)(arguments...) through the guard.
template <class Object, class... Arguments>
auto Guarded(Object* object, void (Object::*method)(Arguments...)) {
  return [object, method](Arguments... arguments) { CallGuarded([&] { (object->*method)(arguments...); }); };
}

}  // namespace core
