// The board frame's selection commands.
#define ZASSERT_SOURCE "Pcb/SelCommands"

#include "Pcb/select/SelectCommands.h"

#include <vector>

#include "Pcb/select/ModNet.h"
#include "Pcb/select/PcbSelTl.h"
#include "Pcb/select/ViewCompDlg.h"
#include "cmn/database/Design.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/select/MeasTool.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/HighlightTool.h"
#include "gen/Assert.h"
#include "platform/framework/MessageBox.h"

namespace {

// The kind of the component cluster tool, whose properties are the selection's too.
constexpr int32_t kClusterToolKind = 35;

// Null means either no current design or a selection tool of another type. A caller that got a
// tool may therefore use CurrentDesign without testing it again.
PcbSelectTool* BoardSelectTool() {
    Design* design = CurrentDesign;
    return design != nullptr ? dynamic_cast<PcbSelectTool*>(design->selectTool) : nullptr;
}

}  // namespace

bool RunComponentCommand(uint32_t id) {
    // The orientation kind of each of 32975 to 32980.
    constexpr int32_t kKinds[] = {2, 3, 4, 5, 0, 1};
    PcbSelectTool* tool = BoardSelectTool();
    // Stricter than the other commands: having the tool is not enough, it must also be the current
    // one.
    if (tool == nullptr || CurrentDesign->GetCurrentTool() != tool) {
        return false;
    }
    if (id == 32981) {
        tool->SwapComponents();
    } else if (id >= 32975 && id <= 32980) {
        // The range test above keeps the index within the six entries: 32975 takes entry 0, which
        // is kind 2, and 32980 takes entry 5, which is kind 1.
        tool->OrientComponents(kKinds[id - 32975]);
    } else {
        return false;
    }
    return true;
}

bool RunSelectAll() {
    PcbSelectTool* tool = BoardSelectTool();
    if (tool == nullptr) {
        return false;
    }
    tool->SelectAll();
    return true;
}

bool RunSelectHighlighted() {
    PcbSelectTool* tool = BoardSelectTool();
    if (tool == nullptr) {
        return false;
    }
    tool->SelectHighlighted();
    return true;
}

// False is returned only when a tool is missing. Once both are there the command counts as
// handled, even if it opens nothing.
bool RunObjectProperties() {
    PcbSelectTool* tool = BoardSelectTool();
    Tool* current = CurrentDesign != nullptr ? CurrentDesign->GetCurrentTool() : nullptr;
    if (tool == nullptr || current == nullptr) {
        return false;
    }
    if (current->GetKind() != SelectTool::kSelectKind && current->GetKind() != kClusterToolKind) {
        return true;
    }
    // Properties need a selection and a tool in state 0, otherwise the user just hears a beep.
    if (tool->GetSelectedCount() == 0 || tool->GetState() != 0) {
        plat::Beep();
        return true;
    }
    tool->Properties();
    return true;
}

bool RunClearSelection() {
    PcbSelectTool* tool = BoardSelectTool();
    if (tool == nullptr) {
        return false;
    }
    // The selection is emptied before the event goes out, so observers that react to it do not
    // work from the old one.
    tool->DeselectAll(false, true, nullptr);
    if (ObserverMgr* observers = CurrentDesign->GetObserverMgr()) {
        observers->Notify(new ObjectSelectionChangedEvent(nullptr));
        observers->Flush();
    }
    return true;
}

bool RunHighlightSelection(bool on) {
    PcbSelectTool* tool = BoardSelectTool();
    if (tool == nullptr) {
        return false;
    }
    const std::vector<DrawObj*> objects = tool->GetSelection().ToVector();
    HighlightTool highlight;
    // The answer is the highlight tool's own result, not a plain true as in the other commands.
    return on ? highlight.HighlightSelectionCurrent(objects, GetHighlightTopic())
              : highlight.UnhighlightSelection(objects, GetHighlightTopic());
}

bool RunUnhighlightAll() {
    // A current design is enough here, because no selection is read.
    if (CurrentDesign == nullptr) {
        return false;
    }
    HighlightTool highlight;
    return highlight.UnhighlightAll(GetHighlightTopic());
}

bool RunViewComponents(plat::Window* parent) {
    if (BoardSelectTool() == nullptr) {
        return false;
    }
    ViewCompDlg dialog(parent);
    dialog.RunModal();
    // This runs after the modal loop whatever its result was, while the dialog object still holds
    // its state.
    dialog.ZoomToComponent();
    return true;
}

bool RunModifyNets(plat::Window* parent) {
    PcbSelectTool* tool = BoardSelectTool();
    if (tool == nullptr) {
        return false;
    }
    ModifyNetDlg dialog({}, parent);
    dialog.LoadSelectedNetNames();
    dialog.RunModal();
    dialog.JumpToNode();
    // The status text can name the net of a selected object, so it is rebuilt after the dialog
    // that may have changed nets.
    tool->ShowSelectionStatus();
    return true;
}

Tool* NewMeasureTool() {
    // The object comes from a plain new, so the receiver has to take ownership.
    return new MeasureTool();
}
