// The pair test's finding.
#define ZASSERT_SOURCE "Pcb/DrcMgr"
#include "Pcb/drc/DrcViolation.h"

#include "cmn/util/MorvelLibGeom.h"

// Records one finding in a reusable object by overwriting its fields; a null reason becomes an
// empty string, and the edge indexes must be fetched before another polygon gap is measured.
void DrcViolation::Set(DrawObj* firstObject, DrawObj* secondObject, int32_t violationKind,
                       int32_t onLayer, int32_t requiredGap, int32_t actualGap,
                       const char* why) {
    first = firstObject;
    second = secondObject;
    kind = violationKind;
    layer = onLayer;
    required = requiredGap;
    actual = actualGap;
    explanation = why != nullptr ? why : "";
    LastClearanceEdges(firstEdge, secondEdge);
}
