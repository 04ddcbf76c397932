// The pad, via and text styles of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiStyles"
#include "etc/ascii/TextStyleBuilder.h"

#include <memory>

#include "etc/ascii/TextGrammarValues.h"
#include "etc/ascii/TextImportState.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PolyShape.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/T3Font.h"
#include "cmn/text/TTfont.h"
#include "cmn/text/TxtStyle.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

constexpr uint32_t kUnknownTextStyle = 5286;

// The polygon of a polygon entry, or null (warning 5940) when it is no valid shape.
std::unique_ptr<PolyShape> MakePolygon(const TextPadShape& shape, const std::string& styleName) {
    std::unique_ptr<PolyShape> polygon;
    if (shape.regular) {
        polygon = std::make_unique<PolyShape>(shape.sides, shape.rotation, shape.size);
        if (!polygon->IsValid(false) || !polygon->Build(nullptr, nullptr, false)) {
            polygon.reset();
        }
    } else if (shape.outline != nullptr) {
        polygon = std::make_unique<PolyShape>();
        const AppPoint origin;
        if (!polygon->Build(shape.outline.get(), &origin, false) || !polygon->IsValid(false)) {
            polygon.reset();
        }
    }
    if (polygon == nullptr) {
        TextImportWarning(kTextBadPolygonShape, styleName.c_str());
    }
    return polygon;
}

void StoreShape(PadViaStyle& style, bool via, const TextPadShape& shape, const std::string& name,
                bool isDefault) {
    int32_t type = shape.shapeType;
    int32_t width = shape.width;
    int32_t height = shape.height;
    std::unique_ptr<PolyShape> polygon;
    if (type == PadShape::kPolygon) {
        polygon = MakePolygon(shape, name);
        if (polygon == nullptr) {
            type = PadShape::kRect;
        } else {
            const AppRect& box = polygon->GetOutline().GetBounds();
            width = Clamp32(int64_t{box.right} - box.left);
            height = Clamp32(int64_t{box.top} - box.bottom);
        }
    } else if (!via && type == PadShape::kNoConnect) {
        width = 0;
        height = 0;
    }
    if (!isDefault) {
        const int32_t hole = style.GetHoleDiameter();
        if (width > 0 && height > 0 && (width < hole || height < hole)) {
            TextImportWarning(kTextShapeBelowHole, name.c_str());
        }
        if (hole >= 1 && PadShape::IsThermal(type)) {
            if (height >= width) {
                TextImportWarning(kTextShapeNotTaller, name.c_str());
            }
            if (shape.spokeWidth < 1 || shape.spokeWidth > height - 1) {
                TextImportWarning(kTextSpokeOutOfRange, name.c_str());
            }
        }
    }
    const bool noConnect = shape.noCopperPourConnect != 0;
    if (shape.selectorTag == 1) {
        style.SetLayerShape(shape.selectorValue, type, width, height, shape.spokeWidth, noConnect,
                            polygon.get());
    } else {
        style.SetClassShape(shape.selectorValue, type, width, height, shape.spokeWidth, noConnect,
                            polygon.get());
    }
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
    const bool isDefault = *ownedName == LoadResString(kTextDefaultStyleName);
    if (ownedShapes != nullptr) {
        while (std::unique_ptr<TextPadShape> shape = ownedShapes->PopFirst()) {
            StoreShape(*style, via, *shape, *ownedName, isDefault);
        }
    }
    style->UpdateSurfaceSide();
    if (isDefault) {
        return true;
    }
    StyleMgr& set = via ? design->GetViaStyles() : design->GetPadStyles();
    StyleObj* added = style.get();
    if (!set.AddStyle(added)) {
        ReportTextOutOfMemory();
        return false;
    }
    // Held by the set now, or deleted there for an equal style of the name.
    style.release();
    return true;
}

MorvelFont* MakeTextFont(int32_t type, int32_t family, std::string* face, int32_t height,
                         int32_t strokeWidth, int32_t weight, int32_t italic, int32_t charSet,
                         int32_t outPrecision, int32_t clipPrecision, int32_t quality,
                         int32_t pitchAndFamily) {
    const std::unique_ptr<std::string> ownedFace(face);
    // An empty face falls back to the stroke font's own.
    const char* faceName =
        ownedFace != nullptr && !ownedFace->empty() ? ownedFace->c_str() : "QUALITY";
    const auto w = static_cast<int16_t>(weight);
    const auto it = static_cast<uint8_t>(italic != 0);
    if (type == MorvelFont::kKindStroke) {
        auto font = std::make_unique<Morvel3Font>();
        // A face the program lacks is drawn in its fallback face; the values stay.
        font->Select(faceName, family, height, strokeWidth, w, it);
        return font.release();
    }
    if (type == MorvelFont::kKindTrueType) {
        auto font = std::make_unique<TTFont>();
        font->Select(faceName, family, height, strokeWidth, w, it);
        font->SetLogFontBytes(static_cast<uint8_t>(charSet), static_cast<uint8_t>(outPrecision),
                              static_cast<uint8_t>(clipPrecision), static_cast<uint8_t>(quality),
                              static_cast<uint8_t>(pitchAndFamily));
        return font.release();
    }
    ReportTextOutOfMemory();
    return nullptr;
}

bool AddTextTextStyle(std::string* name, MorvelFont* first, MorvelFont* second, int32_t allowed,
                      int32_t shown) {
    const std::unique_ptr<std::string> ownedName(name);
    const std::unique_ptr<MorvelFont> ownedFirst(first);
    const std::unique_ptr<MorvelFont> ownedSecond(second);
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr || ownedName == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    StyleMgr& styles = design->GetTextStyles();
    auto style = std::make_unique<TextStyle>(static_cast<int16_t>(styles.FindFreeIndex()));
    if (!style->Set(ownedName->c_str(), ownedName->c_str(), ownedFirst.get(), ownedSecond.get(),
                    allowed != 0, shown != 0)) {
        ReportTextOutOfMemory();
        return false;
    }
    if (auto* existing = dynamic_cast<TextStyle*>(styles.FindByName(ownedName->c_str()))) {
        // The existing style keeps its name and index and takes the fonts and flags.
        char own[64];
        existing->GetName(own, sizeof own, 0);
        if (!existing->Set(own, own, ownedFirst.get(), ownedSecond.get(), allowed != 0,
                           shown != 0)) {
            ReportTextOutOfMemory();
            return false;
        }
        return true;
    }
    StyleObj* added = style.release();
    if (!styles.AddStyle(added)) {
        delete added;
        ReportTextOutOfMemory();
        return false;
    }
    return true;
}

int32_t FindTextStyleExact(const std::string& name) {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr) {
        return -1;
    }
    SetObj* style = design->GetTextStyles().FindByName(name.c_str());
    return style != nullptr ? style->GetIndex() : -1;
}

int32_t FindTextStyleIndex(const std::string* name) {
    PcbDesign* design = CurrentPcbDesign();
    StyleObj* fallback = design != nullptr ? design->GetTextStyles().GetDefault() : nullptr;
    const int32_t defaultIndex = fallback != nullptr ? fallback->GetIndex() : 0;
    if (name == nullptr || InTextSchematic()) {
        return defaultIndex;
    }
    const int32_t index = FindTextStyleExact(*name);
    if (index < 0) {
        TextImportWarning(kUnknownTextStyle, name->c_str());
        return defaultIndex;
    }
    return index;
}
