// The schematic's queries: components, placed symbols, pins, attributes and the nets of a bus.
#include "Sch/addon/SchKyxTopicObj.h"

#include "cmn/addon/KyxCodes.h"

// Stand-ins of the frame until this part is built.

int32_t SchKyxTopicObj::GetFirstComponent(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::GetNextComponent(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::GetCompByRefDes(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::GetFirstCompAttribute(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::GetFirstSymAttribute(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::GetNextSymAttribute(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::GetFirstCompSymbol(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::GetNextCompSymbol(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::GetCompSymbolByRefDes(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::GetCompSymbolByPartNumber(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::GetFirstCompPin(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::GetNextCompPin(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::GetFirstSymbolPin(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::GetNextSymbolPin(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::GetFirstBusNet(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::GetNextBusNet(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::GetFirstSymbol(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::GetNextSymbol(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}
