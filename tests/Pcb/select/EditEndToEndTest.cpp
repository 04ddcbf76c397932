// The board viewer on the bundled generated board, headless with injected input: two
// components selected with the mouse swap places by the frame's command, the popup fixes them
// in one undoable batch and copies them, and a second program started after the first reads
// the same components back from the clipboard.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/select/PcbSelTl.h"
#include "cmn/select/Clipbrd.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "platform/framework/Clipboard.h"
#include "platform/resources/VirtualKeys.h"
#include "tests/Pcb/app/PcbAppFixture.h"
#include "tests/support/ScriptedPopupMenus.h"

namespace test {
namespace {

std::filesystem::path GeneratedBoard() {
    return std::filesystem::path(ZENTOR_TEST_DATA).parent_path().parent_path() / "examples" /
           "generated.pcb";
}

// The picker takes the row of this object (ticks it when the picker ticks).
DrawObj* gWanted = nullptr;
bool PickWanted(std::vector<PickObject>& candidates, bool multi, int32_t& index) {
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i].object == gWanted) {
            index = static_cast<int32_t>(i);
            candidates[i].checked = 1;
            return true;
        }
    }
    return false;
}

class EditEndToEnd : public PcbAppTest {
protected:
    void Pump() { plat::TheMessageQueue().Pump(); }
    // A click at the component's origin that picks the component.
    void ClickOn(Pattern* component, bool addKey) {
        gWanted = component;
        AppPoint device = component->GetOrigin();
        ASSERT_TRUE(CurrentView->GetPort()->WorldToDevice(device));
        const plat::Point at = CurrentView->ClientToScreen(plat::Point{device.x, device.y});
        if (addKey) {
            backend_.KeyDown(plat::kKeyControl);
        }
        backend_.MouseMove(at);
        backend_.MouseDown(plat::MouseButton::Left, at);
        backend_.MouseUp(plat::MouseButton::Left, at);
        Pump();
        if (addKey) {
            backend_.KeyUp(plat::kKeyControl);
        }
    }
    void RightClickOn(Pattern* component) {
        AppPoint device = component->GetOrigin();
        ASSERT_TRUE(CurrentView->GetPort()->WorldToDevice(device));
        const plat::Point at = CurrentView->ClientToScreen(plat::Point{device.x, device.y});
        backend_.MouseMove(at);
        backend_.MouseDown(plat::MouseButton::Right, at);
        backend_.MouseUp(plat::MouseButton::Right, at);
        Pump();
    }
    static std::multiset<std::string> Names(const std::vector<DrawObj*>& objects) {
        std::multiset<std::string> names;
        for (const DrawObj* object : objects) {
            names.insert(object->GetNameString());
        }
        return names;
    }
};

TEST_F(EditEndToEnd, TwoComponentsSwapAreFixedAndCopiedForASecondProgram) {
    ASSERT_TRUE(std::filesystem::exists(GeneratedBoard()));
    plat::TheLocalClipboard().Reset();
    std::multiset<std::string> copied;
    {
        PcbApp app(SettingsFolder());
        ASSERT_EQ(app.InitInstance({GeneratedBoard().string()}), 1);
        PcbDesign* design = CurrentPcbDesign();
        ASSERT_NE(design, nullptr);
        auto* tool = dynamic_cast<PcbSelectTool*>(design->selectTool);
        ASSERT_NE(tool, nullptr);
        PcbNetMgr* nets = design->GetPcbNetMgr();
        // Two components in view, apart.
        std::vector<Pattern*> two;
        const GenRect window = CurrentView->GetPort()->worldWindow;
        for (DrawObj* c = nets->FirstComponent(); c != nullptr && two.size() < 2;
             c = nets->NextComponent()) {
            auto* pattern = static_cast<Pattern*>(c);
            if (window.ContainsPoint(pattern->GetOrigin()) && !pattern->IsFixed() &&
                (two.empty() || two[0]->GetOrigin() != pattern->GetOrigin())) {
                two.push_back(pattern);
            }
        }
        ASSERT_EQ(two.size(), 2U);
        const std::string nameA = two[0]->GetNameString();
        const std::string nameB = two[1]->GetNameString();
        const AppPoint originA = two[0]->GetOrigin();
        const AppPoint originB = two[1]->GetOrigin();
        PcbSelectTool::PickerRunner previous = PcbSelectTool::SetPickerRunner(PickWanted);
        ClickOn(two[0], false);
        ClickOn(two[1], true);
        ASSERT_EQ(Names(tool->GetSelection().ToVector()),
                  (std::multiset<std::string>{nameA, nameB}));

        app.GetPcbMainFrame()->Post(plat::kMsgCommand, plat::PackCommand(32981));
        Pump();
        Pattern* a = dynamic_cast<Pattern*>(nets->FindComponent(nameA.c_str()));
        Pattern* b = dynamic_cast<Pattern*>(nets->FindComponent(nameB.c_str()));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->GetOrigin(), originB);
        EXPECT_EQ(b->GetOrigin(), originA);
        ASSERT_EQ(tool->GetSelectedCount(), 2);

        // Fix as the popup's command, in one batch that one undo takes back. (A component's
        // own menu does not list it: the command goes the way a chosen item goes.)
        const int32_t groups = nets->GetUndoMgr().GetGroupCount();
        {
            ScriptedPopupMenus menus{0};
            RightClickOn(a);
            ASSERT_EQ(menus.ShownMenus().size(), 1U);
        }
        EXPECT_TRUE(GetMainFrameHooks().RunSelectPopupCommand(tool, 17869));
        EXPECT_EQ(nets->GetUndoMgr().GetGroupCount(), groups + 1);
        for (DrawObj* fixed : tool->GetSelection().ToVector()) {
            EXPECT_TRUE(fixed->IsFixed());
        }
        // Copy, the popup's command too.
        EXPECT_TRUE(GetMainFrameHooks().RunSelectPopupCommand(tool, 2164));
        copied = Names(tool->GetSelection().ToVector());
        EXPECT_TRUE(plat::TheLocalClipboard().HasFormat(TheClipboard()->GetFormat()));
        PcbSelectTool::SetPickerRunner(previous);
        app.ExitInstance(0);
    }
    // A second program finds what the first copied.
    PcbApp second(SettingsFolder());
    ASSERT_EQ(second.InitInstance({}), 1);
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    AppPoint origin;
    AppRect extent;
    PcbDesign::ObjectList objects;
    ASSERT_TRUE(design->PasteFromClipboard(&origin, &extent, objects));
    std::vector<DrawObj*> read;
    for (const auto& object : objects) {
        EXPECT_EQ(object->GetKind(), ObjKind::kPattern);
        read.push_back(object.get());
    }
    EXPECT_EQ(Names(read), copied);
    second.ExitInstance(0);
    plat::TheLocalClipboard().Reset();
}

}  // namespace
}  // namespace test
