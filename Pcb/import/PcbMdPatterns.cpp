// The component instances of an older database, pattern side: the placement, the
// definition's graphics, the pads with their nets and styles (a style made on the spot for a
// surface pad drawn as a rectangle under it), the label, designator, type and value
// attributes, and the pattern onto the board.
#define ZASSERT_SOURCE "Pcb/PcbMdIn"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/import/PcbMdAttrText.h"
#include "Pcb/import/PcbMdImport.h"
#include "Pcb/import/PcbMdRecordKind.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PcbPoly.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "etc/CmpPin.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

constexpr uint32_t kNoPlacement = 15906;
constexpr uint32_t kBadNetList = 15911;
constexpr uint32_t kNotImported = 15913;
constexpr uint32_t kKindNotInPattern = 15914;
constexpr uint32_t kPadIncomplete = 15919;
constexpr uint32_t kSurfaceStyleRefused = 15920;
constexpr uint32_t kUnknownNet = 15921;
constexpr uint32_t kDuplicatePin = 15923;
constexpr uint32_t kFixedAttribute = 11463;
constexpr uint32_t kValueNames[] = {11490, 11455, 11482};
constexpr uint32_t kSpecialPrefix = 11633;
constexpr uint32_t kSettingPrefix = 11634;
constexpr int32_t kShapeCell = 762000;
constexpr size_t kMaxKeywordText = 20;
constexpr size_t kMaxLabelName = 100;
constexpr size_t kMaxSettingName = 99;

// The set is IsTopPadLayer's 1, 4 and 8 plus 2, 5 and 9, which SurfacePadStyle counts as bottom. A
// layer added here must be sorted there too, or it falls to the bottom side.
bool IsPadLayer(int32_t layer) {
    return layer == 1 || layer == 2 || layer == 4 || layer == 5 || layer == 8 || layer == 9;
}
bool IsTopPadLayer(int32_t layer) {
    return layer == 1 || layer == 4 || layer == 8;
}

// Where the instance lies and how it is turned.
struct Placement {
    AppPoint location;
    // Stays false without a Wraf_Pl record; BuildPattern then reports the instance but still
    // builds it at the default location.
    bool located = false;
    int32_t rotation = 0;  // tenths of a degree
    bool bottom = false;
    bool fixed = false;
    // Points into the instance's own records and is not owned, so a Placement must not outlive the
    // instance it was read from.
    const Wraf_Nl* label = nullptr;
};

// One pass over the settings, in file order. When a kind of record appears twice the later one
// wins, except that Wraf_Pa adds to the rotation and a fixed flag once set stays set.
Placement PlacementOf(const Wraf_I& instance, const PcbMdImporter& importer) {
    Placement p;
    if (instance.attributes == nullptr) {
        return p;
    }
    // The case numbers in the switch are positions in this type list, so inserting or reordering a
    // type means renumbering the cases.
    thread_local PcbMdRecordKind<Wraf_Pl, Wraf_Ro, Wraf_Pa, Wraf_Ps, Wraf_Iat, Wraf_Nl> kinds;
    for (const WrafChild<Wraf_Obj>& item : instance.attributes->settings) {
        const Wraf_Obj* record = item.get();
        if (record == nullptr) {
            continue;
        }
        switch (kinds.Of(*record)) {
            case 0:
                p.location = importer.ScalePoint(static_cast<const Wraf_Pl*>(record)->point);
                p.located = true;
                break;
            case 1:
                // Quarter turns to tenths of a degree. This assigns while Wraf_Pa adds whole
                // degrees, so the order counts: a Ro of 1 followed by a Pa of 45 gives 900 + 450 =
                // 1350, or 135 degrees.
                p.rotation = static_cast<const Wraf_Ro*>(record)->value * 900;
                break;
            case 2:
                p.rotation += static_cast<const Wraf_Pa*>(record)->value * 10;
                break;
            case 3:
                p.bottom = static_cast<const Wraf_Ps*>(record)->flag != 0;
                break;
            case 4: {
                const auto* setting = static_cast<const Wraf_Iat*>(record);
                if (ResStrCompareNoCase(kFixedAttribute, setting->name.c_str()) == 0 &&
                    StrCompareNoCase(setting->value.c_str(), "1") == 0) {
                    p.fixed = true;
                }
                break;
            }
            case 5:
                p.label = static_cast<const Wraf_Nl*>(record);
                break;
            default:
                break;
        }
    }
    return p;
}

// Brings an angle in tenths of a degree into 0 to 3599. The remainder keeps the sign of its
// operand in C++, hence the added turn: -900 gives -900, then 2700; 3600 gives 0.
int32_t NormalAngle(int64_t angle) {
    return static_cast<int32_t>(((angle % 3600) + 3600) % 3600);
}

// Moved, mirrored and turned as the pattern is.
void PlaceLikePattern(DrawObj& object, const Placement& p) {
    // The move comes first so that the flip and the turn can both use p.location as their centre,
    // leaving the object's origin there. Flip and turn do not commute: swapped, a bottom pattern
    // would end up turned the other way.
    object.Translate(p.location, 0);
    if (p.bottom) {
        object.Flip(&p.location, 0);
    }
    if (const int32_t angle = NormalAngle(p.rotation); angle != 0) {
        object.Rotate(angle, &p.location, 0);
    }
}

// A text of the settings at the record's point, before the pattern's placement.
void SetTextPlacement(Attr& attr, const AppPoint& at, const WrafTextSettings& settings) {
    attr.SetPlacement(at, 0, settings.justification, 0);
    if (settings.mirror != 0) {
        const AppPoint origin;
        attr.Flip(&origin, 0);
    }
    // The text rotation counts quarter turns and may be fractional: 0.5 becomes 450, or 45
    // degrees. What is left below a tenth of a degree is dropped.
    const double turn = std::trunc(settings.rotation * 900.0);
    // Converting a double that does not fit the integer is undefined. A huge value or a NaN fails
    // this comparison, and the text simply stays unturned.
    if (std::fabs(turn) < 1e9) {
        if (const int32_t angle = NormalAngle(static_cast<int64_t>(turn)); angle != 0) {
            attr.Rotate(angle, nullptr, 0);
        }
    }
}

std::string SpecialName(uint32_t id) {
    return LoadResString(id);
}

}  // namespace

// Goes from the old layer number to its name, and from the name to its place in the environment's
// list, because the view's flags are kept by that place and not by number. If a step finds
// nothing, the layer counts as not displayed.
bool PcbMdImporter::DisplaysLayer(int32_t oldLayer) const {
    char name[9] = {};
    if (!layerMap.NameOfNumber(oldLayer, name, sizeof name) || environment.layerNames == nullptr ||
        view.layerView == nullptr) {
        return false;
    }
    const int32_t index = environment.layerNames->FindName(name);
    const std::vector<int32_t>& flags = view.layerView->values;
    return index >= 0 && static_cast<size_t>(index) < flags.size() &&
           flags[static_cast<size_t>(index)] != 0;
}

// Rectangular shapes on pad layers go into the locator, where SurfacePadStyle can find them under
// a pad; everything else goes straight into the pattern. All of it stays in the definition's own
// coordinates, so this has to run before BuildPattern places the pattern.
void PcbMdImporter::AddDefinitionGraphics(const HashedWraf_COMP_DEF& definition, Pattern& pattern,
                                          Locator& shapes, const std::string& refDes) {
    if (definition.picture == nullptr) {
        return;
    }
    auto keep = [&](std::unique_ptr<DrawObj> object, int32_t layer, bool shape) {
        if (object == nullptr) {
            return;
        }
        object->SetNetIndex(0);
        object->SetLayer(static_cast<int16_t>(layer));
        object->UpdateBounds();
        // Ownership passes only when the container accepts the object. A refused one is still held
        // by the unique_ptr and is freed on return.
        if (shape ? shapes.Insert(object.get()) : pattern.AddItem(object.get())) {
            object.release();
        }
    };
    for (const WrafChild<Wraf_Obj>& item : definition.picture->items) {
        if (item == nullptr) {
            continue;
        }
        const int32_t layer = layerMap.BoardLayerOf(item->layer);
        // An item whose layer has no board layer is dropped without a message. No cursor has been
        // started for it, so skipping ResetCursors is harmless.
        if (layer < 1) {
            continue;
        }
        switch (item->keywordId) {
            case WrafKeyword::Arc:
                keep(ArcFrom(static_cast<const Wraf_Arc&>(*item), 100), layer, false);
                break;
            case WrafKeyword::C:
                keep(CircleFrom(static_cast<const Wraf_C&>(*item), 100), layer, false);
                break;
            case WrafKeyword::T:
                keep(TextFrom(static_cast<const Wraf_T&>(*item), 100), layer, false);
                break;
            case WrafKeyword::L: {
                const auto& line = static_cast<const Wraf_L&>(*item);
                // Each call hands out the next segment of the same line and null after the last;
                // the importer remembers the position between calls. The rectangle and polygon
                // loops work the same way.
                for (std::unique_ptr<Line> s = NextLineSegment(line.points, line.width); s != nullptr;
                     s = NextLineSegment(line.points, line.width)) {
                    keep(std::move(s), layer, false);
                }
                break;
            }
            case WrafKeyword::R: {
                const auto& rect = static_cast<const Wraf_R&>(*item);
                for (std::unique_ptr<Line> s = NextRectangleSide(rect, 100); s != nullptr;
                     s = NextRectangleSide(rect, 100)) {
                    keep(std::move(s), layer, false);
                }
                break;
            }
            case WrafKeyword::Fr: {
                std::unique_ptr<DrawObj> made = MakeFilledRect(static_cast<const Wraf_R&>(*item));
                // Only a polygon may go to the locator, as SurfacePadStyle casts what it finds
                // there to VPcbPolyObj and reads its corners. MakeFilledRect can yield another
                // kind, which then stays plain graphics.
                const bool shape = made->GetKind() == ObjKind::kPcbPoly && IsPadLayer(layer);
                keep(std::move(made), layer, shape);
                break;
            }
            case WrafKeyword::Poly: {
                const auto& poly = static_cast<const Wraf_Poly&>(*item);
                const std::vector<WrafPoint>* outline =
                    poly.outline != nullptr ? &poly.outline->points : nullptr;
                for (std::unique_ptr<DrawObj> made = NextPolyObject(poly); made != nullptr;
                     made = NextPolyObject(poly)) {
                    // A cutout has no place in a pattern: it is reported and dropped, and the loop
                    // goes on with the other pieces of the same polygon.
                    if (made->GetKind() == ObjKind::kPolyCutout) {
                        Message(kKindNotInPattern,
                                {(LoadResString(WrafKeyword::Pv) + "/" + LoadResString(WrafKeyword::Cv))
                                     .substr(0, kMaxKeywordText),
                                 refDes, definition.name});
                        continue;
                    }
                    // A pour is turned into a plain polygon with the same corners. The pour itself
                    // is freed by the assignment, so its corners have to be handed over before
                    // that.
                    if (made->GetKind() == ObjKind::kCopperPour) {
                        auto polygon = std::make_unique<PcbPoly>();
                        polygon->SetCornerPolygon(
                            static_cast<const VPcbPolyObj&>(*made).GetCornerPolygon(), false);
                        made = std::move(polygon);
                    }
                    bool shape = false;
                    // Four corners count as a rectangle when both diagonals have the same sum of
                    // width and height. Corners (0,0) (4,0) (4,2) (0,2) give 6 and 6, a shape; the
                    // slanted (0,0) (4,0) (6,2) (2,2) gives 8 and 4, so it stays graphics.
                    if (IsPadLayer(layer) && outline != nullptr && outline->size() == 4) {
                        const std::vector<WrafPoint>& v = *outline;
                        const double first = std::fabs(v[0].x - v[2].x) + std::fabs(v[0].y - v[2].y);
                        const double second = std::fabs(v[1].x - v[3].x) + std::fabs(v[1].y - v[3].y);
                        shape = first == second;
                    }
                    keep(std::move(made), layer, shape);
                }
                break;
            }
            case WrafKeyword::Cv:
            case WrafKeyword::Pv:
            case WrafKeyword::Fl:
                Message(kKindNotInPattern,
                        {LoadResString(static_cast<uint32_t>(item->keywordId)).substr(0, kMaxKeywordText),
                         refDes, definition.name});
                break;
            default:
                Message(kNotImported, {});
                break;
        }
        // Without this the next line, rectangle or polygon would carry on from the position the
        // last one left.
        ResetCursors();
    }
}

// Adds in turn the definition's graphics, the pads and the shapes no pad used, then places the
// lot; attributes come afterwards and are placed one by one. Until the net manager accepts it the
// pattern belongs to this function, so a refusal frees it, but pins already added to the component
// stay there.
int32_t PcbMdImporter::BuildPattern(const Wraf_I& instance, const HashedWraf_COMP_DEF& definition,
                                    Cmponent& component, const std::vector<ImportPad>& sortedPads,
                                    const std::vector<std::string>& stackEntries,
                                    const std::string& refDes) {
    const Placement placement = PlacementOf(instance, *this);
    if (!placement.located) {
        Message(kNoPlacement, {refDes});
    }
    auto pattern = std::make_unique<Pattern>(component.GetIndex());
    pattern->EnsureCurrentGraphics();
    if (pattern->GetCurrentGraphics() == nullptr) {
        Message(kNotImported, {});
        return kStepRefused;
    }
    Locator shapes(AppRect(AppRect::kCorners, -kWorkspaceHalf, -kWorkspaceHalf, kWorkspaceHalf,
                           kWorkspaceHalf),
                   false, kShapeCell, kShapeCell, 4, 4);
    // The locator is only a working store for this call, so filling and emptying it must not mark
    // the design as changed.
    shapes.SetMarksDesignModified(false);
    AddDefinitionGraphics(definition, *pattern, shapes, refDes);

    // Pads.
    const std::vector<std::string>* netList =
        instance.connections != nullptr ? &instance.connections->words : nullptr;
    const size_t padCount = sortedPads.size();
    PcbNetMgr* nets = CurrentPcbDesign()->GetPcbNetMgr();
    // The pads take their styles once the pattern is placed: a pad without a style is moved,
    // mirrored and turned without measuring its shapes at every step, and the pattern's
    // bounds are measured afresh at the end all the same.
    std::vector<std::pair<PadVia*, uint16_t>> padStyles;
    padStyles.reserve(padCount);
    for (size_t k = 0; k < padCount; ++k) {
        const ImportPad& pad = sortedPads[k];
        // A negative answer means the pad has no pin yet. Once SetPinOfPad has recorded one, a
        // later pattern of the same component reuses it.
        if (component.GetPinOfPad(pad.index) < 0) {
            auto pin = std::make_unique<CmpPin>();
            pin->SetDesignator(pad.name.c_str());
            pin->SetPinName(std::to_string(pad.index + 1).c_str());
            pin->SetPinType(0);
            // The designator must be unique within the component. For a duplicate the new pin is
            // freed and the pad index stays unmapped, yet the pad itself is still built below.
            if (component.FindPin(pad.name.c_str()) != nullptr || !component.AddPin(pin.get())) {
                Message(kDuplicatePin, {pad.name, definition.name});
            } else {
                pin.release();
                // The pin just added is the last one, hence the count less one.
                component.SetPinOfPad(pad.index, component.GetPinCount() - 1);
            }
        }
        const Wraf_P* record = pad.record;
        // Only the pad is left out here; the pin made for it above remains. The message counts
        // pads from 1, like the pin names.
        if (pad.name.empty() || record == nullptr || record->type == nullptr ||
            record->location == nullptr) {
            Message(kPadIncomplete, {pad.index + 1});
            continue;
        }
        int32_t stack = record->type->number;
        // Stack entries follow the sorted order, so they are read by k, while a plain net list is
        // read by pad.index. Mixing up the two indexes would give pads each other's stacks or
        // nets. Pads past the end of the entries keep their own stack.
        if (!stackEntries.empty() && k < stackEntries.size()) {
            // A number no stack can be keeps the pad's own stack.
            const char* text = stackEntries[k].c_str();
            char* end = nullptr;
            const long parsed = std::strtol(text, &end, 10);
            if (end != text && parsed >= INT32_MIN && parsed <= INT32_MAX) {
                stack = static_cast<int32_t>(parsed);
            }
        }
        int32_t netIndex = 0;
        if (netList != nullptr) {
            std::string netName;
            bool known = true;
            // The length tells the layout. With 3 pads, 6 words are pairs of pad name and net,
            // searched by name without regard to case; 3 words are one net per pad, by pad.index;
            // any other length is reported and gives no net.
            if (netList->size() == 2 * padCount) {
                known = false;
                for (size_t i = 0; i + 1 < netList->size(); i += 2) {
                    if (StrCompareNoCase((*netList)[i].c_str(), pad.name.c_str()) == 0) {
                        netName = (*netList)[i + 1];
                        known = true;
                        break;
                    }
                }
            } else if (netList->size() == padCount) {
                if (static_cast<size_t>(pad.index) >= netList->size()) {
                    continue;
                }
                netName = (*netList)[static_cast<size_t>(pad.index)];
            } else {
                Message(kBadNetList, {refDes});
                known = false;
            }
            // A "?" or an empty name means the pad is unconnected, which is no error. A name the
            // design does not know is reported, and the pad is still made with net index 0.
            if (known && netName != "?" && !netName.empty()) {
                if (SetObj* net = nets->FindByName(netName.c_str())) {
                    netIndex = net->GetIndex();
                } else {
                    Message(kUnknownNet, {refDes, definition.name, pad.name, netName});
                }
            }
        }
        // Not const because SurfacePadStyle may move it to the rectangle's centre; the pad must
        // therefore be made after that call.
        AppPoint location = ScalePoint(record->location->point);
        const int32_t surfaceStyle = SurfacePadStyle(shapes, location, stack, record);
        // A rectangle under the pad takes precedence over the pad stack. SurfacePadStyle then also
        // takes it out of the locator, so it does not come back as graphics.
        const int32_t style = surfaceStyle >= 0
                                  ? surfaceStyle
                                  : StyleForPadStack(stack, netIndex, definition.name.c_str());
        auto made = std::make_unique<PadVia>(ObjKind::kPad, PadVia::kNoStyle, location,
                                             static_cast<int16_t>(pad.index + 1));
        made->SetNetIndex(netIndex);
        if (pattern->AddPad(made.get())) {
            // The pattern owns the pad from here on; the list keeps a bare pointer, valid while
            // the pattern keeps its pads. A refused pad is freed and gets no entry.
            padStyles.emplace_back(made.release(), static_cast<uint16_t>(style));
        }
    }
    // The shapes no pad took are graphics of the pattern.
    {
        // Collected first and moved afterwards, since removing objects while the tree is being
        // walked would change it under the walk. This happens before the placement, so that the
        // shapes move with the pattern.
        std::vector<DrawObj*> left;
        shapes.GetTree().ForEachObject([&](DrawObj* object) { left.push_back(object); });
        for (DrawObj* object : left) {
            shapes.Remove(object);
            if (!pattern->AddItem(object)) {
                delete object;
            }
        }
    }
    // Moves what the pattern holds so far, graphics and pads. Attributes are added later and so go
    // through PlaceLikePattern themselves; adding one before this line would place it twice.
    PlaceLikePattern(*pattern, placement);
    for (const auto& [pad, style] : padStyles) {
        pad->SetStyleIndex(style);
    }

    // Label attributes.
    if (instance.attributes != nullptr) {
        for (const WrafChild<Wraf_Obj>& item : instance.attributes->attributes) {
            thread_local PcbMdRecordKind<Wraf_At> labels;
            const auto* label = item != nullptr && labels.Of(*item) == 0
                                    ? static_cast<const Wraf_At*>(item.get())
                                    : nullptr;
            // A null or foreign record ends the reading of labels altogether, whereas the settings
            // loop below only skips such a record.
            if (label == nullptr) {
                ZASSERT_FAILED();
                break;
            }
            const int32_t mapped = layerMap.BoardLayerOf(label->layer);
            // A label whose layer has no board layer is not lost: it goes to layer 7 for a bottom
            // pattern and to 6 otherwise.
            const int32_t layer = mapped >= 1 ? mapped : (placement.bottom ? 7 : 6);
            bool valueName = false;
            for (uint32_t id : kValueNames) {
                valueName = valueName || ResStrCompareNoCase(id, label->name.c_str()) == 0;
            }
            auto attr = std::make_unique<Attr>(TextStyleFor(Scale(label->settings.size)));
            std::string name = label->name;
            // The accepted names for the value all become the one special value name. Another
            // label that happens to bear a special name gets a prefix, as it would otherwise be
            // replaced by the designator or type added further down, or be taken for the value.
            if (valueName) {
                name = SpecialName(Attr::kValueId);
            } else if (StrCompareNoCase(name.c_str(), SpecialName(Attr::kTypeId).c_str()) == 0 ||
                       StrCompareNoCase(name.c_str(), SpecialName(Attr::kFirstSpecialId).c_str()) == 0 ||
                       StrCompareNoCase(name.c_str(), SpecialName(Attr::kValueId).c_str()) == 0) {
                name = (LoadResString(kSpecialPrefix) + name).substr(0, kMaxLabelName);
            }
            // Placed before it has a text, so that it is measured once, where it ends up.
            attr->SetLayer(static_cast<int16_t>(layer));
            SetTextPlacement(*attr, ScalePoint(label->position), label->settings);
            PlaceLikePattern(*attr, placement);
            SetAttrNameAndValue(*attr, name.c_str(), label->value.c_str());
            // A value label also needs a board layer of its own to be shown; on the fallback layer
            // it is hidden. Other labels follow the old view alone.
            const bool shown = DisplaysLayer(label->layer) && (!valueName || mapped >= 1);
            attr->SetVisibility(shown ? DrawObj::kShown : DrawObj::kHidden);
            // The last label of a name wins. TakeAttrByName hands the earlier one over, so it has
            // to be deleted here.
            if (Attr* old = pattern->TakeAttrByName(attr->GetName().c_str())) {
                delete old;
            }
            if (!pattern->AddAttr(attr.get())) {
                Message(kNotImported, {});
                continue;
            }
            attr.release();
        }
        // PlacementOf has read this list already; now its name and value pairs are kept as hidden
        // attributes too, the fixed setting included. Pairs with an empty value are passed over.
        for (const WrafChild<Wraf_Obj>& item : instance.attributes->settings) {
            thread_local PcbMdRecordKind<Wraf_Iat> settings;
            const auto* setting = item != nullptr && settings.Of(*item) == 0
                                      ? static_cast<const Wraf_Iat*>(item.get())
                                      : nullptr;
            if (setting == nullptr || setting->value.empty()) {
                continue;
            }
            const std::string name =
                (LoadResString(kSettingPrefix) + setting->name).substr(0, kMaxSettingName);
            // A setting of a name already there is refused as the board would refuse it, but
            // into the log instead of a box.
            if (pattern->FindAttr(name.c_str()) != nullptr) {
                Message(kNotImported, {});
                continue;
            }
            auto attr = std::make_unique<Attr>(MorvelText::kNoStyle);
            attr->SetName(name.c_str());
            attr->SetValue(setting->value.c_str());
            attr->SetVisibility(DrawObj::kHidden);
            attr->SetLayer(Pattern::kTopSilk);
            if (!pattern->AddAttr(attr.get())) {
                Message(kNotImported, {});
                continue;
            }
            attr.release();
        }
    }

    // The designator and the type.
    const Wraf_Nl* nameLabel = placement.label;
    // The designator and the type share the size and position of the instance's name label.
    // Without a label there is no style, and labelMapped is 0, which sends the designator to the
    // silk layer of the pattern's side.
    const int32_t labelStyle =
        nameLabel != nullptr ? TextStyleFor(Scale(nameLabel->settings.size)) : MorvelText::kNoStyle;
    const int32_t labelMapped = nameLabel != nullptr ? layerMap.BoardLayerOf(nameLabel->layer) : 0;
    const int16_t silk = placement.bottom ? Pattern::kBotSilk : Pattern::kTopSilk;
    // Makes one attribute, puts it in place of any attribute already bearing that name, and
    // returns false when the pattern refuses it; the refused attribute is then freed.
    auto addSpecial = [&](int32_t id, const std::string& value, int16_t layer, bool shown,
                          bool fromLabel) {
        auto attr = std::make_unique<Attr>(labelStyle);
        attr->SetLayer(layer);
        if (fromLabel && nameLabel != nullptr) {
            SetTextPlacement(*attr, ScalePoint(nameLabel->point), nameLabel->settings);
        } else {
            // With no label the text starts at the default point, and PlaceLikePattern then
            // carries it along with the pattern's origin.
            attr->SetPlacement(AppPoint(), 0, 0, 0);
        }
        PlaceLikePattern(*attr, placement);
        SetAttrNameAndValue(*attr, SpecialName(static_cast<uint32_t>(id)).c_str(), value.c_str());
        attr->SetVisibility(shown ? DrawObj::kShown : DrawObj::kHidden);
        if (Attr* old = pattern->TakeAttrByName(attr->GetName().c_str())) {
            delete old;
        }
        if (!pattern->AddAttr(attr.get())) {
            return false;
        }
        attr.release();
        return true;
    };
    const bool refShown = nameLabel != nullptr && labelMapped > 0 && DisplaysLayer(nameLabel->layer);
    // The designator is shown only where its label was displayed and has a board layer; the type
    // is always hidden. If either is refused, the whole pattern is given up.
    if (!addSpecial(Attr::kFirstSpecialId, refDes,
                    static_cast<int16_t>(labelMapped >= 1 ? labelMapped : silk), refShown, true) ||
        !addSpecial(Attr::kTypeId, definition.name, silk, false, true)) {
        Message(kNotImported, {});
        return kStepRefused;
    }

    pattern->SetName(refDes.c_str());
    pattern->SetComponentIndex(component.GetIndex());
    pattern->SetLayer(PcbLayerMgr::kMultiLayer);
    const bool named = pattern->SetPatternName(definition.name.c_str());
    pattern->UpdateBounds();
    pattern->SetFixed(placement.fixed ? DrawObj::kFixed : DrawObj::kNotFixed);
    // A pattern whose name was refused is never offered to the net manager. Ownership is released
    // only after AddObject has accepted the pattern; on refusal the unique_ptr still frees it.
    if (!named || !nets->AddObject(pattern.get())) {
        Message(kNotImported, {});
        return kStepRefused;
    }
    // Filing a pattern leaves its pads out of their nets: each pad with a net becomes a node of
    // it, or the nets would know no pins and a pad taken off later would not be in its list.
    pattern.release()->AttachToNet();
    return kDone;
}

// The style of a surface pad drawn as a rectangle under its location, made on the spot; -1
// when no such rectangle lies there on one side only (the location may move onto the
// rectangle's centre).
int32_t PcbMdImporter::SurfacePadStyle(Locator& shapes, AppPoint& location, int32_t stack,
                                       const Wraf_P* record) {
    // The hits are copied out so that the iterator is gone before shapes are removed from the
    // locator further down.
    std::vector<DrawObj*> found;
    {
        LocIter iter(&shapes);
        for (DrawObj* object = iter.StartAtPoint(location); object != nullptr;
             object = iter.Next()) {
            found.push_back(object);
        }
    }
    const DrawObj* first = nullptr;
    // A rectangle on layer 1 or 2 is required; the other pad layers only add to a style that has
    // one. The first such rectangle also gives the style its size and side in the name.
    for (const DrawObj* object : found) {
        if (object->GetLayer() == 1 || object->GetLayer() == 2) {
            first = object;
            break;
        }
    }
    if (first == nullptr) {
        return -1;
    }
    // Reads the extent and centre from the opposite corners 0 and 2. The sum is made in 64 bits
    // because two large coordinates of the same sign could overflow 32 before the halving.
    auto sizeOf = [](const DrawObj& shape, int32_t& dx, int32_t& dy, AppPoint& centre) {
        const AppPoly& corners = static_cast<const VPcbPolyObj&>(shape).GetPolygonRef();
        const AppPoint a = corners[0];
        const AppPoint c = corners[2];
        dx = std::abs(a.x - c.x);
        dy = std::abs(a.y - c.y);
        centre = AppPoint(static_cast<int32_t>((int64_t{a.x} + c.x) / 2),
                          static_cast<int32_t>((int64_t{a.y} + c.y) / 2));
    };
    int32_t dx = 0;
    int32_t dy = 0;
    AppPoint centre;
    sizeOf(*first, dx, dy, centre);
    // The name carries whole numbers in the display unit, with fractions cut off: 60 by 25 mils on
    // layer 1 gives "P:SX60Y25D0T". The shapes themselves keep the exact size.
    const bool inMils = ConfiguredDisplayUnit() == 0;
    const auto w = static_cast<long>(inMils ? UnitsToMils(dx) : UnitsToMm(dx));
    const auto h = static_cast<long>(inMils ? UnitsToMils(dy) : UnitsToMm(dy));
    char name[64];
    std::snprintf(name, sizeof name, "P:SX%ldY%ldD0%c", w, h, first->GetLayer() == 1 ? 'T' : 'B');
    char description[64];
    std::snprintf(description, sizeof description, "WRAF type %d", stack);
    auto style = std::make_unique<PadViaStyle>(ObjKind::kPadStyle, int16_t{0});
    if (!style->Create(name, description, 0, true, 0, 0, false)) {
        return -1;
    }
    // Every layer and class starts with a shape of zero size, so that only the layers of the
    // rectangles found receive a real one in the loop below.
    for (int32_t layer : {1, 2}) {
        style->SetLayerShape(layer, PadShape::kEllipse, 0, 0, 0, false, nullptr);
    }
    for (int32_t layerClass : {LayerClass::kSignal, LayerClass::kPlane, LayerClass::kNonSignal}) {
        style->SetClassShape(layerClass, PadShape::kEllipse, 0, 0, 0, false, nullptr);
    }
    const AppPoint recordLocation = location;
    bool top = false;
    bool bottom = false;
    std::vector<DrawObj*> taken;
    for (DrawObj* shape : found) {
        sizeOf(*shape, dx, dy, centre);
        location = centre;
        top = top || IsTopPadLayer(shape->GetLayer());
        bottom = bottom || !IsTopPadLayer(shape->GetLayer());
        // Rectangles on both sides, say on layers 1 and 2, make no surface pad. The location is
        // put back since the loop has already moved it, and the shapes stay in the locator to
        // become graphics.
        if (top && bottom) {
            location = recordLocation;
            return -1;
        }
        // Each rectangle shapes its own layer, so a pad can differ between, say, layers 1 and 4.
        // With several rectangles the location ends on the centre of the last.
        style->SetLayerShape(shape->GetLayer(), PadShape::kRect, dx, dy, 0, false, nullptr);
        taken.push_back(shape);
    }
    StyleObj* kept = style.get();
    if (!CurrentPcbDesign()->GetPadStyles().AddStyle(kept)) {
        Message(kSurfaceStyleRefused, {stack});
        return -1;
    }
    style.release();
    // Done only once the style is accepted, as from then on it stands for the rectangles; before
    // that they must remain available as graphics. Each one leaves the locator before it is
    // deleted, or the locator would hold a dangling pointer.
    for (DrawObj* shape : taken) {
        shapes.Remove(shape);
        delete shape;
    }
    (void)record;
    // The design's style list owns the style by now; kept is the pointer saved before the release.
    return kept->GetIndex();
}
