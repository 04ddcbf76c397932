// The layer map of an older database import and its dialog: the default mapping by layer name,
// inner layers made on the board and found again, the aperture option, the cross-reference
// name, the tool table, the mapping remembered between dialogs, and rows unmapped when the
// layers sheet renames their board layer.
#include <gtest/gtest.h>

#include "Pcb/import/PcbLayerMapDlg.h"
#include "Pcb/layerdialogs/LayersPropertySheet.h"
#include "Pcb/layers/PcbLayer.h"
#include "tests/Pcb/import/OldDbBoardFixture.h"

namespace olddbtest {
namespace {

// Builds layer maps from lists of layer names and checks which board layer each row leads to,
// before and after the mapping dialog has run. The Map helper fills the shared name record and
// initialises a fresh map from it, and Target reads a row's board layer, with 0 for an unmapped
// row. Inner layers are created on the fixture's board and outlast the map that made them, which
// the tests of a second map and of a rename rely on. Dialog scripts are registered before
// RunDialog is called.
class PcbWrafLayerMapTest : public OldDbBoardTest {
protected:
    // A map of the layer names, defaults applied.
    PcbWrafLayerMap Map(const std::vector<std::string>& names, bool apertures = false,
                        const char* path = nullptr) {
        // The record is shared by the calls within one test, so names of an earlier map are
        // dropped first. Layer numbers are simply the positions in the list.
        layerNames.entries.clear();
        for (size_t i = 0; i < names.size(); ++i) {
            layerNames.entries.push_back({names[i], static_cast<int32_t>(i)});
        }
        PcbWrafLayerMap map;
        map.apertureOption = apertures;
        EXPECT_TRUE(map.InitFromLayers(&layerNames, nullptr, path));
        return map;
    }
    static int32_t Target(const PcbWrafLayerMap& map, const char* name) {
        const int32_t row = map.RowOfName(name);
        EXPECT_GE(row, 0) << name;
        // A missing name fails the test and gives -1, which cannot be mistaken for the 0 of an
        // unmapped row.
        return row >= 0 ? map.Row(static_cast<size_t>(row)).target : -1;
    }

    Wraf_Lyrstr layerNames;
};

TEST_F(PcbWrafLayerMapTest, TheDefaultMappingFollowsTheLayerNames) {
    const std::vector<std::string> names = {"BRDOUT", "PADCOM", "FLCOMP", "PADSLD", "SLDMSK",
                                            "FLSMSK", "ATTR",   "DOC1"};
    struct Case {
        const char* name;
        int32_t withoutApertures, withApertures;
    };
    const PcbWrafLayerMap primitives = Map(names, false);
    const PcbWrafLayerMap flashes = Map(names, true);
    // The option moves the top copper from PADCOM to FLCOMP, so that the same pads do not arrive
    // twice, as primitives and as flashes. BRDOUT and ATTR keep their layers either way.
    for (const Case& c : {Case{"BRDOUT", PcbLayerMgr::kBoard, PcbLayerMgr::kBoard},
                          Case{"PADCOM", PcbLayerMgr::kTop, 0}, Case{"FLCOMP", 0, PcbLayerMgr::kTop},
                          Case{"PADSLD", PcbLayerMgr::kBottom, 0}, Case{"SLDMSK", 0, 0},
                          Case{"FLSMSK", 0, 0}, Case{"ATTR", PcbLayerMgr::kTopSilk, PcbLayerMgr::kTopSilk},
                          Case{"DOC1", 0, 0}}) {
        EXPECT_EQ(Target(primitives, c.name), c.withoutApertures) << c.name;
        EXPECT_EQ(Target(flashes, c.name), c.withApertures) << c.name;
    }
}

TEST_F(PcbWrafLayerMapTest, AnInnerLayerGetsASignalLayerFoundAgainByName) {
    const PcbWrafLayerMap first = Map({"PADCOM", "INT3"});
    EXPECT_EQ(Target(first, "INT3"), 12);
    const PcbLayer* made = design->GetPcbLayerMgr()->GetPcbLayer(12);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetNameString(), "INT3");
    EXPECT_EQ(made->GetType(), PcbLayer::kSignal);
    const PcbWrafLayerMap second = Map({"INT3"});
    EXPECT_EQ(Target(second, "INT3"), 12);
    // Layer 13 stays empty: the second map reused INT3 by name and made no further layer.
    EXPECT_EQ(design->GetPcbLayerMgr()->GetPcbLayer(13), nullptr);
}

TEST_F(PcbWrafLayerMapTest, TheCrossReferenceNameIsTheDatabasesWithTheFileExtension) {
    // Only the extension is replaced. The folder and base name keep their case, and both kinds of
    // path separator work.
    EXPECT_EQ(Map({"PADCOM"}, false, "C:\\DESIGNS\\MAIN.DB").crossReferenceName,
              "C:\\DESIGNS\\MAIN.FIL");
    EXPECT_EQ(Map({"PADCOM"}, false, "/work/boards/main.db").crossReferenceName,
              "/work/boards/main.FIL");
}

TEST_F(PcbWrafLayerMapTest, AToolTableGivesDrillsOfTheStacksItCanHold) {
    const std::string path = PathOf("drills.tbl");
    // The first number is the pad stack and the third its drill in inches: 0.035 × 2,540,000 gives
    // 88900. The negative and the huge size leave 0, and the unreadable line does not end the
    // reading, as stack 3 after it is still taken. The temporary stream closes the file at the end
    // of this statement.
    std::ofstream(path) << "12 0 0.035\n1000 0 0.5\n7 0 -0.01\n8 0 9e9\nnot a line\n3 0 0.02\n";
    std::unique_ptr<DrillTable> table;
    ASSERT_TRUE(PcbLayerMapDlg::ReadToolTable(path.c_str(), table));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ((*table)[12], 88900);
    EXPECT_EQ((*table)[3], 50800);
    EXPECT_EQ((*table)[7], 0);
    EXPECT_EQ((*table)[8], 0);
    EXPECT_FALSE(PcbLayerMapDlg::ReadToolTable(PathOf("missing.tbl").c_str(), table));
    EXPECT_EQ((*table)[12], 88900);  // a file that is not there leaves the table
}

TEST_F(PcbWrafLayerMapTest, ASecondDialogForTheSameLayersRestoresTheFirstMapping) {
    const std::vector<std::string> names = {"BRDOUT", "PADCOM", "ATTR"};
    dialogs.On(PcbLayerMapDlg::kTemplateId, [](plat::Dialog& dialog) {
        dialog.Click(PcbLayerMapDlg::kUnmapAll);
        dialog.Click(1);
    });
    PcbWrafLayerMap first = Map(names, false, PathOf("main.db").c_str());
    ASSERT_TRUE(first.RunDialog(PcbLayerMapDlg::kTemplateId));
    EXPECT_EQ(Target(first, "BRDOUT"), 0);
    // No cross-reference file was chosen: none is read.
    EXPECT_TRUE(first.crossReferenceName.empty());

    dialogs.On(PcbLayerMapDlg::kTemplateId, [](plat::Dialog& dialog) { dialog.Click(1); });
    PcbWrafLayerMap second = Map(names);
    // The defaults still stand here. The remembered mapping is brought back by running the dialog,
    // whose script now presses nothing but OK.
    EXPECT_EQ(Target(second, "BRDOUT"), PcbLayerMgr::kBoard);
    ASSERT_TRUE(second.RunDialog(PcbLayerMapDlg::kTemplateId));
    for (const char* name : {"BRDOUT", "PADCOM", "ATTR"}) {
        EXPECT_EQ(Target(second, name), 0) << name;
    }
}

TEST_F(PcbWrafLayerMapTest, ALayerRenamedInTheLayersSheetUnmapsItsRows) {
    dialogs.On(PcbLayerMapDlg::kTemplateId, [](plat::Dialog& dialog) {
        dialog.Click(PcbLayerMapDlg::kLayersSheet);
        dialog.Click(1);
    });
    dialogs.On(LayersPropertySheet::kTemplateId, [&](plat::Dialog& sheet) {
        // The layer is looked up when the sheet opens, because Map creates it only after this
        // script is registered. The rename goes straight to the board layer, so closing the sheet
        // with button 2 does not undo it.
        PcbLayer* inner = design->GetPcbLayerMgr()->GetPcbLayer(12);
        ASSERT_NE(inner, nullptr);
        EXPECT_TRUE(inner->SetLayerName("INNER A"));
        sheet.Click(2);
    });
    PcbWrafLayerMap map = Map({"PADCOM", "INT3"});
    ASSERT_EQ(Target(map, "INT3"), 12);
    ASSERT_TRUE(map.RunDialog(PcbLayerMapDlg::kTemplateId));
    EXPECT_EQ(Target(map, "INT3"), 0);
    EXPECT_EQ(Target(map, "PADCOM"), PcbLayerMgr::kTop);
}

}  // namespace
}  // namespace olddbtest
