// The rubber-band figures of the schematic tools bench: a move of many symbols dragging the
// wires attached to their pins, timed per wire end and step.
#pragma once

#include <cstdint>

class SchDesign;

namespace schbench {

struct RubberFigures {
    int32_t symbols = 0;
    int64_t wireEnds = 0;
    int32_t steps = 0;
    double ms = 0;
    double usPerEndStep = 0;
    uint64_t digest = 0;
    bool ok = true;
};

// The first symbols of the design (at most the count) and their pins selected, every pin's net
// stretching its wires, the steps each moving every pin by one grid step, then cancelled: the
// best of the runs. The digest covers the stretched wires' ends after the last step.
RubberFigures MeasureRubberBands(SchDesign& design, int32_t symbols, int32_t steps, int32_t runs);

// One line of the figures beside the goal of 0.5 us per wire end and step.
void PrintRubberBands(const char* label, const RubberFigures& figures);

}  // namespace schbench
