// olddb_info FILE [--flavour 20|10]: opens an older binary design database as an import does,
// with every layer row mapped to itself, runs every conversion and prints each record in the
// interchange text form, then a count of the records of each kind and the import's log.
// Exit status 0 when everything converted, 1 when the file failed to load or a conversion
// failed, 2 for a bad command line.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "bench/generators/OldDbWriter.h"
#include "bench/generators/WrafWriter.h"
#include "cmn/shell/WinUtil.h"
#include "platform/resources/ResourceText.h"
#include "platform/system/ProgramPath.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: olddb_info FILE [--flavour 20|10]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        return Usage();
    }
    int32_t flavour = kMdFlavourBoard;
    if (argc == 4) {
        if (std::strcmp(argv[2], "--flavour") != 0 ||
            (std::strcmp(argv[3], "20") != 0 && std::strcmp(argv[3], "10") != 0)) {
            return Usage();
        }
        flavour = std::strcmp(argv[3], "10") == 0 ? kMdFlavourSchematic : kMdFlavourBoard;
    }
    std::string error;
    std::unique_ptr<plat::ResourceModule> module;
    for (const char* below : {"/../res/BrascaENU.res", "/res/BrascaENU.res"}) {
        module = plat::LoadResourceModuleFile(plat::ProgramFolder() + below, &error);
        if (module != nullptr) {
            break;
        }
    }
    if (module == nullptr) {
        std::fprintf(stderr, "olddb_info: no resource module: %s\n", error.c_str());
        return 1;
    }
    plat::SetCurrentResourceModule(module.get());

    const char* path = argv[1];
    const std::string logPath = std::string(P_tmpdir) + "/olddb_info-" + std::to_string(::getpid()) + ".log";
    WrafReader reader(flavour == kMdFlavourBoard ? kWrafBoardMode : kWrafSchematicMode, 1.0);
    reader.log.Open(logPath.c_str(), PagedReportWriter::kModeCreate, nullptr, true);
    if (reader.OpenOldDatabase(path, flavour) != 0) {
        std::fprintf(stderr, "olddb_info: %s does not load as a database of flavour %d\n", path, flavour);
        reader.CloseOldDatabase();
        return 1;
    }
    WrafLayerMap layers = OldDbIdentityLayerMap();
    WrafState().layerMap = &layers;
    OldDbTree tree;
    std::string step;
    const int32_t converted = OldDbConvertAll(reader, path, tree, step);
    reader.CloseOldDatabase();

    std::map<std::string, int32_t> counts;
    for (const Wraf_Obj* record : tree.Records()) {
        WrafWriter writer(&layers, flavour == kMdFlavourBoard ? kWrafBoardMode : kWrafSchematicMode);
        writer.Write(const_cast<Wraf_Obj&>(*record));
        std::fputs(writer.Text().c_str(), stdout);
        std::fputc('\n', stdout);
        char name[64] = {};
        LoadStringToBuffer(static_cast<uint32_t>(record->keywordId), name, sizeof name);
        ++counts[name];
    }
    std::printf("\nrecords:\n");
    for (const auto& [name, count] : counts) {
        std::printf("  %-16s %d\n", name.c_str(), count);
    }
    reader.log.Close(false);
    std::printf("log:\n");
    if (std::FILE* log = std::fopen(logPath.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, log) != nullptr) {
            std::printf("  %s", line);
        }
        std::fclose(log);
    }
    std::remove(logPath.c_str());
    if (converted != 0) {
        std::fprintf(stderr, "olddb_info: the conversion of the %s failed\n", step.c_str());
        return 1;
    }
    return 0;
}
