// Writes a generated older text board file: make_morvel2 PATH [STATEMENTS [SEED]]. Without
// counts it writes the bundled example's board (examples/older-text.brd). Prints the
// statements written, the objects the opened board holds and the digest of its census.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/benches/BoardTools.h"
#include "bench/generators/Morvel2Census.h"
#include "bench/generators/Morvel2Generator.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: make_morvel2 PATH [STATEMENTS [SEED]]\n");
        return 2;
    }
    const int64_t statements = argc > 2 ? std::atoll(argv[2]) : morvel2gen::kExampleStatements;
    const auto seed = argc > 3 ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10))
                               : morvel2gen::kExampleSeed;
    if (statements < morvel2gen::kMinStatements || statements > morvel2gen::kMaxStatements) {
        std::fprintf(stderr, "make_morvel2: STATEMENTS must be 10 to 1000000\n");
        return 2;
    }
    // The names the reader makes up come from the board viewer's strings.
    const auto resources = boardgen::LoadBoardResourcesFor("make_morvel2");
    if (resources == nullptr) {
        return 1;
    }
    const morvel2gen::GeneratedOlderBoard board = morvel2gen::MakeOlderBoard(statements, seed);
    std::ofstream out(argv[1], std::ios::binary);
    out << board.text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_morvel2: %s could not be written\n", argv[1]);
        return 1;
    }
    std::printf("%s: %" PRId64 " statements, %" PRId64 " objects, seed %u, digest %016" PRIx64 "\n",
                argv[1], board.statements, board.objects, seed,
                morvel2gen::CensusDigest(board.census));
    return 0;
}
