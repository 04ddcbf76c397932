#!/usr/bin/env python3
"""The whole-product check: the viewers as they ship, driven headless as a script drives them.

Every command id of each viewer's main frame (taken from the frame's command tables and map
in the source, and from the items of its menus) runs on every bundled design and on freshly
generated designs of each format the viewer opens: alone, after the viewer's select all, and
in deeper sequences (every command on what the one before left, save as text, reopen). Each process runs in fresh
HOME and XDG folders inside a copy of its design's folder. A run fails on an internal
assertion, a sanitizer report, a hang, a crash, an exit status that contradicts what the run
printed, or an output that an outside reader rejects (pdfinfo and pdftoppm for PDF, idf2vrml
for IDF; a saved text design is read back by the viewer itself).

With --sequences N, N seeded sequences of two to eight commands of the user's guide's command
table also run on each design that opens, the same sequences every run, twenty to a process,
each on the design opened anew (the first after a click on one of its objects). A sequence
fails on an internal assertion, a sanitizer report, a crash or a hang; each such finding is
cut down once, from the first process that met it, to the shortest row of commands that still
meets it and printed as a shell command. That is for the sanitizer build; no process of
sequences starts after --sequence-seconds, nor any of the cutting after as long again.

    product_check.py --bin DIR [--generators DIR] [--source DIR] [--jobs N] [--keep DIR]
                     [--only brasca|selvane] [--sequences N [--sequence-seconds S]]
                     [--sequences-only]

DIR holds brasca and selvane (their resource modules found as the programs find them). The
design generators (make_board, make_morvel2, make_olddb, make_schematic, make_older_sch,
make_older_sch_db, and lepton_to_text, which converts example schematics of Debian's
lepton-eda) are taken from --generators, else from DIR or DIR/../bench; without a
generator its format is checked on the bundled designs alone. Exit status 0 when every run passed, 1 otherwise.
"""

import argparse
import concurrent.futures
import glob
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import zlib

# Faults this check finds that are mended elsewhere: while one is open its assertion sites are
# not counted as failures for the program named. Each entry names who mends it; remove the
# entry when that lands (the check says so when an entry is no longer seen).
OPEN_FAULTS = [
]

SANITIZER = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer)"
                       r"|runtime error: |SUMMARY: (Address|Undefined|Leak)")
INTERNAL = re.compile(r"^Internal Error: |^Assertion failed: ", re.M)
CRASH_LOG_LINE = re.compile(r": (\S+ \(\d+\)) at ")
# What a run says when it did not do all it was asked: an unanswered dialog, a failed open,
# print or command.
FAILURE_WORDS = re.compile(r"not carried out|nothing was printed|Error \(\d+\)|cannot|failed",
                           re.I)

PER_PROCESS_TIMEOUT = 240


# ---------------------------------------------------------------------------------------------
# The command ids, from the code and resources that define them.

def _numbers(text):
    return [int(n) for n in re.findall(r"\b(\d{4,5})u?\b", text)]


def _arrays(text):
    """The uint32_t arrays of a table source, by name."""
    found = {}
    for m in re.finditer(r"(?:const|constexpr)\s+uint32_t\s+(\w+)\s*\[[^\]]*\]\s*=\s*\{(.*?)\};",
                         text, re.S):
        found[m.group(1)] = [n for n in _numbers(m.group(2)) if n != 0]
    return found


def _ranges(text):
    ids = []
    for m in re.finditer(r"constexpr\s+\w*IdRange\s+\w+\s*\[\]\s*=\s*\{(.*?)\};", text, re.S):
        for first, last in re.findall(r"\{\s*(\d+)\s*,\s*(\d+)\s*\}", m.group(1)):
            ids.extend(range(int(first), int(last) + 1))
    return ids


def _mapped(text):
    """Ids the frame's message map names by number: MapCommand(N, ...), MapCommandRange(A, B,
    ...) and the id lists that a loop maps."""
    ids = []
    for m in re.finditer(r"MapCommand\(\s*(\d+)\s*,", text):
        ids.append(int(m.group(1)))
    for m in re.finditer(r"MapCommandRange\(\s*(\d+)\s*,\s*(\d+)\s*,", text):
        ids.extend(range(int(m.group(1)), int(m.group(2)) + 1))
    for m in re.finditer(r"for \(uint32_t \w+ : \{([\d\su,]+)\}\)\s*\{\s*MapCommand", text):
        ids.extend(_numbers(m.group(1)))
    return ids


def _menu_items(paths):
    ids = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            in_menu = 0
            for line in f:
                words = line.split()
                if not words or words[0].startswith("#"):
                    continue
                if words[0] == "MENU":
                    in_menu = 1
                elif in_menu and words[0] == "POPUP":
                    in_menu += 1
                elif in_menu and words[0] == "END":
                    in_menu -= 1
                elif in_menu and words[0] == "ITEM":
                    ids.append(int(words[1], 0))
    return ids


# The frame of each viewer: its table and map sources, the menus it loads, and the ids after
# which the commands that follow do not run on the design: those that close it or put a new
# one in its place, and those that end the program.
VIEWERS = {
    "brasca": {
        "tables": ["Pcb/frame/PcbCommandTables.cpp"],
        "skip_arrays": ("Names",),
        "map": ["Pcb/frame/PcbMainFrameCommands.cpp"],
        "menus": ["res/Brasca/ENU.txt"],
        "select_all": 32796,
        "reset": [32816, 32808],  # the select tool; nothing selected
        # Highlight the selection, select what is highlighted, the commands that take the
        # highlight away (run last in a batch that keeps one object highlighted), properties.
        "highlight": 32809,
        "select_highlighted": 32943,
        "unhighlights": (32810, 32811),
        "properties": 32802,
        # Commands that leave the select tool waiting for clicks in the view (the locate walk
        # over the selected components): nothing after them would run, so they run alone
        # over a selection.
        "walks": (33093,),
        "session": "BrascaSession",
        "save_text": 32998,
        "closing": {32768, 32770, 57602},
        "close": 32770,
        "new": 32768,
        "exits": {32790, 57665},
        # Save as text writes into this folder of the run (the design's own name is taken).
        "settings": "[Brasca]\nTextSaveFolder={work}/saved\n",
    },
    "selvane": {
        "tables": ["Sch/frame/SchCommandTables.cpp"],
        "skip_arrays": ("Names", "Hidden"),
        "map": ["Sch/frame/SchMainFrameCommands.cpp"],
        "menus": ["res/Selvane/ENU/frame.txt"],
        "select_all": 32804,
        "reset": [32798, 32791],
        "highlight": 32792,
        "select_highlighted": 33034,
        "unhighlights": (32793, 32794),
        "properties": 32786,
        "walks": (),
        "session": "SelvaneSession",
        "save_text": 32895,
        "closing": {32768, 32770, 57602},
        "close": 32770,
        "new": 32768,
        "exits": {57665},
        "settings": "[Selvane]\nTextExportFolder={work}/saved\n",
    },
}


def command_ids(source, viewer):
    spec = VIEWERS[viewer]
    ids = set()
    for rel in spec["tables"]:
        text = open(os.path.join(source, rel), encoding="utf-8").read()
        for name, values in _arrays(text).items():
            if not any(word in name for word in spec["skip_arrays"]):
                ids.update(values)
        ids.update(_ranges(text))
    for rel in spec["map"]:
        ids.update(_mapped(open(os.path.join(source, rel), encoding="utf-8").read()))
    ids.update(_menu_items([os.path.join(source, rel) for rel in spec["menus"]]))
    return sorted(ids)


# ---------------------------------------------------------------------------------------------
# The designs.

class Design:
    def __init__(self, viewer, name, folder, file, origin):
        self.viewer = viewer  # the program that opens it
        self.name = name      # for the report
        self.folder = folder  # copied whole for each run
        self.file = file      # the name given on the command line, inside the folder
        self.origin = origin  # "bundled" or "generated"
        self.opens = True     # false for a file the viewer refuses cleanly
        self.damaged = False  # a damaged copy: opened only, refused or read
        self.point = None     # where one object lies, in database units (see locate_object)
        self.located = False
        self.locate_problems = []
        self.saved = None     # its text form once saved ("" when that failed)
        self.lock = threading.Lock()


def bundled_designs(source, scratch):
    ex = os.path.join(source, "examples")
    designs = []

    def single(viewer, file, opens=True):
        folder = os.path.join(scratch, "bundled", viewer + "-" + file.replace("/", "-"))
        os.makedirs(folder, exist_ok=True)
        shutil.copy(os.path.join(ex, file), folder)
        d = Design(viewer, file, folder, os.path.basename(file), "bundled")
        d.opens = opens
        designs.append(d)

    for file in ["generated.pcb", "routing.pcb", "generated.txt", "routing.txt",
                 "older-text.brd", "older.db"]:
        single("brasca", file)
    # A design block is no board: the viewer refuses it with its message.
    single("brasca", "board.des", opens=False)
    for file in ["generated.sch", "generated-sch.txt"]:
        single("selvane", file)
    for sub, file in [("older", "generated.S01"), ("olddb", "design.cfg")]:
        folder = os.path.join(scratch, "bundled", "selvane-" + sub)
        shutil.copytree(os.path.join(ex, sub), folder)
        designs.append(Design("selvane", sub + "/" + file, folder, file, "bundled"))
    return designs


def generated_designs(bindir, scratch, log):
    """Designs of each format from the generators, of other seeds and sizes than the bundled
    ones."""
    made = []
    root = os.path.join(scratch, "generated")

    def run(tool, args, folder):
        exe = os.path.join(bindir, tool)
        if not os.access(exe, os.X_OK):
            log("no %s in %s: its format is checked on the bundled design alone" % (tool, bindir))
            return False
        os.makedirs(folder, exist_ok=True)
        r = subprocess.run([exe] + args, cwd=folder, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, timeout=300)
        if r.returncode != 0:
            raise RuntimeError("%s %s failed: %s" % (tool, " ".join(args), r.stderr.decode()))
        return True

    f = os.path.join(root, "board")
    if run("make_board", ["board.pcb", "400", "7"], f):
        made.append(Design("brasca", "make_board board.pcb", f, "board.pcb", "generated"))
        text = os.path.join(root, "board-text")
        os.makedirs(text)
        shutil.copy(os.path.join(f, "board.txt"), text)
        made.append(Design("brasca", "make_board board.txt", text, "board.txt", "generated"))
    f = os.path.join(root, "morvel2")
    if run("make_morvel2", ["older.brd", "300", "7"], f):
        made.append(Design("brasca", "make_morvel2 older.brd", f, "older.brd", "generated"))
    f = os.path.join(root, "olddb")
    if run("make_olddb", ["board.db", "200", "7"], f):
        made.append(Design("brasca", "make_olddb board.db", f, "board.db", "generated"))
    f = os.path.join(root, "schematic")
    if run("make_schematic", ["design.sch", "300", "7", "2"], f):
        made.append(Design("selvane", "make_schematic design.sch", f, "design.sch", "generated"))
        twin = [n for n in os.listdir(f) if n.endswith(".txt")]
        if twin:
            text = os.path.join(root, "schematic-text")
            os.makedirs(text)
            shutil.copy(os.path.join(f, twin[0]), text)
            made.append(Design("selvane", "make_schematic " + twin[0], text, twin[0],
                               "generated"))
    f = os.path.join(root, "older-sch")
    if run("make_older_sch", ["set", "200", "80"], f):
        first = sorted(n for n in os.listdir(f) if re.search(r"\.S\d\d$", n))
        if first:
            made.append(Design("selvane", "make_older_sch " + first[0], f, first[0],
                               "generated"))
    f = os.path.join(root, "older-sch-db")
    if run("make_older_sch_db", [".", "2", "3", "4"], f):
        made.append(Design("selvane", "make_older_sch_db design.cfg", f, "design.cfg",
                           "generated"))
    made += lepton_designs(bindir, root, log)
    return made


# Schematics drawn by people with another tool, converted: every example sheet, those below
# gTAG through its hierarchy of five sheets with its slotted parts and hidden power pins; a
# sheet of paths and port symbols; sheets of power symbols, simulation blocks and subcircuit
# pins. Each folder holds the converted design alone.
LEPTON_EXAMPLES = "/usr/share/doc/lepton-eda/examples"
LEPTON_DESIGNS = ["gTAG/gTAG.sch", "lightning_detector/lightning.sch",
                  "TwoStageAmp/TwoStageAmp.sch", "RF_Amp/MSA-2643.sch", "RF_Amp/Q1.sch",
                  "RF_Amp/Q2.sch"]


def lepton_designs(bindir, root, log):
    converter = os.path.join(bindir, "lepton_to_text")
    if not os.access(converter, os.X_OK):
        log("no lepton_to_text in %s: Lepton's example schematics are not checked" % bindir)
        return []
    made = []
    for rel in LEPTON_DESIGNS:
        source = os.path.join(LEPTON_EXAMPLES, rel)
        if not os.path.exists(source):
            raise RuntimeError("%s is missing (Debian package lepton-eda)" % source)
        name = os.path.splitext(os.path.basename(rel))[0]
        work = os.path.join(root, "lepton-work-" + name)
        shutil.copytree(os.path.dirname(source), work)
        folder = os.path.join(root, "lepton-" + name)
        os.makedirs(folder)
        r = subprocess.run([converter, name + ".sch", os.path.join(folder, name + ".txt")],
                           cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                           timeout=300)
        if r.returncode != 0:
            raise RuntimeError("lepton_to_text %s failed: %s" % (rel, r.stderr.decode()))
        made.append(Design("selvane", "lepton " + rel, folder, name + ".txt", "generated"))
    return made


# ---------------------------------------------------------------------------------------------
# One run.

class Run:
    def __init__(self, design, label, commands, play=None, reopen=False, click=False,
                 probes=()):
        self.design = design
        self.label = label        # what the run does, for the report
        self.commands = commands  # the command ids, in order
        self.play = play          # a session file's text played before the commands
        self.reopen = reopen      # read back the text design the run saves
        self.click = click        # a session clicks on one object of the design first
        self.probes = probes      # command lines (from 1) of a command that an idle select
                                  # tool (and for properties, a selected object) carries out
        self.problems = []
        self.sites = []
        self.seconds = 0.0


def fresh_environment(work, viewer, settings=None):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("XDG_", "QT_")) and k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    for name, sub in [("HOME", "home"), ("XDG_CONFIG_HOME", "config"),
                      ("XDG_RUNTIME_DIR", "runtime"), ("XDG_DATA_HOME", "data"),
                      ("XDG_CACHE_HOME", "cache")]:
        path = os.path.join(work, ".user", sub)
        os.makedirs(path, mode=0o700, exist_ok=True)
        env[name] = path
    settings = VIEWERS[viewer]["settings"] if settings is None else settings
    if settings:
        folder = os.path.join(env["XDG_CONFIG_HOME"], "zentor")
        os.makedirs(folder, mode=0o700, exist_ok=True)
        name = viewer.capitalize() + ".INI"
        with open(os.path.join(folder, name), "w") as f:
            f.write(settings.format(work=work))
    env["LC_ALL"] = "C"
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    env["UBSAN_OPTIONS"] = env.get("UBSAN_OPTIONS", "print_stacktrace=1")
    return env


def run_program(exe, args, work, timeout, settings=None):
    """Runs one process in its own session; returns (status or None on a hang, stdout, stderr).
    settings replaces the viewer's usual settings file."""
    env = fresh_environment(work, os.path.basename(exe), settings)
    p = subprocess.Popen([exe] + args, cwd=work, env=env, stdin=subprocess.DEVNULL,
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True)
    try:
        out, err = p.communicate(timeout=timeout)
        return p.returncode, out.decode("utf-8", "replace"), err.decode("utf-8", "replace")
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, signal.SIGKILL)
        out, err = p.communicate()
        return None, out.decode("utf-8", "replace"), err.decode("utf-8", "replace")


def assertion_sites(err, work):
    """The sites of the internal assertions a process reported, from the crash log it wrote
    beside its design (which is then removed), one entry per assertion."""
    internal = INTERNAL.findall(err)
    crash_log = os.path.join(work, "ombrix_uc.log")
    sites = []
    if os.path.exists(crash_log):
        with open(crash_log, errors="replace") as f:
            sites = [m.group(1) for m in map(CRASH_LOG_LINE.search, f) if m]
        os.remove(crash_log)
    # Without a design the crash log is not written: those count as a site of their own.
    return sites + ["(no design open)"] * max(0, len(internal) - len(sites))


def judge_process(run, status, err, work, what):
    """The problems of one finished process."""
    if status is None:
        run.problems.append("%s: hang (no end within %d s)" % (what, PER_PROCESS_TIMEOUT))
    elif status < 0:
        run.problems.append("%s: crash (signal %d)" % (what, -status))
    if SANITIZER.search(err):
        first = next(l for l in err.splitlines() if SANITIZER.search(l))
        run.problems.append("%s: sanitizer report: %s" % (what, first.strip()))
    run.sites.extend(assertion_sites(err, work))
    if status is not None and status >= 0:
        if status not in (0, 1):
            run.problems.append("%s: exit status %d" % (what, status))
        elif status == 1 and not FAILURE_WORDS.search(err):
            run.problems.append("%s: exit status 1 with nothing said about a failure" % what)
        elif status == 0 and re.search(r"not carried out|nothing was printed", err):
            run.problems.append("%s: exit status 0 though a command was not carried out" % what)


def judge_assertions(run, seen_open):
    """The run's internal assertions that no open fault of its program explains become a
    problem; the open faults it met are added to seen_open."""
    allowed = [f for f in OPEN_FAULTS if f["program"] == run.design.viewer]
    unexpected = []
    for site in run.sites:
        match = [f for f in allowed if f["site"] == site]
        if match:
            seen_open.add(match[0]["site"])
        else:
            unexpected.append(site)
    if unexpected:
        counts = {}
        for s in unexpected:
            counts[s] = counts.get(s, 0) + 1
        run.problems.append("internal assertions: " + ", ".join(
            "%s x%d" % (s, n) for s, n in sorted(counts.items())))


def check_outputs(run, work, before, exe, timeout):
    """Outside readers for what the run wrote."""
    for root, dirs, files in os.walk(work):
        if os.path.basename(root) == ".user" or "/.user" in root:
            continue
        for name in files:
            path = os.path.join(root, name)
            if path in before:
                continue
            low = name.lower()
            if low.endswith(".pdf"):
                for tool in (["pdfinfo", path], ["pdftoppm", "-r", "10", "-f", "1", "-l", "1",
                                                   path, os.path.join(work, ".page")]):
                    r = subprocess.run(tool, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                    if r.returncode != 0:
                        run.problems.append("%s rejects %s: %s" % (
                            tool[0], name, r.stderr.decode(errors="replace").strip()[:200]))
                for page in glob.glob(os.path.join(work, ".page*")):
                    os.remove(page)
            elif low.endswith(".emn"):
                r = subprocess.run(["idf2vrml", "-f", path, "-k"], cwd=root,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   timeout=120)
                if r.returncode != 0:
                    run.problems.append("idf2vrml rejects %s: %s" % (
                        name, r.stderr.decode(errors="replace").strip()[:200]))
            elif run.reopen and os.path.basename(root) == "saved":
                # No outside reader knows the text design format: the viewer reads it back.
                status, _, err = run_program(exe, ["--headless", "--commands", "/dev/null", name],
                                             root, timeout)
                judge_process(run, status, err, root, "reading back " + name)
                if status != 0:
                    run.problems.append("the saved %s does not open again (status %s): %s" % (
                        name, status, err.strip()[:300]))


# Database units of each unit the text design format writes.
UNITS = {"mil": 2540.0, "mm": 100000.0, "in": 2540000.0, "cm": 1000000.0}
NUMBER = r"(-?\d+(?:\.\d*)?(?:[eE][-+]?\d+)?)(mil|mm|in|cm)?"
POINT = re.compile(r"\(PT " + NUMBER + r" " + NUMBER + r"\s*\)")


# The kinds of objects a click may land on, in the order the fixed runs take the first of.
CLICK_KINDS = ("LINE", "VIA", "PAD", "JUNCTION", "WIRE", "PORT", "SYMBOL", "PATTERN")


def object_points(text):
    """Points on the objects of the design body of a text design, by kind (CLICK_KINDS), each
    in the order the body gives them: the middle of a line, a via or pad, a junction, a wire's
    corner, a port, a symbol's or component's origin; in the board, or on the first sheet."""
    unit = re.search(r"\(FILEUNITS (\w+)\)", text)
    default = UNITS.get(unit.group(1).lower(), 2540.0) if unit else 2540.0

    def units(value, suffix):
        return int(round(float(value) * (UNITS[suffix] if suffix else default)))

    found = {}
    body = re.search(r"^\((?:PCBDESIGN|SCHEMATICDESIGN) ", text, re.M)
    if body is None:
        return found
    body = text[body.start():]
    sheet = re.search(r"^  \(SHEET ", body, re.M)
    if sheet is not None:
        end = re.search(r"^  \(SHEET ", body[sheet.end():], re.M)
        body = body[sheet.start():sheet.end() + end.start() if end else len(body)]
    for kind in CLICK_KINDS:
        for m in re.finditer(r"\(" + kind + r" ", body):
            points = POINT.findall(body[m.end():m.end() + 400].split("\n")[0])
            if kind == "LINE" and len(points) >= 2:
                (x1, u1, y1, v1), (x2, u2, y2, v2) = points[:2]
                found.setdefault(kind, []).append(((units(x1, u1) + units(x2, u2)) // 2,
                                                   (units(y1, v1) + units(y2, v2)) // 2))
            elif kind != "LINE" and points:
                x, u, y, v = points[0]
                found.setdefault(kind, []).append((units(x, u), units(y, v)))
    return found


def object_point(text):
    """A point on one object of the design body (the first of object_points in the order of
    its kinds); None when the body holds nothing to click on."""
    found = object_points(text)
    return next((found[k][0] for k in CLICK_KINDS if k in found), None)


def saved_text(design, bindir, scratch):
    """The design's text form, as the viewer saves it; once per design, whichever run asks
    first. None, with the problem noted, when it cannot be had. The caller holds the
    design's lock."""
    if design.saved is not None:
        return design.saved or None
    design.saved = ""
    spec = VIEWERS[design.viewer]
    work = os.path.join(scratch, "locate", re.sub(r"[^\w.-]", "-", design.name))
    shutil.copytree(design.folder, work)
    os.makedirs(os.path.join(work, "saved"))
    with open(os.path.join(work, "commands.txt"), "w") as f:
        f.write("%d\n" % spec["save_text"])
    status, _, err = run_program(os.path.join(bindir, design.viewer),
                                 ["--headless", "--commands", "commands.txt", design.file],
                                 work, PER_PROCESS_TIMEOUT)
    saved = glob.glob(os.path.join(work, "saved", "*"))
    if status != 0 or not saved:
        design.locate_problems.append("saving the text form to find an object failed "
                                      "(status %s): %s" % (status, err.strip()[:300]))
        return None
    design.saved = open(saved[0], encoding="latin-1").read()
    shutil.rmtree(work, ignore_errors=True)
    return design.saved


def locate_object(design, bindir, scratch):
    """Where the design has one object to click on: its text form read for an object's
    point. Once per design, whichever run asks first."""
    with design.lock:
        if design.located:
            return design.point
        design.located = True
        text = saved_text(design, bindir, scratch)
        if text is None:
            return None
        design.point = object_point(text)
        if design.point is None:
            design.locate_problems.append("its text form has no object to click on")
        return design.point


def click_session(viewer, point):
    """A session that clicks with the left button on the point of the design."""
    x, y = point
    return "%s\nLeftDown %d Design %d Design\nLeftUp %d Design %d Design\nEndSession\n" % (
        VIEWERS[viewer]["session"], x, y, x, y)


def execute(run, bindir, scratch, index):
    start = time.monotonic()
    work = os.path.join(scratch, "runs", "%04d" % index)
    if run.click:
        point = locate_object(run.design, bindir, scratch)
        if point is None:
            run.problems.extend(run.design.locate_problems)
            run.seconds = time.monotonic() - start
            return run
        run.play = click_session(run.design.viewer, point)
    shutil.copytree(run.design.folder, work)
    os.makedirs(os.path.join(work, "saved"), exist_ok=True)
    before = set()
    for root, _, files in os.walk(work):
        before.update(os.path.join(root, n) for n in files)
    with open(os.path.join(work, "commands.txt"), "w") as f:
        f.write("".join("%d\n" % c for c in run.commands))
    before.add(os.path.join(work, "commands.txt"))
    args = ["--headless", "--commands", "commands.txt"]
    if run.play is not None:
        with open(os.path.join(work, "session.rec"), "w", newline="\r\n") as f:
            f.write(run.play)
        before.add(os.path.join(work, "session.rec"))
        args += ["--play", "session.rec"]
    exe = os.path.join(bindir, run.design.viewer)
    status, out, err = run_program(exe, args + [run.design.file], work, PER_PROCESS_TIMEOUT)
    run.stderr = err
    judge_process(run, status, err, work, run.label)
    for line in run.probes:
        if re.search(r"command line %d: not carried out: command \d+ is disabled" % line, err):
            before = run.commands[max(0, line - 5):line - 1]
            run.problems.append("%s: command line %d is refused: the tool is busy or nothing is "
                                "selected (the commands before it: %s; the click at %s)" % (
                                    run.label, line, before, run.design.point))
            break
    if not run.design.opens and status != 1:
        run.problems.append("%s: status %s for a file the viewer does not read" % (
            run.label, status))
    check_outputs(run, work, before, exe, PER_PROCESS_TIMEOUT)
    run.seconds = time.monotonic() - start
    if not run.problems and not run.sites:
        shutil.rmtree(work, ignore_errors=True)
    else:
        run.work = work
    return run


# ---------------------------------------------------------------------------------------------
# The plan: which commands go together in one process.

def plan(designs, ids):
    runs = []
    first = {}
    for d in designs:
        if not d.damaged:
            first.setdefault(d.viewer, d if d.opens else None)
    for d in designs:
        spec = VIEWERS[d.viewer]
        if d.damaged:
            runs.append(Run(d, "open a damaged copy", []))
            continue
        if not d.opens:
            runs.append(Run(d, "open", []))
            continue
        every = ids[d.viewer]
        closing = [c for c in every if c in spec["closing"]]
        exits = [c for c in every if c in spec["exits"]]
        select_all = spec["select_all"]
        # What is left once the design is closed, and on a new design, does not depend on the
        # design: it runs once per viewer.
        again = first[d.viewer] is d
        runs.append(each_alone(d, every, again))
        runs.append(each_after_select_all(d, every, again))
        runs.append(single_object_run(d, over_selection(d, every)))
        for c in walks(d, every):
            runs.append(Run(d, "command %d after select all" % c, [select_all, c]))
            runs.append(Run(d, "command %d after a single selected object" % c, [c],
                            click=True))
        for c in closing + exits[1:]:
            if c != spec["close"]:
                runs.append(Run(d, "command %d alone" % c, [c]))
                runs.append(Run(d, "command %d after a single selected object" % c, [c],
                                click=True))
            if c != spec["new"]:
                runs.append(Run(d, "command %d after select all" % c, [select_all, c]))
        runs.append(in_a_row(d, every))
    return runs


# The commands after which the others would not run on the design end the batches: close
# alone, new after select all, and an exit, which is how every run ends. With again, the
# batch runs once more on what close or new left.

def each_alone(design, ids, again=False):
    """Every command on the design as it opened, each one followed by the reset."""
    spec = VIEWERS[design.viewer]
    batched = [c for c in ids if c not in spec["closing"] and c not in spec["exits"]]
    alone = [x for c in batched for x in [c] + spec["reset"]]
    exits = [c for c in ids if c in spec["exits"]]
    return Run(design, "each command alone",
               alone + [spec["close"]] + (alone if again else []) + exits[:1])


def walks(design, ids):
    """The commands that leave the select tool waiting for clicks in the view: nothing after
    them would run, so they run alone over a selection."""
    return [c for c in ids if c in VIEWERS[design.viewer]["walks"]]


def over_selection(design, ids):
    """The commands a batch runs over a selection: all but those that end a batch and the
    walks."""
    spec = VIEWERS[design.viewer]
    return [c for c in ids if c not in spec["closing"] and c not in spec["exits"] and
            c not in spec["walks"]]


def each_after_select_all(design, ids, again=False):
    """Every command on the whole design selected: select all before each one, the reset after
    it. Select all is refused while the tool is busy: then the command before it left the tool
    waiting and the rest did not run."""
    spec = VIEWERS[design.viewer]
    select_all = spec["select_all"]
    after_all = [x for c in over_selection(design, ids) for x in [select_all, c] + spec["reset"]]
    exits = [c for c in ids if c in spec["exits"]]
    commands = (after_all + [select_all, spec["new"]] + (after_all if again else []) +
                [select_all] + exits[:1])
    return Run(design, "each command after select all", commands,
               probes=[i + 1 for i, c in enumerate(commands) if c == select_all])


def in_a_row(design, ids):
    """The deeper run: every command on what the one before left (the viewers keep no undo),
    then select all and save as text; the text read back."""
    spec = VIEWERS[design.viewer]
    deep = [c for c in over_selection(design, ids) if c != spec["save_text"]]
    deep += [spec["select_all"], spec["save_text"]]
    return Run(design, "every command in a row, save as text, reopen", deep, reopen=True)


# The recent-file commands of both frames.
RECENT_FILES = (57616, 57631)


def single_object_run(design, batched):
    """Every command after one object is selected: the session's click selects it, the
    highlight keeps it, and before each command the selection is cleared and the highlighted
    object selected again. Properties, which needs a selected object, opens it first and
    again before the commands that take the highlight away or open a recent file in place of
    the design, which come last."""
    spec = VIEWERS[design.viewer]
    again = spec["reset"] + [spec["select_highlighted"]]
    commands = [spec["highlight"]] + again + [spec["properties"]]
    probes = [len(commands)]
    last = [c for c in batched if c in spec["unhighlights"] or RECENT_FILES[0] <= c <= RECENT_FILES[1]]
    for c in [c for c in batched if c not in last]:
        commands += again + [c]
    commands += again + [spec["properties"]]
    probes.append(len(commands))
    for c in last:
        commands += again + [c]
    commands += again + [spec["close"]] + sorted(spec["exits"])[:1]
    return Run(design, "each command after a single selected object", commands, click=True,
               probes=probes)


# Damaged copies of the binary designs: single bytes changed and files cut short, spread over
# each file by a fixed rule so that every run tries the same copies. Each is only opened: a
# damaged file is refused with the reader's message or read as far as it goes, never with an
# internal error.
DAMAGED_SOURCES = [("brasca", "generated.pcb"), ("brasca", "routing.pcb"),
                   ("brasca", "older.db"), ("selvane", "generated.sch")]
DAMAGES_PER_FILE = 14


def damaged_designs(source, scratch):
    designs = []
    for viewer, file in DAMAGED_SOURCES:
        data = open(os.path.join(source, "examples", file), "rb").read()
        size = len(data)
        for i in range(DAMAGES_PER_FILE):
            copy = bytearray(data)
            if i % 7 == 6:
                copy = copy[:size * (i + 1) // (DAMAGES_PER_FILE + 1)]
                what = "cut to %d bytes" % len(copy)
            else:
                at = (size * (2 * i + 1)) // (2 * DAMAGES_PER_FILE) + i * 7
                at = min(at, size - 1)
                value = (0x17, 0x00, 0xFF, 0x7F, 0x80, 0x01)[i % 6]
                copy[at] = value if copy[at] != value else value ^ 0x55
                what = "byte %d set to 0x%02X" % (at, copy[at])
            folder = os.path.join(scratch, "damaged", "%s-%d" % (file, i))
            os.makedirs(folder)
            with open(os.path.join(folder, file), "wb") as f:
                f.write(copy)
            d = Design(viewer, "%s, %s" % (file, what), folder, file, "damaged")
            d.damaged = True
            designs.append(d)
    return designs


# ---------------------------------------------------------------------------------------------
# Seeded sequences: short rows of the guide's commands drawn at random, the same rows every
# run, on every design that opens. They reach what one command alone, or after select all,
# does not: a tool left waiting and then another window, a band half drawn when the program
# ends, a bulk change and then a command on what is left. A failing row is cut down to the
# shortest that still fails and printed, so that it can be run again by hand.

GUIDE = "docs/user-guide.md"
SEQUENCE_LENGTHS = (2, 8)     # commands in one sequence, both ends included
SEQUENCES_PER_PROCESS = 20    # the first one starts with a click on an object of the design
SEQUENCE_TIMEOUT = 120        # seconds for one process of sequences
SHRINK_RUNS = 40              # processes a failure may take to be cut down


def guide_commands(source, viewer):
    """The ids of the guide's table of the viewer's main menu commands."""
    text = open(os.path.join(source, GUIDE), encoding="utf-8").read()
    table = text[text.index("<!-- command-table begin -->"):
                 text.index("<!-- command-table end -->")]
    ids = []
    current = None
    for line in table.splitlines():
        heading = re.match(r"#### .*\(`(\w+)`\)", line)
        if heading:
            current = heading.group(1)
        row = re.match(r"\|\s*(\d+)\s*\|", line)
        if row and current == viewer:
            ids.append(int(row.group(1)))
    return ids


def sequence_pool(source, viewer):
    """What a sequence draws from: the guide's commands but those that end the program and
    the walks, after which nothing runs."""
    spec = VIEWERS[viewer]
    return [c for c in dict.fromkeys(guide_commands(source, viewer))
            if c not in spec["exits"] and c not in spec["walks"]]


def seeded(*parts):
    return random.Random(zlib.crc32("|".join(str(p) for p in parts).encode()))


class Sequence:
    def __init__(self, design, number, commands, click=None):
        self.design = design
        self.number = number      # from 1, of the design's sequences
        self.commands = commands
        self.click = click        # a point of the design clicked before the commands


def design_sequences(design, pool, count, bindir, scratch):
    """The design's sequences, in processes of SEQUENCES_PER_PROCESS; each process's first
    sequence starts with a click on an object of a kind the design has (a kind drawn first,
    then one of its objects)."""
    with design.lock:
        text = saved_text(design, bindir, scratch)
    points = object_points(text) if text else {}
    batches = []
    for first in range(0, count, SEQUENCES_PER_PROCESS):
        batch = []
        for number in range(first + 1, min(count, first + SEQUENCES_PER_PROCESS) + 1):
            rng = seeded(design.viewer, design.name, number)
            batch.append(Sequence(design, number, [rng.choice(pool) for _ in range(
                rng.randint(*SEQUENCE_LENGTHS))]))
        if points:
            rng = seeded("click", design.viewer, design.name, first)
            batch[0].click = rng.choice(points[rng.choice(sorted(points))])
        batches.append(batch)
    return batches


# What follows a sequence in its process: the design opened once more from the recent-file
# list, where it is the only file. The documents of the sequences before stay open, behind
# it, and close with the program: what a design leaves when it closes behind the current one
# shows at the end.
RESET = [RECENT_FILES[0]]


SANITIZER_FRAME = re.compile(r"#\d+ 0x[0-9a-f]+ in (\S+).* (/\S+?):(\d+)")
ASSERTION = "internal assertion at "


def findings(status, err, work):
    """What a process of sequences met, each once: its assertion sites, a sanitizer report
    by its kind and the first frame of ours in it, a crash or a hang."""
    found = []
    if status is None:
        found.append("a hang (no end within %d s)" % SEQUENCE_TIMEOUT)
    elif status < 0:
        found.append("a crash (signal %d)" % -status)
    lines = err.splitlines()
    for i, line in enumerate(lines):
        if SANITIZER.search(line):
            kind = re.search(r"(Leak|Address|UndefinedBehavior)Sanitizer", line)
            where = ""
            for later in lines[i:i + 40]:
                frame = SANITIZER_FRAME.search(later)
                if frame and "/usr/" not in frame.group(2) and "operator new" not in later:
                    where = " from %s:%s" % (os.path.basename(frame.group(2)), frame.group(3))
                    break
            found.append("%s%s" % (kind.group(0) if kind else "UndefinedBehaviorSanitizer",
                                   where))
            break
    for site in assertion_sites(err, work):
        if ASSERTION + site not in found:
            found.append(ASSERTION + site)
    return found


def run_sequences(sequences, bindir, work):
    """The sequences in one process, each after the reset of the one before; the findings
    that no open fault of the program explains, the open fault sites met, and the number of
    sequences that ran before a reset was refused (all of them when none was)."""
    design = sequences[0].design
    shutil.rmtree(work, ignore_errors=True)
    shutil.copytree(design.folder, work)
    os.makedirs(os.path.join(work, "saved"), exist_ok=True)
    commands = []
    resets = []
    for i, sequence in enumerate(sequences):
        commands += sequence.commands
        if i + 1 < len(sequences):
            resets.append((len(commands) + 1, len(commands) + len(RESET)))
            commands += RESET
    with open(os.path.join(work, "commands.txt"), "w") as f:
        f.write("".join("%d\n" % c for c in commands))
    args = ["--headless", "--commands", "commands.txt"]
    if sequences[0].click is not None:
        with open(os.path.join(work, "session.rec"), "w", newline="\r\n") as f:
            f.write(click_session(design.viewer, sequences[0].click))
        args += ["--play", "session.rec"]
    status, _, err = run_program(os.path.join(bindir, design.viewer), args + [design.file], work,
                                 SEQUENCE_TIMEOUT)
    refused = {int(m.group(1)) for m in re.finditer(r"command line (\d+): not carried out",
                                                     err)}
    ran = next((i + 1 for i, (a, b) in enumerate(resets)
                if any(a <= line <= b for line in refused)), len(sequences))
    allowed = {ASSERTION + f["site"] for f in OPEN_FAULTS if f["program"] == design.viewer}
    found = findings(status, err, work)
    open_met = {f[len(ASSERTION):] for f in found if f in allowed}
    return [f for f in found if f not in allowed], open_met, ran


class SequenceFailure:
    """One finding of the sequences: the process that met it first, cut down to a row, and
    the other processes that met it."""

    def __init__(self, finding, batch):
        self.finding = finding
        self.batch = batch        # the sequences of the process that met it first
        self.sequence = batch[0]  # the one that fails on its own, once found
        self.row = None           # the shortest failing commands, and its click
        self.click = None
        self.alone = False        # the row was seen to fail on its own
        self.elsewhere = []       # the first sequence of each other process that met it


def cut_down(failure, bindir, work, deadline):
    """Finds the sequence of the failing process that meets the finding on its own (by
    halves) and cuts it to the shortest row that still does: the click left out when it can
    be, the shortest failing prefix, then each command that is not needed. Within
    SHRINK_RUNS processes and the deadline; what is left then is the row."""
    runs = [0]
    # A hang costs its whole time out at each try.
    limit = 4 if failure.finding.startswith("a hang") else SHRINK_RUNS

    def fails(sequences):
        if runs[0] >= limit or time.monotonic() > deadline:
            return False
        runs[0] += 1
        found, _, _ = run_sequences(sequences, bindir, work)
        return failure.finding in found

    def one(commands, click):
        if fails([Sequence(failure.sequence.design, failure.sequence.number, commands, click)]):
            failure.alone = True
            return True
        return False

    batch = failure.batch
    candidates = batch
    while len(candidates) > 1:
        half = len(candidates) // 2
        first, second = candidates[:half], candidates[half:]
        if fails(first):
            candidates = first
        elif fails([Sequence(s.design, s.number, s.commands) for s in second[:1]] +
                   second[1:]):
            candidates = second
        else:
            break
    if len(candidates) == 1:
        failure.sequence = candidates[0]
        failure.alone = True
        commands, click = list(candidates[0].commands), candidates[0].click
    else:
        # It needs what the sequences before it left: the whole process is the row.
        click = batch[0].click
        commands = []
        for i, sequence in enumerate(batch):
            commands += sequence.commands
            if i + 1 < len(batch):
                commands += RESET
    if click is not None and one(commands, None):
        click = None
    low, high = 1, len(commands)
    while low < high:
        middle = (low + high) // 2
        if one(commands[:middle], click):
            high = middle
        else:
            low = middle + 1
    commands = commands[:high]
    chunk = max(1, len(commands) // 2)
    while True:
        i = 0
        removed = False
        while i < len(commands) and len(commands) > 1:
            candidate = commands[:i] + commands[i + chunk:]
            if candidate and one(candidate, click):
                commands = candidate
                removed = True
            else:
                i += chunk
        if chunk == 1 and not removed:
            break
        chunk = max(1, chunk // 2)
    failure.row, failure.click = commands, click
    shutil.rmtree(work, ignore_errors=True)
    return failure


def command_row(failure):
    """The row as a shell command, with the click's session when it has one."""
    design = failure.sequence.design
    text = "printf '%s' | %s --headless" % ("".join("%d\\n" % c for c in failure.row),
                                            design.viewer)
    if failure.click is not None:
        session = click_session(design.viewer, failure.click).replace("\n", "\\n")
        return "printf '%s' > click.rec; %s --play click.rec %s" % (session, text,
                                                                     design.file)
    return "%s %s" % (text, design.file)


def execute_sequences(batch, bindir, scratch, index, deadline):
    """One process of sequences, and a process for the rest after a refused reset; nothing
    starts after the deadline. Answers (the findings of each process that met any, with its
    sequences; the open fault sites met; sequences run; processes; seconds)."""
    failed = []
    met = set()
    done = 0
    processes = 0
    begun = time.monotonic()
    work = os.path.join(scratch, "sequences", "%04d" % index)
    while batch and time.monotonic() < deadline:
        found, open_met, ran = run_sequences(batch, bindir, work)
        processes += 1
        met |= open_met
        if found:
            failed.append((batch, found))
        done += ran
        # After a refused reset the rest ran on what the sequence left: it runs again.
        batch = [Sequence(s.design, s.number, s.commands) for s in batch[ran:]]
    shutil.rmtree(work, ignore_errors=True)
    return failed, met, done, processes, time.monotonic() - begun


def seeded_sequences(args, designs, bindir, scratch, notes):
    """The seeded sequences of every design, the processes spread over the jobs, the first
    process of each design first; then each finding cut down once, from the first process
    that met it, within as much time again. Answers the number of findings, the lines that
    report them and the run, and the open fault sites met."""
    if args.sequences <= 0:
        return 0, [], set()
    start = time.monotonic()
    pools = {v: sequence_pool(args.source, v) for v in {d.viewer for d in designs}}
    jobs = max(1, args.jobs)
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        per_design = list(pool.map(lambda d: design_sequences(
            d, pools[d.viewer], args.sequences, bindir, scratch), designs))
        batches = [b for n in range(max(map(len, per_design), default=0))
                   for batches in per_design if n < len(batches) for b in [batches[n]]]
        deadline = time.monotonic() + args.sequence_seconds
        results = list(pool.map(lambda ib: execute_sequences(ib[1], bindir, scratch, ib[0],
                                                             deadline), enumerate(batches)))
        ran = time.monotonic() - start
        failures = {}
        for failed, _, _, _, _ in results:
            for batch, found in failed:
                for finding in found:
                    if finding in failures:
                        failures[finding].elsewhere.append(batch[0])
                    else:
                        failures[finding] = SequenceFailure(finding, batch)
        cut_deadline = time.monotonic() + args.sequence_seconds
        cut = list(pool.map(lambda ia: cut_down(ia[1], bindir, os.path.join(
            scratch, "cut", "%03d" % ia[0]), cut_deadline), enumerate(failures.values())))
    lines = []
    for f in cut:
        design = f.sequence.design
        lines.append("FAIL seeded sequence %d of %d on %s %s: %s" % (
            f.sequence.number, args.sequences, design.viewer, design.name, f.finding))
        lines.append("    shortest row: " + command_row(f))
        if not f.alone:
            lines.append("    (not seen to fail on its own within %d processes)" % SHRINK_RUNS)
        if f.elsewhere:
            lines.append("    also met in %d other processes, first: %s" % (
                len(f.elsewhere), ", ".join("%s sequence %d" % (s.design.name, s.number)
                                             for s in f.elsewhere[:4])))
    done = sum(r[2] for r in results)
    total = sum(len(b) for b in batches)
    if done < total:
        notes.append("the seeded sequences' time ran out: %d of %d did not run" % (
            total - done, total))
    lines.append("seeded sequences: %d of %d on %d designs in %d processes, %.0f s%s" % (
        done, total, len(designs), sum(r[3] for r in results), ran,
        ", %.0f s more to cut %d down" % (time.monotonic() - start - ran, len(cut))
        if cut else ""))
    spent = {}
    for batch, result in zip(batches, results):
        spent[batch[0].design.name] = spent.get(batch[0].design.name, 0.0) + result[4]
    for name, seconds in sorted(spent.items(), key=lambda item: -item[1])[:5]:
        lines.append("longest sequences: %.1f s %s" % (seconds, name))
    return len(cut), lines, set().union(*[r[1] for r in results])


def headless_rule(bindir, source, scratch):
    """What a script sees of the headless rule: the log of a failed read on standard error and
    no viewer started for it, the log replaced by a later run, and a failed import ending the
    run with status 1. Answers the problems found."""
    problems = []
    work = os.path.join(scratch, "headless")
    os.makedirs(work)
    marker = os.path.join(work, "viewer-started")
    viewer = os.path.join(work, "viewer.sh")
    with open(viewer, "w") as f:
        f.write("#!/bin/sh\ntouch '%s'\n" % marker)
    os.chmod(viewer, 0o755)
    lines = open(os.path.join(source, "examples", "generated.txt"), "rb").read().split(b"\n")
    lines[40] = b"(PAD"
    with open(os.path.join(work, "broken.txt"), "wb") as f:
        f.write(b"\n".join(lines))
    exe = os.path.join(bindir, "brasca")
    for attempt in (1, 2):
        status, _, err = run_program(exe, ["--headless", "--commands", "/dev/null",
                                           "broken.txt"], work, PER_PROCESS_TIMEOUT,
                                     settings="[Brasca]\nViewerProgram=%s\n" % viewer)
        if status != 1:
            problems.append("a text board with a syntax error: status %s, not 1" % status)
        if "Error, line 41: Syntax error" not in err:
            problems.append("a text board with a syntax error: its log line is not on standard "
                            "error: " + err.strip()[:300])
    logs = sorted(n for n in os.listdir(work) if n.upper().endswith(".ERR"))
    if logs != ["broken.ERR"]:
        problems.append("two reads of a broken text board leave the logs %s, not broken.ERR"
                        % logs)
    if os.path.exists(marker):
        problems.append("a headless run started the configured viewer for its log")
    # A session file the import cannot read: the import fails, and so does the run.
    shutil.copy(os.path.join(source, "examples", "generated.pcb"), work)
    with open(os.path.join(work, "generated.SES"), "w") as f:
        f.write("(session not a session\n")
    with open(os.path.join(work, "commands.txt"), "w") as f:
        f.write("33001\n")
    status, _, err = run_program(exe, ["--headless", "--commands", "commands.txt",
                                       "generated.pcb"], work, PER_PROCESS_TIMEOUT)
    if status != 1 or "58026" not in err:
        problems.append("a failed session import: status %s (not 1), said: %s" % (
            status, err.strip()[:300]))
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--bin", required=True, help="folder of brasca, selvane and the generators")
    ap.add_argument("--source", default=os.path.dirname(os.path.dirname(here)),
                    help="the source tree (default: the one holding this script)")
    ap.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)),
                    help="processes at once (default: the CPUs this process may use)")
    ap.add_argument("--generators",
                    help="folder of the design generators (default: DIR, else DIR/../bench)")
    ap.add_argument("--keep", help="keep the work folders here (else removed when green)")
    ap.add_argument("--only", choices=sorted(VIEWERS), help="one viewer")
    ap.add_argument("--sequences", type=int, default=0,
                    help="seeded sequences of the guide's commands on each design (default 0; "
                         "for the sanitizer build)")
    ap.add_argument("--sequence-seconds", type=float, default=300,
                    help="no process of sequences starts after this many seconds of them")
    ap.add_argument("--sequences-only", action="store_true",
                    help="the seeded sequences without the fixed runs")
    args = ap.parse_args()

    bindir = os.path.abspath(args.bin)
    for viewer in VIEWERS:
        if not os.access(os.path.join(bindir, viewer), os.X_OK):
            print("product check: no %s in %s" % (viewer, bindir))
            return 1
    scratch = os.path.abspath(args.keep) if args.keep else tempfile.mkdtemp(prefix="product-")
    os.makedirs(scratch, exist_ok=True)
    start = time.monotonic()
    notes = []
    viewers = [args.only] if args.only else sorted(VIEWERS)
    ids = {v: command_ids(args.source, v) for v in viewers}
    generators = args.generators
    if generators is None:
        beside = os.path.join(os.path.dirname(bindir), "bench")
        generators = beside if not os.path.exists(os.path.join(bindir, "make_board")) and \
            os.path.isdir(beside) else bindir
    designs = [d for d in bundled_designs(args.source, scratch) +
               generated_designs(os.path.abspath(generators), scratch, notes.append) +
               damaged_designs(args.source, scratch) if d.viewer in viewers]
    runs = [] if args.sequences_only else plan(designs, ids)
    for v in viewers:
        print("%s: %d command ids, %d designs, %d damaged copies" % (
            v, len(ids[v]), sum(d.viewer == v and not d.damaged for d in designs),
            sum(d.viewer == v and d.damaged for d in designs)))
    # Longest first, so that the last to start is not the longest.
    order = sorted(range(len(runs)), key=lambda i: -len(runs[i].commands))
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        done = list(pool.map(lambda i: execute(runs[i], bindir, scratch, i), order))

    sequence_failures, sequence_lines, sequences_met = seeded_sequences(
        args, [d for d in designs if not d.damaged and d.opens], bindir, scratch, notes)

    failed = 0
    checks_rule = "brasca" in viewers and not args.sequences_only
    rule = headless_rule(bindir, args.source, scratch) if checks_rule else []
    for p in rule:
        print("FAIL headless rule: " + p)
    failed += 1 if rule else 0
    seen_open = set()
    for run in sorted(done, key=lambda r: (r.design.viewer, r.design.name, r.label)):
        judge_assertions(run, seen_open)
        if run.problems:
            failed += 1
            print("FAIL %s %s, %s (%d commands, %.1f s; kept in %s)" % (
                run.design.viewer, run.design.name, run.label, len(run.commands), run.seconds,
                getattr(run, "work", "-")))
            for p in run.problems:
                print("    " + p)
    seen_open |= sequences_met
    for line in sequence_lines:
        print(line)
    for f in OPEN_FAULTS:
        if f["program"] in viewers and f["site"] not in seen_open:
            notes.append("open fault no longer seen, remove it from OPEN_FAULTS: %s at %s (%s)"
                         % (f["what"], f["site"], f["owner"]))
        elif f["program"] in viewers:
            notes.append("expected open fault of branch %s: %s at %s" % (
                f["owner"], f["what"], f["site"]))
    for n in notes:
        print("note: " + n)
    for r in sorted(done, key=lambda r: -r.seconds)[:5]:
        print("longest: %.1f s %s %s, %s" % (r.seconds, r.design.viewer, r.design.name, r.label))
    commands = sum(len(r.commands) for r in done)
    print("product check: %d processes, %d commands, %.0f s" % (
        len(done), commands, time.monotonic() - start))
    print("%d passed, %d failed" % (len(done) + (1 if checks_rule else 0) - failed,
                                    failed))
    failed += sequence_failures
    if sequence_failures:
        print("%d findings of the seeded sequences" % sequence_failures)
    if not failed and not args.keep:
        shutil.rmtree(scratch, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
