// What the schematic option pages share.
#define ZASSERT_SOURCE "Sch/OptionsGenPage"
#include "Sch/options/SchOptionPageSupport.h"

#include "Sch/document/SchDesign.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Locator.h"
#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/Tool.h"

namespace {

constexpr int32_t kSelectToolKind = 1;  // the selection tool

}  // namespace

int32_t CurrentSheetNumber() {
    SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    Sheet* sheet = sheets != nullptr ? sheets->GetCurrentSheet() : nullptr;
    return sheet != nullptr ? sheet->GetNumber() : -1;
}

Tool* ActiveSelectTool() {
    Tool* tool = CurrentDesign != nullptr ? CurrentDesign->GetCurrentTool() : nullptr;
    return tool != nullptr && tool->GetKind() == kSelectToolKind ? tool : nullptr;
}

void ClearCurrentSelection() {
    if (Tool* tool = ActiveSelectTool()) {
        GetDesignHooks().ClearSelection(tool);
    }
}

void RefileObjects(const std::vector<DrawObj*>& objects, int32_t shownSheet, bool drawing) {
    SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    if (sheets == nullptr) {
        return;
    }
    for (DrawObj* object : objects) {
        Sheet* sheet = sheets->GetSheet(object->GetLayer());
        Locator* index = sheet != nullptr ? sheet->GetLocator() : nullptr;
        if (index != nullptr && index->Remove(object)) {
            object->UpdateBounds();
            index->Insert(object);
        } else {
            object->UpdateBounds();
        }
        if (drawing && object->GetLayer() == shownSheet) {
            object->Draw(0, 0);
        }
    }
}
