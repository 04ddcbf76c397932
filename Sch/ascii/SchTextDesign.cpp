// The design-level settings of a schematic read from a text design file.
#define ZASSERT_SOURCE "Sch/SchTextDesign"
#include "Sch/ascii/SchTextDesign.h"

#include <memory>

#include "Sch/document/SchDesign.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/view/GridMngr.h"
#include "etc/ascii/AsciiLists.h"
#include "etc/ascii/TextImportState.h"
#include "etc/ascii/TextReportDefinitionBuilder.h"
#include "etc/ascii/TextWorkspaceBuilder.h"
#include "gen/Assert.h"

bool ApplySchHeaderSizes(const TextSchHeaderSizes& sizes) {
    // All six sizes are checked before the first is stored, so a refused header leaves the design
    // exactly as it was.
    SchDesign* design = CurrentSchDesign();
    if (design == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    for (const int32_t size : {sizes.refPoint, sizes.infoPoint, sizes.junction,
                               sizes.refPointPrint, sizes.infoPointPrint, sizes.junctionPrint}) {
        // Both ends of the range are allowed, so 0 passes. The first bad size ends the check,
        // which gives one error however many are wrong.
        if (size < 0 || size > kSchTextMaxPointSize) {
            TextImportError(kSchTextPointSizeRange);
            return false;
        }
    }
    design->refPointSize = sizes.refPoint;
    design->infoPointSize = sizes.infoPoint;
    design->junctionSize = sizes.junction;
    design->refPointPrintSize = sizes.refPointPrint;
    design->infoPointPrintSize = sizes.infoPointPrint;
    design->junctionPrintSize = sizes.junctionPrint;
    return true;
}

void ApplySchLayerState(int32_t currentSheet, bool anyDisabled) {
    SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    if (sheets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Disabled sheets are ignored with a warning, and the current sheet is still set below.
    if (anyDisabled) {
        TextImportWarning(kSchTextDisabledSheetsIgnored);
    }
    // The range is tested first, so SetCurrentSheet never sees a number outside 1 to kMaxSheet. A
    // number such as 0, or a sheet the manager refuses, falls through to the warning and sheet 1.
    if (currentSheet >= 1 && currentSheet <= SheetMgr::kMaxSheet &&
        sheets->SetCurrentSheet(currentSheet, true)) {
        return;
    }
    TextImportWarning(kSchTextCurrentSheetUnusable, currentSheet);
    sheets->SetCurrentSheet(1, true);
}

void ApplyGridState(std::string* absoluteGrid, std::string* relativeGrid, std::string* viaGrid,
                    int32_t absolute, int32_t dotted, int32_t visible, int32_t promptForRelative) {
    // The three texts are owned before the design is looked up, so the early return frees them
    // too.
    const std::unique_ptr<std::string> ownedAbsolute(absoluteGrid);
    const std::unique_ptr<std::string> ownedRelative(relativeGrid);
    const std::unique_ptr<std::string> ownedVia(viaGrid);
    SchDesign* design = CurrentSchDesign();
    GridMngr* grids = design != nullptr ? design->gridMngr : nullptr;
    if (grids == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // A grid that was not given leaves the present one. A text the manager does not know costs a
    // warning, and the remaining settings are still applied.
    if (ownedAbsolute != nullptr && !grids->SetAbsoluteGridByText(*ownedAbsolute)) {
        TextImportWarning(kSchTextAbsoluteGridUnknown, ownedAbsolute->c_str());
    }
    if (ownedRelative != nullptr && !grids->SetRelativeGridByText(*ownedRelative)) {
        TextImportWarning(kSchTextRelativeGridUnknown, ownedRelative->c_str());
    }
    if (ownedVia != nullptr) {
        TextImportWarning(kSchTextViaGridIgnored, ownedVia->c_str());
    }
    // Any value but 0 turns a setting on.
    grids->SetAbsoluteMode(absolute != 0);
    grids->SetDotted(dotted != 0);
    grids->SetVisible(visible != 0);
    grids->SetPromptForOrigin(promptForRelative != 0);
}

void SetSchEcoRecording(int32_t on) {
    SchDesign* design = CurrentSchDesign();
    // A missing design or manager is passed over silently here, with no assertion.
    if (EcoMgr* eco = design != nullptr ? design->ecoMgr : nullptr) {
        eco->SetLogging(on != 0, false);
    }
}

void IgnoreSchRuleCheckState() {
    TextImportWarning(kSchTextRuleCheckStateIgnored);
}

void SetSchCurrentTextStyle(std::string* name) {
    const std::unique_ptr<std::string> owned(name);
    SchDesign* design = CurrentSchDesign();
    // Without a name or a design the current style stays, and the name is freed either way.
    if (owned == nullptr || design == nullptr) {
        return;
    }
    // An unknown name leaves the current style.
    design->GetTextStyles().SetCurrentByName(owned->c_str());
}

bool ApplySchPrintSettings(TextSchPrintValues& values) {
    SchPrintMgr* print = GetSchPrintMgr(CurrentSchDesign());
    // The answer is true even without a print manager, so missing print settings do not end the
    // read.
    if (print == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    // The listed sheets print, no other; a number that names no sheet is passed over.
    print->SetAllSheetFlags(0);
    // The flags are already cleared at this point, so an absent list leaves no sheet marked for
    // printing.
    if (values.sheets == nullptr) {
        return true;
    }
    // PopFirst gives null once the list is empty, which ends the loop. Each number is freed at the
    // end of its pass.
    while (std::unique_ptr<int32_t> number = values.sheets->PopFirst()) {
        if (*number >= SchPrintMgr::kFirstSheet && *number <= SchPrintMgr::kLastSheet) {
            print->SetSheetFlag(*number, 1);
        }
    }
    return true;
}

void SetSchReportSettings(int32_t style, int32_t destination, AppPoint* point) {
    SchDesign* design = CurrentSchDesign();
    // A missing design is passed on as a null manager and not handled here, so the point reaches
    // the shared function in every case.
    ApplyTextReportSettings(design != nullptr ? design->reportMgr : nullptr, style, destination,
                            point);
}

bool SetSchWorkspaceSize(int32_t width, int32_t height) {
    SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    if (sheets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return SetTextWorkspaceSize(*design, *sheets, width, height);
}

bool ApplySchGlobalAttrs(TextObjectList* attributes) {
    const std::unique_ptr<TextObjectList> owned(attributes);
    // Only a block that is there replaces the list: the netlist's block stays when the design
    // block has none.
    if (owned == nullptr) {
        return true;
    }
    SchDesign* design = CurrentSchDesign();
    if (design == nullptr || !design->HasAttrMgr()) {
        ZASSERT_FAILED();
        return false;
    }
    AttrMgr* manager = design->GetAttrMgr();
    // The old attributes go only after the checks above, so a failure keeps them. The list is
    // replaced and not merged: a block that is present but empty leaves the design with none.
    manager->Clear(true);
    while (owned != nullptr && !owned->Empty()) {
        std::unique_ptr<DrawObj> item = owned->PopFirst();
        // Attributes are released to the manager. An item of another kind stays with its
        // unique_ptr and is freed at the end of the pass.
        if (item->GetKind() == ObjKind::kAttr) {
            manager->Add(static_cast<Attr*>(item.release()));
        }
    }
    return true;
}
