// The schematic frame's private and registered messages: what the status line asks for (the
// cursor, grids, sheets, widths), the event player's steps, and what other programs may ask
// (is the viewer ready, the printer, batch printing, open and print). Data travels in the
// message's own copied block, never behind a pointer; another program reaches only the
// messages meant for it.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/frame/SchMainFrame.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/print/SchProut.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/events/EventRecordMgr.h"
#include "cmn/print/PrinterSelectionBlock.h"
#include "cmn/shell/AApp.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/StatusLine.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/Tool.h"
#include "cmn/view/ViewMgr.h"
#include "platform/framework/Application.h"
#include "platform/framework/CopyData.h"
#include "platform/framework/RegisteredMessage.h"

namespace {

constexpr uint32_t kSwitchRefusedMessage = 5502;
// Applies to each text of AppToAppMsg on its own: 255 bytes are accepted, 256 are refused.
constexpr int32_t kMaxAtomText = 255;
// Neither answer is 0, the value many handlers here return whether or not they did anything, so a
// caller can tell "not ready" from no real answer.
constexpr int64_t kReady = 1;
constexpr int64_t kNotReady = 2;

// The sum is made in 64 bits, where two 32-bit values cannot overflow, and then limited:
// 2147483000 + 1000 gives 2147483647 instead of wrapping to a negative coordinate.
int32_t AddClamped(int32_t a, int32_t b) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{a} + b, std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max()));
}

// All four edges count as inside. The y axis grows upwards, so bottom is the smaller value.
bool Contains(const GenRect& rect, const AppPoint& point) {
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.bottom &&
           point.y <= rect.top;
}

Tool* CurrentDesignTool() {
    return CurrentDesign != nullptr ? CurrentDesign->GetCurrentTool() : nullptr;
}

// After the current sheet changed: the tool takes its new sheet, every view redraws.
void AfterSheetSwitch() {
    if (Tool* tool = CurrentDesignTool()) {
        tool->OnLayersChanged();
    }
    if (TheViewMgr != nullptr) {
        TheViewMgr->RequestRedraw();
    }
}

// A block without texts and a block whose first text is empty both give an empty string, which
// OnSelectSheetByName ignores.
std::string FirstText(const plat::Message& message) {
    const std::vector<std::string> texts = plat::TextsOfBlock(message, 1);
    return texts.empty() ? std::string() : texts[0];
}

// The range is tested on the 64-bit value before it is narrowed. Narrowed first, 4294967297 would
// become 1 and pass as a valid width. Widths outside the range are dropped and the current one
// stays.
void ApplyLineWidth(int64_t width) {
    if (TheEnvironment != nullptr && width >= 1 && width <= MilsToUnits(1000)) {
        TheEnvironment->SetCurrentLineWidth(static_cast<int32_t>(width));
    }
}

}  // namespace

void SchMainFrame::MapPrivateMessages() {
    const auto nothing = [](const plat::Message&) { return int64_t{0}; };
    MapMessage(kMsgClickAtPoint, [this](const plat::Message& m) { return OnClickAtPoint(m); });
    MapMessage(kMsgNothing2262, nothing);
    MapMessage(kMsgNothing2343, nothing);
    MapMessage(kMsgSetGridText, [this](const plat::Message& m) { return OnSetGridText(m); });
    MapMessage(kMsgSetGridIndex, [this](const plat::Message& m) {
        return OnSetGridIndex(static_cast<int32_t>(m.second));
    });
    MapMessage(kMsgToggleRecording, [](const plat::Message&) {
        ToggleEventRecording();
        return int64_t{0};
    });
    MapMessage(kMsgSelectSheetByName,
               [this](const plat::Message& m) { return OnSelectSheetByName(FirstText(m)); });
    // The message is turned into the frame's own sheets command, so both ways of asking for the
    // dialog run the same code.
    MapMessage(kMsgOpenSheetsDialog, [this](const plat::Message&) {
        Send(plat::kMsgCommand, plat::PackCommand(kCmdSheets));
        return int64_t{0};
    });
    // Both messages go through the same range check, whatever their names suggest.
    for (uint32_t id : {kMsgSetLineWidthChecked, kMsgSetLineWidth}) {
        MapMessage(id, [](const plat::Message& m) {
            ApplyLineWidth(m.second);
            return int64_t{0};
        });
    }
    MapMessage(kMsgStepSheet, [this](const plat::Message& m) {
        return OnStepSheet(static_cast<int64_t>(m.first));
    });
    MapPlaybackMessages(kMsgPlayerDelay, kMsgPlayerWait);
    MapMessage(kMsgQueryReady, [this](const plat::Message&) { return OnIsReady(); });
    MapMessage(kMsgSetPrinter, [this](const plat::Message& m) { return OnSetPrinter(m); });
    MapMessage(kMsgRestorePrinter, [this](const plat::Message&) { return OnRestorePrinter(); });
    MapMessage(kMsgSetBatchPrint, [this](const plat::Message& m) { return OnSetBatchPrint(m); });
    MapMessage(plat::kMsgCopyData,
               [this](const plat::Message& m) { return OnCopyDataFromOutside(m); });
    MapMessage(plat::RegisterWindowMessage("AppToAppMsg"),
               [this](const plat::Message& m) { return OnAppToAppMsg(m); });
    MapMessage(plat::RegisterWindowMessage("EventRecordMsg"), nothing);
    plat::RegisterWindowMessage("ReportMsg");
}

// The list names the messages handed to the relay as open to other programs. A handler mapped in
// MapPrivateMessages is not offered here until its id is added, and adding one exposes it, so its
// handler must then cope with any input.
int64_t SchMainFrame::OnCopyDataFromOutside(const plat::Message& message) {
    return RelayFromOutside(message, {kMsgQueryReady, kMsgSetPrinter, kMsgRestorePrinter,
                                      kMsgSetBatchPrint,
                                      plat::RegisterWindowMessage("AppToAppMsg")});
}

// Turns typed coordinates into a click of the current tool. The answer is 0 whether the click was
// made or dropped, so the sender cannot tell the two apart.
int64_t SchMainFrame::OnClickAtPoint(const plat::Message& message) {
    AppPoint point;
    SchDesign* design = CurrentSchDesign();
    if (!StatusLine::ReadTypedPoint(message, point) || design == nullptr) {
        return 0;
    }
    // In relative mode the typed values are offsets: 100,50 with the origin at 1000,2000 becomes
    // 1100,2050. This must come before the workspace test, which works on absolute coordinates.
    if (GridMngr* grid = design->gridMngr; grid != nullptr && !grid->IsAbsoluteMode()) {
        point.x = AddClamped(point.x, grid->GetRelativeOrigin().x);
        point.y = AddClamped(point.y, grid->GetRelativeOrigin().y);
    }
    // A point outside the workspace is dropped before the view, the cursor or the tool has been
    // touched; a point on the edge is accepted.
    if (SheetMgr* sheets = design->GetSheetMgr(); sheets != nullptr) {
        const AppRect& area = sheets->GetWorkspace();
        if (point.x < area.left || point.x > area.right || point.y < area.bottom ||
            point.y > area.top) {
            return 0;
        }
    }
    // The view moves only when the point is not already visible, and it does so before the cursor
    // is warped, so that the warp works with the view that shows the point.
    if (CurrentPort != nullptr && TheViewMgr != nullptr &&
        !Contains(CurrentPort->worldWindow, point)) {
        TheViewMgr->CenterOn(point, ViewMgr::kPickLeftDown);
    }
    WarpCursorTo(point);
    // Stored before the click, so that code run by the tool already finds the new position in the
    // design.
    design->cursorPosition = point;
    if (Tool* tool = design->GetCurrentTool()) {
        tool->Click(point, false);
    }
    return 0;
}

int64_t SchMainFrame::OnSetGridText(const plat::Message& message) {
    SchDesign* design = CurrentSchDesign();
    GridMngr* grid = design != nullptr ? design->gridMngr : nullptr;
    std::string text;
    // The order of the tests matters: ReadTypedGrid fills the text that ValidateGridText then
    // checks.
    if (grid == nullptr || !StatusLine::ReadTypedGrid(message, text) ||
        !grid->ValidateGridText(text, true)) {
        return 0;
    }
    // The design is marked as modified only once the grid has really been selected.
    if (!grid->SelectTypedGrid(text)) {
        return 0;
    }
    design->SetModified();
    grid->RedrawIfChanged();
    return 0;
}

// Valid indices run from 0 to the grid count less one: with three grids, 0 to 2 are taken, while
// -1 and 3 change nothing.
int64_t SchMainFrame::OnSetGridIndex(int32_t index) {
    SchDesign* design = CurrentSchDesign();
    GridMngr* grid = design != nullptr ? design->gridMngr : nullptr;
    if (grid == nullptr || index < 0 || index >= grid->GetGridCount()) {
        return 0;
    }
    grid->SetActiveGrid(index);
    design->SetModified();
    grid->RedrawIfChanged();
    return 0;
}

int64_t SchMainFrame::OnSelectSheetByName(const std::string& name) {
    SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    Sheet* sheet = sheets != nullptr && !name.empty() ? sheets->FindSheetByName(name.c_str())
                                                      : nullptr;
    if (sheet == nullptr) {
        return 0;
    }
    // SetCurrentSheet takes the sheet's number, not its place in the display order. A refusal is
    // shown to the user here, whereas OnStepSheet gives up silently.
    if (!sheets->SetCurrentSheet(sheet->GetNumber(), false)) {
        InfoBox(kButtonsOk, kSwitchRefusedMessage, this);
        return 0;
    }
    AfterSheetSwitch();
    design->SetModified();
    return 0;
}

// Steps through the display order, whose positions start at 1, and wraps at both ends. With three
// sheets, next from 3 goes to 1 and previous from 1 goes to 3. Any direction other than
// kStepPrevious counts as next.
int64_t SchMainFrame::OnStepSheet(int64_t direction) {
    SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    if (sheets == nullptr || design->IsCurrentToolActive()) {
        return 0;
    }
    const int32_t last = sheets->LastOrderIndex();
    if (last < 1) {
        return 0;
    }
    Sheet* current = sheets->GetCurrentSheet();
    // Without a current sheet the position is -1, so previous leads to the last sheet and next to
    // the first.
    const int32_t at = current != nullptr ? sheets->IndexOfSheetNumber(current->GetNumber()) : -1;
    int32_t next = 1;
    if (direction == kStepPrevious) {
        next = at <= 1 ? last : at - 1;
    } else {
        next = at < 1 || at >= last ? 1 : at + 1;
    }
    Sheet* target = sheets->SheetAt(next);
    // With a single sheet the target is the current one: the switch is skipped, but the tool and
    // the views are still refreshed.
    if (target != nullptr && target != current &&
        !sheets->SetCurrentSheet(target->GetNumber(), false)) {
        return 0;
    }
    AfterSheetSwitch();
    return 0;
}

// A disabled frame counts as not ready even when a design and a view are open.
int64_t SchMainFrame::OnIsReady() const {
    const bool ready = CurrentDesign != nullptr && Exists() && CurrentView != nullptr &&
                       TheEnvironment != nullptr && IsEnabled();
    return ready ? kReady : kNotReady;
}

// Selects another printer and keeps the present one for OnRestorePrinter. Answers 1 when done, 2
// when a printer is already held, 3 without data, 5 when the present printer cannot be read, or
// else the parser's own error code.
int64_t SchMainFrame::OnSetPrinter(const plat::Message& message) {
    // A second selection before the restore is refused; otherwise the temporary printer would
    // overwrite the held one and the user's choice would be lost.
    if (holdingPrinter_) {
        return 2;
    }
    if (message.data == nullptr) {
        return 3;
    }
    const auto parsed =
        ParsePrinterSelection(*message.data, message.first, PrinterBlockOrder::kNamesFirst);
    if (const int32_t* error = std::get_if<int32_t>(&parsed)) {
        return *error;
    }
    AApp* app = TheAApp();
    PrinterSettings held;
    // The present printer is read before anything changes, so a failure here leaves both the
    // selection and the held fields as they were.
    if (app == nullptr || !app->GetPrinter(held)) {
        return 5;
    }
    const PrinterSelection& chosen = std::get<PrinterSelection>(parsed);
    holdingPrinter_ = true;
    heldDevice_ = held.device;
    heldDriver_ = held.driver;
    heldPort_ = held.port;
    app->SelectPrinter(PrinterSettings{chosen.device, chosen.driver, chosen.port});
    return 1;
}

int64_t SchMainFrame::OnRestorePrinter() {
    if (!holdingPrinter_) {
        return 2;
    }
    // On this failure the held printer is kept, so a later restore can still succeed.
    AApp* app = TheAApp();
    if (app == nullptr) {
        return 3;
    }
    app->SelectPrinter(PrinterSettings{heldDevice_, heldDriver_, heldPort_});
    holdingPrinter_ = false;
    heldDevice_.clear();
    heldDriver_.clear();
    heldPort_.clear();
    return 1;
}

// 1 sets the print manager's batch-print flag, 2 clears it; the answer tells what it was.
int64_t SchMainFrame::OnSetBatchPrint(const plat::Message& message) {
    // Any other value changes nothing and answers 0, which is therefore never a state of the flag.
    SchPrintMgr* mgr = GetSchPrintMgr(CurrentSchDesign());
    if (mgr == nullptr || (message.second != 1 && message.second != 2)) {
        return 0;
    }
    // The old state is coded like the request, so a sender can put the flag back by sending this
    // answer: setting a cleared flag answers 2, and 2 clears it again.
    const int64_t before = mgr->batchPrint != 0 ? 1 : 2;
    mgr->batchPrint = message.second == 1 ? 1 : 0;
    return before;
}

int64_t SchMainFrame::OnAppToAppMsg(const plat::Message& message) {
    // The block holds the design path and the sheet selection, each ended by a zero; a third
    // text is not used.
    const std::vector<std::string> texts = plat::TextsOfBlock(message, 2);
    // Both texts are checked before anything is opened, so an overlong sheet selection also keeps
    // the design from being opened.
    if (texts.empty() || texts[0].empty() || texts[0].size() > kMaxAtomText ||
        (texts.size() > 1 && texts[1].size() > kMaxAtomText)) {
        return 0;
    }
    if (plat::TheApplication()->OpenDocumentFile(texts[0]) == nullptr) {
        return 0;
    }
    // A missing or empty selection only opens the design. A print failure goes to the error stream
    // and the sender still gets 0.
    if (texts.size() > 1 && !texts[1].empty()) {
        std::string failure;
        if (!PrintSheetList(texts[1], failure)) {
            std::fprintf(stderr, "selvane: nothing was printed: %s\n", failure.c_str());
        }
    }
    return 0;
}
