// Highlighting the board's own objects through the add-on interface: components, pads, vias,
// diagrams (stack-up diagrams and design views) and rooms. The record names the object by its
// id; an object of another kind than the function names is refused before it is highlighted.
#define ZASSERT_SOURCE "Pcb/PcbKyx"
#include "Pcb/addon/PcbKyxObj.h"

#include "Pcb/addon/records/PcbKyxRecords.h"
#include "Pcb/docobjects/DesignView.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxParameters.h"
#include "cmn/docobjects/Diagram.h"
#include "cmn/rooms/Room.h"
#include "cmn/view/HighlightTool.h"

namespace {

// The diagram record's kind of a stack-up diagram; any other kind names a design view.
constexpr int32_t kHighlightStackupDiagramKind = 1;

// This test and those below decide which objects a highlighting function accepts. They look at the
// object's class, because the record identifies it by id alone and an id may belong to an object
// of another kind.
bool IsComponent(const DrawObj* o) { return dynamic_cast<const Pattern*>(o) != nullptr; }
// The class covers vias too, so the object is also asked what it is. Without that, the pad
// functions would accept a via's id.
bool IsPad(const DrawObj* o) {
    const auto* pad = dynamic_cast<const PadVia*>(o);
    return pad != nullptr && pad->IsPad();
}
bool IsVia(const DrawObj* o) {
    const auto* via = dynamic_cast<const PadVia*>(o);
    return via != nullptr && via->IsVia();
}
// The kind is read before the cast, so this test needs an existing object, whereas the cast-based
// tests answer false for null.
bool IsStackupDiagram(const DrawObj* o) {
    return o->GetKind() == ObjKind::kDiagram && dynamic_cast<const Diagram*>(o) != nullptr;
}
bool IsDesignView(const DrawObj* o) { return dynamic_cast<const DesignView*>(o) != nullptr; }

}  // namespace

// Defines a highlighting function and its opposite from one set of arguments. The two differ only
// in the flag, which says whether a colour is read from the request; layout, filler and test stay
// the same and so cannot drift apart.
#define KYX_BOARD_HIGHLIGHT_PAIR(Kind, Record, Filler, Accepts)                                 \
    int32_t PcbKyxObj::Highlight##Kind(const ParameterBlock& arguments, ParameterBlock& answer) { \
        return HighlightRecordObject(arguments, answer, PcbKyxLayout(PcbKyxRecord::Record),      \
                                    static_cast<ObjectFiller>(&PcbKyxObj::Filler), Accepts,     \
                                    true, PcbKyx::kWrongKind);                                  \
    }                                                                                           \
    int32_t PcbKyxObj::UnHighlight##Kind(const ParameterBlock& arguments,                       \
                                         ParameterBlock& answer) {                              \
        return HighlightRecordObject(arguments, answer, PcbKyxLayout(PcbKyxRecord::Record),      \
                                    static_cast<ObjectFiller>(&PcbKyxObj::Filler), Accepts,     \
                                    false, PcbKyx::kWrongKind);                                 \
    }

KYX_BOARD_HIGHLIGHT_PAIR(Component, Component, FillComponentRecord, IsComponent)
KYX_BOARD_HIGHLIGHT_PAIR(Pad, Pad, FillPadRecord, IsPad)
KYX_BOARD_HIGHLIGHT_PAIR(Via, Via, FillViaRecord, IsVia)

#undef KYX_BOARD_HIGHLIGHT_PAIR

int32_t PcbKyxObj::HighlightDiagramRecord(const ParameterBlock& arguments,
                                          ParameterBlock& answer, bool readColour) {
    // The record is read here just to learn the diagram's kind. The request itself is then passed
    // on whole to HighlightRecordObject, with the filler and the test that suit that kind.
    const KyxRecordLayout& layout = PcbKyxLayout(PcbKyxRecord::Diagram);
    std::vector<uint8_t> record = KyxNewRecord(layout);
    if (KyxReadRecord(arguments, PcbKyx::kDiagramRecord, record) != Kyx::kDone) {
        // This way out does not reach HighlightRecordObject, so the design is marked here.
        MarkDesignChanged();
        return Kyx::kMissingParameter;
    }
    // A kind of 1 leads to the stack-up diagrams; 0, 2 or 3 all lead to the design views. The
    // choice rests on the caller's number alone, and the test passed along then refuses an object
    // that does not match it.
    if (KyxGetInt(record, layout, "diagram kind") == kHighlightStackupDiagramKind) {
        return HighlightRecordObject(arguments, answer, layout,
                                    static_cast<ObjectFiller>(&PcbKyxObj::FillStackupDiagramRecord),
                                    IsStackupDiagram, readColour, PcbKyx::kWrongKind);
    }
    return HighlightRecordObject(arguments, answer, layout,
                                static_cast<ObjectFiller>(&PcbKyxObj::FillDesignViewRecord),
                                IsDesignView, readColour, PcbKyx::kWrongKind);
}

int32_t PcbKyxObj::HighlightDiagram(const ParameterBlock& arguments, ParameterBlock& answer) {
    return HighlightDiagramRecord(arguments, answer, true);
}

int32_t PcbKyxObj::UnHighlightDiagram(const ParameterBlock& arguments, ParameterBlock& answer) {
    return HighlightDiagramRecord(arguments, answer, false);
}

int32_t PcbKyxObj::HighlightRoomRecord(const ParameterBlock& arguments, ParameterBlock& answer,
                                       bool readColour) {
    // The mark is set before the first check, so each early return below leaves the design marked
    // as well.
    MarkDesignChanged();
    const KyxRecordLayout& layout = PcbKyxLayout(PcbKyxRecord::Room);
    std::vector<uint8_t> record = KyxNewRecord(layout);
    if (KyxReadRecord(arguments, PcbKyx::kRoomRecord, record) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    Room* room = nullptr;
    // The room is found by the id in the record; the other fields of the request are not used.
    if (const int32_t code = FindRoomById(KyxGetInt(record, layout, "object id"), &room);
        code != Kyx::kDone) {
        return code;
    }
    // Removing a highlight is the same call with colour 0, which is what remains when no colour is
    // read. The colour is read before the tool is used, so a request with a missing or refused
    // colour changes nothing.
    uint8_t colour = 0;
    if (readColour) {
        if (const int32_t code = ReadHighlightColour(arguments, &colour); code != Kyx::kDone) {
            return code;
        }
    }
    if (!HighlightTool().HighlightObject(room, colour, nullptr)) {
        return Kyx::kHighlightRefused;
    }
    // A room without a name answers 32199 with its record.
    const int32_t code = FillRoomRecord(room, record);
    // The buffer that brought the request now holds the room's current state, filled after
    // highlighting so that it shows the new colour. It is added whatever the code, because an
    // unnamed room's record is complete too.
    KyxAddRecord(answer, PcbKyx::kRoomRecord, record);
    return code;
}

int32_t PcbKyxObj::HighlightRoom(const ParameterBlock& arguments, ParameterBlock& answer) {
    return HighlightRoomRecord(arguments, answer, true);
}

int32_t PcbKyxObj::UnHighlightRoom(const ParameterBlock& arguments, ParameterBlock& answer) {
    return HighlightRoomRecord(arguments, answer, false);
}
