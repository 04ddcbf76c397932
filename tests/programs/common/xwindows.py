"""The viewers' top-level windows on an X display, found by class and title.

  xwindows.py wait DISPLAY CLASS TITLE SECONDS   waits until such a window is mapped
  xwindows.py close DISPLAY CLASS TITLE          sends it WM_DELETE_WINDOW, as a window
                                                 manager's close does
A title matches when it starts with TITLE. Exits 1 when no window matches.
"""
import sys
import time

from Xlib import X, display, error, protocol


def windows(screen_root):
    stack = [screen_root]
    while stack:
        window = stack.pop()
        yield window
        try:
            stack.extend(window.query_tree().children)
        except error.XError:
            pass


def find(connection, kind, title):
    for window in windows(connection.screen().root):
        try:
            names = window.get_wm_class()
            name = window.get_wm_name()
            mapped = window.get_attributes().map_state == X.IsViewable
        except error.XError:
            continue
        if names and names[0] == kind and isinstance(name, str) and name.startswith(title) \
                and mapped:
            return window
    return None


def main():
    command, where, kind, title = sys.argv[1:5]
    connection = display.Display(where)
    if command == "wait":
        deadline = time.monotonic() + float(sys.argv[5])
        while time.monotonic() < deadline:
            if find(connection, kind, title) is not None:
                return 0
            time.sleep(0.1)
        return 1
    window = find(connection, kind, title)
    if window is None:
        return 1
    protocols = connection.intern_atom("WM_PROTOCOLS")
    delete = connection.intern_atom("WM_DELETE_WINDOW")
    window.send_event(protocol.event.ClientMessage(
        window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0])),
        event_mask=0)
    connection.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main())
