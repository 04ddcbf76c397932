// The continuity check of older files' nets: ports for the pieces nothing joins, ports where
// wire labels stood, the pieces that are joined by name left alone, and the ".LOG" beside the
// file, also where it cannot be written or its path is long.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Sch/nets/SchNetPoints.h"
#include "Sch/objects/SchPort.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "tests/Sch/nets/NetFixture.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;
using test::NetScene;

class TextReport : public ReportWriter {
public:
    bool WriteText(const char* text) override {
        out += text;
        return true;
    }
    std::string out;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A design read from an older file: objects filed with the nets they carry, no derivation.
class ContinuityTest : public testing::Test {
protected:
    ContinuityTest() {
        scene.builder.SetFiling(true);
        scene.builder.SetDerivation(false);
        net = test::SchSheetBuilder::NetId("DATA");
        other = test::SchSheetBuilder::NetId("CLK");
    }

    static AppPoint Mil(int32_t x, int32_t y) { return NetScene::Mil(x, y); }
    Wire* WireOf(int32_t id, AppPoint a, AppPoint b) {
        return scene.builder.WireFrom(a, b, 0, id);
    }
    // A wire of the net whose label shows at the point.
    Wire* Labelled(AppPoint a, AppPoint b, AppPoint label) {
        // The label is part of the wire's box: it is made before the wire is filed.
        scene.builder.SetFiling(false);
        std::unique_ptr<Wire> wire(WireOf(net, a, b));
        scene.builder.SetFiling(true);
        if (!wire->CreateNetNameLabel(&label, 0) || !scene.mgr->InsertObject(wire.get())) {
            ADD_FAILURE() << "no labelled wire";
            return nullptr;
        }
        return wire.release();
    }
    const std::vector<SchPort*>& Ports() { return scene.Net(net)->Ports(); }
    std::string Line(AppPoint at, int32_t sheet = 1) {
        std::string line;
        ReportFormat(line, LoadResString(2528).c_str(),
                     {"DATA", UnitsToCString(at.x, ConfiguredDisplayUnit(), true),
                      UnitsToCString(at.y, ConfiguredDisplayUnit(), true), sheet});
        return line;
    }

    NetScene scene;
    int32_t net = 0;
    int32_t other = 0;
};

TEST_F(ContinuityTest, EveryBarePieceGetsOnePortAndOneLine) {
    ASSERT_GT(net, 0);
    ASSERT_NE(WireOf(net, Mil(1000, 1000), Mil(2000, 1000)), nullptr);
    ASSERT_NE(WireOf(net, Mil(1000, 3000), Mil(2000, 3000)), nullptr);
    // Two wires meeting end to end are one piece.
    ASSERT_NE(WireOf(net, Mil(2000, 3000), Mil(2000, 4000)), nullptr);
    TextReport report;
    int32_t count = -1;
    ASSERT_TRUE(scene.schematic.design->CheckNetContinuity(nullptr, count, &report));
    EXPECT_EQ(count, 2);
    ASSERT_EQ(Ports().size(), 2u);
    // A line for each port, at the port's point.
    std::vector<std::string> lines = Lines(report.out);
    for (const SchPort* port : Ports()) {
        EXPECT_EQ(std::count(lines.begin(), lines.end(), Line(PortFirstPoint(*port))), 1);
    }
    EXPECT_EQ(lines.size(), 2u);
    // The ports keep the pieces in one net, and no mark is left behind.
    EXPECT_EQ(scene.WireNetAt(Mil(1000, 1000)), net);
    EXPECT_EQ(scene.WireNetAt(Mil(1000, 3000)), net);
    for (DrawObj* obj = scene.Net(net)->GetHead(); obj != nullptr; obj = obj->GetNextInNet()) {
        EXPECT_FALSE(obj->GetMark(schmark::kVisited));
    }
}

TEST_F(ContinuityTest, PiecesJoinedByNameOrANetInOnePieceCountNothing) {
    ASSERT_NE(WireOf(net, Mil(1000, 1000), Mil(2000, 1000)), nullptr);
    ASSERT_NE(WireOf(net, Mil(1000, 3000), Mil(2000, 3000)), nullptr);
    ASSERT_NE(scene.builder.Port(net, 2, Mil(1000, 1000), 1800), nullptr);
    ASSERT_NE(scene.builder.Port(net, 2, Mil(1000, 3000), 1800), nullptr);
    // A net in one piece needs no port, even without a name carrier.
    ASSERT_NE(WireOf(other, Mil(1000, 5000), Mil(2000, 5000)), nullptr);
    TextReport report;
    int32_t count = -1;
    ASSERT_TRUE(scene.schematic.design->CheckNetContinuity(nullptr, count, &report));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Ports().size(), 2u);
    EXPECT_TRUE(scene.Net(other)->Ports().empty());
    EXPECT_TRUE(report.out.empty());
}

// Once every object is filed, a net whose pieces each carry its name, or that is one piece,
// is told from its members alone; a bare piece still sends its net through the check.
TEST_F(ContinuityTest, FiledNetsWhosePiecesAllCarryTheNameAreToldFromTheirMembers) {
    ASSERT_NE(WireOf(net, Mil(1000, 1000), Mil(2000, 1000)), nullptr);
    ASSERT_NE(WireOf(net, Mil(1000, 3000), Mil(2000, 3000)), nullptr);
    ASSERT_NE(scene.builder.Port(net, 2, Mil(1000, 1000), 1800), nullptr);
    ASSERT_NE(scene.builder.Port(net, 2, Mil(1000, 3000), 1800), nullptr);
    ASSERT_NE(WireOf(other, Mil(1000, 5000), Mil(2000, 5000)), nullptr);
    ASSERT_NE(WireOf(other, Mil(1000, 7000), Mil(2000, 7000)), nullptr);
    ASSERT_NE(scene.builder.Port(other, 2, Mil(1000, 5000), 1800), nullptr);
    const int32_t whole = test::SchSheetBuilder::NetId("ADDR");
    ASSERT_NE(WireOf(whole, Mil(3000, 1000), Mil(4000, 1000)), nullptr);
    ASSERT_NE(WireOf(whole, Mil(4000, 1000), Mil(4000, 2000)), nullptr);
    // Without the scope the members might not all be in the index.
    EXPECT_FALSE(scene.Net(net)->EveryGroupCarriesName());
    const SchNet::FiledMembersScope filed;
    EXPECT_TRUE(scene.Net(net)->EveryGroupCarriesName());
    EXPECT_TRUE(scene.Net(whole)->EveryGroupCarriesName());
    EXPECT_FALSE(scene.Net(other)->EveryGroupCarriesName());
    TextReport report;
    int32_t count = -1;
    ASSERT_TRUE(scene.schematic.design->CheckNetContinuity(nullptr, count, &report));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Ports().size(), 2u);
    EXPECT_EQ(scene.Net(other)->Ports().size(), 2u);
    EXPECT_TRUE(scene.Net(whole)->Ports().empty());
}

TEST_F(ContinuityTest, ALabelledPieceGetsItsPortAtTheLabelAndIsNotListed) {
    Wire* wire = Labelled(Mil(1000, 1000), Mil(2000, 1000), Mil(500, 1100));
    ASSERT_NE(wire, nullptr);
    ASSERT_NE(WireOf(net, Mil(1000, 3000), Mil(2000, 3000)), nullptr);
    TextReport report;
    int32_t count = -1;
    ASSERT_TRUE(scene.schematic.design->CheckNetContinuity(nullptr, count, &report));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Lines(report.out), (std::vector<std::string>{Line(Mil(1000, 3000))}));
    ASSERT_EQ(Ports().size(), 2u);
    const SchPort* atLabel = Ports()[0];
    EXPECT_EQ(PortFirstPoint(*atLabel), Mil(1000, 1000));
    EXPECT_EQ(atLabel->GetStyle(), 2);
    EXPECT_EQ(atLabel->GetRotation(), 1800);
    EXPECT_EQ(wire->GetLabelShown(), 0);
}

TEST_F(ContinuityTest, APortForALabelStandsAtTheEndItLiesBeyondOrUnderIt) {
    const struct {
        const char* what;
        AppPoint a, b, label;
        AppPoint at;
        int32_t style, rotation;
    } cases[] = {
        {"left of both ends", Mil(2000, 1000), Mil(1000, 1000), Mil(500, 1100), Mil(1000, 1000), 2,
         1800},
        {"right of both ends", Mil(1000, 1000), Mil(2000, 1000), Mil(2500, 1100),
         Mil(2000, 1000), 2, 0},
        {"between the ends", Mil(1000, 1000), Mil(2000, 1000), Mil(1500, 1100), Mil(1500, 1000),
         10, 0},
        {"below a vertical wire", Mil(1000, 2000), Mil(1000, 3000), Mil(1100, 1500),
         Mil(1000, 2000), 1, 1800},
        {"above a vertical wire", Mil(1000, 2000), Mil(1000, 3000), Mil(1100, 3500),
         Mil(1000, 3000), 1, 0},
        {"beside a vertical wire", Mil(1000, 3000), Mil(1000, 2000), Mil(1100, 2500),
         Mil(1000, 2500), 10, 900},
        {"on a slanted wire", Mil(1000, 1000), Mil(2000, 2000), Mil(500, 500), Mil(1000, 1000), 2,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Wire* wire = Labelled(c.a, c.b, c.label);
        ASSERT_NE(wire, nullptr);
        const size_t before = Ports().size();
        ASSERT_TRUE(scene.schematic.design->AddPortForWireLabel(wire));
        ASSERT_EQ(Ports().size(), before + 1);
        const SchPort* port = Ports().back();
        EXPECT_EQ(port->GetNetIndex(), net);
        EXPECT_EQ(PortFirstPoint(*port), c.at);
        EXPECT_EQ(port->GetStyle(), c.style);
        EXPECT_EQ(port->GetRotation(), c.rotation);
        EXPECT_EQ(port->GetTextStyleIndex(), 4);
        EXPECT_EQ(wire->GetLabelShown(), 0);
        // The label is gone: a second call has nothing to replace.
        EXPECT_FALSE(scene.schematic.design->AddPortForWireLabel(wire));
        ASSERT_TRUE(scene.mgr->RemoveObject(const_cast<SchPort*>(port), false, 1, 0, false));
        delete port;
        ASSERT_TRUE(scene.mgr->RemoveObject(wire, false, 1, 0, false));
        delete wire;
    }
}

TEST_F(ContinuityTest, ANameThatWouldLieOnAnotherNetMakesASinglePort) {
    // Where the name of a double port between the ends stands, found on a wire of its own.
    AppPoint name;
    {
        Wire* wire = Labelled(Mil(1000, 1000), Mil(2000, 1000), Mil(1500, 1100));
        ASSERT_TRUE(scene.schematic.design->AddPortForWireLabel(wire));
        ASSERT_NE(Ports().back()->NameText(), nullptr);
        name = Ports().back()->NameText()->GetLocation();
    }
    scene.builder.SetSheet(2);
    scene.AddSheet(2);
    Wire* wire = Labelled(Mil(1000, 1000), Mil(2000, 1000), Mil(1500, 1100));
    ASSERT_NE(wire, nullptr);
    ASSERT_NE(scene.builder.Dot(name, other), nullptr);
    ASSERT_TRUE(scene.schematic.design->AddPortForWireLabel(wire));
    const SchPort* port = Ports().back();
    EXPECT_EQ(port->GetLayer(), 2);
    EXPECT_EQ(port->GetStyle(), 2);
    EXPECT_EQ(port->GetNetIndex(), net);
}

class ContinuityLogTest : public ContinuityTest {
protected:
    ContinuityLogTest() : folder(fs::temp_directory_path() / ("continuity-" + std::to_string(getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        EXPECT_NE(WireOf(net, Mil(1000, 1000), Mil(2000, 1000)), nullptr);
        EXPECT_NE(WireOf(net, Mil(1000, 3000), Mil(2000, 3000)), nullptr);
        scene.schematic.design->SetModifiedFlag(false);
        scene.schematic.design->changed = 0;
    }
    ~ContinuityLogTest() override { fs::remove_all(folder); }

    fs::path folder;
};

// A main frame for the file errors, which are shown over it.
class WithMainFrame {
public:
    WithMainFrame() {
        main_.Create(nullptr, {0, 0, 800, 600}, true);
        app_.SetMainFrame(&main_);
    }
    ~WithMainFrame() {
        main_.Destroy();
        app_.SetMainFrame(nullptr);
    }

private:
    plat::Application app_;
    plat::MainFrame main_;
};

TEST_F(ContinuityLogTest, TheLogLiesBesideTheFileAndTheUserIsAskedWhetherToSeeIt) {
    const fs::path design = folder / "amplifier.sch";
    test::ScriptedMessageBoxes boxes{plat::MessageAnswer::No};
    ASSERT_TRUE(scene.schematic.design->WriteContinuityLog(design.c_str(), nullptr));
    const fs::path log = folder / "amplifier.LOG";
    ASSERT_TRUE(fs::exists(log));
    const std::string text = Slurp(log);
    ASSERT_EQ(Ports().size(), 2u);
    for (const SchPort* port : Ports()) {
        EXPECT_NE(text.find(Line(PortFirstPoint(*port))), std::string::npos);
    }
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().text.find("2 pieces"), std::string::npos);
    EXPECT_NE(boxes.Last().text.find(log.string()), std::string::npos);
    EXPECT_EQ(scene.schematic.design->changed, 1);
    EXPECT_TRUE(scene.schematic.design->IsModified());
}

TEST_F(ContinuityLogTest, ALogThatCannotBeWrittenIsSaidAndTheDesignIsStillChecked) {
    const fs::path design = folder / "amplifier.sch";
    // A folder where the log would go: not even the superuser can write that file.
    fs::create_directories(folder / "amplifier.LOG");
    WithMainFrame frame;
    test::ScriptedMessageBoxes boxes;
    ASSERT_TRUE(scene.schematic.design->WriteContinuityLog(design.c_str(), nullptr));
    EXPECT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(Ports().size(), 2u);
    EXPECT_EQ(scene.schematic.design->changed, 1);
}

TEST_F(ContinuityLogTest, ALongPathNamesItsOwnLogAndNoOther) {
    // Cut at 260 characters, the log of this file would be the one of a shorter name.
    const fs::path deep = folder / std::string(200, 'd');
    fs::create_directories(deep);
    const std::string stem(100, 's');
    const fs::path design = (deep / stem).replace_extension(".sch");
    ASSERT_GT(design.string().size(), 300u);
    test::ScriptedMessageBoxes boxes{plat::MessageAnswer::No};
    ASSERT_TRUE(scene.schematic.design->WriteContinuityLog(design.c_str(), nullptr));
    EXPECT_TRUE(fs::exists(deep / (stem + ".LOG")));
    EXPECT_EQ(std::distance(fs::directory_iterator(deep), fs::directory_iterator()), 1);
}

}  // namespace
