// The board demo: opens a board file (binary, text design, older text board or older binary
// database) the way the board viewer does and lists what it holds: objects per kind and layer,
// nets, components, net classes, rules and rooms, and the board's digest. Questions are
// answered no, so that the demo starts no viewer for an import's log.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Pcb/ascii/PcbTextActions.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/benches/HeadlessWindow.h"
#include "cmn/shell/ContextMgr.h"
#include "platform/framework/MessageBox.h"

namespace {

void Print(PcbDesign& design, const char* path) {
    const boardgen::Census c = boardgen::TakeCensus(design);
    std::printf("%s: %" PRId64 " objects, %d nets with %" PRId64
                " connection lines, %d components of %d library components\n",
                path, c.total, c.nets, c.connectionLines, c.components, c.libraryComponents);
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

class NoQuestions : public plat::MessageBoxPolicy {
public:
    plat::MessageAnswer Answer(const plat::MessageBoxRequest& request) override {
        std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
        const bool question = request.buttons == plat::MessageButtons::YesNo ||
                              request.buttons == plat::MessageButtons::YesNoCancel;
        return question ? plat::MessageAnswer::No : plat::DefaultAnswer(request.buttons);
    }
};

// Consistency checks of the opened board go to the log, as the viewer's do.
void Log(const char* source, int32_t line) {
    std::fprintf(stderr, "assertion at %s:%d\n", source, line);
}

}  // namespace

int main(int argc, char** argv) {
    InstallPcbTextImport();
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
    const boardgen::BoardEnvironment environment;
    // A text design's import opens its progress window over the main window.
    bench::HeadlessWindow window;
    NoQuestions boxes;
    plat::SetMessageBoxPolicy(&boxes);
    auto design = std::make_unique<PcbDesign>();
    CurrentDesign = design.get();
    if (!design->OnOpenDocument(argv[1])) {
        std::fprintf(stderr, "board_info: %s did not open\n", argv[1]);
        return 1;
    }
    Print(*design, argv[1]);
    design.reset();
    CurrentDesign = nullptr;
    window.Close();
    return 0;
}
