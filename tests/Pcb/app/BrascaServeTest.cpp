// The board viewer serving other programs, as it ships: started with --serve on the bundled
// board, reached by kyxcall, ended by SIGTERM with its sockets removed.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/generators/BoardGenerator.h"
#include "cmn/addon/CmnKyxUtils.h"
#include "platform/system/Process.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedTempConfig.h"
#include "tests/support/ServingViewer.h"


namespace {

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// What the demo's listing of the board gives: components, nets and, per layer, the objects
// of the kinds the add-on interface describes.
struct Listing {
    int32_t components = -1;
    int32_t nets = -1;
    std::map<std::string, int64_t> exposed;
};

Listing ReadListing(const std::string& text) {
    Listing listing;
    std::map<std::string, int32_t> kinds;
    for (int32_t kind = 1; kind <= 75; ++kind) {
        kinds.emplace(boardgen::KindName(kind), kind);
    }
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    const size_t colon = line.find(": ");
    std::sscanf(line.c_str() + colon, ": %*d objects, %d nets with %*d connection lines, %d",
                &listing.nets, &listing.components);
    std::getline(in, line);
    // "  KIND (16 columns) LAYER (10 columns) COUNT"
    while (std::getline(in, line) && line.rfind("  ", 0) == 0) {
        const std::string kind = Trimmed(line.substr(2, 16));
        const std::string layer = Trimmed(line.substr(19, 10));
        test::AssertRecorder undescribed;
        if (kinds.count(kind) != 0 && KyxMapObjectType(kinds[kind]) != -1) {
            listing.exposed[layer] += std::stoll(line.substr(30));
        }
    }
    return listing;
}

TEST(BrascaServeTest, KyxcallReachesTheServingViewerWhichEndsOnSigtermWithItsSocketsGone) {
    test::ScopedTempConfig folders;
    // The endpoint line says the viewer listens.
    test::ServingViewer brasca(folders, "brasca",
                               {BRASCA_PROGRAM, "--headless", "--serve", ZENTOR_EXAMPLE_BOARD}, "");
    ASSERT_TRUE(brasca.Listening()) << brasca.Said();
    const pid_t pid = brasca.Pid();
    const std::filesystem::path endpoint = brasca.Endpoint();
    const std::filesystem::path sockets = folders.RuntimeFolder() / "zentor";
    EXPECT_EQ(endpoint, sockets / ("brasca-" + std::to_string(pid) + ".kyx"));
    EXPECT_TRUE(std::filesystem::exists(sockets / ("PCB-" + std::to_string(pid) + ".topics")));

    const struct {
        std::vector<std::string> arguments;
        std::string printed;
    } calls[] = {
        {{"KYX_TGetNetById", "31=0"}, "KYX_TGetNetById: status -1\n  53 = 32176\n"},
        {{"KYX_TNotAFunction", "31=5"}, "KYX_TNotAFunction: status -1\n  53 = 32121\n"},
        {{"--open", "", "--close"},
         "KYX_TOpenDesign: status -1\n  13 = 18000\n  53 = 0\n"
         "KYX_TCloseDesign: status -1\n  53 = 0\n"},
    };
    for (const auto& call : calls) {
        std::vector<std::string> command = {KYXCALL_PROGRAM, "--pid", std::to_string(pid)};
        command.insert(command.end(), call.arguments.begin(), call.arguments.end());
        std::string printed;
        EXPECT_EQ(plat::RunProgramForOutput(command, 65536, printed, true), 0) << printed;
        EXPECT_EQ(printed, call.printed);
    }

    // The walk of the example script counts what the demo lists.
    const std::string script =
        (std::filesystem::path(ZENTOR_EXAMPLE_BOARD).parent_path() / "walk.kyx").string();
    std::string walked;
    EXPECT_EQ(plat::RunProgramForOutput({KYXCALL_PROGRAM, "--pid", std::to_string(pid), "--open",
                                         "", "--script", script, "--close"},
                                        65536, walked, true),
              0)
        << walked;
    std::string listed;
    ASSERT_EQ(plat::RunProgramForOutput({BOARD_INFO_PROGRAM, ZENTOR_EXAMPLE_BOARD}, 65536, listed,
                                        false),
              0);
    const Listing listing = ReadListing(listed);
    EXPECT_NE(walked.find("components: " + std::to_string(listing.components) + "\n"),
              std::string::npos)
        << walked;
    EXPECT_NE(walked.find("\nnets: " + std::to_string(listing.nets) + "\n"), std::string::npos);
    EXPECT_NE(walked.find("\nrooms: 1\n"), std::string::npos);
    EXPECT_NE(walked.find("\nprint jobs: 3\n"), std::string::npos);
    std::istringstream lines(walked);
    int32_t layers = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("items on ", 0) != 0) {
            continue;
        }
        ++layers;
        const size_t colon = line.rfind(": ");
        const std::string layer = line.substr(9, colon - 9);
        const auto listed = listing.exposed.find(layer);
        EXPECT_EQ(std::stoll(line.substr(colon + 2)),
                  listed != listing.exposed.end() ? listed->second : 0)
            << layer;
    }
    EXPECT_GE(layers, static_cast<int32_t>(listing.exposed.size()));

    EXPECT_EQ(brasca.Stop(), 0) << brasca.Said();
    EXPECT_TRUE(std::filesystem::is_empty(sockets));
}

}  // namespace
