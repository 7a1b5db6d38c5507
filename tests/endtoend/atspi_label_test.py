#!/usr/bin/python3
"""A screen reader's view of the running program, through AT-SPI.

Starts the built program on a virtual X screen with its own D-Bus session and
accessibility bus, searches for one food as a user does, and reads the label
page as a reader does: each row's caption and the amount and percent it names.
They must be what the window shows for that food. With --dump, prints the tree
of the main window instead, as a reader walks it.

Exit status 77 (skipped) only when the tools it needs are not installed.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile

import desktop_session

SKIP = 77

# Watermelon, raw, in its first household measure, as the label shows it.
FOOD_SEARCH = "watermelon raw"
EXPECTED_ROWS = {
    "Calories": ["46.2", "Calories from Fat 2.1"],
    "Total Fat": ["0.23g", "0.4%"],
    "Sodium": ["1.54mg", "0.1%"],
}


def missing_tools():
    tools = ["Xvfb", "dbus-daemon", "dbus-send", "xdotool", "/usr/libexec/at-spi-bus-launcher"]
    missing = [tool for tool in tools if shutil.which(tool) is None and not os.access(tool, os.X_OK)]
    try:
        import pyatspi  # noqa: F401  (imported again once the buses run)
    except ImportError:
        missing.append("python3-pyatspi")
    return missing


def wait_for(what, timeout=10.0):
    from gi.repository import GLib  # installed with pyatspi, which missing_tools checks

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


def main():
    program, data = sys.argv[1], sys.argv[2]
    options = sys.argv[3:]
    missing = missing_tools()
    if missing:
        print("skipped: the AT-SPI tools are not installed: " + ", ".join(missing))
        return SKIP

    processes = []
    folder = tempfile.mkdtemp(prefix="quorvel-atspi-")
    try:
        xvfb, display = desktop_session.start_xvfb()
        processes.append(xvfb)
        bus, address = desktop_session.start_session_bus()
        processes.append(bus)
        # The accessibility bus's socket goes into the test's own folder, not one
        # shared by display number with other runs.
        runtime = os.path.join(folder, "runtime")
        os.mkdir(runtime, 0o700)
        os.environ.update({"DISPLAY": display, "DBUS_SESSION_BUS_ADDRESS": address, "XDG_RUNTIME_DIR": runtime})
        launcher = desktop_session.start_accessibility_bus(runtime)
        if launcher is None:
            print("FAIL: the accessibility bus or its registry did not start")
            return 1
        processes.append(launcher)
        import pyatspi

        os.symlink(data, os.path.join(folder, "Quorvel.cds"))
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   ASAN_OPTIONS="detect_leaks=0")
        processes.append(subprocess.Popen([program], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL))

        def main_frame():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                # The application is named by its display name, "Quorvel" once the title is set.
                if app is None or app.name.lower() != "quorvel":
                    continue
                for j in range(app.childCount):
                    frame = app.getChildAtIndex(j)
                    if frame is not None and frame.getRole() == pyatspi.ROLE_FRAME and shown(frame, pyatspi):
                        if any(n.name == "StatusBar1" or n.getRole() == pyatspi.ROLE_STATUS_BAR
                               for n in descendants(frame)):
                            return frame
            return None

        frame = wait_for(main_frame, 20)
        if frame is None:
            desktop = pyatspi.Registry.getDesktop(0)
            seen = []
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None:
                    seen.append((app.name, [(f.name, f.getRoleName(), shown(f, pyatspi)) for f in
                                            (app.getChildAtIndex(j) for j in range(app.childCount)) if f is not None]))
            print("FAIL: the main window never reached the accessibility bus; seen:", seen)
            return 1

        search = next((n for n in descendants(frame) if n.getRole() == pyatspi.ROLE_TEXT and n.name == "Search:"), None)
        if search is None:
            print("FAIL: no search box named Search:")
            return 1
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(processes[-1].pid)],
                                capture_output=True, text=True, timeout=10).stdout.split()
        subprocess.run(["xdotool", "windowfocus", "--sync", window[-1]], timeout=10)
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
        for process in reversed(processes):
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except (PermissionError, ProcessLookupError):
                process.kill()
            process.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
