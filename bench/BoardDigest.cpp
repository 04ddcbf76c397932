// The digest and census of a board: what it holds, however its objects are filed.
#include "bench/BoardDigest.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "bench/BenchSupport.h"
#include "bench/BoardGenerator.h"
#include "cmn/attributes/Attr.h"
#include "etc/Cmponent.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/database/StyleObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/rooms/Room.h"
#include "cmn/text/MorvText.h"

namespace boardgen {
namespace {

// The length goes in first so that neighbouring texts can't run together: "ab" then "c" hashes
// otherwise than "a" then "bc". The cast to unsigned keeps a byte above 127 from being
// sign-extended to a negative value where char is signed.
void AddText(bench::Digest& d, const std::string& text) {
    d.Add(static_cast<int64_t>(text.size()));
    for (const char c : text) {
        d.Add(static_cast<uint8_t>(c));
    }
}

void AddRect(bench::Digest& d, const AppRect& r) {
    d.Add(r.left);
    d.Add(r.bottom);
    d.Add(r.right);
    d.Add(r.top);
}

// Attribute lists keep their order in the file.
void AddAttrs(bench::Digest& d, AttrMgr& attrs) {
    // The count marks where the list ends, so an attribute can't pass for part of whatever is
    // hashed next. An empty list still adds its 0.
    d.Add(attrs.GetCount());
    for (Attr* a = attrs.First(); a != nullptr; a = attrs.Next()) {
        d.Add(a->GetId());
        AddText(d, a->GetName());
        AddText(d, a->GetValue());
    }
}

void AddPoint(bench::Digest& d, const AppPoint& p) {
    d.Add(p.x);
    d.Add(p.y);
}

// Net and style go in as index numbers, not names, so two boards agree only when their nets and
// styles are numbered alike.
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
struct PatternForm {
    // May be null; every pattern's component name is then hashed as empty text.
    PcbNetMgr* components = nullptr;
};

// The hash of one object by itself, which lets the callers sort objects that come in no fixed
// order. Without a form, a pattern counts by its component index and its box; with one, by its
// component's name and no box. The kind is hashed first and also picks the case, so each cast
// below relies on GetKind telling the object's real class.
uint64_t ObjectHash(DrawObj* obj, const PatternForm* form = nullptr) {
    bench::Digest d;
    const int32_t kind = obj->GetKind();
    d.Add(kind);
    d.Add(obj->GetLayer());
    d.Add(obj->GetNetIndex());
    switch (kind) {
        case ObjKind::kPad:
        case ObjKind::kVia:
            AddPadVia(d, *static_cast<PadVia*>(obj));
            break;
        case ObjKind::kLine: {
            const auto* line = static_cast<const Line*>(obj);
            // The ends are taken in their stored order: the same line drawn from its other end
            // gives a different hash.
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
            // The length is the horizontal plus the vertical distance: from (0, 0) to (30, -40) it
            // is 70, whichever end comes first. Widening before the subtraction keeps far-apart
            // coordinates from overflowing a 32-bit difference.
            d.Add(std::llabs(int64_t{a.x} - b.x) + std::llabs(int64_t{a.y} - b.y));
            d.Add(line->GetWidth());
            break;
        }
        case ObjKind::kText: {
            const auto* text = static_cast<const MorvelText*>(obj);
            AddText(d, text->GetTextString());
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
                // Zero-filled, so that a component that isn't found leaves an empty name rather
                // than stray bytes in the hash.
                char name[64] = {};
                if (component != nullptr) {
                    component->GetName(name, sizeof name, 0);
                }
                AddText(d, name);
            }
            AddText(d, pattern->GetPatternNameString());
            // Pads are hashed in the order the pattern holds them, unsorted, so a reordering of
            // the same pads shows as a difference.
            for (const PadVia* pad : pattern->Pads()) {
                AddPadVia(d, *pad);
            }
            d.Add(pattern->GetItemCount());
            // A pattern with no attribute manager adds nothing here, while one with an empty
            // manager adds a count of 0, so the two hash differently.
            if (AttrMgr* attrs = pattern->GetAttrMgr()) {
                AddAttrs(d, *attrs);
            }
            if (form == nullptr) {
                AddRect(d, obj->GetBounds());
            }
            break;
        }
        case ObjKind::kPcbRoom: {
            auto* room = static_cast<Room*>(obj);
            AddText(d, room->GetNameString());
            AddAttrs(d, room->GetRules());
            AddRect(d, obj->GetBounds());
            break;
        }
        // Kinds without a case of their own count by kind, layer, net index and box alone. A kind
        // that needs more of its data compared gets a case above.
        default:
            AddRect(d, obj->GetBounds());
            break;
    }
    return d.Value();
}

// DesignDigestParts gathers these for patterns, whose box ObjectHash leaves out when given a form,
// so that a changed box shows in a part of its own.
uint64_t ObjectBoxHash(DrawObj* obj) {
    bench::Digest d;
    AddRect(d, obj->GetBounds());
    return d.Value();
}

// Calls fn with the number of the layer that files the object, and the object, first for those in
// the layer's tree and then for its side list. Empty layer slots and layers without a locator are
// passed over. The order follows the filing, so a caller that needs a stable result has to sort or
// just count.
template <class Fn>
void ForEachBoardObject(PcbDesign& design, Fn&& fn) {
    for (Layer* layer : design.GetPcbLayerMgr()->GetLayers()) {
        const Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
        if (index == nullptr) {
            continue;
        }
        index->GetTree().ForEachObject([&](DrawObj* obj) { fn(layer->GetNumber(), obj); });
        for (DrawObj* obj : index->GetSideList()) {
            fn(layer->GetNumber(), obj);
        }
    }
}

// Styles count by index and name only, in the manager's order; a change to a style's other
// settings doesn't reach the digest.
void AddStyles(bench::Digest& d, StyleMgr& styles) {
    d.Add(styles.GetCount());
    for (SetObj* s = styles.First(); s != nullptr; s = styles.Next()) {
        d.Add(s->GetIndex());
        AddText(d, s->GetNameString());
    }
}

// DesignDigestParts passes false for titleSheets and hashes the sheets as a separate part, so that
// a difference in them leaves the "layers" part equal.
void AddLayers(bench::Digest& d, PcbLayerMgr& layers, bool titleSheets = true) {
    for (Layer* layer : layers.GetLayers()) {
        auto* pcb = static_cast<PcbLayer*>(layer);
        d.Add(pcb->GetNumber());
        d.Add(pcb->GetType());
        d.Add(pcb->IsEnabled());
        d.Add(pcb->GetPlaneNet());
        d.Add(layers.PositionOf(pcb->GetNumber()));
        AddText(d, pcb->GetNameString());
        if (titleSheets) {
            // Only whether there is a title sheet counts, not what it holds.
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
        AddText(d, net->GetNameString());
        d.Add(net->GetClassIndex());
        // A net that is not a PcbNet is still hashed, just without a plane colour.
        if (auto* pcb = dynamic_cast<PcbNet*>(net)) {
            d.Add(static_cast<int64_t>(pcb->planeColour));
        }
        AddAttrs(d, net->GetAttrs());
    }
}

// The two flags let DesignDigestParts hash the classes and the class-to-class rules apart;
// DesignDigest takes both in one pass.
void AddClasses(bench::Digest& d, PcbDesign& design, bool classes = true, bool rules = true) {
    NetClassMgr* manager = design.netClassMgr;
    if (manager == nullptr) {
        return;
    }
    // With classes off the walk starts at null and ends at once.
    for (SetObj* m = classes ? manager->First() : nullptr; m != nullptr; m = manager->Next()) {
        auto* c = static_cast<NetClass*>(m);
        d.Add(c->GetIndex());
        AddText(d, c->GetNameString());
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
    // Sorting makes the result independent of how the objects are filed, and equal objects still
    // count each time they occur, where combining the hashes by xor would cancel a pair. The
    // caller's vector is left sorted.
    std::sort(hashes.begin(), hashes.end());
    d.Add(static_cast<int64_t>(hashes.size()));
    for (const uint64_t h : hashes) {
        d.Add(static_cast<int64_t>(h));
    }
}

}  // namespace

// One value for the whole board, by which a board can be compared with the same board read back
// from its file. The sections feed a single digest, so their order here is part of the result, and
// values are comparable only between runs of the same code.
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
    ForEachBoardObject(design, [&](int32_t, DrawObj* obj) { objects.push_back(ObjectHash(obj)); });
    AddSortedHashes(d, objects);
    return d.Value();
}

// The same content split into named digests, so that a comparison can tell which part differs.
// Object kinds in leftOut get no part.
std::map<std::string, uint64_t> DesignDigestParts(PcbDesign& design,
                                                  const std::set<int32_t>& leftOut) {
    std::map<std::string, uint64_t> parts;
    // Each part starts from a fresh digest, so a difference in one can't spread to the others.
    auto part = [&](const std::string& name, auto&& fill) {
        bench::Digest d;
        fill(d);
        parts[name] = d.Value();
    };
    part("layers", [&](bench::Digest& d) { AddLayers(d, *design.GetPcbLayerMgr(), false); });
    part("layer title sheets", [&](bench::Digest& d) {
        for (Layer* layer : design.GetPcbLayerMgr()->GetLayers()) {
            d.Add(static_cast<PcbLayer*>(layer)->GetTitleSheet() != nullptr);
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
    PatternForm form;
    form.components = design.GetPcbNetMgr();
    std::vector<uint64_t> patternBoxes;
    // A kind gets an entry only once an object of it is met, so a board without arcs has no "arc
    // objects" part at all, rather than one for zero objects.
    std::map<int32_t, std::vector<uint64_t>> byKind;
    ForEachBoardObject(design, [&](int32_t, DrawObj* obj) {
        if (leftOut.count(obj->GetKind()) == 0) {
            byKind[obj->GetKind()].push_back(ObjectHash(obj, &form));
        }
        // Stands outside the leftOut test: pattern boxes are collected even when patterns
        // themselves are left out.
        if (obj->GetKind() == ObjKind::kPattern) {
            patternBoxes.push_back(ObjectBoxHash(obj));
        }
    });
    for (auto& entry : byKind) {
        std::vector<uint64_t>& hashes = entry.second;
        // The name is the map key, so KindName must give each kind a different one; with a shared
        // name the later part would replace the earlier.
        part(KindName(entry.first) + " objects",
             [&](bench::Digest& d) { AddSortedHashes(d, hashes); });
    }
    part("pattern boxes", [&](bench::Digest& d) { AddSortedHashes(d, patternBoxes); });
    return parts;
}

Census TakeCensus(PcbDesign& design) {
    Census c;
    ForEachBoardObject(design, [&](int32_t layer, DrawObj* obj) {
        // Counted before the connection lines turn off below, so they appear in this table but not
        // in the total. With 3 pads and 2 connections, total is 3, connectionLines is 2, and the
        // table holds all 5.
        ++c.objects[{obj->GetKind(), layer}];
        if (obj->GetKind() == ObjKind::kFromTo) {
            ++c.connectionLines;
            return;
        }
        ++c.total;
        if (obj->GetKind() == ObjKind::kPattern) {
            ++c.components;
        } else if (obj->GetKind() == ObjKind::kPcbRoom) {
            ++c.rooms;
            c.roomNames.push_back(obj->GetNameString());
        }
    });
    if (design.netMgr != nullptr) {
        for (SetObj* m = design.netMgr->First(); m != nullptr; m = design.netMgr->Next()) {
            ++c.nets;
            // Every attribute of a net counts as one rule, so this is the sum over all nets.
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
        // Counting starts at slot 1, and a slot may be empty: the comparison adds 1 for a filled
        // slot and 0 for a null one.
        for (int32_t i = 1; i < nets->GetLibComponentSlotCount(); ++i) {
            c.libraryComponents += nets->GetLibComponent(i) != nullptr;
        }
    }
    return c;
}

// An unlisted kind still gets a distinct name from its number, such as "kind 99", which keeps the
// part names in DesignDigestParts apart.
std::string KindName(int32_t kind) {
    switch (kind) {
        case ObjKind::kPad: return "pad";
        case ObjKind::kVia: return "via";
        case ObjKind::kLine: return "line";
        case ObjKind::kFromTo: return "connection";
        case ObjKind::kArc: return "arc";
        case ObjKind::kCopperPour: return "copper pour";
        case ObjKind::kText: return "text";
        case ObjKind::kPattern: return "pattern";
        case ObjKind::kLineKeepout: return "line keepout";
        case ObjKind::kPolyKeepout: return "polygon keepout";
        case ObjKind::kPlane: return "plane";
        case ObjKind::kPcbDimension: return "dimension";
        case ObjKind::kPcbRoom: return "room";
        case ObjKind::kPcbPoly: return "polygon";
        default: return "kind " + std::to_string(kind);
    }
}

}  // namespace boardgen
