// The census of an opened older text board: one line per layer, object group, style, net,
// library component and pattern, sorted so that the order things were filed in does not count.
#include "bench/generators/Morvel2Census.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "bench/benches/BenchSupport.h"
#include "cmn/database/Locator.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/nets/Net.h"
#include "etc/Cmponent.h"

namespace morvel2gen {
namespace {

// Calls fn for the objects of each layer in two passes, first those in the locator's tree, then
// those on its side list; a count that took only one of them would miss the other's objects. The
// number given to fn is that of the layer whose locator holds the object, not one asked of the
// object. Layers without a locator are passed over.
template <typename Fn>
void ForEachBoardObject(PcbDesign& design, Fn&& fn) {
    for (Layer* layer : design.GetPcbLayerMgr()->GetLayers()) {
        const Locator* index = layer->GetLocator();
        if (index == nullptr) {
            continue;
        }
        index->GetTree().ForEachObject([&](DrawObj* obj) { fn(layer->GetNumber(), obj); });
        for (DrawObj* obj : index->GetSideList()) {
            fn(layer->GetNumber(), obj);
        }
    }
}

// The map hands out its keys in text order, so the result does not depend on the order of
// counting: 2:1 counted four times and 10:1 three times give " 10:1=3 2:1=4". Each entry brings
// its own leading space, so callers put the label directly before it, and an empty map adds
// nothing.
std::string Counts(const std::map<std::string, int32_t>& counts) {
    std::string out;
    for (const auto& [key, count] : counts) {
        out += " " + key + "=" + std::to_string(count);
    }
    return out;
}

// Takes the list by value, so sorting leaves the caller's copy alone. Duplicates stay in.
std::string Joined(std::vector<std::string> items) {
    std::sort(items.begin(), items.end());
    std::string out;
    for (const std::string& item : items) {
        out += " " + item;
    }
    return out;
}

// A pad owned by a pattern is named by reference and pin, such as U1-3. A pad without an owner has
// no reference to use, so its location tells it apart, as in free@100,200.
std::string NodeName(PadVia& pad) {
    if (pad.ownerPattern == nullptr) {
        const AppPoint at = pad.location;
        return "free@" + std::to_string(at.x) + "," + std::to_string(at.y);
    }
    char refDes[64];
    char pin[64];
    pad.GetComponentRefDes(refDes, sizeof refDes);
    pad.GetPinDes(pin, sizeof pin);
    return std::string(refDes) + "-" + pin;
}

// The manager keeps the position of the walk, so the loop body must not start another walk over
// the same manager.
void AddStyles(std::vector<std::string>& lines, const char* kind, StyleMgr& styles) {
    for (SetObj* style = styles.First(); style != nullptr; style = styles.Next()) {
        lines.push_back(std::string(kind) + " " + style->GetNameString());
    }
}

}  // namespace

// Object, net member and pattern item counts share this key, so kind 3 on layer 1 is "3:1" in each
// of them.
std::string KindAt(int32_t kind, int32_t layer) {
    return std::to_string(kind) + ":" + std::to_string(layer);
}

// A dash fills the place of a missing plane net, so the line does not end in an empty field.
std::string LayerLine(int32_t number, int32_t type, const std::string& name,
                      const std::string& planeNet) {
    return "layer " + std::to_string(number) + " type " + std::to_string(type) + " " + name +
           " plane " + (planeNet.empty() ? "-" : planeNet);
}

std::string ObjectsLine(const std::string& kindAt, int64_t count) {
    return "objects " + kindAt + " " + std::to_string(count);
}

// The labels stay when their lists are empty: a net GND with nothing on it gives "net GND nodes
// objects planes".
std::string NetLine(const std::string& name, std::vector<std::string> nodes,
                    const std::map<std::string, int32_t>& members,
                    std::vector<std::string> planes) {
    return "net " + name + " nodes" + Joined(std::move(nodes)) + " objects" + Counts(members) +
           " planes" + Joined(std::move(planes));
}

// Pins are not sorted, unlike the lists in the other lines, so a changed pin order changes the
// line.
std::string LibraryLine(const std::string& name, const std::string& pattern,
                        const std::vector<std::string>& pins) {
    std::string line = "library " + name + " pattern " + pattern + " pins";
    for (const std::string& pin : pins) {
        line += " " + pin;
    }
    return line;
}

std::string PatternLine(const std::string& refDes, const std::string& pattern,
                        const std::string& library, const std::string& type,
                        std::vector<std::string> pads,
                        const std::map<std::string, int32_t>& items) {
    return "pattern " + refDes + " " + pattern + " library " + library + " type " + type + " pads" +
           Joined(std::move(pads)) + " items" + Counts(items);
}

// Gathers the lines group by group and sorts them at the end. The layers come first because the
// net lines need the planes collected from them.
std::vector<std::string> TakeMorvel2Census(PcbDesign& design) {
    std::vector<std::string> lines;
    PcbLayerMgr& layers = *design.GetPcbLayerMgr();
    PcbNetMgr& nets = *design.GetPcbNetMgr();
    std::map<int32_t, std::vector<std::string>> planesOfNet;
    for (Layer* each : layers.GetLayers()) {
        auto* layer = static_cast<PcbLayer*>(each);
        // Noted before the fixed layers are skipped, so a plane on a fixed layer still shows in
        // its net's line although that layer gets no line of its own.
        if (layer->GetPlaneNet() != 0) {
            planesOfNet[layer->GetPlaneNet()].push_back(std::to_string(layer->GetNumber()));
        }
        if (layer->GetNumber() < PcbLayerMgr::kFixedLayerCount) {
            continue;
        }
        Net* plane = layer->GetPlaneNet() != 0 ? nets.GetNet(layer->GetPlaneNet()) : nullptr;
        lines.push_back(LayerLine(layer->GetNumber(), layer->GetType(), layer->GetNameString(),
                                  plane != nullptr ? plane->GetNameString() : std::string()));
    }
    std::map<std::string, int32_t> objects;
    ForEachBoardObject(design, [&](int32_t layer, DrawObj* obj) {
        if (obj->GetKind() != ObjKind::kFromTo) {
            ++objects[KindAt(obj->GetKind(), layer)];
        }
    });
    for (const auto& [key, count] : objects) {
        lines.push_back(ObjectsLine(key, count));
    }
    AddStyles(lines, "padstyle", design.GetPadStyles());
    AddStyles(lines, "viastyle", design.GetViaStyles());
    AddStyles(lines, "textstyle", design.GetTextStyles());
    // Number 0 means no net, as in the plane test above, so counting starts at 1. A slot can be
    // empty.
    for (int32_t i = 1; i < nets.GetCount(); ++i) {
        Net* net = nets.GetNet(i);
        if (net == nullptr) {
            continue;
        }
        std::vector<std::string> nodes;
        for (DrawObj* node = net->FirstNode(); node != nullptr; node = net->NextNode()) {
            // Only a pad may be cast to PadVia. Other nodes share one word, and as duplicates are
            // kept, their number still shows.
            nodes.push_back(node->GetKind() == ObjKind::kPad ? NodeName(*static_cast<PadVia*>(node))
                                                             : "placeholder");
        }
        std::map<std::string, int32_t> members;
        for (DrawObj* obj = net->FirstObject(); obj != nullptr; obj = net->NextObject()) {
            if (obj->GetKind() != ObjKind::kFromTo) {
                ++members[KindAt(obj->GetKind(), obj->GetLayer())];
            }
        }
        // Indexing adds an empty list for a net without planes, which prints as a bare label.
        lines.push_back(NetLine(net->GetNameString(), nodes, members, planesOfNet[i]));
    }
    for (int32_t i = 1; i < nets.GetLibComponentSlotCount(); ++i) {
        Cmponent* component = nets.GetLibComponent(i);
        if (component == nullptr) {
            continue;
        }
        std::vector<std::string> pins;
        for (int32_t p = 0; p < component->GetPinCount(); ++p) {
            pins.emplace_back(component->GetPin(p)->GetDesignator());
        }
        lines.push_back(LibraryLine(component->GetNameString(),
                                    component->GetAttachedPatternNameString(), pins));
    }
    for (DrawObj* obj = nets.FirstComponent(); obj != nullptr; obj = nets.NextComponent()) {
        auto& pattern = *static_cast<Pattern*>(obj);
        const Cmponent* component = pattern.GetComponent();
        std::vector<std::string> pads;
        for (PadVia* pad : pattern.Pads()) {
            char pin[64];
            pad->GetPinDes(pin, sizeof pin);
            // Pairs the designator with the pad number, so a pad that keeps its pin but gets
            // another number changes the line.
            pads.push_back(std::string(pin) + "=" + std::to_string(pad->padNumber));
        }
        std::map<std::string, int32_t> items;
        for (const DrawObj* item : pattern.Items()) {
            ++items[KindAt(item->GetKind(), item->GetLayer())];
        }
        lines.push_back(PatternLine(pattern.GetNameString(), pattern.GetPatternNameString(),
                                    component != nullptr ? component->GetNameString() : "-",
                                    pattern.GetCompTypeAttr().value_or("-"), pads, items));
    }
    // Sorts as text, so "layer 10" comes before "layer 2". Lines to be compared with these by
    // position need the same sort.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Adds the lines in the order given, so equal digests need equally sorted lists.
uint64_t CensusDigest(const std::vector<std::string>& lines) {
    bench::Digest digest;
    for (const std::string& line : lines) {
        digest.AddText(line);
    }
    return digest.Value();
}

}  // namespace morvel2gen
