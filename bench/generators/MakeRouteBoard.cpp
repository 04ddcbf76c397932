// Writes a seeded routing board and its text twin:
//   make_route_board [--crowded] PATH [CONNECTIONS [DENSITY [SEED]]]
// CONNECTIONS two-pin nets, each with its connection line between pads on the 25 mil grid,
// among DENSITY obstacles per square inch (other nets' traces, vias and pads, and keepouts).
// --crowded gives each connection a tile of buses at minimum clearance across its way, vias
// and fixed pads instead (DENSITY unused), inside a board outline near the right edge.
// Without counts it writes the bundled routing example. Prints the objects and the digest.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Pcb/ascii/TextDesignWriter.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/generators/RouteBoard.h"
#include "gen/GenStr.h"

namespace {

void Report(const char* source, int32_t line) {
    std::fprintf(stderr, "make_route_board: assertion at %s:%d\n", source, line);
}

}  // namespace

int main(int argc, char** argv) {
    boardgen::routeboard::Options options;
    if (argc > 1 && std::string(argv[1]) == "--crowded") {
        options.crowded = true;
        --argc;
        ++argv;
    }
    // A path that starts with a dash is an option this tool does not know, --help among them.
    if (argc < 2 || argc > 5 || argv[1][0] == '-') {
        const bool help = argc == 2 && (std::string(argv[1]) == "--help" ||
                                        std::string(argv[1]) == "-h");
        std::fprintf(help ? stdout : stderr,
                     "usage: make_route_board [--crowded] PATH [CONNECTIONS [DENSITY [SEED]]]\n");
        return help ? 0 : 2;
    }
    SetAssertionCallback(Report);
    if (argc > 2) {
        options.connections = std::atoi(argv[2]);
    }
    if (argc > 3) {
        options.density = std::atoi(argv[3]);
    }
    if (argc > 4) {
        options.seed = static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10));
    }
    if (options.connections < 1 || options.connections > 100000 || options.density < 0 ||
        options.density > 10000) {
        std::fprintf(stderr, "make_route_board: CONNECTIONS must be 1 to 100000 and DENSITY "
                             "0 to 10000\n");
        return 2;
    }
    const auto resources = boardgen::LoadBoardResourcesFor("make_route_board");
    if (resources == nullptr) {
        return 1;
    }
    std::string error;
    const auto board = boardgen::routeboard::RouteBoard::Make(options, &error);
    if (board == nullptr) {
        std::fprintf(stderr, "make_route_board: %s\n", error.c_str());
        return 1;
    }
    const std::string twin = TextTwinPath(argv[1]);
    if (!board->Write(argv[1]) || twin == argv[1] || !board->WriteText(twin)) {
        std::fprintf(stderr, "make_route_board: %s could not be written\n", argv[1]);
        return 1;
    }
    const boardgen::Census census = boardgen::TakeCensus(board->Design());
    std::printf("%s: %" PRId64 " objects, %zu connections, %" PRId64
                " obstacles, seed %u, digest %016" PRIx64 "\n",
                argv[1], census.total, board->GetConnections().size(), board->GetObstacleCount(),
                options.seed, boardgen::DesignDigest(board->Design()));
    return 0;
}
