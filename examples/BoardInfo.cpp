// The board demo: opens a binary board the way the board viewer does and lists what it holds:
// objects per kind and layer, nets, components, net classes, rules and rooms, and the board's
// digest. Until a board file reader is installed it lists the generator's board that the
// bundled example was made from, after checking that the file is that board byte for byte.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "Pcb/document/BoardFileReaders.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "bench/BoardGenerator.h"
#include "bench/BoardTools.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/GenStr.h"

namespace {

std::vector<char> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Print(PcbDesign& design, const char* path) {
    const boardgen::Census c = boardgen::TakeCensus(design);
    std::printf("%s: %" PRId64 " objects, %d nets, %d components of %d library components\n",
                path, c.total, c.nets, c.components, c.libraryComponents);
    std::printf("objects per kind and layer:\n");
    PcbLayerMgr& layers = *design.GetPcbLayerMgr();
    for (const auto& [key, count] : c.objects) {
        std::printf("  %-16s %-10s %6" PRId64 "\n", boardgen::KindName(key.first).c_str(),
                    layers.GetLayerName(key.second).c_str(), count);
    }
    std::printf("net classes: %d (", c.classes);
    for (size_t i = 0; i < c.classNames.size(); ++i) {
        std::printf("%s%s", i > 0 ? ", " : "", c.classNames[i].c_str());
    }
    std::printf("), class-to-class rules: %d, net rules: %d\n", c.classToClassRules, c.netRules);
    std::printf("rooms: %d (", c.rooms);
    for (size_t i = 0; i < c.roomNames.size(); ++i) {
        std::printf("%s%s", i > 0 ? ", " : "", c.roomNames[i].c_str());
    }
    std::printf(")\ndigest %016" PRIx64 "\n", boardgen::DesignDigest(design));
}

// Consistency checks of the opened board go to the log, as the viewer's do.
void Log(const char* source, int32_t line) {
    std::fprintf(stderr, "assertion at %s:%d\n", source, line);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: board_info BOARD_FILE\n");
        return 2;
    }
    SetAssertionCallback(Log);
    std::string error;
    const auto resources = boardgen::LoadBoardResources(&error);
    if (resources == nullptr) {
        std::fprintf(stderr, "board_info: %s\n", error.c_str());
        return 1;
    }
    if (HasBoardFileReaders()) {
        auto design = std::make_unique<PcbDesign>();
        CurrentDesign = design.get();
        if (!design->OnOpenDocument(argv[1])) {
            std::fprintf(stderr, "board_info: %s did not open\n", argv[1]);
            return 1;
        }
        Print(*design, argv[1]);
        CurrentDesign = nullptr;
        return 0;
    }
    std::printf("board reader not installed yet: listing the generated board the file holds\n");
    boardgen::Options options;
    options.objects = boardgen::kExampleObjects;
    options.seed = boardgen::kExampleSeed;
    options.signalLayers = boardgen::kExampleSignalLayers;
    const auto board = boardgen::GeneratedBoard::Make(options, &error);
    char copy[] = "/tmp/board_info_XXXXXX";
    const int fd = mkstemp(copy);
    if (fd >= 0) {
        close(fd);
    }
    if (board == nullptr || fd < 0 || !board->Write(copy)) {
        std::fprintf(stderr, "board_info: %s\n", board == nullptr ? error.c_str() : "not written");
        return 1;
    }
    const bool same = FileBytes(copy) == FileBytes(argv[1]);
    std::remove(copy);
    if (!same) {
        std::fprintf(stderr, "board_info: %s is not the bundled generated board\n", argv[1]);
        return 1;
    }
    Print(board->Design(), argv[1]);
    return 0;
}
