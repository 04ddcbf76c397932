// The router design file's wiring section: the copper already on the signal layers, the vias
// and free pads, and the test points, each with its net and whether the router may move it.
#include <algorithm>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/dsn/DSNExporter.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/TestPoint.h"
#include "cmn/database/LocIter.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "gen/Assert.h"

namespace {

// Each list ends in 0 because StartAll gets a bare pointer with no count, so a kind added to a
// list has to go before the 0.
constexpr int32_t kWireKinds[] = {ObjKind::kLine, ObjKind::kArc, ObjKind::kPcbPoly, 0};
constexpr int32_t kViaKinds[] = {ObjKind::kPad, ObjKind::kVia, 0};
constexpr int32_t kTestPoints[] = {ObjKind::kTestPoint, 0};
constexpr int32_t kComponents[] = {ObjKind::kPattern, 0};

template <typename Visit>
void ForEachOnLayer(const PcbLayer& layer, const int32_t* kinds, Visit visit) {
    // A layer without a locator counts as empty, and visit is then never called.
    if (layer.GetLocator() == nullptr) {
        return;
    }
    LocIter it(layer.GetLocator());
    for (DrawObj* obj = it.StartAll(kinds); obj != nullptr; obj = it.Next()) {
        visit(*obj);
    }
}

}  // namespace

void DSNExporter::WriteWiring() {
    Log("# Writing DSN file Network section Wiring.");
    out_.Begin("(wiring");
    // WriteWiringObject reuses wiringLayerName_ while the layer pointer stays the same. Starting
    // from null forces the name to be made anew in each export, even if a layer has the same
    // address as in the last one.
    wiringLayer_ = nullptr;
    Log("# Writing DSN file Wiring section Wire definitions.");
    if (layers_ != nullptr) {
        for (const Layer* base : layers_->GetLayers()) {
            const auto& layer = static_cast<const PcbLayer&>(*base);
            if (layer.IsSignal()) {
                ForEachOnLayer(layer, kWireKinds, [this](DrawObj& obj) { WriteWiringObject(obj); });
            }
        }
    }
    Log("# Writing DSN file Wiring section Via definitions.");
    // Pads and vias are taken from the multi-layer alone, while lines, arcs and polygons come from
    // the signal layers above. A design without a layer manager still gets a wiring section, with
    // no wires or vias in it.
    if (const PcbLayer* multi =
            layers_ != nullptr ? layers_->GetPcbLayer(PcbLayerMgr::kMultiLayer) : nullptr) {
        ForEachOnLayer(*multi, kViaKinds, [this](DrawObj& obj) { WriteWiringObject(obj); });
    }
    WriteTestPoints();
    out_.End();
}

// Remembers the answer per net, so the attributes are read once for a net and not for each of its
// wires and vias. The first object asked about decides for the whole net, which holds as long as
// all objects of a net report the same net class. Objects with net index 0 or below share no slot
// and are worked out every time.
int32_t DSNExporter::GetRouteProtection(const DrawObj& object) {
    const int32_t netIndex = object.GetNetIndex();
    if (netIndex > 0) {
        const auto slot = static_cast<size_t>(netIndex);
        if (slot >= netProtection_.size()) {
            // New slots start at -1, meaning not yet looked up, since 0, 1 and 2 are all real
            // answers. With 3 slots and net index 5, the table grows to 6 and slots 3 to 5 become
            // -1.
            netProtection_.resize(slot + 1, -1);
        }
        if (netProtection_[slot] < 0) {
            netProtection_[slot] = static_cast<int8_t>(FindRouteProtection(object));
        }
        return netProtection_[slot];
    }
    return FindRouteProtection(object);
}

// Gives 0 when the attribute is true, 1 when it is false and 2 when neither the net nor its class
// sets it. Callers act only on 1, which makes them write the protect type.
int32_t DSNExporter::FindRouteProtection(const DrawObj& object) const {
    bool value = false;
    bool decided = false;
    const int32_t classIndex = object.GetNetClassIndex();
    if (classIndex > 0 && design_.netClassMgr != nullptr) {
        if (NetClass* netClass = design_.netClassMgr->GetClass(classIndex)) {
            decided = DSNRuleReader::ReadBoolAttr(&netClass->GetAttrs(), 14639, value);
        }
    }
    if (object.GetNetIndex() > 0 && design_.netMgr != nullptr) {
        if (Net* net = design_.netMgr->GetNet(object.GetNetIndex())) {
            bool own = false;
            // The net is read after its class and into a separate variable, so it overrides the
            // class only when it carries the attribute itself. With true on the class and false on
            // the net, the result is 1; with nothing on the net, the class value stays and the
            // result is 0.
            if (DSNRuleReader::ReadBoolAttr(&net->GetAttrs(), 14639, own)) {
                value = own;
                decided = true;
            }
        }
    }
    return !decided ? 2 : value ? 0 : 1;
}

// Writes the net and type lines that end a wire, for arcs, polygons and lines that did not go out
// in one piece. It builds the net line in line_, so whatever a caller still needs from line_ must
// be taken out first.
void DSNExporter::WriteWireClosing(const DrawObj& object) {
    const std::string& net = NetName(object.GetNetIndex());
    if (!net.empty()) {
        line_.assign("(net ");
        line_ += net;
        line_ += ')';
        out_.Line(line_);
    }
    // Being fixed wins over everything else. Otherwise copper without a net is protected outright,
    // and copper with a net only when the lookup gives 1; in the remaining cases no type line is
    // written. The line case below repeats this choice and must stay in step with it.
    if (object.GetFixed() != 0) {
        out_.Line("(type route)");
    } else if (net.empty() || GetRouteProtection(object) == 1) {
        out_.Line("(type protect)");
    }
}

void DSNExporter::WriteWiringObject(DrawObj& object) {
    const PcbLayer* layer = layers_ != nullptr ? layers_->GetPcbLayer(object.GetLayer()) : nullptr;
    if (layer == nullptr ||
        (object.GetLayer() != PcbLayerMgr::kMultiLayer && !layer->IsSignal())) {
        // Only objects on a signal layer or the multi-layer belong here; one from elsewhere is
        // reported and left out.
        ZASSERT_FAILED();
        return;
    }
    // The objects come layer by layer: the layer's name is made once for each run of them.
    if (layer != wiringLayer_) {
        wiringLayer_ = layer;
        wiringLayerName_ = QuoteName(layer->GetNameString());
    }
    const std::string& layerName = wiringLayerName_;
    switch (object.GetKind()) {
        case ObjKind::kLine: {
            const auto& line = static_cast<const Line&>(object);
            // The whole wire is made in one piece; its path line is the longest.
            line_.assign("(wire\n (path ");
            line_ += layerName;
            line_ += ' ';
            DSNOutput::AppendLength(line_, line.GetWidth());
            line_ += ' ';
            DSNOutput::AppendPoint(line_, line.StartPoint());
            line_ += ' ';
            DSNOutput::AppendPoint(line_, line.EndPoint());
            line_ += ")\n";
            // Length of the path line alone: the 8 characters taken off are the six of "(wire"
            // with its line break, the space before "(path" and the line break at the end.
            const size_t path = line_.size() - 8;
            const std::string& net = NetName(object.GetNetIndex());
            if (!net.empty()) {
                line_ += " (net ";
                line_ += net;
                line_ += ")\n";
            }
            if (object.GetFixed() != 0) {
                line_ += " (type route)\n";
            } else if (net.empty() || GetRouteProtection(object) == 1) {
                line_ += " (type protect)\n";
            }
            line_ += ")\n";
            // Block is told the longest inner line, counted without its leading space. The net
            // line is its name plus 6 characters, so GND gives 9, and a very long net name can
            // exceed the path. When Block returns false, the wire is written line by line instead.
            if (out_.Block(line_, std::max(path, net.size() + 6))) {
                break;
            }
            out_.Begin("(wire");
            const size_t start = line_.find("(path ");
            // Cuts the finished path line back out of line_, without its line break. This has to
            // come before WriteWireClosing, which overwrites line_.
            out_.Line(line_.substr(start, line_.find('\n', start) - start));
            WriteWireClosing(object);
            out_.End();
            break;
        }
        case ObjKind::kArc:
            out_.Begin("(wire");
            WriteArcWire(static_cast<const MorvelArc&>(object), layerName);
            WriteWireClosing(object);
            out_.End();
            break;
        case ObjKind::kPcbPoly:
            out_.Begin("(wire");
            out_.PointBlock("(polygon " + layerName + " 0", static_cast<const VPolyObj&>(object).GetPolygonRef());
            WriteWireClosing(object);
            out_.End();
            break;
        case ObjKind::kPad:
        case ObjKind::kVia: {
            const auto& padVia = static_cast<const PadVia&>(object);
            const PadViaStyle* style = padVia.GetStyle();
            if (style == nullptr || (padVia.IsPad() && !HasCopperOnEnabledLayer(padVia))) {
                // Reports only a missing style. A pad with no copper on an enabled layer is an
                // expected case and is skipped silently.
                ZASSERT(style != nullptr);
                return;
            }
            std::string padstack = padVia.IsPad() ? style->GetNameString() : ViaName(*style);
            // The prefix goes on before QuoteName is applied, so it becomes part of the quoted
            // name: a flipped P1 is written as flipped__P1.
            if (padVia.GetFlipped() != 0) {
                padstack = "flipped__" + padstack;
            }
            const bool testPoint = HasTestPoint(padVia);
            const std::string& net = NetName(padVia.GetNetIndex());
            const std::string opening =
                "(via " + QuoteName(padstack) + " " + DSNOutput::Point(padVia.location);
            // Four entries are enough: a pad fills at most via_number, net, type and test
            // attribute, and a via at most the last three. Another kind of line needs a larger
            // array.
            std::string inner[4];
            size_t lines = 0;
            if (padVia.IsPad()) {
                // A free pad is a via the router must leave where it is.
                inner[lines++] = "(via_number 1)";
                inner[lines++] = "(net " + (net.empty() ? std::string("ProtectedFreePad") : net) + ")";
                inner[lines++] = padVia.GetFixed() != 0 ? "(type route)" : "(type protect)";
            } else {
                if (!net.empty()) {
                    inner[lines++] = "(net " + net + ")";
                }
                if (padVia.GetFixed() != 0) {
                    // A via carrying a test point is protected whatever its net says, and the net
                    // is then not looked up.
                    inner[lines++] = "(type route)";
                } else if (testPoint || GetRouteProtection(padVia) == 1) {
                    inner[lines++] = "(type protect)";
                }
            }
            if (testPoint) {
                inner[lines++] = "(attr test)";
            }
            // The whole via in one piece where it fits, line by line where it might wrap.
            line_.assign(opening);
            line_ += '\n';
            size_t longest = opening.size();
            for (size_t i = 0; i < lines; ++i) {
                line_ += ' ';
                line_ += inner[i];
                line_ += '\n';
                longest = std::max(longest, inner[i].size());
            }
            line_ += ")\n";
            if (out_.Block(line_, longest)) {
                break;
            }
            out_.Begin(opening);
            for (size_t i = 0; i < lines; ++i) {
                out_.Line(inner[i]);
            }
            out_.End();
            break;
        }
        default:
            break;
    }
}

// Prepares the sorted boxes that HasTestPoint searches, so it has to run before any pad or via is
// written and again when test points change. The multi-layer is left out.
void DSNExporter::CollectTestPointBounds() {
    testPointBounds_.clear();
    testPointWidth_ = 0;
    if (layers_ == nullptr) {
        return;
    }
    for (const Layer* base : layers_->GetLayers()) {
        const auto& layer = static_cast<const PcbLayer&>(*base);
        if (layer.IsNonSignal() && layer.GetNumber() != PcbLayerMgr::kMultiLayer) {
            ForEachOnLayer(layer, kTestPoints, [this](DrawObj& obj) {
                const AppRect& bounds = obj.GetBounds();
                testPointBounds_.push_back(bounds);
                // The subtraction is done in 64 bits, so a box spanning most of the coordinate
                // range cannot overflow.
                testPointWidth_ = std::max(testPointWidth_, int64_t{bounds.right} - bounds.left);
            });
        }
    }
    std::sort(testPointBounds_.begin(), testPointBounds_.end(),
              [](const AppRect& a, const AppRect& b) { return a.left < b.left; });
}

bool DSNExporter::HasTestPoint(const PadVia& padVia) const {
    // The object's own search runs over every non-signal layer; it is asked only where a test
    // point's box touches the object's, which on most boards is nowhere.
    const AppRect& box = padVia.GetBounds();
    // No box is wider than testPointWidth_, so one starting further left than that cannot reach
    // the object. With a widest box of 100 and an object from 1000 to 1060, the scan starts at
    // left edge 900 and stops past 1060.
    const auto first = std::lower_bound(
        testPointBounds_.begin(), testPointBounds_.end(), int64_t{box.left} - testPointWidth_,
        [](const AppRect& r, int64_t left) { return r.left < left; });
    for (auto it = first; it != testPointBounds_.end() && it->left <= box.right; ++it) {
        if (it->right >= box.left && it->bottom <= box.top && it->top >= box.bottom) {
            // One touching box is enough to ask, and the answer of the object's own search is
            // final, so no further boxes are tried.
            return padVia.FindTestPoint() != nullptr;
        }
    }
    return false;
}

void DSNExporter::WriteTestPoints() {
    Log("# Writing DSN file Wiring section Testpoints.");
    std::vector<const TestPoint*> points;
    if (layers_ != nullptr) {
        for (const Layer* base : layers_->GetLayers()) {
            const auto& layer = static_cast<const PcbLayer&>(*base);
            if (layer.GetType() != PcbLayer::kNonSignal) {
                continue;
            }
            if (layer.GetNumber() != PcbLayerMgr::kMultiLayer) {
                ForEachOnLayer(layer, kTestPoints, [&](DrawObj& obj) {
                    points.push_back(static_cast<const TestPoint*>(&obj));
                });
                continue;
            }
            // On the multi-layer, the test points components carry.
            ForEachOnLayer(layer, kComponents, [&](DrawObj& obj) {
                for (const DrawObj* item : static_cast<const Pattern&>(obj).Items()) {
                    if (item->GetKind() == ObjKind::kTestPoint) {
                        points.push_back(static_cast<const TestPoint*>(item));
                    }
                }
            });
        }
    }
    // The points are gathered before anything is written, so that a board without test points gets
    // no test_points section at all.
    if (points.empty()) {
        return;
    }
    out_.Begin("(test_points");
    for (const TestPoint* point : points) {
        std::string line = "(point " + DSNOutput::Point(point->GetPoint()) +
                           (point->side != 0 ? " back" : " front");
        const std::string net = point->GetNetName();
        if (!net.empty()) {
            line += " (net " + QuoteName(net) + ")";
        }
        // The last bracket closes the point itself, which gives "(net GND))" for a free point on
        // GND and "(type route))" for a fixed one.
        out_.Line(line + (point->GetFixed() != 0 ? " (type route))" : ")"));
    }
    out_.End();
}
