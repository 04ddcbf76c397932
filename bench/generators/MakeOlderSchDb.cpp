// make_older_sch_db FOLDER [SHEETS [CHAINS [SYMBOLS]]]: writes a generated design of older
// schematic databases into FOLDER (one SHEETn.SCH per sheet, "design.cfg", "DESIGN.FIL") and
// prints what its import should give: per sheet its components with their symbols and its
// nets with their nodes.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/generators/OlderSchematicDbWriter.h"
#include "cmn/olddb/MdTables.h"

// Reads the shape of the design from the command line, has the writer create the databases in the
// folder, then lists the design object it handed to the writer, sheet by sheet. The listing starts
// only once the writing has succeeded; bad arguments return 2 and a failed write returns 1.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 5) {
        std::fprintf(stderr, "usage: make_older_sch_db FOLDER [SHEETS [CHAINS [SYMBOLS]]]\n");
        return 2;
    }
    schgen::OlderSchDbShape shape;
    shape.sheets = argc > 2 ? std::atoi(argv[2]) : 2;
    shape.chainsPerSheet = argc > 3 ? std::atoi(argv[3]) : 2;
    shape.symbolsPerChain = argc > 4 ? std::atoi(argv[4]) : 4;
    // atoi gives 0 for text without a leading number, which is below each minimum, so such an
    // argument is refused instead of falling back to its default.
    if (shape.sheets < 1 || shape.sheets > 99 || shape.chainsPerSheet < 1 ||
        shape.chainsPerSheet > 100 || shape.symbolsPerChain < 2 || shape.symbolsPerChain > 100) {
        std::fprintf(stderr, "make_older_sch_db: SHEETS 1 to 99, CHAINS 1 to 100, SYMBOLS 2 to 100\n");
        return 2;
    }
    shape.metricSheet = false;
    // With an error_code the call does not throw, and a folder that already exists is no error.
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    schgen::OlderSchDbDesign design;
    const bool written = schgen::WriteOlderSchDbDesign(argv[1], shape, design);
    // Runs before the result is tested, so both the failing and the succeeding path pass through
    // it.
    md_shutdown();
    if (!written) {
        std::fprintf(stderr, "make_older_sch_db: %s cannot be written\n", argv[1]);
        return 1;
    }
    for (const schgen::OlderSchDbSheet& sheet : design.sheets) {
        std::printf("sheet %s (%s): %zu components, %zu nets\n", sheet.name.c_str(),
                    sheet.title.c_str(), sheet.components.size(), sheet.nets.size());
        // A component without symbols still gets its line, which then ends at the colon.
        for (const schgen::OlderSchDbComponent& c : sheet.components) {
            std::printf("  %s %s:", c.reference.c_str(), c.type.c_str());
            for (const std::string& symbol : c.symbols) {
                std::printf(" %s", symbol.c_str());
            }
            std::printf("\n");
        }
        for (const schgen::OlderSchDbNet& net : sheet.nets) {
            std::printf("  %s:", net.name.c_str());
            for (const std::string& node : net.nodes) {
                std::printf(" %s", node.c_str());
            }
            std::printf("\n");
        }
    }
    return 0;
}
