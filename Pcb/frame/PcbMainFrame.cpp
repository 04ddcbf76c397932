// The board main frame: creating its bars and windows, keeping their state, custom tools and
// the ortho mode in the settings file, and closing in order.
#include "Pcb/frame/PcbMainFrame.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Pcb/frame/AdvancedRouteBar.h"
#include "Pcb/frame/PcbCommandTables.h"
#include "Pcb/frame/PcbPourProgress.h"
#include "Pcb/frame/PcbStatusLine.h"
#include "Pcb/route/RouteStatusLine.h"
#include "cmn/shell/CustomTool.h"
#include "cmn/shell/FrameBars.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/KeybdMgr.h"
#include "cmn/shell/Prompt.h"
#include "cmn/shell/StatusLine.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "platform/framework/Application.h"
#include "platform/framework/ChildArrangement.h"
#include "platform/framework/ControlBar.h"
#include "platform/framework/DockPanel.h"
#include "platform/framework/Document.h"
#include "platform/framework/Menu.h"
#include "platform/framework/ToolBar.h"
#include "platform/resources/ResourceModule.h"

namespace {

// Builds the board frame's bars and helper windows, restores their saved state and gives
// everything back at the end. OnCreate makes the bars, docks them and only then applies the saved
// state, because LoadBarState reaches them through FindBar, which joins the toolbar map and the
// separately held bars under one set of ids. It also publishes pointers to the pour progress and
// the route status line outside the frame, and OnDestroy withdraws these. OnClose writes the
// settings before the base class goes on with closing.
constexpr uint32_t kPromptReady = 3000;
constexpr uint32_t kDesignManagerCaption = 21610;
constexpr int32_t kDesignManagerWidth = 220;
constexpr const char* kBarProfile = "Toolbars";
constexpr const char* kProgramSection = "Brasca";

// The bars whose saved state is only taken when every one of them was saved.
constexpr uint32_t kSavedBars[] = {32827, 32828, 32995, 32829, 32833,
                                   32834, 32835, 32972, 32830};

// The first number of a row is the key under which toolBars_ holds the bar. Bar 32995 has no row,
// since CreateRouteBar adds it to the same map.
constexpr ToolBarSpec kToolBars[] = {
    {32827, 131, 19113, nullptr, plat::DockSide::Top, true},
    {32828, 136, 19114, nullptr, plat::DockSide::Top, true},
    {32829, 130, 19115, nullptr, plat::DockSide::Left, true},
    {32833, 135, 19116, nullptr, plat::DockSide::Top, false},
    {32835, 134, 0, "DocTool Toolbar", plat::DockSide::Top, true},
    {32834, 133, 0, "Custom Tools", plat::DockSide::Right, false},
};
// Buttons of the main toolbar that the viewer does without.
constexpr uint32_t kHiddenMainButtons[] = {32768, 32771, 32794, 32793, 32795, 32791,
                                           32792, 32924, 32925, 33089, 33090, 33091};
// Status line controls the viewer does without.
constexpr uint32_t kHiddenStatusControls[] = {1004, 1010, 1007, 3426, 1002, 1011};
// Bars the find-errors window's creation hides again.
constexpr uint32_t kHiddenAfterStart[] = {32829, 32828, 32833, 32835, 32834, 32995, 32972};

}  // namespace

// One value for the whole program, 0 until LoadOrthoMode runs in OnCreate; OnClose writes it back.
int32_t PcbMainFrame::CurrentOrthoMode = 0;

// The handlers are mapped before any bar exists. They capture the frame and look at its members
// only when a command or update arrives.
PcbMainFrame::PcbMainFrame() : AMainFrame('p') {
    SetCurrentToolCommand(kSelectCommand);
    MapCommands();
    MapUpdates();
    MapPrivateMessages();
}

// A pour progress that is still set means OnDestroy has not run, so the previous one is put back
// here before the object is deleted with the members.
PcbMainFrame::~PcbMainFrame() {
    if (pourProgress_ != nullptr) {
        SetPourProgress(previousPourProgress_);
    }
    findErrors_.reset();
    DestroyUnmapped();
}

// The cast gives null both when there is no main frame and when it is of another class, so callers
// have to test the result.
PcbMainFrame* ThePcbMainFrame() {
    return dynamic_cast<PcbMainFrame*>(TheMainFrame);
}

// A result of -1 makes the creation of the window fail, 0 lets it go on. Each step relies on those
// before it, so the first failure ends the sequence.
int64_t PcbMainFrame::OnCreate() {
    AMainFrame::OnCreate();
    if (!LoadFrameResources(kMainResource)) {
        return -1;
    }
    if (!CreateToolBars() || !CreateRouteBar() || !CreateStatusBars()) {
        return -1;
    }
    // The default docking comes first and the saved state is applied over it; the other way round,
    // the defaults would override what was restored.
    DockBars();
    LoadBarState();
    promptBar_->ShowPrompt(kPromptReady, 0);
    pourProgress_ = std::make_unique<PcbPourProgress>(this);
    // The progress that was installed before is remembered, so that OnDestroy or the destructor
    // can put it back.
    previousPourProgress_ = SetPourProgress(pourProgress_.get());
    CreateKeyboardManager(kPcbMenuCommands, kPcbMenuCommandNames, kPcbKeyCommands,
                          kPcbKeyCommandNames);
    // The window list lives in the popup that arranges the child windows.
    ZASSERT(MenuBar() != nullptr && MenuBar()->FindMenuOf(plat::kCommandWindowCascade) != nullptr);
    PublishBars(statusLine_.get(), promptBar_.get());
    // A borrowed pointer: routeStatusLine_ keeps the ownership, and OnDestroy clears the global
    // one.
    CurrentRouteStatusLine = routeStatusLine_.get();
    // What closing and destroying use exists whatever the spare menu does.
    if (!CreateFindErrorsWindow()) {
        return -1;
    }
    const plat::ResourceModule* module = plat::CurrentResourceModule();
    const plat::MenuTemplate* spare = module != nullptr ? module->FindMenu(kSpareMenu) : nullptr;
    // Without the spare menu the window is still created, but the custom tools, the ortho mode and
    // the hiding of bars below are skipped.
    if (spare == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    spareMenu_ = plat::Menu::FromTemplate(*spare);
    LoadCustomTools();
    LoadOrthoMode();
    // Runs after LoadBarState and overrides it: of the ids in kSavedBars only 32827 and 32830 keep
    // their restored visibility.
    for (uint32_t barId : kHiddenAfterStart) {
        ShowToolbar(barId, false);
    }
    RecalcLayout();
    return 0;
}

bool PcbMainFrame::CreateToolBars() {
    if (!::CreateToolBars(*this, kToolBars, toolBars_)) {
        return false;
    }
    // Relies on the row for 32827 in kToolBars, as the map entry is dereferenced without a test.
    RemoveButtons(*toolBars_[kMainToolBar], kHiddenMainButtons);
    return true;
}

bool PcbMainFrame::CreateRouteBar() {
    auto bar = std::make_unique<AdvancedRouteBar>();
    if (!bar->Create(*this)) {
        return false;
    }
    // The typed pointer is taken before the move. The map owns the bar, so routeBar_ is valid only
    // as long as that entry stays.
    routeBar_ = bar.get();
    toolBars_[kRouteBar] = std::move(bar);
    return true;
}

// Stops at the first bar that cannot be made, which leaves the members after it null; OnCreate
// then gives up before DockBars uses them.
bool PcbMainFrame::CreateStatusBars() {
    const std::string& face = GetBarFontFace();
    statusLine_ = std::make_unique<PcbStatusLine>();
    if (!statusLine_->Create(*this, StatusLine::kTemplateId, plat::DockSide::Bottom,
                             PcbStatusLine::kBarId, face, GetBarFontSize(), IsBarFontFound())) {
        return false;
    }
    for (uint32_t id : kHiddenStatusControls) {
        plat::Control* control = statusLine_->GetControl(id);
        ZASSERT(control != nullptr);
        if (control != nullptr) {
            // Disabled as well as hidden, so that the keyboard cannot reach a control that nobody
            // sees.
            control->Enable(false);
            control->Show(plat::kShowHide);
        }
    }
    designManagerBar_ = std::make_unique<plat::DockPanel>();
    if (!designManagerBar_->CreateBar(*this, plat::DockSide::Left, kDesignManagerWidth, true)) {
        return false;
    }
    designManagerBar_->SetText(LoadResString(kDesignManagerCaption));
    routeStatusLine_ = std::make_unique<RouteStatusLine>();
    if (!routeStatusLine_->Create(*this, RouteStatusLine::kTemplateId, plat::DockSide::Bottom,
                                  kRouteStatusLine, face, GetBarFontSize(), IsBarFontFound())) {
        return false;
    }
    routeStatusLine_->Show(plat::kShowHide);
    promptBar_ = std::make_unique<Prompt>();
    return promptBar_->Create(*this, kPromptBar);
}

void PcbMainFrame::DockBars() {
    for (uint32_t barId : {32827u, 32828u, 32995u, 32833u, 32835u}) {
        if (plat::ControlBar* bar = FindBar(barId)) {
            bar->Dock(plat::DockSide::Top);
        }
    }
    if (plat::ControlBar* bar = FindBar(kToolBar32829)) {
        bar->Dock(plat::DockSide::Left);
    }
    if (plat::ControlBar* bar = FindBar(kCustomToolsBar)) {
        bar->Dock(plat::DockSide::Right);
    }
    designManagerBar_->Dock(plat::DockSide::Left);
}

// Returns a pointer the frame keeps owning, or null for an unknown id, which callers use to skip
// bars that do not exist.
plat::ControlBar* PcbMainFrame::FindBar(uint32_t barId) const {
    if (const auto found = toolBars_.find(barId); found != toolBars_.end()) {
        return found->second.get();
    }
    switch (barId) {
        case PcbStatusLine::kBarId:
            return statusLine_.get();
        case kRouteStatusLine:
            return routeStatusLine_.get();
        case kDesignManagerBar:
            return designManagerBar_.get();
        case kPromptBar:
            return promptBar_.get();
        default:
            return nullptr;
    }
}

bool PcbMainFrame::ShowToolbar(uint32_t barId, bool show) {
    return ShowBar(barId, show);
}

void PcbMainFrame::LoadBarState() {
    if (!::LoadBarState(kBarProfile, kSavedBars, [this](uint32_t id) { return FindBar(id); })) {
        return;
    }
    // Bar 32833 and the six others are treated as alternatives: if 32833 was saved as visible, it
    // is hidden and the six are shown in its place.
    if (IsBarVisible(kToolBar32833)) {
        ShowToolbar(kToolBar32833, false);
        for (uint32_t barId : {32827u, 32828u, 32829u, 32995u, 32972u, 32835u}) {
            ShowToolbar(barId, true);
        }
    }
    RecalcLayout();
}

void PcbMainFrame::SaveBarState() {
    ::SaveBarState(kBarProfile, kSavedBars, [this](uint32_t id) { return FindBar(id); });
}

// Slot n belongs to button 39001 + n, so slot 3 is button 39004. An empty slot gets an empty tip,
// and a longer name is cut after 80 characters.
void PcbMainFrame::LoadCustomTools() {
    customTools_.Load();
    // A filled slot's button tells the tool's name.
    if (const auto bar = toolBars_.find(kCustomToolsBar); bar != toolBars_.end()) {
        for (int32_t slot = 0; slot < CustomTool::kMaxTools; ++slot) {
            const CustomTool* tool = customTools_.Get(slot);
            bar->second->SetButtonTip(kFirstCustomTool + static_cast<uint32_t>(slot),
                                      tool != nullptr ? tool->GetMenuText().substr(0, 80)
                                                      : std::string());
        }
    }
    // An empty slot 0 stands for having no tools at all; the update handlers of 32834 and 32919
    // use the same test.
    if (customTools_.Get(0) == nullptr) {
        ShowToolbar(kCustomToolsBar, false);
    }
}

void PcbMainFrame::SaveCustomTools() {
    customTools_.Save();
}

const CustomTool* PcbMainFrame::GetCustomTool(int32_t slot) const {
    return customTools_.Get(slot);
}

void PcbMainFrame::LoadOrthoMode() {
    ::LoadOrthoMode(kProgramSection, CurrentOrthoMode);
}

void PcbMainFrame::SaveOrthoMode() {
    ::SaveOrthoMode(kProgramSection, CurrentOrthoMode);
}

bool PcbMainFrame::CreateFindErrorsWindow() {
    ZASSERT(findErrors_ == nullptr);
    if (findErrors_ == nullptr) {
        findErrors_ = std::make_unique<FindErrorsHost>(true);
    }
    return true;
}

// The previous progress is installed before ours is deleted, so that no pour can report to a dead
// object. The reset also tells the destructor that this is done.
void PcbMainFrame::OnDestroy() {
    if (pourProgress_ != nullptr) {
        SetPourProgress(previousPourProgress_);
        pourProgress_.reset();
    }
    spareMenu_.reset();
    // Cleared only if it still points to this frame's line, so a line that someone else has
    // published stays.
    if (CurrentRouteStatusLine == routeStatusLine_.get()) {
        CurrentRouteStatusLine = nullptr;
    }
    AMainFrame::OnDestroy();
}

// Everything is saved before the base class handles the close, while the bars and the find-errors
// dialog still exist and can be asked for their state.
void PcbMainFrame::OnClose(const plat::Message& message) {
    SaveBarState();
    SaveCustomTools();
    SaveOrthoMode();
    if (findErrors_ != nullptr) {
        findErrors_->Dialog().SavePlacement();
    }
    AMainFrame::OnClose(message);
}

// Starts from an empty list, so that ShowFloatingBars brings back only what this call has hidden.
// Docked bars are left as they are.
void PcbMainFrame::HideFloatingBars() {
    hiddenOverView_.Clear();
    for (uint32_t barId : {32829u, 32828u, 32995u, 32827u, 32833u, 32835u, 32834u, 32972u}) {
        plat::ControlBar* bar = FindBar(barId);
        if (bar != nullptr && bar->IsFloating()) {
            hiddenOverView_.HideIfOver(bar, nullptr);
        }
    }
}

void PcbMainFrame::ShowFloatingBars() {
    hiddenOverView_.Restore();
}

void PcbMainFrame::OnLastDocumentClosed() {
    Send(plat::kMsgCommand, plat::PackCommand(32768));
}

// Send returns only after the command has been handled, so the caller does not go on while the
// close is still waiting in the queue.
void PcbMainFrame::CloseReplacedDocument() {
    Send(plat::kMsgCommand, plat::PackCommand(plat::kCommandFileClose));
}

void PcbMainFrame::SetDefaultKeys() {
    BindDefaultKeys(PcbDefaultKeys());
}
