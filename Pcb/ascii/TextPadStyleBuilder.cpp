// The pad and via styles of a text design file's library, with their shapes.
#define ZASSERT_SOURCE "Pcb/AsciiStyles"
#include "Pcb/ascii/TextPadStyleBuilder.h"

#include <memory>
#include <new>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PolyShape.h"
#include "cmn/shell/WinUtil.h"
#include "etc/ascii/TextGrammarValues.h"
#include "etc/ascii/TextImportState.h"
#include "etc/ascii/TextStyleBuilder.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// The polygon of a polygon entry, or null (warning 5940) when it is no valid shape.
std::unique_ptr<PolyShape> MakePolygon(const TextPadShape& shape, const std::string& styleName) {
    std::unique_ptr<PolyShape> polygon;
    if (shape.regular) {
        polygon = std::make_unique<PolyShape>(shape.sides, shape.rotation, shape.size);
        // The sides, rotation and size are checked before an outline is built from them; a failure
        // of either step drops the polygon.
        if (!polygon->IsValid(false) || !polygon->Build(nullptr, nullptr, false)) {
            polygon.reset();
        }
    } else if (shape.outline != nullptr) {
        polygon = std::make_unique<PolyShape>();
        const AppPoint origin;
        // Here the check comes after Build, because the points only enter the shape there.
        if (!polygon->Build(shape.outline.get(), &origin, false) || !polygon->IsValid(false)) {
            polygon.reset();
        }
    }
    // An entry that is neither regular nor has an outline ends up here too, with the same warning.
    if (polygon == nullptr) {
        TextImportWarning(kTextBadPolygonShape, styleName.c_str());
    }
    return polygon;
}

// Settles the type and size first, then warns about doubtful sizes, then stores. The warnings
// change nothing: the shape is stored with the values that caused them.
void StoreShape(PadViaStyle& style, bool via, const TextPadShape& shape, const std::string& name,
                bool isDefault) {
    int32_t type = shape.shapeType;
    int32_t width = shape.width;
    int32_t height = shape.height;
    std::unique_ptr<PolyShape> polygon;
    if (type == PadShape::kPolygon) {
        polygon = MakePolygon(shape, name);
        if (polygon == nullptr) {
            // A bad polygon does not lose the entry: it becomes a rectangle of the width and
            // height that were read.
            type = PadShape::kRect;
        } else {
            const AppRect& box = polygon->GetOutline().GetBounds();
            // A polygon takes its size from its bounds, not from the entry. The difference is
            // formed in 64 bits because it may not fit in 32: from -2,000,000,000 to 2,000,000,000
            // is 4,000,000,000.
            width = Clamp32(int64_t{box.right} - box.left);
            height = Clamp32(int64_t{box.top} - box.bottom);
        }
    } else if (!via && type == PadShape::kNoConnect) {
        // A pad's no-connect shape gets no size, which also keeps it out of the hole check below.
        // A via keeps the size read.
        width = 0;
        height = 0;
    }
    // The default style is not added to the set, so warnings about its sizes would be of no use.
    if (!isDefault) {
        const int32_t hole = style.GetHoleDiameter();
        // One side below the hole is enough: 60 by 40 with a hole of 50 gives the warning. A size
        // of 0 is left out of the check.
        if (width > 0 && height > 0 && (width < hole || height < hole)) {
            TextImportWarning(kTextShapeBelowHole, name.c_str());
        }
        if (hole >= 1 && PadShape::IsThermal(type)) {
            if (height >= width) {
                TextImportWarning(kTextShapeNotTaller, name.c_str());
            }
            // The spoke must be at least 1 and less than the height: with a height of 20, widths 1
            // to 19 pass and 20 gives the warning.
            if (shape.spokeWidth < 1 || shape.spokeWidth > height - 1) {
                TextImportWarning(kTextSpokeOutOfRange, name.c_str());
            }
        }
    }
    const bool noConnect = shape.noCopperPourConnect != 0;
    // Tag 1 means that selectorValue names a single layer; with other tags it names a layer class.
    // The polygon is only lent to the style and is destroyed when this function returns.
    if (shape.selectorTag == 1) {
        style.SetLayerShape(shape.selectorValue, type, width, height, shape.spokeWidth, noConnect,
                            polygon.get());
    } else {
        style.SetClassShape(shape.selectorValue, type, width, height, shape.spokeWidth, noConnect,
                            polygon.get());
    }
}

template <typename T>
T* NewOrReport() {
    // The nothrow form gives null instead of an exception, which is what makes the test below
    // work.
    T* value = new (std::nothrow) T();
    if (value == nullptr) {
        ReportTextOutOfMemory();
    }
    return value;
}

}  // namespace

bool AddTextPadViaStyle(bool via, std::string* name, TextPadStyleHead* head,
                        TextPadShapeList* shapes) {
    const std::unique_ptr<std::string> ownedName(name);
    const std::unique_ptr<TextPadStyleHead> ownedHead(head);
    const std::unique_ptr<TextPadShapeList> ownedShapes(shapes);
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr || ownedName == nullptr || ownedHead == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Tested before the style is made, so a name that does not fit leaves the style sets
    // untouched.
    if (!TextStyleNameFits(*ownedName)) {
        return false;
    }
    const int32_t kind = via ? ObjKind::kViaStyle : ObjKind::kPadStyle;
    auto style = std::make_unique<PadViaStyle>(kind, int16_t{0});
    const AppPoint offset = ownedHead->holeOffset != nullptr ? *ownedHead->holeOffset : AppPoint();
    if (!style->Create(ownedName->c_str(), ownedName->c_str(), ownedHead->holeDiameter,
                       ownedHead->plated != 0, offset.x, offset.y, true)) {
        ReportTextOutOfMemory();
        return false;
    }
    style->SetSwell(ownedHead->useGlobalSwell != 0, ownedHead->localSwell);
    style->SetSpanLayers(static_cast<int16_t>(ownedHead->startRange),
                         static_cast<int16_t>(ownedHead->endRange));
    // The default style is recognised by its resource text, compared exactly and with case.
    const bool isDefault = *ownedName == LoadResString(kTextDefaultStyleName);
    if (ownedShapes != nullptr) {
        while (std::unique_ptr<TextPadShape> shape = ownedShapes->PopFirst()) {
            // The shapes are stored in list order, for the default style too, so a bad polygon
            // there still gives its warning.
            StoreShape(*style, via, *shape, *ownedName, isDefault);
        }
    }
    style->UpdateSurfaceSide();
    // Success without adding: the style built here is destroyed on return and the design's own
    // default stays as it is.
    if (isDefault) {
        return true;
    }
    StyleMgr& set = via ? design->GetViaStyles() : design->GetPadStyles();
    StyleObj* added = style.get();
    // Ownership passes only when the set accepts the style. After a refusal the unique_ptr still
    // holds it and frees it.
    if (!set.AddStyle(added)) {
        ReportTextOutOfMemory();
        return false;
    }
    // Held by the set now, or deleted there for an equal style of the name.
    style.release();
    return true;
}

bool AddTextStyleDef(bool via, std::string* name, int32_t holeDiameter, int32_t plated,
                     AppPoint* holeOffset, int32_t useGlobalSwell, int32_t localSwell,
                     int32_t startRange, int32_t endRange, TextPadShapeList* shapes) {
    // Owned before the head is allocated, so that the name, offset and shapes are freed if that
    // fails. On success the offset moves into the head and the rest is released to
    // AddTextPadViaStyle, which takes ownership again.
    std::unique_ptr<std::string> ownedName(name);
    std::unique_ptr<AppPoint> ownedOffset(holeOffset);
    std::unique_ptr<TextPadShapeList> ownedShapes(shapes);
    std::unique_ptr<TextPadStyleHead> head(NewOrReport<TextPadStyleHead>());
    if (head == nullptr) {
        return false;
    }
    head->holeDiameter = holeDiameter;
    head->plated = plated;
    head->holeOffset = std::move(ownedOffset);
    head->useGlobalSwell = useGlobalSwell;
    head->localSwell = localSwell;
    head->startRange = startRange;
    head->endRange = endRange;
    return AddTextPadViaStyle(via, ownedName.release(), head.release(), ownedShapes.release());
}
