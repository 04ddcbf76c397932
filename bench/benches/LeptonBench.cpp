// lepton_bench [EXAMPLES]: the largest example schematic of Debian's lepton-eda (the one that
// converts to the most placed symbols and wires, a hierarchy counted whole) converted by the
// Lepton converter, then opened and netlisted: in this process through the schematic document,
// as the viewer opens it, and process to process, sch_info on the converted design beside
// lepton-netlist on the original, with the nets of both compared. An example that does not
// convert, a design that does not open, a run that fails, nets that differ or an assertion
// fail the run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/benches/AssertionTally.h"
#include "bench/benches/BenchSupport.h"
#include "bench/peers/LeptonConverter.h"
#include "bench/generators/SchConnectivityOracle.h"
#include "bench/generators/SchematicDigest.h"
#include "bench/generators/SchematicOpen.h"
#include "bench/benches/SchematicTools.h"
#include "Sch/objects/SchObjectHooks.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/system/Process.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kRuns = 5;
constexpr double kOpenGoalMs = 100;
constexpr double kRatioGoal = 0.5;

struct Example {
    fs::path schematic;
    int64_t size = 0;
};

// Nets as sets of "REF-PIN", named as the viewer stores names.
using Nets = std::map<std::set<std::string>, std::string>;

// lepton-netlist's geda netlist: the nets, and the components it lists.
Nets LeptonNets(const fs::path& path, std::set<std::string>& components) {
    std::ifstream in(path);
    std::string line;
    std::string section;
    Nets nets;
    while (std::getline(in, line)) {
        if (line.rfind("START ", 0) == 0) {
            section = line.substr(6);
        } else if (line.rfind("END ", 0) == 0) {
            section.clear();
        } else if (section == "components" && !line.empty()) {
            components.insert(line.substr(0, line.find(' ')));
        } else if (section == "nets" && line.find(" : ") != std::string::npos) {
            std::set<std::string> members;
            std::stringstream list(line.substr(line.find(" : ") + 3));
            for (std::string m; std::getline(list, m, ',');) {
                m.erase(0, m.find_first_not_of(' '));
                const size_t space = m.rfind(' ');
                members.insert(m.substr(0, space) + "-" + m.substr(space + 1));
            }
            std::string name = line.substr(0, line.find(" : "));
            nets[members] = name.rfind("unnamed_net", 0) == 0 ? std::string() : name;
        }
    }
    return nets;
}

// The viewer's nets, of the pins of those components only.
Nets ViewerNets(const std::vector<schgen::NetShape>& shapes,
                const std::set<std::string>& components) {
    Nets nets;
    for (const schgen::NetShape& net : shapes) {
        std::set<std::string> members;
        for (const std::string& node : net.nodes) {
            for (size_t dash = node.find('-'); dash != std::string::npos;
                 dash = node.find('-', dash + 1)) {
                if (components.count(node.substr(0, dash)) != 0) {
                    members.insert(node);
                    break;
                }
            }
        }
        if (!members.empty()) {
            nets[members] = net.name;
        }
    }
    return nets;
}

bool SameNets(const Nets& lepton, const Nets& ours) {
    if (lepton.size() != ours.size()) {
        return false;
    }
    for (const auto& [members, name] : lepton) {
        auto it = ours.find(members);
        if (it == ours.end()) {
            return false;
        }
        std::string upper = name;
        for (char& c : upper) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        if (!name.empty() && it->second != upper) {
            return false;
        }
    }
    return true;
}

// The program's run in the current folder to its end, its output kept from the bench's own,
// in milliseconds; -1 when it failed.
double RunProcess(const std::vector<std::string>& arguments) {
    std::string output;
    int status = -1;
    const double ms = bench::Millis(
        [&] { status = plat::RunProgramForOutput(arguments, 1u << 20, output); });
    return status == 0 ? ms : -1;
}

}  // namespace

int main(int argc, char** argv) {
    bench::Start(argc, argv);
    const fs::path examples =
        fs::absolute(argc > 1 ? argv[1] : "/usr/share/doc/lepton-eda/examples");
    // sch_info of the same build, beside the benches.
    const fs::path info = fs::absolute(argv[0]).parent_path() / ".." / "examples" / "sch_info";
    const fs::path cache = fs::absolute(argv[0]).parent_path() / "lepton-cache";
    bench::CountAssertions();
    const auto resources = schgen::LoadSchematicResourcesFor("lepton_bench");
    if (resources == nullptr) {
        return 1;
    }
    const schgen::SchematicEnvironment environment;
    plat::HeadlessBackend backend;
    plat::Application app;
    plat::MainFrame main;
    main.Create(nullptr, {0, 0, 800, 600}, true);
    app.SetMainFrame(&main);

    // Each example converted in a copy of its folder; the largest is measured.
    const fs::path scratch = bench::ScratchPath("lepton_bench");
    std::error_code failed;
    fs::create_directories(scratch, failed);
    Example largest;
    lepton::ConvertReport largestReport;
    double convertMs = 0;
    for (fs::recursive_directory_iterator it(examples, failed), end; !failed && it != end;
         it.increment(failed)) {
        if (it->path().extension() != ".sch") {
            continue;
        }
        const fs::path folder = scratch / it->path().parent_path().filename();
        if (!fs::exists(folder)) {
            fs::copy(it->path().parent_path(), folder, fs::copy_options::recursive, failed);
        }
        lepton::ConvertReport report;
        std::string error;
        const fs::path schematic = folder / it->path().filename();
        fs::path text = schematic;
        text.replace_extension(".txt");
        bool converted = false;
        const double ms = bench::Millis([&] {
            converted = lepton::ConvertLeptonSchematic(schematic.string(), text.string(),
                                                       lepton::ConvertOptions(), &report, &error);
        });
        if (!bench::Check(converted, "lepton_to_text " + it->path().filename().string() + ": " +
                                         error)) {
            continue;
        }
        const int64_t size = report.placedSymbols + report.wires;
        if (size > largest.size) {
            largest = {schematic, size};
            largestReport = report;
            convertMs = ms;
        }
    }
    if (!bench::Check(largest.size > 0, "no example schematic converts in " + examples.string() +
                                            " (Debian lepton-eda)")) {
        fs::remove_all(scratch, failed);
        return bench::Finish(0);
    }
    fs::path converted = largest.schematic;
    converted.replace_extension(".txt");
    const fs::path folder = largest.schematic.parent_path();
    std::printf("largest example: %s: %d sheets, %d components, %d placed symbols, %d wires, "
                "converted in %.1f ms\n",
                (fs::path(folder.filename()) / largest.schematic.filename()).c_str(),
                largestReport.sheets, largestReport.components, largestReport.placedSymbols,
                largestReport.wires, convertMs);

    // In this process: the open as the viewer opens it, and the nets listed.
    std::vector<schgen::NetShape> shapes;
    uint64_t textDigest = 0;
    bool opened = true;
    double openMs = 1e300;
    fs::current_path(folder);
    for (int32_t run = 0; run < kRuns; ++run) {
        const double ms = bench::Millis([&] {
            schgen::OpenedSchematic design(converted.string());
            opened = opened && design.Loaded();
            if (design.Loaded()) {
                shapes = schgen::ManagerNets(GetSchNetlistHooks(), true);
                textDigest = schgen::SchematicTextFormDigest(design.GetDesign());
            }
        });
        openMs = std::min(openMs, ms);
    }
    bench::Check(opened, "the converted " + converted.filename().string() + " did not open");
    std::printf("open and netlist in this process: %.1f ms, best of %d\n", openMs, kRuns);
    bench::GoalAtMost("open and netlist in this process", openMs, kOpenGoalMs, "ms");

    // Process to process, Lepton as its users run it: its Scheme code compiled into the user's
    // cache on its first run (which Debian's package leaves to that run) and loaded from there.
    // The cache is kept beside the bench, as a user's is kept from run to run: a run in a fresh
    // home would compile it anew each time. A first run untimed makes that cache where it is
    // not made yet and warms the file caches.
    fs::create_directories(cache, failed);
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    const std::vector<std::string> lepton = {"lepton-netlist", "-q", "-g", "geda", "-o",
                                             "lepton.net", largest.schematic.filename().string()};
    const std::vector<std::string> ours = {info.lexically_normal().string(),
                                           converted.filename().string()};
    RunProcess(lepton);
    double peerMs = 1e300;
    double oursMs = 1e300;
    for (int32_t run = 0; run < 3; ++run) {
        const double theirs = RunProcess(lepton);
        const double mine = RunProcess(ours);
        peerMs = theirs < 0 ? -1 : std::min(peerMs, theirs);
        oursMs = mine < 0 ? -1 : std::min(oursMs, mine);
    }
    std::set<std::string> components;
    const Nets theirs = LeptonNets(folder / "lepton.net", components);
    const Nets mine = ViewerNets(shapes, components);
    const bool same = SameNets(theirs, mine);
    const bool peerRan = bench::Check(peerMs >= 0, "lepton-netlist (Debian lepton-eda) failed");
    const bool oursRan = bench::Check(oursMs >= 0, "sch_info " + converted.filename().string() +
                                                       " failed");
    if (peerRan && oursRan) {
        const double ratio = oursMs / peerMs;
        std::printf("process to process: sch_info %.0f ms, lepton-netlist %.0f ms, ratio %.2f\n",
                    oursMs, peerMs, ratio);
        bench::GoalAtMost("sch_info beside lepton-netlist", ratio, kRatioGoal, "x");
    }
    std::printf("nets %zu and lepton-netlist's %zu: %s\n", mine.size(), theirs.size(),
                same ? "the same" : "DIFFERENT");
    bench::Check(same, "the nets differ from lepton-netlist's");
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(scratch, failed);
    bench::Digest digest;
    digest.AddText(schgen::DescribeNets(shapes));
    digest.Add(static_cast<int64_t>(textDigest));
    return bench::Finish(digest.Value());
}
