// The selection tool behind the design's, the main frame's, the port's and the shell's seams.
#define ZASSERT_SOURCE "cmn/SelSeams"

#include "cmn/select/SelectionSeams.h"

#include "cmn/database/Design.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/dialogs/APopupMenu.h"
#include "cmn/select/DragRect.h"
#include "cmn/select/ModText.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectMenu.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/AView.h"
#include "gen/Assert.h"
#include "platform/framework/Window.h"

namespace {

// Answers what the design, main frame, drawing objects, shell and text code ask through hook
// objects, mostly by turning to a design's selection tool. Tools arrive as base pointers and are
// narrowed by a dynamic cast, so null and a tool of another kind both count as having no selection
// tool. Constructing a SelectionSeams installs one hook object per asker and remembers what was
// installed before. The design and text hooks also link to their predecessors and pass on what
// they do not answer. Destroying the object puts the predecessors back.
SelectTool* AsSelectTool(Tool* tool) {
    return dynamic_cast<SelectTool*>(tool);
}

// The shell's rubber band drawn as the selection's rectangle is.
class DrawnDragFrame : public DragFrame {
public:
    DrawnDragFrame(const AppPoint& anchor, plat::Colour colour, int32_t style)
        : rect_(anchor.x, anchor.y, colour, style) {}
    void MoveCorner(const AppPoint& corner) override { rect_.MoveCorner(corner.x, corner.y); }
    // The edges go over as left, bottom, right, top: a box with left 10, top 80, right 50 and
    // bottom 20 gives GenRect(10, 20, 50, 80). The result is a value, so later corner moves do not
    // change it.
    GenRect GetRect() const override {
        const AppRect& box = rect_.GetBounds();
        return GenRect(box.left, box.bottom, box.right, box.top);
    }

private:
    DragRect rect_;
};

}  // namespace

SelectTool* SelectToolOf(Design* design) {
    return design != nullptr ? AsSelectTool(design->selectTool) : nullptr;
}

SelectTool* CurrentSelectTool() {
    // Reads CurrentDesign afresh at each call, so a result kept across a change of design would
    // belong to the old one.
    return SelectToolOf(CurrentDesign);
}

// What the selection does not answer goes on unchanged.
ObserverMgr* SelectionDesignHooks::CreateObserverMgr(Design* design) {
    // Next() falls back to the default hooks when nothing was installed before, so forwarding
    // needs no null check. Each plain forwarder matters: without it the base class version would
    // answer and the earlier hooks would be bypassed. A question newly added to DesignHooks needs
    // one too.
    return Next().CreateObserverMgr(design);
}
void SelectionDesignHooks::DeleteObserverMgr(ObserverMgr* mgr) {
    Next().DeleteObserverMgr(mgr);
}
NetClassMgr* SelectionDesignHooks::CreateNetClassMgr(Design* design, uint32_t buckets) {
    return Next().CreateNetClassMgr(design, buckets);
}
int32_t SelectionDesignHooks::GetFirstFreeNetClassIndex(NetClassMgr* mgr) {
    return Next().GetFirstFreeNetClassIndex(mgr);
}
void SelectionDesignHooks::DeleteNetClassMgr(NetClassMgr* mgr) {
    Next().DeleteNetClassMgr(mgr);
}
FieldMgr* SelectionDesignHooks::CreateFieldMgr(Design* design) {
    return Next().CreateFieldMgr(design);
}
void SelectionDesignHooks::DeleteFieldMgr(FieldMgr* mgr) {
    Next().DeleteFieldMgr(mgr);
}
void SelectionDesignHooks::SetFieldValue(FieldMgr* mgr, uint32_t fieldId, const char* value) {
    Next().SetFieldValue(mgr, fieldId, value);
}
bool SelectionDesignHooks::ReadFieldTable(FieldMgr* mgr, FileObj* stream) {
    return Next().ReadFieldTable(mgr, stream);
}
GridMngr* SelectionDesignHooks::CreateGridMngr(Design* design) {
    return Next().CreateGridMngr(design);
}
void SelectionDesignHooks::DeleteGridMngr(GridMngr* mgr) {
    Next().DeleteGridMngr(mgr);
}
bool SelectionDesignHooks::IsToolActive(Tool* tool) {
    return Next().IsToolActive(tool);
}
int32_t SelectionDesignHooks::GetToolMode(Tool* tool) {
    return Next().GetToolMode(tool);
}
int32_t SelectionDesignHooks::GetMacroState() {
    return Next().GetMacroState();
}
void SelectionDesignHooks::MacroWriteCommand(const char* text) {
    Next().MacroWriteCommand(text);
}
bool SelectionDesignHooks::MacroEndLine() {
    return Next().MacroEndLine();
}
void SelectionDesignHooks::ErrorBox(uint32_t messageId) {
    Next().ErrorBox(messageId);
}
void SelectionDesignHooks::ErrorBoxName(uint32_t messageId, const char* name) {
    Next().ErrorBoxName(messageId, name);
}
int32_t SelectionDesignHooks::WarningBox(uint32_t messageId) {
    return Next().WarningBox(messageId);
}
bool SelectionDesignHooks::HasMainWindow() {
    return Next().HasMainWindow();
}
void SelectionDesignHooks::RebuildTable(DrawObj* table) {
    Next().RebuildTable(table);
}
void SelectionDesignHooks::RegenerateDiagram(DrawObj* diagram) {
    Next().RegenerateDiagram(diagram);
}
void SelectionDesignHooks::RefreshTitleSheet(Layer* layer) {
    Next().RefreshTitleSheet(layer);
}
bool SelectionDesignHooks::AddObjectToDesign(NetMgr* mgr, DrawObj* obj) {
    return Next().AddObjectToDesign(mgr, obj);
}
bool SelectionDesignHooks::RemoveObjectFromDesign(NetMgr* mgr, DrawObj* obj) {
    return Next().RemoveObjectFromDesign(mgr, obj);
}
void SelectionDesignHooks::ClearUndoHistory() {
    Next().ClearUndoHistory();
}
void SelectionDesignHooks::RedrawAllViews() {
    Next().RedrawAllViews();
}
void SelectionDesignHooks::RefreshDesignPanels(Design* design) {
    Next().RefreshDesignPanels(design);
}
void SelectionDesignHooks::DropDesignPanels(Design* design) {
    Next().DropDesignPanels(design);
}

void SelectionDesignHooks::FlushObservers(ObserverMgr* mgr) {
    if (mgr != nullptr) {
        mgr->Flush();
    }
}

void SelectionDesignHooks::ResumeSelectTool(Tool* tool) {
    // Works through the base class without a cast, so a tool of another kind is resumed as well.
    if (tool != nullptr) {
        tool->Resume();
    }
}

void SelectionDesignHooks::SuspendSelectTool(Tool* tool) {
    if (tool != nullptr) {
        tool->Suspend();
    }
}

void SelectionDesignHooks::GetSelection(Tool* selectTool, std::vector<DrawObj*>& out) {
    if (SelectTool* tool = AsSelectTool(selectTool)) {
        // Replaces the contents of out rather than appending. Without a selection tool out keeps
        // what the caller had in it, so a caller that reuses a vector has to clear it first.
        out = tool->GetSelection().ToVector();
    }
}

void SelectionDesignHooks::ClearSelection(Tool* selectTool) {
    if (SelectTool* tool = AsSelectTool(selectTool)) {
        tool->DeselectAll(false, true, nullptr);
    }
}

bool SelectionDesignHooks::Select(Tool* selectTool, DrawObj* obj) {
    SelectTool* tool = AsSelectTool(selectTool);
    // Unlike the neighbouring calls, which let a missing tool pass quietly, this one asserts, for
    // a null object too, and reports false.
    if (tool == nullptr || obj == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The flag on the object may have been set by the caller before the tool holds the object. A
    // set flag therefore does not mean there is nothing to do; it only picks the way the object
    // joins.
    if (obj->IsSelected()) {
        return tool->Select(obj, nullptr);
    }
    return tool->AddToSelection(obj, false, nullptr);
}

bool SelectionDesignHooks::Deselect(Tool* selectTool, DrawObj* obj) {
    SelectTool* tool = AsSelectTool(selectTool);
    // False covers both a missing selection tool and a tool that did not deselect the object.
    return tool != nullptr && tool->Deselect(obj);
}

void SelectionDesignHooks::UpdateSelectionFrame(Tool* selectTool) {
    if (SelectTool* tool = AsSelectTool(selectTool)) {
        tool->UpdateSelectionFrame();
    }
}

bool SelectionFrameHooks::CanUndo(Design* design) {
    // The tests run left to right, so a design without a net manager simply has nothing to undo.
    return design != nullptr && design->netMgr != nullptr && design->netMgr->GetUndoMgr().CanUndo();
}

bool SelectionFrameHooks::CanRedo(Design* design) {
    return design != nullptr && design->netMgr != nullptr && design->netMgr->GetUndoMgr().CanRedo();
}

int32_t SelectionFrameHooks::CountNets(Design* design) {
    if (design == nullptr || design->netMgr == nullptr) {
        return 0;
    }
    // Kept by the set, so that the command state can ask at every update.
    return design->netMgr->MemberCount();
}

int32_t SelectionFrameHooks::CountComponents(Design* design) {
    return design != nullptr && design->netMgr != nullptr ? design->netMgr->GetComponentCount() : 0;
}

bool SelectionFrameHooks::IsSelectToolBusy(Tool* selectTool) {
    SelectTool* tool = AsSelectTool(selectTool);
    // Any state but kIdle counts as busy, so a state added to the tool is covered without a change
    // here.
    return tool != nullptr && tool->GetState() != SelectTool::kIdle;
}

void SelectionFrameHooks::CommitPendingText(Tool* textTool) {
    // The check comes first because placing ends in a button release on the tool; with an empty
    // dialog string that release must not happen.
    if (textTool != nullptr && textTool->HasPendingText()) {
        textTool->PlaceFromDialog();
    }
}

bool SelectionFrameHooks::RunSelectPopupCommand(Tool* selectTool, uint32_t itemId) {
    SelectTool* tool = AsSelectTool(selectTool);
    return tool != nullptr && tool->OnPopupCommand(static_cast<int32_t>(itemId));
}

std::unique_ptr<DragFrame> SelectionShellHooks::CreateDragRect(const AppPoint& anchor,
                                                               plat::Colour colour, int32_t style) {
    // The caller owns the frame.
    return std::make_unique<DrawnDragFrame>(anchor, colour, style);
}

bool GetCurrentSelectionBounds(GenRect& bounds) {
    SelectTool* tool = CurrentSelectTool();
    // Without a selection tool bounds is left as it was, so it may be read only after a true
    // result.
    return tool != nullptr && tool->GetSelectionBounds(bounds);
}

void HideCurrentCursorFeedback() {
    if (AView* view = CurrentView) {
        view->ShowCursorFeedback(false);
    }
}

void SelectionObjectHooks::InvalidateViewRect(AView* view, const plat::DevRect& rect, bool erase) {
    if (view != nullptr) {
        // A local copy in the framework's rectangle type; its address is good only for the
        // duration of the call.
        const plat::Rect area{rect.left, rect.top, rect.right, rect.bottom};
        view->InvalidateArea(&area, erase);
    }
}

APopupMenu* SelectionObjectHooks::CreateObjectMenu(const uint32_t* stringIds) {
    // Ownership leaves the smart pointer here, so the receiver of the raw pointer has to delete
    // the menu.
    return MakeSelectMenu(stringIds).release();
}

bool SelectionObjectHooks::ShowViewCursor(AView* view, bool show) {
    // The cursor belongs to the whole application, so only the current view may switch it. Any
    // other view, or null, gets its own request back with nothing changed: asking with true
    // returns true.
    if (view == nullptr || view != CurrentView) {
        return show;
    }
    return SetAppCursorShown(show);
}

int32_t SelectionTextHooks::RunTextDialog(MorvelText* prototype, bool selectionMode) {
    if (selectionMode || prototype == nullptr) {
        return Next().RunTextDialog(prototype, selectionMode);
    }
    ModifyTextDlg dialog(prototype, ModifyTextDlg::kModeDefaults, nullptr);
    const int32_t result = dialog.RunModal();
    // Every result that does not confirm the dialog is folded into 0, so callers can test for zero
    // alone.
    return ADialog::IsConfirmed(result) ? result : 0;
}

void SelectionTextHooks::ShowTextDialogModeless(std::unique_ptr<MorvelText> prototype,
                                                std::vector<std::unique_ptr<MorvelText>> clones) {
    SelectTool* tool = CurrentSelectTool();
    // A missing tool asserts, while a null prototype returns quietly. The texts were passed by
    // value, so they are freed on each early return.
    if (tool == nullptr || prototype == nullptr) {
        ZASSERT(tool != nullptr);
        return;
    }
    // One at a time: a second request brings the open one forward.
    if (auto* open = dynamic_cast<plat::Window*>(tool->GetDialog())) {
        open->Show(plat::kShowNormal);
        plat::SetFocus(open);
        // The open dialog receives nothing of the new prototype and clones, which are destroyed on
        // return.
        return;
    }
    // The dialog gets the raw pointer first and the ownership in the next call. Moving the
    // unique_ptr does not move the text, so the pointer stays valid, but get() has to come before
    // the move.
    auto* dialog = new ModifyTextDlg(prototype.get(), ModifyTextDlg::kModeSelection, tool);
    dialog->TakeShownText(std::move(prototype));
    dialog->LoadTexts(std::move(clones));
    // Registered before the window is created, so the tool already knows its dialog during
    // creation.
    tool->SetDialog(dialog);
    if (!dialog->CreateModeless(true)) {
        // Undoes the registration before the delete, so that the tool is not left pointing at a
        // destroyed dialog.
        tool->SetDialog(nullptr);
        delete dialog;
        return;
    }
    // The selection tool waits on the dialog: headless it is answered at once.
    dialog->AnswerModelessHeadless();
}

SelectionSeams::SelectionSeams() {
    // Each setter stores the address of a member and returns the hooks it displaced. The link to
    // the predecessor can therefore be set only afterwards, and this object must stay where it is
    // while installed.
    previousDesign_ = SetDesignHooks(&design_);
    design_.SetNext(previousDesign_);
    previousFrame_ = SetMainFrameHooks(&frame_);
    previousObjects_ = SetDrawObjShellHooks(&objects_);
    previousShell_ = SetShellHooks(&shell_);
    previousTexts_ = SetTextHooks(&texts_);
    texts_.SetNext(previousTexts_);
}

SelectionSeams::~SelectionSeams() {
    // Put back only while these hooks are still the installed ones; hooks set over them later stay
    // in place. The shell's are treated the same way.
    if (&GetTextHooks() == &texts_) {
        SetTextHooks(previousTexts_);
    }
    if (&GetShellHooks() == &shell_) {
        SetShellHooks(previousShell_);
    }
    // These three go back without such a test, so nested installations have to be undone last
    // made, first destroyed.
    SetDrawObjShellHooks(previousObjects_);
    SetMainFrameHooks(previousFrame_);
    SetDesignHooks(previousDesign_);
}
