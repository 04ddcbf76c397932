// The digest and census of a board: what it holds, however its objects are filed.
#include "bench/generators/BoardDigest.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/cam/NcDrlMgr.h"
#include "Pcb/cam/NcdTasgn.h"
#include "Pcb/cam/NcdTool.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/docobjects/DesignView.h"
#include "Pcb/drill/DrillSym.h"
#include "Pcb/drill/DrillSymTbl.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "Pcb/print/PcbPrintMgr.h"
#include "Pcb/print/PrintItem.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "bench/benches/BenchSupport.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/generators/GerberDigest.h"
#include "cmn/attributes/Attr.h"
#include "etc/Cmponent.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/docobjects/Dimensin.h"
#include "cmn/docobjects/NoteDrawTbl.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/database/StyleObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/reports/ReportMgr.h"
#include "cmn/rooms/Room.h"
#include "cmn/variants/Variant.h"
#include "cmn/variants/VariantComponent.h"
#include "cmn/variants/VariantsMgr.h"
#include "cmn/view/GridMngr.h"
#include "cmn/text/MorvText.h"

namespace boardgen {
namespace {

// Reduces a board to 64-bit digests and to plain counts, so that two boards can be compared
// without walking them side by side. The small Add helpers feed values into a running digest, and
// the order of those calls is part of the result: moving one changes the digests. Board objects
// are the exception: ObjectHash digests each alone and AddSortedHashes sorts the results, so the
// order in which the layers' locators hold them does not count. DesignDigest folds it all into one
// number, DesignDigestParts keeps one per named part, and TakeCensus counts what
// ForEachBoardObject visits.
void AddRect(bench::Digest& d, const AppRect& r) {
    d.Add(r.left);
    d.Add(r.bottom);
    d.Add(r.right);
    d.Add(r.top);
}

// Attribute lists keep their order in the file.
void AddAttrs(bench::Digest& d, AttrMgr& attrs) {
    // The count goes in first, so the end of one list cannot be mistaken for the values that
    // follow it.
    d.Add(attrs.GetCount());
    // First and Next keep their place inside the manager, so a second walk of the same list must
    // not start within this loop.
    for (Attr* a = attrs.First(); a != nullptr; a = attrs.Next()) {
        d.Add(a->GetId());
        d.AddText(a->GetName());
        d.AddText(a->GetValue());
    }
}

void AddPoint(bench::Digest& d, const AppPoint& p) {
    d.Add(p.x);
    d.Add(p.y);
}

// Serves free pads and vias as well as the pads inside a pattern, so a field added here changes
// the hashes of both.
void AddPadVia(bench::Digest& d, const PadVia& p) {
    d.Add(p.GetKind());
    d.Add(p.GetNetIndex());
    d.Add(p.GetStyleIndex());
    d.Add(p.location.x);
    d.Add(p.location.y);
    d.Add(p.rotation);
    d.Add(p.padNumber);
}

// How the parts digest takes a pattern: by its library component's name, not the slot the
// reader gave it, and without its box, which its shown attributes widen.
// What both file forms keep of a table and of a design view.
void AddTable(bench::Digest& d, const DrawTable& table) {
    // The loop needs a braced list of one type, so the narrower members are widened to int32_t by
    // hand.
    for (const int32_t v : {table.tableType, table.textStyleIndex, table.lineWidth,
                            int32_t{table.GetRotation()}, int32_t{table.GetFlipped()}}) {
        d.Add(v);
    }
    d.AddText(table.title);
    AddPoint(d, table.GetOrigin());
    // The table's real type decides what more is added; a table of neither type below is digested
    // by the common values alone.
    if (const auto* notes = dynamic_cast<const NoteDrawTbl*>(&table)) {
        for (const int32_t v : {int32_t{notes->noteKind}, int32_t{notes->ascending}, notes->wrapWidth}) {
            d.Add(v);
        }
    }
    if (const auto* drill = dynamic_cast<const DrillSymTbl*>(&table)) {
        d.Add(drill->unit);
        d.Add(drill->precision);
        for (const DrillSymTbl::UserColumn& column : drill->GetUserColumns()) {
            d.AddText(column.name);
            d.Add(column.width);
            for (const std::string& cell : column.cells) {
                d.AddText(cell);
            }
        }
    }
}

void AddDesignView(bench::Digest& d, const DesignView& view) {
    AddRect(d, view.region);
    AddPoint(d, view.anchor);
    AddPoint(d, view.framePosition);
    // Kept in millionths and cut to a whole number: a scale of 0.5 adds 500000, and differences
    // finer than a millionth are mostly lost.
    d.Add(static_cast<int64_t>(view.scale * 1e6));
    d.Add(view.mirror);
    d.Add(view.textStyleIndex);
    d.AddText(view.GetTitle());
    d.AddText(view.GetCaption());
    // Only the numbers of the set bits are added: a view with bits 1 and 3 set adds 1 and then 3.
    for (int32_t n = 0; n < DesignView::kLayerBits; ++n) {
        if (view.HasLayerBit(n)) {
            d.Add(n);
        }
    }
}

// Passing one of these to ObjectHash, even with components null, selects the parts form of a
// pattern's hash: the library component by name and no box. Passing no form selects the component
// index and the box.
struct PatternForm {
    PcbNetMgr* components = nullptr;
};

// The dimension links of a measured object, and what an associative dimension measures (by
// kind, not by address). Objects without either add nothing, so older digests stand.
void AddDimensionLinks(bench::Digest& d, const DrawObj& obj) {
    if (obj.GetDimensionLinkCount() > 0) {
        d.Add(obj.GetDimensionLinkCount());
        for (int32_t i = 0; i < obj.GetDimensionLinkCount(); ++i) {
            // Both start at 0, so a link whose getter leaves them unset still adds fixed values.
            int32_t id = 0;
            int32_t point = 0;
            obj.GetDimensionLink(i, &id);
            obj.GetDimensionPoint(i, &point);
            d.Add(id);
            d.Add(point);
        }
    }
    if (obj.GetKind() == ObjKind::kPcbDimension) {
        const auto& dimension = static_cast<const Dimension&>(obj);
        // A negative id adds nothing at all, neither the id nor the references.
        if (dimension.dimensionId >= 0) {
            d.Add(dimension.dimensionId);
            d.Add(dimension.ReferenceCount());
            for (int32_t i = 0; i < dimension.ReferenceCount(); ++i) {
                const DrawObj* ref = dimension.GetReferenceAt(i);
                // A reference that is null adds -1 rather than being skipped, so the ones after it
                // keep their positions in the digest.
                d.Add(ref != nullptr ? ref->GetKind() : -1);
            }
        }
    }
}

// Kind, layer, net index and dimension links go in for every object, then what its kind calls for.
// The casts below rest on GetKind alone, so a kind listed in a case has to be of the class that
// the case casts to.
uint64_t ObjectHash(DrawObj* obj, const PatternForm* form = nullptr) {
    bench::Digest d;
    const int32_t kind = obj->GetKind();
    d.Add(kind);
    d.Add(obj->GetLayer());
    d.Add(obj->GetNetIndex());
    AddDimensionLinks(d, *obj);
    switch (kind) {
        case ObjKind::kPad:
        case ObjKind::kVia:
            AddPadVia(d, *static_cast<PadVia*>(obj));
            break;
        case ObjKind::kLine: {
            const auto* line = static_cast<const Line*>(obj);
            // The ends go in as stored, so the same line drawn from its other end has a different
            // hash.
            AddPoint(d, line->StartPoint());
            AddPoint(d, line->EndPoint());
            d.Add(line->GetWidth());
            break;
        }
        case ObjKind::kFromTo: {
            // The nets' connection lines span their islands: among joins of equal length the
            // tree takes the one it meets first, which follows the order the net met its
            // members. Every such tree has the same lengths, so the length is what counts.
            const auto* line = static_cast<const Line*>(obj);
            const AppPoint a = line->StartPoint();
            const AppPoint b = line->EndPoint();
            // The length is measured along the axes: (0,0) to (3,4) adds 7. One side is widened
            // before the subtraction, because ends at -2,000,000,000 and 2,000,000,000 lie further
            // apart than 32 bits can hold.
            d.Add(std::llabs(int64_t{a.x} - b.x) + std::llabs(int64_t{a.y} - b.y));
            d.Add(line->GetWidth());
            break;
        }
        case ObjKind::kText: {
            const auto* text = static_cast<const MorvelText*>(obj);
            d.AddText(text->GetTextString());
            d.Add(text->GetStyleIndex());
            AddRect(d, obj->GetBounds());
            break;
        }
        case ObjKind::kPattern: {
            auto* pattern = static_cast<Pattern*>(obj);
            if (form == nullptr) {
                d.Add(pattern->GetComponentIndex());
            } else {
                Cmponent* component = form->components != nullptr
                                          ? form->components->GetLibComponent(pattern->GetComponentIndex())
                                          : nullptr;
                // Zero-filled, so a pattern whose component is not found, or a form without a
                // manager, adds an empty name.
                char name[64] = {};
                if (component != nullptr) {
                    component->GetName(name, sizeof name, 0);
                }
                d.AddText(name);
            }
            d.AddText(pattern->GetPatternNameString());
            // The pads are taken in the pattern's own order and not sorted, so the same pads
            // listed in another order change the hash.
            for (const PadVia* pad : pattern->Pads()) {
                AddPadVia(d, *pad);
            }
            d.Add(pattern->GetItemCount());
            if (AttrMgr* attrs = pattern->GetAttrMgr()) {
                AddAttrs(d, *attrs);
            }
            // The parts form leaves the box to the separate part "pattern boxes", so a box that
            // alone has changed does not alter the pattern's own hash.
            if (form == nullptr) {
                AddRect(d, obj->GetBounds());
            }
            break;
        }
        case ObjKind::kPcbRoom: {
            auto* room = static_cast<Room*>(obj);
            d.AddText(room->GetNameString());
            AddAttrs(d, room->GetRules());
            d.Add(room->GetFillPattern());
            d.Add(room->GetPlacementSide());
            d.Add(room->IsFixed());
            // The member names go in as the room lists them, so their order counts.
            for (const std::string& member : room->GetComponents()) {
                d.AddText(member);
            }
            AddRect(d, obj->GetBounds());
            break;
        }
        case ObjKind::kDrawTable:
            AddTable(d, *static_cast<const DrawTable*>(obj));
            AddRect(d, obj->GetBounds());
            break;
        case ObjKind::kDesignView:
            AddDesignView(d, *static_cast<const DesignView*>(obj));
            AddRect(d, obj->GetBounds());
            break;
        // Kinds without a case of their own, arcs and polygons among them, are told apart by the
        // shared values above and their box.
        default:
            AddRect(d, obj->GetBounds());
            break;
    }
    return d.Value();
}

// Holds the box and nothing else, not even the kind, so a difference here points to the extent
// alone.
uint64_t ObjectBoxHash(DrawObj* obj) {
    bench::Digest d;
    AddRect(d, obj->GetBounds());
    return d.Value();
}

// Calls fn with the number of the layer whose locator holds the object, first for the tree and
// then for the side list. The order follows how the objects are filed, so callers sort or count
// what they gather. fn runs while these containers are being walked and must not add or remove
// objects.
template <class Fn>
void ForEachBoardObject(PcbDesign& design, Fn&& fn) {
    for (Layer* layer : design.GetPcbLayerMgr()->GetLayers()) {
        const Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
        // Layers without a locator hold nothing to visit, and empty places in the layer list are
        // passed over in the same way.
        if (index == nullptr) {
            continue;
        }
        index->GetTree().ForEachObject([&](DrawObj* obj) { fn(layer->GetNumber(), obj); });
        for (DrawObj* obj : index->GetSideList()) {
            fn(layer->GetNumber(), obj);
        }
    }
}

void AddStyles(bench::Digest& d, StyleMgr& styles) {
    d.Add(styles.GetCount());
    for (SetObj* s = styles.First(); s != nullptr; s = styles.Next()) {
        // The index is digested with the name, so a style that keeps its name but is renumbered
        // shows as a change.
        d.Add(s->GetIndex());
        d.AddText(s->GetNameString());
    }
}

// With titleSheets set, a layer adds only whether it has a sheet. DesignDigestParts turns this off
// and digests the sheets' contents as a part of their own.
void AddLayers(bench::Digest& d, PcbLayerMgr& layers, bool titleSheets = true) {
    for (Layer* layer : layers.GetLayers()) {
        auto* pcb = static_cast<PcbLayer*>(layer);
        d.Add(pcb->GetNumber());
        d.Add(pcb->GetType());
        d.Add(pcb->IsEnabled());
        d.Add(pcb->GetPlaneNet());
        // The layer's place in the manager's order is added beside its number, so reordering
        // layers shows even when no number changes.
        d.Add(layers.PositionOf(pcb->GetNumber()));
        d.AddText(pcb->GetNameString());
        if (titleSheets) {
            d.Add(pcb->GetTitleSheet() != nullptr);
        }
    }
}

void AddNets(bench::Digest& d, PcbDesign& design) {
    if (design.netMgr == nullptr) {
        return;
    }
    for (SetObj* m = design.netMgr->First(); m != nullptr; m = design.netMgr->Next()) {
        auto* net = static_cast<Net*>(m);
        d.Add(net->GetIndex());
        d.AddText(net->GetNameString());
        d.Add(net->GetClassIndex());
        // The plane colour is added only for nets that are PcbNet objects; others go in without
        // it.
        if (auto* pcb = dynamic_cast<PcbNet*>(net)) {
            d.Add(static_cast<int64_t>(pcb->planeColour));
        }
        AddAttrs(d, net->GetAttrs());
    }
}

// The two flags let DesignDigestParts take the classes and the class-to-class rules as separate
// parts, while DesignDigest leaves both on and takes them together.
void AddClasses(bench::Digest& d, PcbDesign& design, bool classes = true, bool rules = true) {
    NetClassMgr* manager = design.netClassMgr;
    if (manager == nullptr) {
        return;
    }
    // With classes off the walk starts at null, so the body does not run.
    for (SetObj* m = classes ? manager->First() : nullptr; m != nullptr; m = manager->Next()) {
        auto* c = static_cast<NetClass*>(m);
        d.Add(c->GetIndex());
        d.AddText(c->GetNameString());
        for (const int16_t net : c->GetNets()) {
            d.Add(net);
        }
        AddAttrs(d, c->GetAttrs());
    }
    for (const ClassToClassEntry& e : manager->GetClassToClassEntries()) {
        if (!rules) {
            break;
        }
        d.Add(e.lowerClass);
        d.Add(e.higherClass);
        AddAttrs(d, *e.attrs);
    }
}

// Objects in any order: their hashes sorted.
void AddSortedHashes(bench::Digest& d, std::vector<uint64_t>& hashes) {
    // Sorts the caller's vector in place. Hashes gathered as 9, 4 or as 4, 9 both add 2, 4, 9.
    // Equal hashes are kept, so two identical objects do not digest like one.
    std::sort(hashes.begin(), hashes.end());
    d.Add(static_cast<int64_t>(hashes.size()));
    for (const uint64_t h : hashes) {
        d.Add(static_cast<int64_t>(h));
    }
}

// Each variant's name, description, excluded components and overrides, in the manager's order.
void AddVariants(bench::Digest& d, PcbDesign& design) {
    const VariantsMgr* variants = design.GetVariantsMgr();
    if (variants == nullptr) {
        return;
    }
    for (const Variant* v : variants->GetVariants()) {
        d.AddText(v->GetName());
        d.AddText(v->GetDescription());
        d.Add(v->GetExcludedCount());
        for (const AString& name : v->GetExcludedNames()) {
            d.AddText(name);
        }
        for (const auto& component : v->GetOverrides()) {
            d.AddText(component->GetName());
            // The count marks where this component's attributes end and the next component's name
            // begins.
            d.Add(component->GetAttrCount());
            for (const auto& attr : component->GetAttributes()) {
                d.AddText(attr->GetName());
                d.AddText(attr->GetValue());
            }
        }
    }
}

// The sheet's frame, zones, offsets and the boxes of its title block's objects.
void AddTitleSheet(bench::Digest& d, const TitleSheet& sheet) {
    d.AddText(sheet.name);
    // In millionths, as for a design view's scale: 1.25 adds 1250000.
    d.Add(static_cast<int64_t>(sheet.scaleValue * 1e6));
    for (const int32_t v : {sheet.frameHeight, sheet.frameWidth, sheet.origin.x, sheet.origin.y,
                            sheet.titleBlockOffsetX, sheet.titleBlockOffsetY,
                            static_cast<int32_t>(sheet.showBorder), static_cast<int32_t>(sheet.showZones)}) {
        d.Add(v);
    }
    for (const TitleSheet::Zones* z : {&sheet.horizontalZones, &sheet.verticalZones}) {
        d.Add(z->count);
        d.Add(z->labelKind);
        d.Add(z->order);
    }
    if (const DrawCollection* block = sheet.GetTitleBlock()) {
        for (const DrawObj* member : block->GetMembers()) {
            d.Add(member->GetKind());
            AddRect(d, member->GetBounds());
        }
    }
}

// Every print item in index order: its name, layers, options and settings.
void AddPrintItems(bench::Digest& d, PcbDesign& design) {
    PcbPrintMgr* prints = design.GetPrintMgr();
    if (prints == nullptr) {
        return;
    }
    // Slot 0 is visited only where the manager says that index is in use; otherwise the walk
    // begins at 1. Empty slots are skipped, and since each item adds its own index, a gap still
    // shows.
    for (int32_t i = prints->AllowsIndexZero() ? 0 : 1; i < prints->GetCount(); ++i) {
        PrintItem* item = prints->GetItem(static_cast<uint16_t>(i));
        if (item == nullptr) {
            continue;
        }
        d.Add(item->GetIndex());
        d.AddText(item->GetNameString());
        for (const int32_t layer : item->RawLayers()) {
            d.Add(layer);
        }
        for (int32_t flag = 0; flag < OutputItem::kFlagCount; ++flag) {
            d.Add(item->GetFlag(flag));
        }
        for (const uint8_t v : {item->rotate, item->outlineDisplay, item->textDisplay, item->printCutouts,
                                item->printGluePoints, item->printPickPoints, item->fitToPage,
                                item->wholeExtents, item->choiceA, item->choiceB}) {
            d.Add(v);
        }
        d.Add(static_cast<int64_t>(item->scale * 1e6));
        AddRect(d, item->region);
        AddPoint(d, item->offset);
        d.Add(item->length);
        d.AddText(item->GetTitle());
    }
}

// The hole each drill symbol marks; the NC drill formats, path, flags, tools and assignments.
void AddDrillSettings(bench::Digest& d, PcbDesign& design) {
    if (DrillSymMgr* symbols = design.GetDrillSymMgr()) {
        for (int32_t code = 0; code < DrillSymbol::kSymbolCount; ++code) {
            // Codes without a symbol add nothing, and the code itself is not added.
            if (DrillSymbol* symbol = symbols->GetSymbol(code)) {
                d.Add(symbol->holeSize);
                d.Add(symbol->plated);
            }
        }
    }
    // Without a drill manager the part still holds what the symbols added above.
    NcDrillMgr* drill = design.GetNcDrillMgr();
    if (drill == nullptr) {
        return;
    }
    d.Add(drill->numberFormat);
    d.Add(drill->codeFormat);
    d.Add(drill->zeroFormat);
    d.Add(drill->viewLog);
    d.Add(drill->autoClear);
    d.AddText(drill->GetOutputPath());
    // Tools and assignments share one loop, tools first. Both give index and name; the casts below
    // then pick the fields that belong to the member's own type.
    for (SetMgr* set : {&drill->GetTools(), &drill->GetToolAssignments()}) {
        for (int32_t i = set->AllowsIndexZero() ? 0 : 1; i < set->GetCount(); ++i) {
            SetObj* member = set->GetByIndex(static_cast<uint16_t>(i));
            if (member == nullptr) {
                continue;
            }
            d.Add(member->GetIndex());
            d.AddText(member->GetNameString());
            if (auto* tool = dynamic_cast<ToolDfn*>(member)) {
                d.Add(tool->diameter);
            } else if (auto* assignment = dynamic_cast<ToolAssn*>(member)) {
                d.Add(assignment->holeDiameter);
                d.Add(assignment->plated);
                d.Add(assignment->toolNumber);
            }
        }
    }
}

// The current and disabled layers, the online checks, the grid modes and the current styles.
void AddProgramState(bench::Digest& d, PcbDesign& design) {
    PcbLayerMgr& layers = *design.GetPcbLayerMgr();
    d.Add(layers.GetCurrentLayerNumber());
    for (Layer* layer : layers.GetLayers()) {
        // Layers of another type, and empty places in the list, are passed over.
        if (auto* board = dynamic_cast<PcbLayer*>(layer)) {
            d.Add(board->GetNumber());
            d.Add(board->IsEnabled());
        }
    }
    for (const uint8_t flag : design.onlineDrc.settings) {
        d.Add(flag);
    }
    if (const GridMngr* grids = design.gridMngr) {
        d.Add(grids->IsAbsoluteMode());
        d.Add(grids->IsDotted());
        d.Add(grids->IsVisible());
        d.Add(grids->IsPromptForOrigin());
    }
    for (StyleMgr* styles : {&design.GetTextStyles(), &design.GetPadStyles(), &design.GetViaStyles()}) {
        // A negative index means no style is current, so GetCurrent is not called. The empty name
        // added instead keeps the three managers' places in the digest.
        StyleObj* current = styles->GetCurrentIndex() >= 0 ? styles->GetCurrent() : nullptr;
        d.AddText(current != nullptr ? current->GetNameString() : std::string());
    }
}

}  // namespace

// Answers only whether two boards match; DesignDigestParts tells where they differ. The helpers
// run in a fixed order, and any change to it gives every board a new value.
uint64_t DesignDigest(PcbDesign& design) {
    bench::Digest d;
    AddLayers(d, *design.GetPcbLayerMgr());
    AddStyles(d, design.GetPadStyles());
    AddStyles(d, design.GetViaStyles());
    AddStyles(d, design.GetTextStyles());
    AddNets(d, design);
    AddClasses(d, design);
    if (AttrMgr* attrs = design.GetAttrMgr()) {
        AddAttrs(d, *attrs);
    }
    std::vector<uint64_t> objects;
    // No form is passed, so patterns are taken with their component index and box. The layer
    // number handed over is ignored, as ObjectHash adds the object's own layer.
    ForEachBoardObject(design, [&](int32_t, DrawObj* obj) { objects.push_back(ObjectHash(obj)); });
    AddSortedHashes(d, objects);
    return d.Value();
}

// Gives a separate digest for each named part, so that comparing two maps shows which part
// differs. Kinds in leftOut get no "objects" part; everything else is digested as usual.
std::map<std::string, uint64_t> DesignDigestParts(PcbDesign& design,
                                                  const std::set<int32_t>& leftOut) {
    std::map<std::string, uint64_t> parts;
    // Each part starts from a fresh digest, so a change in one leaves the others as they were. A
    // name used twice would overwrite the earlier part.
    auto part = [&](const std::string& name, auto&& fill) {
        bench::Digest d;
        fill(d);
        parts[name] = d.Value();
    };
    part("layers", [&](bench::Digest& d) { AddLayers(d, *design.GetPcbLayerMgr(), false); });
    part("layer title sheets", [&](bench::Digest& d) {
        for (Layer* layer : design.GetPcbLayerMgr()->GetLayers()) {
            const TitleSheet* sheet = static_cast<PcbLayer*>(layer)->GetTitleSheet();
            // Added for every layer, with or without a sheet, so a sheet that moves to another
            // layer changes the part.
            d.Add(sheet != nullptr);
            if (sheet != nullptr) {
                AddTitleSheet(d, *sheet);
            }
        }
    });
    part("pad styles", [&](bench::Digest& d) { AddStyles(d, design.GetPadStyles()); });
    part("via styles", [&](bench::Digest& d) { AddStyles(d, design.GetViaStyles()); });
    part("text styles", [&](bench::Digest& d) { AddStyles(d, design.GetTextStyles()); });
    part("nets", [&](bench::Digest& d) { AddNets(d, design); });
    part("net classes", [&](bench::Digest& d) { AddClasses(d, design, true, false); });
    part("class-to-class rules", [&](bench::Digest& d) { AddClasses(d, design, false, true); });
    part("design attributes", [&](bench::Digest& d) {
        if (AttrMgr* attrs = design.GetAttrMgr()) {
            AddAttrs(d, *attrs);
        }
    });
    part("variants", [&](bench::Digest& d) { AddVariants(d, design); });
    part("program state", [&](bench::Digest& d) { AddProgramState(d, design); });
    part("drill settings", [&](bench::Digest& d) { AddDrillSettings(d, design); });
    part("print items", [&](bench::Digest& d) { AddPrintItems(d, design); });
    part("gerber settings", [&](bench::Digest& d) {
        // Without a manager nothing is added, but the part is still stored with an empty digest's
        // value, so the key is there to compare.
        if (const GerberMgr* gerber = design.GetGerberMgr()) {
            for (const int32_t v : {gerber->units, gerber->numberFormat, gerber->autoDrawApertureSize}) {
                d.Add(v);
            }
            for (const uint8_t v : {gerber->viewLog, gerber->autoClear, gerber->g54Option, gerber->useArcs,
                                    gerber->embedApertures, gerber->useApertureHoles, gerber->drawRotated,
                                    gerber->drawPolygons}) {
                d.Add(v);
            }
            d.AddText(gerber->GetOutputPath());
        }
    });
    part("report settings", [&](bench::Digest& d) {
        if (const ReportMgr* reports = design.reportMgr) {
            d.Add(reports->format);
            d.Add(reports->destination);
            AddPoint(d, reports->origin);
            // What both file forms carry of each definition; the section titles follow the kind.
            for (const auto& def : reports->definitions) {
                d.AddText(def->name);
                d.AddText(def->fileName);
                for (const int32_t v : {int32_t{def->listed}, def->kind, int32_t{def->custom},
                                        def->pageLines, def->columnWidth,
                                        int32_t{def->topTitleOn}, int32_t{def->bottomTitleOn},
                                        int32_t{def->designInfoOn}, int32_t{def->datePageOn},
                                        int32_t{def->pagingOn}, int32_t{def->originLinesOn},
                                        int32_t{def->columnTitlesOn}}) {
                    d.Add(v);
                }
                for (const AString* text : {&def->topTitle, &def->bottomTitle, &def->attributeFile1,
                                            &def->attributeFile2, &def->variantName}) {
                    d.AddText(*text);
                }
                for (const auto& section : def->fields) {
                    // Sections, fields and criteria are nested lists of varying length. Adding the
                    // size of each section and of each criteria list keeps an entry that moves
                    // from one to the next from giving the same sequence.
                    d.Add(static_cast<int64_t>(section.size()));
                    for (const auto& field : section) {
                        for (const int32_t v : {field->id, field->sortPosition, field->sortDirection,
                                                int32_t{field->shown}, field->width}) {
                            d.Add(v);
                        }
                        d.AddText(field->title);
                        d.Add(static_cast<int64_t>(field->criteria.size()));
                        for (const AString& criterion : field->criteria) {
                            d.AddText(criterion);
                        }
                    }
                }
            }
        }
    });
    // merge takes over only names not yet in the map, so a part already stored under the same name
    // would stay.
    parts.merge(GerberDigestParts(design));
    PatternForm form;
    // May be null; patterns then go in with an empty component name.
    form.components = design.GetPcbNetMgr();
    std::vector<uint64_t> patternBoxes;
    std::map<int32_t, std::vector<uint64_t>> byKind;
    ForEachBoardObject(design, [&](int32_t, DrawObj* obj) {
        if (leftOut.count(obj->GetKind()) == 0) {
            byKind[obj->GetKind()].push_back(ObjectHash(obj, &form));
        }
        // Stands outside the leftOut test, so the boxes are digested even when the pattern objects
        // themselves are left out.
        if (obj->GetKind() == ObjKind::kPattern) {
            patternBoxes.push_back(ObjectBoxHash(obj));
        }
    });
    // Only kinds found on the board get a part here, so a kind present on just one of two boards
    // shows as a missing key.
    for (auto& entry : byKind) {
        std::vector<uint64_t>& hashes = entry.second;
        // KindName has to give each kind a different word, or one kind's part would replace
        // another's.
        part(KindName(entry.first) + " objects",
             [&](bench::Digest& d) { AddSortedHashes(d, hashes); });
    }
    // Stored even for a board without patterns, where only the count 0 is digested.
    part("pattern boxes", [&](bench::Digest& d) { AddSortedHashes(d, patternBoxes); });
    return parts;
}

// Counts in one pass over the objects and then over the managers. Each manager may be absent,
// which leaves its counts as a new Census has them.
Census TakeCensus(PcbDesign& design) {
    Census c;
    ForEachBoardObject(design, [&](int32_t layer, DrawObj* obj) {
        // Counted by kind and layer before the test below, so connection lines appear here
        // although the total leaves them out.
        ++c.objects[{obj->GetKind(), layer}];
        if (obj->GetKind() == ObjKind::kFromTo) {
            ++c.connectionLines;
            // Leaves only the lambda, and the walk goes on. Of 100 objects with 30 connection
            // lines, connectionLines becomes 30 and total 70.
            return;
        }
        ++c.total;
        if (obj->GetKind() == ObjKind::kPattern) {
            ++c.components;
        } else if (obj->GetKind() == ObjKind::kPcbRoom) {
            ++c.rooms;
            // Names are gathered in the order the rooms are met, which depends on how they are
            // filed.
            c.roomNames.push_back(obj->GetNameString());
        }
    });
    if (design.netMgr != nullptr) {
        for (SetObj* m = design.netMgr->First(); m != nullptr; m = design.netMgr->Next()) {
            ++c.nets;
            // Sums the attributes over all nets: three nets with 2, 0 and 1 make 3.
            c.netRules += static_cast<Net*>(m)->GetAttrs().GetCount();
        }
    }
    if (NetClassMgr* classes = design.netClassMgr) {
        for (SetObj* m = classes->First(); m != nullptr; m = classes->Next()) {
            ++c.classes;
            c.classNames.push_back(m->GetNameString());
        }
        c.classToClassRules = static_cast<int32_t>(classes->GetClassToClassEntries().size());
    }
    if (PcbNetMgr* nets = design.GetPcbNetMgr()) {
        // Slot 0 is not counted. An empty slot adds false, which is 0, so the result is the number
        // of filled slots and not of slots.
        for (int32_t i = 1; i < nets->GetLibComponentSlotCount(); ++i) {
            c.libraryComponents += nets->GetLibComponent(i) != nullptr;
        }
    }
    return c;
}

// DesignDigestParts builds its keys from these words, as in "pad objects", so changing one renames
// a part. A kind without a case gives its number, which keeps such kinds apart.
std::string KindName(int32_t kind) {
    switch (kind) {
        case ObjKind::kPad: return "pad";
        case ObjKind::kVia: return "via";
        case ObjKind::kLine: return "line";
        case ObjKind::kFromTo: return "connection";
        case ObjKind::kArc: return "arc";
        case ObjKind::kCopperPour: return "copper pour";
        case ObjKind::kText: return "text";
        case ObjKind::kAttr: return "attribute";
        case ObjKind::kPattern: return "pattern";
        case ObjKind::kLineKeepout: return "line keepout";
        case ObjKind::kPolyKeepout: return "polygon keepout";
        case ObjKind::kPlane: return "plane";
        case ObjKind::kPcbDimension: return "dimension";
        case ObjKind::kPcbRoom: return "room";
        case ObjKind::kPcbPoly: return "polygon";
        case ObjKind::kDrawTable: return "table";
        case ObjKind::kDesignView: return "design view";
        default: return "kind " + std::to_string(kind);
    }
}

}  // namespace boardgen
