// Small hand-placed scenes for the push engine: a board with route options of its own, a
// 10 mil grid, 10 mil traces, a through via style, a pad style, three nets, a violation
// detector and a fresh engine; helpers place traces, vias and pads through the object model and
// read the board back (digest, the lines of a net on the board).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Pcb/drc/ViolationDetector.h"
#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/push/PushEngine.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "bench/generators/BoardGenerator.h"
#include "cmn/view/GridMngr.h"
#include "tests/Pcb/fixtures/BuiltBoard.h"

namespace pushscene {

using builtboard::Mil;
using builtboard::P;

class PushScene : public builtboard::BuiltBoard {
protected:
    PushScene() : previousConfig(GetConfigMgr()) {
        SetConfigMgr(&config);
        config.obstacleMode = 2;
        config.pushLevel = 1;
        config.glossLevel = 0;
        UseGrid({Mil(10)});
        Layers().SetCurrentLayer(PcbLayerMgr::kTop);
        viaStyle = AddStyle(ObjKind::kViaStyle, "V30", PadShape::kEllipse, 30, 30, 15);
        design.defaultViaStyle = static_cast<int16_t>(viaStyle->GetIndex());
        padStyle = AddStyle(ObjKind::kPadStyle, "P60", PadShape::kRect, 60, 60, 0);
        route = &AddNet("ROUTE");
        a = &AddNet("A");
        b = &AddNet("B");
        ViolationUtils::ClearViolationShapes();
        PushEngine::ResetForTests();
    }
    ~PushScene() override {
        PushEngine::ResetForTests();
        ViolationUtils::ClearViolationShapes();
        SetConfigMgr(previousConfig);
    }

    PushEngine& Engine() { return *PushEngine::Instance(); }

    // The active grid of the steps (database units), origin at 0.
    void UseGrid(const GridMngr::Grid& steps) {
        GridMngr& grid = *design.gridMngr;
        grid.SetAbsoluteMode(false);
        int32_t index = -1;
        ASSERT_TRUE(grid.FindOrAddGrid(steps, &index, nullptr));
        grid.SetRelativeGrid(index);
        grid.SetOrigin(AppPoint(0, 0));
    }

    // Points in mils.
    Line* Trace(double x1, double y1, double x2, double y2, const PcbNet* of,
                int32_t layer = PcbLayerMgr::kTop, double width = 10) {
        return AddLine(layer, P(x1, y1), P(x2, y2), Mil(width), of != nullptr ? of->GetIndex() : 0);
    }
    // Consecutive traces through the points, each joined to the one before.
    std::vector<DrawObj*> Polyline(const std::vector<AppPoint>& mils, const PcbNet* of,
                                   int32_t layer = PcbLayerMgr::kTop) {
        std::vector<DrawObj*> lines;
        for (size_t i = 1; i < mils.size(); ++i) {
            lines.push_back(Trace(mils[i - 1].x, mils[i - 1].y, mils[i].x, mils[i].y, of, layer));
        }
        return lines;
    }
    PadVia* Via(double x, double y, const PcbNet* of) {
        auto* via =
            new PadVia(ObjKind::kVia, static_cast<uint16_t>(viaStyle->GetIndex()), P(x, y), 0);
        via->SetNetIndex(of != nullptr ? of->GetIndex() : 0);
        return Add(via);
    }
    // A free pad (no component) as a node of the net, fixed unless asked otherwise.
    PadVia* Pad(double x, double y, PcbNet* of, bool fixed = true) {
        auto* pad =
            new PadVia(ObjKind::kPad, static_cast<uint16_t>(padStyle->GetIndex()), P(x, y), 1);
        pad->SetFixed(fixed ? DrawObj::kFixed : DrawObj::kNotFixed);
        Add(pad);
        if (of != nullptr) {
            EXPECT_TRUE(of->AddNode(pad));
        }
        return pad;
    }

    uint64_t Digest() { return boardgen::DesignDigest(design); }

    // The net's members of the kind that are on the board.
    std::vector<DrawObj*> Members(const PcbNet& of, int32_t kind) {
        std::vector<DrawObj*> found;
        for (DrawObj* m = of.GetHead(); m != nullptr; m = m->GetNextInNet()) {
            if (m->GetKind() == kind && !m->removedInBatch) {
                found.push_back(m);
            }
        }
        return found;
    }
    std::vector<DrawObj*> Lines(const PcbNet& of) { return Members(of, ObjKind::kLine); }

    // The violations of the objects against the board.
    std::vector<ViolationDetector::Violation> Violations(const std::vector<DrawObj*>& objects) {
        std::vector<ViolationDetector::Violation> found;
        detector.Detect(design, objects, MaxClearance(), found);
        return found;
    }
    int32_t MaxClearance() {
        auto* rules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
        return rules != nullptr ? rules->GetMaxClearance() : 0;
    }

    PcbConfigMgr config;
    ConfigMgr* previousConfig;
    ViolationDetector detector;
    PadViaStyle* viaStyle = nullptr;
    PadViaStyle* padStyle = nullptr;
    // The routed net and two nets of other copper.
    PcbNet* route = nullptr;
    PcbNet* a = nullptr;
    PcbNet* b = nullptr;
};

}  // namespace pushscene
