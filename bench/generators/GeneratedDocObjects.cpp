// The generated board's tables and design view.
#include "bench/generators/GeneratedDocObjects.h"

#include <algorithm>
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

bool Place(PcbDesign& design, std::unique_ptr<DrawObj> obj, std::string* error) {
    obj->SetLayer(PcbLayerMgr::kTopAssy);
    obj->UpdateBounds();
    if (obj->GetLayer() != PcbLayerMgr::kTopAssy || !design.GetPcbNetMgr()->AddObject(obj.get())) {
        *error = "a documentation object could not be placed";
        return false;
    }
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
            const auto* style =
                dynamic_cast<const PadViaStyle*>(styles->GetByIndex(static_cast<uint16_t>(i)));
            if (style == nullptr || style->GetHoleDiameter() == 0) {
                continue;
            }
            const uint8_t plated = style->IsPlated() ? 1 : 0;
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

// The table's title and style.
void Lay(DrawTable& table, const char* title, int32_t lineWidth) {
    table.lineWidth = lineWidth;
    table.title = title;
    table.SetTextStyleIndex(0);
    table.BuildPlaceholder();
}

// Columns beside the board, top down from the board's top: an object that would reach below the
// board's bottom starts the next column, so that the objects widen the board's extent and do
// not heighten it. Where the workspace has no room beside the board (the largest boards), the
// columns start at the workspace's top-left corner instead.
class Columns {
public:
    Columns(const AppRect& board, const AppRect& workspace)
        : board_(board),
          workspace_(workspace),
          left_(board.right + kGap),
          top_(board.top),
          right_(left_) {}

    // Moves the object's top-left corner to the next free place; false when it cannot move.
    // A table is given the room it takes once filled, as the program brings it up to date
    // after a board opens, while the board keeps it as the file would: not filled.
    bool MoveToNext(DrawObj& obj) {
        obj.UpdateBounds();
        const AppRect room = FilledBounds(obj);
        const int32_t width = room.right - room.left;
        const int32_t height = room.top - room.bottom;
        if (top_ != board_.top && top_ - height < board_.bottom) {
            left_ = right_ + kGap;
            top_ = board_.top;
        }
        if (left_ + width + kGap > workspace_.right || top_ > workspace_.top - kGap) {
            board_ = AppRect(AppRect::kCorners, workspace_.left, workspace_.bottom + kGap,
                             workspace_.left, workspace_.top - kGap);
            left_ = right_ = workspace_.left + kGap;
            top_ = board_.top;
        }
        if (!obj.Translate(AppPoint(left_ - room.left, top_ - room.top), 0)) {
            return false;
        }
        obj.UpdateBounds();
        top_ -= height + kGap;
        right_ = std::max(right_, left_ + width);
        return true;
    }

private:
    static AppRect FilledBounds(const DrawObj& obj) {
        if (dynamic_cast<const DrawTable*>(&obj) == nullptr) {
            return obj.GetBounds();
        }
        const std::unique_ptr<DrawObj> copy(obj.Clone());
        auto* table = dynamic_cast<DrawTable*>(copy.get());
        if (table == nullptr || !table->Fill()) {
            return obj.GetBounds();
        }
        table->UpdateBounds();
        const AppRect& filled = table->GetBounds();
        const AppRect& kept = obj.GetBounds();
        return AppRect(AppRect::kCorners, std::min(filled.left, kept.left),
                       std::min(filled.bottom, kept.bottom), std::max(filled.right, kept.right),
                       std::max(filled.top, kept.top));
    }

    static inline const int32_t kGap = MilsToUnits(200);
    AppRect board_;
    AppRect workspace_;
    int32_t left_;
    int32_t top_;
    int32_t right_;
};

}  // namespace

bool AddTablesAndDesignView(PcbDesign& design, std::string* error) {
    PcbLayerMgr& layerMgr = *design.GetPcbLayerMgr();
    const AppRect board = layerMgr.GetObjectsExtent(true);
    if (board.IsZero()) {
        *error = "the board has no objects to place documentation beside";
        return false;
    }
    Columns columns(board, layerMgr.GetWorkspace());

    auto notes = std::make_unique<NoteDrawTbl>(0);
    notes->tableType = DrawTable::kNoteTable;
    notes->ascending = 0;
    notes->wrapWidth = 60;
    Lay(*notes, "Notes", MilsToUnits(10));
    if (!columns.MoveToNext(*notes)) {
        *error = "a documentation object could not be moved beside the board";
        return false;
    }
    if (!Place(design, std::move(notes), error)) {
        return false;
    }

    auto revisions = std::make_unique<NoteDrawTbl>(1);
    revisions->tableType = DrawTable::kRevisionNoteTable;
    Lay(*revisions, "Revisions", MilsToUnits(12));
    if (!columns.MoveToNext(*revisions)) {
        *error = "a documentation object could not be moved beside the board";
        return false;
    }
    if (!Place(design, std::move(revisions), error)) {
        return false;
    }

    AssignDrillSymbols(design);
    auto drill = std::make_unique<DrillSymTbl>();
    drill->tableType = DrawTable::kDrillTable;
    drill->unit = DrillSymTbl::kMillimetres;
    drill->precision = 2;
    std::vector<DrillSymTbl::HoleLine> holes;
    std::vector<DrillSymTbl::UserColumn> columnsOfTable = {{"Finish", {"gold", "tin"}, 12}};
    drill->SetContents(holes, columnsOfTable);
    Lay(*drill, "Holes", MilsToUnits(10));
    if (!columns.MoveToNext(*drill)) {
        *error = "a documentation object could not be moved beside the board";
        return false;
    }
    if (!Place(design, std::move(drill), error)) {
        return false;
    }

    MorvelText title(0);
    title.SetText("Corner view");
    MorvelText caption(0);
    caption.SetText("top copper and silkscreen, 1:2");
    BitArray layers(DesignView::kLayerBits);
    if (!layers.Allocate()) {
        *error = "the design view's layers could not be made";
        return false;
    }
    layers.Set(PcbLayerMgr::kTop);
    layers.Set(PcbLayerMgr::kTopSilk);
    // The board's lower-left corner.
    const AppRect region(AppRect::kCorners, board.left, board.bottom,
                         board.left + MilsToUnits(2000), board.bottom + MilsToUnits(1500));
    auto view = std::make_unique<DesignView>(AppPoint(board.right, board.bottom), 0, 0.5, 0, &title,
                                             &caption, region, layers);
    if (!columns.MoveToNext(*view)) {
        *error = "a documentation object could not be moved beside the board";
        return false;
    }
    return Place(design, std::move(view), error);
}

}  // namespace boardgen
