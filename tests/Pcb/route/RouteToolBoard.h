// A small board with the manual route tool current: the route options of its own, a line
// width, a 10 mil grid, a through via style and helpers that place vias, traces and
// connection lines of a net and count what lies on the board.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Pcb/objects/PcbFrmTo.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/route/ManualRouteTool.h"
#include "cmn/shell/Environment.h"
#include "cmn/view/GridMngr.h"
#include "tests/Pcb/fixtures/BuiltBoard.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace routetool {

using builtboard::Mil;
using builtboard::P;

class RouteToolBoard : public builtboard::BuiltBoard {
protected:
    RouteToolBoard() : previousConfig(GetConfigMgr()), previousEnvironment(TheEnvironment) {
        SetConfigMgr(&config);
        TheEnvironment = &widths;
        widths.SetCurrentLineWidth(Mil(10));
        previousId = design.GetCurrentToolId();
        previousTool = design.SetCurrentTool(&tool, ManualRouteTool::kRouteKind);
        UseGrid({Mil(10)});
        Layers().SetCurrentLayer(PcbLayerMgr::kTop);
        viaStyle = AddStyle(ObjKind::kViaStyle, "V30", PadShape::kEllipse, 30, 30, 15);
        design.defaultViaStyle = static_cast<int16_t>(viaStyle->GetIndex());
        net = &AddNet("N1");
        other = &AddNet("N2");
    }
    ~RouteToolBoard() override {
        tool.EndRoute();
        design.SetCurrentTool(previousTool, previousId);
        SetConfigMgr(previousConfig);
        TheEnvironment = previousEnvironment;
    }

    // The active grid of the steps (database units), origin at 0.
    void UseGrid(const GridMngr::Grid& steps) {
        GridMngr& grid = *design.gridMngr;
        grid.SetAbsoluteMode(false);
        int32_t index = -1;
        ASSERT_TRUE(grid.FindOrAddGrid(steps, &index, nullptr));
        grid.SetRelativeGrid(index);
        grid.SetOrigin(AppPoint(0, 0));
    }

    PadVia* Via(const AppPoint& at, const PcbNet* of) {
        auto* via = new PadVia(ObjKind::kVia, static_cast<uint16_t>(viaStyle->GetIndex()), at, 0);
        via->SetNetIndex(of != nullptr ? of->GetIndex() : 0);
        return Add(via);
    }
    Line* Trace(const AppPoint& a, const AppPoint& b, const PcbNet* of, int32_t width = Mil(10)) {
        return AddLine(PcbLayerMgr::kTop, a, b, width, of != nullptr ? of->GetIndex() : 0);
    }
    PcbFromTo* Connection(const AppPoint& a, const AppPoint& b, const PcbNet* of) {
        auto* line = new PcbFromTo;
        line->SetPoints(a, b, PcbFromTo::kWidth);
        line->SetNetIndex(of->GetIndex());
        return Add(line);
    }

    // A route begun on the object as the tool's press begins one: routing once it started.
    bool Begin(const AppPoint& at, DrawObj* object) {
        if (!tool.BeginRoute(at, object)) {
            return false;
        }
        tool.SetState(ManualRouteTool::kRouting);
        return true;
    }

    // The net's members of the kind that are on the board.
    std::vector<DrawObj*> Members(PcbNet& of, int32_t kind) {
        std::vector<DrawObj*> found;
        for (DrawObj* m = of.GetHead(); m != nullptr; m = m->GetNextInNet()) {
            if (m->GetKind() == kind && !m->removedInBatch) {
                found.push_back(m);
            }
        }
        return found;
    }
    std::vector<Line*> Lines(PcbNet& of) {
        std::vector<Line*> lines;
        for (DrawObj* m : Members(of, ObjKind::kLine)) {
            lines.push_back(static_cast<Line*>(m));
        }
        return lines;
    }
    std::vector<PcbFromTo*> Connections(PcbNet& of) {
        std::vector<PcbFromTo*> lines;
        for (DrawObj* m : Members(of, ObjKind::kFromTo)) {
            lines.push_back(static_cast<PcbFromTo*>(m));
        }
        return lines;
    }

    PcbConfigMgr config;
    ConfigMgr* previousConfig;
    Environment widths;
    Environment* previousEnvironment;
    ManualRouteTool tool;
    Tool* previousTool = nullptr;
    int32_t previousId = 1;
    PadViaStyle* viaStyle = nullptr;
    PcbNet* net = nullptr;
    PcbNet* other = nullptr;
    test::ScriptedMessageBoxes boxes;
};

}  // namespace routetool
