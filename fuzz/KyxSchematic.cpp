// The schematic's add-on functions against a small generated schematic, opened as the viewer
// opens it, in process: the first two bytes choose a name of the registry, the rest is the
// argument block as a client would write it. Every call must answer a whole block; what the
// functions may change (highlights, print selections) stays changed from one input to the next.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Sch/addon/SchKyxTopicObj.h"
#include "bench/generators/SchematicGenerator.h"
#include "bench/generators/SchematicOpen.h"
#include "bench/benches/SchematicTools.h"
#include "cmn/addon/KyxFunctionRegistry.h"
#include "fuzz/SchematicScene.h"
#include "gen/ParameterBlock.h"

namespace {

struct Served {
    fuzz::SchematicScene scene;
    // The fonts, the attribute registry and the schematic's environment, as the viewer has them.
    boardgen::BoardEnvironment board{ZENTOR_RES_DIR "/fonts"};
    SchEnvironment schematic;
    std::unique_ptr<schgen::OpenedSchematic> opened;
    std::unique_ptr<SchKyxTopicObj> topic;
    std::vector<std::string> names = KyxFunctionRegistry::Names();

    Served() {
        TheEnvironment = &schematic;
        schgen::Options options;
        options.objects = 120;
        options.seed = 5;
        options.sheets = 2;
        std::string error;
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("kyx_schematic_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const std::string path = (folder / "small.sch").string();
        {
            const auto made = schgen::GeneratedSchematic::Make(options, &error);
            if (made == nullptr || !made->Write(path)) {
                std::fprintf(stderr, "no schematic: %s\n", error.c_str());
                std::abort();
            }
        }
        opened = std::make_unique<schgen::OpenedSchematic>(path);
        if (!opened->Loaded() || names.empty()) {
            std::fprintf(stderr, "%s does not open\n", path.c_str());
            std::abort();
        }
        topic = std::make_unique<SchKyxTopicObj>();
        topic->Init();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Served served;
    if (size < 2) {
        return 0;
    }
    const std::string& name = served.names[(data[0] | data[1] << 8) % served.names.size()];
    // Sessions would open files and dialogs, and printing writes files; they are the session's
    // and the print jobs' tests'.
    if (name == "KYX_TOpenDesign" || name == "KYX_TCloseDesign" ||
        name == "KYX_TOutputPrintJobByName" || name == "KYX_TOutputSelectedPrintJobs") {
        return 0;
    }
    static std::vector<uint8_t> out(65532);
    int32_t answered = 0;
    if (served.topic->Call(name.c_str(), data + 2, static_cast<int32_t>(size - 2), out.data(),
                           static_cast<int32_t>(out.size()), &answered)) {
        ParameterBlock answer;
        if (answered < 4 || answered > static_cast<int32_t>(out.size()) ||
            !answer.Parse(out.data(), answered) || !answer.Has(53)) {
            std::abort();
        }
    }
    return 0;
}
