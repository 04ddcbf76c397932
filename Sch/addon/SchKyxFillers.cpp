// The schematic's add-on records: the fillers of buses, wires, ports, pins, placed symbols,
// components, print jobs and sheets, and the item records of schematic objects.
#include "Sch/addon/SchKyxTopicObj.h"

#include "cmn/addon/KyxCodes.h"

// Stand-ins of the frame until this part is built.
int32_t SchKyxTopicObj::FillLayerRecord(Layer* layer, std::span<uint8_t> record) {
    return CmnKyxTopicObj::FillLayerRecord(layer, record);
}

int32_t SchKyxTopicObj::GetItemRecord(DrawObj*, std::vector<uint8_t>*) {
    return 32172;
}

int32_t SchKyxTopicObj::FillBusRecord(DrawObj*, std::span<uint8_t>) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::FillWireRecord(DrawObj*, std::span<uint8_t>) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::FillPortRecord(DrawObj*, std::span<uint8_t>) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::FillSymbolPinRecord(DrawObj*, std::span<uint8_t>) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::FillSymbolRecord(DrawObj*, std::span<uint8_t>) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::FillComponentRecord(CmpInst*, std::span<uint8_t>) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::FillLibraryPinRecord(CmpPin*, CmpInst*, std::span<uint8_t>) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::FillCompPinRecord(CmpPin*, CmpInst*, std::span<uint8_t>) {
    return Kyx::kNotSupported;
}

int32_t SchKyxTopicObj::FillPrintJobRecord(int32_t, std::span<uint8_t>) {
    return Kyx::kNotSupported;
}
