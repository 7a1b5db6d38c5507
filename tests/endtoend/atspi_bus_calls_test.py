#!/usr/bin/python3
"""Calls that do not match their method, sent to the running program over the
accessibility bus, as any process of the user can send them (gdbus, d-feet).

Each gets an error reply at once and the program runs on; Properties.GetAll is
answered; Text.GetBoundedRanges is answered or refused within the call's time.
Exit status 77 (skipped) only when the tools it needs are not installed.
"""
import sys
import tempfile

import desktop_session

SKIP = 77
ROOT = "/org/a11y/atspi/accessible/root"

# The methods of Qt's adaptor that read arguments: (interface, method, signature).
METHODS = [
    ("Accessible", "GetChildAtIndex", "i"),
    ("Action", "GetDescription", "i"), ("Action", "GetName", "i"), ("Action", "GetKeyBinding", "i"),
    ("Action", "DoAction", "i"),
    ("Component", "Contains", "iiu"), ("Component", "GetAccessibleAtPoint", "iiu"), ("Component", "GetExtents", "u"),
    ("Component", "GetPosition", "u"), ("Component", "SetExtents", "iiiiu"), ("Component", "SetPosition", "iiu"),
    ("Component", "SetSize", "ii"),
    ("EditableText", "SetTextContents", "s"), ("EditableText", "InsertText", "isi"), ("EditableText", "CopyText", "ii"),
    ("EditableText", "CutText", "ii"), ("EditableText", "DeleteText", "ii"), ("EditableText", "PasteText", "i"),
    ("Table", "GetAccessibleAt", "ii"), ("Table", "GetIndexAt", "ii"), ("Table", "GetRowAtIndex", "i"),
    ("Table", "GetColumnAtIndex", "i"), ("Table", "GetRowDescription", "i"), ("Table", "GetColumnDescription", "i"),
    ("Table", "GetRowExtentAt", "ii"), ("Table", "GetColumnExtentAt", "ii"), ("Table", "GetRowHeader", "i"),
    ("Table", "GetColumnHeader", "i"), ("Table", "IsRowSelected", "i"), ("Table", "IsColumnSelected", "i"),
    ("Table", "IsSelected", "ii"), ("Table", "AddRowSelection", "i"), ("Table", "AddColumnSelection", "i"),
    ("Table", "RemoveRowSelection", "i"), ("Table", "RemoveColumnSelection", "i"),
    ("Table", "GetRowColumnExtentsAtIndex", "i"),
    ("Text", "GetText", "ii"), ("Text", "SetCaretOffset", "i"), ("Text", "GetTextBeforeOffset", "iu"),
    ("Text", "GetTextAtOffset", "iu"), ("Text", "GetTextAfterOffset", "iu"), ("Text", "GetCharacterAtOffset", "i"),
    ("Text", "GetAttributeValue", "is"), ("Text", "GetAttributes", "i"), ("Text", "GetAttributeRun", "ib"),
    ("Text", "GetCharacterExtents", "iu"), ("Text", "GetOffsetAtPoint", "iiu"), ("Text", "GetSelection", "i"),
    ("Text", "AddSelection", "ii"), ("Text", "RemoveSelection", "i"), ("Text", "SetSelection", "iii"),
    ("Text", "GetRangeExtents", "iiu"),
]


def cases(paths):
    """(what, object path, interface, method, arguments as a GLib variant or
    None, the reply wanted: an error's name or "reply")."""
    from gi.repository import GLib
    found = []
    for interface, method, signature in METHODS:
        path = paths[interface]
        found.append((f"{interface}.{method} with no arguments", path, "org.a11y.atspi." + interface, method, None,
                      "org.freedesktop.DBus.Error.InvalidArgs"))
    wrong_types = GLib.Variant("(ss)", ("a", "b"))
    found += [
        ("Text.GetText with texts for offsets", paths["Text"], "org.a11y.atspi.Text", "GetText", wrong_types,
         "org.freedesktop.DBus.Error.InvalidArgs"),
        ("Properties.Get with no arguments", ROOT, "org.freedesktop.DBus.Properties", "Get", None,
         "org.freedesktop.DBus.Error.InvalidArgs"),
        ("Properties.Get of a method as a property", paths["Text"], "org.freedesktop.DBus.Properties", "Get",
         GLib.Variant("(ss)", ("org.a11y.atspi.Text", "BoundedRanges")), "org.freedesktop.DBus.Error.UnknownProperty"),
        ("Properties.Set of a read-only property", ROOT, "org.freedesktop.DBus.Properties", "Set",
         GLib.Variant("(ssv)", ("org.a11y.atspi.Accessible", "Name", GLib.Variant("s", "x"))),
         "org.freedesktop.DBus.Error.PropertyReadOnly"),
        ("Properties.GetAll of the application", ROOT, "org.freedesktop.DBus.Properties", "GetAll",
         GLib.Variant("(s)", ("org.a11y.atspi.Application",)), "reply"),
        ("Properties.GetAll of any interface", ROOT, "org.freedesktop.DBus.Properties", "GetAll",
         GLib.Variant("(s)", ("org.example.Nothing",)), "reply"),
        ("Text.GetBoundedRanges", paths["Text"], "org.a11y.atspi.Text", "GetBoundedRanges",
         GLib.Variant("(iiiiuuu)", (0, 0, 100, 100, 0, 0, 0)), "org.freedesktop.DBus.Error.NotSupported"),
        ("a well-formed call", paths["Text"], "org.a11y.atspi.Text", "GetText", GLib.Variant("(ii)", (0, -1)),
         "reply"),
        ("Properties.Get of a property", ROOT, "org.freedesktop.DBus.Properties", "Get",
         GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "ChildCount")), "reply"),
    ]
    return found


def object_paths(app):
    """A path for an object of each interface the calls name, the first found."""
    paths = {"Accessible": ROOT}
    stack = [app]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        for interface in node.get_interfaces():
            paths.setdefault(interface, node.path)
        if "Table" not in node.get_interfaces():  # a table's cells are many and alike
            stack += [node.getChildAtIndex(i) for i in range(node.childCount)]
    return paths


def main():
    program, data = sys.argv[1], sys.argv[2]
    missing = desktop_session.missing_tools(["Xvfb"], reader=True)
    if missing:
        print("skipped: the AT-SPI tools are not installed: " + ", ".join(missing))
        return SKIP

    processes = []
    folder = tempfile.mkdtemp(prefix="quorvel-atspi-calls-")
    try:
        started = desktop_session.start_reader_desktop(program, data, folder, processes)
        if started is None:
            return 1
        quorvel, app, _ = started
        from gi.repository import Gio, GLib

        paths = object_paths(app)
        unseen = {"Action", "Component", "EditableText", "Table", "Text"} - paths.keys()
        if unseen:
            print("FAIL: no control of the main window offers " + ", ".join(sorted(unseen)))
            return 1
        name = app.app.bus_name
        a11y = Gio.DBusConnection.new_for_address_sync(
            Gio.bus_get_sync(Gio.BusType.SESSION).call_sync(
                "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, None, 0, 5000).unpack()[0],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)

        failures = []
        for what, path, interface, method, arguments, expected in cases(paths):
            try:
                a11y.call_sync(name, path, interface, method, arguments, None, 0, 5000)
                heard = "reply"
            except GLib.Error as error:
                heard = Gio.DBusError.get_remote_error(error) or error.message
            if quorvel.poll() is not None:
                failures.append(f"{what}: the program ended ({quorvel.returncode})")
                break
            if heard != expected:
                failures.append(f"{what}: {heard}, wanted {expected}")
        for failure in failures:
            print("FAIL: " + failure)
        return 1 if failures else 0
    finally:
        desktop_session.stop(processes, folder)


if __name__ == "__main__":
    sys.exit(main())
