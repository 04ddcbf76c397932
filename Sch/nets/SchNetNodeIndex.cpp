/*
 * Rebuilds a net's stored array of node-kind members when the change count kept with it no longer
 * equals the net's own. Refresh gathers the stale nets, then fills their arrays in one combined
 * walk; NodeKindMembers takes the same path for a single net before it returns the array. The
 * array hangs on the net and is filled through a const net, so a plain read may rewrite it.
 */
#include "Sch/nets/SchNetNodeIndex.h"

#include <memory>

#include "Sch/nets/SchNet.h"
#include "cmn/nets/MemberListWalk.h"

namespace {

// Members join at the head, so the head is the first; a list is still walked from its very
// start should it ever reach back past the head.
DrawObj* ListStart(const SchNet& net) {
    DrawObj* first = net.GetHead();
    while (first != nullptr && first->GetPrevInNet() != nullptr) {
        first = first->GetPrevInNet();
    }
    return first;
}

}  // namespace

bool SchNetNodeIndex::Current(const SchNet& net) {
    return net.nodeKindMembers_ != nullptr &&
           net.nodeKindMembers_->changes == net.GetMemberChanges();
}

void SchNetNodeIndex::Refresh(const SchNet* const* nets, size_t count) {
    std::vector<const SchNet*> stale;
    for (size_t position = 0; position < count; ++position) {
        // A stale net must be listed once: listed twice, it would be walked twice into one array.
        if (!Current(*nets[position])) {
            stale.push_back(nets[position]);
        }
    }
    for (const SchNet* net : stale) {
        if (net->nodeKindMembers_ == nullptr) {
            net->nodeKindMembers_ = std::make_unique<SchNetNodeArray>();
        }
        // Emptied in place, so a reference returned earlier now shows the new members.
        net->nodeKindMembers_->members.clear();
        net->nodeKindMembers_->changes = net->GetMemberChanges();
    }
    WalkMemberListsSideBySide<16>(
        stale.size(), [&](size_t list) { return ListStart(*stale[list]); },
        [&](size_t list, DrawObj* member) {
            if (IsNodeKind(member->GetKind())) {
                stale[list]->nodeKindMembers_->members.push_back(member);
            }
            return true;
        });
}

const std::vector<DrawObj*>& SchNetNodeIndex::NodeKindMembers(const SchNet& net) {
    if (!Current(net)) {
        const SchNet* one = &net;
        Refresh(&one, 1);
    }
    return net.nodeKindMembers_->members;
}
