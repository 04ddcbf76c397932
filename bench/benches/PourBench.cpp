// The copper pour over 10,000 generated obstacles (pads, vias and traces of other nets): the
// fill, the tracing of its older-form twin from the same shapes' boundary records, Clipper's
// union and difference of the same shapes in the same run, and a repaint of the filled pour.
#include <clipper.hpp>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/pours/BoundObj.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourImage.h"
#include "Pcb/pours/CopperPourIsland.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/BoardTools.h"
#include "bench/benches/ObstacleBoard.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "gen/GenStr.h"
#include "platform/graphics/RasterDc.h"

namespace {

// Owns one black raster and hands out the same one at each AcquireDc. ReleaseDc frees nothing and
// only confirms that its own raster came back, so the pixels can still be read after the drawing
// has ended.
class RasterWindow : public PortWindow {
public:
    RasterWindow() : dc(plat::RasterDc::Create(1000, 1000, 0x000000)) {}
    plat::Dc* AcquireDc() override { return dc.get(); }
    bool ReleaseDc(plat::Dc* d) override { return d == dc.get(); }
    std::unique_ptr<plat::RasterDc> dc;
};

// Wall and processor time of one run of the work: on a loaded machine the two part ways.
struct Timing {
    double wall = 0.0;
    double cpu = 0.0;
};

// Runs the work once with the wall clock nested inside the processor clock, so both figures
// describe the same run.
template <typename F>
Timing Time(F&& f) {
    Timing t;
    t.cpu = bench::CpuMillis([&] { t.wall = bench::Millis(f); });
    return t;
}

// Copies the vertices in order without repeating the first at the end; the true passed to AddPath
// below closes the ring.
ClipperLib::Path ToPath(const AppPoly& poly) {
    ClipperLib::Path path;
    for (int32_t i = 0; i < poly.GetCount(); ++i) {
        path.emplace_back(poly[i].x, poly[i].y);
    }
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    // The board's layer sets and styles are named from the viewer's resource module.
    const auto resources = boardgen::LoadBoardResourcesFor("pour_bench");
    if (resources == nullptr) {
        return 1;
    }
    // The attribute names and fonts the board's default rules and texts take, as in the viewer.
    const boardgen::BoardEnvironment environment;
    // Declared ahead of the design, so it is destroyed after it.
    DisplayMgrHooks display;
    SetDisplayMgrHooks(&display);
    PcbDesign design;
    design.CreateManagers();
    PcbLayerMgr& layers = *design.GetPcbLayerMgr();
    layers.SetCurrentLayer(1);
    // Set before the obstacles and the pour are made, and cleared at the end while the design
    // still exists, so the global does not point at a destroyed design.
    CurrentDesign = &design;

    obstacleboard::Options options;
    options.count = 10000;
    // A square board with a side of 20,000 mils; the twin's rectangle and the port's world window
    // take the same side.
    options.side = MilsToUnits(20000);
    options.nets = 8;
    const int32_t filed = obstacleboard::AddObstacles(design, options);
    CopperPour* pour = obstacleboard::AddPour(design, options);
    // The twin is given the same value further down, so its islands are kept by the same rule.
    pour->SetIslandRemovalType(0);

    // The repaint, the island counts and the fill lines below all read the image this call builds.
    const Timing fillMs = Time([&] { pour->Repour(false, false); });

    // The same shapes: the grown outlines of every foreign object.
    const int32_t grow = pour->GetBackoff() + (pour->GetLineWidth() + 1) / 2;
    std::vector<AppPoly> shapes;
    for (const int32_t number : {0, 1}) {
        LocIter it(layers.GetLayer(number)->GetLocator());
        for (DrawObj* obj = it.StartAll(); obj != nullptr; obj = it.Next()) {
            const bool padOrVia = obj->GetKind() == ObjKind::kPad || obj->GetKind() == ObjKind::kVia;
            // The pour itself is met in this walk and must not become its own obstacle. Pads and
            // vias are taken whatever their net; other objects only if their net differs from the
            // pour's.
            if (obj == pour || (!padOrVia && obj->GetNetIndex() == pour->GetNetIndex())) {
                continue;
            }
            AppPoly outline;
            // An object without an outline, or with fewer than three vertices, encloses no area
            // and is left out of both the Clipper run and the twin.
            if (obj->GetOutline(outline, grow, 1, pour->GetSmoothness()) &&
                outline.GetCount() > 2) {
                shapes.push_back(outline);
            }
        }
    }
    ClipperLib::Paths region;
    // The conversion to Clipper's paths is inside the timing.
    const Timing clipperMs = Time([&] {
        ClipperLib::Clipper unite;
        for (const AppPoly& shape : shapes) {
            unite.AddPath(ToPath(shape), ClipperLib::ptSubject, true);
        }
        ClipperLib::Paths united;
        // Under the nonzero rule two overlapping outlines of the same direction, with winding 2,
        // count as filled; the even-odd rule would turn the overlap into a hole.
        unite.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero,
                      ClipperLib::pftNonZero);
        // The pour's outline less the united obstacles. The result is a flat list in which outer
        // rings and holes differ only in direction, which the count below relies on.
        ClipperLib::Clipper cut;
        cut.AddPath(ToPath(pour->GetPolygonRef()), ClipperLib::ptSubject, true);
        cut.AddPaths(united, ClipperLib::ptClip, true);
        cut.Execute(ClipperLib::ctDifference, region, ClipperLib::pftNonZero,
                    ClipperLib::pftNonZero);
    });

    // The older form's twin: boundary records of the same shapes, traced at load.
    Locator obstacles(AppRect(AppRect::kCorners, -CopperPour::kWorkspaceHalf,
                              -CopperPour::kWorkspaceHalf, CopperPour::kWorkspaceHalf,
                              CopperPour::kWorkspaceHalf),
                      true, Locator::kCellSize, Locator::kCellSize, 4, 4);
    obstacles.SetMarksDesignModified(false);
    int32_t reference = 0;
    // Each shape gets its own number from 1 up, and every record is filed as a pad whatever object
    // it came from.
    for (const AppPoly& shape : shapes) {
        auto* bound = new BoundObj(ObjKind::kPad, ++reference);
        bound->GetPolygon() = shape;
        // The ring is copied and turned first, the bounds are then taken from it, and only then is
        // the record inserted, as the locator finds objects by their bounds.
        bound->GetPolygon().MakeCounterClockwise();
        bound->UpdateBounds();
        // A refused record is deleted here; an accepted one is left to the locator.
        if (!obstacles.Insert(bound)) {
            delete bound;
        }
    }
    // This pour stands alone and is not added to the design, so it does not show in the repaint or
    // among the pour's islands.
    CopperPour twin;
    twin.SetRectangle(AppPoint(0, 0), AppPoint(options.side, options.side));
    twin.SetLayer(1);
    twin.SetIslandRemovalType(0);
    // A copy, because turning the ring would otherwise alter the pour that is still to be
    // repainted.
    AppPoly outline = pour->GetPolygonRef();
    outline.MakeCounterClockwise();
    twin.BuildBoundaryList(outline, obstacles);
    // Copied, so that the tracing reads a list apart from the twin's own. Building the list is not
    // timed, only the tracing from it.
    const std::vector<BoundaryRecord> records = twin.GetBoundaryList();
    const Timing traceMs = Time([&] { twin.BuildImageFromBoundary(records); });

    RasterWindow window;
    APort port(&window, APort::kKindWindow);
    port.SetDeviceWindow(0, 0, 1000, 1000);
    // 20,000 mils over 1000 pixels makes a pixel 20 mils wide, and both windows are square, so the
    // scale is the same both ways.
    port.SetWorldWindow(0, 0, options.side, options.side, false);
    port.isMapped = true;
    // Draw is given no port, so the global one has to be set before the repaint. It is cleared
    // right after, before the local port goes away.
    CurrentPort = &port;
    // Stays at zero if BeginDraw refuses; the pixel digest is then that of the untouched black
    // raster.
    Timing repaintMs;
    if (port.BeginDraw()) {
        repaintMs = Time([&] { pour->Draw(0, 0); });
        port.EndDraw();
    }
    CurrentPort = nullptr;
    bench::Digest pixels;
    for (int32_t y = 0; y < window.dc->Height(); ++y) {
        for (int32_t x = 0; x < window.dc->Width(); ++x) {
            pixels.Add(window.dc->GetPixel(x, y));
        }
    }

    bench::Digest digest;
    int32_t islands = 0;
    int32_t holes = 0;
    double area = 0.0;
    if (pour->HasFill()) {
        for (const CopperPourIsland* island : pour->GetImage()->GetIslands()) {
            ++islands;
            // The outer ring's area is added and each cutout's taken off: 100 with cutouts of 10
            // and 5 leaves 85.
            area += island->Area();
            holes += island->GetCutoutCount();
            for (int32_t i = 0; i < island->GetCutoutCount(); ++i) {
                area -= island->GetCutout(i)->Area();
            }
            // Only the counts of vertices and spokes go in here; a shift that keeps them shows in
            // the digests of the pixels and the fill lines.
            digest.Add(island->GetVertexCount());
            digest.Add(island->GetSpokeCount());
        }
    }
    double clipperArea = 0.0;
    int32_t clipperIslands = 0;
    int32_t clipperHoles = 0;
    for (const ClipperLib::Path& path : region) {
        // Clipper's areas are signed, positive for outer rings and negative for holes, so a plain
        // sum gives the net area: 100 and -10 make 90. Orientation tells the two apart in the same
        // way.
        clipperArea += ClipperLib::Area(path);
        (ClipperLib::Orientation(path) ? clipperIslands : clipperHoles) += 1;
    }
    // The fill lines of every island, so that a faster scan shows it keeps the same spans.
    bench::Digest hatch;
    int64_t hatchLines = 0;
    const Timing hatchMs = Time([&] {
        if (!pour->HasFill()) {
            return;
        }
        // One buffer serves all islands, and just the first n entries, the count returned for the
        // current island, are read from it. Adding them to the digest is part of the timed work.
        std::vector<BufferedFillLine> lines;
        for (CopperPourIsland* island : pour->GetImage()->GetIslands()) {
            const int32_t n = island->BuildFillLines(lines);
            hatchLines += n;
            for (int32_t i = 0; i < n; ++i) {
                const BufferedFillLine& l = lines[static_cast<size_t>(i)];
                hatch.Add(l.x1);
                hatch.Add(l.y1);
                hatch.Add(l.x2);
                hatch.Add(l.y2);
            }
        }
    });
    // The image is asked for only once HasFill has confirmed there is one.
    const int32_t twinIslands = twin.HasFill() ? twin.GetImage()->GetIslandCount() : 0;
    std::printf("obstacles filed: %d, shapes %zu, boundary records %zu\n", filed, shapes.size(),
                records.size());
    std::printf("(times: wall ms / processor ms)\n");
    std::printf("fill: %.1f / %.1f ms (%d islands, %d holes, area %.6g)\n", fillMs.wall,
                fillMs.cpu, islands, holes, area);
    std::printf("clipper union and difference: %.1f / %.1f ms (%d islands, %d holes, area %.6g)\n",
                clipperMs.wall, clipperMs.cpu, clipperIslands, clipperHoles, clipperArea);
    // A ratio above 1 means the fill took longer than Clipper; a Clipper time of zero prints 0
    // instead of dividing by it.
    std::printf("fill / clipper: %.2f wall, %.2f processor\n",
                clipperMs.wall > 0 ? fillMs.wall / clipperMs.wall : 0.0,
                clipperMs.cpu > 0 ? fillMs.cpu / clipperMs.cpu : 0.0);
    std::printf("older-form tracing: %.1f / %.1f ms (%d islands)\n", traceMs.wall, traceMs.cpu,
                twinIslands);
    std::printf("repaint of the filled pour: %.1f / %.1f ms (pixels %016" PRIx64 ")\n",
                repaintMs.wall, repaintMs.cpu, pixels.Value());
    std::printf("fill lines of every island at full resolution: %.1f / %.1f ms (%" PRId64
                " lines, digest %016" PRIx64 ")\n",
                hatchMs.wall, hatchMs.cpu, hatchLines, hatch.Value());
    std::printf("islands digest %016" PRIx64 "\n", digest.Value());
    CurrentDesign = nullptr;
    // Added after the islands digest is printed, so that line covers the islands alone while the
    // final value covers islands, pixels and fill lines. No time enters any digest.
    digest.Add(static_cast<int64_t>(pixels.Value()));
    digest.Add(static_cast<int64_t>(hatch.Value()));
    return bench::Finish(digest.Value());
}
