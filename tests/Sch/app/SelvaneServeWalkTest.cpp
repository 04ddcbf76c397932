// The schematic viewer serving other programs, as it ships: started with --serve on the
// bundled schematic, walked by kyxcall with the example script, and the counts of the walk held
// against the demo's listing of the same file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cmn/addon/CmnKyxUtils.h"
#include "cmn/database/MorvelObj.h"
#include "platform/system/Process.h"
#include "tests/Sch/app/SchAppFixture.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/support/ServingViewer.h"


// Named, so that its helpers stay apart from those of the other serve test in a unity batch.
namespace servewalk {

// What the demo lists of a schematic: its components, placed symbols and their pins, per sheet
// that holds objects (in the sheet table's order) those of the kinds the add-on interface
// describes, and each bus net's member nets.
struct Listing {
    int64_t components = -1;
    int64_t pins = -1;
    int64_t symbols = 0;
    std::vector<int64_t> exposed;
    std::map<std::string, int64_t> busNets;
};

// The kind of each name the listing gives, and whether the layer-item walk gives it.
bool Exposed(const std::string& name) {
    static const std::map<std::string, int32_t> kinds = {
        {"symbol", ObjKind::kSymbol},       {"line", ObjKind::kLine},
        {"arc", ObjKind::kArc},             {"polygon", ObjKind::kPoly},
        {"text", ObjKind::kText},           {"attribute", ObjKind::kAttr},
        {"field", ObjKind::kField},         {"info point", ObjKind::kInfoPoint},
        {"collection", ObjKind::kDrawCollection}, {"picture", ObjKind::kDrawMetaFile},
        {"ieee mark", ObjKind::kIeeeSymbol}, {"pin", ObjKind::kPin},
        {"reference point", ObjKind::kRefPoint}, {"wire", ObjKind::kWire},
        {"bus", ObjKind::kBus},             {"junction", ObjKind::kJunction},
        {"bus entry", ObjKind::kBusEntry},  {"port", ObjKind::kPort},
        {"table", ObjKind::kDrawTable},
    };
    const auto kind = kinds.find(name);
    if (kind == kinds.end()) {
        ADD_FAILURE() << "the listing names a kind the test does not know: " << name;
        return false;
    }
    return KyxMapObjectType(kind->second) != -1;
}

Listing ReadListing(const std::string& text) {
    Listing listing;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    long long pins = -1;
    long long components = -1;
    const size_t colon = line.rfind(".sch: ");
    std::sscanf(line.c_str() + colon + 4, ": %*d listed objects (%*d with the symbols' pins and "
                                          "bodies), %lld pins, %lld components",
                &pins, &components);
    listing.pins = pins;
    listing.components = components;
    bool inBusNets = false;
    while (std::getline(in, line)) {
        long long count = 0;
        int sheet = 0;
        char end = 0;
        if (std::sscanf(line.c_str(), "sheet %d%c", &sheet, &end) == 2 && end == ':') {
            listing.exposed.push_back(0);
            // "  KIND (16 columns) COUNT"
            while (in.peek() == ' ' && std::getline(in, line)) {
                count = std::stoll(line.substr(18));
                const std::string kind = line.substr(2, line.find_last_not_of(' ', 17) - 1);
                listing.exposed.back() += Exposed(kind) ? count : 0;
                listing.symbols += kind == "symbol" ? count : 0;
            }
        } else if (line.rfind("bus nets", 0) == 0) {
            inBusNets = true;
        } else if (inBusNets && line.rfind("  ", 0) == 0) {
            const size_t end = line.find(": ");
            std::istringstream members(line.substr(end + 2));
            int64_t nets = 0;
            for (std::string net; members >> net;) {
                ++nets;
            }
            listing.busNets[line.substr(2, end - 2)] = nets;
        } else {
            inBusNets = false;
        }
    }
    return listing;
}

// The count the walk printed for a label; -1 when it printed none.
int64_t Walked(const std::string& walked, const std::string& label) {
    const std::string line = "\n" + label + ": ";
    const size_t at = ("\n" + walked).find(line);
    return at == std::string::npos ? -1 : std::stoll(walked.substr(at + line.size() - 1));
}

TEST(SelvaneServeWalkTest, TheExampleWalkCountsWhatTheListingOfTheSchematicHolds) {
    test::ScopedTempConfig folders;
    const std::filesystem::path design = folders.Folder("run") / "generated.sch";
    std::filesystem::copy_file(test::ExampleSchematic(), design);
    test::ServingViewer selvane(folders, "selvane",
                                {SELVANE_PROGRAM, "--headless", "--serve", design.string()}, "");
    ASSERT_TRUE(selvane.Listening()) << selvane.Said();
    const pid_t pid = selvane.Pid();

    const std::string script = (test::ExampleSchematic().parent_path() / "sch-walk.kyx").string();
    std::string walked;
    EXPECT_EQ(plat::RunProgramForOutput({KYXCALL_PROGRAM, "--viewer", "selvane", "--pid",
                                         std::to_string(pid), "--open", "", "--script", script,
                                         "--close"},
                                        1 << 20, walked, true),
              0)
        << walked;
    std::string listed;
    ASSERT_EQ(plat::RunProgramForOutput({SCH_INFO_PROGRAM, design.string()}, 1 << 20, listed, false), 0);
    const Listing listing = ReadListing(listed);
    ASSERT_GT(listing.components, 0) << listed;

    EXPECT_EQ(Walked(walked, "components"), listing.components) << walked;
    EXPECT_EQ(Walked(walked, "component symbols"), listing.symbols);
    EXPECT_EQ(Walked(walked, "symbol pins"), listing.pins);
    EXPECT_GT(Walked(walked, "component pins"), 0);
    // The sheets with the multi-layer sheet first, which holds nothing and is no print job.
    const int64_t sheets = static_cast<int64_t>(listing.exposed.size());
    EXPECT_EQ(Walked(walked, "sheets"), sheets + 1);
    EXPECT_EQ(Walked(walked, "items on MultiLayerSheet"), 0);
    std::vector<int64_t> items;
    std::istringstream lines(walked);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("items on ", 0) == 0 && line.rfind("items on MultiLayerSheet: ", 0) != 0) {
            items.push_back(std::stoll(line.substr(line.rfind(": ") + 2)));
        }
    }
    EXPECT_EQ(items, listing.exposed);
    EXPECT_EQ(Walked(walked, "print jobs"), sheets) << walked;
    ASSERT_FALSE(listing.busNets.empty());
    for (const auto& [bus, nets] : listing.busNets) {
        EXPECT_EQ(Walked(walked, "nets of bus " + bus), nets) << bus;
    }

    EXPECT_EQ(selvane.Stop(), 0) << selvane.Said();
}

}  // namespace servewalk
