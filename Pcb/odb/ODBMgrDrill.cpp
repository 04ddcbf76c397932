// A drill layer of the job: the holes of the pads and vias whose styles run exactly from the
// record's start layer to its end layer.
#define ZASSERT_SOURCE "Pcb/ODBMgr"
#include <set>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PatternGraphics.h"
#include "Pcb/odb/ODBMgr.h"
#include "cmn/database/Locator.h"
#include "gen/Assert.h"

namespace {

// The names of the styles in use, with a hole, whose span is exactly first to last.
std::set<std::string> SpanningStyles(StyleMgr& styles, int32_t first, int32_t last) {
    // Styles are gathered by name first, so that each pad or via later needs only a set lookup
    // instead of its own span comparison. An empty set is a normal result and leaves that kind of
    // object without holes.
    std::set<std::string> names;
    for (SetObj* member = styles.First(); member != nullptr; member = styles.Next()) {
        auto* style = dynamic_cast<PadViaStyle*>(member);
        if (style == nullptr || !style->IsInUse() || style->GetHoleDiameter() <= 0) {
            continue;
        }
        int32_t start = 0;
        int32_t end = 0;
        style->GetSpan(start, end);
        // Both ends must match: a style that runs from layer 1 to 4 is not taken by a record for
        // layers 1 to 2, nor by one that names the same pair in reverse.
        if (start == first && end == last) {
            names.insert(style->GetNameString());
        }
    }
    return names;
}

}  // namespace

// Fills the shared symbol table and feature text through AddDrillHole, then hands both to
// WriteFeaturesFile. The reset comes first because the hole records refer to symbols by their
// index in this file's table.
bool ODBMgr::WriteDrillLayerFeatures() {
    ResetSymbolTable();
    PcbLayerMgr* layers = design_.GetPcbLayerMgr();
    const PcbLayer* start = layers->FindByName(current_->GetStartLayer());
    const PcbLayer* end = layers->FindByName(current_->GetEndLayer());
    // Without both layers there is no span: the layer's features file stays empty.
    if (start == nullptr || end == nullptr) {
        ZASSERT_FAILED();
        return WriteFeaturesFile();
    }
    // Pad and via styles come from separate managers and stay in separate sets, so a pad style
    // cannot let in a via whose style happens to have the same name.
    const std::set<std::string> padStyles =
        SpanningStyles(design_.GetPadStyles(), start->GetNumber(), end->GetNumber());
    const std::set<std::string> viaStyles =
        SpanningStyles(design_.GetViaStyles(), start->GetNumber(), end->GetNumber());
    auto holeOf = [&](const PadVia& pad, const std::set<std::string>& names) {
        const PadViaStyle* style = pad.GetStyle();
        if (style == nullptr) {
            return;
        }
        const bool plated = pad.GetStylePlated() != 0;
        // The two flags work independently: with only platedHoles set, a non-plated hole is
        // dropped, and with both off the file gets no holes.
        const bool included = (current_->platedHoles && plated) || (current_->nonPlatedHoles && !plated);
        if (included && names.count(style->GetNameString()) != 0) {
            AddDrillHole(pad);
        }
    };
    const PcbLayer* multi = layers->GetPcbLayer(PcbLayerMgr::kMultiLayer);
    if (multi != nullptr && multi->GetLocator() != nullptr) {
        multi->GetLocator()->GetTree().ForEachObject([&](DrawObj* object) {
            switch (object->GetKind()) {
                case ObjKind::kPad:
                    holeOf(static_cast<const PadVia&>(*object), padStyles);
                    break;
                case ObjKind::kVia:
                    holeOf(static_cast<const PadVia&>(*object), viaStyles);
                    break;
                case ObjKind::kPattern: {
                    const PatternGraphics* graphics =
                        static_cast<const Pattern&>(*object).GetCurrentGraphics();
                    if (graphics == nullptr) {
                        break;
                    }
                    // A pattern keeps its pads apart from its other graphics, so both lists are
                    // walked: pads are tested against the pad styles, and vias among the items
                    // against the via styles.
                    for (const PadVia* pad : graphics->Pads()) {
                        if (pad->GetKind() != ObjKind::kPad) {
                            ZASSERT_FAILED();
                            continue;
                        }
                        holeOf(*pad, padStyles);
                    }
                    for (const DrawObj* item : graphics->Items()) {
                        if (item->GetKind() == ObjKind::kVia) {
                            holeOf(static_cast<const PadVia&>(*item), viaStyles);
                        }
                    }
                    break;
                }
                default:
                    break;
            }
        });
    }
    return WriteFeaturesFile();
}

void ODBMgr::AddDrillHole(const PadVia& pad) {
    // The hole's own position is used, and a 10 mil hole becomes a pad record with symbol "r10.0".
    // Holes of equal diameter share one symbol.
    AddPadFeature(pad.GetHolePosition(), SymbolFor("r", pad.GetHoleDiameter()));
}
