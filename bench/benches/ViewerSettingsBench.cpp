// Each manager's Load and Save timed on its viewer's own settings file, which holds every key
// the manager writes (a first save wrote them). A save is timed with the manager marked
// modified, since an unchanged manager writes nothing. The schematic's goals: each under 2 ms
// and under twice the board viewer's figure for the same manager.
#include "bench/benches/ViewerSettingsBench.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "Pcb/app/PcbEnvironment.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Sch/app/SchEnvironment.h"
#include "Sch/options/SchCfMgr.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/options/SchPrintDisplayMgr.h"
#include "bench/benches/BoardTools.h"
#include "bench/benches/SchematicTools.h"
#include "cmn/shell/IniFile.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "cmn/view/PcbPrintDisplayMgr.h"

namespace bench {
namespace {

constexpr int32_t kRounds = 20;

// The best of five runs of kRounds, per operation; an operation that takes longer than 10 ms is
// timed alone, three times, so that the bench stays short.
double PerCall(const std::function<void()>& work) {
    double fastest = Millis(work);
    const int32_t rounds = fastest > 10.0 ? 1 : kRounds;
    for (int run = 0; run < (rounds == 1 ? 2 : 5); ++run) {
        fastest = std::min(fastest, Millis([&] {
                               for (int32_t i = 0; i < rounds; ++i) {
                                   work();
                               }
                           }) / rounds);
    }
    return fastest;
}

struct Figures {
    double load = 0;
    double save = 0;
};

// The program's settings file in a scratch folder, current while the object lives.
class ViewerSettingsFile {
public:
    ViewerSettingsFile(const char* program, plat::ResourceModule& module)
        : folder_(ScratchPath(std::string("zentor-viewer-settings-") + program)),
          previousModule_(plat::CurrentResourceModule()),
          previousFile_(TheIniFile) {
        std::filesystem::create_directories(folder_);
        plat::SetCurrentResourceModule(&module);
        file_.OpenIn("Ombrix", program, folder_.string(), folder_.string(), true);
        TheIniFile = &file_;
    }
    ~ViewerSettingsFile() {
        TheIniFile = previousFile_;
        plat::SetCurrentResourceModule(previousModule_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::filesystem::path folder_;
    plat::ResourceModule* previousModule_;
    IniFile* previousFile_;
    IniFile file_;
};

// A first save fills the file; then Load and Save are timed.
template <class Manager, class MarkModified>
Figures Time(Manager& manager, MarkModified mark, Digest& digest) {
    mark(manager);
    manager.Save();
    Figures f;
    f.load = PerCall([&] { manager.Load(); });
    f.save = PerCall([&] {
        mark(manager);
        manager.Save();
    });
    // What the save wrote: the file's name in its folder (which is the run's own) and its bytes.
    const std::filesystem::path saved(TheIniFile->GetPath().value_or(""));
    digest.AddText(saved.filename().string());
    std::ifstream in(saved, std::ios::binary);
    digest.AddText(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    return f;
}

void Print(const char* what, const Figures& board, const Figures& schematic) {
    const auto line = [&](const char* op, double b, double s) {
        const bool met = s < 2.0 && s < 2.0 * b;
        std::printf("  %-26s %-5s board %.3f ms, schematic %.3f ms (%.2fx; goal under 2 ms and "
                    "2x): %s\n",
                    what, op, b, s, b > 0 ? s / b : 0.0, Met(met));
    };
    line("load", board.load, schematic.load);
    line("save", board.save, schematic.save);
}

}  // namespace

bool RunViewerSettings(Digest& digest) {
    std::unique_ptr<plat::ResourceModule> boardModule =
        boardgen::LoadBoardResourcesFor("settings_bench");
    std::unique_ptr<plat::ResourceModule> schModule =
        schgen::LoadSchematicResourcesFor("settings_bench");
    if (boardModule == nullptr || schModule == nullptr) {
        return false;
    }
    boardgen::BoardEnvironment fonts;
    const auto configModified = [](ConfigMgr& m) { m.m_bModified = 1; };
    const auto displayModified = [](auto& m) { m.SetModified(); };
    Figures board[4];
    Figures schematic[4];
    {
        ViewerSettingsFile file("Brasca", *boardModule);
        PcbConfigMgr config;
        config.InitTables();
        config.SetDefaults();
        board[0] = Time(config, configModified, digest);
        PcbDisplayMgr display;
        board[1] = Time(display, displayModified, digest);
        PcbPrintDisplayMgr print;
        board[2] = Time(print, displayModified, digest);
        PcbEnvironment environment;
        board[3] = Time(
            environment, [](PcbEnvironment& e) { e.SetSecondLength(e.GetSecondLength()); },
            digest);
    }
    {
        ViewerSettingsFile file("Selvane", *schModule);
        SchCfMgr config;
        config.InitTables();
        config.SetDefaults();
        schematic[0] = Time(config, configModified, digest);
        SchDisplayMgr display;
        schematic[1] = Time(display, displayModified, digest);
        SchPrintDisplayMgr print;
        schematic[2] = Time(print, displayModified, digest);
        SchEnvironment environment;
        schematic[3] = Time(environment, displayModified, digest);
    }
    std::printf("viewer settings, per call:\n");
    const char* names[] = {"configuration", "display", "print display", "environment"};
    for (int i = 0; i < 4; ++i) {
        Print(names[i], board[i], schematic[i]);
    }
    return true;
}

}  // namespace bench
