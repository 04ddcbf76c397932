// The job's CAD netlist: the nets by their slots, and for each the pads and vias where it can
// be probed, with their size, side, exposure under the solder mask and test point marks.
#define ZASSERT_SOURCE "Pcb/ODBMgr"
#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/TestPoint.h"
#include "Pcb/odb/ODBMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/reports/RptWritr.h"

namespace {

// A test point this close to a pad's location (in x and in y) marks it.
constexpr int32_t kTestPointReach = 12700;

// Goes through unsigned char because tolower is undefined for negative values, which a plain char
// above 127 can be.
std::string LowerNetName(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The mask is open where the pad has a shape of some size on the mask layer, or its hole
// runs through that layer.
bool IsExposed(const PadVia& pad, int32_t maskLayer) {
    PadShapeParams shape;
    // The shape is read only after GetLayerShape has returned true. The hole is asked about only
    // when the shape doesn't settle it.
    return (pad.GetLayerShape(maskLayer, shape) && shape.HasSize()) ||
           pad.IsHoleThroughLayer(maskLayer);
}

// One letter for the two sides of a drilled pad: 'e' open on both, 's' on top only, 'p' on the
// bottom only, 'c' on neither.
char Exposure(bool top, bool bottom) {
    if (top && bottom) {
        return 'e';
    }
    return top ? 's' : (bottom ? 'p' : 'c');
}

}  // namespace

// Gathers the test points of all layers by net name first, then walks the net slots once and
// builds the names and the point lines side by side. The file is opened only when both texts are
// complete.
void ODBMgr::WriteNetlist() {
    PcbNetMgr* nets = design_.GetPcbNetMgr();
    std::unordered_map<std::string, std::vector<AppPoint>> testPoints;
    for (Layer* layer : design_.GetPcbLayerMgr()->GetLayers()) {
        const Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
        // The tree's answer is only a "may", so it spares the walk through layers without test
        // points, and each object's kind is still checked below.
        if (index == nullptr || !index->GetTree().MayHoldKind(ObjKind::kTestPoint)) {
            continue;
        }
        index->GetTree().ForEachObject([&](DrawObj* object) {
            if (object->GetKind() == ObjKind::kTestPoint) {
                const auto& point = static_cast<const TestPoint&>(*object);
                testPoints[point.GetNetName()].push_back(point.GetPoint());
            }
        });
    }
    // The file lists all net names before the first point, while the loop yields both together,
    // hence two strings joined at the end.
    std::string header = "H optimize n\n";
    std::string points;
    int32_t highest = -1;
    const int32_t slots = nets != nullptr ? nets->GetCount() : 0;
    // Slot 0 is passed over and the numbers start at 0, so slot 3 is written as $2.
    for (int32_t i = 1; i < slots; ++i) {
        // Gives null for an empty slot and for an object that isn't a PcbNet. Its number is then
        // left out, not handed on: with slot 2 empty, the nets are $0, $2 and so on.
        auto* net = dynamic_cast<PcbNet*>(nets->GetByIndex(static_cast<uint16_t>(i)));
        if (net == nullptr) {
            continue;
        }
        const int32_t number = i - 1;
        // The slots are walked upwards, so the last net found has the highest number. Without any
        // net this stays -1 and $NONE$ becomes $0.
        highest = number;
        const std::string name = net->GetNameString();
        header += "$" + std::to_string(number) + " " + LowerNetName(name) + "\n";
        // Looked up by the name as the net spells it, since the test points are stored under their
        // unchanged names. Only the header line is in lower case.
        const auto found = testPoints.find(name);
        const std::vector<AppPoint>* probes = found != testPoints.end() ? &found->second : nullptr;
        // The two walks below can reach the same object. This set, new for each net, gives it one
        // line only.
        std::unordered_set<const DrawObj*> listed;
        auto pointLine = [&](DrawObj* member) {
            if (!IsPadViaKind(member->GetKind()) || !listed.insert(member).second) {
                return;
            }
            const auto& pad = static_cast<const PadVia&>(*member);
            std::string radius;
            AppPoint at;
            char side;
            char exposure;
            // A surface mount pad can be probed from its own side only, so just that side's mask
            // decides between 'e' and 'c'. Its radius is a fixed 0.002.
            if (pad.IsSurfaceMount()) {
                radius = "0.002";
                at = pad.location;
                const bool top = pad.GetFlipped() == 0;
                side = top ? 'T' : 'D';
                exposure =
                    IsExposed(pad, top ? PcbLayerMgr::kTopMask : PcbLayerMgr::kBottomMask) ? 'e'
                                                                                            : 'c';
            } else {
                // The other pads and vias are given by their hole: half its diameter as the
                // radius, its position, and both sides as access.
                radius = InchesText(pad.GetHoleDiameter() / 2);
                at = pad.GetHolePosition();
                side = 'B';
                exposure = Exposure(IsExposed(pad, PcbLayerMgr::kTopMask),
                                    IsExposed(pad, PcbLayerMgr::kBottomMask));
            }
            // 'e' is written only when the net's graph returns exactly one connected object.
            // Without a net index or a graph the point stays 'm'.
            char end = 'm';
            if (pad.GetNetIndex() > 0 && net->GetPcbGraph() != nullptr) {
                std::vector<DrawObj*> connected;
                net->GetPcbGraph()->CollectConnected(member, connected);
                end = connected.size() == 1 ? 'e' : 'm';
            }
            bool tested = false;
            for (size_t p = 0; probes != nullptr && p < probes->size() && !tested; ++p) {
                // Measured from the pad's location, also where the line gives the hole position.
                // The limit includes 12700 itself and is taken per axis, so a test point 12700 off
                // in both x and y still counts. The difference is formed in 64 bits so that
                // distant points can't overflow.
                tested = std::llabs(int64_t{(*probes)[p].x} - pad.location.x) <= kTestPointReach &&
                         std::llabs(int64_t{(*probes)[p].y} - pad.location.y) <= kTestPointReach;
            }
            // A missing via or test point mark is written as a space, which keeps the later
            // columns in place.
            points += std::to_string(number) + " " + radius + " " + InchesText(at.x) + " " +
                      InchesText(at.y) + " " + side + " " + end + " " + exposure + " " +
                      (pad.IsVia() ? 'v' : ' ') + " " + (tested ? 't' : ' ') + " \n";
        };
        for (DrawObj* node = net->FirstNode(); node != nullptr; node = net->NextNode()) {
            pointLine(node);
        }
        for (DrawObj* member = net->FirstObject(); member != nullptr; member = net->NextObject()) {
            pointLine(member);
        }
    }
    if (!OpenJobFile(jobPath_ + "steps/pcbdata/netlists/cadnet/netlist")) {
        return;
    }
    // One number above every net's, so that it never names a net where the slots have gaps.
    Put(header + "$" + std::to_string(highest + 1) + " $NONE$\n#\n# Netlist Points\n#\n" + points);
    CloseJobFile();
}
