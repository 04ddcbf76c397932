// The session writer: the board's placement and routes in the session grammar, one net at a
// time, and the digest of the routes an import must give back.
#include "bench/generators/SessionWriter.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/dsn/DSNExporter.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/database/StyleObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/nets/Net.h"

namespace sessiongen {

namespace {


// Quoting goes through the DSN exporter, so a name in the session is spelled by the same rules as
// a name in the exporter's design file.
std::string Q(const std::string& name) {
    return DSNExporter::QuoteName(name);
}

std::string Num(int64_t value) {
    return std::to_string(value);
}

// The board's objects of the kinds, layer by layer.
template <typename Visit>
void ForEachObject(PcbDesign& design, Visit visit) {
    for (Layer* base : design.GetPcbLayerMgr()->GetLayers()) {
        // Layers that are not a PcbLayer, or that hold no locator, are passed over, so the
        // visitors can take a PcbLayer by reference without a null check.
        auto* layer = dynamic_cast<PcbLayer*>(base);
        if (layer == nullptr || layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter it(layer->GetLocator());
        for (DrawObj* obj = it.StartAll(); obj != nullptr; obj = it.Next()) {
            visit(*layer, *obj);
        }
    }
}

// An index of zero or below and an index with no net behind it both give an empty string, so
// RouteDigest treats such objects as having the same net.
std::string NetName(PcbDesign& design, int32_t index) {
    Net* net = index > 0 ? design.GetPcbNetMgr()->GetNet(index) : nullptr;
    return net != nullptr ? net->GetNameString() : std::string();
}

// Finished text lines of one net. Wires and vias are kept apart so that wires come first in the
// net's block, whatever order the layer walk meets them in.
struct NetRoutes {
    std::vector<std::string> wires;
    std::vector<std::string> vias;
};

std::string FixedType(const DrawObj& obj) {
    return obj.IsFixed() ? " (type fix)" : "";
}

// The arc as (start, end) points running counter-clockwise over a quarter between the axes;
// false for any other arc.
bool QuarterEnds(const MorvelArc& arc, AppPoint& start, AppPoint& end, AppPoint& centre) {
    int32_t radius = 0;
    int32_t first = 0;
    int32_t last = 0;
    int32_t width = 0;
    arc.GetArc(&centre, &radius, &first, &last, &width);
    // Angles are in tenths of a degree, and the modulo lets a quarter cross zero: first 2700 with
    // last 0 passes, since 3600 % 3600 is 0. A full circle from 0 to 3600 fails, because 900 is
    // not 0, and a start of 450 fails because it lies off the axes. On failure start and end stay
    // untouched, though centre is already filled.
    if (radius <= 0 || first % 900 != 0 || (first + 900) % 3600 != last % 3600) {
        return false;
    }
    // Turns a multiple of 900 into an exact integer point, with no trigonometry or rounding. For
    // centre (0, 0), radius 5 and first 2700, the start is (0, -5); the end angle 3600 wraps to
    // case 0 and gives (5, 0).
    auto onAxis = [&](int32_t angle) {
        switch ((angle / 900) % 4) {
            case 0: return AppPoint(centre.x + radius, centre.y);
            case 1: return AppPoint(centre.x, centre.y + radius);
            case 2: return AppPoint(centre.x - radius, centre.y);
            default: return AppPoint(centre.x, centre.y - radius);
        }
    };
    start = onAxis(first);
    end = onAxis(first + 900);
    return true;
}

}  // namespace

Written WriteSession(PcbDesign& design, const std::string& name) {
    Written out;
    // A reference into the result, so each append lands in out.text directly.
    std::string& t = out.text;
    t += "(session " + Q(name) + "\n  (base_design " + Q(name) + ")\n";
    t += "  (placement\n    (resolution mm 100000)\n";
    std::vector<Pattern*> patterns;
    ForEachObject(design, [&](PcbLayer&, DrawObj& obj) {
        if (auto* pattern = dynamic_cast<Pattern*>(&obj)) {
            patterns.push_back(pattern);
        }
    });
    // Sorting by name makes the placement order independent of the layer walk.
    std::sort(patterns.begin(), patterns.end(), [](Pattern* a, Pattern* b) {
        return a->GetNameString() < b->GetNameString();
    });
    for (Pattern* pattern : patterns) {
        const bool back = pattern->Side() != 0;
        const int32_t rotation = pattern->GetRotation();
        // Tenths of a degree become whole degrees, and the back side counts the other way round:
        // rotation 900 is written as 90 on the front and 270 on the back. The modulo keeps an
        // unrotated back pattern at 0 instead of 360.
        const int32_t degrees = back ? ((3600 - rotation) % 3600) / 10 : rotation / 10;
        t += "    (component " + Q(pattern->GetDefinitionName()) + "\n      (place " +
             Q(pattern->GetNameString()) + " " + Num(pattern->GetOrigin().x) + " " +
             Num(pattern->GetOrigin().y) + (back ? " back " : " front ") + Num(degrees) +
             ")\n    )\n";
        ++out.placements;
    }
    t += "  )\n  (routes\n    (resolution mm 100000)\n    (parser\n      (host_cad Vantrell)\n"
         "      (host_version 1)\n    )\n    (network_out\n";
    StyleMgr& padStyles = design.GetPadStyles();
    // Keyed by net index, so nets are written in ascending index order. An entry appears only when
    // a wire or via is added, so a net without routes gets no block.
    std::map<int32_t, NetRoutes> routes;
    ForEachObject(design, [&](PcbLayer& layer, DrawObj& obj) {
        const int32_t net = obj.GetNetIndex();
        // Objects without a net are dropped before the arc test, so skippedArcs counts only arcs
        // that belong to a net.
        if (net <= 0) {
            return;
        }
        const std::string layerName = Q(layer.GetNameString());
        if (layer.IsSignal() && obj.GetKind() == ObjKind::kLine) {
            const auto& line = static_cast<const Line&>(obj);
            AppPoint a;
            AppPoint b;
            line.GetEndPoints(a, b);
            routes[net].wires.push_back("(wire (path " + layerName + " " + Num(line.GetWidth()) +
                                        " " + Num(a.x) + " " + Num(a.y) + " " + Num(b.x) + " " +
                                        Num(b.y) + ")" + FixedType(obj) + ")");
        } else if (layer.IsSignal() && obj.GetKind() == ObjKind::kArc) {
            // The kind test above is what makes this static_cast valid; the same holds for the
            // line and via branches.
            const auto& arc = static_cast<const MorvelArc&>(obj);
            AppPoint s;
            AppPoint e;
            AppPoint c;
            if (!QuarterEnds(arc, s, e, c)) {
                ++out.skippedArcs;
                return;
            }
            routes[net].wires.push_back("(wire (qarc " + layerName + " " + Num(arc.GetWidth()) +
                                        " " + Num(s.x) + " " + Num(s.y) + " " + Num(e.x) + " " +
                                        Num(e.y) + " " + Num(c.x) + " " + Num(c.y) + ")" +
                                        FixedType(obj) + ")");
        } else if (layer.GetNumber() == 0 && obj.GetKind() == ObjKind::kVia) {
            const auto& via = static_cast<const PadVia&>(obj);
            const PadViaStyle* style = via.GetStyle();
            if (style == nullptr) {
                return;
            }
            std::string padstack = style->GetNameString();
            // A pad style of the same name would take the plain name.
            if (padStyles.FindByName(padstack.c_str()) != nullptr) {
                padstack = "CCTVIA_" + padstack;
            }
            // This prefix goes on last, outside the other one: a flipped via of style V1 that
            // shares its name with a pad style becomes flipped__CCTVIA_V1.
            if (via.IsFlipped()) {
                padstack = "flipped__" + padstack;
            }
            AppPoint at;
            via.GetReferencePoint(at);
            routes[net].vias.push_back("(via " + Q(padstack) + " " + Num(at.x) + " " +
                                       Num(at.y) + FixedType(obj) + ")");
        }
    });
    for (auto& [index, net] : routes) {
        t += "      (net " + Q(NetName(design, index)) + "\n";
        for (const std::string& wire : net.wires) {
            t += "        " + wire + "\n";
        }
        for (const std::string& via : net.vias) {
            t += "        " + via + "\n";
        }
        t += "      )\n";
        out.wires += static_cast<int64_t>(net.wires.size());
        out.vias += static_cast<int64_t>(net.vias.size());
    }
    t += "    )\n  )\n)\n";
    return out;
}

// Covers more than WriteSession writes: objects without a net and arcs of any sweep count too.
// Placements and the fixed flag do not enter the digest.
uint64_t RouteDigest(PcbDesign& design) {
    std::vector<std::tuple<int32_t, int32_t, std::string, int32_t, int32_t, int32_t, int32_t,
                           int32_t>>
        items;
    ForEachObject(design, [&](PcbLayer& layer, DrawObj& obj) {
        const int32_t kind = obj.GetKind();
        const std::string net = NetName(design, obj.GetNetIndex());
        if (layer.IsSignal() && kind == ObjKind::kLine) {
            const auto& line = static_cast<const Line&>(obj);
            AppPoint a;
            AppPoint b;
            line.GetEndPoints(a, b);
            // A line is the same line from either end.
            if (std::tie(b.x, b.y) < std::tie(a.x, a.y)) {
                // Ends are ordered by x, then y: a line from (5, 1) to (2, 9) is recorded as (2,
                // 9) to (5, 1).
                std::swap(a, b);
            }
            items.emplace_back(kind, layer.GetNumber(), net, line.GetWidth(), a.x, a.y, b.x, b.y);
        } else if (layer.IsSignal() && kind == ObjKind::kArc) {
            const auto& arc = static_cast<const MorvelArc&>(obj);
            const AppArc& shape = arc.GetAppArc();
            items.emplace_back(kind, layer.GetNumber(), net, arc.GetWidth(),
                               shape.GetStartPoint().x, shape.GetStartPoint().y,
                               shape.GetEndPoint().x, shape.GetEndPoint().y);
        } else if (layer.GetNumber() == 0 && kind == ObjKind::kVia) {
            const auto& via = static_cast<const PadVia&>(obj);
            AppPoint at;
            via.GetReferencePoint(at);
            // A via reuses the line's slots: style index as width, the flipped flag as x2 and a
            // constant 0 as y2.
            items.emplace_back(kind, 0, net, via.GetStyleIndex(), at.x, at.y, via.IsFlipped(), 0);
        }
    });
    // The hash depends on order, so without this sort the same routes met in another order would
    // give another digest. Duplicates remain and each one counts.
    std::sort(items.begin(), items.end());
    // FNV-1a over the sorted fields.
    uint64_t hash = 1469598103934665603ULL;
    auto mix = [&](uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            // Bytes are taken lowest first by shifting, so the result does not depend on the
            // machine's byte order.
            hash = (hash ^ ((value >> (8 * i)) & 0xFF)) * 1099511628211ULL;
        }
    };
    for (const auto& [kind, layer, net, width, x1, y1, x2, y2] : items) {
        mix(static_cast<uint64_t>(kind));
        mix(static_cast<uint64_t>(layer));
        for (char c : net) {
            // The unsigned cast stops sign extension where char is signed: byte 0xE9 is mixed as
            // 0xE9, not with its upper bytes set to 0xFF.
            mix(static_cast<unsigned char>(c));
        }
        for (int32_t v : {width, x1, y1, x2, y2}) {
            // Going through uint32_t leaves the upper four bytes zero for negative coordinates: -1
            // is mixed as 0xFFFFFFFF.
            mix(static_cast<uint32_t>(v));
        }
    }
    mix(items.size());
    return hash;
}

}  // namespace sessiongen
