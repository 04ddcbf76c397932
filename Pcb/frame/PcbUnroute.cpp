// The unroute commands: the routed copper of every net, of one chosen net, of the nets or the
// copper of the selection taken off the board in one batch, drawn as it goes.
#include <unordered_set>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/frame/PcbMainFrame.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/select/PcbSelTl.h"
#include "cmn/rulesdialogs/AddToNetDialog.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

namespace {

constexpr uint32_t kChooseNetTitle = 21652;

// Routed copper that the user has not marked: a via, line or arc of a net, neither selected
// nor highlighted.
bool IsUnroutable(const DrawObj* obj) {
    const int32_t kind = obj->GetKind();
    return obj->GetNetIndex() > 0 &&
           (kind == ObjKind::kVia || kind == ObjKind::kLine || kind == ObjKind::kArc) &&
           !obj->IsSelected() && obj->GetHighlight() == 0;
}

// One command's frame: drawing on the current port and a batch on the board's nets, closed in
// reverse order once the pending changes are done.
class UnrouteBatch {
public:
    explicit UnrouteBatch(PcbNetMgr& nets) : nets_(nets) {
        port_ = CurrentPort;
        drawing_ = port_ != nullptr && port_->BeginDraw();
        nets_.BeginBatch();
    }
    ~UnrouteBatch() {
        nets_.RefreshCopperPours();
        nets_.PostNetsChanged();
        nets_.EndBatch(false);
        if (drawing_) {
            port_->EndDraw();
        }
    }
    UnrouteBatch(const UnrouteBatch&) = delete;
    UnrouteBatch& operator=(const UnrouteBatch&) = delete;

    // Takes the object off the board once; false when it was gone already or is refused.
    bool Delete(DrawObj* obj) {
        if (!deleted_.insert(obj).second) {
            return false;
        }
        DrawObj* ref = obj;
        if (!nets_.UnplaceAndHide(ref)) {
            ZASSERT_FAILED();
            return false;
        }
        return true;
    }
    bool IsDeleted(DrawObj* obj) const { return deleted_.count(obj) != 0; }

    // Every unroutable member of the net leaves the board; the net's graph is built again.
    void UnrouteNet(PcbNet& net) {
        std::vector<DrawObj*> members;
        for (DrawObj* m = net.GetHead(); m != nullptr; m = m->GetNextInNet()) {
            if (IsUnroutable(m)) {
                members.push_back(m);
            }
        }
        for (DrawObj* m : members) {
            Delete(m);
        }
        net.RebuildConnections();
    }

private:
    PcbNetMgr& nets_;
    APort* port_ = nullptr;
    bool drawing_ = false;
    // The batch's undo group owns what was taken off: the pointers stay valid meanwhile.
    std::unordered_set<DrawObj*> deleted_;
};

PcbSelectTool* BoardSelection() {
    return CurrentDesign != nullptr ? dynamic_cast<PcbSelectTool*>(CurrentDesign->selectTool)
                                    : nullptr;
}

// The selected objects; the selection is cleared.
std::vector<DrawObj*> TakeSelection() {
    PcbSelectTool* tool = BoardSelection();
    if (tool == nullptr) {
        return {};
    }
    std::vector<DrawObj*> taken = tool->GetSelection().ToVector();
    tool->DeselectAll(false, true, nullptr);
    return taken;
}

std::vector<PcbNet*> AllNets(PcbNetMgr& nets) {
    std::vector<PcbNet*> all;
    for (int32_t i = 1; i < nets.GetCount(); ++i) {
        if (PcbNet* net = nets.GetPcbNet(i)) {
            all.push_back(net);
        }
    }
    return all;
}

}  // namespace

void PcbMainFrame::OnUnrouteAll() {
    PcbNetMgr* nets = CurrentPcbNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    TakeSelection();
    UnrouteBatch batch(*nets);
    for (PcbNet* net : AllNets(*nets)) {
        batch.UnrouteNet(*net);
    }
}

void PcbMainFrame::OnUnrouteNet() {
    PcbNetMgr* nets = CurrentPcbNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    AddToNetDialog dialog(kChooseNetTitle, this);
    if (dialog.RunModal() != 1) {
        return;
    }
    // A board without nets offers none to choose: no net is no copper to take off.
    auto* net = dynamic_cast<PcbNet*>(nets->FindNet(dialog.GetChosenName().c_str()));
    if (net == nullptr) {
        return;
    }
    TakeSelection();
    UnrouteBatch batch(*nets);
    batch.UnrouteNet(*net);
}

void PcbMainFrame::OnUnrouteSelectedNets() {
    PcbNetMgr* nets = CurrentPcbNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const std::vector<DrawObj*> selected = TakeSelection();
    UnrouteBatch batch(*nets);
    for (DrawObj* obj : selected) {
        if (batch.IsDeleted(obj) || !IsUnroutable(obj)) {
            continue;
        }
        PcbNet* net = nets->GetPcbNet(obj->GetNetIndex());
        if (net == nullptr) {
            continue;
        }
        // The copper that touches the object goes with it.
        std::vector<DrawObj*> connected{obj};
        net->GetPcbGraph()->CollectConnected(obj, connected);
        for (DrawObj* piece : connected) {
            if (!batch.IsDeleted(piece) && IsUnroutable(piece)) {
                batch.Delete(piece);
            }
        }
        net->RebuildConnections();
    }
}

void PcbMainFrame::OnUnrouteSelection() {
    PcbNetMgr* nets = CurrentPcbNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    UnrouteBatch batch(*nets);
    for (DrawObj* obj : TakeSelection()) {
        if (IsUnroutable(obj)) {
            batch.Delete(obj);
        }
    }
}

void PcbMainFrame::OnUnrouteNetsOfSelection() {
    PcbNetMgr* nets = CurrentPcbNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    UnrouteBatch batch(*nets);
    // A net is taken once for each selected object on it; the later passes find nothing left.
    std::vector<int32_t> netIndexes;
    PcbSelectTool* tool = BoardSelection();
    if (tool != nullptr) {
        for (DrawObj* obj : tool->GetSelection().ToVector()) {
            if (obj->GetNetIndex() > 0) {
                netIndexes.push_back(obj->GetNetIndex());
            }
        }
    }
    TakeSelection();
    for (int32_t index : netIndexes) {
        if (PcbNet* net = nets->GetPcbNet(index)) {
            batch.UnrouteNet(*net);
        }
    }
}
