// The router's tests' board: a built board routing on one 25 mil grid, a routed trace of 10 mil
// on Top, pads made off the board, and a router started over a window with its obstacles.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/router/Point2PointRouter.h"
#include "Pcb/router/TrapezoidGraph.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/view/GridMngr.h"
#include "tests/Pcb/fixtures/BuiltBoard.h"
#include "tests/support/RouterFields.h"

namespace routertest {

using builtboard::Mil;
using builtboard::P;
using Trapezoid = Point2PointRouter::Trapezoid;

// A rectangle between two corners in mils.
inline AppRect MilRect(double x1, double y1, double x2, double y2) {
    return AppRect(AppRect::kCorners, Mil(x1), Mil(y1), Mil(x2), Mil(y2));
}

class RouterTest : public builtboard::BuiltBoard {
protected:
    RouterTest() : previousGridSource_(SetGridSource(&gridSource_)) {
        ViolationUtils::ClearViolationShapes();
        EXPECT_TRUE(routerfields::UseRoutingGrid(design));
        line.reset(Line::LineFromPoints(AppPoint(), AppPoint(), width, Line::kPenContinuous));
        line->SetLayer(layer);
        line->SetNetIndex(routerfields::kRoutedNet);
        line->UpdateBounds();
        square = AddStyle(ObjKind::kPadStyle, "SQ100", PadShape::kRect, 100, 100, 0);
    }
    ~RouterTest() override {
        ViolationUtils::ClearViolationShapes();
        SetGridSource(previousGridSource_);
    }

    // A pad of the style at the point (mils) in the net, kept off the board.
    PadVia* Pad(const AppPoint& at, int32_t net, const PadViaStyle* style = nullptr) {
        auto* pad = new PadVia(ObjKind::kPad,
                               static_cast<uint16_t>((style ? style : square)->GetIndex()));
        pad->location = at;
        pad->SetNetIndex(net);
        pad->UpdateBounds();
        owned_.emplace_back(pad);
        return pad;
    }

    // What the front end hands the router with each obstacle: half the width and the largest
    // rule clearance.
    int32_t Margin() const {
        auto* rules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
        return width / 2 + (rules != nullptr ? rules->GetMaxClearance() : 0);
    }

    // Starts the router over the window (board coordinates) with the objects and builds.
    bool Build(Point2PointRouter& router, const AppRect& window,
               const std::vector<DrawObj*>& objects, bool rotated = false) {
        router.obstacles->Clear(false);
        router.maxClearance = 0;
        router.Begin(window, rotated);
        AddTouching(router, window, objects);
        return Update(router);
    }

    bool Update(Point2PointRouter& router) {
        return router.Update(false, line.get(), width, layer, design.gridMngr);
    }

    // Hands the router every object whose bounds come within the margin of the rectangle.
    void AddTouching(Point2PointRouter& router, const AppRect& rect,
                     const std::vector<DrawObj*>& objects) {
        const AppRect grown(AppRect::kCorners, rect.left - Margin(), rect.bottom - Margin(),
                            rect.right + Margin(), rect.top + Margin());
        for (DrawObj* object : objects) {
            if (RectsTouch(object->GetBounds(), grown)) {
                router.AddObstacle(object, Margin());
            }
        }
    }

    // The cells, lowest first, then leftmost.
    static std::vector<Trapezoid*> Cells(const Point2PointRouter& router) {
        std::vector<Trapezoid*> cells;
        if (router.decomposition != nullptr) {
            router.decomposition->GetTree().ForEachObject(
                [&](DrawObj* cell) { cells.push_back(static_cast<Trapezoid*>(cell)); });
        }
        std::sort(cells.begin(), cells.end(), [](const Trapezoid* a, const Trapezoid* b) {
            return a->origin.y != b->origin.y ? a->origin.y < b->origin.y
                                              : a->origin.x < b->origin.x;
        });
        return cells;
    }

    const int32_t width = Mil(10);
    const int16_t layer = PcbLayerMgr::kTop;
    std::unique_ptr<Line> line;
    PadViaStyle* square = nullptr;

private:
    DesignGridSource gridSource_;
    GridSource* previousGridSource_;
    std::vector<std::unique_ptr<DrawObj>> owned_;
};

}  // namespace routertest
