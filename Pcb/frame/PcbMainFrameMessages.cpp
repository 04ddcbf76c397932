// The board frame's private and registered messages: what the status line asks for (cursor,
// grids, layers, widths) and what other programs may ask (is the viewer ready, the print
// option). Data travels in the message's own copied block, never behind a pointer.
#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Pcb/app/PcbEnvironment.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/frame/PcbMainFrame.h"
#include "Pcb/frame/PcbStatusLine.h"
#include "cmn/print/PrinterSelectionBlock.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/events/EventRecordMgr.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/StatusLine.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/ViewMgr.h"
#include "cmn/view/Tool.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/framework/Application.h"
#include "platform/framework/CopyData.h"
#include "platform/framework/RegisteredMessage.h"

namespace {

// These ids reach two handlers. 2271 and 2272 go to OnTypedWidth, which range-checks just the
// first, and 2275 to 2278 go to OnStatusWidth, which tells them apart by id.
constexpr uint32_t kMsgTypedWidthChecked = 2271;
constexpr uint32_t kMsgChosenWidth = 2272;
constexpr uint32_t kMsgStatusWidth = 2275;
constexpr uint32_t kMsgStatusWidthList = 2276;
constexpr uint32_t kMsgWidthFollowsGrid = 2277;
constexpr uint32_t kMsgWidthFollowsHalfGrid = 2278;
// The value and its mil figure give 2540 units to the mil, so a unit is 10 nanometres. The limit
// is inclusive and applies only when OnTypedWidth is asked to check.
constexpr int32_t kMaxLineWidth = 2540000;  // 1,000 mil

// Tool kinds that only take signal layers as their current layer.
bool ToolNeedsSignalLayer(int32_t kind) {
    return kind == 17 || kind == 34 || kind == 36 || kind == 37 || kind == 40 || kind == 50;
}

// Adds in 64 bits and then pins the sum to the 32-bit range, because signed 32-bit overflow is
// undefined. For example, 2147483647 + 1 gives 2147483647 instead of wrapping to a negative
// coordinate.
int32_t AddClamped(int32_t a, int32_t b) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{a} + b, std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max()));
}

// Null means either no design or a design without a tool, so callers need just one test.
Tool* CurrentDesignTool() {
    return CurrentDesign != nullptr ? CurrentDesign->GetCurrentTool() : nullptr;
}

// Call this after SetCurrentLayer, so that a tool which looks up the current layer in
// OnLayersChanged finds the new one.
void TellToolLayerChanged() {
    if (Tool* tool = CurrentDesignTool()) {
        tool->OnLayersChanged();
    }
}

GridMngr* CurrentGridMngr() {
    return CurrentDesign != nullptr ? CurrentDesign->gridMngr : nullptr;
}

// Copies the message's bytes up to the first zero, or the whole block when there is none, so an
// unterminated block is not read past its end. The bytes 'T', 'o', 'p', 0, 'x' give "Top", and a
// message without data gives an empty string.
std::string TextOf(const plat::Message& message) {
    if (message.data == nullptr) {
        return std::string();
    }
    const std::vector<uint8_t>& bytes = *message.data;
    const auto end = std::find(bytes.begin(), bytes.end(), uint8_t{0});
    return std::string(bytes.begin(), end);
}

}  // namespace

// Binds each message id to its handler. Most handlers return 0 whether they acted or refused, and
// report a refusal by a beep, a message box or nothing. The readiness query and the two printer
// requests instead answer with status codes that their senders can tell apart.
void PcbMainFrame::MapPrivateMessages() {
    MapMessage(StatusLine::kMsgMoveCursor, [this](const plat::Message& m) { return OnMoveCursor(m); });
    MapMessage(StatusLine::kMsgToggleGridMode, [this](const plat::Message&) { return OnToggleGridMode(); });
    MapMessage(StatusLine::kMsgTypedGrid, [this](const plat::Message& m) { return OnTypedGrid(m); });
    MapMessage(StatusLine::kMsgChooseGrid, [this](const plat::Message& m) {
        return OnChooseGrid(static_cast<int32_t>(m.second));
    });
    MapMessage(StatusLine::kMsgRecordButton, [](const plat::Message&) {
        ToggleEventRecording();
        return int64_t{0};
    });
    MapMessage(PcbStatusLine::kMsgChooseLayer, [this](const plat::Message& m) { return OnChooseLayer(m); });
    MapMessage(PcbStatusLine::kMsgLayersDialog, [this](const plat::Message&) {
        // The command goes through the frame's ordinary command message, and only while it is
        // enabled, so this route cannot open the dialog when the command itself is unavailable.
        if (IsCommandEnabled(32883)) {
            Send(plat::kMsgCommand, plat::PackCommand(32883));
        }
        return int64_t{0};
    });
    MapMessage(PcbStatusLine::kMsgStepLayer, [this](const plat::Message& m) {
        // Any nonzero first value steps towards lower layer numbers, and zero steps towards higher
        // ones.
        return OnStepLayer(m.first != 0 ? 1 : 0);
    });
    MapMessage(kMsgTypedWidthChecked, [this](const plat::Message& m) {
        return OnTypedWidth(static_cast<int32_t>(m.second), true);
    });
    MapMessage(kMsgChosenWidth, [this](const plat::Message& m) {
        return OnTypedWidth(static_cast<int32_t>(m.second), false);
    });
    // The four ids share one handler. Each lambda captures its own copy of id, since the loop
    // variable is gone by the time a message arrives.
    for (uint32_t id : {kMsgStatusWidth, kMsgStatusWidthList, kMsgWidthFollowsGrid,
                        kMsgWidthFollowsHalfGrid}) {
        MapMessage(id, [this, id](const plat::Message& m) {
            return OnStatusWidth(id, static_cast<int32_t>(m.second));
        });
    }
    MapPlaybackMessages(EventRecordMgr::kMsgWait, EventRecordMgr::kMsgDelay);
    MapMessage(kMsgQueryReady, [this](const plat::Message&) { return OnQueryReady(); });
    MapMessage(2343, [](const plat::Message&) { return int64_t{0}; });
    MapMessage(kMsgSelectPrinter, [this](const plat::Message& m) { return OnSelectPrinter(m); });
    MapMessage(kMsgRestorePrinter, [this](const plat::Message&) { return OnRestorePrinter(); });
    MapMessage(kMsgPrintOption, [this](const plat::Message& m) { return OnPrintOption(m.second); });
    MapMessage(plat::kMsgCopyData, [this](const plat::Message& m) { return OnCopyDataFromOutside(m); });
    MapMessage(plat::RegisterWindowMessage("AppToAppMsg"),
               [this](const plat::Message& m) { return OnAppToAppMessage(m); });
    MapMessage(plat::RegisterWindowMessage("EventRecordMsg"),
               [](const plat::Message&) { return int64_t{0}; });
    plat::RegisterWindowMessage("ReportMsg");
    MapMessage(GetRouterMessage(), [](const plat::Message&) { return int64_t{0}; });
}

int64_t PcbMainFrame::OnCopyDataFromOutside(const plat::Message& message) {
    // The list names two of the ids mapped above. The printer requests are mapped too but are not
    // in it.
    return RelayFromOutside(message, {kMsgQueryReady, kMsgPrintOption});
}

// Treats typed coordinates as a cursor move plus a click: read the point, make it absolute, check
// it against the workspace, scroll it into view, then warp the cursor and click the tool. A point
// that fails a check returns before anything has moved.
int64_t PcbMainFrame::OnMoveCursor(const plat::Message& message) {
    AppPoint point;
    if (!StatusLine::ReadTypedPoint(message, point) || CurrentDesign == nullptr) {
        return 0;
    }
    // In relative mode the typed values are offsets from the relative origin: 250 typed with the
    // origin at 1000 becomes 1250. This has to come before the workspace test, which compares
    // absolute coordinates.
    if (GridMngr* grid = CurrentGridMngr(); grid != nullptr && !grid->IsAbsoluteMode()) {
        point.x = AddClamped(point.x, grid->GetRelativeOrigin().x);
        point.y = AddClamped(point.y, grid->GetRelativeOrigin().y);
    }
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers != nullptr) {
        const AppRect& area = layers->GetWorkspace();
        // Points exactly on an edge are accepted, and y grows upwards, so bottom is the smaller
        // value. Without a layer manager there is no workspace to test and the point passes.
        if (point.x < area.left || point.x > area.right || point.y < area.bottom ||
            point.y > area.top) {
            return 0;
        }
    }
    // A point the view does not show is scrolled into it, by the auto-pan margin as the
    // cursor keys scroll; the on-screen cursor then stands where the tool clicks.
    const GenRect* shown = CurrentPort != nullptr ? &CurrentPort->worldWindow : nullptr;
    if (shown != nullptr && TheViewMgr != nullptr &&
        (point.x < shown->left || point.x > shown->right || point.y < shown->bottom ||
         point.y > shown->top)) {
        const ConfigMgr* config = GetConfigMgr();
        // Panning comes before the warp because scrolling changes where a world point lies on the
        // screen. The margin is 25 when there is no configuration.
        TheViewMgr->PanToShowPoint(point, config != nullptr ? config->m_nOption7366 : 25);
    }
    WarpCursorTo(point);
    // The design's position is stored before the click, so a tool that reads it while handling the
    // click sees the new point.
    CurrentDesign->cursorPosition = point;
    if (Tool* tool = CurrentDesignTool()) {
        tool->Click(point, false);
    }
    return 0;
}

int64_t PcbMainFrame::OnToggleGridMode() {
    GridMngr* grid = CurrentGridMngr();
    if (grid == nullptr) {
        return 0;
    }
    // The mode may not change while a tool is in the middle of its work. CurrentDesign needs no
    // null test here, because the grid manager was obtained from it.
    if (CurrentDesign->IsCurrentToolActive()) {
        ErrorBeep();
        return 0;
    }
    // The switch is made first and judged afterwards, as GridSuitsTool is given no candidate grid
    // and only fills in a message id. On refusal a second toggle restores the former mode, before
    // the width refresh or the redraw has run.
    grid->ToggleAbsoluteMode();
    uint32_t messageId = 0;
    if (!GridSuitsTool(messageId)) {
        ErrorBox(kButtonsOk, messageId, this);
        grid->ToggleAbsoluteMode();
        return 0;
    }
    if (PcbEnvironment* environment = ThePcbEnvironment()) {
        environment->RefreshWidthFromGrid(grid);
    }
    grid->RedrawIfChanged();
    return 0;
}

// Unlike the toggle and the list choice, this tests the text before selecting it, so a refusal
// leaves the old grid in place and needs no rollback.
int64_t PcbMainFrame::OnTypedGrid(const plat::Message& message) {
    GridMngr* grid = CurrentGridMngr();
    std::string text;
    if (grid == nullptr || !StatusLine::ReadTypedGrid(message, text) ||
        !grid->ValidateGridText(text, true)) {
        return 0;
    }
    Tool* tool = CurrentDesignTool();
    if (tool != nullptr && !tool->AcceptsNonUniformGrid() && !grid->ValidateSingleValueText(text)) {
        ErrorBox(kButtonsOk, 57552, this);
        return 0;
    }
    // For a tool that refuses odd grids, even steps are not enough in relative mode, because the
    // origin shifts every grid point: a step of 10 from an origin at 5 lands on 15. The origin is
    // therefore tested as well, but only in that mode.
    if (tool != nullptr && !tool->AcceptsOddGrid() &&
        (!grid->AreTextStepsEven(text) || (!grid->IsAbsoluteMode() && !grid->IsOriginEven()))) {
        ErrorBox(kButtonsOk, 57554, this);
        return 0;
    }
    if (!grid->SelectTypedGrid(text)) {
        return 0;
    }
    if (PcbEnvironment* environment = ThePcbEnvironment()) {
        environment->RefreshWidthFromGrid(grid);
    }
    grid->RedrawIfChanged();
    return 0;
}

int64_t PcbMainFrame::OnChooseGrid(int32_t index) {
    GridMngr* grid = CurrentGridMngr();
    if (grid == nullptr || index < 0 || index >= grid->GetGridCount()) {
        return 0;
    }
    const bool absolute = grid->IsAbsoluteMode();
    // Mode and old grid must be read before SetActiveGrid, since they are what a refusal restores.
    // Absolute and relative mode keep separate selections, so the rollback uses the setter of the
    // mode that was read.
    const int32_t previous = absolute ? grid->GetAbsoluteGrid() : grid->GetRelativeGrid();
    grid->SetActiveGrid(index);
    uint32_t messageId = 0;
    if (!GridSuitsTool(messageId)) {
        ErrorBox(kButtonsOk, messageId, this);
        absolute ? grid->SetAbsoluteGrid(previous) : grid->SetRelativeGrid(previous);
        return 0;
    }
    if (PcbEnvironment* environment = ThePcbEnvironment()) {
        environment->RefreshWidthFromGrid(grid);
    }
    grid->RedrawIfChanged();
    return 0;
}

int64_t PcbMainFrame::OnChooseLayer(const plat::Message& message) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    const std::string name = TextOf(message);
    if (layers == nullptr || name.empty()) {
        return 0;
    }
    // The lowest-numbered layer whose name matches wins, ignoring case. If none matches, the
    // current layer stays and the tool is not told.
    for (int32_t number = 0; number < PcbLayerMgr::kMaxLayers; ++number) {
        PcbLayer* layer = layers->GetPcbLayer(number);
        if (layer != nullptr && StrCompareNoCase(layer->GetNameString().c_str(), name.c_str()) == 0) {
            layers->SetCurrentLayer(number);
            TellToolLayerChanged();
            break;
        }
    }
    return 0;
}

int64_t PcbMainFrame::OnStepLayer(int32_t previous) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        return 0;
    }
    const int32_t start = layers->GetCurrentLayerNumber();
    // Stepping works on layers 1 to 999. Starting inside that range also guarantees that the loop
    // below ends, because the wrap always leads back to the start.
    if (start < 1 || start > 999) {
        return 0;
    }
    Tool* tool = CurrentDesignTool();
    const bool signalOnly = tool != nullptr && ToolNeedsSignalLayer(tool->GetKind());
    int32_t number = start;
    while (true) {
        // The number wraps at both ends: 999 + 1 becomes 1, and 1 - 1 becomes 999.
        number += previous != 0 ? -1 : 1;
        if (number >= 1000) {
            number = 1;
        } else if (number <= 0) {
            number = 999;
        }
        // A full circle found no other usable layer, so the current one stays. The test must
        // precede the continue statements below, or a disabled start layer would be skipped and
        // the loop would never end.
        if (number == start) {
            return 0;
        }
        PcbLayer* layer = layers->GetPcbLayer(number);
        if (layer == nullptr || !layer->IsEnabled()) {
            continue;
        }
        if (signalOnly && layer->GetType() != PcbLayer::kSignal) {
            continue;
        }
        break;
    }
    layers->SetCurrentLayer(start);
    layers->SetCurrentLayer(number);
    TellToolLayerChanged();
    return 0;
}

int64_t PcbMainFrame::OnTypedWidth(int32_t width, bool checkRange) {
    if (TheEnvironment == nullptr) {
        return 0;
    }
    // The checked route refuses 0 and accepts exactly 2540000; 2540001 beeps and keeps the old
    // width. The unchecked route hands its value on as it came.
    if (checkRange && (width <= 0 || width > kMaxLineWidth)) {
        ErrorBeep();
        return 0;
    }
    TheEnvironment->SetCurrentLineWidth(width);
    return 0;
}

int64_t PcbMainFrame::OnStatusWidth(uint32_t messageId, int32_t width) {
    PcbEnvironment* environment = ThePcbEnvironment();
    if (environment == nullptr) {
        return 0;
    }
    switch (messageId) {
        case kMsgStatusWidth:
            // Zero is a valid width here, unlike in OnTypedWidth, and the upper limit belongs to
            // the environment. The list message below skips this test.
            if (width < 0 || width > PcbEnvironment::kMaxWidth) {
                ErrorBeep();
                return 0;
            }
            environment->SetCurrentWidth(width);
            break;
        case kMsgStatusWidthList:
            environment->SetCurrentWidth(width);
            break;
        case kMsgWidthFollowsGrid:
            environment->UseGridWidth(CurrentGridMngr());
            break;
        // This stands for kMsgWidthFollowsHalfGrid, the one id left of the four mapped to this
        // handler. A fifth id added to that loop would land here too unless it gets its own case.
        default:
            environment->UseHalfGridWidth(CurrentGridMngr());
            break;
    }
    return 0;
}

// Answers 1 when a design, a view and the environment exist and the frame is enabled, otherwise 2.
// Neither is 0, the value the do-nothing handlers return.
int64_t PcbMainFrame::OnQueryReady() const {
    const bool ready = CurrentDesign != nullptr && CurrentView != nullptr &&
                       TheEnvironment != nullptr && IsEnabled();
    return ready ? 1 : 2;
}

// Holds one printer selection until OnRestorePrinter drops it. The reply is 1 when taken, 2 when a
// selection is already held, 3 when the message has no data, or else the parser's own error code.
// A second request never replaces the first.
int64_t PcbMainFrame::OnSelectPrinter(const plat::Message& message) {
    if (selectedPrinter_) {
        return 2;
    }
    if (message.data == nullptr) {
        return 3;
    }
    const auto parsed = ParsePrinterSelection(*message.data, message.first);
    // The parser returns either an error code or a selection, so std::get below is reached only
    // when the selection is present and cannot throw.
    if (const int32_t* error = std::get_if<int32_t>(&parsed)) {
        return *error;
    }
    selectedPrinter_ = std::get<PrinterSelection>(parsed).device;
    return 1;
}

// Replies 1 when a selection was dropped and 2 when there was none, so repeating the request is
// harmless.
int64_t PcbMainFrame::OnRestorePrinter() {
    if (!selectedPrinter_) {
        return 2;
    }
    selectedPrinter_.reset();
    return 1;
}
