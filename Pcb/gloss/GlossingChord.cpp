// The clear chord search: the obstacles around a chord and its existing position, and the
// bisection on the grid toward the unblocked chord nearest to the ideal one.
#define ZASSERT_SOURCE "Pcb/GlossingUtils"
#include "Pcb/gloss/GlossingUtils.h"

#include "cmn/drawobjects/Line.h"
#include "gen/Assert.h"

namespace GlossingUtils {

bool FindClearChord(const Line& reference, const AppPoint& p1, const AppPoint& p2,
                    const AppPoint& q1, const AppPoint& q2, AppPoint& outStart,
                    AppPoint& outEnd) {
    return false;
}
void CollectObstacles(const Line& reference, const AppPoint& a1, const AppPoint& a2,
                      const AppPoint& b1, const AppPoint& b2, std::vector<const Shape*>& out) {}
bool IsPathBlocked(const std::vector<const Shape*>& obstacles, const AppPoint& p,
                   const AppPoint& q) {
    return false;
}
bool MidChord(const AppPoint& p1, const AppPoint& p2, const AppPoint& q1, const AppPoint& q2,
              AppPoint& out1, AppPoint& out2) {
    return false;
}
bool BisectChord(const std::vector<const Shape*>& obstacles, const AppPoint& p1,
                 const AppPoint& p2, const AppPoint& q1, const AppPoint& q2, AppPoint& outStart,
                 AppPoint& outEnd) {
    return false;
}

}  // namespace GlossingUtils
