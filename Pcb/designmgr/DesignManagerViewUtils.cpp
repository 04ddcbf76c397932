// Board actions of the design manager lists.
#include "Pcb/designmgr/DesignManagerViewUtils.h"

#include <algorithm>
#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/placement/ClusterTool.h"
#include "cmn/database/DrawObj.h"
#include "cmn/dialogs/SolidColorPicker.h"
#include "cmn/nets/Net.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/Tool.h"
#include "gen/Assert.h"

namespace {

// Carries out the design manager lists' commands on the board. The net commands take net names,
// resolve each one through FindNet and pass over a name that finds no net with an assert, so the
// other nets are still changed. They repaint the view once, after the last net, and the two colour
// commands also mark the design modified. StartClusterTool instead works on board objects: it
// builds a fresh selection with the selection tool and only then starts the cluster tool.
constexpr int32_t kSelectToolKind = 1;
constexpr int32_t kSelectCommand = 32816;

// Folds every failure into null: no design, no net manager, an unknown name, or a net that is not
// a PcbNet. Callers therefore need only one test.
PcbNet* FindNet(PcbDesign* design, const std::string& name) {
    if (design == nullptr || design->netMgr == nullptr) {
        return nullptr;
    }
    return dynamic_cast<PcbNet*>(design->netMgr->FindNet(name.c_str()));
}

// Without a board view (a board being read, a test) there is nothing to repaint.
void RepaintView() {
    if (CurrentView != nullptr) {
        CurrentView->InvalidateArea(nullptr, true);
    }
}

// The hide, mark and show commands differ only in the two values passed here, so each call sets
// both the display and the mark of a net, and no state of an earlier command is left behind.
void SetConnections(PcbDesign* design, const std::vector<std::string>& nets, int32_t shown,
                    bool marked) {
    for (const std::string& name : nets) {
        PcbNet* net = FindNet(design, name);
        if (net == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        net->SetConnectionDisplay(static_cast<uint8_t>(shown));
        net->SetConnectionsMarked(marked);
    }
    RepaintView();
}

}  // namespace

// Answers true on every path, also when there is no selection tool or the cluster tool does not
// start, so the result does not tell whether clustering began.
bool StartClusterTool(PcbDesign* design, const std::vector<DrawObj*>& objects, int32_t mode) {
    ZASSERT(design != nullptr);
    SelectTool* tool = SelectToolOf(design);
    if (tool == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    // The tool is switched only when another one is current. Without a main frame the switch is
    // skipped, but the selection below is still built on the tool.
    if (design->GetCurrentTool() != tool && TheMainFrame != nullptr) {
        TheMainFrame->SetTool(tool, kSelectCommand);
    }
    // The old selection must go first, or its objects would be clustered together with the ones
    // passed in.
    tool->DeselectAll(false, true, nullptr);
    for (DrawObj* object : objects) {
        if (object == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        // An object that already reports itself selected is not added again.
        if (!object->IsSelected()) {
            tool->AddToSelection(object, false, nullptr);
        }
    }
    tool->UpdateSelectionFrame();
    // With nothing selected, as for an empty list, no cluster tool is made and only the focus
    // moves.
    if (tool->GetSelectedCount() > 0) {
        if (CurrentView != nullptr && CurrentView->GetPort() != nullptr) {
            // The cursor goes to the middle of the visible world window. The shift halves the sum
            // and rounds down: left 100 and right 301 give 401 >> 1, which is 200.
            const GenRect& window = CurrentView->GetPort()->worldWindow;
            WarpCursorTo(AppPoint((window.left + window.right) >> 1,
                                  (window.bottom + window.top) >> 1));
        }
        // A tool that does not start is not installed and goes here.
        auto cluster = std::make_unique<ClusterTool>();
        // A started tool has to outlive this block, so release() gives up ownership without
        // deleting it.
        if (cluster->Start(mode)) {
            cluster.release();
        }
    }
    if (CurrentView != nullptr) {
        plat::SetFocus(CurrentView);
    }
    return true;
}

void HideNetConnections(PcbDesign* design, const std::vector<std::string>& nets) {
    SetConnections(design, nets, 0, false);
}

// Marking also hides: the display value is 0 as for hiding, and only the mark differs. Showing
// clears the mark again.
void MarkNetConnections(PcbDesign* design, const std::vector<std::string>& nets) {
    SetConnections(design, nets, 0, true);
}

void ShowNetConnections(PcbDesign* design, const std::vector<std::string>& nets) {
    SetConnections(design, nets, 1, false);
}

// The first net found sets the proposal, which is 0 when it has no colour of its own. A later net
// with a different own colour turns it to 0, and there it stays: 0xFF, 0xFF00, 0xFF gives 0xFF,
// then 0, then 0. A later net without its own colour leaves the proposal as it is.
uint32_t ProposedNetColor(PcbDesign* design, const std::vector<std::string>& nets) {
    bool first = true;
    uint32_t proposal = 0;
    for (const std::string& name : nets) {
        PcbNet* net = FindNet(design, name);
        if (net == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        if (first) {
            proposal = net->HasNetColor() ? net->GetNetColor() : 0;
            first = false;
        } else if (net->HasNetColor() && net->GetNetColor() != proposal) {
            proposal = 0;
        }
    }
    return proposal;
}

void ChooseNetColor(PcbDesign* design, const std::vector<std::string>& nets) {
    // Tested before the picker opens, so no dialog appears when there is nothing to colour.
    if (nets.empty() || design == nullptr || design->netMgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const uint32_t proposal = ProposedNetColor(design, nets);
    // The picker answers the colour it was given when the user cancels.
    const uint32_t chosen = PickSolidColor(proposal, -1, -1, nullptr);
    // An answer equal to the proposal leaves the nets, the modified state and the view untouched.
    if (chosen == proposal) {
        return;
    }
    for (const std::string& name : nets) {
        if (PcbNet* net = FindNet(design, name)) {
            net->SetNetColor(chosen);
        } else {
            ZASSERT_FAILED();
        }
    }
    design->SetModified();
    RepaintView();
}

void ClearNetColor(PcbDesign* design, const std::vector<std::string>& nets) {
    if (nets.empty() || design == nullptr || design->netMgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    for (const std::string& name : nets) {
        if (PcbNet* net = FindNet(design, name)) {
            net->ClearNetColor();
        } else {
            ZASSERT_FAILED();
        }
    }
    design->SetModified();
    RepaintView();
}

// Looks the net up in the current board, since no design is passed. Nodes that are not a PadVia,
// and pads without an owning pattern, add nothing.
void CollectNetComponents(const std::string& name, std::vector<DrawObj*>& objects) {
    PcbNet* net = FindNet(CurrentPcbDesign(), name);
    if (net == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    for (DrawObj* node = net->FirstNode(); node != nullptr; node = net->NextNode()) {
        auto* pad = dynamic_cast<PadVia*>(node);
        DrawObj* owner = pad != nullptr ? static_cast<DrawObj*>(pad->ownerPattern) : nullptr;
        // The search covers what the vector held on entry too, so calls for several nets can share
        // one vector and still list a component once, even if it has three pads on a net.
        if (owner != nullptr && std::find(objects.begin(), objects.end(), owner) == objects.end()) {
            objects.push_back(owner);
        }
    }
}

bool IsCurrentToolBusy() {
    return CurrentDesign != nullptr && CurrentDesign->IsCurrentToolActive();
}

// False without a design or a current tool, and also while the selection tool is in the middle of
// an action.
bool IsSelectToolIdle() {
    Tool* tool = CurrentDesign != nullptr ? CurrentDesign->GetCurrentTool() : nullptr;
    return tool != nullptr && tool->GetKind() == kSelectToolKind && !IsCurrentToolBusy();
}
