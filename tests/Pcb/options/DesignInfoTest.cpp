// The board's design information sheet: its fields page in name order, its attribute changes
// handed on whenever the sheet goes, and the statistics counted on a small board.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Pcb/options/DesignStatistics.h"
#include "Pcb/options/PcbDesignInfoSheet.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/FieldMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/optiondialogs/DesInfoFieldsPage.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/ListView.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

class DesignInfoTest : public testing::Test {
protected:
    DesignInfoTest() { EXPECT_TRUE(board.design.CreateManagers()); }
    ~DesignInfoTest() override { MorvelPropertySheet::ForgetRememberedPages(); }
    // Runs the sheet with the script, which ends with Cancel.
    void Run(const std::function<void(PcbDesignInfoSheet&)>& script) {
        dialogs.On(PcbDesignInfoSheet::kTemplateId, [&script](plat::Dialog& dialog) {
            script(dynamic_cast<PcbDesignInfoSheet&>(dialog));
            dialog.Click(2);
        });
        PcbDesignInfoSheet sheet(&board.design);
        sheet.RunModal();
    }
    void AddLine(int32_t layer, int32_t width, int32_t y) {
        auto* line = new Line(width, 0);
        line->SetPoints({boardtest::Mil(1000), boardtest::Mil(y)},
                        {boardtest::Mil(2000), boardtest::Mil(y)}, width);
        line->UpdateBounds();
        ASSERT_TRUE(board.Layer(layer).GetLocator()->Insert(line));
    }

    boardtest::Board board;
    test::ScriptedDialogs dialogs;
    test::ScriptedMessageBoxes boxes;
};

TEST_F(DesignInfoTest, FieldsShowInNameOrderWithSeveralValuesBlank) {
    ASSERT_NE(board.design.fieldMgr, nullptr);
    FieldMgr& fields = *board.design.fieldMgr;
    FieldTable& table = fields.GetFieldTable();
    table.AddUserField("beta", "2", 0);
    table.AddUserField("Alpha", "1", 0);
    table.AddUserField("Gamma", LoadResString(DesInfoFieldsPage::kSeveralValues), 0);
    Run([](PcbDesignInfoSheet& sheet) {
        ASSERT_TRUE(sheet.SelectTab(1));
        sheet.ShowCurrentPage();
        auto* grid = dynamic_cast<plat::ListView*>(sheet.GetControl(DesInfoFieldsPage::kGrid));
        ASSERT_NE(grid, nullptr);
        std::vector<std::string> names;
        for (int32_t row = 0; row < grid->Count(); ++row) {
            names.push_back(grid->ItemText(row, 0));
        }
        const auto at = [&names](const std::string& name) {
            return std::find(names.begin(), names.end(), name) - names.begin();
        };
        ASSERT_LT(at("Gamma"), static_cast<ptrdiff_t>(names.size()));
        EXPECT_LT(at("Alpha"), at("beta"));
        EXPECT_LT(at("beta"), at("Gamma"));
        EXPECT_EQ(grid->ItemText(static_cast<int32_t>(at("Gamma")), 1), "");
        EXPECT_EQ(grid->ItemText(static_cast<int32_t>(at("beta")), 1), "2");
        // The viewer only lists the fields.
        EXPECT_FALSE(sheet.GetControl(DesInfoFieldsPage::kAdd)->IsVisible());
    });
}

TEST_F(DesignInfoTest, AttributeChangesCountEvenWhenTheSheetIsCancelled) {
    ASSERT_NE(board.design.GetAttrMgr(), nullptr);
    Run([](PcbDesignInfoSheet&) {});
    EXPECT_FALSE(board.design.IsModified());
    Run([this](PcbDesignInfoSheet&) {
        auto attr = std::make_unique<Attr>(MorvelText::kNoStyle);
        attr->SetName("Revision");
        board.design.GetAttrMgr()->Add(attr.release());
    });
    EXPECT_TRUE(board.design.IsModified());
}

TEST_F(DesignInfoTest, StatisticsCountPadsHolesViasWidthsAndLayers) {
    DesignStatistics::Counts empty = DesignStatistics::Count(board.design);
    EXPECT_EQ(empty.pads + empty.vias + empty.components, 0);
    EXPECT_TRUE(empty.widths.empty());
    EXPECT_EQ(empty.layersByType[0] + empty.layersByType[1] + empty.layersByType[2], 0);

    PadViaStyle* drilled = board.AddStyle(ObjKind::kPadStyle, "P60", boardtest::Mil(30));
    PadViaStyle* smd = board.AddStyle(ObjKind::kPadStyle, "SMD", 0);
    PadViaStyle* via = board.AddStyle(ObjKind::kViaStyle, "V20", boardtest::Mil(10));
    board.Place(ObjKind::kPad, drilled, {boardtest::Mil(1000), boardtest::Mil(1000)});
    board.Place(ObjKind::kPad, smd, {boardtest::Mil(1200), boardtest::Mil(1000)});
    board.Place(ObjKind::kVia, via, {boardtest::Mil(1400), boardtest::Mil(1000)});
    AddLine(1, boardtest::Mil(8), 2000);
    AddLine(2, boardtest::Mil(8), 2100);
    AddLine(1, boardtest::Mil(12), 2200);
    const DesignStatistics::Counts counts = DesignStatistics::Count(board.design);
    EXPECT_EQ(counts.pads, 2);
    EXPECT_EQ(counts.vias, 1);
    // The pad without a hole is neither plated nor not; the via is a hole.
    EXPECT_EQ(counts.platedHoles + counts.unplatedHoles, 2);
    EXPECT_EQ(counts.widths, (std::set<int32_t>{boardtest::Mil(8), boardtest::Mil(12)}));
    EXPECT_EQ(counts.layersByType[PcbLayer::kSignal], 2);

    // The page shows the widths once each.
    Run([](PcbDesignInfoSheet& sheet) {
        ASSERT_TRUE(sheet.SelectTab(3));
        sheet.ShowCurrentPage();
        auto* widths = dynamic_cast<plat::ListBox*>(sheet.GetControl(DesignStatistics::kWidths));
        ASSERT_NE(widths, nullptr);
        EXPECT_EQ(widths->Count(), 2);
        EXPECT_EQ(sheet.GetControl(DesignStatistics::kPads)->Text(), "2");
    });
}

}  // namespace
