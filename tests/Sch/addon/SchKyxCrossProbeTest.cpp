// Cross-probing as the programs ship: selvane serving the example schematic takes a net
// highlight poked by kyxcall, and one the board viewer sends when it highlights its selection;
// an add-on client then finds the net's wires, by the item walk of their sheets, in the colour.
// Whichever viewer starts first, a highlight then crosses each way.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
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
#include "tests/support/ServingViewer.h"


namespace test {
namespace {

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

// The highlight colour of the board's component, as kyxcall prints its record; -1 when it
// could not be read.
int32_t BoardComponentColour(pid_t brasca, const std::string& reference) {
    std::string printed;
    if (plat::RunProgramForOutput({KYXCALL_PROGRAM, "--pid", std::to_string(brasca),
                                   "KYX_TGetCompByRefDes", "49=s:" + reference},
                                  65536, printed, true) != 0) {
        return -1;
    }
    const std::string field = "highlight colour = ";
    const size_t at = printed.find(field);
    return at == std::string::npos ? -1 : std::atoi(printed.c_str() + at + field.size());
}

TEST_F(SchKyxCrossProbe, AHighlightCrossesEachWayWhicheverViewerStartsFirst) {
    for (const bool boardFirst : {true, false}) {
        SCOPED_TRACE(boardFirst ? "brasca first" : "selvane first");
        std::vector<std::unique_ptr<ServingViewer>> viewers;
        const auto start = [&](bool board) {
            viewers.push_back(std::make_unique<ServingViewer>(
                folders_, board ? "brasca" : "selvane",
                std::vector<std::string>{board ? BRASCA_PROGRAM : SELVANE_PROGRAM, "--headless",
                                         "--serve", "--commands", "-",
                                         board ? ZENTOR_EXAMPLE_BOARD
                                               : ExampleSchematic().string()},
                ServingViewer::CommandsLater{}));
            return viewers.back().get();
        };
        ServingViewer* first = start(boardFirst);
        ASSERT_TRUE(first->Listening()) << first->Said();
        ServingViewer* second = start(!boardFirst);
        ASSERT_TRUE(second->Listening()) << second->Said();
        ServingViewer& brasca = boardFirst ? *first : *second;
        ServingViewer& selvane = boardFirst ? *second : *first;
        ASSERT_TRUE(Connect(selvane.Pid()));
        const int32_t net = NetId("GND");
        ASSERT_GT(net, 0);
        ASSERT_EQ(NetColours(net, 0), std::set<int32_t>{0});

        // Another program's pokes come and go between them: the viewers' own conversation
        // stays.
        for (const char* service : {"SCH", "PCB"}) {
            std::string printed;
            EXPECT_EQ(plat::RunProgramForOutput({KYXCALL_PROGRAM, "--poke", service,
                                                 "MORVEL_HIGHLIGHT", "NET", "GND", "0"},
                                                65536, printed, true),
                      0)
                << service << ": " << printed;
        }

        // The board viewer highlights everything: selvane's GND takes a colour.
        ASSERT_TRUE(brasca.Command("32796\n32809\n"));
        const std::set<int32_t> colours =
            NetColours(net, [](int32_t colour) { return colour != 0; });
        ASSERT_EQ(colours.size(), 1u);
        EXPECT_NE(*colours.begin(), 0);

        // With the board cleared, selvane highlights everything: the board's U1 takes one.
        std::string printed;
        ASSERT_EQ(plat::RunProgramForOutput({KYXCALL_PROGRAM, "--pid",
                                             std::to_string(brasca.Pid()), "KYX_TUnHighlightAll"},
                                            65536, printed, true),
                  0)
            << printed;
        ASSERT_EQ(BoardComponentColour(brasca.Pid(), "U1"), 0);
        ASSERT_TRUE(selvane.Command("32804\n32792\n"));
        int32_t colour = 0;
        for (int waited = 0; waited < 10000 && colour == 0; waited += 50) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            colour = BoardComponentColour(brasca.Pid(), "U1");
        }
        EXPECT_GT(colour, 0);

        client_.Close();
        EXPECT_EQ(second->Stop(), 0) << second->Said();
        EXPECT_EQ(first->Stop(), 0) << first->Said();
    }
}

}  // namespace
}  // namespace test
