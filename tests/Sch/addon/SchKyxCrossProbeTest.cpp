// Cross-probing as the programs ship: selvane serving the example schematic takes a net
// highlight poked by kyxcall, and one the board viewer sends when it highlights its selection;
// an add-on client then finds the net's wires, by the item walk of their sheets, in the colour.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Sch/addon/records/SchKyxRecords.h"
#include "cmn/addon/CmnKyxUtils.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxRecords.h"
#include "cmn/database/MorvelObj.h"
#include "platform/system/Process.h"
#include "programs/addon/KyxClientCore.h"
#include "tests/Sch/app/SchAppFixture.h"
#include "tests/support/ScopedTempConfig.h"

extern char** environ;

namespace test {
namespace {

// A viewer started with --serve, its commands on standard input, stopped with SIGTERM.
class ServingViewer {
public:
    ServingViewer(const ScopedTempConfig& folders, const std::string& name,
                  std::vector<std::string> argv, const std::string& commands)
        : out_(folders.Folder("run") / (name + ".out")),
          err_(folders.Folder("run") / (name + ".err")) {
        const std::filesystem::path in = folders.WriteFile("run/" + name + ".in", commands);
        std::vector<char*> args;
        for (std::string& text : argv) {
            args.push_back(text.data());
        }
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        const std::string runFolder = folders.Folder("run").string();
        posix_spawn_file_actions_addchdir_np(&actions, runFolder.c_str());
        if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) {
            pid_ = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ServingViewer() { Stop(); }
    ServingViewer(const ServingViewer&) = delete;
    ServingViewer& operator=(const ServingViewer&) = delete;

    // Whether the viewer said it listens, within 30 seconds; false at once when it ended.
    bool Listening() {
        for (int waited = 0; pid_ != 0 && waited < 30000; waited += 20) {
            const std::string said = ReadFileText(out_);
            if (said.rfind("add-on endpoint: ", 0) == 0 && said.find('\n') != std::string::npos) {
                return true;
            }
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Its exit code after SIGTERM; -1 when it had to be killed.
    int Stop() {
        if (pid_ == 0) {
            return exitCode_;
        }
        ::kill(pid_, SIGTERM);
        int status = 0;
        for (int waited = 0; waited < 10000; waited += 10) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        return exitCode_ = -1;
    }
    pid_t Pid() const { return pid_; }
    std::string Said() const { return ReadFileText(out_) + ReadFileText(err_); }

private:
    std::filesystem::path out_;
    std::filesystem::path err_;
    pid_t pid_ = 0;
    int exitCode_ = -1;
};

// The wires of the served schematic, read by an add-on client.
struct ServedWire {
    int32_t net = 0;
    int32_t colour = 0;
};

class SchKyxCrossProbe : public testing::Test {
protected:
    // The client on the serving selvane.
    bool Connect(pid_t pid) {
        std::string problem;
        return client_.Open("selvane", pid, &problem) && client_.Attach() == KyxClient::kDone;
    }
    int32_t Call(const char* function, const ParameterBlock& arguments = ParameterBlock()) {
        answer_.Clear();
        if (client_.Call(function, arguments, &answer_) != KyxClient::kDone) {
            return -1;
        }
        int32_t code = -1;
        answer_.GetById(Kyx::kResult, &code, 4);
        return code;
    }
    std::vector<uint8_t> Answer(int32_t id) const {
        const int32_t position = answer_.Find(id);
        if (position < 0) {
            return {};
        }
        const std::span<const uint8_t> bytes = answer_.DataAt(position);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    // Every wire on every sheet, as the layer-item walk of each sheet gives them.
    std::vector<ServedWire> Wires() {
        const KyxRecordLayout& layer = SchKyxLayout(SchKyxRecord::Layer);
        const KyxRecordLayout& wire = SchKyxLayout(SchKyxRecord::Wire);
        std::vector<int32_t> sheets;
        for (int32_t code = Call("KYX_TGetFirstLayer"); code == Kyx::kDone;
             code = Call("KYX_TGetNextLayer")) {
            sheets.push_back(KyxGetInt(Answer(layer.parameterId), layer, "layer id"));
        }
        std::vector<ServedWire> wires;
        for (int32_t sheet : sheets) {
            ParameterBlock arguments;
            arguments.Add(Kyx::kLayerId, &sheet, 4);
            for (int32_t code = Call("KYX_TGetFirstLayerItem", arguments); code == Kyx::kDone;
                 code = Call("KYX_TGetNextLayerItem")) {
                const std::vector<uint8_t> item = Answer(Kyx::kItemRecord);
                // The item type, then the wire record.
                if (item.size() != static_cast<size_t>(wire.size) + 4 ||
                    static_cast<int32_t>(item[0] | item[1] << 8 | item[2] << 16 |
                                         static_cast<uint32_t>(item[3]) << 24) !=
                        KyxMapObjectType(ObjKind::kWire)) {
                    continue;
                }
                const std::span<const uint8_t> record(item.data() + 4, item.size() - 4);
                wires.push_back({KyxGetInt(record, wire, "net id"),
                                 KyxGetInt(record, wire, "highlight colour")});
            }
        }
        return wires;
    }
    // The id of the net of the name, as its net record gives it; 0 for none.
    int32_t NetId(const std::string& name) {
        ParameterBlock arguments;
        arguments.Add(Kyx::kNetName, name.c_str(), static_cast<int32_t>(name.size() + 1));
        EXPECT_EQ(Call("KYX_TGetNetByName", arguments), Kyx::kDone);
        const std::vector<uint8_t> record = Answer(Kyx::kNetRecord);
        return record.size() == static_cast<size_t>(KyxLayout(KyxRecord::Net).size)
                   ? KyxGetInt(record, KyxLayout(KyxRecord::Net), "net id")
                   : 0;
    }
    // The colours of the net's wires once they all satisfy the test, or after 10 seconds.
    template <typename Test>
    std::set<int32_t> NetColours(int32_t net, Test test) {
        std::set<int32_t> colours;
        for (int waited = 0; waited < 10000; waited += 50) {
            colours.clear();
            for (const ServedWire& wire : Wires()) {
                if (wire.net == net) {
                    colours.insert(wire.colour);
                }
            }
            if (colours.size() == 1 && test(*colours.begin())) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return colours;
    }
    std::set<int32_t> NetColours(int32_t net, int32_t wanted) {
        return NetColours(net, [wanted](int32_t colour) { return colour == wanted; });
    }

    ScopedTempConfig folders_;
    KyxClient client_;
    ParameterBlock answer_;
};

TEST_F(SchKyxCrossProbe, ANetPokedByKyxcallOrHighlightedInTheBoardViewerColoursItsWiresInSelvane) {
    ServingViewer selvane(folders_, "selvane",
                          {SELVANE_PROGRAM, "--headless", "--serve", ExampleSchematic().string()},
                          "");
    ASSERT_TRUE(selvane.Listening()) << selvane.Said();
    ASSERT_TRUE(Connect(selvane.Pid()));
    // GND, the one net name the example board shares, has wires; no wire is highlighted yet.
    const int32_t net = NetId("GND");
    ASSERT_GT(net, 0);
    int32_t gndWires = 0;
    for (const ServedWire& wire : Wires()) {
        EXPECT_EQ(wire.colour, 0);
        gndWires += wire.net == net;
    }
    ASSERT_GT(gndWires, 0);

    std::string printed;
    EXPECT_EQ(plat::RunProgramForOutput(
                  {KYXCALL_PROGRAM, "--poke", "SCH", "MORVEL_HIGHLIGHT", "NET", "GND", "3"}, 65536,
                  printed, true),
              0)
        << printed;
    EXPECT_EQ(NetColours(net, 3), std::set<int32_t>{3});
    for (const ServedWire& wire : Wires()) {
        if (wire.net != net) {
            EXPECT_EQ(wire.colour, 0) << "net " << wire.net;
        }
    }
    ASSERT_EQ(Call("KYX_TUnHighlightAll"), Kyx::kDone);
    ASSERT_EQ(NetColours(net, 0), std::set<int32_t>{0});

    // The board viewer selects everything and highlights it: its GND reaches selvane through
    // its partner topic.
    ServingViewer brasca(
        folders_, "brasca",
        {BRASCA_PROGRAM, "--headless", "--serve", "--commands", "-", ZENTOR_EXAMPLE_BOARD},
        "32796\n32809\n");
    ASSERT_TRUE(brasca.Listening()) << brasca.Said();
    const std::set<int32_t> colours = NetColours(net, [](int32_t colour) { return colour != 0; });
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_NE(*colours.begin(), 0);
    EXPECT_EQ(brasca.Stop(), 0) << brasca.Said();
    client_.Close();
    EXPECT_EQ(selvane.Stop(), 0) << selvane.Said();
}

}  // namespace
}  // namespace test
