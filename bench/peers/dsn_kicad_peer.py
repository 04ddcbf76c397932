#!/usr/bin/python3
# The peer of dsn_bench: KiCad's router design file export (pcbnew.ExportSpecctraDSN, from the
# Debian kicad package's Python module) on a board it builds with the counts given, and of
# text_write_bench: KiCad's save of that board as its own text board file (pcbnew.SaveBoard):
#   dsn_kicad_peer.py OUT FOOTPRINTS PADS TRACKS VIAS NETS [save]
# Prints "build_ms N export_ms N export_cpu_ms N" (or "build_ms N save_ms N bytes N") on one
# line; export_cpu_ms is the processor time of the export, which other work on the machine
# leaves nearly unchanged.
import os
import math
import random
import sys
import time

import pcbnew


def mil(value):
    return int(value * 25400)


def point(x, y):
    return pcbnew.wxPoint(int(x), int(y))


def main():
    out = sys.argv[1]
    footprints, pads, tracks, vias, nets = (int(v) for v in sys.argv[2:7])
    save = len(sys.argv) > 7 and sys.argv[7] == "save"
    objects = footprints + tracks + vias
    side = mil(min(max(math.sqrt(max(objects, 1)) * 60.0, 2000.0), 50000.0))
    rng = random.Random(24)
    started = time.perf_counter()
    board = pcbnew.BOARD()
    infos = []
    for k in range(1, nets + 1):
        info = pcbnew.NETINFO_ITEM(board, "N%05d" % k)
        board.Add(info)
        infos.append(info)

    def random_net():
        return infos[rng.randrange(len(infos))]

    def random_point(margin):
        return (rng.uniform(margin, side - margin), rng.uniform(margin, side - margin))

    # The board outline on the edge layer.
    corners = [(0, 0), (side, 0), (side, side), (0, side)]
    for i in range(4):
        edge = pcbnew.PCB_SHAPE(board)
        edge.SetShape(pcbnew.SHAPE_T_SEGMENT)
        edge.SetStart(point(*corners[i]))
        edge.SetEnd(point(*corners[(i + 1) % 4]))
        edge.SetLayer(pcbnew.Edge_Cuts)
        edge.SetWidth(mil(10))
        board.Add(edge)

    per = pads // max(footprints, 1)
    extra = pads - per * footprints
    for f in range(footprints):
        fp = pcbnew.FOOTPRINT(board)
        fp.SetReference("U%d" % (f + 1))
        fp.SetValue("GEN")
        fp.SetFPID(pcbnew.LIB_ID("gen", "FP%d" % (f % 3)))
        x, y = random_point(mil(600))
        fp.SetPosition(point(x, y))
        board.Add(fp)
        for p in range(per + (1 if f < extra else 0)):
            pad = pcbnew.PAD(fp)
            pad.SetNumber(str(p + 1))
            pad.SetShape(pcbnew.PAD_SHAPE_RECT)
            pad.SetAttribute(pcbnew.PAD_ATTRIB_SMD)
            pad.SetLayerSet(pad.SMDMask())
            pad.SetSize(pcbnew.wxSize(mil(50), mil(50)))
            pad.SetPosition(point(x + mil(100) * (p % 8), y + mil(200) * (p // 8)))
            pad.SetNet(random_net())
            fp.Add(pad)
    for _ in range(tracks):
        track = pcbnew.PCB_TRACK(board)
        x, y = random_point(mil(600))
        length = mil(rng.randint(2, 50) * 10)
        horizontal = rng.random() < 0.5
        track.SetStart(point(x, y))
        track.SetEnd(point(x + length, y) if horizontal else point(x, y + length))
        track.SetWidth(mil(8))
        track.SetLayer(pcbnew.F_Cu if horizontal else pcbnew.B_Cu)
        track.SetNet(random_net())
        board.Add(track)
    for _ in range(vias):
        via = pcbnew.PCB_VIA(board)
        via.SetPosition(point(*random_point(mil(100))))
        via.SetWidth(mil(30))
        via.SetDrill(mil(12))
        via.SetNet(random_net())
        board.Add(via)
    built = time.perf_counter()
    if save:
        ok = pcbnew.SaveBoard(out, board)
        done = time.perf_counter()
        if not ok:
            print("save failed")
            return 1
        print("build_ms %.1f save_ms %.1f bytes %d" %
              ((built - started) * 1000.0, (done - built) * 1000.0, os.path.getsize(out)))
        return 0
    built_cpu = time.process_time()
    ok = pcbnew.ExportSpecctraDSN(board, out)
    done = time.perf_counter()
    done_cpu = time.process_time()
    if not ok:
        print("export failed")
        return 1
    print("build_ms %.1f export_ms %.1f export_cpu_ms %.1f" % (
        (built - started) * 1000.0, (done - built) * 1000.0, (done_cpu - built_cpu) * 1000.0))
    return 0


if __name__ == "__main__":
    sys.exit(main())
