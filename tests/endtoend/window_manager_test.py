#!/usr/bin/python3
"""The program under a window manager, as most desktops run it.

Starts the built program on a virtual X screen managed by openbox, with or
without a screen reader's accessibility bus (--accessibility), and checks,
once the window manager has settled, that the main window stands centred on
the screen and where the window system puts what the program places by its
window's place:
the File menu opens under its button, the serving list under its box, and a
drag of the painted title bar moves the window by the pointer's distance.
Places are read from the X server, as a user sees them.

Exit status 77 (skipped) only when the tools it needs are not installed.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

import desktop_session

SKIP = 77

# The main window's layout, in pixels from its top-left corner: the sizing
# frame, the painted title bar, the tool bar, and the right pane's width.
FRAME = 4
TITLE_BAR = 19
TOOL_BAR = 22
RIGHT_PANE = 272
# The serving box on the label page, from the right pane's top-left corner.
SERVING_BOX = (7 + 55, 26 + 38, 121, 19)
# Where the main window's top-left corner stands, centred on the 1280 x 1024 screen.
CENTRED = ((1280 - 753) // 2, (1024 - 497) // 2)
# How far from the expected place a window may stand (rounding of the centre).
SLACK = 1


def xdotool(*arguments):
    return subprocess.run(["xdotool", *map(str, arguments)], capture_output=True, text=True, timeout=10).stdout


def place_of(window):
    """The window's top-left corner and size on the screen, as the X server has
    them; None once the window is gone (the splash, at the end of the start)."""
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True, timeout=10).stdout
    found = [re.search(key + r":\s+(-?\d+)", info)
             for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
    return None if None in found else tuple(int(match.group(1)) for match in found)


def framed(window):
    """Whether the window manager has framed the window (it announces the frame's extents)."""
    return "_NET_FRAME_EXTENTS(CARDINAL)" in subprocess.run(
        ["xprop", "-id", window, "_NET_FRAME_EXTENTS"], capture_output=True, text=True, timeout=10).stdout


def settled_place(window):
    """The window's place once the window manager has framed it and it has
    stood still for half a second; None if that never came."""
    return desktop_session.wait_until_still(lambda: place_of(window) if framed(window) else None)


def windows_of(pid):
    return xdotool("search", "--onlyvisible", "--pid", pid).split()


def new_window(pid, known):
    """Waits for a window of the program that was not shown before."""
    return desktop_session.wait_for(lambda: next((w for w in windows_of(pid) if w not in known), None), 5)


def near(actual, expected):
    return all(abs(a - e) <= SLACK for a, e in zip(actual, expected))


def check(what, actual, expected):
    if near(actual, expected):
        print(f"{what}: at {actual}")
        return 0
    print(f"FAIL: {what}: at {actual}, expected {expected}")
    return 1


def popup_place(pid, what, click_at, expected):
    """Clicks at a point that opens a pop-up window, checks where the pop-up
    opens and closes it with Escape; the number of failures."""
    known = windows_of(pid)
    xdotool("mousemove", "--sync", *click_at)
    xdotool("click", 1)
    popup = new_window(pid, known)
    if popup is None:
        print(f"FAIL: the {what} did not open")
        failures = 1
    else:
        failures = check(what, place_of(popup)[:2], expected)
    xdotool("key", "Escape")
    desktop_session.wait_for(lambda: popup not in windows_of(pid), 5)
    return failures


def main():
    program, data = sys.argv[1], sys.argv[2]
    accessibility = "--accessibility" in sys.argv[3:]
    missing = desktop_session.missing_tools(["Xvfb", "openbox", "xdotool", "xwininfo"], reader=accessibility)
    if missing:
        print("skipped: not installed: " + ", ".join(missing))
        return SKIP

    processes = []
    folder = tempfile.mkdtemp(prefix="quorvel-wm-")
    try:
        # The size the reports were made on: the window centred at 263, 263.
        xvfb, display = desktop_session.start_xvfb("1280x1024")
        processes.append(xvfb)
        os.environ["DISPLAY"] = display
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", ASAN_OPTIONS="detect_leaks=0")
        if accessibility:
            bus, address = desktop_session.start_session_bus()
            processes.append(bus)
            runtime = os.path.join(folder, "runtime")
            os.mkdir(runtime, 0o700)
            os.environ.update({"DBUS_SESSION_BUS_ADDRESS": address, "XDG_RUNTIME_DIR": runtime})
            launcher = desktop_session.start_accessibility_bus(runtime)
            if launcher is None:
                print("FAIL: the accessibility bus or its registry did not start")
                return 1
            processes.append(launcher)
            env.update(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        else:
            env.pop("DBUS_SESSION_BUS_ADDRESS", None)
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "0"

        processes.append(subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                          start_new_session=True))
        wm_up = desktop_session.wait_for(
            lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in subprocess.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout, 10)
        if not wm_up:
            print("FAIL: openbox did not start")
            return 1

        os.symlink(data, os.path.join(folder, "Quorvel.cds"))
        run = subprocess.Popen([program], cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processes.append(run)

        def main_window():
            return next((w for w in windows_of(run.pid) if (place_of(w) or ())[2:] == (753, 497)), None)
        window = desktop_session.wait_for(main_window, 20)
        if window is None:
            print("FAIL: the main window was not shown")
            return 1
        # Measured once the window manager has settled: it has framed the
        # window and the window has stood still for half a second.
        place = settled_place(window)
        if place is None:
            print("FAIL: the window manager did not settle the main window")
            return 1
        x, y, width, _ = place
        failures = check("main window, centred on the screen", (x, y), CENTRED)

        # The File menu: pressed at its button, it opens at the button's bottom-left corner.
        tool_bar_top = y + FRAME + TITLE_BAR
        failures += popup_place(run.pid, "File menu", (x + FRAME + 10, tool_bar_top + TOOL_BAR // 2),
                                (x + FRAME, tool_bar_top + TOOL_BAR))

        # The serving list: its drop-down button opens it right under the box.
        box_x = x + width - FRAME - RIGHT_PANE + SERVING_BOX[0]
        box_y = tool_bar_top + TOOL_BAR + SERVING_BOX[1]
        failures += popup_place(run.pid, "serving list", (box_x + SERVING_BOX[2] - 5, box_y + SERVING_BOX[3] // 2),
                                (box_x, box_y + SERVING_BOX[3]))

        # A quick first drag of the title bar, up and to the left. The window
        # system takes the drag over at the pointer's first step, which is a
        # pixel, as a hand's first step is.
        grip_x, grip_y = x + 300, y + FRAME + TITLE_BAR // 2
        xdotool("mousemove", "--sync", grip_x, grip_y)
        xdotool("mousedown", 1)
        xdotool("mousemove", "--sync", grip_x - 1, grip_y)
        time.sleep(0.2)
        for step in range(1, 6):
            xdotool("mousemove", grip_x - 30 * step, grip_y - 20 * step)
        xdotool("mouseup", 1)
        moved = desktop_session.wait_for(lambda: (lambda p: p if near(p, (x - 150, y - 100)) else None)(
            place_of(window)[:2]), 5) or place_of(window)[:2]
        failures += check("window after a drag by -150, -100", moved, (x - 150, y - 100))
        return 1 if failures else 0
    finally:
        desktop_session.stop(processes, folder)


if __name__ == "__main__":
    sys.exit(main())
