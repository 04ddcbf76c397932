// The board report manager: its twelve defaults, the board attributes they take (one per
// name, normal components only, rooms without the placement attribute), the section read into
// them, and the managers made for a board document.
#include "Pcb/reports/PcbReportMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Pcb/variants/PcbVariantsMgr.h"
#include "cmn/database/ObserverMgr.h"
#include "tests/Pcb/fixtures/ReportBoardFixture.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

// Makes report managers over small hand-built boards and compares their definitions by kind, field
// titles and order. Definitions come in two ways: the constructor makes defaults from what the
// board holds at that moment, and Read takes a section from a stream and fills up with defaults.
// So a test places its components, nets and rooms before it makes the manager. Streams live in
// memory and go through OpenWrite, the writing, Rewind and Read in that order.
std::vector<std::string> Titles(const ReportDefinition& definition, int32_t section) {
    std::vector<std::string> titles;
    for (int32_t i = 0; i < definition.GetFieldCount(section); ++i) {
        titles.push_back(definition.GetField(i, section)->title);
    }
    return titles;
}

class PcbReportMgrTest : public boardtest::ReportBoard {
protected:
    // Gives the first definition of the kind. A missing kind fails the test without stopping it,
    // and the first definition then serves as a stand-by so that a reference can be returned.
    const ReportDefinition& OfKind(const PcbReportMgr& mgr, int32_t kind) {
        for (const auto& definition : mgr.definitions) {
            if (definition->kind == kind) {
                return *definition;
            }
        }
        ADD_FAILURE() << "no kind " << kind;
        return *mgr.definitions[0];
    }
    // The reference designators in the order of the board's component table.
    std::vector<std::string> TableOrder() {
        std::vector<std::string> names;
        for (DrawObj* c = Mgr().FirstComponent(); c != nullptr; c = Mgr().NextComponent()) {
            names.push_back(c->GetNameString());
        }
        return names;
    }
};

TEST_F(PcbReportMgrTest, AnEmptySectionYieldsTheTwelveDefaults) {
    PcbReportMgr mgr(&design);
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    // The section is written by hand, without any definition in it. The chain stops at the first
    // write that fails, so the assertion covers each step.
    ASSERT_TRUE(stream.BeginRecord(ReportMgr::kSettingsRecord) && stream.PutInt32(1) &&
                stream.PutInt32(0) && stream.PutInt32(0) && stream.PutInt32(0) &&
                stream.EndRecord() && stream.WriteEndRecord());
    ASSERT_TRUE(stream.Rewind());
    ASSERT_TRUE(mgr.Read(&stream));
    std::vector<int32_t> kinds;
    for (const auto& definition : mgr.definitions) {
        kinds.push_back(definition->kind);
        EXPECT_EQ(definition->listed, 1);
        EXPECT_EQ(definition->pageLines, 60);
        // Kind 16 alone starts with wide columns, 35 instead of 15.
        EXPECT_EQ(definition->columnWidth, definition->kind == 16 ? 35 : 15);
    }
    // The order is checked along with the kinds, and the numbers have gaps: 6, 8, 10 and 11 are no
    // defaults.
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 2, 3, 4, 5, 7, 9, 12, 13, 14, 15, 16}));
    const ReportDefinition& rooms = OfKind(mgr, 13);
    // No room has been added, so only the built-in titles appear; attribute titles would follow
    // them.
    EXPECT_EQ(Titles(rooms, 0), (std::vector<std::string>{"Room", "Side", "Components"}));
    EXPECT_EQ(rooms.GetSectionTitle(1), AString("Component Rooms"));
    // GetField takes the field's index first and the section second, so this is the second field
    // of section 0.
    EXPECT_EQ(OfKind(mgr, 15).GetField(1, 0)->sortDirection, 2);
    EXPECT_EQ(OfKind(mgr, 3).fileName, AString("bom"));
}

TEST_F(PcbReportMgrTest, DefaultsTakeOneAttributeFieldPerNameFromTheBoard) {
    const Cmponent* resistor = Define("RES");
    const Cmponent* supply = Define("PWR", 1);
    // Cost and COST differ only in case and must end up as one field, as must Width and width on
    // the nets below.
    Place("R1", resistor, "10k", {{"Cost", "1"}});
    Place("R2", resistor, "22k", {{"COST", "2"}, {"Part", "P1"}});
    Place("PWR1", supply, "5V", {{"Supply", "5V"}});
    AddNetWith("GND", {{"Width", "8"}});
    AddNetWith("VCC", {{"width", "9"}, {"Length", "2"}});
    AddRoom("Room1", {{"Owner", "me"}, {"Placement Side", "Top"}});

    // Made only now, because the constructor collects the attribute names; anything placed later
    // would be missed by these defaults.
    PcbReportMgr mgr(&design);
    // The spelling met first in the component table stands for the name; the supply's
    // library component is not a normal one.
    const std::vector<std::string> order = TableOrder();
    // The table need not keep the order of placing, so the expected spelling is worked out from
    // the position of R1 and R2 in it.
    const bool r1First =
        std::find(order.begin(), order.end(), "R1") < std::find(order.begin(), order.end(), "R2");
    const std::string cost = r1First ? "Cost" : "COST";
    const std::vector<std::string> bom = Titles(OfKind(mgr, 3), 0);
    // Six fixed fields and two attributes: one for Cost in either spelling and one for Part.
    // Supply is left out with its component.
    ASSERT_EQ(bom.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(bom.begin(), bom.begin() + 6),
              (std::vector<std::string>{"Count", "Component Name", "RefDes", "Pattern Name",
                                        "Value", "Current Footprint"}));
    // Sorted because the order of the attributes follows the table; both spellings of Cost come
    // before Part.
    std::vector<std::string> attrs(bom.begin() + 6, bom.end());
    std::sort(attrs.begin(), attrs.end());
    EXPECT_EQ(attrs, (std::vector<std::string>{cost, "Part"}));

    std::vector<std::string> nets = Titles(OfKind(mgr, 2), 1);
    // Net Name, one spelling of Width, and Length.
    ASSERT_EQ(nets.size(), 3u);
    EXPECT_EQ(nets[0], "Net Name");
    EXPECT_EQ(std::count_if(nets.begin(), nets.end(),
                            [](const std::string& t) { return t == "Width" || t == "width"; }),
              1);
    EXPECT_EQ(Titles(OfKind(mgr, 13), 0),
              (std::vector<std::string>{"Room", "Side", "Components", "Owner"}));
}

TEST_F(PcbReportMgrTest, ABillOfMaterialsFromTheFileStaysTheOnlyOne) {
    PcbReportMgr written(&design);
    // The constructor has already made the defaults; they are cleared so that the stream carries a
    // single definition.
    written.definitions.clear();
    written.definitions.push_back(std::make_unique<ReportDefinition>(AString("Short BOM")));
    written.definitions.back()->kind = 3;
    written.definitions.back()->AddField(18021, 0, true, 1, 1, AString());
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    ASSERT_TRUE(written.Write(&stream));
    ASSERT_TRUE(stream.Rewind());
    PcbReportMgr mgr(&design);
    ASSERT_TRUE(mgr.Read(&stream));
    // One definition from the stream and the eleven defaults of the other kinds; the default of
    // kind 3 is not added beside it.
    EXPECT_EQ(mgr.definitions.size(), 12u);
    // What was read comes before the defaults that fill up.
    EXPECT_EQ(mgr.definitions[0]->name, AString("Short BOM"));
    EXPECT_EQ(Titles(*mgr.definitions[0], 0), std::vector<std::string>{"RefDes"});
    int32_t boms = 0;
    for (const auto& definition : mgr.definitions) {
        boms += definition->kind == 3 ? 1 : 0;
    }
    EXPECT_EQ(boms, 1);
}

TEST_F(PcbReportMgrTest, ABoardDocumentGetsBothManagersOnce) {
    ObserverMgr& observers = *design.GetObserverMgr();
    const size_t before = observers.GetObserverCount();
    CreateBoardReportManagers(&design);
    ASSERT_NE(dynamic_cast<PcbVariantsMgr*>(design.GetVariantsMgr()), nullptr);
    ASSERT_NE(dynamic_cast<PcbReportMgr*>(design.reportMgr), nullptr);
    // Two managers are made, yet the observer count rises by just one.
    EXPECT_EQ(observers.GetObserverCount(), before + 1);
    // Installed after the first call, so only the second call can have raised the assert.
    test::AssertRecorder recorder;
    CreateBoardReportManagers(&design);
    EXPECT_TRUE(recorder.Raised("Pcb/PcbReportMgr"));
    // The refused second call must not register another observer.
    EXPECT_EQ(observers.GetObserverCount(), before + 1);
}

}  // namespace
