// Writes a generated board file:
//   make_board [--plain] [--unrouted] [--outline] [--routing] [--mechanical] [--odb] [--tall]
//   [--online] PATH [OBJECTS [SEED [LAYERS]]].
// Without counts it writes the bundled example's board (with its outline); with them a
// finished board, its nets routed, unless --unrouted scatters the objects with every net
// unrouted. --plain stores the blocks uncompressed, --outline adds a closed board outline,
// --routing the rules and objects the router export reads, --mechanical what the IDF export
// describes to mechanical tools and --odb the ODB++ settings of every layer. --tall spreads the
// board over a square of 70,000 mil about the origin, in a workspace taller than the text
// format's 60 inches. --online switches the board's online check on.
// Beside it goes its text twin, the same board as a text design file (PATH with the extension
// .txt). Prints the objects written and the digest.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Pcb/ascii/TextDesignWriter.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/OnlineDRC.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "gen/GenStr.h"

namespace {

// A generated board that trips a consistency check is a generator fault: say where.
void Report(const char* source, int32_t line) {
    std::fprintf(stderr, "make_board: assertion at %s:%d\n", source, line);
}

}  // namespace

int main(int argc, char** argv) {
    bool plain = false;
    bool unrouted = false;
    bool online = false;
    boardgen::Options options;
    for (; argc > 1 && std::string(argv[1]).rfind("--", 0) == 0; --argc, ++argv) {
        const std::string flag = argv[1];
        if (flag == "--plain") {
            plain = true;
        } else if (flag == "--unrouted") {
            unrouted = true;
        } else if (flag == "--outline") {
            options.outline = true;
        } else if (flag == "--routing") {
            options.routing = true;
        } else if (flag == "--mechanical") {
            options.mechanical = true;
        } else if (flag == "--odb") {
            options.odb = true;
        } else if (flag == "--tall") {
            options.sideMils = 70000;
        } else if (flag == "--online") {
            online = true;
        } else {
            argc = 0;
            break;
        }
    }
    if (argc < 2 || argc > 5) {
        std::fprintf(stderr, "usage: make_board [--plain] [--unrouted] [--outline] [--routing] "
                             "[--mechanical] [--odb] [--tall] [--online] PATH [OBJECTS [SEED "
                             "[SIGNAL_LAYERS]]]\n");
        return 2;
    }
    SetAssertionCallback(Report);
    std::string error;
    const auto resources = boardgen::LoadBoardResourcesFor("make_board");
    if (resources == nullptr) {
        return 1;
    }
    // The bundled example stays the unrouted board it has always been.
    options.finished = argc > 2 && !unrouted;
    options.objects = argc > 2 ? std::atoi(argv[2]) : boardgen::kExampleObjects;
    options.seed = argc > 3 ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10))
                            : boardgen::kExampleSeed;
    options.signalLayers = argc > 4 ? std::atoi(argv[4]) : boardgen::kExampleSignalLayers;
    options.outline = options.outline || (argc == 2 && boardgen::kExampleOutline);
    if (options.objects < 10 || options.objects > 1000000) {
        std::fprintf(stderr, "make_board: OBJECTS must be 10 to 1000000\n");
        return 2;
    }
    const auto board = boardgen::GeneratedBoard::Make(options, &error);
    if (board == nullptr) {
        std::fprintf(stderr, "make_board: %s\n", error.c_str());
        return 1;
    }
    if (online) {
        board->Design().onlineDrc.settings[OnlineDRC::kEnabled] = 1;
    }
    if (!board->Write(argv[1], !plain)) {
        std::fprintf(stderr, "make_board: %s could not be written\n", argv[1]);
        return 1;
    }
    const std::string twin = TextTwinPath(argv[1]);
    if (twin == argv[1] || !board->WriteText(twin)) {
        std::fprintf(stderr, "make_board: %s could not be written\n", twin.c_str());
        return 1;
    }
    const boardgen::Census census = boardgen::TakeCensus(board->Design());
    std::printf("%s: %" PRId64 " objects, %d nets, %" PRId64
                " connection lines, seed %u, digest %016" PRIx64 "\n",
                argv[1], census.total, census.nets, census.connectionLines, options.seed,
                boardgen::DesignDigest(board->Design()));
    return 0;
}
