// Older binary schematic databases over arbitrary bytes: each input written as a sheet file
// and imported into a fresh schematic by the importer's own per-file conversion, with the
// program's database source, dialogs taking their default and a log of its own. Each input
// imports or fails with its result; internal assertions are silenced, crashes, leaks and
// undefined behaviour are findings.
#include <stdlib.h>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Sch/olddb/SchMdIn.h"
#include "cmn/olddb/MdIn.h"
#include "cmn/olddb/MdTables.h"
#include "fuzz/SchematicScene.h"

namespace {

// The input as a sheet file in a private folder of this process.
std::string WriteSheetFile(const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        char pattern[] = "/tmp/older_sch_db-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        return std::string(made != nullptr ? made : "/tmp");
    }();
    const std::string path = folder + "/INPUT.SCH";
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::SchematicScene scene;
    const std::string path = WriteSheetFile(data, size);
    static const std::string logPath = path.substr(0, path.size() - 4) + ".ERR";
    fuzz::FreshSchematic schematic;
    if (!schematic.made) {
        return 0;
    }
    {
        SchMdIn importer(schematic.design, std::make_unique<MdIn>());
        if (!importer.log.Open(logPath.c_str(), PagedReportWriter::kModeCreate, "fuzz", true)) {
            return 0;
        }
        const int32_t result = importer.ImportFile(path.c_str());
        importer.log.Close(false);
        if (result != SchMdResult::kImported && result != SchMdResult::kCancelled &&
            result != SchMdResult::kFailed) {
            std::abort();
        }
    }
    md_shutdown();
    return 0;
}
