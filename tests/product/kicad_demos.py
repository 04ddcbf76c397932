#!/usr/bin/env python3
"""KiCad's demo boards as a user brings them: every board of Debian's kicad-demos converted
into the text design format (bench/peers/kicad_to_text.py, through KiCad's own Python module) and
opened, printed, saved and exported by the board viewer as it ships, headless, each process in
fresh user folders.

For each board the converter takes:
- the opened board has the census the converter printed (components, pads, tracks, vias, nets);
- print items are added and printed: a PDF of one page per item that pdfinfo and pdftoppm read;
- saved as text, it reads back with the same census and digest;
- its router design (DSN) places every component, and every pin of its nets is on a placed
  component whose image and padstacks the file defines; its IDF board and library are read by
  KiCad's idf2vrml;
- every command of the whole-product check runs on it, each alone, each after select all and
  all in a row (product_check.py's runs and its rules: an internal assertion, a sanitizer report, a crash,
  a hang or a contradicting exit status fails it).
Names the converter had to shorten or mend, and what it left out, are listed. Missing boards
fail the test.

    kicad_demos.py --bin DIR --census PROGRAM [--demos DIR] [--jobs N] [--keep DIR]

DIR holds brasca; PROGRAM is kicad_demo_bench, whose --census reads a board's census and
digest. Exit status 0 when every board passed, 1 otherwise.
"""

import argparse
import concurrent.futures
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
# The check is imported from the source tree, which gets no compiled copy of it.
sys.dont_write_bytecode = True
import product_check as pc  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(HERE))
CONVERTER = os.path.join(SOURCE, "bench", "peers", "kicad_to_text.py")
PYTHON = "/usr/bin/python3"
TIMEOUT = 300

# Print items the test adds: the copper of each side with its silk and the outline, and the
# top assembly drawing.
PRINT_ITEMS = """  (PCBPRINTSETTINGS
    (PRINTQUEUEENTRY "Top"
      (ORDEREDLAYERLIST (LAYERNUMREF 1) (LAYERNUMREF 6) (LAYERNUMREF 3) )
      (ISROTATED FALSE) (ISDRAFT FALSE) (ISTHINSTROKETEXT FALSE) (SCALING USER 1)
      (ISSELECTED TRUE) (OUTPUTPADS TRUE) (OUTPUTVIAS TRUE) (OUTPUTHOLES TRUE) (OUTPUTREFDES TRUE)
      (SCALETOFITPAGE TRUE) (ENTIREDESIGN TRUE)
    )
    (PRINTQUEUEENTRY "Bottom"
      (ORDEREDLAYERLIST (LAYERNUMREF 2) (LAYERNUMREF 7) (LAYERNUMREF 3) )
      (ISROTATED FALSE) (ISDRAFT FALSE) (ISTHINSTROKETEXT FALSE) (SCALING USER 1)
      (ISSELECTED TRUE) (OUTPUTMIRROR TRUE) (OUTPUTPADS TRUE) (OUTPUTVIAS TRUE) (OUTPUTHOLES TRUE)
      (SCALETOFITPAGE TRUE) (ENTIREDESIGN TRUE)
    )
    (PRINTQUEUEENTRY "Assembly"
      (ORDEREDLAYERLIST (LAYERNUMREF 10) (LAYERNUMREF 3) )
      (ISROTATED FALSE) (ISDRAFT FALSE) (ISTHINSTROKETEXT FALSE) (SCALING USER 1)
      (ISSELECTED TRUE) (OUTPUTPADS TRUE) (OUTPUTREFDES TRUE) (SCALETOFITPAGE TRUE)
      (ENTIREDESIGN TRUE)
    )
  )
"""
PRINTED_PAGES = 3

SAVE_TEXT, EXPORT_DSN, EXPORT_IDF = 32998, 33000, 32965


class Board:
    def __init__(self, source, folder):
        self.source = source
        self.name = os.path.basename(source)
        self.folder = folder
        self.file = re.sub(r"\W", "_", os.path.splitext(self.name)[0]) + ".txt"
        self.census = None
        self.renamed = []
        self.left_out = []
        self.problems = []
        self.runs = []
        self.seconds = 0.0


def census_of(program, path):
    """(census line, digest, problem or None) of a text design, opened by the census program."""
    r = subprocess.run([program, "--census", path], stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=TIMEOUT, cwd=os.path.dirname(path),
                       env=pc.fresh_environment(os.path.dirname(path), "brasca"))
    out = r.stdout.decode(errors="replace")
    census = next((l for l in out.splitlines() if l.startswith("census ")), None)
    digest = next((l.split()[1] for l in out.splitlines() if l.startswith("digest ")), None)
    problem = None
    if r.returncode != 0 or census is None:
        problem = "%s --census %s: status %d: %s" % (
            os.path.basename(program), os.path.basename(path), r.returncode,
            (out + r.stderr.decode(errors="replace")).strip()[-300:])
    return census, digest, problem


def read_dsn(path):
    """The router design's items as nested lists of words (its string quote is ')."""
    text = open(path, encoding="latin-1").read()
    # The quote character is declared with itself unquoted.
    text = re.sub(r"\(string_quote\s+\S\s*\)", "", text, count=1)
    tokens = re.findall(r"'[^']*'|\(|\)|[^\s()]+", text)
    stack = [[]]
    for t in tokens:
        if t == "(":
            stack.append([])
        elif t == ")":
            if len(stack) < 2:
                raise ValueError("a closing parenthesis too many")
            item = stack.pop()
            stack[-1].append(item)
        else:
            stack[-1].append(t.strip("'"))
    if len(stack) != 1 or len(stack[0]) != 1:
        raise ValueError("the parentheses do not close")
    return stack[0][0]


def children(item, word):
    return [c for c in item if isinstance(c, list) and c and str(c[0]).lower() == word]


def check_dsn(path, components):
    """What is wrong with the router design file, or None."""
    try:
        pcb = read_dsn(path)
    except (OSError, ValueError) as e:
        return "%s: %s" % (os.path.basename(path), e)
    if str(pcb[0]).lower() != "pcb":
        return "%s holds no pcb" % os.path.basename(path)
    for section in ("structure", "placement", "library", "network"):
        if not children(pcb, section):
            return "%s has no %s section" % (os.path.basename(path), section)
    library = children(pcb, "library")[0]
    images = {c[1]: c for c in children(library, "image")}
    padstacks = {c[1] for c in children(library, "padstack")}
    placed = set()
    for component in children(children(pcb, "placement")[0], "component"):
        if component[1] not in images:
            return "component image %s is not in the library" % component[1]
        for place in children(component, "place"):
            placed.add(place[1])
    if len(placed) != components:
        return "%d components placed, %d on the board" % (len(placed), components)
    for image in images.values():
        for pin in children(image, "pin"):
            if pin[1] not in padstacks:
                return "padstack %s of image %s is not in the library" % (pin[1], image[1])
    for net in children(children(pcb, "network")[0], "net"):
        for pins in children(net, "pins"):
            for pin in pins[1:]:
                if pin.rsplit("-", 1)[0] not in placed:
                    return "pin %s of net %s is on no placed component" % (pin, net[1])
    return None


def check_idf(folder, stem):
    """What KiCad's idf2vrml says is wrong with the IDF board and library, or None."""
    board, library = os.path.join(folder, stem + ".brd"), os.path.join(folder, stem + ".pro")
    if not (os.path.exists(board) and os.path.exists(library)):
        return "no IDF board and library were written"
    # idf2vrml finds a board by its .emn name and the library beside it as .emp.
    shutil.copy(board, os.path.join(folder, "idf.emn"))
    shutil.copy(library, os.path.join(folder, "idf.emp"))
    r = subprocess.run(["idf2vrml", "-f", os.path.join(folder, "idf.emn"), "-k"], cwd=folder,
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=TIMEOUT)
    out = r.stdout.decode(errors="replace")
    if r.returncode != 0 or re.search(r"Failed to read|[Ii]nvalid|[Cc]annot", out) or \
            not os.path.exists(os.path.join(folder, "idf.wrl")):
        return "idf2vrml does not read the IDF files: " + out.strip()[-300:]
    return None


def check_pdf(path):
    r = subprocess.run(["pdfinfo", path], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if r.returncode != 0:
        return "pdfinfo rejects the print: " + r.stderr.decode(errors="replace").strip()[:200]
    pages = re.search(r"^Pages:\s+(\d+)", r.stdout.decode(), re.M)
    if not pages or int(pages.group(1)) != PRINTED_PAGES:
        return "the print has %s pages, not one per print item (%d)" % (
            pages.group(1) if pages else "no", PRINTED_PAGES)
    r = subprocess.run(["pdftoppm", "-r", "20", "-f", "1", "-l", "1", path,
                        os.path.join(os.path.dirname(path), ".page")],
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    if r.returncode != 0:
        return "pdftoppm rejects the print: " + r.stderr.decode(errors="replace").strip()[:200]
    return None


def viewer_run(board, label, bindir, work, args):
    """One run of brasca in the work folder, judged by the product check's rules."""
    run = pc.Run(pc.Design("brasca", board.name, work, board.file, "kicad"), label, [])
    status, out, err = pc.run_program(os.path.join(bindir, "brasca"), args + [board.file], work,
                                      TIMEOUT)
    pc.judge_process(run, status, err, work, label)
    pc.judge_assertions(run, set())
    if status != 0:
        run.problems.append("%s: status %s: %s" % (label, status, err.strip()[-300:]))
    board.problems.extend(run.problems)
    return status == 0 and not run.problems


def check_board(board, bindir, census_program, ids):
    start = time.monotonic()
    design_folder = os.path.join(board.folder, "design")
    os.makedirs(design_folder)
    text = os.path.join(design_folder, board.file)
    r = subprocess.run([PYTHON, CONVERTER, board.source, text], stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=TIMEOUT)
    lines = r.stdout.decode(errors="replace").splitlines()
    if r.returncode != 0 or not lines or not lines[0].startswith("census "):
        board.problems.append("the converter does not take it: " +
                              (r.stdout + r.stderr).decode(errors="replace").strip()[-300:])
        return board
    board.census = lines[0]
    board.renamed = [l for l in lines if l.startswith("renamed ")]
    board.left_out = [l for l in lines if l.startswith("left out ")]
    # The design's bytes are the ANSI code page's: added to as bytes.
    with open(text, "rb") as f:
        design = f.read()
    end = design.rstrip().rfind(b")")
    with open(text, "wb") as f:
        f.write(design[:end] + PRINT_ITEMS.encode() + design[end:])

    census, digest, problem = census_of(census_program, text)
    if problem:
        board.problems.append(problem)
    elif census != board.census:
        board.problems.append("opened with %s, converted with %s" % (census, board.census))

    # Save as text, the router design and the IDF files, in one run.
    work = os.path.join(board.folder, "export")
    os.makedirs(work)
    shutil.copy(text, work)
    with open(os.path.join(work, "commands.txt"), "w") as f:
        f.write("%d\n%d\n%d\n" % (SAVE_TEXT, EXPORT_DSN, EXPORT_IDF))
    if viewer_run(board, "save as text, export DSN and IDF", bindir, work,
                  ["--headless", "--commands", "commands.txt"]):
        saved = glob.glob(os.path.join(work, "saved", "*"))
        if len(saved) != 1:
            board.problems.append("save as text wrote %d files" % len(saved))
        else:
            saved = saved[0]
            again, digest_again, problem = census_of(census_program, saved)
            if problem:
                board.problems.append("the saved text: " + problem)
            elif (again, digest_again) != (census, digest):
                board.problems.append("the saved text reads back as %s, digest %s; the board "
                                      "was %s, digest %s" % (again, digest_again, census, digest))
        stem = os.path.splitext(board.file)[0]
        dsn = os.path.join(work, stem + ".DSN")
        components = int(board.census.split()[2])
        problem = check_dsn(dsn, components) if os.path.exists(dsn) else "no DSN file written"
        if problem:
            board.problems.append("router design: " + problem)
        problem = check_idf(work, stem)
        if problem:
            board.problems.append(problem)

    # The print of every print item.
    work = os.path.join(board.folder, "print")
    os.makedirs(work)
    shutil.copy(text, work)
    if viewer_run(board, "print", bindir, work, ["--headless", "-p", "-c", "ALL"]):
        pdfs = glob.glob(os.path.join(work, "*.pdf"))
        problem = check_pdf(pdfs[0]) if len(pdfs) == 1 else "%d PDF files printed" % len(pdfs)
        if problem:
            board.problems.append(problem)

    # The whole-product check's commands: each alone on the board as it opened, each on the
    # whole board selected, and all of them in a row.
    design = pc.Design("brasca", board.name, design_folder, board.file, "kicad")
    runs = (pc.each_alone(design, ids), pc.each_after_select_all(design, ids),
            pc.in_a_row(design, ids))
    for index, run in enumerate(runs):
        pc.execute(run, bindir, board.folder, index)
        pc.judge_assertions(run, set())
        board.problems.extend(run.problems)
    board.seconds = time.monotonic() - start
    return board


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--bin", required=True, help="folder of brasca")
    ap.add_argument("--census", required=True, help="the kicad_demo_bench program")
    ap.add_argument("--demos", default="/usr/share/kicad/demos",
                    help="KiCad's demo boards (default: where Debian's kicad-demos puts them)")
    ap.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    ap.add_argument("--keep", help="keep the work folders here (else removed when green)")
    args = ap.parse_args()

    start = time.monotonic()
    sources = sorted(glob.glob(os.path.join(args.demos, "**", "*.kicad_pcb"), recursive=True))
    if not sources:
        print("kicad demos: no KiCad demo boards in %s: install Debian's kicad-demos "
              "(scripts/packages.txt)" % args.demos)
        return 1
    for tool in (PYTHON, shutil.which("idf2vrml"), shutil.which("pdfinfo")):
        if tool is None or not os.access(tool, os.X_OK):
            print("kicad demos: python3, idf2vrml (kicad) and pdfinfo (poppler-utils) are "
                  "needed: scripts/packages.txt")
            return 1
    scratch = os.path.abspath(args.keep) if args.keep else tempfile.mkdtemp(prefix="kicad-demos-")
    os.makedirs(scratch, exist_ok=True)
    ids = pc.command_ids(SOURCE, "brasca")
    boards = [Board(s, os.path.join(scratch, "%02d" % i)) for i, s in enumerate(sources)]
    bindir = os.path.abspath(args.bin)
    census_program = os.path.abspath(args.census)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        # Largest first, so that the last to start is not the longest.
        order = sorted(boards, key=lambda b: -os.path.getsize(b.source))
        done = list(pool.map(lambda b: check_board(b, bindir, census_program, ids),
                             order))
    failed = 0
    for board in sorted(done, key=lambda b: b.name):
        print("%s %s: %s (%.0f s)" % ("FAIL" if board.problems else "ok", board.name,
                                      board.census or "not converted", board.seconds))
        for line in board.renamed + board.left_out:
            print("    " + line)
        for problem in board.problems:
            print("    PROBLEM " + problem)
        failed += bool(board.problems)
    print("kicad demos: %d boards, %d passed, %d failed, %.0f s" % (
        len(done), len(done) - failed, failed, time.monotonic() - start))
    if not failed and not args.keep:
        shutil.rmtree(scratch, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
