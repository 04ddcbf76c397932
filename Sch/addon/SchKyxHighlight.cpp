// The schematic's highlight functions: buses, pins, ports, placed symbols and wires.
#include "Sch/addon/SchKyxTopicObj.h"

#include "cmn/addon/KyxCodes.h"

// Stand-ins of the frame until this part is built.

int32_t SchKyxTopicObj::HighlightBus(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::HighlightPin(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::HighlightPort(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::HighlightSymbol(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::HighlightWire(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::UnHighlightBus(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::UnHighlightPin(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::UnHighlightPort(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::UnHighlightSymbol(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::UnHighlightWire(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}
