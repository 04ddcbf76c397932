// make_dxf PATH [ENTITIES [SEED]]: writes a generated DXF drawing (R2000, or R12 when the path
// ends in "r12.dxf") and prints its entity count and the digest of the board objects it
// converts to.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/generators/DxfModel.h"

// Turns the command line into model options, builds the whole drawing in memory, then writes its
// bytes to PATH and prints one summary line. The arguments are checked before anything is
// generated, so a bad one returns 2 and leaves PATH untouched, while a failed write returns 1.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: make_dxf PATH [ENTITIES [SEED]]\n");
        return 2;
    }
    dxfgen::ModelOptions options;
    const std::string path = argv[1];
    if (argc > 2) {
        char* end = nullptr;
        const long long entities = std::strtoll(argv[2], &end, 10);
        // strtoll stops at the first character it cannot use, so "12x" leaves end on the x and is
        // refused. An empty argument reads as 0 and fails the lower bound.
        if (*end != '\0' || entities < 10 || entities > 1000000) {
            std::fprintf(stderr, "make_dxf: ENTITIES must be a number from 10 to 1000000\n");
            return 2;
        }
        options.entities = entities;
    }
    if (argc > 3) {
        char* end = nullptr;
        const unsigned long seed = std::strtoul(argv[3], &end, 10);
        if (*end != '\0') {
            std::fprintf(stderr, "make_dxf: SEED must be a number\n");
            return 2;
        }
        options.seed = static_cast<uint32_t>(seed);
    }
    // The length test keeps size() - 7 from wrapping on short paths. "R12.dxf" in mixed case
    // matches neither spelling below.
    const std::string tail = path.size() >= 7 ? path.substr(path.size() - 7) : "";
    if (tail == "r12.dxf" || tail == "R12.DXF") {
        options.version = dxfgen::DxfVersion::kR12;
    }
    const dxfgen::GeneratedDrawing drawing = dxfgen::MakeDrawing(options);
    std::ofstream out(path, std::ios::binary);
    out.write(drawing.bytes.data(), static_cast<std::streamsize>(drawing.bytes.size()));
    if (!out) {
        std::fprintf(stderr, "make_dxf: %s cannot be written\n", path.c_str());
        return 1;
    }
    std::printf("%s: %" PRId64 " entities, %zu board objects, digest %016" PRIx64 "\n", path.c_str(),
                drawing.entities, drawing.expected.size(), drawing.Digest());
    return 0;
}
