// The schematic status line's sheet controls and fixed widths.
#define ZASSERT_SOURCE "Sch/SchStatusLine"

#include "Sch/frame/SchStatusLine.h"

#include <memory>
#include <vector>

#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/MessageQueue.h"

namespace {

constexpr uint32_t kMacroNextSheet = 7037;
constexpr uint32_t kMacroPreviousSheet = 7038;
constexpr uint32_t kThinWidthText = 15510;
constexpr uint32_t kWideWidthText = 15511;
constexpr int32_t kWidthTextSize = 36;
constexpr uint32_t kSheetAreaColour = 0xFFFFFF;
// Sheet names as the list shows them, and the field's text as it is compared.
constexpr size_t kSheetNameLimit = 31;
constexpr size_t kFieldTextLimit = 30;

// Gives null without a design and also when the design's layer manager is not a sheet manager, so
// callers have one case to test.
SheetMgr* CurrentSheets() {
    Design* design = CurrentDesign;
    return design != nullptr ? dynamic_cast<SheetMgr*>(design->layerMgr) : nullptr;
}

std::string ListedName(const Sheet& sheet) {
    return sheet.GetNameString().substr(0, kSheetNameLimit);
}

bool IsToolActive() {
    return CurrentDesign != nullptr && CurrentDesign->IsCurrentToolActive();
}

}  // namespace

// The base paints first, so the sheet area's white is applied last.
void SchStatusLine::Refresh() {
    StatusLine::Refresh();
    PaintLamp(kLayerSwatchId, kSheetAreaColour);
}

void SchStatusLine::FillWidthList() {
    StatusLine::FillWidthList();
    plat::ComboBox* box = Combo(kWidthId);
    if (box == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Inserting at rows 0 and 1 pushes the base's widths down by two. ApplyWidthSelection relies
    // on these places: row 0 is thin, row 1 is wide.
    int32_t row = 0;
    for (const uint32_t id : {kThinWidthText, kWideWidthText}) {
        char text[kWidthTextSize] = {};
        if (!LoadStringToBuffer(id, text, sizeof text)) {
            ZASSERT_FAILED();
        }
        // The row is inserted even when its text could not be loaded, because leaving it out would
        // shift every later row.
        box->InsertString(row++, text);
    }
}

void SchStatusLine::FillSheetList(plat::ComboBox* box) {
    if (box == nullptr || CurrentDesign == nullptr) {
        return;
    }
    // Emptied before the sheet manager is looked up, so a failure leaves an empty list and not the
    // sheets of an earlier design.
    box->ResetContent();
    SheetMgr* sheets = CurrentSheets();
    if (sheets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Without a current sheet the list is filled and nothing is selected.
    Sheet* current = sheets->GetCurrentSheet();
    if (current == nullptr) {
        ZASSERT_FAILED();
    }
    int32_t selected = -1;
    // Empty positions and unnamed sheets are skipped, so rows and positions differ: sheets at 1
    // and 3 fill two rows. That is why the row to select is taken from AddString and not worked
    // out from the index.
    for (int32_t index = 1; index <= SheetMgr::kMaxSheet; ++index) {
        Sheet* sheet = sheets->SheetAt(index);
        if (sheet == nullptr) {
            continue;
        }
        const std::string name = ListedName(*sheet);
        if (name.empty()) {
            continue;
        }
        const int32_t row = box->AddString(name);
        if (current != nullptr && sheet->GetNumber() == current->GetNumber()) {
            selected = row;
        }
    }
    if (selected >= 0) {
        box->SetCurSel(selected);
    }
}

// Does the least work that brings the field up to date: nothing when the text already matches, a
// new selection when the name is listed, and a full refill when it is not, as after a sheet was
// added or renamed.
void SchStatusLine::SyncSheetList(plat::ComboBox* box) {
    SheetMgr* sheets = CurrentSheets();
    if (box == nullptr || CurrentDesign == nullptr || sheets == nullptr) {
        return;
    }
    Sheet* current = sheets->GetCurrentSheet();
    if (current == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const std::string name = ListedName(*current);
    if (name == box->Text().substr(0, kFieldTextLimit)) {
        return;
    }
    const int32_t row = box->FindStringExact(-1, name);
    if (row >= 0) {
        box->SetCurSel(row);
    } else {
        FillSheetList(box);
    }
}

// Refilled each time the box gets the focus, so the user picks from the sheets as they are now.
void SchStatusLine::OnLayerBoxFocus(plat::ComboBox* box) {
    FillSheetList(box);
}

void SchStatusLine::UpdateLayerBox(plat::ComboBox* box) {
    SyncSheetList(box);
}

// The sheet is identified by its name, so the row is ignored. The name travels as a shared block
// of its bytes, with no ending zero added. While a tool is active nothing is sent, but the focus
// still returns to the view.
void SchStatusLine::OnLayerBoxSelect(int32_t, const std::string& text) {
    plat::Window* frame = MainWindow();
    if (frame != nullptr && !IsToolActive()) {
        auto bytes = std::make_shared<const std::vector<uint8_t>>(text.begin(), text.end());
        plat::TheMessageQueue().Send(frame->Id(), kMsgChooseSheet, 0, 0, std::move(bytes));
    }
    FocusView();
}

void SchStatusLine::OnLayerSwatchClick() {
    if (IsToolActive()) {
        return;
    }
    if (plat::Window* frame = MainWindow()) {
        // Posted and not sent, so this click handler finishes before the frame acts on the
        // message.
        frame->Post(kMsgSheetsDialog);
    }
    FocusView();
}

// Up means towards the start of the display order, hence 1 for previous; down sends 0 for next.
void SchStatusLine::OnLayerSpinUp() {
    PostStep(kMsgStepSheet, 1, kMacroPreviousSheet);
}

void SchStatusLine::OnLayerSpinDown() {
    PostStep(kMsgStepSheet, 0, kMacroNextSheet);
}

void SchStatusLine::ApplyWidthSelection() {
    const int32_t index = TakeChosenWidth();
    plat::ComboBox* box = Combo(kWidthId);
    // A negative index means that no width was chosen; nothing is posted and the focus stays where
    // it is.
    if (index < 0 || box == nullptr) {
        return;
    }
    int32_t width = 0;
    switch (index) {
        case 0:
            width = kThinWidth;
            break;
        case 1:
            width = kWideWidth;
            break;
        default:
            // Rows from 2 on are read back from their own text in the configured display unit.
            // Text that does not convert is posted as 0, whatever the conversion left in the
            // variable.
            if (!TextToUnits(box->ItemText(index).c_str(), &width,
                             ConfiguredDisplayUnit())) {
                width = 0;
            }
            break;
    }
    if (plat::Window* frame = MainWindow()) {
        frame->Post(kMsgChosenWidth, 0, width);
    }
    FocusView();
}
