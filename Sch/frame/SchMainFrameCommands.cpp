// The schematic frame's command table: its own handlers, the editing commands it takes and
// ignores, the commands it leaves to the application, the bars it shows and hides, the update
// handlers, and the tool commands it re-issues and records.
#include <string>

#include "Sch/designmgr/SchDesignManagerView.h"
#include "Sch/designmgr/SchDesignPanels.h"
#include "platform/framework/DockPanel.h"
#include "Sch/document/SchDesign.h"
#include "Sch/app/SchEnvironment.h"
#include "Sch/document/SchDesign.h"
#include "Sch/frame/SchCommandTables.h"
#include "Sch/dialogs/KeyboardMouseSheet.h"
#include "Sch/dialogs/OptionsGridsDlg.h"
#include "Sch/dialogs/SchSelectionMaskDlg.h"
#include "Sch/dialogs/ViewPart.h"
#include "Sch/frame/SchMainFrame.h"
#include "Sch/highlight/SchHighlightTool.h"
#include "Sch/netdialogs/EditNetDlg.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/options/CfgOptn.h"
#include "Sch/options/SchDesInfoSht.h"
#include "Sch/options/SchDesignRulesSheet.h"
#include "Sch/options/SchOptionsSheet.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/print/SchPrintRegionTool.h"
#include "Sch/print/SchProut.h"
#include "Sch/sheets/SheetsPropertySheet.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/macros/Macro.h"
#include "cmn/nets/UndoMgr.h"
#include "cmn/rulesdialogs/NtClsDlg.h"
#include "cmn/select/MeasTool.h"
#include "cmn/select/SelTool.h"
#include "cmn/shell/CustomTool.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/StatusLine.h"
#include "cmn/shell/UserGuide.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/CurText.h"
#include "cmn/variants/VariantsMgr.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/HighlightTool.h"
#include "cmn/view/Tool.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "platform/framework/ChildArrangement.h"
#include "platform/framework/CommandUi.h"
#include "platform/framework/Document.h"
#include "platform/framework/Menu.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/ToolBar.h"

namespace {

constexpr uint32_t kMacroToolCommand = 7030;
constexpr uint32_t kMenuTextOf32875 = 2429;
constexpr uint32_t kCustomToolsMenuCommand = 32877;
constexpr uint32_t kCustomReportsCommand = 32946;
// Tool kinds the commands tell apart.
constexpr int32_t kClusterToolKind = 35;
constexpr int32_t kPrintRegionToolKind = 39;
// The tool commands that select nothing of their own: the editing tools the viewer ignores.
constexpr uint32_t kFirstIgnoredTool = 32823;
constexpr uint32_t kLastIgnoredTool = 32837;
constexpr uint32_t kPassOnTool = 32871;

// Reads the global design at the moment of the call, so a caller that has just run a dialog or
// switched tools gets the tool that is current then. Null without a design; callers test the
// result before use.
Tool* CurrentTool() {
    return CurrentDesign != nullptr ? CurrentDesign->GetCurrentTool() : nullptr;
}

// The design holds its select tool under a more general type, hence the cast. No design, no select
// tool and a tool of another type come back alike as null, so one test is enough for callers.
SelectTool* DesignSelectTool() {
    return CurrentDesign != nullptr ? dynamic_cast<SelectTool*>(CurrentDesign->selectTool)
                                    : nullptr;
}

// Without a select tool the list is empty rather than an error, so the highlight handlers can pass
// the result on unchecked. The entries are plain pointers to the design's objects: use them at
// once, and do not keep them across an edit or a close.
std::vector<DrawObj*> SelectedObjects() {
    SelectTool* select = DesignSelectTool();
    return select != nullptr ? select->GetSelection().ToVector() : std::vector<DrawObj*>();
}

void RedrawAll() {
    if (TheViewMgr != nullptr) {
        TheViewMgr->RequestRedraw();
    }
}

}  // namespace

// A handler's bool tells whether the command was taken; false leaves it to the application.
// Handlers given to MapCommand return nothing, so a command whose outcome can be false, such as
// measure or the hierarchy check, is mapped as a range of one id with MapCommandRange. The lambdas
// run long after this method has returned: they look up the current design when the command
// arrives and must not capture locals by reference.
void SchMainFrame::MapCommands() {
    for (const SchIdRange& range : SchEditorCommandRanges()) {
        MapCommandRange(range.first, range.last, [this](uint32_t) {
            OnEditorCommand();
            return true;
        });
    }
    for (uint32_t id : SchPassedOnCommands()) {
        MapCommandRange(id, id, [](uint32_t) { return false; });
    }
    // The bar id is captured by value, because the loop variable is gone when the command runs.
    // Visibility is read at that time too, which makes each command a toggle.
    for (uint32_t barId : SchBarCommands()) {
        MapCommand(barId, [this, barId] { ShowToolBar(barId, !IsBarVisible(barId)); });
    }
    // A custom tool's command does nothing; its menu item and button show its text.
    MapCommandRange(kFirstCustomTool, kLastCustomTool, [](uint32_t) { return true; });
    // Help Topics opens the installed user's guide; the editor's other help commands do
    // nothing here.
    MapCommand(32888, [this] { ShowUserGuide(this); });
    for (uint32_t id : {57667u, 57669u, 57670u, 57671u}) {
        MapCommand(id, [this] { OnEditorCommand(); });
    }
    // Sent on as the framework's own file close command, so closing from here takes the same path
    // as a close the framework issues itself.
    MapCommand(kCmdCloseDesign,
               [this] { Send(plat::kMsgCommand, plat::PackCommand(plat::kCommandFileClose)); });
    MapCommand(kCmdPrint, [this] { OnPrint(); });
    MapCommand(kCmdOptions, [this] { RunSchOptionsCommand(this); });
    // The design's rules and its net classes, on the shared dialogs.
    MapCommand(SchDesignRulesSheet::kCommandId, [this] {
        if (CurrentDesign != nullptr) {
            SchDesignRulesSheet sheet(this);
            sheet.RunModal();
        }
    });
    MapCommandRange(ConfigureOptionsDlg::kCommandId, ConfigureOptionsDlg::kCommandId,
                    [this](uint32_t) { return RunConfigureCommand(this); });
    MapCommand(32852, [this] {
        if (CurrentDesign != nullptr) {
            NetClassDlg dialog(this, 1, NetClassDlg::kTemplateId);
            dialog.RunModal();
        }
    });
    // The design's custom reports, chosen, made and written in their dialog.
    MapCommand(kCustomReportsCommand, [] {
        // A design may be without a variants manager, so both pointers are tested.
        if (CurrentDesign != nullptr && CurrentDesign->GetVariantsMgr() != nullptr) {
            CurrentDesign->GetVariantsMgr()->ShowCustomReports();
        }
    });
    MapCommand(SchDesignInfoSheet::kCommandId, [this] {
        if (CurrentDesign != nullptr) {
            SchDesignInfoSheet sheet(CurrentDesign, this);
            sheet.RunModal();
        }
    });
    // The placed parts, and the view centred on the one jumped to once the dialog is gone.
    MapCommand(32795, [this] {
        if (CurrentDesign != nullptr) {
            ViewPart dialog(this);
            dialog.RunModal();
            // Needs the dialog object still alive but its modal run over, hence the call between
            // RunModal and the end of the scope.
            dialog.AfterRun();
        }
    });
    // The temporary sheet lives to the end of the full statement, which covers the whole modal
    // run.
    MapCommand(32847, [this] { KeyboardMouseSheet(this).RunModal(); });
    MapCommand(SchSelectionMaskDlg::kCommandId, [this] { RunSchSelectionMask(this); });
    MapCommand(32786, [] {
        Tool* tool = CurrentTool();
        SelectTool* select = DesignSelectTool();
        // Properties come from the design's select tool even while the kind 35 tool is the current
        // one. With another tool in use, such as measure, the command is taken and nothing opens.
        if (select != nullptr && tool != nullptr &&
            (tool->GetKind() == Tool::kSelectKind || tool->GetKind() == kClusterToolKind)) {
            select->Properties();
        }
    });
    MapCommand(32791, [] {
        if (SelectTool* select = DesignSelectTool()) {
            select->DeselectAll(false, true, nullptr);
        }
    });
    MapCommand(kCmdHighlight, [this] { HighlightSelection(0); });
    MapCommand(kCmdUnhighlight, [this] { UnhighlightSelection(0); });
    // Unlike the two commands above, this one does not look at the selection; an open design is
    // enough.
    MapCommand(kCmdUnhighlightAll, [] {
        if (CurrentDesign != nullptr) {
            SchHighlightTool().UnhighlightAll(GetHighlightTopic());
        }
    });
    MapCommand(kCmdEditNets, [this] { OnEditNets(); });
    MapCommandRange(kCmdMeasure, kCmdMeasure, [this](uint32_t) { return OnMeasure(); });
    MapCommand(kCmdSelectMode, [this] { ActivateSelectTool(); });
    MapCommand(32804, [] {
        if (SelectTool* select = DesignSelectTool()) {
            select->SelectAll();
        }
    });
    MapCommand(32842, [this] { GlobalCurTextDlg(this).RunModal(); });
    MapCommand(kCmdGrids, [this] { OnGrids(); });
    MapCommand(kCmdSheets, [this] { OnSheets(); });
    MapCommandRange(kCmdCheckHierarchy, kCmdCheckHierarchy,
                    [this](uint32_t) { return OnCheckHierarchy(); });
    MapCommandRange(kCmdSaveAsText, kCmdSaveAsText, [this](uint32_t) { return OnSaveAsText(); });
    MapCommand(32897, [this] { OnSwitchFocus(); });
    // The design manager panel's pages and modes act only while the active design's panel is
    // visible.
    MapCommandRange(DesignManagerView::kCmdPartsPage, DesignManagerView::kCmdSelectMode,
                    [this](uint32_t id) {
                        // The panel is looked up on each command, because it belongs to the design
                        // that is active then. Both the panel and the bar that docks it must be
                        // visible, since a panel can be shown inside a hidden bar.
                        SchDesignManagerView* panel = SchDesignPanels::Find(CurrentSchDesign());
                        if (panel != nullptr && panel->IsVisible() &&
                            designManagerBar_ != nullptr && designManagerBar_->IsVisible()) {
                            panel->RunFrameCommand(id);
                        }
                        // True even when the panel was hidden and nothing ran, so the command goes
                        // no further.
                        return true;
                    });
    MapCommand(kCmdCoordinateField, [this] {
        if (statusLine_ != nullptr) {
            statusLine_->FocusCoordinates();
        }
    });
    MapCommand(33002, [this] { StepGrid(true); });
    MapCommand(33003, [this] { StepGrid(false); });
    // Both sheet commands share one private message and differ only in its parameter: 0 steps
    // forward, 1 steps back. The stepping itself stays in that message's handler.
    MapCommand(kCmdNextSheet, [this] { Post(kMsgStepSheet, kStepNext); });
    MapCommand(kCmdPreviousSheet, [this] { Post(kMsgStepSheet, kStepPrevious); });
    MapCommand(33006, [] {
        if (TheEnvironment != nullptr) {
            TheEnvironment->NextLineWidth();
        }
    });
    MapCommand(33007, [] {
        if (TheEnvironment != nullptr) {
            TheEnvironment->PreviousLineWidth();
        }
    });
    MapCommand(33021, [] {
        if (SchEnvironment* environment = TheSchEnvironment()) {
            environment->NextBusEntryStyle();
        }
    });
    // A second id for command 32812: it is posted again under that number, so both reach the same
    // handler.
    MapCommand(33029,
               [this] { Post(plat::kMsgCommand, plat::PackCommand(kCmdViewCommand32812)); });
    MapCommand(33034, [] {
        if (SelectTool* select = DesignSelectTool()) {
            select->SelectHighlighted();
        }
    });
}

// The first range, 32768 to 32999, also covers the custom tools menu command 32877, which gets its
// own handler further down. Check how the map settles such overlaps before changing the order
// here.
void SchMainFrame::MapUpdates() {
    MapUpdateRange(32768, 32999, [this](plat::CommandUi& ui) { OnUpdateCommand(ui); });
    MapUpdateRange(57616, 57631, [this](plat::CommandUi& ui) { OnUpdateCommand(ui); });
    // Select highlighted lies past the range; the select tool takes it only while it is idle.
    MapUpdate(33034, [this](plat::CommandUi& ui) { OnUpdateCommand(ui); });
    // The framework's window commands, under the frame's enabling rule.
    MapUpdateRange(plat::kCommandWindowNew, plat::kCommandWindowTile,
                   [this](plat::CommandUi& ui) { ui.Enable(IsCommandEnabled(ui.CommandId())); });
    MapUpdateRange(kFirstCustomTool, kLastCustomTool,
                   [this](plat::CommandUi& ui) { OnUpdateCustomTool(ui); });
    MapUpdate(kCustomToolsMenuCommand,
              [this](plat::CommandUi& ui) { OnUpdateCustomToolsMenu(ui); });
    for (uint32_t barId : SchBarCommands()) {
        MapUpdate(barId, [this, barId](plat::CommandUi& ui) {
            // The custom tools bar can be switched only when at least one tool is defined; the
            // other bars stay enabled.
            ui.Enable(barId != kCustomToolsBar || customTools_.Count() > 0);
            ui.SetCheck(IsBarVisible(barId) ? 1 : 0);
        });
    }
}

void SchMainFrame::OnUpdateCommand(plat::CommandUi& ui) {
    const uint32_t id = ui.CommandId();
    // The current tool's command is tested first and so wins over the special cases below. After
    // OnMeasure has set its tool with 32797, that is the item to carry the mark. The other
    // branches set the mark explicitly, so one left by an earlier tool is cleared.
    if (static_cast<int32_t>(id) == GetCurrentToolCommand()) {
        ui.SetCheck(1);
    } else if (id == 32822) {
        ui.SetCheck(CurrentView != nullptr && CurrentView->cursorObject != nullptr ? 1 : 0);
    } else if (id == 32875) {
        ui.SetText(LoadResString(kMenuTextOf32875));
        ui.SetCheck(0);
    } else {
        ui.SetCheck(0);
    }
    // Enabling does not depend on the branch taken above: a checked item can still be disabled.
    ui.Enable(IsCommandEnabled(id));
}

void SchMainFrame::OnUpdateCustomTool(plat::CommandUi& ui) {
    // Ids map to slots by offset: 39001 is slot 0 and 39016 is slot 15, the last one.
    const int32_t slot = static_cast<int32_t>(ui.CommandId() - kFirstCustomTool);
    const CustomTool* tool = customTools_.Get(slot);
    ui.Enable(tool != nullptr);
    if (tool != nullptr) {
        ui.SetText(tool->GetMenuText());
    } else if (plat::Menu* bar = MenuBar()) {
        // An item whose slot holds no tool is taken out of the menu instead of staying there
        // disabled.
        bar->RemoveCommand(ui.CommandId());
    }
}

// Below the custom tools command, a separator and one item per defined tool, added once.
void SchMainFrame::OnUpdateCustomToolsMenu(plat::CommandUi& ui) {
    OnUpdateCommand(ui);
    plat::Menu* bar = MenuBar();
    size_t position = 0;
    plat::Menu* menu = bar != nullptr ? bar->FindMenuOf(kCustomToolsMenuCommand, &position)
                                      : nullptr;
    // Update handlers run again and again, so an item already in the menu under 39001 means the
    // tools were added before. With no tools, not even the separator is inserted.
    if (menu == nullptr || customTools_.Count() == 0 ||
        menu->FindCommand(kFirstCustomTool) != nullptr) {
        return;
    }
    // The variable carries the position of the last insertion. With the custom tools command at
    // position 5, the separator goes in at 6 and the first tool at 7. Undefined slots leave no gap
    // in the menu, but ids still follow the slot: tools in slots 0 and 2 become neighbours with
    // ids 39001 and 39003.
    size_t at = menu->InsertSeparator(position + 1);
    for (int32_t slot = 0; slot < CustomTool::kMaxTools; ++slot) {
        if (const CustomTool* tool = customTools_.Get(slot)) {
            at = menu->InsertCommand(at + 1, kFirstCustomTool + static_cast<uint32_t>(slot),
                                     tool->GetMenuText());
        }
    }
}

// Measure passes on the result of OnMeasure, which is false without a design. The assertion at the
// end therefore expects both a known tool command and, for measure, an open design.
bool SchMainFrame::RunToolCommand(uint32_t commandId) {
    bool handled = false;
    if (commandId == kCmdMeasure) {
        handled = OnMeasure();
    } else if (commandId == kCmdSelectMode) {
        ActivateSelectTool();
        handled = true;
    } else if (commandId >= kFirstIgnoredTool && commandId <= kLastIgnoredTool) {
        OnEditorCommand();
        handled = true;
    } else if (commandId == kPassOnTool) {
        // The pass-on handler leaves the command to the application.
        handled = true;
    }
    ZASSERT(handled);
    return handled;
}

// The argument and the line end are written only if MacroWriteCommand accepted the command, so no
// argument is written without its command. Call this after the tool has been set, as the two tool
// switches below do.
void SchMainFrame::RecordToolCommand(uint32_t commandId) {
    // The command id goes to the argument writer, which writes nothing in this program.
    if (MacroWriteCommand(LoadResString(kMacroToolCommand))) {
        MacroWriteArgument(kMacroArgText, std::to_string(commandId));
        MacroEndLine();
    }
}

void SchMainFrame::ActivateSelectTool() {
    // Returning early when the select tool is already current keeps repeated calls from setting it
    // again and from adding macro lines for a switch that did not happen.
    if (CurrentDesign == nullptr || CurrentDesign->selectTool == nullptr ||
        CurrentDesign->GetCurrentTool() == CurrentDesign->selectTool) {
        return;
    }
    SetTool(CurrentDesign->selectTool, static_cast<int32_t>(kCmdSelectMode));
    RecordToolCommand(kCmdSelectMode);
}

// Reports true even when there was nothing to switch, and ignores its argument.
bool SchMainFrame::ReturnToSelectTool(int32_t) {
    ActivateSelectTool();
    return true;
}

bool SchMainFrame::OnMeasure() {
    if (CurrentDesign == nullptr) {
        return false;
    }
    // Each measure command starts a fresh tool, whereas select mode reuses the one the design
    // holds. The new tool is handed to SetTool and no pointer to it is kept here.
    SetTool(new MeasureTool(), static_cast<int32_t>(kCmdMeasure));
    RecordToolCommand(kCmdMeasure);
    return true;
}

bool SchMainFrame::OnUndo() {
    SchNetMgr* nets = CurrentSchNetMgr();
    if (CurrentDesign == nullptr || nets == nullptr) {
        return false;
    }
    // A tool in the middle of an operation may depend on the data an undo would change, so the
    // undo is refused with a beep.
    if (CurrentDesign->IsCurrentToolActive()) {
        plat::Beep();
        return false;
    }
    BeginWaitCursor();
    // The selection is dropped before the undo, so that it does not go on referring to objects the
    // undo changes or removes.
    if (SelectTool* select = DesignSelectTool()) {
        select->DeselectAll(false, true, nullptr);
    }
    // Beeps when there is no group to undo.
    nets->GetUndoMgr().Undo();
    EndWaitCursor();
    // The current tool is fetched only now, after the undo, and puts its prompt back. The result
    // is true even if there was no group to undo.
    if (Tool* tool = CurrentTool()) {
        tool->ShowPrompt();
    }
    return true;
}

// The argument is ignored. An empty selection is still passed to the highlight tool, whose answer
// becomes 1 or 0.
int32_t SchMainFrame::HighlightSelection(int32_t) {
    if (CurrentDesign == nullptr) {
        return 0;
    }
    return SchHighlightTool().HighlightSelectionCurrent(SelectedObjects(), GetHighlightTopic()) ? 1
                                                                                              : 0;
}

int32_t SchMainFrame::UnhighlightSelection(int32_t) {
    if (CurrentDesign == nullptr) {
        return 0;
    }
    return SchHighlightTool().UnhighlightSelection(SelectedObjects(), GetHighlightTopic()) ? 1 : 0;
}

// The print output dialog. Back from a region pick, the tool the pick replaced returns and the
// dialog opens the sheet setup on the setup sheet at once; a pick asked for in the dialog
// starts once it is gone.
void SchMainFrame::OnPrint() {
    if (GetSchPrintMgr(CurrentSchDesign()) == nullptr) {
        return;
    }
    // Must come before the current tool is read, because ending a pick can bring back the tool it
    // replaced. If the region tool is still current afterwards, the select tool takes over.
    const bool backFromPick = EndPrintRegionPick();
    Tool* tool = CurrentTool();
    if (tool != nullptr && tool->GetKind() == kPrintRegionToolKind) {
        // No tool was saved to go back to.
        ActivateSelectTool();
    }
    {
        // The inner block destroys the dialog before the region pick begins, leaving the view free
        // for the user to pick in.
        SchPrintOutputDlg dialog(backFromPick, this);
        dialog.RunModal();
    }
    BeginPrintRegionPick();
}

// The dialog can open the print output dialog, whose sheet setup may ask for a region pick: the
// pick starts once the dialog is gone, as after the print command.
void SchMainFrame::OnEditNets() {
    if (CurrentDesign == nullptr) {
        return;
    }
    EditNetDlg dialog(this);
    dialog.RunModal();
    // A redraw is requested only for real changes, while the jump, the region pick and the
    // selection status below follow in either case.
    if (dialog.IsChanged()) {
        RedrawAll();
    }
    dialog.JumpIfRequested();
    BeginPrintRegionPick();
    if (SelectTool* select = DesignSelectTool()) {
        select->ShowSelectionStatus();
    }
}

void SchMainFrame::OnGrids() {
    GridMngr* grid = CurrentDesign != nullptr ? CurrentDesign->gridMngr : nullptr;
    if (grid == nullptr) {
        return;
    }
    OptionsGridsDlg dialog(grid, this, false);
    dialog.RunModal();
    // The grid manager itself decides whether a redraw is due, so the way the dialog was closed
    // does not matter here.
    grid->RedrawIfChanged();
}

void SchMainFrame::OnSheets() {
    if (CurrentDesign == nullptr) {
        return;
    }
    SheetsPropertySheet sheet(this);
    // A cancelled sheet leaves the views alone. After a confirmed one the current tool also
    // refreshes its own dialog, which could otherwise show outdated values.
    if (ADialog::IsConfirmed(sheet.RunModal())) {
        RedrawAll();
        if (Tool* tool = CurrentTool()) {
            tool->RefreshDialog();
        }
    }
}

void SchMainFrame::StepGrid(bool next) {
    GridMngr* grid = CurrentDesign != nullptr ? CurrentDesign->gridMngr : nullptr;
    if (grid == nullptr) {
        return;
    }
    next ? grid->NextGrid(true, true) : grid->PreviousGrid(true, true);
    grid->RedrawIfChanged();
}

void SchMainFrame::OnSwitchFocus() {
    AView* view = CurrentView;
    if (view == nullptr) {
        return;
    }
    // The command toggles: from the view focus goes to the design manager panel if that can be
    // seen, and otherwise stays put. From anywhere else it goes to the view, and the cursor is
    // moved to the middle of the shown area.
    if (plat::FocusWindow() == view) {
        SchDesignManagerView* panel = SchDesignPanels::Find(CurrentSchDesign());
        if (panel != nullptr && panel->IsVisible() && designManagerBar_ != nullptr &&
            designManagerBar_->IsVisible()) {
            plat::SetFocus(panel);
        }
        return;
    }
    plat::SetFocus(view);
    if (const APort* port = view->GetPort()) {
        // The sums are formed in 64 bits because two large coordinates can overflow 32. With left
        // 2000000000 and right 2100000000 the sum is 4100000000, too big for int32_t, while the
        // midpoint 2050000000 fits again. The division drops the fraction towards zero.
        const GenRect& shown = port->worldWindow;
        WarpCursorTo(AppPoint(static_cast<int32_t>((int64_t{shown.left} + shown.right) / 2),
                              static_cast<int32_t>((int64_t{shown.bottom} + shown.top) / 2)));
    }
}
