"""What the end-to-end scripts need of a desktop session: a virtual X screen,
a D-Bus session with a screen reader's accessibility bus, and waiting."""
import os
import shutil
import signal
import subprocess
import time


# What the program prints, kept in its folder to be shown when it fails.
PROGRAM_LOG = "program.log"
READER_TOOLS = ("dbus-daemon", "dbus-send", "/usr/libexec/at-spi-bus-launcher")


def missing_tools(tools, reader=False):
    """Which of the tools (names on the PATH, or paths) are not installed; for a
    reader's desktop also its buses' tools and pyatspi."""
    tools = [*tools, *(READER_TOOLS if reader else ())]
    missing = [tool for tool in tools if shutil.which(tool) is None and not os.access(tool, os.X_OK)]
    if reader:
        try:
            import pyatspi  # noqa: F401  (imported again once the buses run)
        except ImportError:
            missing.append("python3-pyatspi")
    return missing


def start_xvfb(size="1024x768", *more_screens):
    """A virtual X display of one screen of the size given, or of several, each
    a desktop of its own (":N.0", ":N.1"...); returns the server and ":N"."""
    read_end, write_end = os.pipe()
    screens = [argument for number, screen in enumerate((size, *more_screens))
               for argument in ("-screen", str(number), screen + "x24")]
    # Not reset when its last client leaves, as a desktop's server is not: what
    # one client set on it (a work area on the root window) stays for the next.
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-noreset", *screens, "-nolisten", "tcp"],
                              pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        display = pipe.readline().strip()
    return server, ":" + display


def start_session_bus():
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, text=True)
    return bus, bus.stdout.readline().strip()


def wait_for(what, timeout=10.0, passing=()):
    """Calls what until it returns something true, or the time is up; errors of
    the kinds in passing count as not yet."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            found = what()
        except passing:
            found = None
        if found:
            return found
        time.sleep(0.05)
    return None


def wait_until_still(read, timeout=10.0, still_for=0.5):
    """Calls read until it has returned the same value, not None, for
    still_for seconds, and returns that value; None if the time is up first."""
    last = {"value": None, "since": time.monotonic()}

    def still():
        value = read()
        if value != last["value"]:
            last.update(value=value, since=time.monotonic())
        return value if value is not None and time.monotonic() - last["since"] >= still_for else None
    return wait_for(still, timeout)


def start_accessibility_bus(runtime):
    """Starts the accessibility bus and its registry for the session that
    DBUS_SESSION_BUS_ADDRESS names, the bus's socket in runtime; returns the
    launcher, or None when either did not come up. A program looks for the bus
    once, at start: it must be up by then."""
    # In a session of its own, so that its bus and registry end with it.
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True,
                                env=dict(os.environ, XDG_RUNTIME_DIR=runtime))

    def bus_up():
        return subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply", "/org/a11y/bus",
                               "org.a11y.Bus.GetAddress"], capture_output=True, timeout=5).returncode == 0
    if not wait_for(bus_up, 10):
        return None
    import pyatspi  # reads the buses' addresses when first used

    # A program announces itself to the registry once, at start; asking the
    # registry first has the bus start it, so that it is there to hear.
    from gi.repository import GLib  # installed with pyatspi
    if not wait_for(lambda: pyatspi.Registry.getDesktop(0).childCount >= 0, 10, GLib.Error):
        return None
    return launcher


def start_reader_session(folder, processes):
    """A reader's session in folder: a virtual X screen, a D-Bus session and its
    accessibility bus, named in this process's environment for the programs it
    starts. Each process started is added to processes, for stop(). Returns
    whether the accessibility bus and its registry started."""
    xvfb, display = start_xvfb()
    processes.append(xvfb)
    bus, address = start_session_bus()
    processes.append(bus)
    # The accessibility bus's socket goes into the test's own folder, not one
    # shared by display number with other runs.
    runtime = os.path.join(folder, "runtime")
    os.mkdir(runtime, 0o700)
    os.environ.update({"DISPLAY": display, "DBUS_SESSION_BUS_ADDRESS": address, "XDG_RUNTIME_DIR": runtime})
    launcher = start_accessibility_bus(runtime)
    if launcher is None:
        return False
    processes.append(launcher)
    return True


def start_for_reader(command, folder, processes):
    """Starts the command in folder on the reader's session, with Qt's
    accessibility on and what it prints in PROGRAM_LOG; adds it to processes
    and returns it."""
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               ASAN_OPTIONS="detect_leaks=0")
    with open(os.path.join(folder, PROGRAM_LOG), "wb") as log:
        process = subprocess.Popen(command, cwd=folder, env=env, stdout=log, stderr=log)
    processes.append(process)
    return process


def start_reader_desktop(program, data, folder, processes):
    """A reader's session in folder (start_reader_session), then the program on
    it with its food data and its accessibility on. Returns the program's
    process, its application and its main window once they are on the
    accessibility bus (main_window_on_bus), or None after printing why not."""
    if not start_reader_session(folder, processes):
        print("FAIL: the accessibility bus or its registry did not start")
        return None
    os.symlink(data, os.path.join(folder, "Quorvel.cds"))
    program_process = start_for_reader([program], folder, processes)
    found = main_window_on_bus(program_process, folder)
    return None if found is None else (program_process, *found)


def give_keyboard_to(pid, timeout=10.0):
    """Gives the keyboard to the process's window shown last on the X display,
    as a click on it would; returns the window, or None where none shows."""
    windows = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
                             capture_output=True, text=True, timeout=timeout).stdout.split()
    if not windows:
        return None
    subprocess.run(["xdotool", "windowfocus", "--sync", windows[-1]], timeout=timeout)
    return windows[-1]


def main_window_on_bus(program, folder, timeout=60.0):
    """The program's application and its main window (a frame shown with a
    status bar) once both are on the accessibility bus; the objects are
    pyatspi's. A start under the sanitizers beside other tests takes many
    seconds. Returns None and prints why when the program ended or the time
    was up first."""
    import pyatspi

    def has_status_bar(node):
        for child in (node.getChildAtIndex(i) for i in range(node.childCount)):
            if child is not None and (child.getRole() == pyatspi.ROLE_STATUS_BAR or has_status_bar(child)):
                return True
        return False
    # Named by the display name, "Quorvel" once the title is set.
    return window_on_bus(program, folder, lambda app: app.name.lower() == "quorvel", has_status_bar, timeout)


def window_on_bus(program, folder, is_program, is_window, timeout=60.0):
    """The application for which is_program holds and its first frame shown for
    which is_window holds, once both are on the accessibility bus; the objects
    are pyatspi's. Returns None and prints why when the program ended or the
    time was up first."""
    import pyatspi
    from gi.repository import GLib

    def programs_applications():
        desktop = pyatspi.Registry.getDesktop(0)
        apps = (desktop.getChildAtIndex(i) for i in range(desktop.childCount))
        return [app for app in apps if app is not None and is_program(app)]

    def found():
        if program.poll() is not None:
            raise ProgramEnded()
        for app in programs_applications():
            for frame in (app.getChildAtIndex(i) for i in range(app.childCount)):
                if frame is not None and frame.getRole() == pyatspi.ROLE_FRAME and \
                        frame.getState().contains(pyatspi.STATE_SHOWING) and is_window(frame):
                    return app, frame
        return None

    # An object freed while it is walked (the splash window at the end of the
    # start) answers with an AT-SPI error: look again.
    try:
        result = wait_for(found, timeout, GLib.Error)
    except ProgramEnded:
        result = None
    if result is None:
        state = "it runs" if program.poll() is None else f"it ended with {program.returncode}"
        try:
            seen = [(app.name, [(w.name, w.getRoleName()) for w in (app.getChildAtIndex(i) for i in
                                                                     range(app.childCount)) if w is not None])
                    for app in programs_applications()]
        except GLib.Error as error:
            seen = error.message
        with open(os.path.join(folder, PROGRAM_LOG), errors="replace") as log:
            said = log.read()[-2000:]
        print(f"FAIL: the window never reached the accessibility bus ({state}); seen: {seen}; "
              f"the program printed: {said!r}")
    return result


class ProgramEnded(Exception):
    pass


def stop(processes, folder):
    """Ends the processes a script started, the last started first, each with
    the process group it may have made, and removes its folder."""
    for process in reversed(processes):
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except (PermissionError, ProcessLookupError):
            process.kill()
        process.wait()
    shutil.rmtree(folder, ignore_errors=True)
