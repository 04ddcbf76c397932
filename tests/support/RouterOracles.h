// Oracles for the point-to-point router's tests: judgements of its answers made without the
// router's own geometry.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/ViolationDetector.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/drawobjects/Line.h"
#include "gen/AppPoint.h"

namespace routeroracles {

// The route through the points, laid as lines of the width on the layer in the net (kept off the
// board), judged by the design rule checks' violation detector against every object of the
// board: empty when each segment keeps the rule clearance to every other net. Zero-length
// segments are skipped; a route of one point is judged as a dot of the width.
inline std::vector<ViolationDetector::Violation> PathViolations(PcbDesign& design,
                                                                const std::vector<AppPoint>& points,
                                                                int32_t width, int16_t layer,
                                                                int32_t net) {
    std::vector<std::unique_ptr<Line>> lines;
    for (size_t i = 0; i < points.size(); ++i) {
        const AppPoint& from = points[i];
        const AppPoint& to = i + 1 < points.size() ? points[i + 1] : points[i];
        if (i + 1 < points.size() ? from == to : points.size() > 1) {
            continue;
        }
        Line* line = Line::LineFromPoints(from, to, width, Line::kPenContinuous);
        line->SetLayer(layer);
        line->SetNetIndex(net);
        line->UpdateBounds();
        lines.emplace_back(line);
    }
    std::vector<DrawObj*> segments;
    for (const auto& line : lines) {
        segments.push_back(line.get());
    }
    auto* rules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
    const int32_t margin = rules != nullptr ? rules->GetMaxClearance() : 0;
    std::vector<ViolationDetector::Violation> found;
    ViolationDetector().Detect(design, segments, margin, found);
    return found;
}

}  // namespace routeroracles
