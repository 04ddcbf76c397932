// The id table of the schematic's add-on look-ups.
#define ZASSERT_SOURCE "Sch/SchKyx"
#include "Sch/addon/SchKyxIdMap.h"

#include <algorithm>

#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "gen/Assert.h"

namespace {

// Every object of the walk in its order: the sheets of the table, each sheet's index, a placed
// symbol's pins right after the symbol. A sheet without an index is an internal fault.
template <class Visit>
bool WalkSheets(SheetMgr& sheets, Visit visit) {
    for (Layer* sheet : sheets.GetLayers()) {
        if (sheet == nullptr) {
            continue;
        }
        if (sheet->GetLocator() == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        LocIter walk(sheet->GetLocator());
        for (DrawObj* object = walk.StartAll(); object != nullptr; object = walk.Next()) {
            if (visit(object, nullptr)) {
                return true;
            }
            auto* symbol =
                object->GetKind() == ObjKind::kSymbol ? dynamic_cast<Symbol*>(object) : nullptr;
            if (symbol == nullptr) {
                continue;
            }
            for (Pin* pin : symbol->Pins()) {
                if (pin != nullptr && visit(pin, symbol)) {
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace

void SchKyxIdMap::Drop() {
    entries_.clear();
    entries_.shrink_to_fit();
    built_ = false;
    sheets_ = nullptr;
}

bool SchKyxIdMap::IsCurrent(const SheetMgr& sheets) const {
    return built_ && sheets_ == &sheets && changeCount_ == Locator::ChangeCount();
}

DrawObj* SchKyxIdMap::FindByWalk(SheetMgr& sheets, int32_t id) {
    DrawObj* found = nullptr;
    WalkSheets(sheets, [&](DrawObj* object, Symbol*) {
        found = object->GetSerial() == id ? object : nullptr;
        return found != nullptr;
    });
    return found;
}

void SchKyxIdMap::Build(SheetMgr& sheets) {
    Drop();
    WalkSheets(sheets, [&](DrawObj* object, Symbol* owner) {
        entries_.push_back(Entry{object->GetSerial(), object, owner});
        return false;
    });
    // Stable: among objects of one id the walk's first comes first.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.id < b.id; });
    entries_.erase(std::unique(entries_.begin(), entries_.end(),
                               [](const Entry& a, const Entry& b) { return a.id == b.id; }),
                   entries_.end());
    sheets_ = &sheets;
    changeCount_ = Locator::ChangeCount();
    built_ = true;
}

DrawObj* SchKyxIdMap::Find(SheetMgr& sheets, int32_t id) {
    if (!IsCurrent(sheets)) {
        Build(sheets);
    }
    auto found = std::lower_bound(entries_.begin(), entries_.end(), id,
                                  [](const Entry& e, int32_t key) { return e.id < key; });
    if (found == entries_.end() || found->id != id) {
        // A pin a symbol took on since leaves no trace in the indexes: the walk answers.
        return FindByWalk(sheets, id);
    }
    if (found->owner != nullptr) {
        const std::vector<Pin*>& pins = found->owner->Pins();
        if (std::find(pins.begin(), pins.end(), found->object) == pins.end()) {
            Drop();
            return FindByWalk(sheets, id);
        }
    }
    return found->object;
}
