// The islands a push leaves: each case replaces traces as displacements do (through the
// engine's design edit) and asks whether every net changed keeps its islands as a push must.
#include "Pcb/push/PushIslands.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Pcb/push/PushEngine.h"
#include "tests/Pcb/push/PushScene.h"

namespace pushislandstest {

using pushscene::Mil;
using pushscene::P;

// Draws small groups of traces on the fixture's board, swaps some of them for new segments and
// asks the engine which nets had their islands broken. Replace hands old and added objects to the
// engine's ReplaceInDesign, the path a displacement takes, so the island record is fed by the
// engine itself. The cases share one board, and each opens its own operation on its own row. An
// empty answer from Broken means that the islands were kept.
class PushIslandsTest : public pushscene::PushScene {
protected:
    // A new segment in mils, not yet in the design.
    Line* Copy(double x1, double y1, double x2, double y2, const PcbNet* of) {
        Line* line = Line::LineFromPoints(P(x1, y1), P(x2, y2), Mil(10), Line::kPenContinuous);
        line->SetLayer(PcbLayerMgr::kTop);
        line->SetNetIndex(of->GetIndex());
        line->UpdateBounds();
        return line;
    }
    void Replace(const std::vector<DrawObj*>& old, const std::vector<DrawObj*>& added) {
        Engine().ReplaceInDesign(old, added);
    }
};

TEST_F(PushIslandsTest, OnlyCopiesOfIslandsReroutedWholeAndEachOnItsOwnMayMeet) {
    struct Case {
        const char* what;
        // Pushes on the row at y (mils); net a unless the case says.
        std::function<void(double y)> push;
        // True when Broken is expected to return nothing for the row.
        bool kept;
    };
    const Case cases[] = {
        {"two traces rerouted each on its own, whose copies meet",
         [&](double y) {
             Line* left = Trace(0, y, 100, y, a);
             Line* right = Trace(300, y, 400, y, a);
             // The islands 0 to 100 and 300 to 400 are each replaced whole, in separate calls, and
             // their copies meet at 200.
             Replace({left}, {Copy(0, y, 200, y, a)});
             Replace({right}, {Copy(200, y, 400, y, a)});
         },
         true},
        {"a copy run into a trace the push left where it was",
         [&](double y) {
             Line* left = Trace(0, y, 100, y, a);
             Trace(300, y, 400, y, a);
             Replace({left}, {Copy(0, y, 300, y, a)});
         },
         false},
        {"a copy and the trace it ran into moved on as one trace",
         [&](double y) {
             Line* left = Trace(0, y, 100, y, a);
             Line* right = Trace(300, y, 400, y, a);
             Line* copy = Copy(0, y, 300, y, a);
             // The copy already touches the right trace at 300 here, so replacing both by one
             // trace afterwards does not undo the join.
             Replace({left}, {copy});
             Replace({copy, right}, {Copy(0, y + 20, 400, y + 20, a)});
         },
         false},
        {"copies meeting where one island kept a trace",
         [&](double y) {
             Trace(0, y, 100, y, a);
             Line* middle = Trace(100, y, 200, y, a);
             Line* right = Trace(400, y, 500, y, a);
             // The trace from 0 to 100 stays, so the left island is only partly rerouted when the
             // copies meet at 300.
             Replace({middle}, {Copy(100, y, 300, y, a)});
             Replace({right}, {Copy(300, y, 500, y, a)});
         },
         false},
        {"a trace rerouted as two pieces that do not meet",
         [&](double y) {
             Line* trace = Trace(0, y, 100, y, a);
             // The gap from 40 to 60 splits one island in two.
             Replace({trace}, {Copy(0, y, 40, y, a), Copy(60, y, 100, y, a)});
         },
         false},
        {"a trace taken away with nothing in its place",
         [&](double y) { Replace({Trace(0, y, 100, y, a)}, {}); }, false},
        {"the route's own net joined to copper the push left",
         [&](double y) {
             Line* left = Trace(0, y, 100, y, route);
             Trace(300, y, 400, y, route);
             Replace({left}, {Copy(0, y, 300, y, route)});
         },
         true},
    };
    double y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine().BeginOperation(1);
        Engine().routeNet = route->GetIndex();
        c.push(y);
        EXPECT_EQ(Engine().islands.Broken(route->GetIndex()).empty(), c.kept);
        // Rows lie 200 mils apart, and the furthest copy strays 20 from its row, so net a's copper
        // in one case cannot touch that of the next.
        y += 200;
    }
}

}  // namespace pushislandstest
