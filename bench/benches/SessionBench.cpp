// The router session import on a finished generated board (10^5 objects by default): the
// board's own routes written by the session writer, parsed (tokens included) in MB/s and applied
// back onto the board (old routes removed, new ones inserted) in microseconds per imported
// object, best of three; the routes' digest before and after must agree.
//   session_bench [OBJECTS]
//   session_bench --write BOARD: writes the session of a board file beside it (BOARD.SES).
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/session/SESimporter.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/generators/SessionWriter.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/AFilenameString.h"

namespace {

// Writes the session file for a board already on disk, without timing anything; the process exit
// code is the return value, 0 on success and 1 when the board does not open.
int WriteBeside(const std::string& boardPath) {
    boardgen::BoardEnvironment environment;
    PcbDesign design;
    // Set before the open, so that code reached from OnOpenDocument through the global finds this
    // design.
    CurrentDesign = &design;
    if (!design.OnOpenDocument(boardPath)) {
        std::fprintf(stderr, "session_bench: %s does not open\n", boardPath.c_str());
        return 1;
    }
    const AFilenameString path(boardPath);
    // The extension is replaced, not appended: boards/demo.pcb gives boards/demo.SES.
    const std::string sessionPath = path.PathWithoutExtension() + ".SES";
    const sessiongen::Written written = sessiongen::WriteSession(design, path.Title());
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // line below reports it. Binary mode keeps the line ends as the writer made them.
    std::ofstream(sessionPath, std::ios::binary) << written.text;
    std::printf("%s: %" PRId64 " placements, %" PRId64 " wires, %" PRId64 " vias\n",
                sessionPath.c_str(), written.placements, written.wires, written.vias);
    CurrentDesign = nullptr;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    const auto resources = boardgen::LoadBoardResourcesFor("session_bench");
    if (resources == nullptr) {
        return 1;
    }
    if (argc == 3 && std::string(argv[1]) == "--write") {
        return WriteBeside(argv[2]);
    }
    bench::CountAssertions();
    boardgen::Options options;
    // Text that is not a number parses as 0 and is raised to 1000, the smallest board the bench
    // runs on.
    options.objects = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
    options.finished = true;
    std::string error;
    auto board = boardgen::GeneratedBoard::Make(options, &error);
    if (board == nullptr) {
        std::fprintf(stderr, "session_bench: %s\n", error.c_str());
        return 1;
    }
    PcbDesign& design = board->Design();
    CurrentDesign = &design;
    PcbNetMgr* nets = design.GetPcbNetMgr();
    // Taken before any import, because each Apply replaces the routes this digest describes.
    const uint64_t before = sessiongen::RouteDigest(design);
    const sessiongen::Written written = sessiongen::WriteSession(design, "board");
    // Placements are left out, so the cost per object below is spread over wires and vias alone.
    const int64_t imported = written.wires + written.vias;
    double bestParse = 0.0;
    double bestApply = 0.0;
    bool ok = true;
    for (int32_t run = 0; run < 3; ++run) {
        // A new importer for each run, but the same board: the second run removes the routes that
        // the first one inserted.
        SESimporter importer(design);
        const double parse = bench::Millis([&] {
            // The old value of ok comes last in the chain, so a failed run is remembered while
            // later runs still do their full work and stay comparable.
            ok = importer.SetText(written.text) && importer.Parse() && ok;
        });
        const double apply = bench::Millis([&] {
            // The batch is opened and closed inside the timed work, so whatever closing it costs
            // counts as part of applying.
            nets->BeginBatch();
            ok = importer.Apply() && ok;
            nets->EndBatch(false);
        });
        // The first run must seed the minimum, since a best that starts at 0.0 would never be
        // beaten.
        bestParse = run == 0 ? parse : std::min(bestParse, parse);
        bestApply = run == 0 ? apply : std::min(bestApply, apply);
    }
    const uint64_t after = sessiongen::RouteDigest(design);
    const double megabytes = static_cast<double>(written.text.size()) / 1e6;
    std::printf("objects %d: session %.1f MB, %" PRId64 " wires, %" PRId64 " vias, %" PRId64
                " placements\n",
                options.objects, megabytes, written.wires, written.vias, written.placements);
    // For example, 5 MB parsed in 50 ms is 5 / 50 * 1000 = 100 MB/s. The floor of 0.001 ms keeps
    // the division away from zero.
    const double rate = megabytes / std::max(bestParse, 1e-3) * 1000.0;
    // Milliseconds to microseconds, per object: 90 ms over 30,000 objects is 3 us. A board without
    // routes divides by 1.
    const double perImported = 1000.0 * bestApply / static_cast<double>(std::max<int64_t>(imported, 1));
    std::printf("parse: %.1f ms, %.1f MB/s (goal at least 50 MB/s: %s)\n", bestParse, rate,
                bench::Met(rate >= 50));
    std::printf("apply: %.1f ms, %.2f us per imported object (goal at most 3 us: %s), %.2f us per "
                "board object\n",
                bestApply, perImported, bench::Met(perImported <= 3),
                1000.0 * bestApply / options.objects);
    std::printf("routes after the import against before: %s, digest %016" PRIx64 "%s\n",
                bench::Compare(after, before, "the routes after the import"), after,
                bench::Check(ok, "the session imports") ? "" : " (IMPORT FAILED)");
    // The board is destroyed when main returns, so the global pointer is cleared first.
    CurrentDesign = nullptr;
    return bench::Finish(after);
}
