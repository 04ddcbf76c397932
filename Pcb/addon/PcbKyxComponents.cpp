// The placed components through the add-on interface: the component walk and look-up, and
// inside a component its pads, graphic items and attributes, its pattern graphics and their
// pads, attributes and items.
#define ZASSERT_SOURCE "Pcb/PcbKyx"
#include "Pcb/addon/PcbKyxObj.h"

#include <algorithm>

#include "Pcb/addon/records/PcbKyxRecords.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PatternGraphics.h"
#include "cmn/addon/CmnKyxUtils.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxFamily.h"
#include "cmn/addon/KyxParameters.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"

namespace {

// Answers the add-on calls that walk placed components and, inside one, its pads, items,
// attributes and pattern graphics. A first call starts its list, fills it from the design,
// component or graphic asked for and answers through KyxAnswerFirst; the matching next call
// ignores its arguments and goes on in that list, so it needs the first call before it. Each kind
// of walk has its own list in the object, so different walks can be interleaved. The look-ups by
// designator and by orientation leave the lists alone.
constexpr KyxFamily kComponents{PcbKyx::kComponentRecord, Kyx::kNoMoreItems, KyxUnfilled::Added};
constexpr KyxFamily kComponentPads{PcbKyx::kPadRecord, Kyx::kNoMoreItems, KyxUnfilled::NotAdded};
constexpr KyxFamily kComponentItems{Kyx::kItemRecord, Kyx::kNoMoreItems, KyxUnfilled::Skipped};
constexpr KyxFamily kGraphics{PcbKyx::kGraphicRecord, Kyx::kNoMoreItems, KyxUnfilled::Added};
constexpr KyxFamily kGraphicPads{PcbKyx::kPadRecord, Kyx::kNoMoreItems, KyxUnfilled::Added};
constexpr KyxFamily kGraphicAttributes{Kyx::kAttributeRecord, Kyx::kNoMoreItems,
                                       KyxUnfilled::Added};
// A graphic item that no record describes is answered, not passed over.
constexpr KyxFamily kGraphicItems{Kyx::kItemRecord, Kyx::kNoMoreItems, KyxUnfilled::NotAdded};

// The longest reference designator and graphic name, their terminators included.
constexpr int32_t kRefDesSize = 30;
// With the terminator counted, 21 leaves 20 characters for a graphic name, as 30 leaves 29 for a
// designator.
constexpr int32_t kGraphicNameSize = 21;
// Orientation codes 0 to 7.
constexpr int32_t kLastOrientation = 7;

}  // namespace

// component is nulled before anything can fail, and callers use it after kDone alone. A designator
// that cannot be read answers its own code without a look-up.
int32_t PcbKyxObj::ReadComponent(const ParameterBlock& arguments, Pattern** component) const {
    *component = nullptr;
    std::string refDes;
    if (const int32_t code = KyxReadBoundedText(arguments, PcbKyx::kRefDes, kRefDesSize, &refDes);
        code != Kyx::kDone) {
        return code;
    }
    return FindComponentByRefDes(refDes.c_str(), component);
}

// The designator is read before the graphic name, so when both are bad the caller gets the
// designator's code.
int32_t PcbKyxObj::ReadGraphic(const ParameterBlock& arguments, PatternGraphics** graphic) const {
    *graphic = nullptr;
    std::string refDes;
    std::string name;
    if (const int32_t code = KyxReadBoundedText(arguments, PcbKyx::kRefDes, kRefDesSize, &refDes);
        code != Kyx::kDone) {
        return code;
    }
    if (const int32_t code =
            KyxReadBoundedText(arguments, PcbKyx::kGraphicName, kGraphicNameSize, &name);
        code != Kyx::kDone) {
        return code;
    }
    return FindGraphic(refDes.c_str(), name.c_str(), graphic);
}

int32_t PcbKyxObj::GetFirstComponent(const ParameterBlock&, ParameterBlock& answer) {
    // Without a design or net manager nothing is added, and KyxAnswerFirst still makes the answer.
    // The loop appends without clearing, so it relies on Start handing back an empty list.
    std::vector<Pattern*>& components = components_.Start();
    PcbDesign* design = CurrentPcbDesign();
    if (design != nullptr && design->netMgr != nullptr) {
        NetMgr& nets = *design->netMgr;
        components.reserve(static_cast<size_t>(nets.GetComponentCount()));
        // The net manager keeps the place in its own walk, as NextComponent takes no argument.
        // Finishing that walk here means later next calls do not depend on it; components placed
        // afterwards appear at the next first call.
        for (DrawObj* each = nets.FirstComponent(); each != nullptr; each = nets.NextComponent()) {
            // Objects that are not a Pattern are left out, so the list can be shorter than the
            // count reserved.
            if (auto* component = dynamic_cast<Pattern*>(each)) {
                components.push_back(component);
            }
        }
    }
    return KyxAnswerFirst(components_, kComponents, answer,
                          KyxFill(this, &PcbKyxObj::FillComponentEntry));
}

int32_t PcbKyxObj::GetNextComponent(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(components_, kComponents, answer,
                         KyxFill(this, &PcbKyxObj::FillComponentEntry));
}

int32_t PcbKyxObj::GetCompByRefDes(const ParameterBlock& arguments, ParameterBlock& answer) {
    Pattern* component = nullptr;
    if (const int32_t code = ReadComponent(arguments, &component); code != Kyx::kDone) {
        return code;
    }
    std::vector<uint8_t> record = KyxNewRecord(PcbKyxLayout(PcbKyxRecord::Component));
    // The record is added whatever code the fill gives, and that code is the answer, so a caller
    // can get a record together with a code other than kDone.
    const int32_t code = FillComponentRecord(component, record);
    KyxAddRecord(answer, PcbKyx::kComponentRecord, record);
    return code;
}

// --- pads, items and attributes of the current pattern graphic ---

int32_t PcbKyxObj::GetFirstCompPad(const ParameterBlock& arguments, ParameterBlock& answer) {
    // Start runs before the arguments are read, so that after a refused designator GetNextCompPad
    // does not go on with the previous component's pads.
    std::vector<PadVia*>& pads = componentPads_.Start();
    Pattern* component = nullptr;
    if (const int32_t code = ReadComponent(arguments, &component); code != Kyx::kDone) {
        return code;
    }
    pads = component->Pads();
    // Set before the answer is made, because FillNumberedPadRecord reads it while the record is
    // filled. GetNextCompPad raises it first for the same reason: a first call and two next calls
    // number their pads 1, 2 and 3.
    componentPadNumber_ = 1;
    return KyxAnswerFirst(componentPads_, kComponentPads, answer,
                          KyxFill(this, &PcbKyxObj::FillNumberedPadRecord));
}

int32_t PcbKyxObj::GetNextCompPad(const ParameterBlock&, ParameterBlock& answer) {
    ++componentPadNumber_;
    return KyxAnswerNext(componentPads_, kComponentPads, answer,
                         KyxFill(this, &PcbKyxObj::FillNumberedPadRecord));
}

// The number comes from the object and not from the pad, so this fill suits the component pad walk
// alone; graphic pads use FillPadEntry. It is written after FillPadRecord has succeeded.
int32_t PcbKyxObj::FillNumberedPadRecord(PadVia* pad, std::vector<uint8_t>& record) {
    const KyxRecordLayout& layout = PcbKyxLayout(PcbKyxRecord::Pad);
    record = KyxNewRecord(layout);
    const int32_t code = FillPadRecord(pad, record);
    if (code == Kyx::kDone) {
        KyxRecordWriter(record, layout).Int("running number", componentPadNumber_);
    }
    return code;
}

int32_t PcbKyxObj::GetFirstCompItem(const ParameterBlock& arguments, ParameterBlock& answer) {
    std::vector<DrawObj*>& items = componentItems_.Start();
    Pattern* component = nullptr;
    if (const int32_t code = ReadComponent(arguments, &component); code != Kyx::kDone) {
        return code;
    }
    for (DrawObj* item : component->Items()) {
        // Filtering here keeps unexposed items out of the list itself, whereas
        // GetFirstCompGraphicItem lists every item and leaves the outcome to the fill.
        if (KyxIsExposedType(item)) {
            items.push_back(item);
        }
    }
    return KyxAnswerFirst(componentItems_, kComponentItems, answer,
                          KyxFill(this, &PcbKyxObj::FillItemEntry));
}

int32_t PcbKyxObj::GetNextCompItem(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(componentItems_, kComponentItems, answer,
                         KyxFill(this, &PcbKyxObj::FillItemEntry));
}

int32_t PcbKyxObj::GetFirstCompAttribute(const ParameterBlock& arguments,
                                         ParameterBlock& answer) {
    Pattern* component = nullptr;
    if (const int32_t code = ReadComponent(arguments, &component); code != Kyx::kDone) {
        // Started by hand because AnswerFirstComponentAttribute is not reached on this path;
        // otherwise a next call could go on with an earlier component's attributes.
        componentAttributes_.Start();
        return code;
    }
    return AnswerFirstComponentAttribute(component->GetSerial(), component->Attrs(), answer);
}

// --- pattern graphics ---

int32_t PcbKyxObj::GetFirstCompGraphic(const ParameterBlock& arguments, ParameterBlock& answer) {
    std::vector<PatternGraphics*>& graphics = componentGraphics_.Start();
    Pattern* component = nullptr;
    if (const int32_t code = ReadComponent(arguments, &component); code != Kyx::kDone) {
        return code;
    }
    // The graphics map orders its names byte by byte.
    for (const auto& [name, graphic] : component->AllGraphics()) {
        // The list borrows the pointer and the component keeps the graphic. Byte order puts "B"
        // (66) before "a" (97), so the walk does too.
        graphics.push_back(graphic.get());
    }
    return KyxAnswerFirst(componentGraphics_, kGraphics, answer,
                          KyxFill(this, &PcbKyxObj::FillGraphicEntry));
}

int32_t PcbKyxObj::GetNextCompGraphic(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(componentGraphics_, kGraphics, answer,
                         KyxFill(this, &PcbKyxObj::FillGraphicEntry));
}

int32_t PcbKyxObj::GetCompGraphicByOrientation(const ParameterBlock& arguments,
                                               ParameterBlock& answer) {
    std::string refDes;
    if (const int32_t code = KyxReadBoundedText(arguments, PcbKyx::kRefDes, kRefDesSize, &refDes);
        code != Kyx::kDone) {
        return code;
    }
    int32_t orientation = 0;
    // Any failure to read the number is answered as kMissingParameter, and before the look-up: a
    // call with no orientation and an unknown designator gets this code.
    if (KyxReadInt(arguments, PcbKyx::kOrientation, &orientation) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    Pattern* component = nullptr;
    if (const int32_t code = FindComponentByRefDes(refDes.c_str(), &component);
        code != Kyx::kDone) {
        return code;
    }
    // Codes outside 0 to 7 give an empty name without asking the component. With -1 or 8, or an
    // orientation whose entry is empty, the search is skipped and the answer is kNotFound.
    const std::string name = orientation >= 0 && orientation <= kLastOrientation
                                 ? component->GetOrientationEntry(orientation)
                                 : std::string();
    PatternGraphics* graphic = name.empty() ? nullptr : component->FindGraphics(name);
    if (graphic == nullptr) {
        return Kyx::kNotFound;
    }
    std::vector<uint8_t> record = KyxNewRecord(PcbKyxLayout(PcbKyxRecord::Graphic));
    FillGraphicRecord(graphic, record);
    KyxAddRecord(answer, PcbKyx::kGraphicRecord, record);
    return Kyx::kDone;
}

int32_t PcbKyxObj::GetFirstCompGraphicPad(const ParameterBlock& arguments,
                                          ParameterBlock& answer) {
    std::vector<PadVia*>& pads = graphicPads_.Start();
    PatternGraphics* graphic = nullptr;
    if (const int32_t code = ReadGraphic(arguments, &graphic); code != Kyx::kDone) {
        return code;
    }
    // The pointers are copied into the list, so next calls work from the set of pads as it was at
    // this point.
    pads = graphic->Pads();
    return KyxAnswerFirst(graphicPads_, kGraphicPads, answer,
                          KyxFill(this, &PcbKyxObj::FillPadEntry));
}

int32_t PcbKyxObj::GetNextCompGraphicPad(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(graphicPads_, kGraphicPads, answer,
                         KyxFill(this, &PcbKyxObj::FillPadEntry));
}

int32_t PcbKyxObj::GetFirstCompGraphicAttribute(const ParameterBlock& arguments,
                                                ParameterBlock& answer) {
    std::vector<Attr*>& attributes = graphicAttributes_.Start();
    PatternGraphics* graphic = nullptr;
    if (const int32_t code = ReadGraphic(arguments, &graphic); code != Kyx::kDone) {
        return code;
    }
    attributes = graphic->GetAttrMgr().Attributes();
    return KyxAnswerFirst(graphicAttributes_, kGraphicAttributes, answer,
                          KyxFill(this, &PcbKyxObj::FillAttributeEntry));
}

int32_t PcbKyxObj::GetNextCompGraphicAttribute(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(graphicAttributes_, kGraphicAttributes, answer,
                         KyxFill(this, &PcbKyxObj::FillAttributeEntry));
}

int32_t PcbKyxObj::GetFirstCompGraphicItem(const ParameterBlock& arguments,
                                           ParameterBlock& answer) {
    std::vector<DrawObj*>& items = graphicItems_.Start();
    PatternGraphics* graphic = nullptr;
    if (const int32_t code = ReadGraphic(arguments, &graphic); code != Kyx::kDone) {
        return code;
    }
    // Unfiltered, so an item no record describes keeps its place in the walk and gets an answer of
    // its own; dropping it here would hide it from the caller.
    items = graphic->Items();
    return KyxAnswerFirst(graphicItems_, kGraphicItems, answer,
                          KyxFill(this, &PcbKyxObj::FillItemEntry));
}

int32_t PcbKyxObj::GetNextCompGraphicItem(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(graphicItems_, kGraphicItems, answer,
                         KyxFill(this, &PcbKyxObj::FillItemEntry));
}
