// Hand-made decompositions for the router's query tests: trapezoids placed and linked directly
// in a router's decomposition, so that the search and the path construction are judged without
// the decomposition's own code.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Pcb/router/Point2PointRouter.h"
#include "Pcb/router/RouterTrapezoid.h"
#include "Pcb/router/TrapezoidGraph.h"
#include "cmn/util/MorvelLibUnits.h"
#include "tests/support/Mils.h"

namespace routerfield {

using Trapezoid = Point2PointRouter::Trapezoid;

using testunits::Mil;

inline AppPoint P(double xMils, double yMils) {
    return AppPoint(Mil(xMils), Mil(yMils));
}

class HandField : public ::testing::Test {
protected:
    HandField() : router(0) {
        if (router.decomposition == nullptr) {
            router.decomposition = new Point2PointRouter::TrapezoidLocator();
        }
        router.needsRebuild = false;
    }

    // A cell of the decomposition, in mils: lower-left corner, bottom width, top-left offset,
    // height, top-right offset.
    Trapezoid* Cell(double x0, double y0, double a, double b, double c, double d) {
        auto* t = new Trapezoid();
        t->SetTrapezoidShape(P(x0, y0), Mil(a), Mil(b), Mil(c), Mil(d));
        EXPECT_TRUE(router.decomposition->Insert(t));
        router.adjacency->Add(t);
        return t;
    }
    Trapezoid* Rect(double left, double bottom, double right, double top) {
        return Cell(left, bottom, right - left, 0, top - bottom, right - left);
    }
    void Link(Trapezoid* a, Trapezoid* b) { router.adjacency->Link(a, b); }

    // The free space round a square obstacle from 1000 to 2000 mil in a window from 0 to 3000:
    // a cell below, left, right and above it.
    void Ring() {
        below = Rect(0, 0, 3000, 1000);
        left = Rect(0, 1000, 1000, 2000);
        right = Rect(2000, 1000, 3000, 2000);
        above = Rect(0, 2000, 3000, 3000);
        Link(below, left);
        Link(below, right);
        Link(left, above);
        Link(right, above);
        router.window = AppRect(AppRect::kCorners, 0, 0, Mil(3000), Mil(3000));
    }

    Point2PointRouter router;
    Trapezoid* below = nullptr;
    Trapezoid* left = nullptr;
    Trapezoid* right = nullptr;
    Trapezoid* above = nullptr;
};

}  // namespace routerfield
