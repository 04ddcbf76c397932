#!/usr/bin/python3
# The peer of kicad_demo_bench: KiCad's own load of one of its boards (pcbnew.LoadBoard, from
# the Debian kicad package's Python module) and the build of its connectivity, the best of the
# runs given:
#   kicad_load_peer.py BOARD.kicad_pcb [RUNS]
# Prints "load_ms N connectivity_ms N footprints N pads N tracks N vias N nets N unrouted N" on
# one line.
import sys
import time

import pcbnew


def main():
    path = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    best_load = best_connectivity = None
    for _ in range(max(runs, 1)):
        started = time.perf_counter()
        board = pcbnew.LoadBoard(path)
        loaded = time.perf_counter()
        board.BuildConnectivity()
        built = time.perf_counter()
        load_ms = (loaded - started) * 1000.0
        connectivity_ms = (built - loaded) * 1000.0
        best_load = load_ms if best_load is None else min(best_load, load_ms)
        best_connectivity = connectivity_ms if best_connectivity is None else min(
            best_connectivity, connectivity_ms)
    tracks = [t for t in board.GetTracks() if t.GetClass() != "PCB_VIA"]
    vias = [t for t in board.GetTracks() if t.GetClass() == "PCB_VIA"]
    pads = sum(len(list(fp.Pads())) for fp in board.GetFootprints())
    nets = sum(1 for name in board.GetNetsByName().keys() if str(name))
    unrouted = board.GetConnectivity().GetUnconnectedCount()
    print("load_ms %.1f connectivity_ms %.1f footprints %d pads %d tracks %d vias %d nets %d "
          "unrouted %d" % (best_load, best_connectivity, len(board.GetFootprints()), pads,
                           len(tracks), len(vias), nets, unrouted))
    return 0


if __name__ == "__main__":
    sys.exit(main())
