// Board layers: names, types and the net of a plane.
#include "Pcb/layers/PcbLayer.h"

#include <algorithm>
#include <cstring>

#include "Pcb/objects/BoardHooks.h"
#include "gen/Assert.h"

PcbLayer::PcbLayer(int32_t number, int32_t type, const char* name)
    : Layer(number, 1), type_(type), name_(name != nullptr ? name : "") {
    SetKind(ObjKind::kPcbLayer);
    if (type < kSignal || type > kNonSignal) {
        ZASSERT_FAILED();
        type_ = kNonSignal;
    }
}

PcbLayer::~PcbLayer() = default;

int PcbLayer::GetName(char* buffer, int32_t maxLength, int32_t) const {
    if (buffer == nullptr || maxLength < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    const size_t length = std::min(name_.size(), static_cast<size_t>(maxLength - 1));
    std::memcpy(buffer, name_.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

bool PcbLayer::SetName(const char* name) {
    name_ = name != nullptr ? name : "";
    return true;
}

void PcbLayer::SetPlaneNet(int32_t netIndex) {
    if (type_ != kPlane || netIndex == planeNet_) {
        return;
    }
    BoardNetHooks& nets = GetBoardNetHooks();
    if (planeNet_ != 0) {
        nets.SetPlaneLayer(planeNet_, GetNumber(), false);
    }
    planeNet_ = netIndex;
    if (planeNet_ != 0) {
        nets.SetPlaneLayer(planeNet_, GetNumber(), true);
    }
}
