// The schematic main frame: creating its bars and windows, keeping their state, the custom tools
// and the ortho mode in the settings file, closing in order, and hiding floating windows while
// the view copies its pixels.
#include "Sch/frame/SchMainFrame.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/frame/SchCommandTables.h"
#include "Sch/frame/SchStatusLine.h"
#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/CustomTool.h"
#include "cmn/shell/KeybdMgr.h"
#include "cmn/shell/Prompt.h"
#include "cmn/shell/StatusLine.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/AView.h"
#include "cmn/view/Tool.h"
#include "gen/Assert.h"
#include "platform/framework/Application.h"
#include "platform/framework/ControlBar.h"
#include "platform/framework/DockPanel.h"
#include "platform/framework/Frame.h"
#include "platform/framework/ToolBar.h"
#include "platform/framework/View.h"
#include "platform/resources/ResourceModule.h"

namespace {

// Builds the schematic frame's bars, keeps their layout between runs and clears floating windows
// off the view when asked. OnCreate makes the bars in a fixed order, applies the saved state over
// the default docking and then hides some of them; OnClose writes back what OnCreate loaded.
// FindBar is the common lookup from id to bar, used for docking, for saved state and for hiding.
// HideWindowsOverView and RestoreWindowsOverView work as a pair through hiddenOverView_.
constexpr uint32_t kPromptReady = 3000;
constexpr uint32_t kDesignManagerCaption = 14482;
constexpr uint32_t kCustomToolsBitmap = 132;
// At 64 pixels a cell, this width holds 16 tool images.
constexpr int32_t kCustomToolsBitmapWidth = 1024;
constexpr int32_t kCustomToolsBitmapHeight = 20;
constexpr size_t kCustomToolTipLength = 80;
constexpr int32_t kDesignManagerWidth = 220;
constexpr const char* kBarProfile = "Toolbars";
constexpr const char* kProgramSection = "Selvane";

// The bars whose saved state is only taken when every one of them was saved.
constexpr uint32_t kSavedBars[] = {32817, 32818, 32819, 32820, 32821, 32896};

// The last two rows have 0 in the third field and carry their name as text instead. The image
// number 132 of the custom tools row is the one kCustomToolsBitmap names, so the two must change
// together.
constexpr ToolBarSpec kToolBars[] = {
    {32817, 130, 19113, nullptr, plat::DockSide::Top, true},
    {32818, 131, 19115, nullptr, plat::DockSide::Left, true},
    {32820, 133, 0, "DocTool Toolbar", plat::DockSide::Top, true},
    {32819, 132, 0, "Custom Tools", plat::DockSide::Right, false},
};
// Status line controls the schematic viewer does without.
constexpr uint32_t kHiddenStatusControls[] = {1002, 1011, 1004, 1010, 1007};
// Bars hidden after start-up whatever the saved state said.
constexpr uint32_t kHiddenAfterStart[] = {32818, 32820, 32819, 32896};
// The floating toolbars hidden over the view, in the order they are looked at.
constexpr uint32_t kToolBarsOverView[] = {32818, 32817, 32820, 32819};

// Tools whose dialog floats over the view: the text tool and the select tool.
bool HasFloatingDialog(const Tool* tool) {
    return tool != nullptr &&
           (tool->GetKind() == Tool::kTextKind || tool->GetKind() == Tool::kSelectKind);
}

}  // namespace

// Static, so one value serves the whole program. OnCreate loads it and OnClose saves it.
int32_t SchMainFrame::CurrentOrthoMode = 0;

SchMainFrame::SchMainFrame() : AMainFrame('s') {
    SetCurrentToolCommand(kCmdSelectMode);
    MapCommands();
    MapUpdates();
    MapPrivateMessages();
}

SchMainFrame::~SchMainFrame() {
    // Released by hand so that the host goes before DestroyUnmapped runs; as a plain member it
    // would outlive this body.
    findErrors_.reset();
    DestroyUnmapped();
}

SchMainFrame* TheSchMainFrame() {
    // Null when there is no main frame or when it is of another class, so callers must test the
    // result.
    return dynamic_cast<SchMainFrame*>(TheMainFrame);
}

int64_t SchMainFrame::OnCreate() {
    AMainFrame::OnCreate();
    // Resources come first because the bars created next take their images and texts from them. A
    // -1 from here or from the steps below reports that creation failed.
    if (!LoadFrameResources(kMainResource)) {
        return -1;
    }
    if (!CreateToolBars() || !CreateStatusLine() || !CreateDesignManagerBar()) {
        return -1;
    }
    // Must follow CreateStatusLine, since it uses statusLine_ without a null test.
    HideStatusControls();
    if (!CreatePromptBar()) {
        return -1;
    }
    // Sets the default sides first; the saved state read next can then override them.
    DockBars();
    if (LoadBarState(kBarProfile, kSavedBars, [this](uint32_t id) { return FindBar(id); })) {
        RecalcLayout();
    }
    promptBar_->ShowPrompt(kPromptReady, Prompt::kPlain);
    CreateKeyboardManager(kSchMenuCommands, kSchMenuCommandNames, kSchKeyCommands,
                          kSchKeyCommandNames);
    PublishBars(statusLine_.get(), promptBar_.get());
    customTools_.Load();
    // Needs the tools loaded just above, because it makes buttons from the defined ones.
    BuildCustomToolsBar();
    LoadOrthoMode(kProgramSection, CurrentOrthoMode);
    ZASSERT(findErrors_ == nullptr);
    // An existing host is kept rather than replaced, even where the assertion does not stop the
    // program.
    if (findErrors_ == nullptr) {
        findErrors_ = std::make_unique<FindErrorsHost>(false);
    }
    // Runs after the saved state has been applied; done earlier, a saved visible state could bring
    // these bars back.
    for (uint32_t barId : kHiddenAfterStart) {
        if (plat::ControlBar* bar = FindBar(barId)) {
            bar->Show(plat::kShowHide);
        }
    }
    RecalcLayout();
    return 0;
}

bool SchMainFrame::CreateToolBars() {
    // The leading :: picks the free function; inside the class the bare name would find this
    // method instead.
    if (!::CreateToolBars(*this, kToolBars, toolBars_)) {
        return false;
    }
    // Relies on kToolBars having a row for kStandardToolBar. With a missing id, operator[] would
    // insert an empty pointer, and it is dereferenced here.
    RemoveButtons(*toolBars_[kStandardToolBar], SchHiddenStandardButtons());
    return true;
}

bool SchMainFrame::CreateStatusLine() {
    statusLine_ = std::make_unique<SchStatusLine>();
    return statusLine_->Create(*this, StatusLine::kTemplateId, plat::DockSide::Bottom,
                               SchStatusLine::kBarId, GetBarFontFace(), GetBarFontSize(),
                               IsBarFontFound());
}

// The panel's pages come with the design manager; until then the bar is an empty dock panel.
bool SchMainFrame::CreateDesignManagerBar() {
    designManagerBar_ = std::make_unique<plat::DockPanel>();
    if (!designManagerBar_->CreateBar(*this, plat::DockSide::Top, kDesignManagerWidth, true)) {
        return false;
    }
    designManagerBar_->SetText(LoadResString(kDesignManagerCaption));
    return true;
}

void SchMainFrame::HideStatusControls() {
    for (uint32_t id : kHiddenStatusControls) {
        // A control that is not found is asserted and skipped, so the remaining ones are still
        // hidden. Disabling goes along with hiding so that a hidden control takes no input.
        plat::Control* control = statusLine_->GetControl(id);
        ZASSERT(control != nullptr);
        if (control != nullptr) {
            control->Enable(false);
            control->Show(plat::kShowHide);
        }
    }
}

bool SchMainFrame::CreatePromptBar() {
    promptBar_ = std::make_unique<Prompt>();
    return promptBar_->Create(*this, kPromptBar);
}

void SchMainFrame::DockBars() {
    const std::pair<uint32_t, plat::DockSide> sides[] = {
        {kStandardToolBar, plat::DockSide::Top},   {kSecondToolBar, plat::DockSide::Left},
        {kCustomToolsBar, plat::DockSide::Right},  {kDocToolsBar, plat::DockSide::Top},
        {kDesignManagerBar, plat::DockSide::Left},
    };
    // Bars are docked in list order, and one that FindBar does not know is passed over. The design
    // manager bar ends up on the left here although it was created for the top.
    for (const auto& [barId, side] : sides) {
        if (plat::ControlBar* bar = FindBar(barId)) {
            bar->Dock(side);
        }
    }
}

// Looks in the toolbar map first, then among the three bars held as members. The result is null
// for an unknown id and also for a bar not yet created, and the frame keeps ownership.
plat::ControlBar* SchMainFrame::FindBar(uint32_t barId) const {
    if (const auto found = toolBars_.find(barId); found != toolBars_.end()) {
        return found->second.get();
    }
    switch (barId) {
        case kStatusLineBar:
            return statusLine_.get();
        case kDesignManagerBar:
            return designManagerBar_.get();
        case kPromptBar:
            return promptBar_.get();
        default:
            return nullptr;
    }
}

bool SchMainFrame::ShowToolBar(uint32_t barId, bool show) {
    return ShowBar(barId, show);
}

const CustomTool* SchMainFrame::GetCustomTool(int32_t slot) const {
    return customTools_.Get(slot);
}

int32_t SchMainFrame::CountCustomTools() const {
    return customTools_.Count();
}

// The bar's buttons are the defined tools, one 64-pixel cell of the strip each (the bitmap the
// resource module holds); a button's text and enabling come from its update handler.
void SchMainFrame::BuildCustomToolsBar() {
    // Tests with count first because operator[] alone would add an empty entry for a missing bar,
    // which FindBar would then find.
    plat::ToolBar* bar = toolBars_.count(kCustomToolsBar) ? toolBars_[kCustomToolsBar].get()
                                                          : nullptr;
    if (bar == nullptr) {
        return;
    }
    const plat::ResourceModule* module = plat::CurrentResourceModule();
    const plat::ImageResource* strip =
        module != nullptr ? module->FindBitmap(kCustomToolsBitmap) : nullptr;
    // A width of 0 is accepted, so the size is compared only for a strip that reports one.
    ZASSERT(strip != nullptr && (strip->width == 0 || (strip->width == kCustomToolsBitmapWidth &&
                                                       strip->height == kCustomToolsBitmapHeight)));
    std::vector<uint32_t> buttons;
    for (int32_t slot = 0; slot < CustomTool::kMaxTools; ++slot) {
        // A tool's button tells its menu text as its tip.
        const CustomTool* tool = customTools_.Get(slot);
        // The command follows the slot, not the button's position: with tools in slots 0 and 2,
        // the bar has two buttons, with kFirstCommand and kFirstCommand + 2.
        const uint32_t command = CustomToolList::kFirstCommand + static_cast<uint32_t>(slot);
        // Empty slots are given an empty tip, which clears the text left from a tool that has
        // since been removed.
        bar->SetButtonTip(command, tool != nullptr
                                       ? tool->GetMenuText().substr(0, kCustomToolTipLength)
                                       : std::string());
        if (tool != nullptr) {
            buttons.push_back(command);
        }
    }
    bar->SetButtons(buttons);
    // Hides a bar with no buttons. Nothing here shows it again once tools are defined; that is
    // left to the caller.
    if (buttons.empty()) {
        bar->Show(plat::kShowHide);
    }
    RecalcLayout();
}

void SchMainFrame::OnDestroy() {
    AMainFrame::OnDestroy();
}

void SchMainFrame::OnClose(const plat::Message& message) {
    if (IsInPrintPreview()) {
        // The preview takes the exit: it puts back what it changed, then closes the frame.
        plat::ChildFrame* child = GetActiveChild();
        if (plat::View* preview = child != nullptr ? child->GetActiveView() : nullptr) {
            // Posted, not sent, so the exit command is handled after this close message has
            // returned. Nothing is saved on this path; the saving below happens when the frame is
            // closed outside the preview.
            preview->Post(plat::kMsgCommand, plat::PackCommand(kCmdExit));
        }
        return;
    }
    // Saving comes before the base class closes the frame, while the bars and the design can still
    // be asked for their state.
    SaveBarState(kBarProfile, kSavedBars, [this](uint32_t id) { return FindBar(id); });
    // The cast gives null when there is no current design or it is not a schematic one, and its
    // settings are then skipped.
    if (auto* design = dynamic_cast<SchDesign*>(CurrentDesign)) {
        design->SaveDesignSettings();
    }
    customTools_.Save();
    SaveOrthoMode(kProgramSection, CurrentOrthoMode);
    AMainFrame::OnClose(message);
}

void SchMainFrame::SetDefaultKeys() {
    BindDefaultKeys(SchDefaultKeys());
}

void SchMainFrame::OnLastDocumentClosed() {
    // Sent as a command, so it takes the same path as the user's own choice of a new design.
    Send(plat::kMsgCommand, plat::PackCommand(kCmdNewDesign));
}

void SchMainFrame::CloseReplacedDocument() {
    Send(plat::kMsgCommand, plat::PackCommand(kCmdCloseDesign));
}

bool SchMainFrame::HideWindowsOverView() {
    // Drops what an earlier call recorded, even when there is no view, so that a following restore
    // cannot show windows from an older round.
    hiddenOverView_.Clear();
    if (CurrentView == nullptr) {
        return false;
    }
    // In screen coordinates, because floating windows are not positioned relative to the view.
    const plat::Rect over = CurrentView->ScreenRect();
    hiddenOverView_.HideIfOver(GetFindErrorsDialog(), &over);
    Tool* tool = CurrentDesign != nullptr ? CurrentDesign->GetCurrentTool() : nullptr;
    if (HasFloatingDialog(tool)) {
        hiddenOverView_.HideIfOver(dynamic_cast<plat::Window*>(tool->GetDialog()), &over);
    }
    for (uint32_t barId : kToolBarsOverView) {
        plat::ControlBar* bar = FindBar(barId);
        // Docked bars are left alone: they take up their own part of the frame instead of floating
        // over the view.
        if (bar != nullptr && bar->IsFloating()) {
            hiddenOverView_.HideIfOver(bar, &over);
        }
    }
    // Read before the panel is hidden, since IsVisible would answer false afterwards. The method
    // returns this value, which says that the panel was floating and visible, not that it
    // overlapped the view.
    const bool managerFloats = designManagerBar_ != nullptr && designManagerBar_->IsVisible() &&
                               designManagerBar_->IsFloating();
    if (managerFloats) {
        hiddenOverView_.HideIfOver(designManagerBar_.get(), &over);
    }
    return managerFloats;
}

void SchMainFrame::RestoreWindowsOverView() {
    // Brings back what the last HideWindowsOverView recorded, so call it after the pixels have
    // been copied, whatever that method returned.
    hiddenOverView_.Restore();
}
