// The board's design information sheet: its fields page in name order, its attribute changes
// handed on whenever the sheet goes, and the statistics counted on a small board.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Pcb/options/DesignStatistics.h"
#include "Pcb/options/PcbDesignInfoSheet.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/Field.h"
#include "cmn/attributes/FieldDlg.h"
#include "cmn/attributes/FieldMgr.h"
#include "cmn/attributes/FieldReg.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/drawobjects/Line.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "cmn/optiondialogs/DesInfoFieldsPage.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/ListView.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

class DesignInfoTest : public testing::Test {
protected:
    DesignInfoTest() {
        // Text styles for the fields the tests place.
        fonts.finder.SetFontFolder(test::BuiltFontFolder().string().c_str());
        EXPECT_TRUE(board.design.CreateDefaultTextStyles());
        EXPECT_TRUE(board.design.CreateManagers());
    }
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

    // The board's default rules look their names up in the registry.
    boardtest::ScopedRuleNames names;
    test::FontScope fonts;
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

// The page's delete command takes a user-defined field out of every set, off the board and
// out of the title sheets, after asking; the design's own fields are refused with 5132. The
// edit and add commands show the field properties dialog.
TEST_F(DesignInfoTest, TheFieldCommandsDeleteUserFieldsEverywhereAndRefuseTheDesignsOwn) {
    InitFieldNameRegistry();
    ConfigMgr config;  // the field dialog shows lengths in its units
    ConfigMgr* previousConfig = GetConfigMgr();
    SetConfigMgr(&config);
    FieldMgr& fields = *board.design.fieldMgr;
    fields.GetFieldTable().AddUserField("Checked", "yes", 0);
    fields.GetFieldTable().AddUserField("Other", "no", 0);
    fields.GetFieldTable().SetValue(8001, "Controller", 0);
    Field* other = nullptr;
    for (const char* name : {"Checked", "Other"}) {
        auto* placed = new Field(name, "");
        placed->SetLocation(AppPoint(boardtest::Mil(1000), boardtest::Mil(1000)));
        placed->SetLayer(6);
        placed->UpdateBounds();
        ASSERT_TRUE(board.design.GetPcbNetMgr()->AddObject(placed));
        other = placed;
    }
    auto* sheet = new TitleSheet;
    sheet->SetTitleBlock(new DrawCollection);
    for (const char* name : {"Checked", "Other"}) {
        Field member(name, "");
        ASSERT_TRUE(sheet->GetTitleBlock()->AddMember(&member, false));
    }
    board.Layer(1).SetTitleSheet(sheet);
    const std::string designTitle = LoadResString(8001);

    Run([&](PcbDesignInfoSheet& info) {
        ASSERT_TRUE(info.SelectTab(1));
        info.ShowCurrentPage();
        auto* page = dynamic_cast<DesInfoFieldsPage*>(info.GetCurrentPage());
        auto* grid = dynamic_cast<plat::ListView*>(info.GetControl(DesInfoFieldsPage::kGrid));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(grid, nullptr);
        auto focus = [grid](const std::string& name) {
            for (int32_t row = 0; row < grid->Count(); ++row) {
                if (grid->ItemText(row, 0) == name) {
                    return grid->SetFocused(row, true);
                }
            }
            return false;
        };
        const int32_t rows = grid->Count();

        ASSERT_TRUE(focus(designTitle));
        boxes.Clear();
        page->OnDeleteField();
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_NE(boxes.Last().text.find(designTitle), std::string::npos) << boxes.Last().text;
        EXPECT_EQ(grid->Count(), rows);

        // Asked, and declined: everything stays.
        ASSERT_TRUE(focus("Checked"));
        boxes.Queue(plat::MessageAnswer::No);
        page->OnDeleteField();
        EXPECT_TRUE(fields.FieldExists("Checked", 0));
        EXPECT_EQ(grid->Count(), rows);

        boxes.Clear();
        page->OnDeleteField();
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().buttons, plat::MessageButtons::YesNo);
        EXPECT_EQ(grid->Count(), rows - 1);

        const size_t shown = dialogs.Count();
        ASSERT_TRUE(focus("Other"));
        page->OnEditField();
        page->OnAddField();
        ASSERT_EQ(dialogs.Count(), shown + 2);
        EXPECT_EQ(dialogs.Runs()[shown].templateId, FieldPropertiesDlg::kTemplateId);
        // The viewer's field dialog only shows: nothing changed.
        EXPECT_EQ(grid->Count(), rows - 1);

        // A field's new value reaches its placed fields and the title sheets.
        fields.SetFieldValue("Other", "maybe", 0);
        page->RefreshPlacedFields(Field("Other", ""));
        EXPECT_EQ(other->GetTextString(), "maybe");
        ASSERT_EQ(sheet->GetTitleBlock()->GetMembers().size(), 1u);
        EXPECT_EQ(static_cast<Field*>(sheet->GetTitleBlock()->GetMembers()[0])->GetTextString(),
                  "maybe");
    });
    EXPECT_FALSE(fields.FieldExists("Checked", 0));
    EXPECT_TRUE(fields.FieldExists("Other", 0));
    std::vector<std::string> left;
    board.Layer(6).GetLocator()->GetTree().ForEachObject([&](DrawObj* obj) {
        if (obj->GetKind() == ObjKind::kField) {
            left.push_back(static_cast<Field*>(obj)->GetDisplayName());
        }
    });
    EXPECT_EQ(left, std::vector<std::string>{"Other"});
    ASSERT_EQ(sheet->GetTitleBlock()->GetMembers().size(), 1u);
    EXPECT_EQ(static_cast<Field*>(sheet->GetTitleBlock()->GetMembers()[0])->GetDisplayName(),
              "Other");
    EXPECT_TRUE(board.design.IsModified());
    SetConfigMgr(previousConfig);
    ClearFieldNameRegistry();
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
