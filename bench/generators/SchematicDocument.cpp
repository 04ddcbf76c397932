// Opening a schematic document for the benches.
#include "bench/generators/SchematicDocument.h"

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/shell/ContextMgr.h"

namespace schgen {
namespace {

// Fills a new design that the caller has already made current, since the netlist manager is then
// looked up through CurrentSchNetMgr(). The first step refused puts its reason in error and leaves
// the design half built, for the caller to drop.
bool OpenSchematicSheets(SchDesign& design, int32_t count, std::string* error) {
    if (count < 1 || count > 999) {
        *error = "sheets must be 1 to 999";
        return false;
    }
    if (!design.OnNewDocument()) {
        *error = "a new schematic design could not be made";
        return false;
    }
    if (CurrentSchNetMgr() == nullptr) {
        *error = "the design has no schematic netlist manager";
        return false;
    }
    SheetMgr& sheets = *design.GetSheetMgr();
    // 60,000 mil times 2540 is 152,400,000, which fits an int32_t.
    constexpr int32_t kSide = SchematicDocument::kSideMil * 2540;
    if (!sheets.SetWorkspace(AppRect(AppRect::kCorners, 0, 0, kSide, kSide))) {
        *error = "the workspace was refused";
        return false;
    }
    for (int32_t n = 1; n <= count; ++n) {
        // A sheet the design already holds under this number is kept; only the missing numbers are
        // made.
        if (sheets.GetSheet(n) != nullptr) {
            continue;
        }
        auto* sheet = new Sheet(n);
        if (!sheet->Open(sheets.GetWorkspace(), ("Sheet" + std::to_string(n)).c_str()) ||
            !sheets.AddSheet(sheet)) {
            // The sheet is still this function's own until AddSheet accepts it, so a refusal by
            // either call frees it here.
            delete sheet;
            *error = "sheet " + std::to_string(n) + " was refused";
            return false;
        }
    }
    return true;
}

}  // namespace

SchematicDocument::SchematicDocument() = default;

SchematicDocument::~SchematicDocument() {
    if (design_ != nullptr) {
        // The design is made current again before it goes, as another may have been made current
        // since. Documents open together must go in the reverse of the order they were opened,
        // because previousDesign_ is a plain pointer.
        CurrentDesign = design_.get();
        design_.reset();
    }
    CurrentDesign = previousDesign_;
}

SchNetMgr& SchematicDocument::NetMgr() {
    return *design_->GetSchNetMgr();
}

std::unique_ptr<SchematicDocument> SchematicDocument::Open(int32_t sheets, std::string* error) {
    std::unique_ptr<SchematicDocument> made(new SchematicDocument());
    // Saved before the new design takes its place, so that a failed Open, which destroys the
    // document on return, also puts the earlier design back.
    made->previousDesign_ = CurrentDesign;
    made->design_ = std::make_unique<SchDesign>();
    CurrentDesign = made->design_.get();
    if (!OpenSchematicSheets(*made->design_, sheets, error)) {
        return nullptr;
    }
    return made;
}

}  // namespace schgen
