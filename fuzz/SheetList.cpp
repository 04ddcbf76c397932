// The sheet list of the command line and of the main frame's print message: the bytes as the
// list, split at commas and matched against a design's sheets, two of whose names differ in
// case alone. The names kept are never empty and never more than the limit, and every sheet a
// name picks bears that name.
#include <strings.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/print/SchProut.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "fuzz/SchematicScene.h"

namespace {

struct ListScene {
    ListScene() {
        CurrentDesign = &design;
        if (!design.OnNewDocument()) {
            std::abort();
        }
        SheetMgr& sheets = *design.GetSheetMgr();
        int32_t number = 2;
        for (const char* name : {"A", "B", "Power", "power", "Sheet 5", ""}) {
            auto* sheet = new Sheet(number++);
            sheet->Open(sheets.GetWorkspace(), name);
            if (!sheets.AddSheet(sheet)) {
                delete sheet;
            }
        }
    }
    SchDesign design;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::SchematicScene scene;
    static ListScene list;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool tooMany = false;
    const std::vector<std::string> names =
        SplitSheetList(text, SchPrintOutputDlg::kMaxListedNames, tooMany);
    if (names.size() > SchPrintOutputDlg::kMaxListedNames) {
        std::abort();
    }
    SheetMgr& sheets = *list.design.GetSheetMgr();
    for (const std::string& name : names) {
        if (name.empty() || name.find(',') != std::string::npos) {
            std::abort();
        }
        for (Sheet* sheet : SheetsNamed(sheets, name)) {
            if (sheet->GetNumber() < 1 || strcasecmp(sheet->NameText(), name.c_str()) != 0) {
                std::abort();
            }
        }
    }
    return 0;
}
