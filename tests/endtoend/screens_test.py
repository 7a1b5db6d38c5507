#!/usr/bin/python3
"""Where the main window stands on the screens a user may have.

Starts the built program on virtual X displays without a window manager, so
that the window stands where the program puts it, and reads its place from
the X server:

- a screen whose work area, announced through _NET_WORKAREA, leaves room for a
  desktop panel: the window is centred on the whole screen, and moved into the
  work area only where the panel would cut it;
- the second screen of a display of two (":N.1"), each a desktop of its own:
  the window is centred on and bounded by the screen it was started on.

Exit status 77 (skipped) only when the tools it needs are not installed.
"""
import os
import re
import subprocess
import sys
import tempfile

import desktop_session

SKIP = 77

# The main window's laid-out size.
WINDOW = (753, 497)

# What the display holds, the screen the program starts on, the work area
# announced on it (x, y, width, height; None: none), and where the window then
# stands (x, y, width, height).
CASES = [
    ("a 100-pixel panel at the top leaves the centre alone",
     ["1024x768"], 0, (0, 100, 1024, 668), (135, 135, *WINDOW)),
    ("a 200-pixel panel at the top would cut the centred window: it stands below the panel",
     ["1024x768"], 0, (0, 200, 1024, 568), (135, 200, *WINDOW)),
    ("the second of two screens, smaller than the window: cut to it and on it",
     ["1024x768", "320x200"], 1, None, (0, 0, 320, 200)),
    ("the second of two screens, larger than the first: centred on it at its full size",
     ["320x200", "1024x768"], 1, None, (135, 135, *WINDOW)),
]


def place_of(window, display):
    info = subprocess.run(["xwininfo", "-display", display, "-id", window], capture_output=True, text=True,
                          timeout=10).stdout
    found = [re.search(key + r":\s+(-?\d+)", info)
             for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
    return None if None in found else tuple(int(match.group(1)) for match in found)


def main_window_of(pid, display):
    """The program's main window, titled "Quorvel", once it is mapped."""
    found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", "^Quorvel$"],
                           capture_output=True, text=True, timeout=10, env=dict(os.environ, DISPLAY=display))
    windows = found.stdout.split()
    return windows[0] if windows else None


def run_case(program, data, case):
    what, screens, screen, work_area, expected = case
    processes = []
    folder = tempfile.mkdtemp(prefix="quorvel-screens-")
    try:
        os.symlink(data, os.path.join(folder, "Quorvel.cds"))
        xvfb, display = desktop_session.start_xvfb(*screens)
        processes.append(xvfb)
        screen_display = f"{display}.{screen}"
        if work_area is not None:
            subprocess.run(["xprop", "-display", screen_display, "-root", "-f", "_NET_WORKAREA", "32c", "-set",
                            "_NET_WORKAREA", ", ".join(map(str, work_area))], check=True, timeout=10)
        env = dict(os.environ, DISPLAY=screen_display, QT_QPA_PLATFORM="xcb", ASAN_OPTIONS="detect_leaks=0",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="0")
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        run = subprocess.Popen([program], cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        processes.append(run)
        window = desktop_session.wait_for(lambda: main_window_of(run.pid, screen_display), 20)
        if window is None:
            print(f"FAIL: {what}: the main window was not shown")
            return 1
        place = desktop_session.wait_until_still(lambda: place_of(window, screen_display))
        if place != expected:
            print(f"FAIL: {what}: at {place}, expected {expected}")
            return 1
        print(f"{what}: at {place}")
        return 0
    finally:
        desktop_session.stop(processes, folder)


def main():
    program, data = sys.argv[1], sys.argv[2]
    missing = desktop_session.missing_tools(["Xvfb", "xdotool", "xwininfo", "xprop"])
    if missing:
        print("skipped: not installed: " + ", ".join(missing))
        return SKIP
    failures = sum(run_case(program, data, case) for case in CASES)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
