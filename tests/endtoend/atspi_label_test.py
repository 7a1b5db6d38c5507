#!/usr/bin/python3
"""A screen reader's view of the running program, through AT-SPI.

Starts the built program on a virtual X screen with its own D-Bus session and
accessibility bus, searches for one food as a user does, and reads the label
page as a reader does: each row's caption and the amount and percent it names.
They must be what the window shows for that food. With --dump, prints the tree
of the main window instead, as a reader walks it. With --session, goes through
a blind user's keyboard session instead (search, the list, the serving box
and its list, the vitamins page, the about box) with an event listener, and checks what a
reader hears at each step; --verbose prints it.

Exit status 77 (skipped) only when the tools it needs are not installed.
"""
import subprocess
import sys
import tempfile
import time

import desktop_session

SKIP = 77

# Watermelon, raw, in its first household measure, as the label shows it.
FOOD_SEARCH = "watermelon raw"
EXPECTED_ROWS = {
    "Calories": ["46.2", "Calories from Fat 2.1"],
    "Total Fat": ["0.23g", "0.4%"],
    "Sodium": ["1.54mg", "0.1%"],
}


def wait_for(what, timeout=10.0):
    from gi.repository import GLib  # installed with pyatspi, which desktop_session.missing_tools checks

    # An object freed while it is walked (the splash window at the end of the
    # start) answers with an AT-SPI error: look again.
    return desktop_session.wait_for(what, timeout, GLib.Error)


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def placed(node, pyatspi):
    """Whether each step from the node up to its window is among its parent's
    children: a reader that follows the focus speaks where it is from that way."""
    for _ in range(64):
        if node.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG):
            return True
        parent = node.parent
        if parent is None or parent.getRole() == pyatspi.ROLE_APPLICATION or node.getIndexInParent() < 0:
            return False
        node = parent
    return False


def shown(node, pyatspi):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def dump(node, pyatspi, depth=0):
    states = node.getState()
    marks = "" if states.contains(pyatspi.STATE_SHOWING) else " (hidden)"
    labels = [r.getTarget(0).name for r in node.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
    extra = " labelled by " + ", ".join(labels) if labels else ""
    description = f" [{node.description}]" if node.description else ""
    print(f"{'  ' * depth}{node.getRoleName()}: {node.name!r}{description}{extra}{marks}")
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            dump(child, pyatspi, depth + 1)


def read_rows(frame, pyatspi):
    """Each shown caption of the label page with the names of what it labels."""
    rows = {}
    for node in descendants(frame):
        if node.getRole() != pyatspi.ROLE_LABEL or not shown(node, pyatspi):
            continue
        named = [r.getTarget(i) for r in node.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABEL_FOR
                 for i in range(r.getNTargets())]
        if named:
            rows[node.name] = [target.name for target in named]
    return rows


class Listener:
    """What a reader hears: the focus moving and names and values changing."""

    KINDS = ("object:state-changed:focused", "object:property-change:accessible-name",
             "object:property-change:accessible-value", "object:property-change:accessible-description")

    def __init__(self, pyatspi):
        self.pyatspi = pyatspi
        self.heard = []
        pyatspi.Registry.registerEventListener(self.record, *self.KINDS)

    def record(self, event):
        try:
            if event.type.startswith("object:state-changed:focused"):
                if event.detail1 != 1:
                    return
                self.heard.append(("focus", event.source.getRoleName(), event.source.name, event.source.path))
                if not placed(event.source, self.pyatspi):
                    self.heard.append(("unplaced", event.source.getRoleName(), event.source.name, event.source.path))
            elif event.type.startswith("object:property-change:accessible-"):
                # A reader speaks the text the event carries, not what it may read back later.
                kind = "name" if event.type.startswith("object:property-change:accessible-name") else "description"
                said = event.any_data if isinstance(event.any_data, str) else f"<not a text: {event.any_data!r}>"
                self.heard.append((kind, event.source.getRoleName(), said, event.source.path))
            else:
                self.heard.append(("value", event.source.getRoleName(), event.source.name, event.source.path))
        except Exception as error:  # an object gone while heard still counts as heard
            self.heard.append(("gone", event.type, str(error), ""))

    def take(self, quiet=0.4, timeout=5.0):
        """The events of one step: those that arrive until none has come for a while."""
        from gi.repository import GLib

        context = GLib.MainContext.default()
        deadline = time.monotonic() + timeout
        count, last_change = -1, time.monotonic()
        while time.monotonic() < deadline:
            while context.iteration(False):
                pass
            if len(self.heard) != count:
                count, last_change = len(self.heard), time.monotonic()
            elif time.monotonic() - last_change >= quiet:
                break
            time.sleep(0.02)
        heard, self.heard = self.heard, []
        return heard


def after_search(heard):
    count = [name for kind, role, name, _ in heard if kind == "name" and name.endswith(" Items Found")]
    values = [name for kind, role, name, _ in heard if kind == "name" and role == "label"]
    if count != ["2 Items Found"]:
        return f"the count heard as {count}"
    # A reader speaks a description change of the focused control: the search box.
    described = [name for kind, role, name, _ in heard
                 if kind == "description" and role == "text" and name.endswith(" Items Found")]
    if described != ["2 Items Found"]:
        return f"the count heard in the search box as {described}"
    if len(values) < 10:
        return f"only {values} heard changing on the label"
    return None


def after_serving_change(heard):
    measures = [name for kind, role, name, _ in heard if kind == "name" and role == "combo box"]
    calories = [name for kind, role, name, _ in heard if kind == "description" and role == "combo box"]
    if len(measures) != 1 or len(calories) != 1 or not calories[0].startswith("Calories "):
        return f"the new serving heard as {measures}, its calories as {calories}"
    return None


def line_as_spoken(node, pyatspi):
    """The line at the caret as a reader speaks it: at the end of the text it
    asks for the line at the last character, and speaks the parts of the line
    its attribute runs cover (it splits the line into runs by language)."""
    text = node.queryText()
    count = text.characterCount
    line, start, end = text.getTextAtOffset(min(text.caretOffset, max(count - 1, 0)), pyatspi.TEXT_BOUNDARY_LINE_START)
    covered, offset = start, start
    while offset < end:
        _, _, run_end = text.getAttributeRun(offset, False)
        covered = max(covered, min(run_end, end))
        offset = max(run_end, offset + 1)
    return line[:covered - start]


def range_extents_answered(node, pyatspi):
    """A range reaching far past the text is answered at once (within the bus's
    call timeout), as the range of the whole text."""
    text = node.queryText()
    whole = text.getRangeExtents(0, text.characterCount, pyatspi.DESKTOP_COORDS)
    try:
        widest = text.getRangeExtents(0, 2**31 - 1, pyatspi.DESKTOP_COORDS)
    except Exception as error:
        return f"the range 0 to 2^31-1 unanswered: {error}"
    if tuple(widest) != tuple(whole) or whole[2] <= 0:
        return f"the range 0 to 2^31-1 measured {tuple(widest)}, the whole text {tuple(whole)}"
    return None


def nothing_changed(heard):
    changes = [event[:3] for event in heard if event[0] in ("name", "description", "value")]
    return f"heard changes where nothing changed: {changes}" if changes else None


# The scripted session of a blind user: each step's xdotool command, the
# focus events a reader must hear for it in order, as (role, name), and what
# else must hold of what is heard.
ABOUT_TAB_ORDER = ["Credits", "FAQ", "Revision History", "Database", "Suggestions",
                   "http://www.quorvel.example.org", "http://www.nal.usda.gov/fnic/foodcomp"]
SESSION = [
    ("type a search", ["type", "watermelon"], [], nothing_changed),
    ("Enter in the search box", ["key", "Return"], [], after_search),
    ("Ctrl+Tab into the list", ["key", "ctrl+Tab"], [("table", "Food Item")], nothing_changed),
    ("Down in the list", ["key", "Down"], [("table cell", "Watermelon, raw")], after_serving_change),
    ("Ctrl+Shift+Tab out of the list", ["key", "ctrl+shift+Tab"], [("text", "Search:")], nothing_changed),
    # The focus in the serving box is the box's, as in Qt's editable combo box: a
    # reader told of its line edit speaks the box twice, as context and as itself.
    ("Shift+Tab to the serving box", ["key", "shift+Tab"], [("combo box", "1 cup, balls")], nothing_changed),
    ("Down in the serving box", ["key", "Down"], [], after_serving_change),
    # The open list holds the keyboard: the reader follows its current row, then the box again.
    ("Alt+Down opens the serving list", ["key", "alt+Down"], [("list item", "1 cup, diced")], nothing_changed),
    ("Down in the open list", ["key", "Down"], [("list item", '1 melon (15" long x 7-1/2" dia)')],
     after_serving_change),
    ("Escape closes the list", ["key", "Escape"], [("combo box", '1 melon (15" long x 7-1/2" dia)')], nothing_changed),
    ("Shift+Tab to the page buttons", ["key", "shift+Tab"], [("page tab", "Vitamins")], nothing_changed),
    ("Space on Vitamins", ["key", "space"], [], nothing_changed),
    ("Alt+H", ["key", "alt+h"], [("menu item", "About")], nothing_changed),
    # The menu gives the focus back before the box takes it; the box's pages,
    # named while it is built, are no change a reader hears.
    ("Enter on About", ["key", "Return"], [("page tab", "Vitamins"), ("link", "About")], nothing_changed),
] + [("Tab", ["key", "Tab"], [("link", name)], nothing_changed) for name in ABOUT_TAB_ORDER] + [
    ("Tab", ["key", "Tab"], [("push button", "OK")], nothing_changed),
    ("Tab", ["key", "Tab"], [("link", "About")], nothing_changed),
    ("Escape", ["key", "Escape"], [], nothing_changed),
]


# The steps after which the focused text is read, by its name: its line at the
# caret must be spoken whole.
READ_AT_CARET = {"type a search": "Search:", "Shift+Tab to the serving box": "Serving"}


def session(frame, search, pyatspi, verbose):
    """Goes through the session; returns what went wrong, one line each."""
    texts = {node.name: node for node in descendants(frame) if node.getRole() == pyatspi.ROLE_TEXT}
    listener = Listener(pyatspi)
    search.queryComponent().grabFocus()
    listener.take()
    failures = []
    for step, command, expected, check in SESSION:
        subprocess.run(["xdotool", command[0], "--delay", "30", *command[1:]], timeout=10)
        heard = listener.take()
        if verbose:
            print(f"== {step}")
            for event in heard:
                print("   ", event[:3])
        focus = [(role, name) for kind, role, name, _ in heard if kind == "focus"]
        if focus != expected:
            failures.append(f"{step}: focus heard on {focus}, expected {expected}")
        # The serving box's new measure (its name) and new calories (its description) are two changes.
        changed = [(kind, path) for kind, _, _, path in heard if kind in ("name", "description")]
        twice = {change for change in changed if changed.count(change) > 1}
        if twice:
            failures.append(f"{step}: heard more than once: {[e[:3] for e in heard if (e[0], e[3]) in twice]}")
        unplaced = [event[1:3] for event in heard if event[0] == "unplaced"]
        if unplaced:
            failures.append(f"{step}: focus on objects a reader cannot place under their window: {unplaced}")
        gone = [event for event in heard if event[0] == "gone"]
        if gone:
            failures.append(f"{step}: events of objects gone: {gone}")
        problem = check(heard) if check else None
        if problem:
            failures.append(f"{step}: {problem}")
        if step in READ_AT_CARET:
            node = texts[READ_AT_CARET[step]]
            whole, spoken = node.queryText().getText(0, -1), line_as_spoken(node, pyatspi)
            if not whole or spoken != whole:
                failures.append(f"{step}: the line at the caret spoken as {spoken!r}, the box holds {whole!r}")
    # Last, as a program that fails it stays busy long after.
    problem = range_extents_answered(search, pyatspi)
    if problem:
        failures.append(f"at the end: {problem}")
    return failures


def main():
    program, data = sys.argv[1], sys.argv[2]
    options = sys.argv[3:]
    missing = desktop_session.missing_tools(["Xvfb", "xdotool"], reader=True)
    if missing:
        print("skipped: the AT-SPI tools are not installed: " + ", ".join(missing))
        return SKIP

    processes = []
    folder = tempfile.mkdtemp(prefix="quorvel-atspi-")
    try:
        started = desktop_session.start_reader_desktop(program, data, folder, processes)
        if started is None:
            return 1
        program_process, _, frame = started
        import pyatspi

        search = next((n for n in descendants(frame) if n.getRole() == pyatspi.ROLE_TEXT and n.name == "Search:"), None)
        if search is None:
            print("FAIL: no search box named Search:")
            return 1
        desktop_session.give_keyboard_to(program_process.pid)
        if "--session" in options:
            failures = session(frame, search, pyatspi, "--verbose" in options)
            for failure in failures:
                print("FAIL: " + failure)
            return 1 if failures else 0
        search.queryComponent().grabFocus()
        subprocess.run(["xdotool", "type", "--delay", "5", FOOD_SEARCH], timeout=10)
        subprocess.run(["xdotool", "key", "Return"], timeout=10)

        def status():
            bar = next((n for n in descendants(frame) if n.getRole() == pyatspi.ROLE_STATUS_BAR), None)
            panel = bar.getChildAtIndex(0) if bar is not None else None
            return panel is not None and panel.name == "1 Items Found" and panel.name
        if not wait_for(status, 10):
            print("FAIL: the status bar never read 1 Items Found")
            return 1

        if "--dump" in options:
            dump(frame, pyatspi)
            return 0

        rows = wait_for(lambda: (lambda r: r if r.get("Total Fat", [""])[0] == EXPECTED_ROWS["Total Fat"][0] else None)(
            read_rows(frame, pyatspi)), 10) or read_rows(frame, pyatspi)
        failures = 0
        for caption, expected in EXPECTED_ROWS.items():
            heard = rows.get(caption)
            if heard != expected:
                print(f"FAIL: {caption}: heard {heard}, the window shows {expected}")
                failures += 1
            else:
                print(f"{caption}, {', '.join(heard)}")
        return 1 if failures else 0
    finally:
        desktop_session.stop(processes, folder)


if __name__ == "__main__":
    sys.exit(main())
