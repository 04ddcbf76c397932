// The joined-pad check: pads of one pattern whose library component joins their pins inside
// (the same negative group) must share a net; the newest change decides which.
#include <string>
#include <vector>

#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

namespace {

// The pad's internal group (below 0), or 0 when its pin joins no other.
int32_t JoinedGroup(const PadVia* pad) {
    // Free pads and pads whose pattern has no library component cannot have internal joins. A
    // group of 0 or above is reported as 0, so callers need only test for a negative value.
    if (pad == nullptr || pad->GetKind() != ObjKind::kPad || pad->ownerPattern == nullptr) {
        return 0;
    }
    const int32_t component = pad->ownerPattern->GetComponentIndex();
    if (component <= 0) {
        return 0;
    }
    const int32_t group = GetBoardComponentHooks().GetPadPinGroup(component, pad->padNumber);
    return group < 0 ? group : 0;
}

struct NodeNames {
    std::string refDes;
    std::string pin;
};

NodeNames NamesOf(const PadVia* pad) {
    char refDes[64] = {};
    char pin[64] = {};
    pad->GetComponentRefDes(refDes, sizeof refDes);
    pad->GetPinDes(pin, sizeof pin);
    return {refDes, pin};
}

std::string NetName(const Net* net) {
    return net != nullptr && net->GetNameText() != nullptr ? net->GetNameText() : std::string();
}

}  // namespace

// Brings the joined pads of this net into agreement and links those already in it. Example: pins 1
// and 2 share group -1, pad 1 was just added to net 5 and pad 2 is in net 3. Called on net 5, pad
// 2 leaves net 3 and joins net 5; called on net 3, pad 2 is taken out because its partner is the
// newer one.
void PcbNet::Validate() {
    PcbNetMgr* mgr = GetPcbOwner();
    if (mgr == nullptr) {
        return;
    }
    GetPcbGraph()->ApplyPendingMarks();
    // A separate list is needed because the loop below adds and removes nodes of this net.
    std::vector<PadVia*> grouped;
    for (DrawObj* m = head; m != nullptr; m = m->GetNextInNet()) {
        if (m->GetKind() == ObjKind::kPad && JoinedGroup(static_cast<PadVia*>(m)) < 0) {
            grouped.push_back(static_cast<PadVia*>(m));
        }
    }
    if (grouped.empty()) {
        return;
    }
    EcoMgr* eco = CurrentDesign != nullptr ? CurrentDesign->ecoMgr : nullptr;
    PcbNetConnectivityGraph* cg = GetPcbGraph();
    auto added = [](const DrawObj* obj) { return obj->GetMark(NetConnectivityGraph::kAdded); };
    for (PadVia* a : grouped) {
        // An earlier round may have taken this pad out of the net.
        if (a->GetNetIndex() == 0) {
            continue;
        }
        const int32_t group = JoinedGroup(a);
        std::vector<PadVia*> conflicts;
        std::vector<PadVia*> joiners;
        bool aConflicts = false;
        for (PadVia* m : a->ownerPattern->Pads()) {
            // Comparing pad numbers skips the pad itself and also other pads carrying the same
            // number.
            if (m == nullptr || m->padNumber == a->padNumber || JoinedGroup(m) != group) {
                continue;
            }
            const int32_t other = m->GetNetIndex();
            if (other == index) {
                if (!cg->HasLink(a, m)) {
                    cg->AddLink(a, m);
                }
            } else if (other != 0) {
                // The other net may hold marks not yet applied; without this its pad would not
                // show as newly added.
                if (PcbNet* theirs = mgr->GetPcbNet(other); theirs != nullptr) {
                    theirs->GetPcbGraph()->ApplyPendingMarks();
                }
                if (added(m)) {
                    aConflicts = true;
                } else if (added(a)) {
                    conflicts.push_back(m);
                    joiners.push_back(m);
                } else {
                    ZASSERT_FAILED();
                }
            } else if (added(a)) {
                joiners.push_back(m);
            } else {
                // The partner has no net and this pad is not new, so the partner's removal is the
                // newest change and this pad follows it out.
                aConflicts = true;
            }
        }
        if (aConflicts) {
            conflicts.push_back(a);
        }
        for (PadVia* pad : conflicts) {
            // The old index is read before the node is removed, since the undo record needs it
            // afterwards.
            const int32_t oldIndex = pad->GetNetIndex();
            Net* from = mgr->GetNet(oldIndex);
            if (from == nullptr || !from->RemoveNode(pad, 0)) {
                ZASSERT_FAILED();
                continue;
            }
            mgr->RecordNodeUndo(1, pad, oldIndex);
            if (eco != nullptr) {
                const NodeNames names = NamesOf(pad);
                eco->RecordNetNodeDelete(NetName(from).c_str(), names.refDes.c_str(),
                                         names.pin.c_str(), true);
            }
        }
        for (PadVia* pad : joiners) {
            pad->SetNetIndex(0);
            if (!AddNode(pad)) {
                ZASSERT_FAILED();
                continue;
            }
            mgr->RecordNodeUndo(0, pad, index);
            // The pad itself may have just left the net as a conflict; a link is made only between
            // two members of this net.
            if (a->GetNetIndex() == index && !cg->HasLink(a, pad)) {
                cg->AddLink(a, pad);
            }
            if (eco != nullptr) {
                const NodeNames names = NamesOf(pad);
                eco->RecordNetNodeAdd(NetName(this).c_str(), names.refDes.c_str(),
                                      names.pin.c_str(), true);
            }
        }
    }
}
