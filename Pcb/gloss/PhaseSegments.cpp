// Direction codes and segment copies of the glossing phases.
#include "Pcb/gloss/PhaseSegments.h"

#include <algorithm>

#include "Pcb/gloss/GlossingUtils.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/Ortho45Utils.h"

namespace PhaseSegments {

// Supplies the direction arithmetic by which the phases classify corners, and the copy and replace
// steps by which they change a trace. A phase makes its copies first and passes them to Replace,
// which owns them until the swap.
int32_t DirectionOf(const Line& line) {
    return Ortho45Line(line.StartPoint(), line.EndPoint()).GetDirection();
}

int32_t Turn(int32_t direction, int32_t steps) {
    // The remainder of a negative number is negative in C++, hence the added 8: direction 0 turned
    // by -1 gives 7.
    return ((direction + steps) % 8 + 8) % 8;
}

int32_t TurnBetween(int32_t from, int32_t to) {
    return ((to - from) % 8 + 8) % 8;
}

Line* CopyBetween(const Line& prototype, const AppPoint& from, const AppPoint& to) {
    DrawObj* copy = prototype.Clone();
    auto* line = dynamic_cast<Line*>(copy);
    if (line == nullptr) {
        delete copy;
        return nullptr;
    }
    // -1 keeps the prototype's width.
    line->SetPoints(from, to, -1);
    return line;
}

bool Replace(GlossingChain& chain, const std::vector<Line*>& oldSegments,
             const std::vector<Line*>& newSegments) {
    // An empty list holds no null and goes on to ReplaceInChain as a plain removal.
    if (std::find(newSegments.begin(), newSegments.end(), nullptr) != newSegments.end()) {
        for (Line* line : newSegments) {
            delete line;
        }
        return false;
    }
    GlossingUtils::ReplaceInChain(chain, oldSegments, newSegments);
    return true;
}

}  // namespace PhaseSegments
