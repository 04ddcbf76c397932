// The binary and the text twin of a generated board of 10^5 objects (or the count given),
// each opened through the board document: the time of each open and the digest parts of both
// boards, with the parts that differ. Exit status 1 when any part differs.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Pcb/ascii/PcbTextActions.h"
#include "Pcb/document/PcbDesign.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardDigest.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/benches/HeadlessWindow.h"
#include "cmn/database/DrawObj.h"
#include "cmn/shell/ContextMgr.h"

namespace {

using Parts = std::map<std::string, uint64_t>;

// What the import does not build: nothing the digest covers any more (rooms, title sheets,
// class-to-class rules, tables and design views are all read), as in the twin test.
const std::set<int32_t> kNotImported = {};
const std::set<std::string> kPartsNotImported = {};

bool Open(const std::string& path, Parts& parts, double& ms) {
    auto design = std::make_unique<PcbDesign>();
    CurrentDesign = design.get();
    bool opened = false;
    ms = bench::Millis([&] { opened = design->OnOpenDocument(path); });
    if (opened) {
        parts = boardgen::DesignDigestParts(*design, kNotImported);
        for (const std::string& name : kPartsNotImported) {
            parts.erase(name);
        }
    }
    design.reset();
    CurrentDesign = nullptr;
    return opened;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    InstallPcbTextImport();
    std::string error;
    const auto resources = boardgen::LoadBoardResourcesFor("text_twin_bench");
    if (resources == nullptr) {
        return 1;
    }
    const boardgen::BoardEnvironment environment;
    // The text import shows its progress in a window over the main frame.
    bench::HeadlessWindow window;
    boardgen::Options options;
    options.objects = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100000;
    options.seed = 7;
    const std::string base = bench::ScratchPath("text_twin_bench_" + std::to_string(options.objects)).string();
    const std::string binary = base + ".pcb";
    const std::string text = base + ".txt";
    {
        const auto board = boardgen::GeneratedBoard::Make(options, &error);
        if (board == nullptr || !board->Write(binary) || !board->WriteText(text)) {
            std::fprintf(stderr, "text_twin_bench: %s\n",
                         board == nullptr ? error.c_str() : "a twin was not written");
            return 1;
        }
    }
    Parts fromBinary;
    Parts fromText;
    double binaryMs = 0;
    double textMs = 0;
    if (!Open(binary, fromBinary, binaryMs) || !Open(text, fromText, textMs)) {
        bench::Fail("a twin of the board did not open");
        return bench::Finish(0);
    }
    int differing = 0;
    for (const auto& [name, digest] : fromBinary) {
        const auto other = fromText.find(name);
        if (other == fromText.end() || other->second != digest) {
            bench::Fail("the text twin's " + name + " DIFFERS from the binary's");
            ++differing;
        }
    }
    for (const auto& [name, digest] : fromText) {
        if (fromBinary.count(name) == 0) {
            bench::Fail("the text twin's " + name + " is not in the binary");
            ++differing;
        }
    }
    uint64_t all = 0;
    for (const auto& [name, digest] : fromBinary) {
        all = all * 1099511628211ull ^ digest;
    }
    std::printf("objects %d: binary open %.0f ms, text open %.0f ms, %zu parts, %d differ, "
                "digest %016" PRIx64 "\n",
                options.objects, binaryMs, textMs, fromBinary.size(), differing, all);
    window.Close();
    std::remove(binary.c_str());
    std::remove(text.c_str());
    return bench::Finish(all);
}
