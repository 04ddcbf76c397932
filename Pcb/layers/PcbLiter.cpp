// The two-pass walk over a board layer's objects.
#define ZASSERT_SOURCE "Pcb/PcbLiter"

#include "Pcb/layers/PcbLiter.h"

#include <algorithm>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/MorvelObj.h"
#include "gen/Assert.h"

namespace {

// Walks a layer's objects in two passes that share one query, kind list and mode. The first pass
// returns what the layer's own index yields; the second takes multi-layer objects, opens patterns
// into pads and items, and tests each candidate against the layer and area. A start method must
// come before Next, which resumes from the saved pass, the current multi-layer object and the
// cursors of the open pattern.
constexpr int32_t kAttrKind = 14;

Locator* MultiLayerIndex() {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    Layer* multi = layers != nullptr ? layers->GetLayer(PcbLayerMgr::kMultiLayer) : nullptr;
    if (multi == nullptr || multi->GetLocator() == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return multi->GetLocator();
}

// Touching edges count as overlap: a right edge at 10 meets a left edge at 10. Top is the larger y
// value.
bool Overlap(const AppRect& a, const AppRect& b) {
    return std::min(a.right, b.right) >= std::max(a.left, b.left) &&
           std::min(a.top, b.top) >= std::max(a.bottom, b.bottom);
}

}  // namespace

// For the multi-layer itself no own walk is made, since the second pass already covers that index
// and its objects would come twice.
PcbLiter::PcbLiter(Locator* layerIndex, int32_t layerNumber, bool padsOnly)
    : layer_(layerNumber), padsOnly_(padsOnly) {
    if (layerNumber != PcbLayerMgr::kMultiLayer && layerIndex != nullptr) {
        own_ = std::make_unique<LocIter>(layerIndex);
    }
    if (Locator* multi = MultiLayerIndex()) {
        multi_ = std::make_unique<LocIter>(multi);
    }
}

PcbLiter::~PcbLiter() {
    Reset();
}

// The kind list, query and cursors keep their old values; Start and OpenPattern set them again
// before they are read.
void PcbLiter::Reset() {
    if (own_ != nullptr) {
        own_->Reset();
    }
    if (multi_ != nullptr) {
        multi_->Reset();
    }
    mode_ = LocIter::kIdle;
    pass_ = 0;
    currentMulti_ = nullptr;
    pattern_ = nullptr;
    state_ = PatternState::Closed;
}

void PcbLiter::LeaveOutConnections() {
    for (LocIter* walk : {own_.get(), multi_.get()}) {
        if (walk != nullptr) {
            walk->LeaveOutSideList();
        }
    }
}

DrawObj* PcbLiter::StartHitTest(const AppRect& rect, const int32_t* kinds) {
    return Start(rect, kinds, LocIter::kHitTest);
}

DrawObj* PcbLiter::StartTouching(const AppRect& rect, const int32_t* kinds) {
    return Start(rect, kinds, LocIter::kTouching);
}

DrawObj* PcbLiter::StartAll(const int32_t* kinds) {
    return Start(AppRect(), kinds, LocIter::kAll);
}

DrawObj* PcbLiter::Start(const AppRect& rect, const int32_t* kinds, int32_t mode) {
    Reset();
    mode_ = mode;
    query_ = rect;
    // Only the pointer is kept, so the caller's list must stay alive and unchanged until the walk
    // ends.
    kinds_ = kinds;
    DrawObj* first = own_ != nullptr ? own_->Start(rect, kinds, mode) : nullptr;
    // A pad's own hit test looks at the current layer, not the walked one: the multi-layer
    // pass takes every object that touches the area and applies the layer's shape test itself.
    const int32_t multiMode = mode == LocIter::kAll ? LocIter::kAll : LocIter::kTouching;
    // No kinds are passed here, because a pattern must come through even when only its pads or
    // items are listed; Step applies the list instead. The first object waits in currentMulti_
    // until the own pass is over.
    currentMulti_ = multi_ != nullptr ? multi_->Start(rect, nullptr, multiMode) : nullptr;
    if (first != nullptr) {
        return first;
    }
    pass_ = 1;
    return ScanMultiLayer(false);
}

DrawObj* PcbLiter::Next() {
    if (mode_ == LocIter::kIdle) {
        return nullptr;
    }
    if (pass_ == 0) {
        if (DrawObj* obj = own_ != nullptr ? own_->Next() : nullptr) {
            return obj;
        }
        pass_ = 1;
        // False, because the waiting first object has not been tested yet and advancing now would
        // skip it.
        return ScanMultiLayer(false);
    }
    return ScanMultiLayer(true);
}

// With continuePattern true, the rest of an open pattern comes first, and only then does the index
// move on. With false, the scan begins at currentMulti_ as it stands.
DrawObj* PcbLiter::ScanMultiLayer(bool continuePattern) {
    if (multi_ == nullptr) {
        return nullptr;
    }
    if (continuePattern) {
        if (pattern_ != nullptr) {
            if (DrawObj* obj = Step(nullptr)) {
                return obj;
            }
        }
        currentMulti_ = multi_->Next();
    }
    while (currentMulti_ != nullptr) {
        if (DrawObj* obj = Step(currentMulti_)) {
            return obj;
        }
        currentMulti_ = multi_->Next();
    }
    return nullptr;
}

// Tests a fresh object, or resumes the open pattern when given null. Null means that nothing more
// comes from this object, and any pattern has been closed by then.
DrawObj* PcbLiter::Step(DrawObj* fresh) {
    DrawObj* candidate = nullptr;
    if (fresh != nullptr) {
        if (fresh->GetKind() == ObjKind::kPattern) {
            OpenPattern(static_cast<Pattern*>(fresh));
        } else if (kinds_ != nullptr && !HasListedKind(fresh)) {
            return nullptr;
        } else {
            candidate = fresh;
        }
    }
    for (;;) {
        if (candidate == nullptr) {
            if (pattern_ == nullptr) {
                return nullptr;
            }
            // A null candidate with pattern_ still set only marks a change of state, so the loop
            // asks again; the pattern is finished once pattern_ is null.
            candidate = NextPatternCandidate();
            continue;
        }
        if (Accepts(candidate)) {
            return candidate;
        }
        candidate = nullptr;
        if (pattern_ == nullptr) {
            return nullptr;
        }
    }
}

// Chooses the first state from the kind list. Pads come first when there is no list, when
// padsOnly_ is set or when kPad is listed anywhere; a list of just kAttrKind starts at Pause, and
// one with neither kind starts at Graphics.
void PcbLiter::OpenPattern(Pattern* pattern) {
    pattern_ = pattern;
    padCursor_ = 0;
    itemCursor_ = 0;
    state_ = kinds_ == nullptr || padsOnly_ ? PatternState::Pads : PatternState::Graphics;
    for (const int32_t* kind = kinds_; kind != nullptr && *kind != 0; ++kind) {
        if (*kind == ObjKind::kPad) {
            state_ = PatternState::Pads;
        } else if (*kind == kAttrKind && state_ != PatternState::Pads) {
            state_ = PatternState::Pause;
        }
    }
}

DrawObj* PcbLiter::NextPatternCandidate() {
    switch (state_) {
        case PatternState::Pads: {
            const std::vector<PadVia*>& pads = pattern_->Pads();
            if (padCursor_ < pads.size()) {
                return pads[padCursor_++];
            }
            // Pads are handed out without a kind check, and with padsOnly_ the pattern closes here
            // before its items are reached.
            if (padsOnly_) {
                pattern_ = nullptr;
                state_ = PatternState::Closed;
            } else {
                state_ = kinds_ != nullptr ? PatternState::Pause : PatternState::Graphics;
            }
            return nullptr;
        }
        // Yields nothing itself; the pattern stays open, so Step calls again and gets the
        // graphics.
        case PatternState::Pause:
            state_ = PatternState::Graphics;
            return nullptr;
        case PatternState::Graphics: {
            const std::vector<DrawObj*>& items = pattern_->Items();
            while (itemCursor_ < items.size()) {
                DrawObj* item = items[itemCursor_++];
                if (kinds_ == nullptr || HasListedKind(item)) {
                    return item;
                }
            }
            break;
        }
        case PatternState::Closed:
            break;
    }
    pattern_ = nullptr;
    state_ = PatternState::Closed;
    return nullptr;
}

// Decides by kind. A pad or via needs a shape on the walked layer, and both its overall bounds and
// its bounds on that layer must meet the area, so a pad that is wide elsewhere can still fail
// here.
bool PcbLiter::Accepts(DrawObj* candidate) const {
    const int32_t kind = candidate->GetKind();
    if (kind == ObjKind::kPad || kind == ObjKind::kVia) {
        if (!PassesQuery(candidate->GetBounds())) {
            return false;
        }
        // The multi-layer is every pad's own layer: its bounds are its extent there.
        if (layer_ == PcbLayerMgr::kMultiLayer) {
            return true;
        }
        const auto* pad = static_cast<const PadVia*>(candidate);
        return pad->HasShapeOnLayer(layer_) && PassesQuery(pad->GetLayerBounds(layer_));
    }
    // Connections are tested by area alone, whatever layer they report.
    if (kind == ObjKind::kFromTo) {
        return PassesQuery(candidate->GetBounds());
    }
    const int32_t layer = candidate->GetLayer();
    return (layer == PcbLayerMgr::kMultiLayer || layer == layer_) &&
           PassesQuery(candidate->GetBounds());
}

bool PcbLiter::PassesQuery(const AppRect& extent) const {
    // A walk over everything has only a default rectangle as its query, so it must not be
    // compared.
    return mode_ == LocIter::kAll || Overlap(extent, query_);
}

// Reads the list at once, so callers check kinds_ for null first.
bool PcbLiter::HasListedKind(const DrawObj* obj) const {
    for (const int32_t* kind = kinds_; *kind != 0; ++kind) {
        if (*kind == obj->GetKind()) {
            return true;
        }
    }
    return false;
}
