#!/usr/bin/python3
"""The faults of Qt 6.4 that show only on a desktop, each shown on a stock Qt
window (stock_window.cpp, none of the program's code): on a virtual X display
of its own, under openbox, on the second of two X screens or under a
descriptor limit; and with a screen reader's accessibility bus, where the
script listens to the window's events and calls its objects as a reader does.

Each case prints the workaround it stands for (docs/qt-workarounds.md) and
passes while stock Qt has the fault; one that fails says that Qt no longer has
it, and the workaround can go. Every case starts a stock window of its own, as
some of them end it. Exit status 77 (skipped) only when the tools it needs are
not installed.
"""
import os
import re
import resource
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "endtoend"))
import desktop_session  # noqa: E402  (found beside the end-to-end scripts)

SKIP = 77
ROOT = "/org/a11y/atspi/accessible/root"
# Long enough for a start or a call beside other tests under the sanitizers;
# every wait gives up early once the stock window has ended.
WAIT = 60.0
# How long a window that does not answer or paint is taken as held: far more
# than an answer or a paint takes, far less than Qt's hold (minutes, or for
# ever).
HELD = 30.0
# What Stock.call returns for a call its time ran out on.
TIMED_OUT = "no answer in time"


class Heard:
    """One event as the listener met it."""

    def __init__(self, event):
        self.kind = event.type
        self.detail = event.detail1
        self.any_data = event.any_data
        try:
            self.path, self.role = event.source.path, event.source.getRoleName()
        except Exception:  # an object gone while heard
            self.path, self.role = "", ""

    def __repr__(self):
        data = self.any_data if isinstance(self.any_data, (str, int)) else type(self.any_data).__name__
        return f"{self.kind}({self.detail}, {data!r}) of the {self.role} {self.path}"


class Stock:
    """A stock window on the reader's session, and what a reader does with it."""

    def __init__(self, process, app, frame, a11y, log):
        import pyatspi
        self.pyatspi = pyatspi
        self.process, self.app, self.frame, self.a11y, self.log = process, app, frame, a11y, log

    def ended(self):
        return self.process.poll() is not None

    def find(self, role, name=None):
        """The first control of the window in the role (and with the name)."""
        stack = [self.frame]
        while stack:
            node = stack.pop(0)
            if node is None:
                continue
            if node.getRole() == role and (name is None or node.name == name):
                return node
            if node.getRole() != self.pyatspi.ROLE_TABLE:  # a table's cells are no controls
                stack += [node.getChildAtIndex(i) for i in range(node.childCount)]
        raise LookupError(f"no {role} named {name!r} in the stock window")

    def listen(self, kinds, enough):
        """The events of the kinds heard until enough(events) holds, the window
        ended or the time was up."""
        from gi.repository import GLib
        heard = []

        def record(event):
            heard.append(Heard(event))
        self.pyatspi.Registry.registerEventListener(record, *kinds)
        try:
            context = GLib.MainContext.default()

            def done():
                while context.iteration(False):
                    pass
                return enough(heard) or self.ended()
            desktop_session.wait_for(done, WAIT)
        finally:
            self.pyatspi.Registry.deregisterEventListener(record, *kinds)
        return heard

    def call(self, path, interface, method, arguments, timeout=WAIT):
        """Sends the call as any process on the bus can; its reply, the error's
        name, or TIMED_OUT."""
        from gi.repository import Gio, GLib
        try:
            return self.a11y.call_sync(self.app.app.bus_name, path, interface, method, arguments, None, 0,
                                       int(timeout * 1000))
        except GLib.Error as error:
            if error.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT):
                return TIMED_OUT
            return Gio.DBusError.get_remote_error(error) or error.message

    def call_without_waiting(self, path, interface, method, arguments, replies):
        """Sends the call and goes on; its reply or error is added to replies
        when it comes, as the GLib main context runs."""
        from gi.repository import Gio
        self.a11y.call(self.app.app.bus_name, path, interface, method, arguments, None, Gio.DBusCallFlags.NONE,
                       2 ** 31 - 1, None, lambda connection, result: replies.append(result))


# The checks: each returns None where it sees the fault, else what it saw instead.

def change_sent_without_the_text(stock):
    label = stock.find(stock.pyatspi.ROLE_LABEL)
    kinds = ("object:property-change:accessible-name", "object:property-change:accessible-description")

    def changes(heard):
        return {kind: [event for event in heard if event.path == label.path and event.kind.startswith(kind)]
                for kind in kinds}
    told = changes(stock.listen(kinds, lambda heard: all(changes(heard).values())))
    texts = [event.any_data for events in told.values() for event in events if isinstance(event.any_data, str)]
    if texts:
        return f"a change carried the new text {texts[0]!r}"
    unheard = [kind for kind, events in told.items() if not events]
    return f"no {unheard} of the changed label was heard" if unheard else None


def shown_state_told_only_as_showing(stock):
    group = stock.find(stock.pyatspi.ROLE_PANEL, "Group")
    label = stock.find(stock.pyatspi.ROLE_LABEL)

    def told(heard, shown):
        return [event for event in heard if event.path == group.path and event.detail == shown]
    # The group hidden and shown again, and all that came with it.
    heard = stock.listen(["object:state-changed:showing", "object:state-changed:visible"],
                         lambda heard: told(heard, 0) and told(heard, 1))
    if not (told(heard, 0) and told(heard, 1)):
        return f"the group hidden and shown, but only {heard} heard"
    visible = [event for event in heard if event.kind.startswith("object:state-changed:visible")]
    reported = [event for event in heard if event.path == label.path]
    return f"told {visible + reported}" if visible or reported else None


def call_ends_the_window(role, interface, method, arguments):
    """A check that the call sent to the first control in the role (the
    application for None), with the arguments arguments(stock) gives, ends the
    stock window."""
    def check(stock):
        path = ROOT if role is None else stock.find(getattr(stock.pyatspi, role)).path
        reply = stock.call(path, interface, method, arguments(stock))
        # The bus's own answer when the window is gone without answering.
        if reply == "org.freedesktop.DBus.Error.NoReply":
            desktop_session.wait_for(stock.ended, WAIT)
        return None if stock.ended() else f"answered {reply}, and the window runs on"
    return check


def range_request_holds_the_window(stock):
    from gi.repository import GLib
    path = stock.find(stock.pyatspi.ROLE_TEXT).path
    stock.call_without_waiting(path, "org.a11y.atspi.Text", "GetRangeExtents",
                               GLib.Variant("(iiu)", (0, 2 ** 31 - 1, 0)), [])
    after = stock.call(path, "org.a11y.atspi.Text", "GetText", GLib.Variant("(ii)", (0, -1)), HELD)
    if stock.ended():
        return f"the window ended ({stock.process.returncode})"
    return None if after == TIMED_OUT else f"the call after it was answered: {after}"


def no_arguments(stock):
    return None


def a_row_past_the_end(stock):
    from gi.repository import GLib
    rows = stock.find(stock.pyatspi.ROLE_TABLE).queryTable().nRows
    return GLib.Variant("(ii)", (rows, 0))


def bounded_ranges_never_answered(stock):
    from gi.repository import GLib
    path = stock.find(stock.pyatspi.ROLE_TEXT).path
    replies = []
    stock.call_without_waiting(path, "org.a11y.atspi.Text", "GetBoundedRanges",
                               GLib.Variant("(iiiiuuu)", (0, 0, 100, 100, 0, 0, 0)), replies)
    # The window answers its calls in turn: once the next is answered, the
    # first was answered before it or never will be.
    after = stock.call(path, "org.a11y.atspi.Text", "GetText", GLib.Variant("(ii)", (0, -1)))
    if isinstance(after, str):
        return f"the call after it was not answered either: {after}"
    context = GLib.MainContext.default()
    desktop_session.wait_for(lambda: not context.iteration(False), WAIT)
    return "it was answered" if replies else None


def late_alt_closes_the_menu_its_chord_opened(stock):
    """Alt+F with a reader that listens for events and is slow to answer for
    each key, as Orca is: whether the menu the chord's shortcut opens is
    closed again by the chord's own Alt."""
    pyatspi = stock.pyatspi

    def said():
        with open(stock.log, errors="replace") as log:
            return log.read()

    def heard(event):
        pass

    def slow_to_answer(key):
        return False
    keys = dict(kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT), mask=pyatspi.allModifiers())
    # The bridge holds the keys back only while a reader listens for events.
    pyatspi.Registry.registerEventListener(heard, "object:state-changed:showing")
    # The answer for each key never comes while this script does not run the
    # main loop: the bridge waits out its time limit for it.
    pyatspi.Registry.registerKeystrokeListener(slow_to_answer, synchronous=True, preemptive=True, **keys)
    try:
        if desktop_session.give_keyboard_to(stock.process.pid, WAIT) is None:
            return "the stock window was not found on the display"
        subprocess.run(["xdotool", "key", "alt+f"], timeout=WAIT)
        if not desktop_session.wait_for(lambda: "menu shown" in said() or stock.ended(), WAIT):
            return "the menu never opened"
        desktop_session.wait_for(lambda: "menu hidden" in said() or stock.ended(), 5.0)
        return None if "menu hidden" in said() else "the menu stayed open"
    finally:
        pyatspi.Registry.deregisterKeystrokeListener(slow_to_answer, **keys)
        pyatspi.Registry.deregisterEventListener(heard, "object:state-changed:showing")


READER_CASES = [
    # (workaround, the fault of Qt 6.4, the stock window's scene, check)
    ("AtSpiBridge", "a name or description change reaches a reader as the object, without the new text", "rename",
     change_sent_without_the_text),
    ("ToldStates, AtSpiBridge::ShownChangeSignals", "a control shown or hidden is told as `showing` only, never as "
     "`visible`, and a change of its shown state that a control reports (covered by another) is not told at all",
     "hide", shown_state_told_only_as_showing),
    ("AdaptorCalls", "Text.GetText with no arguments ends the window", "still",
     call_ends_the_window("ROLE_TEXT", "org.a11y.atspi.Text", "GetText", no_arguments)),
    ("AdaptorCalls", "Properties.GetAll with no arguments ends the window", "still",
     call_ends_the_window(None, "org.freedesktop.DBus.Properties", "GetAll", no_arguments)),
    ("AdaptorCalls", "Text.GetBoundedRanges is never answered", "still", bounded_ranges_never_answered),
    ("AdaptorGuard", "a request for the extents of the range 0 to 2^31 - 1 of a line edit's text holds the window",
     "still", range_request_holds_the_window),
    ("GridAccessible", "asking a table for the extent of a cell in a row past its end (as of a row a search "
     "took away) ends the window", "still",
     call_ends_the_window("ROLE_TABLE", "org.a11y.atspi.Table", "GetRowExtentAt", a_row_past_the_end)),
    ("TToolBar::TakeLateChordAlt", "with a reader listening, the bridge holds each key back until the reader has "
     "answered for it, but not the shortcut of a chord: the Alt of Alt+F comes after the menu the shortcut opened, "
     "which takes it as the key that closes it", "menu", late_alt_closes_the_menu_its_chord_opened),
]


def run_reader_case(window, folder, processes, a11y, scene, check):
    process = desktop_session.start_for_reader([window, scene], folder, processes)
    try:
        found = desktop_session.window_on_bus(process, folder, lambda app: app.get_process_id() == process.pid,
                                              lambda frame: frame.name == "Stock window", WAIT)
        if found is None:
            return "the stock window never reached the bus"
        return check(Stock(process, *found, a11y, os.path.join(folder, desktop_session.PROGRAM_LOG)))
    finally:
        if process.poll() is None:
            process.kill()
        process.wait()
        processes.remove(process)


# The faults of the window system: each case makes the display it needs.

def on_display(display, **variables):
    """The environment of a stock window on the X display, with no session bus
    and nothing of Qt's set but the variables given."""
    env = {name: value for name, value in os.environ.items()
           if not name.startswith("QT_") and name != "DBUS_SESSION_BUS_ADDRESS"}
    return dict(env, DISPLAY=display, QT_QPA_PLATFORM="xcb", ASAN_OPTIONS="detect_leaks=0", **variables)


def window_not_yet_shown_taken_for_the_first_screen(window, processes):
    xvfb, display = desktop_session.start_xvfb("1024x768", "320x200")
    processes.append(xvfb)
    said = subprocess.run([window, "screen"], env=on_display(display + ".1"), capture_output=True, text=True,
                          timeout=WAIT).stdout
    return None if said == "started on 320x200, a window not yet shown on 1024x768\n" else f"it printed {said!r}"


def first_paint(window, env, descriptors, timeout):
    """How the stock window's first paint went with the descriptors it may
    open limited to that many: "painted", "ended" without, or "waits" still
    when the time was up."""
    def limit():
        resource.setrlimit(resource.RLIMIT_NOFILE, (descriptors, resource.getrlimit(resource.RLIMIT_NOFILE)[1]))
    process = subprocess.Popen([window, "paint"], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               preexec_fn=limit, text=True)
    try:
        said = process.communicate(timeout=timeout)[0]
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        return "waits"
    return "painted" if said == "painted\n" else "ended"


def first_paint_waits_for_a_descriptor(window, processes):
    xvfb, display = desktop_session.start_xvfb()
    processes.append(xvfb)
    # The fewest descriptors a window painted without shared memory needs;
    # with shared memory it needs one more, for the image, at the paint. On a
    # busy machine a descriptor Qt holds for a while at start may already be
    # closed by the paint, so one that paints is tried again.
    seen = []
    for _ in range(5):
        fewest = next((descriptors for descriptors in range(4, 64) if first_paint(
            window, on_display(display, QT_XCB_NO_MITSHM="1"), descriptors, WAIT) == "painted"), None)
        if fewest is None:
            return "no window painted, even without shared memory"
        shared = first_paint(window, on_display(display), fewest, HELD)
        if shared == "waits":
            return None
        seen.append(f"with {fewest} descriptors it {shared}")
    return "in shared memory " + ", ".join(seen)


def x_place(window, display):
    """The window's top-left corner on the screen, as the X server has it."""
    info = subprocess.run(["xwininfo", "-display", display, "-id", window], capture_output=True, text=True,
                          timeout=WAIT).stdout
    found = [re.search(key + r":\s+(-?\d+)", info) for key in ("Absolute upper-left X", "Absolute upper-left Y")]
    return None if None in found else tuple(int(match.group(1)) for match in found)


def origin_mapped_by_a_window_moved_as_shown(window, display, processes):
    """Where the X server has the stock window moved as it is first shown, and
    where Qt maps its origin to, once both kept still for a while; None when
    the window ended or did not stand still."""
    process = subprocess.Popen([window, "moved"], env=on_display(display), stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    processes.append(process)

    def places():
        said = re.fullmatch(r"window (\d+), its origin mapped to (-?\d+),(-?\d+)\n", process.stdout.readline())
        if said is None:  # ended, or printed what it should not
            raise desktop_session.ProgramEnded()
        return x_place(said.group(1), display), (int(said.group(2)), int(said.group(3)))
    try:
        return desktop_session.wait_until_still(places, WAIT, still_for=1.0)
    except desktop_session.ProgramEnded:
        return None
    finally:
        process.kill()
        process.wait()
        processes.remove(process)


def window_moved_as_shown_believed_where_made(window, processes):
    xvfb, display = desktop_session.start_xvfb()
    processes.append(xvfb)
    processes.append(subprocess.Popen(["openbox"], env=on_display(display), stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL, start_new_session=True))
    if not desktop_session.wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in subprocess.run(
            ["xprop", "-display", display, "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True,
            text=True).stdout, WAIT):
        return "openbox did not start"
    # Qt misses the move in a race with the window manager, about every other
    # window: one that shows it is enough.
    tries = 10
    for _ in range(tries):
        seen = origin_mapped_by_a_window_moved_as_shown(window, display, processes)
        if seen is None or seen[0] != (400, 300):
            return f"the window did not stand still at 400,300: {seen}"
        if seen[1] != seen[0]:
            return None
    return f"in each of {tries} windows Qt mapped the origin to where the window stands, 400,300"


DISPLAY_CASES = [
    # (workaround, the fault of Qt 6.4, check)
    ("PinToScreen", "on the second of two X screens, a window not yet shown whose middle lies beyond it is taken "
     "for one on the display's first screen", window_not_yet_shown_taken_for_the_first_screen),
    ("ScreenCentre", "under a window manager, a window without its frame moved as it is first shown (after its "
     "native window was made, before it was mapped) has its origin mapped to where it was made, in a race with the "
     "window manager", window_moved_as_shown_believed_where_made),
    ("QT_XCB_NO_MITSHM under scarce descriptors", "under the fewest descriptors a window needs, its first paint "
     "in shared memory waits forever for the image's descriptor", first_paint_waits_for_a_descriptor),
]


def report(workaround, fault, started, seen_instead):
    took = f"{time.monotonic() - started:.1f} s"
    if seen_instead is None:
        print(f"ok: {workaround}: {fault} ({took})")
        return True
    print(f"FAIL: {workaround}: {fault}: not seen, {seen_instead} ({took}). Has Qt mended it? "
          f"Then {workaround} can go (docs/qt-workarounds.md).")
    return False


def main():
    window = os.path.abspath(sys.argv[1])
    missing = desktop_session.missing_tools(["Xvfb", "openbox", "xprop", "xwininfo", "xdotool"], reader=True)
    if missing:
        print("skipped: not installed: " + ", ".join(missing))
        return SKIP

    failures = 0
    for workaround, fault, check in DISPLAY_CASES:
        started, processes, folder = time.monotonic(), [], tempfile.mkdtemp(prefix="qt-faults-display-")
        try:
            failures += not report(workaround, fault, started, check(window, processes))
        finally:
            desktop_session.stop(processes, folder)

    processes = []
    folder = tempfile.mkdtemp(prefix="qt-faults-reader-")
    try:
        if not desktop_session.start_reader_session(folder, processes):
            print("FAIL: the accessibility bus or its registry did not start")
            return 1
        from gi.repository import Gio
        a11y = Gio.DBusConnection.new_for_address_sync(
            Gio.bus_get_sync(Gio.BusType.SESSION).call_sync(
                "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, None, 0, 5000).unpack()[0],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        for workaround, fault, scene, check in READER_CASES:
            started = time.monotonic()
            failures += not report(workaround, fault, started,
                                   run_reader_case(window, folder, processes, a11y, scene, check))
        return 1 if failures else 0
    finally:
        desktop_session.stop(processes, folder)


if __name__ == "__main__":
    sys.exit(main())
