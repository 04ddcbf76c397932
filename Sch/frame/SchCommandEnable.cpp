// The enable rule of the schematic frame's commands (the print preview, the file commands,
// what every other command needs, the print region tool, then the rule of each id), and the
// frame's reading of the program's state that the rule takes.
#include "Sch/frame/SchCommandEnable.h"

#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/frame/SchMainFrame.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/events/EventRecordMgr.h"
#include "cmn/shell/CommandIdSets.h"
#include "cmn/select/Clipbrd.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/view/AView.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/Tool.h"

namespace {

// Decides which commands of the frame are enabled, in two halves. CurrentCommandState gathers the
// program's state into a plain struct, and IsSchCommandEnabled answers from that struct alone,
// going from the broadest conditions down to ById. UpdateCommandUi takes one snapshot for a whole
// update pass, and IsCommandEnabled uses it while it exists, or reads the state afresh otherwise.
// The search for documentation objects stays out of the snapshot and runs for the one command that
// depends on it.
constexpr int32_t kSelectKind = 1;
constexpr int32_t kTool10 = 10;
constexpr int32_t kPrintRegionKind = 39;

using cmdid::In;
using cmdid::OneOf;

bool HasEverything(const SchCommandState& s) {
    return s.hasEnvironment && s.hasView && s.hasDesign && s.hasSelectTool && s.hasNetMgr &&
           s.hasEcoMgr && s.hasClipboard;
}

// An allow list: while this tool is current, an id not named here is disabled, whereas ById
// enables the ids it does not name.
bool WithRegionTool(uint32_t id, const SchCommandState& s) {
    if (id == 32773) {
        return !s.busy;
    }
    return In(id, 32887, 32889) || id == 32999 || id == 57668 || In(id, 32805, 32812);
}

bool NotBusyCommand(uint32_t id) {
    return OneOf(id, {32769, 32794, 32848, 32865, 32866, 32868, 32873, 32895, 33066, 57648}) ||
           In(id, 32771, 32773) || In(id, 32775, 32782) || In(id, 33045, 33053) ||
           In(id, 33056, 33059) || In(id, 33061, 33063) || In(id, 33068, 33070) ||
           In(id, 33073, 33078) || In(id, 57616, 57631);
}

// The rule of an id; true for ids it does not list.
bool ById(uint32_t id, const SchCommandState& s) {
    const bool busy = s.busy;
    const bool select = s.toolKind == kSelectKind;
    // Objects count as a selection only while the select tool is current: three selected objects
    // under tool 10 give false here.
    const bool selection = select && s.selectedCount > 0;
    const bool idleSelect = select && !s.selectDragging;
    const bool nets = s.hasNets;
    const bool netCount = s.netCount > 0;
    const bool tool10 = s.toolKind == kTool10;

    // The tests run in order and the first match decides, so an id added to a range here never
    // reaches a later, stricter rule.
    if (OneOf(id, {32797, 32798}) || In(id, 32805, 32814) || In(id, 32823, 32831) ||
        In(id, 32833, 32836)) {
        return true;
    }
    if (NotBusyCommand(id)) {
        return !busy;
    }
    if (OneOf(id, {32784, 32785, 32804, 32863, 32881, 33034})) {
        return select && !busy;
    }
    if (OneOf(id, {32787, 32859}) || In(id, 32791, 32793)) {
        return selection && !busy;
    }
    if (OneOf(id, {32783, 32788, 32799, 32800})) {
        // A selection of nothing but bus entries is refused while the select tool is not dragging.
        // Two bus entries at rest give false; a bus entry together with a symbol gives true, as
        // long as no operation is in progress.
        return selection && !busy && !(s.selectionAllBusEntries && idleSelect);
    }
    if (id == 32786) {
        return selection && idleSelect && !busy;
    }
    if (id == 32789 || id == 32790) {
        return selection && idleSelect && s.selectionAllComponents && !busy;
    }
    if (id == 32840) {
        return selection && !busy && s.selectionAllTables;
    }
    if (id == 32841) {
        // hasTableObjects is not filled by CurrentCommandState; IsCommandEnabled sets it for this
        // id before the rule runs.
        return !busy && s.hasTableObjects;
    }
    if (id == 32801 || id == 32880) {
        return s.clipboardHasData && select && !busy;
    }
    if (id == 32802) {
        return s.canUndo && !busy;
    }
    if (id == 32803) {
        return s.canRedo && !busy;
    }
    if (id == 32796) {
        // This group asks whether the net set has a first member, while the netCount rules below
        // ask for the size of its table. The two are kept apart because they can differ.
        return nets && select && !busy;
    }
    if (OneOf(id, {32870, 32946, 33035, 33036, 33065})) {
        return nets && !busy;
    }
    if (OneOf(id, {32795, 32864, 33037})) {
        return netCount && select && !busy;
    }
    if (OneOf(id, {32860, 32862, 32871, 32872})) {
        return netCount && !busy;
    }
    if (id == 32867) {
        return s.ecoHasChanges && !busy;
    }
    if (In(id, 32882, 32885) || id == 33032) {
        return !busy && s.recorderIdle;
    }
    if (id == 32861) {
        return !busy && !(s.hasCursorObject && s.cursorShape == 8);
    }
    if (id == 32842) {
        // A running operation blocks this command under tool 10 or the select tool; under another
        // tool it stays enabled even when busy.
        return !(busy && (tool10 || select));
    }
    if (OneOf(id, {32843, 32844, 33038, 33039}) || In(id, 32837, 32839) ||
        In(id, 57649, 57651)) {
        // Looser than the rule above: a busy select tool does not block these.
        return !(busy && tool10);
    }
    if (id == 32815) {
        // Needs exactly one selected object, and looks at neither the current tool nor the busy
        // flag.
        return s.selectedCount == 1 && s.selectedComponentType == 3;
    }
    if (id == 32816) {
        return s.selectedCount == 1 && s.selectedComponentType == 4;
    }
    if (id == 32822) {
        return !s.pickingGridOrigin;
    }
    return true;
}

}  // namespace

bool IsSchCommandEnabled(uint32_t commandId, const SchCommandState& state) {
    // Print preview comes first, so that one command remains whatever else the state says.
    if (state.printPreview) {
        return commandId == 32782;
    }
    // Tested before HasEverything so that these two work with no design open. In that case the
    // state keeps its defaults, tool kind 1 and not busy, and both are enabled.
    if (commandId == 32768 || commandId == 32770) {
        return !state.busy && state.toolKind != kPrintRegionKind;
    }
    if (!HasEverything(state)) {
        return false;
    }
    if (state.toolKind == kPrintRegionKind) {
        return WithRegionTool(commandId, state);
    }
    return ById(commandId, state);
}

// The program's state as the rule reads it.
namespace {

// An empty selection answers false, although the loop alone would say true; otherwise commands for
// an all-table selection would light up with nothing selected. To test for a single kind, pass it
// twice.
bool AllOfKinds(const std::vector<DrawObj*>& objects, int32_t first, int32_t second) {
    if (objects.empty()) {
        return false;
    }
    for (const DrawObj* object : objects) {
        if (object->GetKind() != first && object->GetKind() != second) {
            return false;
        }
    }
    return true;
}

// The component type behind a selected symbol or pin; -1 for anything else.
int32_t ComponentTypeOf(const DrawObj* object) {
    const CmpInst* component = nullptr;
    if (object->GetKind() == ObjKind::kSymbol) {
        component = static_cast<const Symbol*>(object)->GetComponent();
    } else if (object->GetKind() == ObjKind::kPin) {
        component = static_cast<const Pin*>(object)->GetComponent();
    }
    return component != nullptr ? component->componentType : -1;
}

// The same id that ById tests against hasTableObjects; the two must stay equal, or the rule would
// read a value that was never filled in.
constexpr uint32_t kCmdInsertTableOfDocs = 32841;

// Some sheet holds a table, a stack-up diagram or another documentation object (58 to 66).
bool HasDocumentationObjects(const SchDesign& design) {
    if (design.layerMgr == nullptr) {
        return false;
    }
    // The array is passed without a length, so the closing 0 has to stay last.
    static const int32_t kKinds[] = {58, 59, 60, 61, 62, 63, 64, 65, 66, 0};
    for (Layer* layer : design.layerMgr->GetLayers()) {
        if (layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter iter(layer->GetLocator());
        // One hit is enough, so the walk ends at the first sheet that has such an object. Its full
        // cost falls on designs that have none.
        if (iter.StartAll(kKinds) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

SchCommandState SchMainFrame::CurrentCommandState() const {
    SchCommandState s;
    s.printPreview = IsInPrintPreview();
    SchDesign* design = CurrentSchDesign();
    SchNetMgr* nets = design != nullptr ? design->GetSchNetMgr() : nullptr;
    Clipboard* clipboard = TheClipboard();
    // The has... fields default to true, so each of them must be assigned before the early return
    // below; one left out would pass as present.
    s.hasEnvironment = TheEnvironment != nullptr;
    s.hasView = CurrentView != nullptr;
    s.hasDesign = design != nullptr;
    s.hasSelectTool = design != nullptr && design->selectTool != nullptr;
    s.hasNetMgr = nets != nullptr;
    s.hasEcoMgr = design != nullptr && design->ecoMgr != nullptr;
    s.hasClipboard = clipboard != nullptr;
    if (design == nullptr) {
        return s;
    }
    Tool* tool = design->GetCurrentTool();
    // A design without a current tool gives kind 0, which fails the select tests, whereas no
    // design at all leaves the default of 1.
    s.toolKind = tool != nullptr ? tool->GetKind() : 0;
    s.busy = design->IsCurrentToolActive();
    if (design->selectTool != nullptr) {
        std::vector<DrawObj*> selection;
        GetDesignHooks().GetSelection(design->selectTool, selection);
        s.selectedCount = static_cast<int32_t>(selection.size());
        s.selectDragging = GetMainFrameHooks().IsSelectToolBusy(design->selectTool);
        s.selectionAllBusEntries = AllOfKinds(selection, ObjKind::kBusEntry, ObjKind::kBusEntry);
        s.selectionAllComponents = AllOfKinds(selection, ObjKind::kPattern, ObjKind::kSymbol);
        s.selectionAllTables = AllOfKinds(selection, ObjKind::kDrawTable, ObjKind::kDiagram);
        s.selectedComponentType = selection.size() == 1 ? ComponentTypeOf(selection[0]) : -1;
    }
    s.clipboardHasData = clipboard != nullptr && clipboard->IsFormatAvailable();
    if (nets != nullptr) {
        s.canUndo = nets->GetUndoMgr().CanUndo();
        s.canRedo = nets->GetUndoMgr().CanRedo();
        // Two questions that differ: a member in the set, and the size of its table.
        s.hasNets = nets->First() != nullptr;
        s.netCount = nets->GetCount();
    }
    s.ecoHasChanges = design->ecoMgr != nullptr && design->ecoMgr->HasPendingEcos();
    s.recorderIdle = TheEventRecorder == nullptr || TheEventRecorder->IsIdle();
    s.hasCursorObject = CurrentView != nullptr && CurrentView->cursorObject != nullptr;
    s.cursorShape = design->cursorShape;
    s.pickingGridOrigin = design->gridMngr != nullptr && design->gridMngr->IsPickingOrigin();
    return s;
}

bool SchMainFrame::IsCommandEnabled(uint32_t commandId) {
    // A copy, since hasTableObjects may be changed below for this one question without touching
    // the shared snapshot.
    SchCommandState state = passState_ ? *passState_ : CurrentCommandState();
    // A walk over every sheet, asked only for the one command that needs it: the menus ask
    // every id at each idle update.
    if (commandId == kCmdInsertTableOfDocs) {
        if (passState_ && passTableObjects_) {
            state.hasTableObjects = *passTableObjects_;
        } else if (const SchDesign* design = CurrentSchDesign()) {
            state.hasTableObjects = HasDocumentationObjects(*design);
        }
        if (passState_) {
            // A negative answer is kept as well, so the sheets are walked at most once per pass.
            passTableObjects_ = state.hasTableObjects;
        }
    }
    return IsSchCommandEnabled(commandId, state);
}

void SchMainFrame::UpdateCommandUi() {
    // The snapshot must exist before the base class starts asking and be gone afterwards. If it
    // were kept, later calls to IsCommandEnabled would answer from an outdated state. Changes made
    // during the pass itself are not seen until the next one.
    passState_ = CurrentCommandState();
    AMainFrame::UpdateCommandUi();
    passState_.reset();
    passTableObjects_.reset();
}
