// A small board for the glossing tests: two nets, traces on the top layer in mils, vias and
// the violation detector a run is given.
#pragma once

#include <cstdint>

#include "Pcb/drc/ViolationDetector.h"
#include "Pcb/drc/ViolationUtils.h"
#include "cmn/database/LocIter.h"
#include "tests/Pcb/fixtures/BuiltBoard.h"

namespace glossboard {

using builtboard::Mil;
using builtboard::P;

class GlossBoard : public builtboard::BuiltBoard {
protected:
    GlossBoard() {
        ViolationUtils::ClearViolationShapes();
        net = AddNet("A").GetIndex();
        other = AddNet("B").GetIndex();
        Layers().SetCurrentLayer(PcbLayerMgr::kTop);
    }
    ~GlossBoard() override { ViolationUtils::ClearViolationShapes(); }

public:

    Line* Trace(double x1, double y1, double x2, double y2, int32_t onNet = -1,
                int32_t layer = PcbLayerMgr::kTop) {
        return AddLine(layer, P(x1, y1), P(x2, y2), Mil(10), onNet < 0 ? net : onNet);
    }
    PadVia* Via(double x, double y, int32_t onNet = -1) {
        if (viaStyle == nullptr) {
            viaStyle = AddStyle(ObjKind::kViaStyle, "V30", PadShape::kEllipse, 30, 30, 15);
        }
        auto* via = new PadVia(ObjKind::kVia, static_cast<uint16_t>(viaStyle->GetIndex()), P(x, y),
                               0);
        via->SetNetIndex(onNet < 0 ? net : onNet);
        return Add(via);
    }
    // A quarter circle of the net, counterclockwise from the start angle (tenths).
    MorvelArc* Arc(double cx, double cy, double radius, int32_t start) {
        return AddArc(PcbLayerMgr::kTop, P(cx, cy), Mil(radius), start, start + 900, Mil(10), net);
    }
    // Whether the object is on the board: filed in the layer's index. The object itself is
    // not read: an undone addition is gone.
    bool OnBoard(const DrawObj* object, int32_t number = PcbLayerMgr::kTop) {
        PcbLayer* layer = Layers().GetPcbLayer(number);
        if (layer == nullptr || layer->GetLocator() == nullptr) {
            return false;
        }
        LocIter it(layer->GetLocator());
        for (DrawObj* o = it.StartAll(); o != nullptr; o = it.Next()) {
            if (o == object) {
                return true;
            }
        }
        return false;
    }

    int32_t net = 0;
    int32_t other = 0;
    PadViaStyle* viaStyle = nullptr;
    ViolationDetector detector;
};

}  // namespace glossboard
