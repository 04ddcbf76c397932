// The generated board's patterns.
#include "bench/generators/GeneratedParts.h"

#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/util/MorvelLibUnits.h"

namespace boardgen {

std::unique_ptr<Pattern> MakePattern(const PatternShape& shape, int16_t component,
                                     const PadViaStyle& style, const AppPoint& at,
                                     const char* refDes) {
    auto pattern = std::make_unique<Pattern>(component);
    pattern->EnsureCurrentGraphics();
    pattern->SetPatternName(shape.name);
    // The pad number runs on across the rows, and each row is filled towards higher x. DIP8 has
    // pads 1 to 4 in row 0 and 5 to 8 in the row 300 mils above, with pad 5 over pad 1.
    int16_t number = 1;
    for (int32_t row = 0; row < shape.rows; ++row) {
        for (int32_t i = 0; i < shape.padsPerRow; ++i, ++number) {
            const AppPoint p(at.x + MilsToUnits(shape.pitchMils) * i,
                             at.y + MilsToUnits(shape.rowGapMils) * row);
            pattern->AddPad(
                new PadVia(ObjKind::kPad, static_cast<uint16_t>(style.GetIndex()), p, number));
        }
    }
    // There is one gap fewer than there are pads: DIP8 spans 100 * 3 = 300 mils, and its line is
    // 400 mils long with 50 added at each end.
    const int32_t width = MilsToUnits(shape.pitchMils) * (shape.padsPerRow - 1);
    Line* outline = Line::LineFromCoords(at.x - MilsToUnits(50), at.y - MilsToUnits(60),
                                         at.x + width + MilsToUnits(50), at.y - MilsToUnits(60),
                                         MilsToUnits(8), 0);
    outline->SetLayer(PcbLayerMgr::kTopSilk);
    pattern->AddItem(outline);
    pattern->AddItem(new RefPoint(at));
    pattern->SetRefDesAttr(refDes);
    pattern->SetCompTypeAttr(shape.component);
    pattern->SetValueAttr("GEN");
    pattern->UpdateBounds();
    return pattern;
}

}  // namespace boardgen
