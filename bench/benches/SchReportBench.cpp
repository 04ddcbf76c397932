// Schematic report benchmark: every built-in report of generated schematics of 25,000 and
// 100,000 objects (with the report kinds' attributes, unused parts and net attributes), opened
// as the viewer opens them, in delimited text, formatted text and the report tree. One line
// per report and schematic (processor milliseconds, the best of three runs; bytes written; for
// the larger, how many times the smaller's time and bytes), the goal (the 100,000-object
// schematic under a second a report, and linear: four times the design in at most about four
// times the time, or, where a report's output grows more than the design, in at most about as
// many times the time as its output grows: time per output byte), and a digest of every file
// written.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>


#include "Sch/document/SchDesign.h"
#include "Sch/options/SchCfMgr.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/reports/SchCustomReports.h"
#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/benches/ReportBenchSupport.h"
#include "bench/generators/SchematicGenerator.h"
#include "bench/generators/SchematicOpen.h"
#include "bench/benches/SchematicTools.h"
#include "cmn/shell/AssertionCallback.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/MessageBox.h"

namespace {

constexpr double kGoalMillis = 1000.0;
// Four times the design may take this many times as long and still count as linear.
constexpr double kLinearSlack = 5.0;
constexpr double kDesignGrowth = 4.0;

// What a report reads grows with the design, or with its own output where that grows more (the
// larger design has more sheets, so a net reaches more of them): the time may grow by the slack
// over the larger of the two.
double AllowedTimeGrowth(double bytesGrowth) {
    return kLinearSlack / kDesignGrowth * std::max(kDesignGrowth, bytesGrowth);
}

using Result = bench::ReportResult;

// The built-in definition at the position in the format; the bytes of its file go into the
// digest.
Result RunReport(SchDesign& design, const std::filesystem::path& folder, size_t position,
                 int32_t format, bench::Digest& digest, std::string& name) {
    SchCustomReports dialog(&design);
    dialog.LoadSettings();
    dialog.format = format;
    dialog.destination = 1;
    dialog.reportPath = (folder / "design").string();
    if (position >= dialog.definitions.size()) {
        return {};
    }
    ReportDefinition& definition = *dialog.definitions[position];
    name = definition.fileName;
    definition.pagingOn = 0;
    definition.datePageOn = 0;
    Result result;
    result.millis = bench::CpuMillis([&] { dialog.GenerateReport(definition, false); });
    const std::filesystem::path path =
        format == 3 ? folder / ("design_" + name + ".kelp") : folder / ("design." + name);
    std::string bytes = bench::ReadReportFile(path);
    std::filesystem::remove(path);
    result.bytes = bytes.size();
    bench::DigestReport(std::move(bytes), folder, digest);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    bench::CountAssertions();
    bench::NoBoxes boxes;
    plat::MessageBoxPolicy* previous = plat::SetMessageBoxPolicy(&boxes);
    const auto resources = schgen::LoadSchematicResourcesFor("sch_report_bench");
    if (resources == nullptr) {
        return 1;
    }
    const schgen::SchematicEnvironment environment;
    // The viewer's settings, as it starts with them: the reports show lengths in their units.
    SchCfMgr config;
    config.InitTables();
    config.SetDefaults();
    SetConfigMgr(&config);
    plat::HeadlessBackend backend;
    SchDisplayMgr display;
    TheDisplayMgr = &display;
    // The formatted reports' title lines are padded around the design's path, so the digest,
    // which leaves the folder out, would still change with the length of the folder's name:
    // every run's scratch folder has a name of the same length.
    const std::filesystem::path folder = bench::ScratchPath("sch_report_bench");
    std::filesystem::create_directories(folder);
    bench::Digest digest;
    const char* formatNames[] = {"delimited", "formatted", "", "tree"};
    std::map<std::pair<size_t, int32_t>, Result> small;
    double slowest = 0;
    // The largest time growth of a report over what its output's growth allows.
    double growthOverAllowed = 0;
    for (const int32_t objects : {25000, 100000}) {
        schgen::Options options;
        options.objects = objects;
        options.reportKinds = true;
        std::string error;
        const std::string path = (folder / "design.sch").string();
        {
            const auto generated = schgen::GeneratedSchematic::Make(options, &error);
            if (generated == nullptr || !generated->Write(path)) {
                bench::Fail(error.empty() ? "the schematic was not written" : error);
                return bench::Finish(digest.Value());
            }
        }
        schgen::OpenedSchematic opened(path);
        if (!opened.Loaded()) {
            bench::Fail("the schematic of " + std::to_string(objects) + " objects did not open");
            return bench::Finish(digest.Value());
        }
        SchDesign& design = opened.GetDesign();
        // Tree reports are named after the design's path.
        design.SetPathName(path);
        const size_t count = design.reportMgr != nullptr ? design.reportMgr->definitions.size() : 0;
        for (size_t position = 0; position < count; ++position) {
            for (const int32_t format : {0, 1, 3}) {
                std::string name;
                // The best of three runs; the first run's bytes go into the digest.
                Result result = RunReport(design, folder, position, format, digest, name);
                for (int run = 1; run < 3; ++run) {
                    bench::Digest ignored;
                    result.millis = std::min(
                        result.millis,
                        RunReport(design, folder, position, format, ignored, name).millis);
                }
                std::printf("%-4s %-9s %7d objects  %9.1f ms  %10zu bytes", name.c_str(),
                            formatNames[format], objects, result.millis, result.bytes);
                Result& before = small[{position, format}];
                if (objects == 25000) {
                    before = result;
                    std::printf("\n");
                    continue;
                }
                // Reports under a millisecond are timed as one.
                const double timeGrowth = result.millis / std::max(before.millis, 1.0);
                const double bytesGrowth =
                    before.bytes > 0 ? static_cast<double>(result.bytes) /
                                           static_cast<double>(before.bytes)
                                     : 0.0;
                std::printf("  %5.1fx time  %5.1fx bytes\n", timeGrowth, bytesGrowth);
                slowest = std::max(slowest, result.millis);
                growthOverAllowed =
                    std::max(growthOverAllowed, timeGrowth / AllowedTimeGrowth(bytesGrowth));
            }
        }
    }
    std::printf("goal (100,000 objects under %.0f ms a report): the slowest %.1f ms: %s\n",
                kGoalMillis, slowest, bench::Met(slowest < kGoalMillis));
    std::printf("goal, linear (4x the design in at most %.0fx the time, or %.2fx the output's "
                "growth where it grows more): the largest growth %.2f of that: %s\n",
                kLinearSlack, kLinearSlack / kDesignGrowth, growthOverAllowed,
                bench::Met(growthOverAllowed <= 1.0));
    std::filesystem::remove_all(folder);
    plat::SetMessageBoxPolicy(previous);
    SetConfigMgr(nullptr);
    return bench::Finish(digest.Value());
}
