#!/usr/bin/python3
# The peer of drc_bench: KiCad's design rule check (pcbnew.WriteDRCReport, from the Debian
# kicad package's Python module) of the KiCad twin of a generated board:
#   drc_kicad_peer.py TWIN REPORT CLEARANCE_MM
# With "keep" in place of the clearance the board is checked with the rules it holds.
# Prints "load_ms N drc_ms N clearance N shorts N total N kinds KIND:N,..." on one line (shorts
# are KiCad's shorting items and crossing tracks), then "at X,Y;..." with the first position of
# each clearance or short finding in millimetres, y downwards.
import sys
import time

import pcbnew


def main():
    twin, report, clearance = sys.argv[1], sys.argv[2], sys.argv[3]
    started = time.perf_counter()
    board = pcbnew.LoadBoard(twin)
    if clearance != "keep":
        settings = board.GetDesignSettings()
        settings.GetNetClasses().GetDefault().SetClearance(pcbnew.FromMM(float(clearance)))
        settings.m_MinClearance = 0
    loaded = time.perf_counter()
    pcbnew.WriteDRCReport(board, report, pcbnew.EDA_UNITS_MILLIMETRES, True)
    checked = time.perf_counter()
    counts = {}
    # The first position of each clearance or short finding, in millimetres (y down).
    places = []
    wanted = False
    with open(report) as lines:
        for line in lines:
            if line.startswith("["):
                kind = line[1:line.find("]")]
                counts[kind] = counts.get(kind, 0) + 1
                wanted = kind in ("clearance", "shorting_items", "tracks_crossing")
            elif wanted and line.strip().startswith("@("):
                x, y = line.strip()[2:line.strip().find(")")].replace("mm", "").split(",")
                places.append("%s,%s" % (x.strip(), y.strip()))
                wanted = False
    shorts = counts.get("shorting_items", 0) + counts.get("tracks_crossing", 0)
    print("load_ms %.1f drc_ms %.1f clearance %d shorts %d total %d kinds %s"
          % ((loaded - started) * 1000.0, (checked - loaded) * 1000.0,
             counts.get("clearance", 0), shorts, sum(counts.values()),
             ",".join("%s:%d" % item for item in sorted(counts.items()))))
    print("at " + ";".join(places))


if __name__ == "__main__":
    main()
