// A generator of copper-pour obstacles for the pour tests and benchmark: pads, vias and short
// traces of several nets scattered over a square of a board, with a pour over the square.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/pours/CopperPour.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/util/MorvelLibUnits.h"

namespace obstacleboard {

struct Options {
    int32_t count = 100;
    // The square's lower left corner and side.
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t side = MilsToUnits(4000);
    // Nets 1..nets; the pour takes net 1.
    int32_t nets = 5;
    uint32_t seed = 1;
    int16_t layer = 1;
};

inline PadViaStyle* MakeRoundStyle(PcbDesign& design, int32_t kind, const char* name,
                                   int32_t diameter, int32_t hole) {
    auto* style = new PadViaStyle(kind, int16_t{0});
    style->Create(name, name, hole, true, 0, 0, true);
    style->SetSimpleShapes(0, PadShape::kEllipse, hole, hole > 0, diameter, diameter,
                           PadShape::kDirect);
    StyleMgr& set = kind == ObjKind::kPadStyle ? design.GetPadStyles() : design.GetViaStyles();
    StyleObj* added = style;
    set.AddStyle(added);
    return static_cast<PadViaStyle*>(added);
}

// Files the obstacles in the design's layers (which own them); answers how many were filed.
inline int32_t AddObstacles(PcbDesign& design, const Options& options) {
    PcbLayerMgr& layers = *design.GetPcbLayerMgr();
    PadViaStyle* padStyle =
        MakeRoundStyle(design, ObjKind::kPadStyle, "GENPAD", MilsToUnits(60), MilsToUnits(30));
    PadViaStyle* viaStyle =
        MakeRoundStyle(design, ObjKind::kViaStyle, "GENVIA", MilsToUnits(30), MilsToUnits(12));
    std::mt19937 random(options.seed);
    std::uniform_int_distribution<int32_t> coordinate(0, options.side);
    std::uniform_int_distribution<int32_t> net(1, options.nets);
    std::uniform_int_distribution<int32_t> what(0, 9);
    std::uniform_real_distribution<double> angle(0.0, 6.283185307179586);
    int32_t filed = 0;
    for (int32_t i = 0; i < options.count; ++i) {
        // x is drawn before y.
        const int32_t x = options.left + coordinate(random);
        const AppPoint at(x, options.bottom + coordinate(random));
        const int32_t choice = what(random);
        DrawObj* obj = nullptr;
        Locator* index = nullptr;
        if (choice < 7) {
            const bool isPad = choice < 4;
            auto* pad = new PadVia(isPad ? ObjKind::kPad : ObjKind::kVia,
                                   static_cast<uint16_t>((isPad ? padStyle : viaStyle)->GetIndex()));
            pad->location = at;
            pad->SetNetIndex(net(random));
            obj = pad;
            index = layers.GetLayer(0)->GetLocator();
        } else {
            const double a = angle(random);
            const int32_t length = MilsToUnits(100);
            const AppPoint end(at.x + static_cast<int32_t>(length * std::cos(a)),
                               at.y + static_cast<int32_t>(length * std::sin(a)));
            Line* line = Line::LineFromPoints(at, end, MilsToUnits(10), Line::kPenContinuous);
            line->SetLayer(options.layer);
            line->SetNetIndex(net(random));
            obj = line;
            index = layers.GetLayer(options.layer)->GetLocator();
        }
        obj->UpdateBounds();
        if (index != nullptr && index->Insert(obj)) {
            ++filed;
        } else {
            delete obj;
        }
    }
    return filed;
}

// A pour of net 1 over the square, filed in its layer (which owns it).
inline CopperPour* AddPour(PcbDesign& design, const Options& options) {
    auto* pour = new CopperPour(CopperPour::kSolid);
    pour->SetRectangle(AppPoint(options.left, options.bottom),
                       AppPoint(options.left + options.side, options.bottom + options.side));
    pour->SetLayer(options.layer);
    pour->SetNetIndex(1);
    pour->SetBackoffFromRules(0);
    pour->UpdateBounds();
    design.GetPcbLayerMgr()->GetLayer(options.layer)->GetLocator()->Insert(pour);
    return pour;
}

}  // namespace obstacleboard
