// Pad stacks of an older database into pad and via styles: the table of styles by pad-stack
// number, the shape of each stack layer from its drawing primitives or aperture flashes, the
// holes from the tool table or the defaults, the per-layer entries folded into class entries,
// and the lookup pads and vias take their styles by.
#define ZASSERT_SOURCE "Pcb/PcbMdIn"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/import/PcbMdImport.h"
#include "Pcb/import/PcbMdPadShapes.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenFile.h"

namespace {

// The first two ids name string resources that MakePadStackStyles compares and loads; the ones
// after them, down to kNoPadStacks, are message ids handed to Message.
constexpr uint32_t kDefaultStyleFile = 2170;
constexpr uint32_t kDefaultStyleName = 2171;
constexpr uint32_t kNoPrimitives = 5424;
constexpr uint32_t kStyleRefused = 5426;
constexpr uint32_t kShapeSmallerThanHole = 5431;
constexpr uint32_t kKindUnsupported = 5432;
constexpr uint32_t kShapeUnsupported = 5434;
constexpr uint32_t kMissingPadStyle = 5436;
constexpr uint32_t kMissingViaStyle = 5438;
constexpr uint32_t kBadFlash = 5443;
constexpr uint32_t kNoApertures = 5445;
constexpr uint32_t kSidesDisagree = 5454;
constexpr uint32_t kNoPadStacks = 15917;
constexpr int32_t kStackOneMil = 2540;
// The hole a pad style gets when its stack has no usable top, bottom or inner entry: 38 * 2540 =
// 96520 database units, against 45720 for a via.
constexpr int32_t kFallbackPadHole = 38 * kStackOneMil;
constexpr int32_t kFallbackViaHole = 18 * kStackOneMil;
constexpr size_t kMaxStyleName = 256;

// Aperture shape names.
constexpr uint32_t kOval = 11473;
constexpr uint32_t kRectangle = 11474;
constexpr uint32_t kRound = 11476;
constexpr uint32_t kPolygon = 11479;
constexpr uint32_t kSquare = 11485;
constexpr uint32_t kTarget = 11487;
constexpr uint32_t kThermal = 11488;

// The name and description of the style made for a stack the database lacks: "WRAF type"
// and the number, with "N" after it for a pad or via without a net.
constexpr size_t kMissingStackTextSize = 32;
// The text serves as both name and description of the substitute style, and it has the same form
// as the description MakePadStackStyles prints for a stack that was found.
void WriteMissingStackDescription(char (&text)[kMissingStackTextSize], int32_t padStack,
                                  bool withoutNet) {
    constexpr std::string_view kLead = "WRAF type ";
    char* end = std::copy(kLead.begin(), kLead.end(), text);
    // The limit handed to to_chars holds back two characters, one for the "N" and one for the
    // terminator. The lead takes 10 and an int32_t at most 11, so the longest text needs 23 of the
    // 32.
    end = std::to_chars(end, text + kMissingStackTextSize - 2, padStack).ptr;
    if (withoutNet) {
        *end++ = 'N';
    }
    *end = '\0';
}

// A definition without attributes counts as not surface. The answer decides whether the stack has
// holes at all and which plane entry its styles start with.
bool Surface(const Wraf_PAD_DEF& definition) {
    if (definition.attributes == nullptr) {
        return false;
    }
    for (const WrafChild<Wraf_Obj>& item : definition.attributes->settings) {
        // A null item needs no test of its own, since dynamic_cast turns a null pointer into null.
        if (const auto* smd = dynamic_cast<const Wraf_Smd*>(item.get()); smd != nullptr &&
                                                                          smd->flag != 0) {
            return true;
        }
    }
    return false;
}

// Keyword ids double as string resource ids, so the keyword of a record can be put into a message
// without a table of names.
std::string KeywordText(int32_t keyword) {
    return LoadResString(static_cast<uint32_t>(keyword));
}

std::string LengthText(int32_t value) {
    return UnitsToCString(value, 5, true);
}

// The angle of the point seen from the centre, in tenths of a degree 0 to 3599.
int32_t AngleOf(const WrafPoint& centre, const WrafPoint& point) {
    const double pi = 4.0 * std::atan(1.0);
    double a = std::atan2(point.y - centre.y, point.x - centre.x) * 1800.0 / pi;
    // atan2 gives -1800 to 1800 here, so the lower half is moved up: a point straight below the
    // centre gives -900 and becomes 2700.
    if (a < 0) {
        a += 3600.0;
    }
    // The remainder catches a tiny negative angle that rounds to 3600.0 when the full turn is
    // added; it must come out as 0 to stay in range.
    return static_cast<int32_t>(a) % 3600;
}

// The comparison is exact and ignores the sign, so -45 matches 45 but 45.5 matches nothing and
// falls to the caller's other shape.
bool ExactlyOneOf(double angle, std::initializer_list<double> values) {
    return std::any_of(values.begin(), values.end(),
                       [&](double v) { return angle == v || angle == -v; });
}

}  // namespace

// One layer entry of a stack as the records give it: sizes in file units until scaled.
struct PcbMdImporter::StackEntry {
    // These defaults are a result too: FillStackEntry accepts a record kind it has no case for and
    // leaves them as they are, an ellipse of size 0 that FoldStackEntries passes over.
    int32_t shape = PadShape::kEllipse;
    double width = 0;
    double height = 0;
    double extra = 0;
    std::unique_ptr<PolyShape> polygon;
};

// The table is emptied first, so a second load does not add to the first. FillApertureEntry finds
// apertures by their position in it.
int32_t PcbMdImporter::LoadApertures() {
    apertures.apertures.clear();
    return apertures.BuildFromOldDatabase() == 0 ? kDone : kStepRefused;
}

// The record lives only for the length of this call. MakePadStackStyles reads the definitions from
// it and returns false once it is gone, so the styles must all be made before the reset at the
// end.
int32_t PcbMdImporter::LoadPadStacks() {
    padStackRecord = std::make_unique<Wraf_PAD_STACK>();
    padStackRecord->layer = WrafState().layer;
    if (padStackRecord->BuildFromOldDatabase() != 0) {
        padStackRecord.reset();
        return kStepRefused;
    }
    // This is a plain pointer into the record owned here, so it is set back to null before the
    // record is released.
    layerMap.padStack = padStackRecord.get();
    padStacks.clear();
    if (padStackRecord->pads.empty() || padStackRecord->definitions.empty()) {
        // An empty database is reported but is no failure: the table stays empty, and
        // StyleForPadStack then makes a substitute style for each number it is asked for.
        Message(kNoPadStacks, {});
    } else {
        for (const WrafChild<Wraf_Pad>& pad : padStackRecord->pads) {
            // A pad without a first name ends the loop and drops the rows gathered so far. Styles
            // already added to the design are not taken out again here.
            if (pad == nullptr || !pad->firstName) {
                ZASSERT_FAILED();
                padStacks.clear();
                break;
            }
            PadStackRow row;
            int32_t padStyle = 0;
            int32_t viaStyle = 0;
            if (MakePadStackStyles(*pad->firstName, pad->index, 0, padStyle, viaStyle)) {
                // The pad style of the first name also stands in as the second one, so a stack
                // without a second name gives the same style to pads with and without a net.
                row = {pad->index, padStyle, viaStyle, padStyle};
            }
            if (pad->secondName &&
                MakePadStackStyles(*pad->secondName, pad->index, 1, padStyle, viaStyle)) {
                row.secondPadStyle = padStyle;
            }
            padStacks.push_back(row);
        }
    }
    layerMap.padStack = nullptr;
    padStackRecord.reset();
    // StyleForPadStack searches by halves and needs this order. The sort is stable, so of two rows
    // with the same number the one read first stays in front and is the one found.
    std::stable_sort(padStacks.begin(), padStacks.end(),
                     [](const PadStackRow& a, const PadStackRow& b) { return a.number < b.number; });
    return kDone;
}

// Makes one pad style and one via style from the definition of the given name. Both indexes are 0
// on entry to the work and stay 0 for a style that was not added. Kind 1 marks the second name,
// the one for pads without a net, and only changes the description.
bool PcbMdImporter::MakePadStackStyles(const std::string& name, int32_t padStack, int32_t kind,
                                       int32_t& padStyleIndex, int32_t& viaStyleIndex) {
    padStyleIndex = 0;
    viaStyleIndex = 0;
    if (padStackRecord == nullptr) {
        return false;
    }
    const Wraf_PAD_DEF* definition = nullptr;
    for (const WrafChild<Wraf_PAD_DEF>& d : padStackRecord->definitions) {
        // Names are compared without regard to case, and the first definition that matches is
        // taken.
        if (d != nullptr && StrCompareNoCase(d->name.c_str(), name.c_str()) == 0) {
            definition = d.get();
            break;
        }
    }
    if (definition == nullptr) {
        return false;
    }
    if (definition->picture == nullptr) {
        Message(kNoPrimitives, {padStack, 0});
        return false;
    }
    char base[GenFile::kMaxComponent] = {};
    GenFile::GetBaseName(name.c_str(), base, sizeof base);
    // A name whose base name is the default style's file name is replaced by the default style's
    // display name; other names are kept, cut to 256 characters.
    const std::string styleName = ResStrCompareNoCase(kDefaultStyleFile, base) == 0
                                      ? LoadResString(kDefaultStyleName)
                                      : name.substr(0, kMaxStyleName);
    char description[64];
    std::snprintf(description, sizeof description, "WRAF type %d%s", padStack,
                  kind == 1 ? "N" : "");
    const bool surface = Surface(*definition);
    int32_t padHole = layerMap.padHole;
    int32_t viaHole = layerMap.viaHole;
    // A surface stack has no hole. Otherwise a nonzero entry of the drill table replaces both
    // default holes; the range test guards the index, and a number outside 0 to 999 or a zero
    // entry keeps the defaults.
    if (surface) {
        padHole = viaHole = 0;
    } else if (layerMap.drillTable != nullptr && padStack >= 0 && padStack < 1000 &&
               (*layerMap.drillTable)[static_cast<size_t>(padStack)] != 0) {
        padHole = viaHole = (*layerMap.drillTable)[static_cast<size_t>(padStack)];
    }
    // The plane connection follows the holes as they stand before the layers are read.
    const int32_t thermalPadHole = padHole;
    // Copies are needed because the loop below sets both holes to 0 when a shape is smaller than a
    // hole, while the thermal built for the plane class must still be sized from the original
    // hole.
    const int32_t thermalViaHole = viaHole;

    // Per-layer entries, a later record on a layer taking the place of the earlier.
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    std::vector<StackLayerEntry> entries;
    for (const WrafChild<Wraf_Obj>& record : definition->picture->items) {
        if (record == nullptr) {
            continue;
        }
        const int32_t boardLayer = layerMap.BoardLayerOf(record->layer);
        // A record whose layer has no board layer gives no entry, and without an entry it has no
        // say in the fold.
        if (boardLayer < 1) {
            continue;
        }
        StackEntry read;
        bool made = false;
        // Flashes are looked up only when the option is on and the table has apertures; with the
        // option on and an empty table, a message is written and the record is read as a drawing
        // primitive instead.
        if (layerMap.apertureOption && !apertures.apertures.empty()) {
            made = FillApertureEntry(*record, definition->name, read);
        } else {
            if (layerMap.apertureOption) {
                Message(kNoApertures, {});
            }
            made = FillStackEntry(*record, definition->name, surface, read);
        }
        if (!made) {
            continue;
        }
        StackLayerEntry entry;
        entry.layer = boardLayer;
        entry.shape = read.shape;
        if (read.shape == PadShape::kPolygon && read.polygon != nullptr) {
            // The outline was scaled when it was built, so its bounds are already in database
            // units. The other shapes still carry file units, which are cut to whole numbers and
            // then scaled.
            const AppRect& box = read.polygon->GetOutline().GetBounds();
            entry.width = box.right - box.left;
            entry.height = box.top - box.bottom;
            entry.polygon = std::move(read.polygon);
        } else {
            entry.width = Scale(std::trunc(read.width));
            entry.height = Scale(std::trunc(read.height));
            entry.extra = Scale(std::trunc(read.extra));
        }
        const bool checked = entry.shape == PadShape::kEllipse || entry.shape == PadShape::kRect ||
                             PadShape::IsThermal(entry.shape);
        // Only ellipses, rectangles and thermals are measured against the holes. One dimension
        // below either hole is enough: with a pad hole of 1200, an entry of 2000 by 1000 sets both
        // holes to 0. Later entries then find nothing to be smaller than.
        if (!surface && checked &&
            (entry.width < padHole || entry.height < padHole || entry.width < viaHole ||
             entry.height < viaHole)) {
            // The message quotes the holes, so it has to be written before they are set to 0.
            Message(kShapeSmallerThanHole,
                    {definition->name, KeywordText(record->keywordId), LengthText(entry.width),
                     LengthText(entry.height), LengthText(padHole), LengthText(viaHole), 0});
            padHole = viaHole = 0;
        }
        const auto same = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
            return e.layer == boardLayer;
        });
        if (same != entries.end()) {
            *same = std::move(entry);
        } else {
            entries.push_back(std::move(entry));
        }
    }

    // The layers folded into the class entries.
    const StackFold fold = FoldStackEntries(entries, *layers);
    // Differing sides only leave the signal class entry at size 0; the shapes of the top and
    // bottom layers are still set one by one in the build below.
    if (fold.sidesDisagree) {
        Message(kSidesDisagree, {name, 0});
    }
    if (fold.singleSided) {
        padHole = viaHole = 0;
    }
    // Called once for the pad style and once for the via style, which differ in kind and holes.
    // The fold holds pointers into entries, so that vector must not change between the fold and
    // the last call.
    auto build = [&](int32_t kindOfStyle, int32_t hole, int32_t thermalHole) {
        auto style = std::make_unique<PadViaStyle>(kindOfStyle, int16_t{0});
        // With nothing usable on the top, bottom or inner layers, the style is created from the
        // fallback hole alone and returned before any shape is set.
        if (fold.empty) {
            const int32_t fallback = kindOfStyle == ObjKind::kPadStyle ? kFallbackPadHole
                                                                       : kFallbackViaHole;
            return style->Create(styleName.c_str(), description, fallback, true, 0, 0, true)
                       ? std::move(style)
                       : nullptr;
        }
        if (!style->Create(styleName.c_str(), description, hole, true, 0, 0, false)) {
            return std::unique_ptr<PadViaStyle>();
        }
        // Both sides start at size 0, so a side without an entry ends up with no pad; the loop
        // over the entries below overrides the sides that have one.
        for (int32_t layer : {PcbLayerMgr::kTop, PcbLayerMgr::kBottom}) {
            style->SetLayerShape(layer, PadShape::kEllipse, 0, 0, 0, false, nullptr);
        }
        // The class entries in the order a style keeps its fixed entries (signal, plane,
        // non-signal): a style in another order has no extent, nor any pad of it.
        style->SetClassShape(LayerClass::kSignal, PadShape::kEllipse, 0, 0, 0, false, nullptr);
        if (surface || fold.singleSided) {
            style->SetClassShape(LayerClass::kPlane, PadShape::kEllipse, 0, 0, 0, false, nullptr);
        } else {
            // A hole of 9000 gives 18002 outside, 13500 inside and spokes of 3000. Below 3 the
            // division by 3 yields 0, and the ring's difference is used instead: a hole of 2 gives
            // 6, 3 and spokes of 3, so the spoke width is not 0.
            const int32_t outer = 2 * thermalHole + 2;
            const auto inner = static_cast<int32_t>(1.5 * thermalHole);
            const int32_t spokes = thermalHole / 3 != 0 ? thermalHole / 3 : outer - inner;
            style->SetClassShape(LayerClass::kPlane, PadShape::kThermal4At45, outer, inner, spokes,
                                 false, nullptr);
        }
        style->SetClassShape(LayerClass::kNonSignal, PadShape::kEllipse, 0, 0, 0, false, nullptr);
        for (const StackLayerEntry& entry : entries) {
            style->SetLayerShape(entry.layer, entry.shape, entry.width, entry.height, entry.extra,
                                 false, entry.polygon.get());
        }
        // A thermal read from a plane layer takes over from the computed one. A single-sided stack
        // keeps its empty plane entry, since it has no plane connection.
        if (const StackLayerEntry* e = fold.classPlane; e != nullptr && !fold.singleSided) {
            style->SetClassShape(LayerClass::kPlane, e->shape, e->width, e->height, e->extra,
                                 false, e->polygon.get());
        }
        // The swell is what the round plane entry adds to the hole: a diameter of 50000 about a
        // hole of 30000 gives 20000. The hole is that of the style being built, so pad and via can
        // get different swells. A diameter of -1 means no such entry was read.
        if (fold.planeDiameter >= hole && fold.planeDiameter >= 0) {
            style->SetSwell(false, fold.planeDiameter - hole);
        }
        if (const StackLayerEntry* e = fold.classSignal) {
            style->SetClassShape(LayerClass::kSignal, e->shape, e->width, e->height, e->extra,
                                 false, e->polygon.get());
        }
        return style;
    };
    // Both styles are built before either is added, so when one cannot be created the design gets
    // neither.
    std::unique_ptr<PadViaStyle> padStyle = build(ObjKind::kPadStyle, padHole, thermalPadHole);
    std::unique_ptr<PadViaStyle> viaStyle = build(ObjKind::kViaStyle, viaHole, thermalViaHole);
    if (padStyle == nullptr || viaStyle == nullptr) {
        return false;
    }

    PcbDesign* design = CurrentPcbDesign();
    // Hands a style over to its set. A refused style is still owned here and is destroyed after
    // the message; an accepted one is released, since the set keeps it, and its index is read
    // through the plain pointer.
    auto add = [&](std::unique_ptr<PadViaStyle>& style, StyleMgr& set, int32_t& index) {
        StyleObj* kept = style.get();
        if (!set.AddStyle(kept)) {
            Message(kStyleRefused, {padStack, 0});
            style.reset();
            return false;
        }
        style.release();
        index = kept->GetIndex();
        return true;
    };
    add(padStyle, design->GetPadStyles(), padStyleIndex);
    // The result follows the via style; a refused pad style shows only in its message and its
    // index of 0.
    return add(viaStyle, design->GetViaStyles(), viaStyleIndex);
}

// The entry a drawing primitive of the stack gives; false for a record that gives none.
bool PcbMdImporter::FillStackEntry(const Wraf_Obj& record, const std::string& definitionName,
                                   bool surface, StackEntry& entry) {
    (void)surface;
    switch (record.keywordId) {
        case WrafKeyword::C: {
            const auto& circle = static_cast<const Wraf_C&>(record);
            entry.shape = PadShape::kEllipse;
            // The line is drawn centred on the circle, so half its width lies outside on each
            // side: radius 10 with a line of 2 gives a diameter of 22.
            entry.width = entry.height = 2 * circle.radius + circle.width;
            // An ellipse entry has no place for an offset, so a circle off the pad origin becomes
            // a polygon. If PolygonToShapeEntry refuses it, the entry stays the centred circle set
            // above.
            if (circle.centre.x != 0 || circle.centre.y != 0) {
                const int32_t d = Scale(std::trunc(entry.width));
                PolygonToShapeEntry(CirclePolygon(ScalePoint(circle.centre), d / 2), entry.shape,
                                    entry.polygon);
            }
            return true;
        }
        case WrafKeyword::Fr:
        case WrafKeyword::R: {
            const auto& rect = static_cast<const Wraf_R&>(record);
            entry.shape = PadShape::kRect;
            entry.width = std::fabs(rect.first.x - rect.second.x);
            entry.height = std::fabs(rect.first.y - rect.second.y);
            if (record.keywordId == WrafKeyword::R && rect.width > 0) {
                entry.width += rect.width;
                entry.height += rect.width;
            }
            const WrafPoint centre{std::min(rect.first.x, rect.second.x) + entry.width / 2,
                                   std::min(rect.first.y, rect.second.y) + entry.height / 2};
            if (centre.x != 0 || centre.y != 0) {
                AppRect box;
                // The last argument forces the corners out: at rotation 0 RectPolygon would
                // otherwise fill only the box and return an empty polygon, which
                // PolygonToShapeEntry refuses.
                PolygonToShapeEntry(RectPolygon(ScalePoint(centre), Scale(std::trunc(entry.width)),
                                                Scale(std::trunc(entry.height)), box, 0, false,
                                                true),
                                    entry.shape, entry.polygon);
            }
            return true;
        }
        case WrafKeyword::Poly: {
            const auto& poly = static_cast<const Wraf_Poly&>(record);
            AppPoly polygon;
            if (poly.outline != nullptr && poly.outline->points.size() > 2) {
                for (const WrafPoint& p : poly.outline->points) {
                    polygon.Append(ScalePoint(p));
                }
            }
            // A missing outline or one of fewer than three points leaves the polygon empty and
            // ends here, as does an outline the pad style does not take. There is no simpler shape
            // to fall back on, so the record gives no entry.
            if (polygon.GetCount() < 3 ||
                !PolygonToShapeEntry(polygon, entry.shape, entry.polygon)) {
                Message(kShapeUnsupported, {KeywordText(WrafKeyword::Poly), definitionName, 0});
                return false;
            }
            return true;
        }
        case WrafKeyword::Arc: {
            const auto& arc = static_cast<const Wraf_Arc&>(record);
            const double r = std::hypot(arc.start.x - arc.centre.x, arc.start.y - arc.centre.y);
            const int32_t s = AngleOf(arc.centre, arc.start);
            int32_t e = AngleOf(arc.centre, arc.end);
            // The end is moved on by a full turn so that the span is not negative: an arc from
            // 3500 to 300 becomes 3500 to 3900, a span of 400.
            if (e < s) {
                e += 3600;
            }
            const double w = std::max(std::trunc(arc.width), 2.0);
            const int32_t thermal = ThermalShapeOfArc(s, e);
            if (thermal < 0) {
                Message(kShapeUnsupported, {KeywordText(WrafKeyword::Arc), definitionName, 0});
                return false;
            }
            entry.shape = thermal;
            // With a radius of 50 and a line of 10, the width is 110, out to the line's outer
            // edge, and the height 100. An arc from 100 to 800 is a four-spoke thermal, and its
            // spoke is trunc(100 * sin 10 degrees) - 5 = 12.
            entry.width = (w / 2 + r) * 2;
            entry.height = 2 * r;
            entry.extra = ThermalSpokeOfArc(thermal, s, r, w);
            return true;
        }
        case WrafKeyword::Cv:
        case WrafKeyword::Fl:
        case WrafKeyword::L:
        case WrafKeyword::Pv:
        case WrafKeyword::T:
            // These kinds are named in a message and give no entry, unlike the kinds of the
            // default case, which pass in silence with the empty entry.
            Message(kKindUnsupported, {KeywordText(record.keywordId)});
            return false;
        default:
            return true;
    }
}

// The entry an aperture flash gives.
bool PcbMdImporter::FillApertureEntry(const Wraf_Obj& record, const std::string& definitionName,
                                      StackEntry& entry) {
    const auto* flash = dynamic_cast<const Wraf_Fl*>(&record);
    const auto count = static_cast<int32_t>(apertures.apertures.size());
    // A record that is not a flash gets number 0, which is below the valid range, so it takes the
    // same message and refusal as a flash with a bad number.
    const int32_t number = flash != nullptr ? flash->first : 0;
    const Wraf_Aprnum* aperture =
        flash != nullptr && number >= 1 && number <= count
            ? apertures.apertures[static_cast<size_t>(number - 1)].get()
            : nullptr;
    // Numbers start at 1 and the table at 0, so flash 5 reads slot 4. The aperture there must
    // carry the same number, or the table has a gap or another order and the shape would be the
    // wrong one.
    if (aperture == nullptr || aperture->number != number) {
        Message(kBadFlash, {number, 0});
        return false;
    }
    int32_t rotation = flash->second;
    // Values up to 3 count quarter turns, so 1 becomes 90 and 3 becomes 270; larger ones are taken
    // as degrees.
    if (rotation <= 3) {
        rotation *= 90;
    }
    if (rotation > 359) {
        rotation -= 360;
    }
    // A half turn leaves a centred oval or rectangle as it was, so it is treated as no turn, and
    // the tests below can take a nonzero rotation as the sign to swap width and height.
    if (rotation == 180) {
        rotation = 0;
    }
    const std::string shape = aperture->shape.value_or(std::string());
    const AppPoint offset = ScalePoint(flash->point);
    const bool offCentre = offset.x != 0 || offset.y != 0;
    // Shape names are matched against string resources without regard to case; an aperture without
    // a shape compares as an empty name.
    auto is = [&](uint32_t id) { return ResStrCompareNoCase(id, shape.c_str()) == 0; };
    const double width = aperture->width.value_or(0);
    const double height = aperture->height.value_or(0);
    const double size = aperture->size.value_or(0);
    if (is(kOval) || is(kRectangle)) {
        entry.shape = is(kOval) ? PadShape::kOval : PadShape::kRect;
        entry.width = rotation != 0 ? height : width;
        entry.height = rotation != 0 ? width : height;
    } else if (is(kRound)) {
        entry.shape = PadShape::kEllipse;
        entry.width = entry.height = size;
    } else if (is(kSquare)) {
        entry.shape = PadShape::kRect;
        // A square takes its side from the width field, while the round and target shapes take
        // theirs from the size field.
        entry.width = entry.height = width;
    } else if (is(kTarget)) {
        entry.shape = PadShape::kTarget;
        entry.width = entry.height = size;
        // Targets and thermals return before the off-centre step, so the flash point does not
        // shift them.
        return true;
    } else if (is(kPolygon)) {
        AppPoly polygon;
        if (aperture->vertices) {
            for (const WrafPoint& p : *aperture->vertices) {
                const AppPoint v = ScalePoint(p);
                // The offset is added to each vertex here because this branch also returns before
                // the off-centre step. Both values are already scaled.
                polygon.Append(AppPoint(v.x + offset.x, v.y + offset.y));
            }
        }
        if (!PolygonToShapeEntry(polygon, entry.shape, entry.polygon)) {
            Message(kShapeUnsupported, {KeywordText(WrafKeyword::Poly), definitionName, 0});
            return false;
        }
        return true;
    } else if (is(kThermal)) {
        const double spokes = aperture->spokeCount.value_or(0);
        const double angle = aperture->spokeAngle.value_or(0);
        // A missing count reads as 0 and falls to the two-spoke shapes. Four spokes at -135 give
        // kThermal4At45, and two at 90 give kThermal2At90.
        if (spokes >= 4) {
            entry.shape = ExactlyOneOf(angle, {45, 135, 225, 315}) ? PadShape::kThermal4At45
                                                                   : PadShape::kThermal4;
        } else {
            entry.shape = ExactlyOneOf(angle, {90, 270}) ? PadShape::kThermal2At90
                                                         : PadShape::kThermal2;
        }
        entry.width = size;
        entry.height = aperture->hole.value_or(0);
        entry.extra = aperture->spokeWidth.value_or(0);
        return true;
    } else {
        Message(kKindUnsupported, {shape});
        return false;
    }
    // Only ovals, rectangles, squares and rounds get this far. A polygon that is refused leaves
    // the entry as the centred shape already set, and the flash still counts as read.
    if (offCentre) {
        const int32_t w = Scale(std::trunc(entry.width));
        const int32_t h = Scale(std::trunc(entry.height));
        AppRect box;
        const AppPoly polygon = entry.shape == PadShape::kOval
                                    ? ShapePolygon(offset, w, h, box, rotation, false, true)
                                : entry.shape == PadShape::kRect
                                    ? RectPolygon(offset, w, h, box, rotation, false, true)
                                    : CirclePolygon(offset, w / 2);
        PolygonToShapeEntry(polygon, entry.shape, entry.polygon);
    }
    return true;
}

// Returns the index of the style for a pad, or for a via when componentName is null. A number
// missing from the table gets a substitute style, made once for each combination of number, kind
// and net; 0 means that the substitute could not be made.
int32_t PcbMdImporter::StyleForPadStack(int32_t padStack, int32_t netIndex,
                                        const char* componentName) {
    const auto found = std::lower_bound(
        padStacks.begin(), padStacks.end(), padStack,
        [](const PadStackRow& row, int32_t number) { return row.number < number; });
    const bool pad = componentName != nullptr;
    if (found != padStacks.end() && found->number == padStack) {
        if (pad) {
            return netIndex == 0 ? found->secondPadStyle : found->padStyle;
        }
        // A via without a net takes the via style of its stack's first name too.
        return found->viaStyle;
    }
    // The key keeps the number above two flag bits: stack 5 gives 23 for a pad without a net and
    // 20 for a via with one. The cast to uint32_t keeps a negative number from spreading its sign
    // over the upper half.
    const uint64_t made = (uint64_t{static_cast<uint32_t>(padStack)} << 2) | (pad ? 2u : 0u) |
                          (netIndex == 0 ? 1u : 0u);
    const auto known = missingStackStyles.find(made);
    // The via message has no more to it than the key: a via of a key met before would only
    // ask the log for a message it wrote already.
    if (!pad && known != missingStackStyles.end()) {
        return known->second;
    }
    char description[kMissingStackTextSize];
    WriteMissingStackDescription(description, padStack, netIndex == 0);
    if (pad) {
        // The message names the component, so it is written for each pad that lacks its stack,
        // even when the style itself is already known and returned just below.
        Message(kMissingPadStyle, {componentName, padStack, description});
    } else {
        Message(kMissingViaStyle, {padStack, description});
    }
    if (known != missingStackStyles.end()) {
        return known->second;
    }
    auto style = std::make_unique<PadViaStyle>(pad ? ObjKind::kPadStyle : ObjKind::kViaStyle,
                                               int16_t{0});
    // The substitute is created with a hole of 0 and gets no layer or class shapes here. A failure
    // is not remembered, so the next request for the same key tries again.
    if (!style->Create(description, description, 0, true, 0, 0, true)) {
        Message(kStyleRefused, {padStack, 0});
        return 0;
    }
    PcbDesign* design = CurrentPcbDesign();
    StyleMgr& set = pad ? design->GetPadStyles() : design->GetViaStyles();
    StyleObj* kept = style.get();
    if (!set.AddStyle(kept)) {
        Message(kStyleRefused, {padStack, 0});
        return 0;
    }
    // The set now keeps the style, so it must be released before the owner goes out of scope. The
    // index is stored only at this point, which means that the map holds only styles that were
    // accepted.
    style.release();
    missingStackStyles[made] = kept->GetIndex();
    return kept->GetIndex();
}
