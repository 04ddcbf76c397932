// Older text board import benchmark: generated files of 10^4 and 10^5 statements are scanned
// to their end, then opened as the board document opens them (board built, nets rebuilt),
// beside the text design import (nets rebuilt too) of the same board saved as a text design
// file, in the same run. One line per size: the scan rate, both imports and their ratio, the
// time per statement (for linear growth), and the heap's peak per imported object; then a
// digest of the opened boards' censuses and whether each is its model's.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Pcb/ascii/PcbTextActions.h"
#include "Pcb/ascii/AsciiImport.h"
#include "Pcb/ascii/TextDesignWriter.h"
#include "Pcb/document/BoardFileReaders.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/morvel2/Morvel2Lex.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/BoardTools.h"
#include "bench/benches/HeapCounter.h"
#include "bench/generators/Morvel2Census.h"
#include "bench/generators/Morvel2Generator.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/ContextMgr.h"

namespace {

class NullLog : public ReportWriter {
public:
    bool WriteText(const char* text) override { return text != nullptr; }
};

// Every token to the end, the texts freed; the token count and a digest of kinds and values
// (summed as they come, digested once at the end, so that the figure is the scanner's).
uint64_t Scan(const std::string& path, int64_t* tokens) {
    Morvel2Scanner scanner;
    *tokens = 0;
    if (!scanner.Open(path.c_str())) {
        return 0;
    }
    int64_t kinds = 0;
    int64_t values = 0;
    for (;;) {
        Morvel2Value value{};
        const int32_t token = scanner.Next(value);
        kinds += token;
        if (token == kMorvel2Identifier || token == kMorvel2String) {
            values += static_cast<int64_t>(value.text->size());
            delete value.text;
        } else if (token == kMorvel2Integer) {
            values += value.number;
        }
        if (token == kMorvel2EndOfInput || token == kMorvel2Overflow) {
            break;
        }
        ++*tokens;
    }
    bench::Digest digest;
    digest.Add(kinds);
    digest.Add(values);
    digest.Add(scanner.LineNumber());
    return digest.Value();
}

double PerObject(int64_t bytes, int64_t objects) {
    return static_cast<double>(bytes) / static_cast<double>(objects);
}

std::unique_ptr<PcbDesign> NewBoard() {
    auto design = std::make_unique<PcbDesign>();
    CurrentDesign = design.get();
    design->CreateDefaultTextStyles();
    design->CreateManagers();
    return design;
}

}  // namespace

// The larger board's statement count may be given (default 100,000); the smaller is a tenth.
int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    const int64_t largest = argc > 1 ? std::max<int64_t>(1000, std::atoll(argv[1])) : 100000;
    InstallPcbTextImport();
    const auto resources = boardgen::LoadBoardResourcesFor("morvel2_bench");
    if (resources == nullptr) {
        return 1;
    }
    const boardgen::BoardEnvironment environment;
    InstallBinaryBoardReader();
    const std::string path = bench::ScratchPath("morvel2_bench.brd").string();
    const std::string twin = bench::ScratchPath("morvel2_bench.txt").string();
    bench::Digest all;
    double firstPerStatement = 0.0;
    for (const int64_t statements : {largest / 10, largest}) {
        const morvel2gen::GeneratedOlderBoard board = morvel2gen::MakeOlderBoard(statements, 5);
        {
            std::ofstream out(path, std::ios::binary);
            out << board.text;
        }
        const double mb = static_cast<double>(board.text.size()) / (1 << 20);
        int64_t tokens = 0;
        uint64_t scanDigest = 0;
        const double scanCpu = bench::CpuMillis([&] { scanDigest = Scan(path, &tokens); });

        // The older text board, through the document's load: parse, assembly, nets rebuilt.
        const int64_t before = bench::LiveHeapBytes();
        bench::ResetHeapPeak();
        std::unique_ptr<PcbDesign> design = NewBoard();
        bool opened = false;
        const double importCpu =
            bench::CpuMillis([&] { opened = design->LoadDesignFile(path.c_str()); });
        const int64_t peak = bench::PeakHeapBytes() - before;
        const int64_t held = bench::LiveHeapBytes() - before;
        const std::vector<std::string> census = morvel2gen::TakeMorvel2Census(*design);
        const bool asModel = opened && census == board.census;
        const bool saved = opened && SaveTextDesign(*design, twin);
        design.reset();
        CurrentDesign = nullptr;

        // The same board as a text design file, imported and rebuilt.
        const int64_t textBefore = bench::LiveHeapBytes();
        bench::ResetHeapPeak();
        std::unique_ptr<PcbDesign> text = NewBoard();
        int32_t result = -1;
        int32_t errors = 0;
        int32_t warnings = 0;
        const double textCpu = bench::CpuMillis([&] {
            result = saved ? ParseTextDesignFromFile(twin.c_str(), std::make_unique<NullLog>(),
                                                     &errors, &warnings)
                           : -1;
            GetBoardFileReaders().RebuildNetsAfterLoad(*text);
        });
        const int64_t textPeak = bench::PeakHeapBytes() - textBefore;
        const int64_t textHeld = bench::LiveHeapBytes() - textBefore;
        text.reset();
        CurrentDesign = nullptr;

        const double perStatement = importCpu * 1000.0 / static_cast<double>(statements);
        if (firstPerStatement == 0.0) {
            firstPerStatement = perStatement;
        }
        std::printf("%7" PRId64 " statements, %5.1f MB, %" PRId64
                    " tokens: scan %6.1f ms, "
                    "%6.1f MB/s; import %7.1f ms (%.2f us a statement, x%.2f of the first), text "
                    "design import %7.1f ms (result %d, %d errors): ratio %.2f; heap peak %6.1f "
                    "bytes an object of %" PRId64
                    " (%.1f held; the text design import's %.1f, "
                    "%.1f held); census %s\n",
                    statements, mb, tokens, scanCpu, mb * 1000.0 / scanCpu, importCpu, perStatement,
                    perStatement / firstPerStatement, textCpu, result, errors, importCpu / textCpu,
                    PerObject(peak, board.objects), board.objects, PerObject(held, board.objects),
                    PerObject(textPeak, board.objects), PerObject(textHeld, board.objects),
                    asModel ? "as its model's" : "DIFFERS from its model's");
        const std::string what = "the older text board of " + std::to_string(statements) +
                                 " statements";
        if (bench::Check(opened, what + " opens")) {
            bench::Check(asModel, "the census of " + what + " DIFFERS from its model's");
            bench::Check(saved, "the text twin of " + what + " is written");
            bench::Check(result == 0 && errors == 0, "the text twin of " + what + " imports");
        }
        all.Add(static_cast<int64_t>(scanDigest));
        all.Add(static_cast<int64_t>(morvel2gen::CensusDigest(census)));
        all.Add(result);
    }
    std::filesystem::remove(path);
    std::filesystem::remove(twin);
    return bench::Finish(all.Value());
}
