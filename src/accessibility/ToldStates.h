// What a reader was last told of each control: whether it shows, and its name
// and description. A reader keeps what it was told and asks again only when
// told of a change. Qt 6.4's AT-SPI bridge tells a control shown or hidden, and
// those within it, only as `showing`, never as `visible`, and drops a change
// that a control reports itself; but a control's shown state also changes
// when a control around it is shown or hidden (the label page's texts under the vitamins page,
// an about page's texts with their page, a text under the serving box), and a
// name set while the control is hidden is not announced. After each show or
// hide, every control whose state differs from what the reader was told is
// announced here, once: a name first, then the shown state.
#pragma once

class QAccessibleEvent;

namespace accessibility {

// Starts keeping, from the states as they are now; call whenever a reader
// switches accessibility on. While none listens, nothing is kept.
void KeepToldStates();

// Announces every change since the reader was last told. Runs by itself after
// shows and hides; tests call it to see at once what it tells.
void TellChangedStates();

// Notes the event as told to the reader (where events reach the bridge).
void NoteTold(const QAccessibleEvent& event);

// Whether Qt's own announcement of the event is left out because it is told
// here: a control or window shown or hidden (Qt tells it and the controls
// within it as `showing` only, and not those it covers).
bool ToldHere(const QAccessibleEvent& event);

}  // namespace accessibility
