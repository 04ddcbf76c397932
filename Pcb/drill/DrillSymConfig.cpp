// Display configurations: validity against the board's layer stack, matching, the record.
#define ZASSERT_SOURCE "Pcb/DrillSymConfig"
#include "Pcb/drill/DrillSymConfig.h"

#include <cstring>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/files/FileObj.h"
#include "cmn/view/DisplayMgr.h"
#include "gen/Assert.h"

namespace {

// Keeps one display rule and decides whether it is usable on the current board and which holes it
// covers. Matching tests the hole, then the layer span, the plating and the object kind, and the
// first test that fails rejects the object. The record stores each filter as a pair of inclusion
// flags, which are turned back into a filter on reading. Reading does not check the values against
// the board; that is left to the validity test.
plat::Colour HighlightColour() {
    if (TheDisplayMgr == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    return TheDisplayMgr->HighlightRgb();
}

// A name read from a file is cut to this size.
constexpr int32_t kNameBuffer = 256;

}  // namespace

// Works for both filters because their constants run alike: 0 is the first kind only, 1 the second
// only and 2 both.
int32_t FilterFromFlags(bool first, bool second) {
    if (first == second) {
        return 2;
    }
    return first ? 0 : 1;
}

DrillSymbolDisplayConfig::DrillSymbolDisplayConfig() : colour_(HighlightColour()) {}

DrillSymbolDisplayConfig::DrillSymbolDisplayConfig(const char* name)
    : name_(name != nullptr ? name : ""), colour_(HighlightColour()) {
    ZASSERT(IsValidName(name));
}

bool DrillSymbolDisplayConfig::IsValidName(const char* name) {
    if (name == nullptr) {
        return false;
    }
    const size_t length = std::strlen(name);
    return length >= 1 && length <= kMaxName;
}

void DrillSymbolDisplayConfig::SetSize(int32_t size) {
    if (size <= 0) {
        ZASSERT_FAILED();
        return;
    }
    size_ = size;
}

bool DrillSymbolDisplayConfig::IsValid() const {
    if (!IsValidName(name_.c_str()) || size_ <= 0) {
        return false;
    }
    // Without two real layers there is no range to check, so the layer manager is not needed and
    // the rule passes on its name and size alone.
    if (startLayer_ < 1 || endLayer_ < 1) {
        return true;
    }
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const PcbLayer* start = layers->GetPcbLayer(startLayer_);
    const PcbLayer* end = layers->GetPcbLayer(endLayer_);
    if (start == nullptr || end == nullptr || start->IsNonSignal() || end->IsNonSignal()) {
        return false;
    }
    // Positions in the stack are compared, not layer numbers. Equal positions pass, so a span may
    // start and end on the same layer.
    const int16_t top = layers->PositionOf(PcbLayerMgr::kTop);
    const int16_t bottom = layers->PositionOf(PcbLayerMgr::kBottom);
    const int16_t first = layers->PositionOf(startLayer_);
    const int16_t last = layers->PositionOf(endLayer_);
    return top <= first && first <= last && last <= bottom;
}

bool DrillSymbolDisplayConfig::Matches(const PadVia& object) const {
    if (object.GetStyle() == nullptr || object.GetHoleDiameter() <= 0) {
        return false;
    }
    // The hole's span must equal the rule's at both ends. A rule for layers 1 to 2 does not take a
    // through hole from 1 to 4, even though that hole crosses both layers.
    if (HasSpan()) {
        int32_t first = 0;
        int32_t last = 0;
        object.GetHoleSpan(first, last);
        if (static_cast<int16_t>(first) != startLayer_ || static_cast<int16_t>(last) != endLayer_) {
            return false;
        }
    }
    const bool plated = object.GetStylePlated() != 0;
    if ((plating_ == kPlatedOnly && !plated) || (plating_ == kNonPlatedOnly && plated)) {
        return false;
    }
    return !(objects_ == kPadsOnly && !object.IsPad()) && !(objects_ == kViasOnly && !object.IsVia());
}

bool DrillSymbolDisplayConfig::Read(FileObj* stream) {
    if (!IsOwnRecord(stream, kRecordType)) {
        return false;
    }
    // The buffer bounds the stored text, so a longer name is cut and not refused.
    char name[kNameBuffer];
    uint8_t plated = 0;
    uint8_t nonPlated = 0;
    uint8_t pads = 0;
    uint8_t vias = 0;
    int32_t colour = 0;
    // The fields come in the order Write puts them; a change to one needs the same change to the
    // other.
    if (stream->NextStringLength() < 0 || stream->GetString(name, sizeof name) < 0 || !stream->GetInt32(&size_) ||
        !stream->GetByte(&plated) || !stream->GetByte(&nonPlated) || !stream->GetInt32(&colour) ||
        !stream->GetByte(&pads) || !stream->GetByte(&vias) || !stream->GetInt16(&startLayer_) ||
        !stream->GetInt16(&endLayer_)) {
        return false;
    }
    name_ = name;
    colour_ = static_cast<plat::Colour>(colour);
    plating_ = FilterFromFlags(plated != 0, nonPlated != 0);
    objects_ = FilterFromFlags(pads != 0, vias != 0);
    return true;
}

bool DrillSymbolDisplayConfig::Write(FileObj* stream) const {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Each flag says that a kind is included, so it is set unless the filter is for the other kind
    // only: plated only gives 1 and 0, both gives 1 and 1. Read also takes 0 and 0 as both, and
    // such a rule is written back as 1 and 1.
    auto flag = [](bool on) { return static_cast<uint8_t>(on ? 1 : 0); };
    return stream->BeginRecord(kRecordType) && stream->PutString(name_.c_str()) &&
           stream->PutInt32(size_) && stream->PutByte(flag(plating_ != kNonPlatedOnly)) &&
           stream->PutByte(flag(plating_ != kPlatedOnly)) &&
           stream->PutInt32(static_cast<int32_t>(colour_)) &&
           stream->PutByte(flag(objects_ != kViasOnly)) &&
           stream->PutByte(flag(objects_ != kPadsOnly)) && stream->PutInt16(startLayer_) &&
           stream->PutInt16(endLayer_) && stream->EndRecord();
}
