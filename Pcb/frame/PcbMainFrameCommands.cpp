// The board frame's command table: its own handlers, the editor commands it takes and ignores,
// the bars it shows and hides, the update handlers and the enable rule's view of the program.
#include <string>

#include "Pcb/app/PcbEnvironment.h"
#include "Pcb/designmgr/DesignManagerView.h"
#include "Pcb/designmgr/DesignPanels.h"
#include "Pcb/dialogs/CurPad.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/frame/AdvancedRouteBar.h"
#include "Pcb/frame/PcbCommandTables.h"
#include "Pcb/frame/PcbMainFrame.h"
#include "Pcb/frame/PcbStatusLine.h"
#include "Pcb/layerdialogs/LayersPropertySheet.h"
#include "Pcb/placement/PlacementCommands.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/route/CycleRouteMode.h"
#include "Pcb/route/RouteOptionChecks.h"
#include "Pcb/rulesdialogs/PcbDesignRulesSheet.h"
#include "Pcb/rulesdialogs/PcbNetClassDlg.h"
#include "Pcb/select/SelectCommands.h"
#include "cmn/select/Clipbrd.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "Pcb/select/SelectionMaskDlg.h"
#include "cmn/rooms/RoomMgr.h"
#include "cmn/rulesdialogs/RoomEditDlg.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/CustomTool.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/UserGuide.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/CurText.h"
#include "cmn/view/AView.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/PcbOptionsGridsDlg.h"
#include "cmn/view/Tool.h"
#include "cmn/view/ViewMgr.h"
#include "etc/LibOptn.h"
#include "platform/framework/Application.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/Document.h"
#include "platform/framework/Menu.h"
#include "platform/framework/ToolBar.h"

namespace {

// Connects the board frame's command ids with what they do and how their menu items and buttons
// look. The constructor fills the tables once through MapCommands and MapUpdates; the handlers
// look up the current design, view, tool and configuration each time they run, since these change
// and can be null. During an update pass, UpdateCommandUi holds one snapshot of the program's
// state, from which IsCommandEnabled answers for each item. Route options go through RouteValue
// and RouteFlag, which turn an id into a pointer to a configuration field, so that commands, check
// marks and the route bar's lists work on the same value.
constexpr uint32_t kMsgGridNotSingle = 57552;
constexpr uint32_t kMsgGridNotEven = 57554;
constexpr uint32_t kMsgOriginNotEven = 57555;

// The pointer leads into the configuration itself, so writing through it changes the option. Ids
// other than 32988..32991 give null, which the callers test.
int32_t* RouteValue(PcbConfigMgr& config, uint32_t listId) {
    switch (listId) {
        case 32988:
            return &config.routeMode;
        case 32989:
            return &config.obstacleMode;
        case 32990:
            return &config.pushLevel;
        case 32991:
            return &config.glossLevel;
        default:
            return nullptr;
    }
}

// The flags are bytes in which any value but 0 counts as on. Command 32869 is not known here;
// OnUpdateCommand asks for 32994 in its place.
uint8_t* RouteFlag(PcbConfigMgr& config, uint32_t commandId) {
    switch (commandId) {
        case 32992:
            return &config.routeSwitch7835;
        case 32993:
            return &config.fixNewRoutes;
        case 32994:
            return &config.showRouterDisplay;
        case 32996:
            return &config.snapToObjects;
        case 32997:
            return &config.neckDownAtPads;
        default:
            return nullptr;
    }
}

// Null without a design as well as for a design without a current tool, so one test by the caller
// covers both.
Tool* CurrentTool() {
    return CurrentDesign != nullptr ? CurrentDesign->GetCurrentTool() : nullptr;
}

// The rules dialogs read the managers a board file fills: a new board gets empty ones.
bool HaveRuleManagers() {
    PcbDesign* design = CurrentPcbDesign();
    return design != nullptr && design->CreateManagers();
}

void OnEditRooms(plat::Window* frame) {
    if (HaveRuleManagers()) {
        RoomEditDlg dialog(frame);
        dialog.RunModal();
    }
}

// The whole design's rules, every page enabled.
void OnDesignRules(plat::Window* frame) {
    if (HaveRuleManagers()) {
        PcbDesignRulesSheet sheet(frame);
        // Has to be filled before RunModal, which returns only when the sheet is closed.
        sheet.pageFlags.fill(1);
        sheet.RunModal();
    }
}

void OnNetClasses(plat::Window* frame) {
    if (HaveRuleManagers()) {
        PcbNetClassDlg dialog(frame, 1, PcbNetClassDlg::kBoardTemplateId);
        dialog.RunModal();
    }
}

}  // namespace

// Starts from the defaults of PcbCommandState and overwrites them with what the program answers.
// It is static and tests the globals it dereferences, so it also works before a design, view or
// environment exists. Without a select tool or a clipboard the fields that depend on them keep
// their defaults, 0 and false.
PcbCommandState PcbMainFrame::CurrentCommandState() {
    PcbCommandState state;
    state.printPreview = TheMainFrame != nullptr && TheMainFrame->IsInPrintPreview();
    state.hasEnvironment = TheEnvironment != nullptr;
    state.hasDesign = CurrentDesign != nullptr;
    state.hasView = CurrentView != nullptr;
    Tool* tool = CurrentTool();
    // The explicit 0 is needed: the field's default is 1, the kind of the select tool, so a
    // missing tool would otherwise pass for that one.
    state.toolKind = tool != nullptr ? tool->GetKind() : 0;
    state.busy = CurrentDesign != nullptr && CurrentDesign->IsCurrentToolActive();
    state.hasSelection = HasSelection();
    // The sense is turned round here: the select tool reports that it is idle, the rule asks
    // whether it is locked.
    state.selectLocked = !IsSelectToolIdle();
    state.selectionAllComponents = SelectionIsAllComponents();
    state.selectionAllTables = SelectionIsAllTables();
    state.hasComponents = HasComponents();
    state.hasNets = HasNets();
    state.canUndo = CanUndo();
    state.canRedo = CanRedo();
    state.hasPendingEcos = HasPendingEcos();
    state.hasRooms = CurrentDesign != nullptr && CurrentDesign->roomMgr != nullptr &&
                     CurrentDesign->roomMgr->RoomCount() > 0;
    state.cursorShape = CurrentDesign != nullptr ? CurrentDesign->cursorShape : 0;
    // The two-component command wants two selected.
    if (SelectTool* select = SelectToolOf(CurrentDesign)) {
        // Despite its name the field carries a count; the rule of command 32981 compares it with
        // 2.
        state.selectMode = select->GetSelectedCount();
    }
    if (Clipboard* clipboard = TheClipboard()) {
        state.clipboardHasDesign = clipboard->IsFormatAvailable();
        state.clipboardHasMetafile = Clipboard::IsFormatAvailable(plat::kClipboardEnhMetafile);
    }
    return state;
}

bool PcbMainFrame::IsCommandEnabled(uint32_t commandId) {
    // Outside an update pass the state is gathered afresh for each call, so a command that arrives
    // between passes is judged by the present state.
    return IsPcbCommandEnabled(commandId, passState_ ? *passState_ : CurrentCommandState());
}

// Gathering the state once spares asking selection, clipboard and design again for each item. The
// reset afterwards is essential: a snapshot left behind would answer later commands with an
// outdated state.
void PcbMainFrame::UpdateCommandUi() {
    passState_ = CurrentCommandState();
    AMainFrame::UpdateCommandUi();
    passState_.reset();
}

// Does nothing if the select tool is already current, so repeating the command does not set it
// again. The result is true whether or not a switch took place.
bool PcbMainFrame::SelectDefaultTool() {
    if (CurrentDesign != nullptr && CurrentDesign->selectTool != nullptr &&
        CurrentDesign->GetCurrentTool() != CurrentDesign->selectTool) {
        SetTool(CurrentDesign->selectTool, kSelectCommand);
    }
    return true;
}

// Handlers mapped with MapCommandRange return whether they took the command: true ends its way
// here, false lets it go on to the application. A handler mapped with MapCommand has no such
// choice.
void PcbMainFrame::MapCommands() {
    for (const PcbIdRange& range : PcbEditorCommandRanges()) {
        MapCommandRange(range.first, range.last, [this](uint32_t) {
            OnEditorCommand();
            return true;
        });
    }
    for (uint32_t id : PcbPassedOnCommands()) {
        MapCommandRange(id, id, [](uint32_t) { return false; });
    }
    for (uint32_t barId : PcbBarCommands()) {
        // The id is captured by value, because the handler runs long after the loop variable is
        // gone. Each call turns the present visibility round.
        MapCommand(barId, [this, barId] { ShowToolbar(barId, !IsBarVisible(barId)); });
    }
    // Help Topics opens the installed user's guide; the editor's other help commands do
    // nothing here.
    MapCommand(32928, [this] { ShowUserGuide(this); });
    for (uint32_t id : {57667u, 57669u}) {
        MapCommand(id, [this] { OnEditorCommand(); });
    }
    MapCommandRange(kFirstCustomTool, kFirstCustomTool + 15, [](uint32_t) { return true; });
    MapCommand(32770, [this] { OnCloseDesign(); });
    MapCommand(32812, [this] { OnEditRooms(this); });
    MapCommand(32816, [this] { SelectDefaultTool(); });
    MapCommand(32880, [this] { OnGrids(); });
    MapCommand(32883, [this] { OnLayers(); });
    MapOptionCommands();
    MapCommand(32886, [this] { OnDesignRules(this); });
    MapCommand(32887, [this] { OnNetClasses(this); });
    MapCommand(32998, [this] { OnSaveAsText(); });
    MapCommand(33000, [this] { OnExportDsn(); });
    MapCommand(32964, [this] { OnImportIdf(); });
    MapCommand(32965, [this] { OnExportIdf(); });
    MapCommand(33043, [this] { StepGrid(1); });
    MapCommand(33044, [this] { StepGrid(-1); });
    // Posted, not called, so the layer is stepped after this handler has returned. The parameter,
    // 0 or 1, tells the two directions apart.
    MapCommand(33045, [this] { Post(PcbStatusLine::kMsgStepLayer, 0); });
    MapCommand(33046, [this] { Post(PcbStatusLine::kMsgStepLayer, 1); });
    MapCommand(33047, [this] { OnNextWidth(true); });
    MapCommand(33048, [this] { OnNextWidth(false); });
    MapCommand(33041, [this] {
        if (statusLine_ != nullptr) {
            statusLine_->FocusCoordinates();
        }
    });
    // A second id for 32824: it only puts that command into the queue, and so cannot behave
    // differently from it.
    MapCommand(33068, [this] { Post(plat::kMsgCommand, plat::PackCommand(32824)); });
    MapCommand(33082, [] {
        if (PcbConfigMgr* config = GetPcbConfigMgr()) {
            config->pickCurrentLayerOnly = config->pickCurrentLayerOnly != 0 ? 0 : 1;
        }
    });
    MapCommand(32774, [this] { OnPrint(); });
    MapCommand(32988, [this] { OnCycleRouteOption(32988); });
    for (uint32_t id : {32989u, 32990u, 32991u}) {
        MapCommand(id, [this, id] { OnCycleRouteOption(id); });
    }
    for (uint32_t id : {32992u, 32993u, 32994u, 32996u, 32997u}) {
        MapCommand(id, [this, id] { OnToggleRouteOption(id); });
    }
    // The current pad, via and text styles.
    MapCommand(32888, [this] { CurPadViaDlg(true, this).RunModal(); });
    MapCommand(32889, [this] { CurPadViaDlg(false, this).RunModal(); });
    MapCommand(32890, [this] { GlobalCurTextDlg(this).RunModal(); });
    MapCommand(32983, [this] { OnUnrouteAll(); });
    MapCommand(32984, [this] { OnUnrouteNet(); });
    MapCommand(32985, [this] { OnUnrouteSelectedNets(); });
    MapCommand(32986, [this] { OnUnrouteSelection(); });
    MapCommand(32987, [this] { OnUnrouteNetsOfSelection(); });
    MapCommand(33001, [this] { OnImportSession(); });
    // The orientation and swap of the selected components, while the selection tool is the
    // current tool and the selection is what the command takes (a script may send it anyway).
    MapCommandRange(32975, 32981, [this](uint32_t id) {
        // The rule is asked again at this point, since a command can arrive without a menu item or
        // button that was disabled. A refused command still returns true and goes no further.
        if (IsCommandEnabled(id)) {
            RunComponentCommand(id);
        }
        return true;
    });
    // The design manager's pages and options, and its focus, on the current board's panel.
    for (uint32_t id : {32971u, 33083u, 33084u, 33085u, 33086u, 33087u}) {
        MapCommand(id, [id] {
            // The view is looked up when the command runs, so it belongs to the design that is
            // current then; a design without a panel ignores the command.
            if (DesignManagerView* view = DesignPanels::Find(CurrentDesign)) {
                view->RunFrameCommand(id);
            }
        });
    }
    // The selection commands.
    MapCommand(32796, [] { RunSelectAll(); });
    MapCommand(32943, [] { RunSelectHighlighted(); });
    MapCommand(32802, [] { RunObjectProperties(); });
    MapCommand(32808, [] { RunClearSelection(); });
    MapCommand(32809, [] { RunHighlightSelection(true); });
    MapCommand(32810, [] { RunHighlightSelection(false); });
    MapCommand(32811, [] { RunUnhighlightAll(); });
    MapCommand(32813, [this] { RunViewComponents(this); });
    MapCommand(32814, [this] { RunModifyNets(this); });
    MapCommand(32878, [this] { RunSelectionMask(this); });
    // Mapped as a range of one id because the handler must be able to decline: without a design or
    // its select tool it returns false and the command goes on.
    MapCommandRange(32815, 32815, [this](uint32_t) {
        if (CurrentDesign == nullptr || CurrentDesign->selectTool == nullptr) {
            return false;
        }
        SetTool(NewMeasureTool(), 32815);
        return true;
    });
    MapCommandRange(33089, 33091, [this](uint32_t id) {
        // Unlike the component commands above, a disabled command is not taken here: the result is
        // false and RunPlacementAreaCommand is not called.
        return IsCommandEnabled(id) && RunPlacementAreaCommand(id);
    });
    MapCommand(kLocateComponentsCommand, [] { RunLocateComponents(); });
    MapCommand(kLibraryOptions, [this] {
        LibraryOptionsDlg dialog(this);
        dialog.RunModal();
    });
}

// The wide range sends ids to OnUpdateCommand, which applies the general enable rule. The handlers
// after it serve items that need more than that, such as a bar's check mark or a condition of
// their own.
void PcbMainFrame::MapUpdates() {
    MapUpdateRange(32768, 33040, [this](plat::CommandUi& ui) { OnUpdateCommand(ui); });
    MapUpdateRange(33089, 33091, [this](plat::CommandUi& ui) {
        ui.SetCheck(IsPlacementAreaChecked(ui.CommandId()) ? 1 : 0);
        ui.Enable(IsCommandEnabled(ui.CommandId()));
    });
    MapUpdate(kLocateComponentsCommand,
              [](plat::CommandUi& ui) { ui.Enable(CanLocateComponents()); });
    MapUpdateRange(kFirstCustomTool, kFirstCustomTool + 15,
                   [this](plat::CommandUi& ui) { OnUpdateCustomTool(ui); });
    MapUpdate(32834, [this](plat::CommandUi& ui) {
        ui.Enable(customTools_.Get(0) != nullptr);
        ui.SetCheck(IsBarVisible(kCustomToolsBar) ? 1 : 0);
    });
    MapUpdate(32835, [this](plat::CommandUi& ui) {
        ui.Enable(true);
        ui.SetCheck(IsBarVisible(kDocToolsBar) ? 1 : 0);
    });
    MapUpdate(32972, [this](plat::CommandUi& ui) {
        ui.Enable(true);
        ui.SetCheck(IsBarVisible(kDesignManagerBar) ? 1 : 0);
    });
    for (uint32_t barId : PcbBarCommands()) {
        // These three have their handlers above. For 32834 the difference matters: it is enabled
        // only with a tool in slot 0, whereas this loop enables without a condition.
        if (barId == 32834 || barId == 32835 || barId == 32972) {
            continue;
        }
        MapUpdate(barId, [this, barId](plat::CommandUi& ui) {
            ui.Enable(true);
            ui.SetCheck(IsBarVisible(barId) ? 1 : 0);
        });
    }
    // Adds the custom tools to the menu that holds item 32919, the first time this item is updated
    // with tools loaded. Afterwards the entry 39001 is found in the menu, and the handler leaves
    // it alone.
    MapUpdate(32919, [this](plat::CommandUi& ui) {
        ui.Enable(customTools_.Get(0) != nullptr);
        plat::Menu* bar = MenuBar();
        size_t position = 0;
        plat::Menu* menu = bar != nullptr ? bar->FindMenuOf(32919, &position) : nullptr;
        // Entry 39001 marks the work as done and exists only if slot 0 is filled. With slot 0
        // empty, tools from other slots would be inserted again at each update, hence the second
        // test of that slot.
        if (menu == nullptr || menu->FindCommand(kFirstCustomTool) != nullptr ||
            customTools_.Get(0) == nullptr) {
            return;
        }
        // Each insertion returns the place for the next to follow: if the separator reports 5, the
        // first tool is inserted at 6. Empty slots leave no gap.
        size_t at = menu->InsertSeparator(position + 1);
        for (int32_t slot = 0; slot < CustomTool::kMaxTools; ++slot) {
            if (const CustomTool* tool = customTools_.Get(slot)) {
                at = menu->InsertCommand(at + 1, kFirstCustomTool + slot, tool->GetMenuText());
            }
        }
    });
}

// The first matching branch sets the mark or text, then the enable rule is applied to every id.
// The command of the current tool comes first, so its check mark wins over the branches below.
void PcbMainFrame::OnUpdateCommand(plat::CommandUi& ui) {
    const uint32_t id = ui.CommandId();
    PcbConfigMgr* config = GetPcbConfigMgr();
    if (static_cast<int32_t>(id) == GetCurrentToolCommand()) {
        ui.SetCheck(1);
    } else if (id == 32867 || id == 32868) {
        // The two items act as a pair on one value: 0 checks 32867, 1 checks 32868, and any other
        // value leaves both unchecked.
        ui.SetCheck(config != nullptr && config->routeChoice7563 == (id == 32867 ? 0 : 1));
    } else if (id == 32869 || id == 32994 || id == 32992 || id == 32993) {
        // 32869 shows the same flag as 32994, so both items carry the same mark.
        const uint8_t* flag = config != nullptr ? RouteFlag(*config, id == 32869 ? 32994 : id)
                                                : nullptr;
        ui.SetCheck(flag != nullptr && *flag != 0 ? 1 : 0);
    } else if (id == 32914 && TheEnvironment != nullptr) {
        ui.SetText(LoadResString(2429));
    } else if (id >= 32988 && id <= 32991 && !routeListFocus_ && config != nullptr) {
        OnRouteList(id);
    } else if (id == 32864 || id == 32865 || id == 32866 || id == 32926 || id == 32931 ||
               id == 32932) {
        ui.SetCheck(0);
    }
    ui.Enable(IsCommandEnabled(id));
}

// Looks for the value in list->values and selects the entry with the same index, so the two arrays
// have to stay parallel: a value found at index 2 shows entries[2].
void PcbMainFrame::OnRouteList(uint32_t listId) {
    // The route bar's lists show the configuration's values; a value out of range leaves them.
    PcbConfigMgr* config = GetPcbConfigMgr();
    int32_t* value = config != nullptr ? RouteValue(*config, listId) : nullptr;
    const AdvancedRouteBar::List* list = AdvancedRouteBar::FindList(listId);
    if (value == nullptr || list == nullptr || routeBar_ == nullptr) {
        return;
    }
    for (size_t i = 0; i < list->values.size(); ++i) {
        if (list->values[i] == *value) {
            routeBar_->SelectEntry(listId, list->entries[i]);
        }
    }
}

void PcbMainFrame::OnUpdateCustomTool(plat::CommandUi& ui) {
    // The reverse of the numbering in LoadCustomTools: 39003 gives slot 2. The mapped range starts
    // at 39001, so the subtraction cannot fall below zero.
    const int32_t slot = static_cast<int32_t>(ui.CommandId() - kFirstCustomTool);
    const CustomTool* tool = GetCustomTool(slot);
    ui.Enable(tool != nullptr);
    if (tool != nullptr) {
        ui.SetText(tool->GetMenuText());
    }
}

// The steps after the sheet run however it was closed, as its result is not looked at. The tool
// hears of the layers before the observers are flushed, so changes it reports to them can go out
// in the same flush.
void PcbMainFrame::OnLayers() {
    LayersPropertySheet sheet(this);
    sheet.RunModal();
    if (TheViewMgr != nullptr) {
        TheViewMgr->RequestRedraw();
    }
    if (Tool* tool = CurrentTool()) {
        tool->OnLayersChanged();
    }
    if (CurrentDesign != nullptr) {
        CurrentDesign->FlushObservers();
    }
}

void PcbMainFrame::OnCloseDesign() {
    Send(plat::kMsgCommand, plat::PackCommand(plat::kCommandFileClose));
}

// Without a grid or a tool there is nothing to object to and the answer is true. messageId is
// written only together with false, so callers must not read it after true.
bool PcbMainFrame::GridSuitsTool(uint32_t& messageId) const {
    GridMngr* grid = CurrentDesign != nullptr ? CurrentDesign->gridMngr : nullptr;
    Tool* tool = CurrentTool();
    if (grid == nullptr || tool == nullptr) {
        return true;
    }
    // Checked from the general to the particular: one step for both directions, then even steps,
    // then the origin. Only the first objection is reported.
    if (!tool->AcceptsNonUniformGrid() && !grid->IsActiveGridUniform()) {
        messageId = kMsgGridNotSingle;
        return false;
    }
    if (!tool->AcceptsOddGrid()) {
        if (!grid->AreActiveGridStepsEven()) {
            messageId = kMsgGridNotEven;
            return false;
        }
        // The origin counts only outside the absolute mode, so an odd origin does not matter while
        // an absolute grid is active.
        if (!grid->IsAbsoluteMode() && !grid->IsOriginEven()) {
            messageId = kMsgOriginNotEven;
            return false;
        }
    }
    return true;
}

void PcbMainFrame::OnGrids() {
    GridMngr* grid = CurrentDesign != nullptr ? CurrentDesign->gridMngr : nullptr;
    Tool* tool = CurrentTool();
    if (grid == nullptr) {
        return;
    }
    // Without a current tool there are no restrictions, and the dialog is told that both
    // non-uniform and odd grids are acceptable.
    PcbOptionsGridsDlg dialog(grid, tool == nullptr || tool->AcceptsNonUniformGrid(),
                              tool == nullptr || tool->AcceptsOddGrid());
    dialog.RunModal();
    if (PcbEnvironment* environment = ThePcbEnvironment()) {
        // The dialog may have changed the grid, and the line width can depend on it; it is
        // refreshed before the redraw.
        environment->RefreshWidthFromGrid(grid);
    }
    grid->RedrawIfChanged();
}

// Moves to the next grid of the list in the given direction, 1 or -1, that the current tool
// accepts, passing over unsuitable ones. If none fits, the grid from the start is active again at
// the end. Outside the absolute mode or with an empty list nothing happens.
void PcbMainFrame::StepGrid(int32_t direction) {
    GridMngr* grid = CurrentDesign != nullptr ? CurrentDesign->gridMngr : nullptr;
    if (grid == nullptr || !grid->IsAbsoluteMode() || grid->GetGridCount() == 0) {
        return;
    }
    const int32_t count = grid->GetGridCount();
    const int32_t start = grid->GetAbsoluteGrid();
    // Steps 1 to count - 1 visit each other grid once and do not come back to the starting one.
    // With a single grid the loop does not run.
    for (int32_t step = 1; step < count; ++step) {
        // The remainder of a negative number is negative in C++, so count is added and the
        // remainder taken again. With 4 grids, going back from 0 gives -1, then 3; going forward
        // from 3 gives 4, then 0.
        const int32_t index = ((start + direction * step) % count + count) % count;
        // The candidate has to be made active before the test, because GridSuitsTool examines the
        // active grid. If it does not suit, the starting grid is put back, and the message id is
        // dropped without telling the user.
        grid->SetAbsoluteGrid(index);
        uint32_t messageId = 0;
        if (GridSuitsTool(messageId)) {
            break;
        }
        grid->SetAbsoluteGrid(start);
    }
    if (PcbEnvironment* environment = ThePcbEnvironment()) {
        environment->RefreshWidthFromGrid(grid);
    }
    grid->RedrawIfChanged();
}

void PcbMainFrame::OnNextWidth(bool next) {
    if (TheEnvironment == nullptr) {
        return;
    }
    next ? TheEnvironment->NextLineWidth() : TheEnvironment->PreviousLineWidth();
}

void PcbMainFrame::OnCycleRouteOption(uint32_t commandId) {
    PcbConfigMgr* config = GetPcbConfigMgr();
    if (config == nullptr) {
        return;
    }
    switch (commandId) {
        case 32988:
            CycleRouteMode(true);
            break;
        case 32989:
            config->StepObstacleMode();
            break;
        case 32990:
            config->StepPushLevel();
            break;
        case 32991:
            config->StepGlossLevel();
            break;
        default:
            break;
    }
}

// Turns any value but 0 into 0 and 0 into 1, so a flag that held another number is normalised by
// the first toggle.
void PcbMainFrame::OnToggleRouteOption(uint32_t commandId) {
    PcbConfigMgr* config = GetPcbConfigMgr();
    uint8_t* flag = config != nullptr ? RouteFlag(*config, commandId) : nullptr;
    if (flag == nullptr) {
        return;
    }
    // Tested before the flag changes: without a board on show the command leaves the option as it
    // was.
    if (commandId == 32994 && (CurrentDesign == nullptr || CurrentView == nullptr)) {
        return;
    }
    *flag = *flag != 0 ? 0 : 1;
    // This option changes what is drawn, so the view is invalidated; the other flags are switched
    // without a redraw.
    if (commandId == 32994 && CurrentView != nullptr) {
        CurrentView->InvalidateArea(nullptr, true);
    }
}

// The counterpart of OnRouteList: finds the entry and stores the value with the same index. An
// entry that is not in the list leaves the option unchanged, but the focus goes back to the view
// all the same.
void PcbMainFrame::OnRouteListChoice(uint32_t listId, uint32_t entryId) {
    PcbConfigMgr* config = GetPcbConfigMgr();
    int32_t* value = config != nullptr ? RouteValue(*config, listId) : nullptr;
    const AdvancedRouteBar::List* list = AdvancedRouteBar::FindList(listId);
    if (value == nullptr || list == nullptr) {
        return;
    }
    for (size_t i = 0; i < list->entries.size(); ++i) {
        if (list->entries[i] == entryId) {
            *value = list->values[i];
        }
    }
    // Has to follow the loop, so that the check finds the newly chosen mode in the configuration.
    if (listId == 32989) {
        CheckObstacleListChoice();
    }
    // The choice made, the keys go to the board again.
    if (CurrentView != nullptr) {
        plat::SetFocus(CurrentView);
    }
}

// OnUpdateCommand reads this flag. Without it, an idle update would set the list back to the
// stored value while the user is still moving through its entries.
void PcbMainFrame::OnRouteListFocus(bool focused) {
    routeListFocus_ = focused;
}

uint32_t PcbMainFrame::GetRouteListSelection(uint32_t listId) const {
    // Also 0 when the route bar has not been created, so callers need no test of their own for
    // that.
    return routeBar_ != nullptr ? routeBar_->SelectedEntry(listId) : 0;
}
