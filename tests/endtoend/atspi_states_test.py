#!/usr/bin/python3
"""What a screen reader keeps of the running program from its events alone.

A reader asks for a control's states, name and text once and then keeps them,
changing them only when an event tells it to. This script keeps the windows'
`showing` and `visible` states, names and texts that way through a blind
user's keyboard session (a search, the food list, the serving list opened and
closed, both page switches and back, every page of the about box), and after
each step compares what it kept with a fresh look at every control of the
windows shown. It also fails a step in which a control's shown state is told
more than once. --verbose prints the events of each step.

Exit status 77 (skipped) only when the tools it needs are not installed.
"""
import subprocess
import sys
import tempfile

import atspi_label_test as reader
import desktop_session

SKIP = 77

# The session: each step's xdotool arguments.
SESSION = [
    ("type a search", ["type", "watermelon"]),
    ("Enter in the search box", ["key", "Return"]),
    ("Ctrl+Tab into the list", ["key", "ctrl+Tab"]),
    ("Down in the list", ["key", "Down"]),
    ("Ctrl+Shift+Tab out of the list", ["key", "ctrl+shift+Tab"]),
    ("Shift+Tab to the serving box", ["key", "shift+Tab"]),
    ("Alt+Down opens the serving list", ["key", "alt+Down"]),
    ("Down in the open list", ["key", "Down"]),
    ("Escape closes the list", ["key", "Escape"]),
    ("Shift+Tab to the page buttons", ["key", "shift+Tab"]),
    ("Space on Vitamins", ["key", "space"]),
    ("Left to the label page", ["key", "Left"]),
    ("Right to the vitamins page", ["key", "Right"]),
    ("Shift+Tab to Label", ["key", "shift+Tab"]),
    ("Space on Label", ["key", "space"]),
    ("Alt+H", ["key", "alt+h"]),
    ("Enter on About", ["key", "Return"]),
] + [step for link in ("Credits", "FAQ", "Revision History", "Database", "Suggestions")
     for step in ((f"Tab to {link}", ["key", "Tab"]), (f"Space on {link}", ["key", "space"]))] + [
    ("Shift+Tab back to About", ["key", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab"]),
    ("Space on About", ["key", "space"]),
    ("Escape closes the box", ["key", "Escape"]),
]


def key_of(node):
    return node.path


def items_told_by_their_list(node, pyatspi):
    return node.getRole() in (pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE)


def walk(node, pyatspi):
    """The node and every control below it, but the items of lists."""
    yield node
    if items_told_by_their_list(node, pyatspi):
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, pyatspi)


def fresh(node, pyatspi):
    """What a reader reads of the node when it asks."""
    try:
        node.clearCache()
    except Exception:
        pass
    states = node.getState()
    text = None
    try:
        text_interface = node.queryText()
        text = text_interface.getText(0, -1)
    except NotImplementedError:
        pass
    return {"showing": states.contains(pyatspi.STATE_SHOWING), "visible": states.contains(pyatspi.STATE_VISIBLE),
            "name": node.name, "text": text}


class KeepingReader:
    """Keeps each control as it first met it, changed by events alone."""

    # As a reader listens: Qt's bridge sends a combo box's new name only to
    # those who listen for value changes too.
    KINDS = ("object:state-changed:showing", "object:state-changed:visible", "object:property-change:accessible-name",
             "object:property-change:accessible-value", "object:text-changed:insert", "object:text-changed:delete",
             "object:state-changed:focused")

    def __init__(self, pyatspi):
        self.pyatspi = pyatspi
        self.kept = {}
        self.heard = []
        self.events = []
        pyatspi.Registry.registerEventListener(self.record, *self.KINDS)

    def record(self, event):
        self.heard.append(event)

    def apply(self, event):
        try:
            path = key_of(event.source)
        except Exception:
            return
        self.events.append((event.type, path, event.detail1, event.any_data if isinstance(event.any_data, str) else ""))
        kept = self.kept.get(path)
        if kept is None:
            return  # not met yet: it is read as it is met
        kind = event.type
        if kind.startswith("object:state-changed:showing"):
            kept["showing"] = event.detail1 == 1
        elif kind.startswith("object:state-changed:visible"):
            kept["visible"] = event.detail1 == 1
        elif kind.startswith("object:property-change:accessible-name"):
            # Qt's bridge sends a combo box's new name as the object: a reader
            # then forgets the name it kept and asks again (libatspi does).
            kept["name"] = event.any_data if isinstance(event.any_data, str) else fresh(event.source, self.pyatspi)["name"]
        elif kind.startswith("object:text-changed:insert") and kept["text"] is not None:
            text, offset = kept["text"], event.detail1
            kept["text"] = text[:offset] + event.any_data + text[offset:]
        elif kind.startswith("object:text-changed:delete") and kept["text"] is not None:
            text, offset = kept["text"], event.detail1
            kept["text"] = text[:offset] + text[offset + event.detail2:]

    def settle(self):
        """Takes the events of one step, in order."""
        self.events = []
        for event in reader.Listener.take(self):
            self.apply(event)
        return self.events

    def meet(self, window):
        for node in walk(window, self.pyatspi):
            self.kept.setdefault(key_of(node), fresh(node, self.pyatspi))

    def faults(self, windows, step):
        found = []
        for window in windows:
            for node in walk(window, self.pyatspi):
                path = key_of(node)
                kept = self.kept.get(path)
                if kept is None:
                    continue
                now = fresh(node, self.pyatspi)
                for what in ("showing", "visible"):
                    if kept[what] != now[what]:
                        found.append(f"{step}: {node.getRoleName()} {now['name']!r} kept as {what} {kept[what]}")
                if now["showing"] and kept["name"] != now["name"]:
                    found.append(f"{step}: {node.getRoleName()} kept named {kept['name']!r}, named {now['name']!r}")
                if now["showing"] and kept["text"] != now["text"]:
                    found.append(f"{step}: {node.getRoleName()} {now['name']!r} kept reading {kept['text']!r}, "
                                 f"reads {now['text']!r}")
        told = [(kind, path) for kind, path, _, _ in self.events if kind.startswith("object:state-changed:showing")]
        twice = sorted({path for kind, path in told if told.count((kind, path)) > 1})
        if twice:
            found.append(f"{step}: shown state told more than once for {twice}")
        return found


def windows_shown(app, pyatspi):
    found = []
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.getRole() in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG) and \
                window.getState().contains(pyatspi.STATE_SHOWING):
            found.append(window)
    return found


def main():
    program, data = sys.argv[1], sys.argv[2]
    verbose = "--verbose" in sys.argv[3:]
    missing = desktop_session.missing_tools(["Xvfb", "xdotool"], reader=True)
    if missing:
        print("skipped: the AT-SPI tools are not installed: " + ", ".join(missing))
        return SKIP

    processes = []
    folder = tempfile.mkdtemp(prefix="quorvel-atspi-states-")
    try:
        started = desktop_session.start_reader_desktop(program, data, folder, processes)
        if started is None:
            return 1
        program_process, app, _ = started
        import pyatspi

        desktop_session.give_keyboard_to(program_process.pid)
        frame = windows_shown(app, pyatspi)[0]
        search = next(n for n in reader.descendants(frame) if n.getRole() == pyatspi.ROLE_TEXT and n.name == "Search:")

        keeper = KeepingReader(pyatspi)
        search.queryComponent().grabFocus()
        keeper.settle()
        failures = []
        for step, command in SESSION:
            for window in windows_shown(app, pyatspi):
                keeper.meet(window)
            subprocess.run(["xdotool", command[0], "--delay", "60", *command[1:]], timeout=20)
            events = keeper.settle()
            if verbose:
                print(f"== {step}")
                for event in events:
                    print("   ", event)
            shown = windows_shown(app, pyatspi)
            if step.startswith("Space on Credits") and not any(w.getRole() == pyatspi.ROLE_DIALOG for w in shown):
                failures.append(f"{step}: the about box is not there")
            failures += keeper.faults(shown, step)
        for failure in failures:
            print("FAIL: " + failure)
        return 1 if failures else 0
    finally:
        desktop_session.stop(processes, folder)


if __name__ == "__main__":
    sys.exit(main())
