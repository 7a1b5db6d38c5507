// The calls Qt's AT-SPI adaptor is handed, each checked first against the
// arguments its method takes. Qt 6.4's adaptor reads a call's arguments without
// looking whether they are there, so one call with too few (any of most Text,
// EditableText, Component, Action and Table methods called with none, or a
// Properties.GetAll, which it reads as a Get) crashed the program (SIGSEGV),
// whoever on the bus sent it. It also leaves some calls without a reply
// (Text.GetBoundedRanges, unknown TableCell members), so their callers wait
// out their time limit.
#pragma once

#include <QDBusMessage>

#include <optional>

namespace accessibility {

// The reply the adaptor's guard sends itself instead of handing the adaptor
// the call: an error for a call whose arguments do not match its method's, for
// a method or property the adaptor does not answer, and for an action on a
// control of a window a modal box blocks (see BlockedWindow.h); and the answer
// to Properties.GetAll. Nothing where the adaptor can answer the call.
std::optional<QDBusMessage> ReplyInsteadOfAdaptor(const QDBusMessage& call);

}  // namespace accessibility
