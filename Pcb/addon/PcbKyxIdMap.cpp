// The id table of the board's add-on look-ups.
#include "Pcb/addon/PcbKyxIdMap.h"

#include <algorithm>

#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"

namespace {

// One object as the walk meets it.
struct Seen {
    // The key that Build sorts on and that Find later searches by.
    int32_t id;
    // Index into owners_ of the component the object was taken from, or -1 for an object that the
    // layer's own index returned.
    int32_t owner;
    DrawObj* object;
};

}  // namespace

// Leaves a state that IsCurrent refuses, so the next Find builds the table again. The entries hold
// plain pointers to objects they do not own.
void PcbKyxIdMap::Drop() {
    entries_.clear();
    entries_.shrink_to_fit();
    owners_.clear();
    built_ = false;
    design_ = nullptr;
}

bool PcbKyxIdMap::IsCurrent(const Design& design) const {
    // The design is compared by address and the change count belongs to no single index, so a
    // change filed anywhere makes the table stale.
    return built_ && design_ == &design && changeCount_ == Locator::ChangeCount();
}

void PcbKyxIdMap::Build(Design& design) {
    Drop();
    std::vector<Seen> seen;
    if (design.layerMgr != nullptr) {
        for (Layer* layer : design.layerMgr->GetLayers()) {
            Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
            if (index == nullptr) {
                continue;
            }
            LocIter walk(index);
            for (DrawObj* object = walk.StartAll(); object != nullptr; object = walk.Next()) {
                // The component goes in ahead of its items and pads, so the order of seen is the
                // order of FindObjectByWalk.
                seen.push_back(Seen{object->GetSerial(), -1, object});
                auto* component = object->GetKind() == ObjKind::kPattern
                                      ? dynamic_cast<Pattern*>(object)
                                      : nullptr;
                if (component == nullptr || component->GetCurrentGraphics() == nullptr) {
                    continue;
                }
                // Taken before the push_back, so it is the index the new owner is about to get.
                const auto owner = static_cast<int32_t>(owners_.size());
                owners_.push_back(Owner{component, component->GetCurrentGraphics()});
                for (DrawObj* item : component->Items()) {
                    seen.push_back(Seen{item->GetSerial(), owner, item});
                }
                for (PadVia* pad : component->Pads()) {
                    seen.push_back(Seen{pad->GetSerial(), owner, pad});
                }
            }
        }
    }
    // Stable: among objects of one id the walk's first comes first.
    std::stable_sort(seen.begin(), seen.end(),
                     [](const Seen& a, const Seen& b) { return a.id < b.id; });
    entries_.reserve(seen.size());
    for (const Seen& s : seen) {
        // If id 7 is met first as a pad of owner 0 and later as a placed track, the pad opens the
        // entry {7, 0, null, pad}. The track then fills only placed, while owner and any stay with
        // the pad. Further objects of id 7 change nothing.
        if (entries_.empty() || entries_.back().id != s.id) {
            entries_.push_back(Entry{s.id, s.owner, s.owner < 0 ? s.object : nullptr, s.object});
        } else if (entries_.back().placed == nullptr && s.owner < 0) {
            entries_.back().placed = s.object;
        }
    }
    entries_.shrink_to_fit();
    design_ = &design;
    changeCount_ = Locator::ChangeCount();
    built_ = true;
}

DrawObj* PcbKyxIdMap::Find(Design& design, int32_t id, bool searchInsideComponents) {
    if (!IsCurrent(design)) {
        Build(design);
    }
    // Works because Build leaves the entries in ascending order with one entry for each id.
    auto found = std::lower_bound(entries_.begin(), entries_.end(), id,
                                  [](const Entry& e, int32_t key) { return e.id < key; });
    if (found == entries_.end() || found->id != id) {
        return nullptr;
    }
    // A placed object does not depend on a component's current graphic, so this answer needs no
    // owner check.
    if (!searchInsideComponents) {
        return found->placed;
    }
    if (found->owner >= 0) {
        const Owner& owner = owners_[static_cast<size_t>(found->owner)];
        // A component that changed its graphic shows other items and pads now.
        if (owner.component->GetCurrentGraphics() != owner.graphic) {
            // Build stores the graphic that is current now, so the repeated search finds the two
            // equal.
            Build(design);
            return Find(design, id, true);
        }
    }
    return found->any;
}
