// Text design import benchmark: board designs of 10^4, 10^5 and 10^6 objects (placed patterns
// with their pads, vias, lines and arcs on nets, with the library and netlist they need), then
// 10^6 objects of the make-up of large nets (the same parts, 50 pads a net), are
// written to a file in the text syntax, scanned to their end, then imported into a new board
// with its nets rebuilt. One line per size (MB/s by the clock and by processor time) and a
// digest of the tokens and of the import's result, then a digest of the imported boards (their
// parts as the board generator's digest has them) and of every line of the import's log, so
// that two runs can be compared for speed and for identical output.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Pcb/ascii/AsciiImport.h"
#include "Pcb/ascii/PcbTextActions.h"
#include "bench/generators/BoardDigest.h"
#include "etc/ascii/AsciiKeywordMap.h"
#include "etc/ascii/AsciiScan.h"
#include "etc/ascii/AsciiTokens.h"
#include "etc/ascii/TextImportState.h"
#include "Pcb/document/BoardFileReaders.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/FontFndr.h"
#include "cmn/text/T3FntMgr.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourceText.h"
#include "platform/system/ProgramPath.h"

namespace {

class NullLog : public ReportWriter {
public:
    bool WriteText(const char* text) override { return text != nullptr; }
};

// The first lines of the import's log go to the error stream; every line goes into a digest.
class FirstLinesLog : public ReportWriter {
public:
    explicit FirstLinesLog(bench::Digest* digest) : digest_(digest) {}

    bool WriteText(const char* text) override {
        if (text == nullptr) {
            return false;
        }
        if (shown_ < 5) {
            std::fputs(text, stderr);
            ++shown_;
        }
        for (const char* p = text; *p != '\0'; ++p) {
            digest_->Add(*p);
        }
        return true;
    }

private:
    bench::Digest* digest_;
    int shown_ = 0;
};

// Ten objects per group: a placed pattern with its two pads, a via, three lines and three
// arcs, the pads and the first line on the group's net.
constexpr int64_t kObjectsPerGroup = 10;

// A board numbers its nets in 16 bits: past that many groups, groups share their nets.
constexpr int64_t kNets = 30000;

// Groups per net in the make-up of large nets (50 pads a net); 0: a net per group.
int64_t groupsPerNet = 0;

std::string NetName(int64_t group) {
    return "N" + std::to_string(groupsPerNet > 0 ? group / groupsPerNet % kNets : group % kNets);
}

std::string Position(int64_t i, int64_t step) {
    const int64_t cell = (i * step) % 9000;
    return std::to_string(200 + cell) + " " + std::to_string(200 + (i / 45) % 9000);
}

std::string Library() {
    return "(LIBRARY \"bench\"\r\n"
           "  (PADSTYLEDEF \"P\" (HOLEDIAM 30) (PADSHAPE (LAYERTYPE SIGNAL) (PADSHAPETYPE ELLIPSE) "
           "(OUTSIDEDIAM 60) (INSIDEDIAM 0)))\r\n"
           "  (VIASTYLEDEF \"V\" (HOLEDIAM 12) (VIASHAPE (LAYERTYPE SIGNAL) (VIASHAPETYPE ELLIPSE) "
           "(OUTSIDEDIAM 24) (INSIDEDIAM 0)))\r\n"
           "  (PATTERNDEF \"RES\" (ORIGINALNAME \"RES\") (MULTILAYER (PAD (PADNUM 1) (PADSTYLEREF "
           "\"P\") (PT 0 0)) (PAD (PADNUM 2) (PADSTYLEREF \"P\") (PT 100 0)) (ATTR \"RefDes\" \"\" (PT 0 0) "
           "(TEXTSTYLEREF \"(Default)\"))))\r\n"
           "  (COMPDEF \"RESC\" (ORIGINALNAME \"RESC\") (COMPHEADER (NUMPINS 2) (NUMPARTS 1) "
           "(REFDESPREFIX \"R\")) (COMPPIN \"1\" (PARTNUM 1) (SYMPINNUM 1) (GATEEQ 0) (PINEQ 0)) "
           "(COMPPIN \"2\" (PARTNUM 1) (SYMPINNUM 2) (GATEEQ 0) (PINEQ 0)) (ATTACHEDPATTERN "
           "(PATTERNNUM 1) (PATTERNNAME \"RES\") (NUMPADS 2) (PADPINMAP (PADNUM 1) (COMPPINREF "
           "\"1\") (PADNUM 2) (COMPPINREF \"2\")))))\r\n";
}

// Writes a design of the groups, a net each or |perNet| to a net; answers the size written.
int64_t WriteDesign(const std::filesystem::path& path, int64_t groups, int64_t perNet) {
    groupsPerNet = perNet;
    std::ofstream out(path, std::ios::binary);
    std::string text = "OMBRIX_ASCII \"bench.pcb\"\r\n(ASCIIHEADER (ASCIIVERSION 3 5) "
                       "(FILEUNITS MIL))\r\n" +
                       Library();
    int64_t written = 0;
    auto flush = [&](bool always) {
        if (always || text.size() > (1u << 20)) {
            out << text;
            written += static_cast<int64_t>(text.size());
            text.clear();
        }
    };
    text += "(NETLIST \"bench\"\r\n";
    for (int64_t i = 0; i < groups; ++i) {
        text += "  (COMPINST \"R" + std::to_string(i) +
                "\" (COMPREF \"RESC\") (ORIGINALNAME \"RESC\") (PATTERNNAME \"RES\"))\r\n";
        flush(false);
    }
    for (int64_t i = 0; i < groups; i += std::max<int64_t>(1, perNet)) {
        text += "  (NET \"" + NetName(i) + "\"";
        for (int64_t g = i; g < std::min(groups, i + std::max<int64_t>(1, perNet)); ++g) {
            const std::string n = std::to_string(g);
            text += " (NODE \"R" + n + "\" \"1\") (NODE \"R" + n + "\" \"2\")";
        }
        text += ")\r\n";
        flush(false);
    }
    text += ")\r\n(PCBDESIGN \"bench\"\r\n  (PCBDESIGNHEADER (WORKSPACESIZE 10000 10000) "
            "(GRIDDFNS) (DESIGNINFO))\r\n  (MULTILAYER\r\n";
    for (int64_t i = 0; i < groups; ++i) {
        const std::string n = std::to_string(i);
        text += "    (PATTERN (PATTERNREF \"RES\") (REFDESREF \"R" + n + "\") (PT " +
                Position(i, 137) + ") (ROTATION 90))\r\n";
        text += "    (VIA (VIASTYLEREF \"V\") (PT " + Position(i, 311) + ") (NETNAMEREF \"" +
                NetName(i) + "\"))\r\n";
        flush(false);
    }
    text += "  )\r\n  (LAYERCONTENTS (LAYERNUMREF 1)\r\n";
    for (int64_t i = 0; i < groups; ++i) {
        const std::string n = std::to_string(i);
        const std::string at = Position(i, 173);
        for (int k = 0; k < 3; ++k) {
            text += "    (LINE (PT " + at + ") (PT " + Position(i + k + 1, 173) +
                    ") (WIDTH 10)" + (k == 0 ? " (NETNAMEREF \"" + NetName(i) + "\")" : "") +
                    ")\r\n";
            text += "    (ARC (PT " + Position(i + k, 211) + ") (RADIUS 50) (STARTANGLE " +
                    std::to_string(k * 45) + ") (SWEEPANGLE 90) (WIDTH 8))\r\n";
        }
        flush(false);
    }
    text += "  ))\r\n";
    flush(true);
    return written;
}

// Every token with its value, to the end.
uint64_t Scan(const std::filesystem::path& path, int64_t* tokens) {
    TextImportState& state = TheTextImport();
    state.Reset();
    state.log = std::make_unique<NullLog>();
    BuildTextKeywordTable();
    bench::Digest digest;
    *tokens = 0;
    if (OpenTextInput(path.c_str())) {
        for (;;) {
            TextValue value{};
            const int32_t token = LexTextToken(&value);
            digest.Add(token);
            if (token == kTokenString) {
                digest.Add(static_cast<int64_t>(value.text->size()));
                delete value.text;
            } else if (token == kTokenInteger || token == kTokenReal) {
                digest.Add(static_cast<int64_t>(value.real * 4));
            }
            if (token <= kTokenCancel) {
                break;
            }
            ++*tokens;
        }
        digest.Add(CurrentTextLine());
    }
    CleanupTextImport();
    return digest.Value();
}

}  // namespace

namespace {

// Writes a board of about the byte count (its groups scaled from a small one's size), imports
// it with its nets rebuilt and prints one line: "board BYTES bytes MS ms NS ns/byte".
int ImportBoardOfSize(const std::filesystem::path& path, int64_t bytes) {
    constexpr int64_t kProbeGroups = 1000;
    const int64_t probe = WriteDesign(path, kProbeGroups, 0);
    const int64_t groups = std::max<int64_t>(1, bytes * kProbeGroups / std::max<int64_t>(1, probe));
    const int64_t written = WriteDesign(path, groups, 0);
    auto design = std::make_unique<PcbDesign>();
    CurrentDesign = design.get();
    design->CreateDefaultTextStyles();
    design->CreateManagers();
    int32_t result = -1;
    const double ms = bench::Millis([&] {
        result = ParseTextDesignFromFile(path.c_str(), std::make_unique<NullLog>());
        GetBoardFileReaders().RebuildNetsAfterLoad(*design);
    });
    design.reset();
    CurrentDesign = nullptr;
    std::filesystem::remove(path);
    std::printf("board %" PRId64 " bytes %.1f ms %.2f ns/byte result %d\n", written, ms,
                ms * 1e6 / static_cast<double>(written), result);
    bench::Check(result == 0, "the board of " + std::to_string(written) + " bytes imports");
    bench::Digest digest;
    digest.Add(written);
    digest.Add(result);
    return bench::Finish(digest.Value());
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    InstallPcbTextImport();
    // The import's messages, the default styles' names, the rule attributes and the stroke
    // fonts, as the board program has them.
    std::string error;
    const std::unique_ptr<plat::ResourceModule> module = plat::LoadResourceModuleFile(
        plat::ProgramFolder() + "/../res/BrascaENU.res", &error);
    if (module == nullptr) {
        std::fprintf(stderr, "ascii_bench: %s\n", error.c_str());
        return 1;
    }
    plat::SetCurrentResourceModule(module.get());
    InitAttributeRegistry();
    FontFinder finder;
    finder.SetFontFolder((plat::ProgramFolder() + "/../res/fonts").c_str());
    SetEnvFontFinder(&finder);
    Morvel3FontMgr fonts;
    SetEnvStrokeFontMgr(&fonts);
    InstallBinaryBoardReader();
    const std::filesystem::path path =
        bench::ScratchPath("ascii_bench_design.pcb");
    // "bytes N": one board twin of about N bytes, imported once, for a peer that compares its
    // own import per byte (sch_text_bench).
    if (argc == 3 && std::string(argv[1]) == "bytes") {
        return ImportBoardOfSize(path, std::atoll(argv[2]));
    }
    // "quick" stops after 10^5 objects.
    const bool quick = argc > 1 && std::string(argv[1]) == "quick";
    bench::Digest all;
    // The imported boards and the import's log, apart from the figures above.
    bench::Digest boards;
    // The three sizes with a net per group, then the largest with 50 pads a net.
    struct Case {
        int64_t objects;
        int64_t groupsPerNet;
    };
    constexpr double kGoalRate = 20.0;
    double smallRate = 0.0;
    for (const Case c : {Case{10000, 0}, Case{100000, 0}, Case{1000000, 0}, Case{1000000, 25}}) {
        const int64_t objects = c.objects;
        if (quick && objects > 100000) {
            break;
        }
        const int64_t bytes = WriteDesign(path, objects / kObjectsPerGroup, c.groupsPerNet);
        const double mb = static_cast<double>(bytes) / (1 << 20);
        int64_t tokens = 0;
        uint64_t scanDigest = 0;
        double scanCpu = 0.0;
        const double scanMs = bench::Millis(
            [&] { scanCpu = bench::CpuMillis([&] { scanDigest = Scan(path, &tokens); }); });
        auto design = std::make_unique<PcbDesign>();
        CurrentDesign = design.get();
        design->CreateDefaultTextStyles();
        design->CreateManagers();
        int32_t result = -1;
        int32_t errors = -1;
        int32_t warnings = -1;
        double importCpu = 0.0;
        double rebuildCpu = 0.0;
        const double importMs = bench::Millis([&] {
            importCpu = bench::CpuMillis([&] {
                result = ParseTextDesignFromFile(path.c_str(), std::make_unique<FirstLinesLog>(&boards),
                                                 &errors, &warnings);
                rebuildCpu = bench::CpuMillis(
                    [&] { GetBoardFileReaders().RebuildNetsAfterLoad(*design); });
            });
        });
        const int32_t nets = design->GetPcbNetMgr() != nullptr ? design->GetPcbNetMgr()->GetCount() : 0;
        bench::Check(result == 0 && errors == 0,
                     "the text design of " + std::to_string(objects) + " objects imports without "
                     "an error");
        std::printf("%8" PRId64 " objects, %6.1f MB, %" PRId64
                    " tokens: scan %7.1f ms, %6.1f MB/s (cpu %6.1f MB/s); "
                    "import %8.1f ms, %6.1f MB/s (cpu %6.1f MB/s); result %d, %d errors, "
                    "%d warnings, %d nets; cpu %.1f ms of it rebuilding the nets "
                    "(without: %.1f MB/s)\n",
                    objects, mb, tokens, scanMs, mb * 1000.0 / scanMs, mb * 1000.0 / scanCpu,
                    importMs, mb * 1000.0 / importMs, mb * 1000.0 / importCpu, result, errors,
                    warnings, nets, rebuildCpu, mb * 1000.0 / (importCpu - rebuildCpu));
        // Per byte by processor time: the rate at 10^4 is the floor of the larger boards.
        const double rate = mb * 1000.0 / importCpu;
        if (objects == 10000) {
            smallRate = rate;
        } else if (objects == 1000000) {
            const bool ok = rate >= kGoalRate && (c.groupsPerNet > 0 || rate >= smallRate);
            std::printf("  %s: import %.1f MB/s (goal at least %.0f MB/s%s) %s\n",
                        c.groupsPerNet > 0 ? "50 pads a net" : "a net a part", rate, kGoalRate,
                        c.groupsPerNet > 0 ? "" : " and no slower than at 10^4", bench::Met(ok));
        }
        all.Add(static_cast<int64_t>(scanDigest));
        all.Add(result);
        all.Add(errors);
        all.Add(nets);
        for (const auto& [part, value] : boardgen::DesignDigestParts(*design)) {
            boards.Add(static_cast<int64_t>(part.size()));
            boards.Add(static_cast<int64_t>(value));
        }
        design.reset();
        CurrentDesign = nullptr;
    }
    std::filesystem::remove(path);
    std::printf("tokens and results digest %016" PRIx64 "\n", all.Value());
    std::printf("board and log digest %016" PRIx64 "\n", boards.Value());
    SetEnvStrokeFontMgr(nullptr);
    SetEnvFontFinder(nullptr);
    plat::SetCurrentResourceModule(nullptr);
    all.Add(static_cast<int64_t>(boards.Value()));
    return bench::Finish(all.Value());
}
