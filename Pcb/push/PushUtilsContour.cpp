// Contours of pushed chains: the pusher's clearance outline, where the chain's ends meet it,
// and the new segments that hug the outline or cut the chain back to it.
#define ZASSERT_SOURCE "Pcb/PushUtils"
#include "Pcb/push/PushUtils.h"

#include "cmn/geometry/AppPoly.h"

namespace PushUtils {

int32_t ComputeContour(const std::vector<DrawObj*>& /*pusher*/,
                       const std::vector<DrawObj*>& /*pushed*/, int32_t /*mode*/,
                       bool /*directPath*/, ViolationDetector* /*detector*/,
                       std::vector<DrawObj*>& oldSegments, std::vector<DrawObj*>& newSegments,
                       int32_t& side, std::vector<DrawObj*>& blockers, bool& farEndInside) {
    oldSegments.clear();
    newSegments.clear();
    blockers.clear();
    side = -1;
    farEndInside = false;
    return kContourNoCrossing;
}

void EndCrossing(const DrawObj* /*endObject*/, int32_t /*endIndex*/, int32_t /*code*/,
                 const AppPoly& /*outline*/, Crossing& crossing) {
    crossing = Crossing{};
}

bool EndsFree(const std::vector<DrawObj*>& /*chain*/, const std::vector<int32_t>& /*codes*/,
              const Crossing& /*first*/, const Crossing& /*last*/) {
    return false;
}

bool CutBackPath(const std::vector<DrawObj*>& /*chain*/, const std::vector<int32_t>& /*codes*/,
                 const Crossing& /*first*/, const Crossing& /*last*/,
                 std::vector<DrawObj*>& /*oldSegments*/, std::vector<DrawObj*>& /*newSegments*/) {
    return false;
}

void JoinEnd(DrawObj* /*endObject*/, int32_t /*endIndex*/, int32_t /*code*/,
             const Crossing& /*crossing*/, int32_t /*width*/, std::vector<DrawObj*>& /*oldSegments*/,
             std::vector<DrawObj*>& /*newSegments*/) {}

bool OutlinePath(const AppPoly& /*outline*/, const Crossing& /*first*/, const Crossing& /*last*/,
                 const Crossing& /*reference*/, int32_t /*mode*/, bool /*allowEmpty*/,
                 std::vector<AppPoint>& path, int32_t& side) {
    path.clear();
    side = -1;
    return false;
}

int32_t WalkDirection(const AppPoly& /*outline*/, const Crossing& /*from*/, const Crossing& /*to*/,
                      const Crossing& /*reference*/) {
    return kWalkForward;
}

double WalkOutline(const AppPoly& /*outline*/, const Crossing& /*from*/, const Crossing& /*to*/,
                   int32_t /*direction*/, std::vector<AppPoint>& points) {
    points.clear();
    return 0.0;
}

void TidySegments(const AppPoly& /*outline*/, int32_t /*firstState*/, int32_t /*lastState*/,
                  int32_t /*side*/, std::vector<DrawObj*>& /*newSegments*/) {}

bool CheckStartSide(const AppPoly& /*outline*/, const std::vector<DrawObj*>& /*chain*/,
                    Crossing& reference) {
    reference = Crossing{};
    return false;
}

bool ChainCodes(const std::vector<DrawObj*>& /*objects*/, std::vector<int32_t>& codes) {
    codes.clear();
    return false;
}

}  // namespace PushUtils
