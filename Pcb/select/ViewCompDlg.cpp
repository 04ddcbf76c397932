// The view component dialog.
#define ZASSERT_SOURCE "Pcb/ViewCompDlg"

#include "Pcb/select/ViewCompDlg.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/Design.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/dialogs/TitleTipListBox.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/HighlightTool.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"

namespace {

constexpr uint32_t kViewNoMemoryMessage = 5115;
constexpr uint32_t kEntryMessage = 5095;
constexpr uint32_t kMacroCommand = 7648;
constexpr uint32_t kMacroArgument = 7649;
// Counted in chars of the name string. RefDesOf applies it wherever a designator is read from an
// object, so list entries and later look-ups are cut at the same place.
constexpr size_t kRefDesLimit = 30;
constexpr int32_t kCenterMode = 2;
// These buttons work on any number of chosen rows. kGoTo is left out because it needs exactly one,
// so code that switches the buttons has to handle it separately.
constexpr uint32_t kSelectionButtons[] = {ViewCompDlg::kHighlight, ViewCompDlg::kHighlightNets,
                                          ViewCompDlg::kProperties, ViewCompDlg::kUnhighlight,
                                          ViewCompDlg::kUnhighlightNets};

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char above 127 can become.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Filling the list and finding a selected component's row must both go through this function and
// then Upper. A 34-character name is listed by its first 30, and searching with the full name
// would compare a different text.
std::string RefDesOf(const DrawObj* component) {
    return component->GetNameString().substr(0, kRefDesLimit);
}

// Gives null both without a current design and for a design without a net manager, so callers need
// a single test. The design is looked up on each call and no pointer to it is kept.
NetMgr* Nets() {
    Design* design = CurrentDesign;
    return design != nullptr ? design->netMgr : nullptr;
}

}  // namespace

ViewCompDlg::ViewCompDlg(plat::Window* parent) : ADialog(kTemplateId, parent) {}

// The order matters: SelectFromDesign looks for rows that FillList must have added, and
// UpdateButtons counts the rows that SelectFromDesign has selected.
bool ViewCompDlg::OnInitControls() {
    MakeListNaturalSorted(kList);
    list_ = TitleTipListBox::Attach(*this, kList);
    FillList();
    SelectFromDesign();
    UpdateButtons();
    return true;
}

// Rebuilds the rows and storedNames_ together, because FindComponent translates a row's text
// through the map. A component written as "r12a" gives the row "R12A" and the map pair "R12A" to
// "r12a". Without a net manager both stay empty.
void ViewCompDlg::FillList() {
    ListReset(kList);
    storedNames_.clear();
    NetMgr* nets = Nets();
    if (nets == nullptr) {
        return;
    }
    for (DrawObj* component = nets->FirstComponent(); component != nullptr;
         component = nets->NextComponent()) {
        const std::string refDes = RefDesOf(component);
        // A component without a designator gets no row, since a row is tied to its component by
        // text alone.
        if (refDes.empty()) {
            continue;
        }
        const std::string entry = Upper(refDes);
        storedNames_.emplace(entry, refDes);
        ListAddString(kList, entry.c_str(), nullptr);
    }
}

// A text missing from storedNames_ goes to the net manager unchanged, so callers may also pass a
// designator the list does not hold. An empty text gives null without a search.
DrawObj* ViewCompDlg::FindComponent(const std::string& entry) const {
    NetMgr* nets = Nets();
    if (nets == nullptr || entry.empty()) {
        return nullptr;
    }
    // The entry is shown in capitals; the board knows the designator as it was written.
    const auto stored = storedNames_.find(entry);
    const std::string& refDes = stored != storedNames_.end() ? stored->second : entry;
    return nets->FindComponent(refDes.c_str());
}

// Only adds row selections and clears none, so it relies on FillList having just emptied the list.
// Selected objects that are not components have no row here and are passed over.
void ViewCompDlg::SelectFromDesign() {
    SelectTool* tool = CurrentSelectTool();
    if (tool == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    for (const DrawObj* object : tool->GetSelection()) {
        if (object->GetKind() != ObjKind::kPattern) {
            continue;
        }
        const std::string entry = Upper(RefDesOf(object));
        int32_t row = -1;
        // Rows are found by text because the list is sorted and a row number says nothing about
        // the order in which the net manager returned the components. The row starts at -1, so a
        // search that finds nothing selects nothing.
        if (ListFindString(kList, -1, entry.c_str(), &row) && row >= 0) {
            ListSetSel(kList, true, row);
        }
    }
}

// With no row selected everything is off, with one row everything is on, and with three rows all
// but kGoTo are on. Call it after each change of the list's selection made in code.
void ViewCompDlg::UpdateButtons() {
    const int32_t selected = ListGetSelCount(kList);
    EnableItem(kGoTo, selected == 1);
    for (uint32_t id : kSelectionButtons) {
        EnableItem(id, selected > 0);
    }
}

// Serves two callers: ApplySelection passes false to write the rows back to the design, and the
// properties button passes true to open the properties on them as well. The flag also decides
// whether an unreadable row shows a message or only asserts.
void ViewCompDlg::SelectChosenInDesign(bool openProperties) {
    SelectTool* tool = CurrentSelectTool();
    const int32_t count = ListGetSelCount(kList);
    if (count > 0 && tool != nullptr) {
        std::vector<int32_t> rows(static_cast<size_t>(count));
        // The rows are fetched and their number compared before the design's selection is touched,
        // so a failure here leaves that selection as it was.
        if (ListGetSelItems(kList, count, rows.data()) != count) {
            ErrorBox(kButtonsOk, kViewNoMemoryMessage, this);
            return;
        }
        // Clearing first makes the chosen rows replace the design's selection instead of adding to
        // it.
        tool->DeselectAll(false, true, nullptr);
        for (int32_t row : rows) {
            std::string text;
            if (!ListGetTextString(kList, row, text)) {
                if (openProperties) {
                    ErrorBox(kButtonsOk, kEntryMessage, this);
                } else {
                    ZASSERT_FAILED();
                }
                // Stops at the first row that fails. Components of earlier rows stay selected, and
                // with openProperties set the properties are still opened.
                break;
            }
            DrawObj* component = FindComponent(text);
            if (component == nullptr) {
                ZASSERT_FAILED();
                break;
            }
            component->SetSelected(true);
            tool->Select(component, nullptr);
        }
    }
    if (openProperties) {
        if (tool == nullptr) {
            ZASSERT_FAILED();
            return;
        }
        tool->Properties();
        // The properties may have changed designators or the selection, so rows, map and buttons
        // are all built again, in the same order as in OnInitControls.
        FillList();
        SelectFromDesign();
        UpdateButtons();
    }
}

// The selection is written before the event is sent, so an observer that reads the selection finds
// the new one. Each way of closing handled in OnControlCommand comes through here.
void ViewCompDlg::ApplySelection() {
    SelectChosenInDesign(false);
    Design* design = CurrentDesign;
    ObserverMgr* observers = design != nullptr ? design->GetObserverMgr() : nullptr;
    if (observers == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    observers->Notify(new ObjectSelectionChangedEvent(nullptr));
    observers->Flush();
}

// Returns false when the entry has no component, otherwise what the highlighter reports. Both
// directions use the current highlight topic.
bool ViewCompDlg::HighlightComponent(bool on, const std::string& entry) {
    DrawObj* component = FindComponent(entry);
    if (component == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    HighlightTool highlighter;
    return on ? highlighter.HighlightObjectCurrent(component, GetHighlightTopic())
              : highlighter.UnhighlightObject(component, GetHighlightTopic());
}

// Works through the component's pads, so a net that reaches several pads is handled once for each.
// With pads on nets 0, 5 and 5, the first is skipped and net 5 is passed to the highlighter twice.
bool ViewCompDlg::HighlightComponentNets(bool on, const std::string& entry) {
    auto* pattern = dynamic_cast<Pattern*>(FindComponent(entry));
    NetMgr* nets = Nets();
    if (pattern == nullptr || nets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    HighlightTool highlighter;
    for (PadVia* pad : pattern->Pads()) {
        if (pad == nullptr || pad->GetKind() != ObjKind::kPad) {
            ZASSERT_FAILED();
            // A bad pad is skipped and the rest go on, whereas a net index without a net below
            // ends the whole run with false. Nets handled before that keep their new state.
            continue;
        }
        if (pad->GetNetIndex() == 0) {
            continue;
        }
        Net* net = nets->GetNet(pad->GetNetIndex());
        if (net == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        if (on) {
            highlighter.HighlightNetCurrent(net, GetHighlightTopic());
        } else {
            highlighter.UnhighlightNet(net, GetHighlightTopic());
        }
    }
    return true;
}

// Does the part of the zoom that needs the list entry, while the dialog is still open: it makes
// the component's layer current and keeps its reference point. ZoomToComponent later needs only
// that point, not the component.
bool ViewCompDlg::PrepareZoom(const std::string& entry) {
    if (entry.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    DrawObj* component = FindComponent(entry);
    if (component == nullptr) {
        return false;
    }
    Design* design = CurrentDesign;
    if (design == nullptr || design->layerMgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The layer is switched only when it differs, so going to a component on the current layer
    // causes no layer change.
    if (component->GetLayer() != design->layerMgr->GetCurrentLayerNumber()) {
        design->layerMgr->SetCurrentLayer(component->GetLayer(), 1);
    }
    ZASSERT(TheViewMgr != nullptr);
    component->GetReferencePoint(zoomPoint_);
    zoomPending_ = true;
    return true;
}

void ViewCompDlg::RecordMacro(const std::string& refDes) {
    ShellHooks& shell = GetShellHooks();
    if (!shell.IsMacroRecording()) {
        return;
    }
    shell.MacroWriteCommand(LoadResString(kMacroCommand));
    shell.MacroWriteParam(LoadResString(kMacroArgument), refDes);
    shell.MacroEndLine();
}

// Does nothing unless PrepareZoom succeeded, so the caller can call it after any way of closing.
// The view is centred before the cursor moves, because a board point's place on the screen depends
// on the view.
void ViewCompDlg::ZoomToComponent() {
    if (!zoomPending_) {
        return;
    }
    if (TheViewMgr != nullptr) {
        TheViewMgr->CenterOn(zoomPoint_, kCenterMode);
    }
    WarpCursorTo(zoomPoint_);
}

// The command is one of the four highlight buttons' ids. The first two cases act on the
// components, so the default stands for kHighlightNets and kUnhighlightNets; a new command sent
// here needs its own case.
void ViewCompDlg::ForEachSelected(uint32_t command) {
    const int32_t count = ListGetSelCount(kList);
    if (count <= 0) {
        return;
    }
    std::vector<int32_t> rows(static_cast<size_t>(count));
    if (ListGetSelItems(kList, count, rows.data()) != count) {
        return;
    }
    for (int32_t row : rows) {
        std::string text;
        if (!ListGetTextString(kList, row, text)) {
            ErrorBox(kButtonsOk, kEntryMessage, this);
            FocusItem(kList);
            // An unreadable row ends the loop. Rows before it have already been highlighted or
            // unhighlighted and stay so.
            return;
        }
        switch (command) {
            case kHighlight:
            case kUnhighlight:
                HighlightComponent(command == kHighlight, text);
                break;
            default:
                HighlightComponentNets(command == kHighlightNets, text);
                break;
        }
    }
}

bool ViewCompDlg::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    switch (id) {
        case kList:
            if (code == 1) {
                UpdateButtons();
            }
            return true;
        case kSelectNone:
            ListSelectRange(kList, false, 0, ListGetCount(kList));
            EnableItem(kGoTo, false);
            // The buttons are switched off directly, without a count, since no row is left
            // selected.
            for (uint32_t button : kSelectionButtons) {
                EnableItem(button, false);
            }
            return true;
        case kSelectAll:
            ListSelectRange(kList, true, 0, ListGetCount(kList));
            UpdateButtons();
            return true;
        case kHighlight:
        case kHighlightNets:
        case kUnhighlight:
        case kUnhighlightNets:
            ForEachSelected(id);
            return true;
        case kProperties:
            SelectChosenInDesign(true);
            return true;
        case kGoTo: {
            int32_t caret = -1;
            std::string text;
            // The tests run in this order because the text can only be read once the caret row is
            // known. On failure the dialog stays open with the focus back on the list.
            if (!ListGetCaret(kList, &caret) || !ListGetTextString(kList, caret, text) ||
                text.empty()) {
                ErrorBox(kButtonsOk, kEntryMessage, this);
                FocusItem(kList);
                return true;
            }
            // A failed preparation keeps the dialog open, before a macro line is written or the
            // design's selection changes.
            if (!PrepareZoom(text)) {
                return true;
            }
            const auto stored = storedNames_.find(text);
            // The macro gets the designator as the board stores it, for example "r12a" and not the
            // "R12A" shown in the list.
            RecordMacro(stored != storedNames_.end() ? stored->second : text);
            ApplySelection();
            EndModal(1);
            return true;
        }
        case plat::kIdOk:
            ApplySelection();
            EndModal(1);
            return true;
        // Cancel also writes the selection back; it differs from OK only in the modal result, 0
        // instead of 1. kGoTo ends with 1 like OK, so IsZoomPending is what tells those two apart.
        case plat::kIdCancel:
            ApplySelection();
            EndModal(0);
            return true;
        default:
            return true;
    }
}
