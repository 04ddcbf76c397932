#!/usr/bin/env python3
"""Both viewers as a user meets them on a desktop: each runs in a window under its own Xvfb
with openbox as the window manager, driven through X as a user would drive it (xdotool's
clicks and keys go wherever the focus is), and looked at with the window manager's and the X
server's own tools (wmctrl, xprop, xwininfo).

For each viewer: the main window is a managed normal window with a title and the program's
icon, listed by the window manager; a click into it gives it the keyboard (Alt+F opens the
File menu, Escape closes it; F1 asks for the help; a tool bar button shows its tip); Help >
About opens a dialog transient for the main window and stacked above it, which takes the focus,
and Escape closes it and gives the focus back; the print preview opens from the print dialog
and is left with Escape, which brings the dialog back; the window manager moves the window, and
its close ends the program with 0; started again, the window stands where it was closed, and
the window manager's close with a dialog open closes it. Screens of the window and of its
dialogs go into the output folder. Each step has a timeout; a failed step fails the check with
what was seen, and the check never waits on a program for good.

    window_check.py --bin BUILD/bin --source SOURCE --out OUTPUT_FOLDER
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TOOLS = {
    "Xvfb": "xvfb",
    "openbox": "openbox",
    "xdotool": "xdotool",
    "wmctrl": "wmctrl",
    "xprop": "x11-utils",
    "xwininfo": "x11-utils",
    "import": "imagemagick",
}

# The viewers, their designs and what their titles name.
VIEWERS = [
    {"name": "brasca", "design": "generated.pcb", "title": "Brasca"},
    {"name": "selvane", "design": "generated.sch", "title": "Selvane"},
]

# Where the window manager moves the main window (x, y, width, height of its client area).
MOVED = (60, 40, 900, 650)

STEP_SECONDS = 15.0
START_SECONDS = 40.0


class StepFailed(Exception):
    pass


class Desktop:
    """An X server with openbox on a free display, and the tools' view of it."""

    def __init__(self, scratch):
        self.scratch = scratch
        self.server = None
        self.wm = None
        self.display = None
        self.env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "XAUTHORITY", "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS"):
            self.env.pop(name, None)
        self.env["HOME"] = os.path.join(scratch, "wm-home")
        os.makedirs(self.env["HOME"])

    def start(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-screen", "0", "1280x1024x24"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            raise StepFailed("Xvfb gave no display")
        self.display = ":" + number.decode().strip()
        self.env["DISPLAY"] = self.display
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("openbox manages the display",
                 lambda: "Openbox" in self.run(["wmctrl", "-m"], check=False), 20)

    def stop(self):
        for process in (self.wm, self.server):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def run(self, command, check=True, timeout=10):
        try:
            done = subprocess.run(command, env=self.env, capture_output=True, text=True,
                                  timeout=timeout)
        except subprocess.TimeoutExpired:
            raise StepFailed(f"{command[0]} did not answer in {timeout} s")
        if check and done.returncode != 0:
            raise StepFailed(f"{' '.join(command)} failed: {done.stderr.strip()}")
        return done.stdout

    # --- what the X server and the window manager know ---

    def windows_of(self, pid):
        out = self.run(["xdotool", "search", "--all", "--pid", str(pid), "--onlyvisible", "--name", ""],
                       check=False)
        return [int(w) for w in out.split()]

    def info(self, window):
        out = self.run(["xwininfo", "-id", str(window)], check=False)
        fields = {}
        for key, pattern in (("x", r"Absolute upper-left X:\s+(-?\d+)"),
                             ("y", r"Absolute upper-left Y:\s+(-?\d+)"),
                             ("width", r"Width:\s+(\d+)"), ("height", r"Height:\s+(\d+)")):
            found = re.search(pattern, out)
            fields[key] = int(found.group(1)) if found else 0
        fields["viewable"] = "IsViewable" in out
        fields["override"] = bool(re.search(r"Override Redirect State:\s+yes", out))
        return fields

    @staticmethod
    def value_of(out):
        """The value xprop prints after "NAME(TYPE) = " or, for windows, "NAME(TYPE): "."""
        found = re.match(r"[^(]*\([^)]*\)(?:\s*=|:)\s*(.*)", out.strip(), re.S)
        return found.group(1).strip() if found else ""

    def prop(self, window, name):
        return self.value_of(self.run(["xprop", "-id", str(window), name], check=False))

    def root_prop(self, name):
        return self.value_of(self.run(["xprop", "-root", name], check=False))

    def window_type(self, window):
        types = self.prop(window, "_NET_WM_WINDOW_TYPE").replace("_NET_WM_WINDOW_TYPE_", "")
        return types.split(",")[0].strip()

    def transient_for(self, window):
        found = re.search(r"0x[0-9a-f]+", self.prop(window, "WM_TRANSIENT_FOR"))
        return int(found.group(0), 16) if found else 0

    def title(self, window):
        return self.prop(window, "_NET_WM_NAME").strip('"')

    def stacking(self):
        return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", self.root_prop("_NET_CLIENT_LIST_STACKING"))]

    def managed(self):
        ids = []
        for line in self.run(["wmctrl", "-l"], check=False).splitlines():
            if line.strip():
                ids.append(int(line.split()[0], 16))
        return ids

    def wmctrl_line(self, window):
        for line in self.run(["wmctrl", "-l", "-p", "-G"], check=False).splitlines():
            if line.strip() and int(line.split()[0], 16) == window:
                return line
        return ""

    def active(self):
        found = re.search(r"0x[0-9a-f]+", self.root_prop("_NET_ACTIVE_WINDOW"))
        return int(found.group(0), 16) if found else 0

    def focus(self):
        out = self.run(["xdotool", "getwindowfocus"], check=False).strip()
        return int(out) if out.isdigit() else 0

    def shown_windows(self, pid):
        shown = []
        for window in self.windows_of(pid):
            info = self.info(window)
            if info["viewable"]:
                info["id"] = window
                shown.append(info)
        return shown

    def menus(self, pid):
        return [w for w in self.shown_windows(pid) if w["override"]
                and self.window_type(w["id"]) in ("DROPDOWN_MENU", "POPUP_MENU", "MENU")]

    def key(self, *keys):
        self.run(["xdotool", "key", "--delay", "60", *keys])

    def click(self, x, y):
        self.run(["xdotool", "mousemove", str(x), str(y)])
        time.sleep(0.2)
        self.run(["xdotool", "click", "1"])

    def focus_seen(self):
        return f"X focus 0x{self.focus():x}, active window 0x{self.active():x}"

    def screen(self, path):
        self.run(["import", "-display", self.display, "-window", "root", path], timeout=30)


def png_size(path):
    with open(path, "rb") as picture:
        header = picture.read(24)
    return int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")


def wait_for(what, test, seconds=STEP_SECONDS, seen=None):
    """Polls until the test answers something true; seen tells what there was instead."""
    deadline = time.monotonic() + seconds
    while True:
        answer = test()
        if answer:
            return answer
        if time.monotonic() > deadline:
            instead = f" ({seen()})" if seen is not None else ""
            raise StepFailed(f"{what}: not within {seconds:.0f} s{instead}")
        time.sleep(0.1)


class Viewer:
    """One viewer process in fresh user folders."""

    def __init__(self, desktop, spec, binaries, source, work, label):
        self.desktop = desktop
        self.source = source
        self.spec = spec
        self.name = spec["name"]
        self.work = work
        self.log_path = os.path.join(work, f"{label}.log")
        self.help_path = os.path.join(work, "help-opened")
        env = dict(desktop.env)
        for folder in ("home", "config", "data", "cache", "runtime", "fakebin"):
            os.makedirs(os.path.join(work, folder), exist_ok=True)
        os.chmod(os.path.join(work, "runtime"), 0o700)
        # What Help would open is written down instead of opening a browser.
        fake = os.path.join(work, "fakebin", "xdg-open")
        with open(fake, "w") as out:
            out.write(f'#!/bin/sh\nprintf "%s\\n" "$*" >> "{self.help_path}"\n')
        os.chmod(fake, 0o755)
        env.update(HOME=os.path.join(work, "home"), XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_DATA_HOME=os.path.join(work, "data"), XDG_CACHE_HOME=os.path.join(work, "cache"),
                   XDG_RUNTIME_DIR=os.path.join(work, "runtime"), QT_QPA_PLATFORM="xcb",
                   PATH=os.path.join(work, "fakebin") + os.pathsep + env.get("PATH", ""), LC_ALL="C")
        self.log = open(self.log_path, "w")
        self.process = subprocess.Popen([os.path.join(binaries, self.name), spec["design"]], cwd=work,
                                        env=env, stdout=self.log, stderr=subprocess.STDOUT,
                                        start_new_session=True)
        self.main = 0

    def alive(self):
        return self.process.poll() is None

    def find_main(self):
        """The program's largest shown window once it has settled: its main window."""
        def largest():
            if not self.alive():
                raise StepFailed(f"{self.name} ended with {self.process.returncode} before it showed")
            shown = [w for w in self.desktop.shown_windows(self.process.pid) if w["width"] >= 300]
            return max(shown, key=lambda w: w["width"] * w["height"]) if shown else None
        found = wait_for(f"{self.name} shows a window", largest, START_SECONDS)
        self.main = found["id"]
        return found

    def dialogs(self):
        return [w for w in self.desktop.shown_windows(self.process.pid)
                if not w["override"] and w["id"] != self.main]

    def end(self, seconds):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.alive():
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()

    def log_tail(self):
        self.log.flush()
        with open(self.log_path, errors="replace") as text:
            lines = text.read().splitlines()
        return "\n".join("    " + line for line in lines[-15:])


def check_main_window(desktop, viewer, report):
    found = viewer.find_main()
    main = viewer.main
    kind = desktop.window_type(main)
    title = desktop.title(main)
    report.append(f"{viewer.name}: window 0x{main:x} type {kind or 'none'}, override-redirect "
                  f"{'yes' if found['override'] else 'no'}, title '{title}', "
                  f"{found['width']}x{found['height']}+{found['x']}+{found['y']}")
    if found["override"]:
        raise StepFailed("the main window is override-redirect: the window manager never manages it")
    if kind != "NORMAL":
        raise StepFailed(f"the main window's type is {kind or 'not set'}, not NORMAL")
    if viewer.spec["title"].lower() not in title.lower() and "generated" not in title.lower():
        raise StepFailed(f"the main window's title '{title}' names neither the program nor the design")
    # The program's icon (resource 140), not Qt's own.
    width, height = png_size(os.path.join(viewer.source, "res", "images", f"{viewer.name}-icon.png"))
    icons = re.findall(r"Icon \((\d+) x (\d+)\)", desktop.run(["xprop", "-id", str(main), "_NET_WM_ICON"],
                                                               check=False))
    if (str(width), str(height)) not in icons:
        raise StepFailed(f"the main window's icons {icons} hold no {width} x {height} picture of "
                         f"{viewer.name}-icon.png")
    wait_for("the window manager lists the main window", lambda: main in desktop.managed())
    report.append("  wmctrl: " + desktop.wmctrl_line(main))


def check_keyboard(desktop, viewer):
    main = viewer.main
    info = desktop.info(main)
    desktop.click(info["x"] + info["width"] // 2, info["y"] + info["height"] // 2)
    wait_for("a click gives the main window the X input focus", lambda: desktop.focus() == main,
             seen=desktop.focus_seen)
    wait_for("the window manager makes the main window active", lambda: desktop.active() == main,
             seen=desktop.focus_seen)
    desktop.key("alt+f")
    wait_for("Alt+F opens the File menu", lambda: desktop.menus(viewer.process.pid))
    desktop.key("Escape")
    wait_for("Escape closes the File menu", lambda: not desktop.menus(viewer.process.pid))
    # Out of the menu bar's keyboard mode, back to the view.
    desktop.key("Escape")
    wait_for("the focus stays with the main window", lambda: desktop.focus() == main,
             seen=desktop.focus_seen)


def check_help_key(desktop, viewer):
    desktop.key("F1")
    wait_for("F1 opens the help", lambda: os.path.exists(viewer.help_path))


def open_about(desktop, viewer):
    desktop.key("alt+h")
    wait_for("Alt+H opens the Help menu", lambda: desktop.menus(viewer.process.pid))
    desktop.key("a")
    return wait_for("Help > About opens a dialog", lambda: viewer.dialogs())[0]["id"]


def check_about(desktop, viewer, out):
    main = viewer.main
    dialog = open_about(desktop, viewer)
    owner = desktop.transient_for(dialog)
    if owner != main:
        raise StepFailed(f"the About box is transient for 0x{owner:x}, not the main window 0x{main:x}")
    wait_for("the About box is managed and stacked above the main window",
             lambda: dialog in desktop.stacking() and main in desktop.stacking()
             and desktop.stacking().index(dialog) > desktop.stacking().index(main))
    # Centred on its owner (the window manager's title bar may shift it a little).
    box, frame = desktop.info(dialog), desktop.info(main)
    off = (abs(box["x"] + box["width"] // 2 - frame["x"] - frame["width"] // 2),
           abs(box["y"] + box["height"] // 2 - frame["y"] - frame["height"] // 2))
    if max(off) > 40:
        raise StepFailed(f"the About box stands {off} px off its owner's centre")
    wait_for("the About box takes the focus", lambda: desktop.focus() == dialog,
             seen=desktop.focus_seen)
    desktop.screen(os.path.join(out, f"{viewer.name}-about.png"))
    desktop.key("Escape")
    wait_for("Escape closes the About box", lambda: not viewer.dialogs())
    wait_for("the focus goes back to the main window", lambda: desktop.focus() == main,
             seen=desktop.focus_seen)


def check_preview(desktop, viewer, out):
    main = viewer.main
    desktop.key("ctrl+p")
    dialog = wait_for("Ctrl+P opens the print dialog", lambda: viewer.dialogs())[0]["id"]
    if desktop.transient_for(dialog) != main:
        raise StepFailed("the print dialog is not transient for the main window")
    wait_for("the print dialog takes the focus", lambda: desktop.focus() == dialog,
             seen=desktop.focus_seen)
    desktop.key("alt+v")
    wait_for("Preview ends the print dialog", lambda: not viewer.dialogs())
    wait_for("the preview has the focus in the main window", lambda: desktop.focus() == main,
             seen=desktop.focus_seen)
    time.sleep(0.5)
    desktop.screen(os.path.join(out, f"{viewer.name}-preview.png"))
    # The preview's Close (Escape) goes back to the print dialog.
    desktop.key("Escape")
    again = wait_for("Escape leaves the preview for the print dialog", lambda: viewer.dialogs())[0]["id"]
    wait_for("the print dialog takes the focus again", lambda: desktop.focus() == again,
             seen=desktop.focus_seen)
    desktop.key("Escape")
    wait_for("Escape closes the print dialog", lambda: not viewer.dialogs())
    wait_for("the focus goes back to the main window", lambda: desktop.focus() == main,
             seen=desktop.focus_seen)


def check_close(desktop, viewer):
    desktop.run(["wmctrl", "-i", "-c", hex(viewer.main)])
    status = viewer.end(STEP_SECONDS)
    if status is None:
        raise StepFailed("the window manager's close did not end the program")
    if status != 0:
        raise StepFailed(f"the window manager's close ended the program with {status}")


def check_close_with_dialog(desktop, viewer):
    open_about(desktop, viewer)
    main = viewer.main
    desktop.run(["wmctrl", "-i", "-c", hex(main)])
    wait_for("the window manager's close with the About box open closes the main window",
             lambda: main not in desktop.managed() or not viewer.alive())
    status = viewer.end(STEP_SECONDS)
    if status is None:
        raise StepFailed("the program stays inside the About box's modal loop after its frame "
                         "closed")
    if status != 0:
        raise StepFailed(f"the program ended with {status}")


def check_tip(desktop, viewer):
    """A tool bar button's tip shows over the focused window (Qt shows tips only there)."""
    info = desktop.info(viewer.main)
    tips = lambda: [w for w in desktop.shown_windows(viewer.process.pid)
                    if w["override"] and desktop.window_type(w["id"]) == "TOOLTIP"]
    for dx in (16, 40, 64):
        desktop.run(["xdotool", "mousemove", str(info["x"] + dx), str(info["y"] + 35)])
        try:
            return wait_for("a tool bar button shows its tip", tips, 5)
        except StepFailed:
            continue
    raise StepFailed("no tool bar button near the window's top left shows a tip")


def move_window(desktop, viewer):
    """The window manager moves and sizes the window: the frame keeps where it went."""
    desktop.run(["wmctrl", "-i", "-r", hex(viewer.main), "-e", "0,%d,%d,%d,%d" % MOVED])
    wait_for("the window manager moves and sizes the main window",
             lambda: tuple(desktop.info(viewer.main)[k] for k in ("x", "y", "width", "height")) == MOVED,
             seen=lambda: str(desktop.info(viewer.main)))


def check_placement_kept(desktop, viewer):
    """Started again, the frame restores the placement it stored when it closed."""
    found = viewer.find_main()
    placed = tuple(found[k] for k in ("x", "y", "width", "height"))
    if placed != MOVED:
        raise StepFailed(f"started again, the main window stands at {placed}, not where it was "
                         f"closed, {MOVED}")


def run_steps(desktop, spec, binaries, source, work, out, steps, label):
    viewer = Viewer(desktop, spec, binaries, source, work, label)
    current = "start"
    try:
        for current, step in steps:
            step(viewer)
        return None
    except StepFailed as failure:
        try:
            desktop.screen(os.path.join(out, f"{spec['name']}-{label}-failed.png"))
        except StepFailed:
            pass
        return f"{spec['name']} ({current}): {failure}\n{viewer.log_tail()}"
    finally:
        viewer.kill()
        viewer.log.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    missing = sorted({package for tool, package in TOOLS.items() if shutil.which(tool) is None})
    if missing:
        print("window_check: install " + ", ".join(missing) + " (scripts/test-packages.txt)")
        return 1
    out = os.path.abspath(args.out)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    binaries = os.path.abspath(args.bin)
    scratch = tempfile.mkdtemp(prefix="window_check.")
    os.makedirs(os.path.join(scratch, "examples"))
    for spec in VIEWERS:
        shutil.copy(os.path.join(args.source, "examples", spec["design"]),
                    os.path.join(scratch, "examples"))
    desktop = Desktop(scratch)
    failures = []
    report = []
    started = time.monotonic()
    try:
        desktop.start()
        for spec in VIEWERS:
            work = os.path.join(scratch, spec["name"])
            os.makedirs(work)
            shutil.copy(os.path.join(scratch, "examples", spec["design"]), work)

            def shot(viewer, spec=spec):
                desktop.screen(os.path.join(out, f"{spec['name']}-window.png"))
            steps = [
                ("main window", lambda v: check_main_window(desktop, v, report)),
                ("screen", shot),
                ("keyboard", lambda v: check_keyboard(desktop, v)),
                ("tip", lambda v: check_tip(desktop, v)),
                ("about", lambda v: check_about(desktop, v, out)),
                ("print preview", lambda v: check_preview(desktop, v, out)),
                ("help key", lambda v: check_help_key(desktop, v)),
                ("move", lambda v: move_window(desktop, v)),
                ("close", lambda v: check_close(desktop, v)),
            ]
            failure = run_steps(desktop, spec, binaries, args.source, work, out, steps, "window")
            if failure:
                failures.append(failure)
            # Again in the same user folders: the stored placement, then the window manager's
            # close while a modal dialog runs.
            steps = [
                ("placement kept", lambda v: check_placement_kept(desktop, v)),
                ("close with a dialog open", lambda v: check_close_with_dialog(desktop, v)),
            ]
            failure = run_steps(desktop, spec, binaries, args.source, work, out, steps, "again")
            if failure:
                failures.append(failure)
    except StepFailed as failure:
        failures.append(f"desktop: {failure}")
    finally:
        desktop.stop()
        shutil.rmtree(scratch, ignore_errors=True)
    for line in report:
        print(line)
    print(f"window_check: {time.monotonic() - started:.0f} s, screens in {out}")
    if failures:
        for failure in failures:
            print("window_check: FAILED " + failure)
        return 1
    print("window_check: both viewers are managed windows that take the keyboard, with their dialogs above them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
