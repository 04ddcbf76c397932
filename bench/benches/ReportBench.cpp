// Report benchmark: the bill of materials and the component placement report of generated
// boards of 25,000 and 100,000 objects, in delimited text, formatted text and the report
// tree, the two boards taking turns. One line per report and board (processor milliseconds,
// the fastest of five runs, bytes written), the goal (the 100,000-object board under a second
// a report, and linear: four times the board in at most about four times the time), and a
// digest of every file written.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>


#include "Pcb/document/PcbDesign.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/reports/PcbCustomReports.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/ReportBenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "cmn/shell/AssertionCallback.h"
#include "cmn/shell/ContextMgr.h"
#include "platform/framework/MessageBox.h"

namespace {

constexpr double kGoalMillis = 1000.0;
// Four times the board may take this many times as long and still count as linear.
constexpr double kLinearSlack = 5.0;
// Each report is made this many times on each board, the boards taking turns, and its fastest
// run counts: a run that other work on the machine slowed down says nothing about the report,
// and both boards meet the machine's load alike.
constexpr int32_t kRuns = 5;

using Result = bench::ReportResult;

// One report of the kind in the format, made once; its file's bytes (the date line of the
// formatted text left out, as it differs from run to run), or nothing without the report.
std::optional<std::string> MakeReport(PcbDesign& design, const std::filesystem::path& folder,
                                      int32_t kind, int32_t format, double& millis) {
    // The board's components find their library parts through the current design.
    CurrentDesign = &design;
    PcbCustomReportsDlg dialog(&design);
    dialog.LoadSettings();
    dialog.format = format;
    dialog.destination = 1;
    dialog.reportPath = (folder / "board").string();
    ReportDefinition* definition = nullptr;
    for (auto& candidate : dialog.definitions) {
        if (candidate->kind == kind) {
            definition = candidate.get();
            break;
        }
    }
    if (definition == nullptr) {
        CurrentDesign = nullptr;
        return std::nullopt;
    }
    definition->variantName.clear();
    const std::filesystem::path path =
        format == 3 ? folder / ("board_" + std::string(definition->fileName) + ".kelp")
                    : folder / ("board." + std::string(definition->fileName));
    millis = bench::CpuMillis([&] { dialog.GenerateReport(*definition, false); });
    CurrentDesign = nullptr;
    std::string bytes = bench::ReadReportFile(path);
    if (format == 1) {
        bytes = bytes.substr(0, bytes.find("\f"));
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    bench::NoBoxes boxes;
    plat::MessageBoxPolicy* previous = plat::SetMessageBoxPolicy(&boxes);
    std::string error;
    const auto resources = boardgen::LoadBoardResourcesFor("report_bench");
    if (resources == nullptr) {
        return 1;
    }
    // The viewer's settings, as it starts with them: the reports show lengths in their units.
    PcbConfigMgr config;
    config.InitTables();
    config.SetDefaults();
    SetConfigMgr(&config);
    // The formatted reports' title lines and the tree's links hold the board's path: its folder
    // is left out of the digest, and every run's scratch folder has a name of the same length,
    // so that two runs give one digest.
    const std::filesystem::path folder = bench::ScratchPath("report_bench");
    std::filesystem::create_directories(folder);
    bench::Digest digest;
    const char* formatNames[] = {"delimited", "formatted", "", "tree"};
    constexpr int32_t kSizes[] = {25000, 100000};
    std::vector<std::unique_ptr<boardgen::GeneratedBoard>> boards;
    for (const int32_t objects : kSizes) {
        boardgen::Options options;
        options.objects = objects;
        boards.push_back(boardgen::GeneratedBoard::Make(options, &error));
        if (boards.back() == nullptr) {
            bench::Fail(error);
            return bench::Finish(digest.Value());
        }
        boards.back()->Design().SetDocumentPath((folder / "board.pcb").string());
    }
    // Each report's fastest run and bytes per board; the bytes go into the digest board by
    // board, in the order the reports are listed.
    std::map<std::tuple<size_t, int32_t, int32_t>, std::pair<Result, std::string>> made;
    for (const int32_t kind : {3, 4}) {
        for (const int32_t format : {0, 1, 3}) {
            for (int32_t run = 0; run < kRuns; ++run) {
                for (size_t board = 0; board < boards.size(); ++board) {
                    double millis = 0;
                    const std::optional<std::string> bytes =
                        MakeReport(boards[board]->Design(), folder, kind, format, millis);
                    auto& [result, first] = made[{board, kind, format}];
                    if (!bytes.has_value()) {
                        continue;
                    }
                    if (run == 0) {
                        result.millis = millis;
                        first = *bytes;
                        result.bytes = first.size();
                    } else {
                        result.millis = std::min(result.millis, millis);
                        bench::Check(*bytes == first, "every run of a report writes the same");
                    }
                }
            }
        }
    }
    double small[2][4] = {};
    double slowest = 0;
    double growth = 0;
    for (size_t board = 0; board < boards.size(); ++board) {
        const int32_t objects = kSizes[board];
        for (const int32_t kind : {3, 4}) {
            for (const int32_t format : {0, 1, 3}) {
                auto& [result, bytes] = made[{board, kind, format}];
                std::printf("%-10s %-9s %7d objects  %9.1f ms  %10zu bytes\n",
                            kind == 3 ? "bom" : "placement", formatNames[format], objects,
                            result.millis, result.bytes);
                bench::DigestReport(std::move(bytes), folder, digest);
                double& before = small[kind - 3][format];
                if (board == 0) {
                    before = result.millis;
                } else {
                    slowest = std::max(slowest, result.millis);
                    growth = std::max(growth, result.millis / std::max(before, 1.0));
                }
            }
        }
    }
    boards.clear();
    std::printf("goal (100,000 objects under %.0f ms a report): the slowest %.1f ms: %s\n",
                kGoalMillis, slowest, bench::Met(slowest < kGoalMillis));
    std::printf("goal, linear (4x the board in at most %.0fx the time): at most %.2fx: %s\n",
                kLinearSlack, growth, bench::Met(growth <= kLinearSlack));
    std::filesystem::remove_all(folder);
    plat::SetMessageBoxPolicy(previous);
    SetConfigMgr(nullptr);
    return bench::Finish(digest.Value());
}
