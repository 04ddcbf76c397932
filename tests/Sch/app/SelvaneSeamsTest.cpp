// The seams of the schematic objects answered by their owners in the program as it starts:
// the display settings' flags and text-style override, the symbol page's type names, the undo
// history's length from the settings file, the tool's mode and the variants; and the shared
// owners of the change manager, the style managers, pictures and the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "Sch/app/SchEnvironment.h"
#include "Sch/dialogs/SchPageMakers.h"
#include "Sch/document/SchDesign.h"
#include "Sch/frame/SchMainFrame.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/options/OptionsMiscPage.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/select/SchSelectTool.h"
#include "cmn/variants/Variant.h"
#include "cmn/variants/VariantsMgr.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/drawobjects/DrawMetaFile.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/nets/UndoMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/rulesdialogs/NtClsDlg.h"
#include "cmn/select/SelTool.h"
#include "cmn/text/MorvText.h"
#include "platform/framework/ListBox.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/Message.h"
#include "platform/framework/PropertySheet.h"
#include "tests/Sch/app/SchAppFixture.h"
#include "Sch/app/SchProgramHooks.h"
#include "cmn/database/DrawObj.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/text/TextHooks.h"
#include "etc/ascii/TextDesignActions.h"
#include "etc/ascii/TextImportHooks.h"
#include "tests/support/CurrentSeam.h"
#include "tests/support/ScriptedDialogs.h"

namespace test {
namespace {

constexpr uint32_t kOptionsCommand = 32846;
constexpr uint32_t kNetClassesCommand = 32852;

class SelvaneSeams : public SchAppTest {
protected:
    // The program started on the example over a settings file holding the lines.
    void Start(const std::string& settingsLines) {
        folders_.WriteFile("settings/Selvane.INI", "[Selvane]\n" + settingsLines);
        app_ = std::make_unique<SchApp>(SettingsFolder());
        ASSERT_EQ(app_->InitInstance({ExampleSchematic().string()}), 1);
        InstallUnexpectedAssertionHandler();
    }
    void TearDown() override {
        if (app_ != nullptr) {
            Shut(*app_);
            app_.reset();
        }
        SchAppTest::TearDown();
    }
    std::unique_ptr<SchApp> app_;
};

// Every seam the program fills (the selection's and the text reader's among them) is its own
// while the program's hooks live and what it was before once they go; the selection's design
// hooks pass on to the program's, so these must go back in the reverse order.
TEST_F(SelvaneSeams, EverySeamIsBackAsItWasOnceTheProgramsHooksGo) {
    const SeamProbe seams[] = {
        {"text actions", CurrentSeam<SetTextDesignActions>},
        {"text import", CurrentSeam<SetTextImportHooks>},
        {"file readers", CurrentSeam<SetSchFileReaders>},
        {"app", CurrentSeam<SetAppHooks>},
        {"port", CurrentSeam<SetPortHooks>},
        {"sheets", CurrentSeam<SetSchSheetHooks>},
        {"netlist", CurrentSeam<SetSchNetlistHooks>},
        {"tool", CurrentSeam<SetSchToolHooks>},
        {"changes", CurrentSeam<SetSchChangeHooks>},
        {"schematic display", CurrentSeam<SetSchDisplayHooks>},
        {"display", CurrentSeam<SetDisplayMgrHooks>},
        {"draw collections", CurrentSeam<SetDrawCollectionHooks>},
        {"colour picker", CurrentSeam<SetSolidColorPicker>},
        {"page makers", CurrentSeam<SetSchPageMakers>},
        {"change log", CurrentSeam<SetEcoHooks>},
        {"styles", CurrentSeam<SetStyleMgrHooks>},
        {"picture colours", CurrentSeam<SetPictureColourHooks>},
        {"rules dialogs", CurrentSeam<SetRulesDialogHooks>},
        {"grid", CurrentSeam<SetGridSource>},
        {"design", CurrentSeam<SetDesignHooks>},
        {"main frame", CurrentSeam<SetMainFrameHooks>},
        {"drawing objects", CurrentSeam<SetDrawObjShellHooks>},
        {"texts", CurrentSeam<SetTextHooks>},
        {"shell", CurrentSeam<SetShellHooks>},
    };
    ExpectSeamsFilledForTheirLife<SchProgramHooks>(seams);
}

TEST_F(SelvaneSeams, TheDisplaySeamAnswersTheStoredDisplaySettings) {
    Start("StoredSwitchC=0\nOptionsTextStyle=(PinStyle)\nOptionsLengths=254000,-127000\n");
    SchDisplayHooks& display = GetSchDisplayHooks();
    EXPECT_FALSE(display.ShowsDefaultDesignators());
    EXPECT_EQ(display.CrossRefStyleName(), "(PinStyle)");
    EXPECT_EQ(display.CrossRefOffset(), AppPoint(254000, -127000));
}

TEST_F(SelvaneSeams, WithoutALibraryTheSymbolPageOffersTheDesignsTypeNames) {
    Start("");
    std::vector<std::string> names;
    GetSchPageMakers().ListLibrarySymbolNames(-1, names);
    ASSERT_FALSE(names.empty());
    // Each type once, in order, and every one the type of a component of the design.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    SchNetMgr& nets = *CurrentSchDesign()->GetSchNetMgr();
    for (const std::string& name : names) {
        EXPECT_NE(nets.FirstComponent(name.c_str()), nullptr) << name;
    }
}

TEST_F(SelvaneSeams, TheUndoHistoryKeepsTheStoredNumberOfStepsAndSavesIt) {
    Start("UndoLevels=3\n");
    EXPECT_EQ(CurrentSchDesign()->GetSchNetMgr()->GetUndoMgr().GetGroupLimit(), 3);
    Shut(*app_);
    app_.reset();
    EXPECT_NE(Settings().find("UndoLevels=3"), std::string::npos) << Settings();
}

TEST_F(SelvaneSeams, ABadStoredNumberOfUndoStepsKeepsTheDefault) {
    Start("UndoLevels=-4\n");
    EXPECT_EQ(CurrentSchDesign()->GetSchNetMgr()->GetUndoMgr().GetGroupLimit(),
              UndoMgr::kGroupLimit);
}

// A component whose symbol leaves the design leaves the variants that excluded it.
TEST_F(SelvaneSeams, AComponentTakenOutOfTheDesignLeavesItsVariants) {
    Start("");
    SchDesign& design = *CurrentSchDesign();
    VariantsMgr* variants = design.GetVariantsMgr();
    ASSERT_NE(variants, nullptr);
    ASSERT_TRUE(variants->CreateVariant(AString("LITE")));
    ASSERT_TRUE(variants->ExcludeComponent(AString("LITE"), AString("J1")));
    ASSERT_TRUE(variants->ExcludeComponent(AString("LITE"), AString("J2")));
    Symbol* symbol = design.GetSchNetMgr()->FindSymbol("J1");
    ASSERT_NE(symbol, nullptr);
    ASSERT_TRUE(design.GetSchNetMgr()->RemoveObject(symbol, true, 1, 0, false));
    delete symbol;
    const Variant* lite = variants->FindVariant(AString("LITE"));
    ASSERT_NE(lite, nullptr);
    EXPECT_FALSE(lite->IsComponentExcluded(AString("J1")));
    EXPECT_TRUE(lite->IsComponentExcluded(AString("J2")));
}

// The objects' questions to the selection tool: its mode value and bus naming, and the
// environment's step for counted names.
TEST_F(SelvaneSeams, TheToolSeamAnswersTheDesignsSelectionToolAndTheEnvironmentsStep) {
    Start("NetSelection=3\n");
    auto* tool = dynamic_cast<SchSelectTool*>(CurrentSchDesign()->selectTool);
    ASSERT_NE(tool, nullptr);
    SchToolHooks& hooks = GetSchToolHooks();
    EXPECT_EQ(hooks.NameIncrementStep(), 3);
    EXPECT_EQ(hooks.ToolMode(), 0);
    EXPECT_FALSE(hooks.NamesBusCopies());
    tool->SetModeValue(1);
    tool->SetBusNaming(0, 1);
    EXPECT_EQ(hooks.ToolMode(), 1);
    EXPECT_TRUE(hooks.NamesBusCopies());
    tool->SetBusNaming(2, 1);
    EXPECT_FALSE(hooks.NamesBusCopies());
}

// The shared owners the board's program installs answer in the schematic's too: the change
// manager reaches the main window, the style managers the design's undo history, pictures the
// display's colours and the octilinear helpers the design's grid.
TEST_F(SelvaneSeams, TheSharedOwnersAnswerForTheSchematic) {
    Start("");
    EXPECT_EQ(GetEcoHooks().GetMainWindow(), app_->GetMainFrame());
    SchNetMgr& nets = *CurrentSchDesign()->GetSchNetMgr();
    ASSERT_TRUE(nets.RenameNet(false, "QN", "CLOCK"));
    ASSERT_TRUE(nets.GetUndoMgr().CanUndo());
    StyleMgrHooks* styles = Installed(SetStyleMgrHooks);
    ASSERT_NE(styles, nullptr);
    EXPECT_TRUE(styles->ClearUndoHistory());
    EXPECT_FALSE(nets.GetUndoMgr().CanUndo());
    PictureColourHooks* pictures = Installed(SetPictureColourHooks);
    ASSERT_NE(pictures, nullptr);
    EXPECT_EQ(pictures->SelectionColour(),
              TheDisplayMgr->GetColorEntry(DisplayMgr::kSelectionEntry));
    GridSource* grid = Installed(SetGridSource);
    ASSERT_NE(grid, nullptr);
    EXPECT_NE(grid->GetGrid(CurrentDesign), nullptr);
}

// A cross-reference style chosen on the options sheet reaches the sheet connectors of the
// open design: their texts are laid out again in it.
TEST_F(SelvaneSeams, AChosenCrossReferenceStyleReachesTheSheetConnectors) {
    Start("");
    TheSchEnvironment()->SetOffersStyleOverride(true);
    SchDesign& design = *CurrentSchDesign();
    const auto crossReferenceStyles = [&] {
        std::set<int32_t> styles;
        SchNetMgr& nets = *design.GetSchNetMgr();
        for (SetObj* n = nets.First(); n != nullptr; n = nets.Next()) {
            std::vector<Symbol*> connectors;
            static_cast<SchNet*>(n)->CollectSheetConnectors(connectors);
            for (const Symbol* connector : connectors) {
                for (const DrawObj* g : connector->Graphics()) {
                    if (g->GetKind() == ObjKind::kCrossReference) {
                        styles.insert(static_cast<const MorvelText*>(g)->GetStyleIndex());
                    }
                }
            }
        }
        return styles;
    };
    // The example's two connectors are on one net (put there where the drawing has them
    // apart), so that each names the other.
    SchNetMgr& nets = *design.GetSchNetMgr();
    std::vector<Symbol*> connectors;
    for (SetObj* n = nets.First(); n != nullptr; n = nets.Next()) {
        static_cast<SchNet*>(n)->CollectSheetConnectors(connectors);
    }
    ASSERT_EQ(connectors.size(), 2u);
    Pin* moved = connectors[1]->Pins()[0];
    SchNet* to = nets.GetSchNet(connectors[0]->Pins()[0]->GetNetIndex());
    SchNet* from = nets.GetSchNet(moved->GetNetIndex());
    ASSERT_TRUE(to != nullptr && from != nullptr);
    if (from != to) {
        ASSERT_TRUE(from->RemoveNode(moved));
        moved->SetNetIndex(0);
        ASSERT_TRUE(to->AddNode(moved));
    }
    ASSERT_TRUE(nets.UpdateSheetConnectors());
    const std::set<int32_t> before = crossReferenceStyles();
    ASSERT_FALSE(before.empty());
    const char* chosen = "(PinStyle)";
    const int32_t chosenIndex = design.GetTextStyles().IndexOfName(chosen);
    ASSERT_EQ(before.count(chosenIndex), 0u);

    ScriptedDialogs dialogs;
    dialogs.OnAny([&](plat::Dialog& dialog) {
        auto* sheet = dynamic_cast<plat::PropertySheet*>(&dialog);
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(sheet->SetActivePage(1));
        auto* box = sheet->ActivePage()->GetControlAs<plat::ComboBox>(OptionsMiscPage::kStyleName);
        ASSERT_NE(box, nullptr);
        ASSERT_GE(box->SelectString(-1, chosen), 0);
        dialog.Click(plat::kIdOk);
    });
    app_->GetSchMainFrame()->Send(plat::kMsgCommand, plat::PackCommand(kOptionsCommand));
    EXPECT_EQ(dialogs.Count(), 1u);
    EXPECT_EQ(TheDisplayMgr != nullptr ? static_cast<SchDisplayMgr*>(TheDisplayMgr)->textStyleName
                                        : std::string(),
              chosen);
    EXPECT_EQ(crossReferenceStyles(), std::set<int32_t>{chosenIndex});
}

// The net class dialog highlights a class's nets and makes their objects the selection through
// the program's rules dialog seam, on the shared highlight and selection tools.
TEST_F(SelvaneSeams, TheNetClassDialogHighlightsAndSelectsTheClassesNets) {
    Start("");
    SchDesign& design = *CurrentSchDesign();
    SchNetMgr& nets = *design.GetSchNetMgr();
    std::vector<Net*> members;
    for (SetObj* n = nets.First(); n != nullptr && members.size() < 2; n = nets.Next()) {
        auto* net = static_cast<Net*>(n);
        if (net->FirstObject() != nullptr) {
            members.push_back(net);
        }
    }
    ASSERT_EQ(members.size(), 2u);
    auto fast = std::make_unique<NetClass>(int16_t{1});
    ASSERT_TRUE(fast->SetName("FAST"));
    for (Net* net : members) {
        ASSERT_TRUE(fast->AddNet(net->GetIndex()));
    }
    ASSERT_TRUE(design.netClassMgr->Add(fast.get()));
    fast.release();
    const auto highlighted = [&] {
        int count = 0;
        for (Net* net : members) {
            count += net->FirstObject()->GetHighlight() != 0 ? 1 : 0;
        }
        return count;
    };
    ASSERT_EQ(highlighted(), 0);

    ScriptedDialogs dialogs;
    int shown = -1;
    dialogs.On(NetClassDlg::kTemplateId, [&](plat::Dialog& d) {
        d.GetControlAs<plat::ListBox>(NetClassDlg::kClassList)->Click(0);
        EXPECT_TRUE(d.Click(NetClassDlg::kHighlight));
        shown = highlighted();
        EXPECT_TRUE(d.Click(NetClassDlg::kSelect));
        d.Click(plat::kIdOk);
    });
    app_->GetSchMainFrame()->Send(plat::kMsgCommand, plat::PackCommand(kNetClassesCommand));
    ASSERT_EQ(dialogs.Count(), 1u);
    EXPECT_EQ(shown, 2);
    auto* tool = dynamic_cast<SelectTool*>(design.selectTool);
    ASSERT_NE(tool, nullptr);
    std::set<int32_t> selectedNets;
    for (DrawObj* obj : tool->GetSelection()) {
        selectedNets.insert(obj->GetNetIndex());
    }
    EXPECT_EQ(selectedNets, (std::set<int32_t>{members[0]->GetIndex(), members[1]->GetIndex()}));
}

}  // namespace
}  // namespace test
