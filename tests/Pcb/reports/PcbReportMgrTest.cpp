// The board report manager: its twelve defaults, the board attributes they take (one per
// name, normal components only, rooms without the placement attribute), the section read into
// them, and the managers made for a board document.
#include "Pcb/reports/PcbReportMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Pcb/variants/PcbVariantsMgr.h"
#include "cmn/database/ObserverMgr.h"
#include "tests/cmn/fixtures/BoardFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

std::vector<std::string> Titles(const ReportDefinition& definition, int32_t section) {
    std::vector<std::string> titles;
    for (int32_t i = 0; i < definition.GetFieldCount(section); ++i) {
        titles.push_back(definition.GetField(i, section)->title);
    }
    return titles;
}

class PcbReportMgrTest : public ::testing::Test, protected test::BoardScene {
protected:
    const ReportDefinition& OfKind(const PcbReportMgr& mgr, int32_t kind) {
        for (const auto& definition : mgr.definitions) {
            if (definition->kind == kind) {
                return *definition;
            }
        }
        ADD_FAILURE() << "no kind " << kind;
        return *mgr.definitions[0];
    }
};

TEST_F(PcbReportMgrTest, AnEmptySectionYieldsTheTwelveDefaults) {
    PcbReportMgr mgr(&design);
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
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
        EXPECT_EQ(definition->columnWidth, definition->kind == 16 ? 35 : 15);
    }
    EXPECT_EQ(kinds, (std::vector<int32_t>{1, 2, 3, 4, 5, 7, 9, 12, 13, 14, 15, 16}));
    const ReportDefinition& rooms = OfKind(mgr, 13);
    EXPECT_EQ(Titles(rooms, 0), (std::vector<std::string>{"Room", "Side", "Components"}));
    EXPECT_EQ(rooms.GetSectionTitle(1), AString("Component Rooms"));
    EXPECT_EQ(OfKind(mgr, 15).GetField(1, 0)->sortDirection, 2);
    EXPECT_EQ(OfKind(mgr, 3).fileName, AString("bom"));
}

TEST_F(PcbReportMgrTest, DefaultsTakeOneAttributeFieldPerNameOfNormalComponents) {
    board.Add("R1").With("Cost", "1").With("Value", "10k");
    board.Add("R2").With("COST", "2").With("Part", "P1");
    board.Add("PWR", 1).With("Supply", "5V");
    board.nets.push_back(std::make_unique<AttrMgr>());
    board.nets.back()->Add(test::MakeAttr("Width", "8").release());
    PcbReportMgr mgr(&design);
    EXPECT_EQ(Titles(OfKind(mgr, 3), 0),
              (std::vector<std::string>{"Count", "Component Name", "RefDes", "Pattern Name",
                                        "Value", "Current Footprint", "Cost", "Part"}));
    EXPECT_EQ(Titles(OfKind(mgr, 2), 1), (std::vector<std::string>{"Net Name", "Width"}));
}

TEST_F(PcbReportMgrTest, ABillOfMaterialsFromTheFileStaysTheOnlyOne) {
    PcbReportMgr written(&design);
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
    EXPECT_EQ(mgr.definitions.size(), 12u);
    EXPECT_EQ(mgr.definitions[0]->name, AString("Short BOM"));
    EXPECT_EQ(Titles(*mgr.definitions[0], 0), std::vector<std::string>{"RefDes"});
    int32_t boms = 0;
    for (const auto& definition : mgr.definitions) {
        boms += definition->kind == 3 ? 1 : 0;
    }
    EXPECT_EQ(boms, 1);
}

TEST_F(PcbReportMgrTest, ABoardDocumentGetsBothManagersOnce) {
    ObserverMgr observers;
    struct Hooks : test::BoardHooks {
        ObserverMgr* made = nullptr;
        ObserverMgr* CreateObserverMgr(Design*) override { return made; }
    } hooks;
    hooks.made = &observers;
    DesignHooks* previous = SetDesignHooks(&hooks);
    {
        Design board;
        int netToken = 0;
        board.netMgr = reinterpret_cast<NetMgr*>(&netToken);
        CreateBoardReportManagers(&board);
        ASSERT_NE(dynamic_cast<PcbVariantsMgr*>(board.GetVariantsMgr()), nullptr);
        ASSERT_NE(dynamic_cast<PcbReportMgr*>(board.reportMgr), nullptr);
        EXPECT_EQ(observers.GetObserverCount(), 1u);
        test::AssertRecorder recorder;
        CreateBoardReportManagers(&board);
        EXPECT_TRUE(recorder.Raised("Pcb/PcbReportMgr"));
        EXPECT_EQ(observers.GetObserverCount(), 1u);
        board.netMgr = nullptr;
    }
    // The design took both managers with it, and the observer left the manager.
    EXPECT_EQ(observers.GetObserverCount(), 0u);
    SetDesignHooks(previous);
}

}  // namespace
