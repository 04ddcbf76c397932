#!/usr/bin/env python3
"""Schematics drawn by people with another tool: every example schematic of Debian's
lepton-eda converted by lepton_to_text and opened by the schematic viewer as it ships.

For each schematic (a hierarchy is one design, and each sheet of it is also converted on its
own): the viewer converts the design to text with -a without an internal assertion, a
sanitizer report or a finding of its connection check; the nets it holds (names and member
pins) are the nets lepton-netlist makes of the original (unnamed nets matched by their
members, names compared as the viewer stores them, in capitals); the text it wrote opens to
the text-form digest of the converted design; and printed, every sheet is one page with its
ink fitted and centred inside the margins.

    lepton_examples.py --selvane EXE --converter EXE --info EXE [--examples DIR] [--jobs N]

Exit status 0 when every schematic passed, 1 otherwise. Missing examples or a missing
lepton-netlist fail the run: they come with Debian's lepton-eda.
"""

import argparse
import concurrent.futures
import glob
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SANITIZER = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer)"
                       r"|runtime error: ")
INTERNAL = re.compile(r"^Internal Error: |^assertion at ", re.M)
# A piece of a net the viewer had to join with a port of its own: a wire or pin that does not
# meet the rest of its net where the converter put it.
CONTINUITY = re.compile(r"^A port was added to net .*$", re.M)
TIMEOUT = 240
# Printing: 50 pixels an inch, a quarter inch of margin; an axis the sheet fills reaches the
# margin within a fifth of an inch (the objects' bounds reach beyond their ink), and each
# axis leaves the same paper on either side.
PPI = 50
MARGIN = PPI // 4
FIT_SLACK = 10
CENTRE_SLACK = 5


def environment(work):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("XDG_", "QT_")) and k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    for name, sub in [("HOME", "home"), ("XDG_CONFIG_HOME", "config"),
                      ("XDG_RUNTIME_DIR", "runtime"), ("XDG_DATA_HOME", "data"),
                      ("XDG_CACHE_HOME", "cache")]:
        path = os.path.join(work, ".user", sub)
        os.makedirs(path, mode=0o700, exist_ok=True)
        env[name] = path
    env["LC_ALL"] = "C"
    # Lepton's Scheme code runs as it is, without compiling it into the fresh cache first.
    env["GUILE_AUTO_COMPILE"] = "0"
    return env


def run(args, cwd, env):
    r = subprocess.run(args, cwd=cwd, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=TIMEOUT)
    return r.returncode, r.stdout.decode("utf-8", "replace"), r.stderr.decode("utf-8", "replace")


def lepton_netlist(path):
    """The components and the nets of lepton-netlist's geda netlist: name -> set of
    (reference, pin)."""
    text = open(path, encoding="utf-8", errors="replace").read()
    section = lambda name: re.search(r"START %s\n(.*?)END %s" % (name, name), text, re.S)
    components = {line.split()[0] for line in section("components").group(1).splitlines()
                  if line.strip()}
    nets = {}
    for line in section("nets").group(1).splitlines():
        if " : " in line:
            name, members = line.split(" : ", 1)
            nets[name] = frozenset(tuple(m.strip().rsplit(" ", 1)) for m in members.split(","))
    return components, nets


QUOTED = r'"((?:[^"\\]|\\.)*)"'


def viewer_nets(path, components):
    """The nets of a text design file: name -> set of (reference, pin), only the pins of the
    components given (power symbols, and the components standing for sheets and their links,
    are the viewer's own way of joining nets)."""
    nets = {}
    current = None
    for line in open(path, encoding="latin-1"):
        m = re.match(r"\s*\(NET " + QUOTED, line)
        if m:
            current = nets.setdefault(m.group(1), set())
            continue
        m = re.match(r"\s*\(NODE " + QUOTED + " " + QUOTED + r"\)", line)
        if m and current is not None:
            if m.group(1) in components:
                current.add((m.group(1), m.group(2)))
        elif not line.lstrip().startswith("(NODE"):
            current = None
    return {name: frozenset(m) for name, m in nets.items() if m}


def compare_nets(lepton, ours):
    problems = []
    by_members = {}
    for name, members in ours.items():
        by_members.setdefault(members, []).append(name)
    for name, members in sorted(lepton.items()):
        found = by_members.get(members)
        if not found:
            near = max(ours.items(), key=lambda kv: len(kv[1] & members), default=("-", set()))
            problems.append("lepton-netlist's net %s %s is no net of the viewer's (nearest: %s %s)"
                            % (name, sorted(members), near[0], sorted(near[1])))
        elif not name.startswith("unnamed_net") and name.upper() not in found:
            problems.append("lepton-netlist's net %s is named %s by the viewer" % (
                name, " and ".join(found)))
    theirs = set(lepton.values())
    for name, members in sorted(ours.items()):
        if members not in theirs:
            problems.append("the viewer's net %s %s is no net of lepton-netlist's" % (
                name, sorted(members)))
    return problems


def page_inks(pdf, folder):
    """Each page rendered in grey: (width, height, left, top, right, bottom) of its ink."""
    subprocess.run(["pdftoppm", "-r", str(PPI), "-gray", pdf, os.path.join(folder, "p")],
                   check=True, timeout=TIMEOUT)
    pages = []
    for page in sorted(glob.glob(os.path.join(folder, "p-*.pgm"))):
        data = open(page, "rb").read()
        m = re.match(rb"P5\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
        w, h = int(m.group(1)), int(m.group(2))
        pixels = data[m.end():]
        rows = [y for y in range(h) if min(pixels[y * w:(y + 1) * w]) < 200]
        cols = [x for x in range(w) if min(pixels[x::w]) < 200]
        pages.append((w, h, cols[0], rows[0], cols[-1], rows[-1]) if rows else (w, h, None))
    return pages


def check_pages(pages, sheets):
    problems = []
    if len(pages) != sheets:
        problems.append("%d pages printed for %d sheets" % (len(pages), sheets))
    for i, p in enumerate(pages, 1):
        if p[2] is None:
            problems.append("page %d has no ink" % i)
            continue
        w, h, left, top, right, bottom = p
        l, r, t, b = left, w - 1 - right, top, h - 1 - bottom
        if min(l, r, t, b) < MARGIN - 1:
            problems.append("page %d: ink in the margins (%d %d %d %d)" % (i, l, t, r, b))
        if max(l, r) > MARGIN + FIT_SLACK and max(t, b) > MARGIN + FIT_SLACK:
            problems.append("page %d: not fitted (%d %d %d %d)" % (i, l, t, r, b))
        if abs(l - r) > CENTRE_SLACK or abs(t - b) > CENTRE_SLACK:
            problems.append("page %d: not centred (%d %d %d %d)" % (i, l, t, r, b))
    return problems


def judge(what, status, err, problems):
    if status != 0:
        problems.append("%s: exit status %s: %s" % (what, status, err.strip()[-400:]))
    if SANITIZER.search(err):
        problems.append("%s: sanitizer report: %s" % (what, SANITIZER.search(err).group(0)))
    for line in INTERNAL.findall(err):
        problems.append("%s: internal assertion" % what)
        break


def digest(info, path, work, env, problems):
    status, out, err = run([info, path], work, env)
    judge("sch_info " + os.path.basename(path), status, err, problems)
    m = re.search(r"^text-form digest (\w+)$", out, re.M)
    return m.group(1) if m else None


def check_schematic(args, example, schematic, scratch):
    """The problems of one schematic, with the lines its conversion printed."""
    name = os.path.splitext(os.path.basename(schematic))[0]
    work = os.path.join(scratch, os.path.basename(example) + "-" + name)
    shutil.copytree(example, work)
    # Compressed schematics and symbols are read as Lepton reads them, unpacked.
    for packed in glob.glob(os.path.join(work, "**", "*.gz"), recursive=True):
        with gzip.open(packed) as f, open(packed[:-3], "wb") as out:
            out.write(f.read())
    env = environment(work)
    problems = []
    notes = []
    text = name + ".txt"
    status, out, err = run([args.converter, name + ".sch", text], work, env)
    judge("lepton_to_text", status, err, problems)
    notes += [l for l in out.splitlines() if not l.startswith("converted ")]
    if status != 0:
        return problems, notes
    sheets = int(re.search(r"^sheets: (\d+)", out, re.M).group(1))

    status, _, err = run(["lepton-netlist", "-q", "-g", "geda", "-o", name + ".net",
                          name + ".sch"], work, env)
    if status != 0 or not os.path.exists(os.path.join(work, name + ".net")):
        problems.append("lepton-netlist: status %s: %s" % (status, err.strip()[-400:]))
        return problems, notes
    components, lepton = lepton_netlist(os.path.join(work, name + ".net"))

    again = name + "-again.txt"
    status, _, err = run([args.selvane, "--headless", "-a", text, again], work, env)
    judge("selvane -a", status, err, problems)
    for finding in CONTINUITY.findall(err):
        problems.append("selvane -a: " + finding)
    notes += ["viewer: " + l for l in err.splitlines() if l.startswith("Warning, line")]
    if status == 0:
        problems += compare_nets(lepton, viewer_nets(os.path.join(work, again), components))
        first = digest(args.info, text, work, env, problems)
        second = digest(args.info, again, work, env, problems)
        if first is None or first != second:
            problems.append("the text selvane -a wrote opens to digest %s, the converted design "
                            "to %s" % (second, first))

    status, _, err = run([args.selvane, "--headless", "-p", "-c", "ALL", text], work, env)
    judge("selvane -p", status, err, problems)
    pdf = os.path.join(work, name + ".pdf")
    if status == 0 and os.path.exists(pdf):
        pages = os.path.join(work, "pages")
        os.makedirs(pages)
        problems += check_pages(page_inks(pdf, pages), sheets)
    elif status == 0:
        problems.append("selvane -p wrote no %s.pdf" % name)
    notes.append("nets: %d, the same as lepton-netlist's: %s" % (
        len(lepton), "no" if any("net" in p for p in problems) else "yes"))
    return problems, notes


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--selvane", required=True)
    ap.add_argument("--converter", required=True, help="lepton_to_text")
    ap.add_argument("--info", required=True, help="sch_info")
    ap.add_argument("--examples", default="/usr/share/doc/lepton-eda/examples")
    ap.add_argument("--jobs", type=int, default=2)
    args = ap.parse_args()
    start = time.monotonic()
    if shutil.which("lepton-netlist") is None:
        print("FAIL: lepton-netlist is not installed (Debian package lepton-eda)")
        return 1
    if shutil.which("pdftoppm") is None:
        print("FAIL: pdftoppm is not installed (Debian package poppler-utils)")
        return 1
    schematics = sorted(glob.glob(os.path.join(args.examples, "*", "*.sch")) +
                        glob.glob(os.path.join(args.examples, "*", "*.sch.gz")))
    if not schematics:
        print("FAIL: no example schematics in %s (Debian package lepton-eda)" % args.examples)
        return 1
    scratch = tempfile.mkdtemp(prefix="lepton-examples-")
    jobs = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for s in schematics:
            plain = s[:-3] if s.endswith(".gz") else s
            jobs.append((plain, pool.submit(check_schematic, args, os.path.dirname(s), plain,
                                            scratch)))
        failed = 0
        for schematic, job in jobs:
            problems, notes = job.result()
            label = os.path.relpath(schematic, args.examples)
            print("%s %s" % ("FAIL" if problems else "ok  ", label))
            for n in notes:
                print("    " + n)
            for p in problems:
                print("    PROBLEM " + p)
            failed += bool(problems)
    print("%d schematics, %d failed, %.0f s" % (len(schematics), failed, time.monotonic() - start))
    if not failed:
        shutil.rmtree(scratch, ignore_errors=True)
    else:
        print("work folders kept in " + scratch)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
