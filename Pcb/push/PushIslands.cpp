// The islands of the nets a push changes, as the operation found them and as it leaves them.
#include "Pcb/push/PushIslands.h"

#include <algorithm>

#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/shell/ContextMgr.h"

// Helpers of this file only (named: the unity build joins the push sources).
namespace pushislands {

bool IsIslandMember(const DrawObj* object) {
    if (object == nullptr || object->removedInBatch) {
        return false;
    }
    const int32_t kind = object->GetKind();
    return kind == ObjKind::kLine || kind == ObjKind::kArc || kind == ObjKind::kVia ||
           kind == ObjKind::kPad;
}

// The net's copper and pads on the board, in the net's order.
std::vector<DrawObj*> MembersOf(int32_t index) {
    std::vector<DrawObj*> members;
    auto* nets = CurrentDesign != nullptr ? dynamic_cast<PcbNetMgr*>(CurrentDesign->netMgr)
                                          : nullptr;
    PcbNet* net = nets != nullptr && index > 0 ? nets->GetPcbNet(index) : nullptr;
    for (DrawObj* member = net != nullptr ? net->GetHead() : nullptr; member != nullptr;
         member = member->GetNextInNet()) {
        if (IsIslandMember(member)) {
            members.push_back(member);
        }
    }
    return members;
}

// The member's connection group with its net's connectivity already brought up to date (by
// one UpdateNetConnections of any member): read without asking the net again.
int32_t GroupNow(DrawObj& member) {
    return member.HasConnectivityRecord() ? member.GetConnectedObjects()->group : 0;
}

}  // namespace pushislands

void PushIslands::Clear() {
    nets_.clear();
    origins_.clear();
}

void PushIslands::Note(int32_t net) {
    if (net <= 0 || nets_.count(net) != 0) {
        return;
    }
    NetBefore& before = nets_[net];
    const std::vector<DrawObj*> members = pushislands::MembersOf(net);
    if (!members.empty()) {
        members.front()->UpdateNetConnections();
    }
    before.islandOf.reserve(members.size());
    std::unordered_map<int32_t, int32_t> numbered;
    for (DrawObj* member : members) {
        const auto island = numbered.emplace(pushislands::GroupNow(*member), before.islands);
        if (island.second) {
            ++before.islands;
        }
        before.islandOf.emplace(member, island.first->second);
    }
}

const std::vector<int32_t>* PushIslands::OriginsOf(const DrawObj& object,
                                                    std::vector<int32_t>& own) const {
    const auto added = origins_.find(object.GetSerial());
    if (added != origins_.end()) {
        return &added->second;
    }
    const auto net = nets_.find(object.GetNetIndex());
    if (net == nets_.end()) {
        return nullptr;
    }
    const auto island = net->second.islandOf.find(&object);
    if (island == net->second.islandOf.end()) {
        return nullptr;
    }
    own.assign(1, island->second);
    return &own;
}

void PushIslands::Replacing(const std::vector<DrawObj*>& oldObjects,
                            const std::vector<DrawObj*>& added) {
    int32_t net = 0;
    std::vector<int32_t> from;
    for (const DrawObj* old : oldObjects) {
        if (old == nullptr || old->GetNetIndex() <= 0) {
            continue;
        }
        net = old->GetNetIndex();
        Note(net);
        std::vector<int32_t> own;
        if (const std::vector<int32_t>* origins = OriginsOf(*old, own)) {
            from.insert(from.end(), origins->begin(), origins->end());
        }
    }
    std::sort(from.begin(), from.end());
    from.erase(std::unique(from.begin(), from.end()), from.end());
    for (const DrawObj* object : added) {
        if (object != nullptr && net > 0 && object->GetNetIndex() == net) {
            origins_[object->GetSerial()] = from;
        }
    }
}

bool PushIslands::Kept(int32_t net, const NetBefore& before, bool routeNet) const {
    const std::vector<DrawObj*> members = pushislands::MembersOf(net);
    if (!members.empty()) {
        members.front()->UpdateNetConnections();
    }
    // An island with a member still on the board was not rerouted whole. (What the operation
    // took off the board waits in the held undo history.)
    std::vector<char> stayed(static_cast<size_t>(before.islands), 0);
    for (const auto& [object, island] : before.islandOf) {
        if (!object->removedInBatch) {
            stayed[static_cast<size_t>(island)] = 1;
        }
    }
    // What each group now holds: the islands it came from, and whether one of its objects
    // came from more than one island (copper of two islands moved as one trace).
    struct Group {
        std::vector<int32_t> islands;
        bool mixed = false;
    };
    constexpr int32_t kNone = -1;
    std::vector<int32_t> groupOfIsland(static_cast<size_t>(before.islands), kNone);
    std::unordered_map<int32_t, Group> groups;
    for (DrawObj* member : members) {
        std::vector<int32_t> own;
        const std::vector<int32_t>* origins = OriginsOf(*member, own);
        if (origins == nullptr || origins->empty()) {
            // Copper that came from none of the net's islands.
            if (!routeNet) {
                return false;
            }
            continue;
        }
        const int32_t group = pushislands::GroupNow(*member);
        Group& held = groups[group];
        held.mixed = held.mixed || origins->size() > 1;
        for (const int32_t island : *origins) {
            int32_t& holder = groupOfIsland[static_cast<size_t>(island)];
            if (holder != kNone && holder != group) {
                return false;  // split
            }
            holder = group;
            held.islands.push_back(island);
        }
    }
    if (routeNet) {
        return true;
    }
    if (std::count(groupOfIsland.begin(), groupOfIsland.end(), kNone) != 0) {
        return false;  // an island gone
    }
    for (auto& [number, group] : groups) {
        std::vector<int32_t>& islands = group.islands;
        std::sort(islands.begin(), islands.end());
        islands.erase(std::unique(islands.begin(), islands.end()), islands.end());
        if (islands.size() < 2) {
            continue;
        }
        // Joined: only copies of islands each rerouted whole and on its own meet here.
        const bool wholeEach = std::none_of(islands.begin(), islands.end(), [&](int32_t island) {
            return stayed[static_cast<size_t>(island)] != 0;
        });
        if (group.mixed || !wholeEach) {
            return false;
        }
    }
    return true;
}

std::vector<int32_t> PushIslands::Broken(int32_t routeNet) const {
    std::vector<int32_t> nets;
    for (const auto& [net, before] : nets_) {
        if (!Kept(net, before, net == routeNet)) {
            nets.push_back(net);
        }
    }
    std::sort(nets.begin(), nets.end());
    return nets;
}
