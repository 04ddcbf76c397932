// The board's library component definitions, which patterns name by index, with their undo
// records; and the move of connection lines when a moving pattern switches graphics.
#include <algorithm>
#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PatternGraphics.h"
#include "cmn/database/LocIter.h"
#include "cmn/nets/UndoMgr.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"

namespace {

// A definition added to or taken from the set. Whichever side does not hold it in the set
// owns it: the set while the change is in force after an add, the record after a removal.
class ComponentRecord : public UndoMgr::UndoEvent {
public:
    ComponentRecord(PcbNetMgr& mgr, Cmponent* definition, bool added)
        : mgr_(mgr), definition_(definition), added_(added) {}
    // Undo runs the change in the opposite direction and redo repeats it, both through the
    // manager's own add and remove methods, so the slot checks made there apply to a replay as
    // well.
    void Undo(UndoMgr&) override { Apply(!added_); }
    void Redo(UndoMgr&) override { Apply(added_); }
    // A record dropped while its change is in force owns the definition only after a removal. An
    // added one still sits in the set, and deleting it here would leave a dangling pointer in its
    // slot.
    void ForgetDone() override {
        if (!added_) {
            delete definition_;
        }
    }
    // The mirror case: an undone add has left the set, so the record owns the definition. An
    // undone removal has put it back, so it is left alone.
    void ForgetUndone() override {
        if (added_) {
            delete definition_;
        }
    }

private:
    void Apply(bool add) {
        if (add) {
            ZASSERT(mgr_.AddLibComponent(definition_));
        } else {
            ZASSERT(mgr_.RemoveLibComponent(definition_));
        }
    }

    PcbNetMgr& mgr_;
    Cmponent* definition_;
    bool added_;
};

}  // namespace

bool PcbNetMgr::InitLibComponents(uint32_t bucketCount, bool indexZeroAllowed) {
    return libComponents_.InitWithBuckets(bucketCount, indexZeroAllowed);
}

Cmponent* PcbNetMgr::GetLibComponent(int32_t index) {
    // The range is tested before the cast to 16 bits; otherwise 65537 would narrow to 1 and return
    // the definition of slot 1.
    if (index <= 0 || index > 0xFFFF) {
        return nullptr;
    }
    return static_cast<Cmponent*>(libComponents_.GetByIndex(static_cast<uint16_t>(index)));
}

Cmponent* PcbNetMgr::FindLibComponent(const char* name) {
    if (name == nullptr || !libComponents_.IsInitialised()) {
        return nullptr;
    }
    return static_cast<Cmponent*>(libComponents_.FindByName(name));
}

Cmponent* PcbNetMgr::FirstLibComponent() {
    return libComponents_.IsInitialised() ? static_cast<Cmponent*>(libComponents_.First()) : nullptr;
}

Cmponent* PcbNetMgr::NextLibComponent() {
    return libComponents_.IsInitialised() ? static_cast<Cmponent*>(libComponents_.Next()) : nullptr;
}

int32_t PcbNetMgr::GetLibComponentSlotCount() const {
    return libComponents_.GetCount();
}

uint16_t PcbNetMgr::GetFreeLibComponentIndex() const {
    return libComponents_.FindFreeIndex();
}

bool PcbNetMgr::AddLibComponent(Cmponent* definition) {
    if (definition == nullptr || !libComponents_.IsInitialised()) {
        ZASSERT_FAILED();
        return false;
    }
    const auto index = static_cast<uint16_t>(definition->GetIndex());
    // Slot 0 is unused and an occupied slot is not overwritten, so the definition must carry a
    // free index before it comes here.
    if (index == 0 || libComponents_.GetByIndex(index) != nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!libComponents_.Add(definition)) {
        ZASSERT_FAILED();
        return false;
    }
    // Recorded only after the set took the definition, so a refused add leaves nothing to undo.
    // ComponentRecord calls back into this method, and the IsUndoing test keeps such a replay from
    // being recorded as a new change.
    if (undo.IsGroupOpen() && !undo.IsUndoing()) {
        undo.RecordEvent(std::make_unique<ComponentRecord>(*this, definition, true));
    }
    return true;
}

bool PcbNetMgr::RemoveLibComponent(Cmponent* definition) {
    if (definition == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    const auto index = static_cast<uint16_t>(definition->GetIndex());
    // The slot must hold this very object. Another definition that merely carries the same index
    // would otherwise push the real occupant out of the set.
    if (GetLibComponent(index) != definition) {
        ZASSERT_FAILED();
        return true;
    }
    libComponents_.RemoveAt(index);
    // Without an open group no record takes the definition, so the caller is left holding it and
    // has to delete it, as PruneUnusedLibComponents does.
    if (undo.IsGroupOpen() && !undo.IsUndoing()) {
        undo.RecordEvent(std::make_unique<ComponentRecord>(*this, definition, false));
    }
    return true;
}

void PcbNetMgr::ClearLibComponents() {
    if (libComponents_.IsInitialised() && libComponents_.GetCount() > 0) {
        libComponents_.Clear(false);
    }
}

std::unique_ptr<BitArray> PcbNetMgr::CollectUsedLibComponents() {
    auto used = std::make_unique<BitArray>(GetLibComponentSlotCount() + 1);
    if (!used->Allocate()) {
        return used;
    }
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    PcbLayer* multi = layers != nullptr ? layers->GetPcbLayer(0) : nullptr;
    if (multi == nullptr || multi->GetLocator() == nullptr) {
        return used;
    }
    static const int32_t kPatterns[] = {ObjKind::kPattern, 0};
    LocIter iter(multi->GetLocator());
    for (DrawObj* obj = iter.StartAll(kPatterns); obj != nullptr; obj = iter.Next()) {
        const int32_t index = static_cast<Pattern*>(obj)->GetComponentIndex();
        // Indexes outside the array are passed over, so a pattern that names a slot beyond the set
        // cannot write past the last bit.
        if (index > 0 && index < used->GetBitCount()) {
            used->Set(index);
        }
    }
    return used;
}

void PcbNetMgr::PruneUnusedLibComponents() {
    const std::unique_ptr<BitArray> used = CollectUsedLibComponents();
    for (int32_t i = 1; i < GetLibComponentSlotCount(); ++i) {
        Cmponent* definition = GetLibComponent(i);
        if (definition == nullptr || used->Test(i)) {
            continue;
        }
        RemoveLibComponent(definition);
        // With a group open, the removal was recorded and ComponentRecord owns the definition;
        // deleting it here as well would free it twice.
        if (!undo.IsGroupOpen()) {
            delete definition;
        }
    }
}

void PcbNetMgr::OnPatternGraphicsChange(DrawObj* obj, PatternGraphics* oldGraphics,
                                        PatternGraphics* newGraphics) {
    if (obj == nullptr || obj->GetKind() != ObjKind::kPattern || oldGraphics == nullptr ||
        newGraphics == nullptr || oldGraphics == newGraphics) {
        return;
    }
    auto* pattern = static_cast<Pattern*>(obj);
    if (pattern->AllGraphics().size() < 2) {
        return;
    }
    // Where the new graphics' pads will lie: a copy placed as the pattern is.
    std::unique_ptr<PatternGraphics> placed(newGraphics->Clone());
    if (placed == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const int32_t side = pattern->Side() == 2 ? 255 : pattern->Side();
    placed->ToBoard(side, pattern->GetRotation(), pattern->GetOrigin());
    // Pads are paired by their number in the list, so the smallest count bounds the loop: with 14,
    // 16 and 16 pads, pads 0 to 13 are paired and the last two of the new graphics take over
    // nothing.
    const int32_t count = std::min({oldGraphics->GetPadCount(), newGraphics->GetPadCount(),
                                    placed->GetPadCount()});
    for (int32_t i = 0; i < count; ++i) {
        PadVia* pad = oldGraphics->GetPad(i);
        PadVia* next = newGraphics->GetPad(i);
        PadVia* there = placed->GetPad(i);
        if (pad == nullptr || next == nullptr || there == nullptr || pad->GetNetIndex() == 0) {
            continue;
        }
        PcbNet* net = GetPcbNet(pad->GetNetIndex());
        if (net == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        // The net gets the pad of the new graphics itself, since the placed copy is deleted on
        // return and serves just for its position. With the old pad at (100, 200) and the copy's
        // pad at (150, 180) the offset is (50, -20).
        const AppPoint offset{there->location.x - pad->location.x,
                              there->location.y - pad->location.y};
        net->RubberSwapPads(pad, next, offset);
    }
}
