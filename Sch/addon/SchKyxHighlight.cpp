// The schematic's highlight functions: buses, pins, ports, placed symbols and wires. The record
// names the object by its id; only an object its function's filler can read is highlighted
// (a wire or a bus segment for either pair of line functions), and the cross-probing partner
// hears of it as it hears of the viewer's own highlights.
#include "Sch/addon/SchKyxTopicObj.h"

#include "Sch/addon/records/SchKyxRecords.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/view/HighlightTool.h"

namespace {

// Wires and bus segments share one object and are filled by either line filler.
bool TakesLine(const DrawObj* o) {
    return (o->GetKind() == ObjKind::kWire || o->GetKind() == ObjKind::kBus) &&
           dynamic_cast<const Wire*>(o) != nullptr;
}
bool TakesPin(const DrawObj* o) {
    return o->GetKind() == ObjKind::kPin && dynamic_cast<const Pin*>(o) != nullptr;
}
bool TakesPort(const DrawObj* o) {
    return o->GetKind() == ObjKind::kPort && dynamic_cast<const SchPort*>(o) != nullptr;
}
bool TakesSymbol(const DrawObj* o) {
    return o->GetKind() == ObjKind::kSymbol && dynamic_cast<const Symbol*>(o) != nullptr;
}

}  // namespace

// An object of another kind answers as one that is not there.
#define KYX_SCH_HIGHLIGHT_PAIR(Kind, Record, Filler, Accepts)                                     \
    int32_t SchKyxTopicObj::Highlight##Kind(const ParameterBlock& arguments,                      \
                                            ParameterBlock& answer) {                             \
        return HighlightRecordObject(arguments, answer, SchKyxLayout(SchKyxRecord::Record),       \
                                     static_cast<ObjectFiller>(&SchKyxTopicObj::Filler), Accepts, \
                                     true, Kyx::kNotFound, GetHighlightTopic());                  \
    }                                                                                             \
    int32_t SchKyxTopicObj::UnHighlight##Kind(const ParameterBlock& arguments,                    \
                                              ParameterBlock& answer) {                           \
        return HighlightRecordObject(arguments, answer, SchKyxLayout(SchKyxRecord::Record),       \
                                     static_cast<ObjectFiller>(&SchKyxTopicObj::Filler), Accepts, \
                                     false, Kyx::kNotFound, GetHighlightTopic());                 \
    }

KYX_SCH_HIGHLIGHT_PAIR(Bus, Bus, FillBusRecord, TakesLine)
KYX_SCH_HIGHLIGHT_PAIR(Pin, Pin, FillSymbolPinRecord, TakesPin)
KYX_SCH_HIGHLIGHT_PAIR(Port, Port, FillPortRecord, TakesPort)
KYX_SCH_HIGHLIGHT_PAIR(Symbol, Symbol, FillSymbolRecord, TakesSymbol)
KYX_SCH_HIGHLIGHT_PAIR(Wire, Wire, FillWireRecord, TakesLine)

#undef KYX_SCH_HIGHLIGHT_PAIR
