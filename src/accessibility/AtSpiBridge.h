// Mends for Qt 6.4's AT-SPI bridge, where a reader would otherwise lose: one
// malformed call on the bus crashed the program and a range request held the
// window for minutes (see AdaptorGuard.h), a name or description change
// reached the reader as the object instead of its new text, so Orca could not
// speak it, even for controls not shown, and a change of a control's shown
// state was not sent at all (see ToldStates.h). All are mended on the
// accessibility bus the bridge uses, and only while a reader listens. Here too
// the focus on the serving box's line edit is told as the box's (see
// FocusToldAs).
#pragma once

#include <QAccessible>
#include <QDBusMessage>

class QAccessibleInterface;

namespace accessibility {

// Call once the application object exists, before its event loop starts.
void MendAtSpiBridge();

// Whether a reader is told of the event: not of a name or description given
// to a control not shown (widgets/ShownToReader.h).
bool Perceivable(const QAccessibleEvent& event);

// The signal telling a reader that the interface's name or description
// (change) is now its present text, as later Qt versions send it.
QDBusMessage PropertyChangeSignal(QAccessibleInterface& interface, QAccessible::Event change);

// The signals telling a reader that the interface's showing and visible states
// are now as it reports them.
QList<QDBusMessage> ShownChangeSignals(QAccessibleInterface& interface);

}  // namespace accessibility
