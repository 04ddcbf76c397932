// The generated board's tables and design view.
#include "bench/GeneratedDocObjects.h"

#include <memory>
#include <vector>

#include "Pcb/docobjects/DesignView.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/drill/DrillSym.h"
#include "Pcb/drill/DrillSymTbl.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/docobjects/NoteDrawTbl.h"
#include "cmn/text/MorvText.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/BitArray.h"

namespace boardgen {

namespace {

// Puts a notes, a revision and a drill table side by side near the top of a generated board, and a
// design view below them. Each object is built, a table is positioned by Lay, and Place then sets
// the layer and hands ownership to the board. Drill symbols are assigned before the drill table is
// built. Distances are written in mils from the workspace edges and converted by Mil. The first
// failure ends the work with *error set, and objects placed before it stay on the board.
int32_t Mil(double mils) {
    return MilsToUnits(mils);
}

bool Place(PcbDesign& design, std::unique_ptr<DrawObj> obj, std::string* error) {
    obj->SetLayer(PcbLayerMgr::kTopAssy);
    obj->UpdateBounds();
    // The layer is read back, so an object that did not take the assembly layer fails in the same
    // way as one the net manager refuses. On failure obj still owns the object and deletes it.
    if (obj->GetLayer() != PcbLayerMgr::kTopAssy || !design.GetPcbNetMgr()->AddObject(obj.get())) {
        *error = "a documentation object could not be placed";
        return false;
    }
    // The board holds the object from here on; without the release it would be destroyed on return
    // while still registered.
    obj.release();
    return true;
}

// Every hole size of the board's pad and via styles gets a drill symbol, so that the drill
// table lists them all and the board opens without a hole left out of it.
void AssignDrillSymbols(PcbDesign& design) {
    DrillSymMgr* symbols = design.GetDrillSymMgr();
    int32_t next = 1;
    for (StyleMgr* styles : {&design.GetPadStyles(), &design.GetViaStyles()}) {
        for (int32_t i = 0; i <= styles->GetCount(); ++i) {
            const auto* style = dynamic_cast<const PadViaStyle*>(styles->GetByIndex(static_cast<uint16_t>(i)));
            // dynamic_cast yields null for a null entry as well as for a style of another type, so
            // both are skipped here along with styles that have no hole.
            if (style == nullptr || style->GetHoleDiameter() == 0) {
                continue;
            }
            const uint8_t plated = style->IsPlated() ? 1 : 0;
            // Pad and via styles share one set of symbols, so a diameter used by both gets a
            // single symbol. The same diameter plated and unplated counts as two holes.
            if (symbols->FindSymbol(style->GetHoleDiameter(), plated) != nullptr) {
                continue;
            }
            while (next < symbols->GetCount() && symbols->GetSymbol(next) != nullptr &&
                   symbols->GetSymbol(next)->IsAssigned()) {
                ++next;
            }
            symbols->SetSymbolHole(static_cast<int16_t>(next), style->GetHoleDiameter(), plated);
        }
    }
}

// The table's title and style, its origin moved to the point.
void Lay(DrawTable& table, const char* title, const AppPoint& at, int32_t lineWidth) {
    table.lineWidth = lineWidth;
    const AppPoint& origin = table.GetOrigin();
    // Translate takes a shift, not a target: with the origin at (100, 100) and the point at (300,
    // 50) the shift is (200, -50).
    table.Translate(AppPoint(at.x - origin.x, at.y - origin.y), 0);
    table.title = title;
    table.SetTextStyleIndex(0);
    table.BuildPlaceholder();
}

}  // namespace

bool AddTablesAndDesignView(PcbDesign& design, std::string* error) {
    const AppRect& workspace = design.GetPcbLayerMgr()->GetWorkspace();
    const int32_t left = workspace.left + Mil(200);
    const int32_t top = workspace.top - Mil(1500);

    auto notes = std::make_unique<NoteDrawTbl>(0);
    notes->tableType = DrawTable::kNoteTable;
    notes->ascending = 0;
    notes->wrapWidth = 60;
    Lay(*notes, "Notes", AppPoint(left, top), Mil(10));
    if (!Place(design, std::move(notes), error)) {
        return false;
    }

    auto revisions = std::make_unique<NoteDrawTbl>(1);
    revisions->tableType = DrawTable::kRevisionNoteTable;
    Lay(*revisions, "Revisions", AppPoint(left + Mil(2500), top), Mil(12));
    if (!Place(design, std::move(revisions), error)) {
        return false;
    }

    AssignDrillSymbols(design);
    auto drill = std::make_unique<DrillSymTbl>();
    drill->tableType = DrawTable::kDrillTable;
    drill->unit = DrillSymTbl::kMillimetres;
    drill->precision = 2;
    // The hole lines are handed over empty; the user column is the only content given here.
    std::vector<DrillSymTbl::HoleLine> holes;
    std::vector<DrillSymTbl::UserColumn> columns = {{"Finish", {"gold", "tin"}, 12}};
    drill->SetContents(holes, columns);
    Lay(*drill, "Holes", AppPoint(left + Mil(5000), top), Mil(10));
    if (!Place(design, std::move(drill), error)) {
        return false;
    }

    MorvelText title(0);
    title.SetText("Corner view");
    MorvelText caption(0);
    caption.SetText("top copper and silkscreen, 1:2");
    BitArray layers(DesignView::kLayerBits);
    // The bits need their storage before Set can be used, and making it can fail.
    if (!layers.Allocate()) {
        *error = "the design view's layers could not be made";
        return false;
    }
    layers.Set(PcbLayerMgr::kTop);
    layers.Set(PcbLayerMgr::kTopSilk);
    // The region starts at the workspace's lower left corner and measures 2000 by 1500 mil. The
    // view's 0.5 below agrees with the caption's 1:2.
    const AppRect region(AppRect::kCorners, workspace.left, workspace.bottom,
                         workspace.left + Mil(2000), workspace.bottom + Mil(1500));
    auto view = std::make_unique<DesignView>(AppPoint(left, top - Mil(2500)), 0, 0.5, 0, &title,
                                             &caption, region, layers);
    return Place(design, std::move(view), error);
}

}  // namespace boardgen
