// The pad and via styles through the add-on interface: read, walked, created as copies,
// deleted when unused, given shapes (plain, regular polygons, polygons of points) and
// modified. A modification is applied to a copy first, so that a refused value changes
// nothing.
#define ZASSERT_SOURCE "Pcb/PcbKyx"
#include "Pcb/addon/PcbKyxObj.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "Pcb/addon/records/PcbKyxRecords.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PolyShape.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxParameters.h"
#include "cmn/geometry/PolySelfIntersection.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/ipc/LittleEndian.h"

namespace {

// The style code of each interface shape code 0 to 12 (-1: none; 11, the polygon, only
// through the polygon functions).
constexpr int32_t kStyleShapes[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 11, 12, -1, 10};
// A via style takes the style codes up to this one.
constexpr int32_t kLastViaShape = PadShape::kNoConnect;

// Null stands both for no open design and for a kind that is neither pad nor via, so callers can't
// tell the two apart. Each caller turns it into its own answer code: ReadStyle into kNotFound,
// CreatePadViaStyle into kStyleRefused, DeletePadViaStyle into kMissingParameter.
StyleMgr* StylesOfKind(int32_t kind) {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr) {
        return nullptr;
    }
    if (kind == ObjKind::kPadStyle) {
        return &design->GetPadStyles();
    }
    return kind == ObjKind::kViaStyle ? &design->GetViaStyles() : nullptr;
}

// The range is tested before the index is narrowed to 16 bits; without the test 65537 would become
// 1 and -1 would become 65535, and another style would be found. The cast gives null for a missing
// member and for one that is not a PadViaStyle, so callers need a single null test.
PadViaStyle* StyleAt(StyleMgr& styles, int32_t index) {
    if (index < 0 || index > 0xFFFF) {
        return nullptr;
    }
    return dynamic_cast<PadViaStyle*>(styles.GetByIndex(static_cast<uint16_t>(index)));
}

// The style and its manager of a read function (54, pad or via): 32258, 32007 or 32141.
int32_t ReadStyle(const ParameterBlock& arguments, int32_t kind, PadViaStyle** style) {
    *style = nullptr;
    int32_t index = 0;
    if (KyxReadInt(arguments, Kyx::kTextStyleIndex, &index) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    // -1 gets its own code before any lookup; other values outside the range end as kNotFound
    // through StyleAt.
    if (index == -1) {
        return Kyx::kIdMinusOne;
    }
    StyleMgr* styles = StylesOfKind(kind);
    *style = styles != nullptr ? StyleAt(*styles, index) : nullptr;
    return *style != nullptr ? Kyx::kDone : Kyx::kNotFound;
}

// Whether the shape fits the style's hole: 32121 otherwise.
int32_t CheckHole(const PadViaStyle& style, int32_t width, int32_t height, int32_t layerId,
                  int32_t layerClass, int32_t shape, const PolyShape* polygon) {
    // The style reports a fitting shape with 0. This only tests and sets nothing, so callers run
    // it before SetShape, with the same sizes, layer and shape.
    return style.CheckShapeAgainstHole(width, height, layerId, layerClass, shape, polygon) == 0
               ? Kyx::kDone
               : Kyx::kNotSupported;
}

// Sets the shape on the layer, or with layer id 0 on the layer class: 32121 when refused.
int32_t SetShape(PadViaStyle& style, int32_t layerId, int32_t layerClass, int32_t shape,
                 int32_t width, int32_t height, int32_t third, int32_t flag,
                 const PolyShape* polygon) {
    // The layer class is ignored once a layer id is given, and the id is not passed on when it is
    // 0. A shape is thus stored either for one layer or for a whole class, never for both in one
    // call.
    const bool set =
        layerId != 0
            ? style.SetLayerShape(layerId, shape, width, height, third, flag != 0, polygon)
            : style.SetClassShape(layerClass, shape, width, height, third, flag != 0, polygon);
    return set ? Kyx::kDone : Kyx::kNotSupported;
}

// The style index (54) and the polygon request of the record's parameter: 32258 when one is
// missing, 32122 for an unknown style kind, 32141 for an unknown index.
int32_t ReadPolygonRequest(const ParameterBlock& arguments, const KyxRecordLayout& layout,
                           int32_t parameterId, std::vector<uint8_t>& request,
                           PadViaStyle** style) {
    *style = nullptr;
    int32_t index = 0;
    // The style index comes from its own parameter while the style kind comes from inside the
    // record, so both must be read before a manager can be chosen. An index of -1 has no special
    // code here: StyleAt rejects it and the answer is kNotFound.
    if (KyxReadInt(arguments, Kyx::kTextStyleIndex, &index) != Kyx::kDone ||
        KyxReadRecord(arguments, parameterId, request) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    StyleMgr* styles = StylesOfKind(KyxGetInt(request, layout, "style kind"));
    if (styles == nullptr) {
        return Kyx::kStyleRefused;
    }
    *style = StyleAt(*styles, index);
    return *style != nullptr ? Kyx::kDone : Kyx::kNotFound;
}

// An inclusive range test: it relies on the LayerClass values from kSignal to kNonSignal being
// consecutive, so a new class must be numbered between them to be accepted.
bool IsLayerClass(int32_t value) {
    return value >= LayerClass::kSignal && value <= LayerClass::kNonSignal;
}

// A polygon shape's entry: checked against the hole and set with the polygon's bounds.
int32_t SetPolygonShape(PadViaStyle& style, int32_t layerId, int32_t layerClass, int32_t flag,
                        const PolyShape& polygon) {
    if (!IsLayerClass(layerClass)) {
        return Kyx::kStyleRefused;
    }
    const AppRect& box = polygon.GetOutline().GetBounds();
    // Points far apart give a size beyond the shape's sizes: refused.
    const int64_t spanX = static_cast<int64_t>(box.right) - box.left;
    // The spans are computed in 64 bits because the difference of two 32-bit coordinates may not
    // fit in 32. With bottom at -2000000000 and top at 2000000000 the span is 4000000000, above
    // INT32_MAX, and the shape is refused instead of getting a wrapped size.
    const int64_t spanY = static_cast<int64_t>(box.top) - box.bottom;
    if (spanX > INT32_MAX || spanY > INT32_MAX) {
        return Kyx::kStyleRefused;
    }
    const auto width = static_cast<int32_t>(spanX);
    const auto height = static_cast<int32_t>(spanY);
    // The hole is checked with the same width and height that are stored afterwards. A refusal
    // returns before SetShape, so the style keeps the shapes it had.
    if (const int32_t code =
            CheckHole(style, width, height, layerId, layerClass, PadShape::kPolygon, &polygon);
        code != Kyx::kDone) {
        return code;
    }
    return SetShape(style, layerId, layerClass, PadShape::kPolygon, width, height, 0, flag,
                    &polygon);
}

}  // namespace

// --- reading ---

int32_t PcbKyxObj::GetPadStyle(const ParameterBlock& arguments, ParameterBlock& answer) {
    PadViaStyle* style = nullptr;
    const int32_t code = ReadStyle(arguments, ObjKind::kPadStyle, &style);
    return code == Kyx::kDone ? AnswerStyleOfWalk(style, answer) : code;
}

int32_t PcbKyxObj::GetViaStyle(const ParameterBlock& arguments, ParameterBlock& answer) {
    PadViaStyle* style = nullptr;
    const int32_t code = ReadStyle(arguments, ObjKind::kViaStyle, &style);
    return code == Kyx::kDone ? AnswerStyleOfWalk(style, answer) : code;
}

int32_t PcbKyxObj::AnswerStyleShape(const ParameterBlock& arguments, ParameterBlock& answer,
                                    int32_t kind) {
    int32_t layerId = 0;
    // The style index is only tested for presence here and is read later by ReadStyle. This way a
    // missing parameter of either sort is reported before a layer id of -1, and that before an
    // unknown style.
    if (!arguments.Has(Kyx::kTextStyleIndex) ||
        KyxReadInt(arguments, Kyx::kLayerId, &layerId) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    if (layerId == -1) {
        return Kyx::kIdMinusOne;
    }
    PadViaStyle* style = nullptr;
    if (const int32_t code = ReadStyle(arguments, kind, &style); code != Kyx::kDone) {
        return code;
    }
    std::vector<uint8_t> record = KyxNewRecord(PcbKyxLayout(PcbKyxRecord::PadShape));
    const int32_t code = FillPadShapeRecord(style, layerId, record);
    // The record goes into the answer for every code except kNoShapeOnLayer, also when the fill
    // reports something other than kDone. A caller may therefore get a record together with a code
    // that is not kDone.
    if (code != PcbKyx::kNoShapeOnLayer) {
        KyxAddRecord(answer, PcbKyx::kPadShapeRecord, record);
    }
    return code;
}

int32_t PcbKyxObj::GetPadShapeByLayer(const ParameterBlock& arguments, ParameterBlock& answer) {
    return AnswerStyleShape(arguments, answer, ObjKind::kPadStyle);
}

int32_t PcbKyxObj::GetViaShapeByLayer(const ParameterBlock& arguments, ParameterBlock& answer) {
    return AnswerStyleShape(arguments, answer, ObjKind::kViaStyle);
}

// The record of a style looked up or walked to. The style walks use the manager's own
// cursor: the topic keeps none.
int32_t PcbKyxObj::AnswerStyleOfWalk(SetObj* member, ParameterBlock& answer) {
    // A null member marks the end of a walk, and also a walk without an open design, since the
    // callers pass null then. A member of another type gives the same answer and so ends the walk
    // too. After ReadStyle has succeeded the member is never null.
    auto* style = dynamic_cast<PadViaStyle*>(member);
    if (style == nullptr) {
        return Kyx::kNoMoreItems;
    }
    std::vector<uint8_t> record = KyxNewRecord(PcbKyxLayout(PcbKyxRecord::PadViaStyle));
    const int32_t code = FillPadViaStyleRecord(style, record);
    KyxAddRecord(answer, PcbKyx::kPadViaStyleRecord, record);
    return code;
}

int32_t PcbKyxObj::GetFirstPadStyle(const ParameterBlock&, ParameterBlock& answer) {
    StyleMgr* styles = StylesOfKind(ObjKind::kPadStyle);
    return AnswerStyleOfWalk(styles != nullptr ? styles->First() : nullptr, answer);
}

// Continues from the position held by the pad style manager, so a walk begins with
// GetFirstPadStyle. Two walks of the pad styles at the same time would share that one position; a
// walk of the via styles has a different manager and doesn't disturb it.
int32_t PcbKyxObj::GetNextPadStyle(const ParameterBlock&, ParameterBlock& answer) {
    StyleMgr* styles = StylesOfKind(ObjKind::kPadStyle);
    return AnswerStyleOfWalk(styles != nullptr ? styles->Next() : nullptr, answer);
}

int32_t PcbKyxObj::GetFirstViaStyle(const ParameterBlock&, ParameterBlock& answer) {
    StyleMgr* styles = StylesOfKind(ObjKind::kViaStyle);
    return AnswerStyleOfWalk(styles != nullptr ? styles->First() : nullptr, answer);
}

int32_t PcbKyxObj::GetNextViaStyle(const ParameterBlock&, ParameterBlock& answer) {
    StyleMgr* styles = StylesOfKind(ObjKind::kViaStyle);
    return AnswerStyleOfWalk(styles != nullptr ? styles->Next() : nullptr, answer);
}

// --- creating and deleting ---

int32_t PcbKyxObj::CreatePadViaStyle(const ParameterBlock& arguments, ParameterBlock& answer) {
    // Of the request record only the style kind is used, to pick the manager. Everything else in
    // the new style is copied from the style at the given index, and the name comes from a
    // separate text parameter.
    const KyxRecordLayout& layout = PcbKyxLayout(PcbKyxRecord::PadViaStyle);
    std::vector<uint8_t> request = KyxNewRecord(layout);
    if (KyxReadRecord(arguments, PcbKyx::kPadViaStyleRecord, request) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    const int32_t kind = KyxGetInt(request, layout, "style kind");
    StyleMgr* styles = StylesOfKind(kind);
    if (styles == nullptr) {
        return Kyx::kStyleRefused;
    }
    int32_t index = 0;
    if (KyxReadInt(arguments, Kyx::kTextStyleIndex, &index) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    if (index == -1) {
        return Kyx::kStyleRefused;
    }
    PadViaStyle* source = StyleAt(*styles, index);
    if (source == nullptr) {
        return Kyx::kNotFound;
    }
    // The new style gets the source's kind but a free index of its own. The unique_ptr frees it on
    // each early return below, until the manager takes it over; nothrow makes a failed allocation
    // show up as null, which the next test turns into kNoMemory.
    std::unique_ptr<PadViaStyle> style(
        new (std::nothrow) PadViaStyle(kind, static_cast<int16_t>(styles->FindFreeIndex())));
    if (style == nullptr) {
        return Kyx::kNoMemory;
    }
    const std::optional<std::string> name = KyxReadText(arguments, PcbKyx::kStyleName);
    if (!name) {
        return Kyx::kMissingParameter;
    }
    // The name is set after the copy, so that the requested name is what remains and not the
    // source's. Both work on the new object, which is not yet in the manager, so a refusal here
    // leaves the set of styles as it was.
    if (!source->CopyTo(*style) || !style->SetName(name->c_str())) {
        return Kyx::kStyleRefused;
    }
    // The manager holds the style from here on, or an equal one of the same name in its
    // place (it then deleted this one).
    StyleObj* added = style.release();
    if (!styles->AddStyle(added)) {
        delete added;
        return Kyx::kMissingParameter;
    }
    // The answer is filled from the style as it is after AddStyle, not from the request, which
    // held little more than the kind.
    std::vector<uint8_t> record = KyxNewRecord(layout);
    const int32_t code = FillPadViaStyleRecord(static_cast<PadViaStyle*>(added), record);
    KyxAddRecord(answer, PcbKyx::kPadViaStyleRecord, record);
    return code;
}

int32_t PcbKyxObj::DeletePadViaStyle(const ParameterBlock& arguments, ParameterBlock&) {
    int32_t index = 0;
    int32_t kind = 0;
    if (KyxReadInt(arguments, Kyx::kTextStyleIndex, &index) != Kyx::kDone ||
        KyxReadInt(arguments, PcbKyx::kStyleKind, &kind) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    // Style 0 can't be deleted: it is the one made current when the current style goes away. It is
    // refused before the kind is even looked at.
    if (index == -1 || index == 0) {
        return Kyx::kStyleRefused;
    }
    StyleMgr* styles = StylesOfKind(kind);
    if (styles == nullptr) {
        return Kyx::kMissingParameter;
    }
    PadViaStyle* style = StyleAt(*styles, index);
    if (style == nullptr) {
        return Kyx::kNotFound;
    }
    // A style still in use must stay, because the object is destroyed below.
    if (style->IsInUse()) {
        return Kyx::kNotSupported;
    }
    // The current index is compared before the removal, while the style is still in the manager.
    // RemoveAt takes the style out and hands it over, and the delete here frees it; style 0 then
    // becomes current if the deleted one was.
    const bool wasCurrent = styles->GetCurrentIndex() == index;
    delete styles->RemoveAt(static_cast<uint16_t>(index));
    if (wasCurrent) {
        styles->SetCurrentByIndex(0);
    }
    return Kyx::kDone;
}

// --- shapes ---

int32_t PcbKyxObj::AddPadViaShape(const ParameterBlock& arguments, ParameterBlock&) {
    int32_t index = 0;
    if (KyxReadInt(arguments, Kyx::kTextStyleIndex, &index) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    if (index == -1) {
        return Kyx::kStyleRefused;
    }
    const KyxRecordLayout& layout = PcbKyxLayout(PcbKyxRecord::PadShape);
    std::vector<uint8_t> request = KyxNewRecord(layout);
    if (KyxReadRecord(arguments, PcbKyx::kPadShapeRecord, request) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    const int32_t interfaceShape = KyxGetInt(request, layout, "shape");
    // The bounds test must come before the table access. Interface shape 4 gives style code 5 and
    // 12 gives 10, while 11 (a polygon) and anything from 13 up or below 0 give -1 and are refused
    // below.
    const int32_t shape = interfaceShape >= 0 && interfaceShape < std::ssize(kStyleShapes)
                              ? kStyleShapes[interfaceShape]
                              : -1;
    const int32_t kind = KyxGetInt(request, layout, "style kind");
    StyleMgr* styles = StylesOfKind(kind);
    // The via limit compares the translated style code, not the interface code, as the two number
    // the shapes differently.
    if (shape < 0 || styles == nullptr ||
        (kind == ObjKind::kViaStyle && shape > kLastViaShape)) {
        return Kyx::kStyleRefused;
    }
    PadViaStyle* style = StyleAt(*styles, index);
    if (style == nullptr) {
        return Kyx::kNotFound;
    }
    int32_t width = KyxGetInt(request, layout, "width");
    int32_t height = KyxGetInt(request, layout, "height");
    int32_t third = 0;
    // For a thermal shape the three sizes replace width and height, and they must shrink strictly:
    // first 100, second 60, third 20 passes, while a third size of 60 or 0 is refused. The
    // smallest set accepted is therefore 3, 2, 1. Other shapes keep a third size of 0.
    if (PadShape::IsThermal(shape)) {
        width = KyxGetInt(request, layout, "first size");
        height = KyxGetInt(request, layout, "second size");
        third = KyxGetInt(request, layout, "third size");
        if (!(height < width && third >= 1 && third < height)) {
            return Kyx::kStyleRefused;
        }
    }
    const int32_t layerId = KyxGetInt(request, layout, "layer id");
    const int32_t layerClass = KyxGetInt(request, layout, "layer type");
    if (!IsLayerClass(layerClass)) {
        return Kyx::kStyleRefused;
    }
    // The shape is set on the stored style itself and not on a copy, so every check has to come
    // before SetShape.
    if (const int32_t code = CheckHole(*style, width, height, layerId, layerClass, shape, nullptr);
        code != Kyx::kDone) {
        return code;
    }
    return SetShape(*style, layerId, layerClass, shape, width, height, third,
                    KyxGetInt(request, layout, "flag"), nullptr);
}

int32_t PcbKyxObj::AddPadViaRegularPolyShape(const ParameterBlock& arguments, ParameterBlock&) {
    const KyxRecordLayout& layout = PcbKyxLayout(PcbKyxRecord::RegularPolygonShape);
    std::vector<uint8_t> request = KyxNewRecord(layout);
    PadViaStyle* style = nullptr;
    if (const int32_t code =
            ReadPolygonRequest(arguments, layout, PcbKyx::kRegularPolygon, request, &style);
        code != Kyx::kDone) {
        return code;
    }
    // The corners and the rotation take their low 16 bits.
    const auto corners = static_cast<int16_t>(KyxGetInt(request, layout, "corners"));
    // As only the low 16 bits count, a request for 65542 corners is taken as 6 and can pass the
    // range test below.
    const auto rotation = static_cast<int16_t>(KyxGetInt(request, layout, "rotation"));
    const int32_t diameter = KyxGetInt(request, layout, "diameter");
    PolyShape polygon(corners, rotation, diameter);
    // The tests run from left to right, so Build is reached only with a corner count in range and
    // a positive diameter.
    if (corners < PolyShape::kMinSides || corners > PolyShape::kMaxSides || diameter <= 0 ||
        !polygon.Build(nullptr, nullptr, false)) {
        return Kyx::kStyleRefused;
    }
    return SetPolygonShape(*style, KyxGetInt(request, layout, "layer id"),
                           KyxGetInt(request, layout, "layer class"),
                           KyxGetInt(request, layout, "flag"), polygon);
}

int32_t PcbKyxObj::AddPadViaIrregularPolyShape(const ParameterBlock& arguments,
                                               ParameterBlock&) {
    const KyxRecordLayout& layout = PcbKyxLayout(PcbKyxRecord::IrregularPolygonShape);
    std::vector<uint8_t> request = KyxNewRecord(layout);
    PadViaStyle* style = nullptr;
    if (const int32_t code =
            ReadPolygonRequest(arguments, layout, PcbKyx::kIrregularPolygon, request, &style);
        code != Kyx::kDone) {
        return code;
    }
    // The announced byte count only has to be positive and no larger than the parameter's data.
    // How many points are read is decided by the record's point count.
    int32_t announced = 0;
    if (KyxReadInt(arguments, PcbKyx::kPointBytes, &announced) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    if (announced <= 0) {
        return Kyx::kStyleRefused;
    }
    const int32_t position = arguments.Find(PcbKyx::kPoints);
    if (position < 0) {
        return Kyx::kMissingParameter;
    }
    // Both counts are bounded by the points the parameter really holds.
    const std::span<const uint8_t> bytes = arguments.DataAt(position);
    const int32_t count = KyxGetInt(request, layout, "points");
    // A point takes 8 bytes, and a remainder is ignored: 30 bytes hold 3 points, so a count of 3
    // is accepted and 4 is refused. This bound keeps the loop below from reading past the data.
    const int64_t held = static_cast<int64_t>(bytes.size()) / 8;
    if (count < 3 || count > held || announced > static_cast<int64_t>(bytes.size())) {
        return Kyx::kStyleRefused;
    }
    AppPoly outline;
    for (int32_t i = 0; i < count; ++i) {
        // Each point is two little-endian 32-bit values, x in the first four bytes and y in the
        // next four.
        const uint8_t* at = bytes.data() + static_cast<size_t>(i) * 8;
        outline.Append(AppPoint(plat::GetLittle<int32_t>(at), plat::GetLittle<int32_t>(at + 4)));
    }
    PolyShape polygon;
    const AppPoint origin;
    // The self-intersection test works on the raw points before a shape is built from them. Taking
    // the address of the first point needs a non-empty outline, which the minimum of 3 points
    // ensures.
    if (RingSelfIntersects(&outline[0], outline.GetCount()) ||
        !polygon.Build(&outline, &origin, false) || !polygon.IsValid(false)) {
        return Kyx::kStyleRefused;
    }
    return SetPolygonShape(*style, KyxGetInt(request, layout, "layer id"),
                           KyxGetInt(request, layout, "layer class"),
                           KyxGetInt(request, layout, "flag"), polygon);
}

// Removes one layer's entry from the stored style directly. When the style has nothing to remove
// for that layer id, the answer is kNotSupported. An index of -1 gets no special code and ends as
// kNotFound.
int32_t PcbKyxObj::DeletePadViaShape(const ParameterBlock& arguments, ParameterBlock&) {
    int32_t index = 0;
    int32_t layerId = 0;
    int32_t kind = 0;
    if (KyxReadInt(arguments, Kyx::kTextStyleIndex, &index) != Kyx::kDone ||
        KyxReadInt(arguments, Kyx::kLayerId, &layerId) != Kyx::kDone ||
        KyxReadInt(arguments, PcbKyx::kStyleKind, &kind) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    StyleMgr* styles = StylesOfKind(kind);
    if (styles == nullptr) {
        return Kyx::kMissingParameter;
    }
    PadViaStyle* style = StyleAt(*styles, index);
    if (style == nullptr) {
        return Kyx::kNotFound;
    }
    return style->RemoveLayerEntry(layerId) ? Kyx::kDone : Kyx::kNotSupported;
}

// --- modifying ---

int32_t PcbKyxObj::ModifyPadViaStyle(const ParameterBlock& arguments, ParameterBlock&) {
    const KyxRecordLayout& layout = PcbKyxLayout(PcbKyxRecord::PadViaStyle);
    std::vector<uint8_t> request = KyxNewRecord(layout);
    if (KyxReadRecord(arguments, PcbKyx::kPadViaStyleRecord, request) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    const int32_t kind = KyxGetInt(request, layout, "style kind");
    StyleMgr* styles = StylesOfKind(kind);
    if (styles == nullptr) {
        return Kyx::kStyleRefused;
    }
    const int32_t index = KyxGetInt(request, layout, "style index");
    // Style 0 can't be modified, just as it can't be deleted, but the code differs: kNotSupported
    // here, kStyleRefused there.
    if (index == 0) {
        return Kyx::kNotSupported;
    }
    PadViaStyle* style = StyleAt(*styles, index);
    if (style == nullptr) {
        return Kyx::kNotFound;
    }
    // The copy has the same kind and index as the stored style. The index matters:
    // ApplyPadViaStyleRecord compares it to tell a name held by this very style from one held by
    // another. The shapes must be copied too, as they are checked against the new hole.
    std::unique_ptr<PadViaStyle> copy(new (std::nothrow) PadViaStyle(kind, style->GetIndex()));
    if (copy == nullptr || !style->CopyTo(*copy)) {
        return Kyx::kNoMemory;
    }
    bool changed = false;
    const int32_t code = ApplyPadViaStyleRecord(copy.get(), *styles, request, &changed);
    // Without a change the stored style is not touched and kDone is still answered. On a refusal
    // the copy is dropped with whatever was already set on it.
    if (code == Kyx::kDone && changed) {
        int32_t first = 0;
        int32_t last = 0;
        copy->GetSpan(first, last);
        // Renamed through the manager, which files its styles by name.
        if (std::strcmp(copy->GetNameText(), style->GetNameText()) != 0 &&
            !styles->RenameStyle(style->GetNameText(), copy->GetNameText())) {
            return Kyx::kStyleRefused;
        }
        // The rename comes first because it is the step that can still be refused; hole and span
        // follow only after it. Name, hole, plating and span are all that is carried back, so a
        // further field handled in ApplyPadViaStyleRecord must be transferred here as well.
        style->SetHole(copy->GetHoleDiameter(), copy->IsPlated(), copy->GetHoleOffsetX(),
                       copy->GetHoleOffsetY());
        style->SetSpan(first, last);
    }
    return code;
}

// Applies the record field by field and may return with some fields already set, so the caller
// must pass a style it can throw away. The changed flag is meaningful only together with kDone.
int32_t PcbKyxObj::ApplyPadViaStyleRecord(PadViaStyle* style, StyleMgr& styles,
                                          std::span<const uint8_t> record, bool* changed) {
    const KyxRecordLayout& layout = PcbKyxLayout(PcbKyxRecord::PadViaStyle);
    *changed = false;
    const std::string name = KyxStyleName(KyxGetText(record, layout, "name"));
    // Names are compared without regard to case, so a request that differs only in case counts as
    // unchanged and the old spelling stays.
    if (StrCompareNoCase(name.c_str(), style->GetNameText()) != 0) {
        // The stored original is still in the manager under its own index, so a hit with the same
        // index is no conflict; a hit with another index means the name is taken.
        StyleObj* other = styles.FindByNameNoCase(name.c_str());
        if ((other != nullptr && other->GetIndex() != style->GetIndex()) ||
            !style->SetName(name.c_str())) {
            return Kyx::kStyleRefused;
        }
        *changed = true;
    }
    const int32_t hole = KyxGetInt(record, layout, "hole diameter");
    const int32_t offsetX = KyxGetInt(record, layout, "hole offset x");
    const int32_t offsetY = KyxGetInt(record, layout, "hole offset y");
    if (hole != style->GetHoleDiameter() || offsetX != style->GetHoleOffsetX() ||
        offsetY != style->GetHoleOffsetY()) {
        // The new hole is set before the shapes are checked, because CheckHole tests a shape
        // against the hole the style has at that moment. The plating is kept here and handled on
        // its own further down.
        style->SetHole(hole, style->IsPlated(), offsetX, offsetY);
        *changed = true;
        // Every shape must still hold the new hole.
        for (int32_t i = 0; i < style->GetEntryCount(); ++i) {
            const LayerShape& entry = *style->GetEntry(i);
            if (CheckHole(*style, entry.width, entry.height, entry.layerNumber, entry.layerClass,
                          entry.shape, entry.polygon.get()) != Kyx::kDone) {
                return Kyx::kStyleRefused;
            }
        }
    }
    if (style->IsInUse() && !style->UpdateUsers()) {
        return Kyx::kNotSupported;
    }
    // Plating needs a hole: a request with plated 1 and hole diameter 0 gives an unplated style.
    // The diameter is read from the style, which by now has the requested value, so this must stay
    // after the hole step.
    const bool plated = KyxGetInt(record, layout, "plated") != 0 && style->GetHoleDiameter() >= 1;
    if (plated != style->IsPlated()) {
        style->SetHole(style->GetHoleDiameter(), plated, style->GetHoleOffsetX(),
                       style->GetHoleOffsetY());
        *changed = true;
    }
    const int32_t first = KyxGetInt(record, layout, "first layer");
    const int32_t last = KyxGetInt(record, layout, "last layer");
    const PcbDesign* design = CurrentPcbDesign();
    const PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    // Both ends of the span must be known layers of the current design and not of the non-signal
    // type. Without a design or a layer manager the type is -1 and the request is refused. This is
    // checked even when the span stays the same.
    for (const int32_t layer : {first, last}) {
        const int32_t type = layers != nullptr ? layers->GetLayerType(layer) : -1;
        if (type < 0 || type == PcbLayer::kNonSignal) {
            return Kyx::kStyleRefused;
        }
    }
    int32_t spanFirst = 0;
    int32_t spanLast = 0;
    style->GetSpan(spanFirst, spanLast);
    // The two ends are compared in sorted order, so a request for 16 and 1 equals a stored span of
    // 1 and 16 and doesn't count as a change.
    if (std::minmax(first, last) != std::minmax(spanFirst, spanLast)) {
        style->SetSpan(first, last);
        *changed = true;
    }
    return Kyx::kDone;
}
