// The status line: its controls' notifications, the edits typed into it and the lists it
// fills when they drop down.
#include "cmn/shell/StatusLine.h"

#include <cstring>

#include "cmn/database/Design.h"
#include "cmn/dialogs/TitleTipComboBox.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/AView.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/EditControl.h"
#include "platform/framework/Frame.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/Paint.h"
#include "platform/framework/UpDown.h"

// Turns what the user does in the bar into messages to the main frame, and packs and unpacks the
// data they carry. The constructor maps painting, sizing and the idle updates; OnBarCommand then
// hands each control's notification to its handler. Enter leads to ApplyEdits and Esc to
// RevertEdits, while a drop-down refills its list from the current design or environment. A list
// pick with no selected entry falls back to ApplyEdits and raises a guard flag, which swallows the
// next selection notification of that list.
StatusLine* CurrentStatusLine = nullptr;

namespace {

constexpr uint32_t kGridModeMacro = 7034;
constexpr int32_t kMacroNameSize = 80;
// Typed texts are read up to this many characters.
constexpr size_t kTypedLimit = 128;

// A missing control reads as an empty text, so callers can pass the result of a lookup unchecked.
std::string Typed(const plat::Control* control) {
    return control != nullptr ? control->Text().substr(0, kTypedLimit) : std::string();
}

// A typed length in the display unit; 0 when it is not one.
int32_t TypedLength(const std::string& text) {
    int32_t value = 0;
    return TextToUnits(text.c_str(), &value, ConfiguredDisplayUnit()) ? value : 0;
}

// Lowest byte first, whatever the machine's byte order: 10000 (0x2710) is stored as 10 27 00 00.
// GetInt32 must stay its exact inverse, and the shifts work on an unsigned copy so that negative
// values keep their bit pattern.
void PutInt32(std::vector<uint8_t>& bytes, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int32_t shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<uint8_t>(bits >> shift));
    }
}

// Reads from the highest byte down, so each round pushes the earlier bytes up by eight bits. The
// caller must provide four readable bytes; ReadTypedPoint checks the size first.
int32_t GetInt32(const uint8_t* bytes) {
    uint32_t bits = 0;
    for (int32_t i = 3; i >= 0; --i) {
        bits = (bits << 8) | bytes[i];
    }
    return static_cast<int32_t>(bits);
}

// The command of the string as one macro line, while a macro records.
void WriteMacroCommand(uint32_t nameId) {
    // The name is loaded only while a macro records. If it cannot be loaded, neither the command
    // nor the line end is written, so no empty line gets into the macro.
    ShellHooks& shell = GetShellHooks();
    if (!shell.IsMacroRecording()) {
        return;
    }
    char name[kMacroNameSize];
    if (!LoadStringToBuffer(nameId, name, sizeof name)) {
        ZASSERT_FAILED();
        return;
    }
    shell.MacroWriteCommand(name);
    shell.MacroEndLine();
}

}  // namespace

StatusLine::StatusLine() {
    MapMessage(plat::kMsgPaint, [this](const plat::Message&) -> int64_t {
        // The begin and end pair completes the paint cycle before Refresh draws the lamps through
        // their own window contexts.
        plat::EndPaint(*this, plat::BeginPaint(*this));
        Refresh();
        return 0;
    });
    MapMessage(plat::kMsgSize, [this](const plat::Message& m) -> int64_t {
        // The default handling runs first, and its answer is what the message returns; the text
        // field is then fitted to the new width.
        const int64_t answer = DefaultMessage(m);
        OnSizeChanged(plat::PointX(m.second));
        return answer;
    });
    MapUpdates();
}

StatusLine::~StatusLine() {
    // Only the published bar clears the pointer, so destroying another instance leaves the current
    // one reachable.
    if (CurrentStatusLine == this) {
        CurrentStatusLine = nullptr;
    }
    // Called here in the body, while this object's own members are still alive.
    DestroyUnmapped();
}

bool StatusLine::ReadTypedPoint(const plat::Message& message, AppPoint& point) {
    // Exactly eight bytes are accepted, two packed integers, which keeps both reads below inside
    // the buffer. On false the caller's point is untouched.
    if (message.id != kMsgMoveCursor || message.data == nullptr || message.data->size() != 8) {
        return false;
    }
    point = AppPoint(GetInt32(message.data->data()), GetInt32(message.data->data() + 4));
    return true;
}

bool StatusLine::ReadTypedGrid(const plat::Message& message, std::string& text) {
    if (message.id != kMsgTypedGrid || message.data == nullptr) {
        return false;
    }
    // The bytes are the text itself, without a terminator; an empty buffer gives an empty text and
    // still counts as a valid message.
    text.assign(message.data->begin(), message.data->end());
    return true;
}

void StatusLine::OnInitBar() {
    if (auto* spin = GetControlAs<plat::UpDown>(kLayerSpinId)) {
        spin->SetBase(10);
        // The position rests at 0 with room on both sides, so the control can report a step in
        // either direction. OnBarCommand answers every step with 1 to keep it there.
        spin->SetRange(-10, 10);
        spin->SetPosition(0);
    } else {
        ZASSERT_FAILED();
    }
    // Layer names can be longer than the box: its drop-down list shows clipped ones in tips.
    if (auto* layers = Combo(kLayerBoxId)) {
        // The style is taken from the old box before it is replaced. Pointers to the old control
        // must not be kept past this call.
        ReplaceControl(kLayerBoxId,
                       std::make_unique<TitleTipComboBox>(kLayerBoxId, layers->Style()));
    }
    // The starting width against which OnSizeChanged measures the first change.
    lastWidth_ = DefaultSize().Width();
}

void StatusLine::SetText(std::string text) {
    // Stored before the visibility test, because the idle update of the field shows this member
    // later if the bar is hidden now.
    statusText_ = std::move(text);
    if (Exists() && IsVisible()) {
        if (plat::Control* field = GetControl(kTextId)) {
            field->SetText(statusText_);
        }
    }
}

void StatusLine::FocusCoordinates() {
    plat::EditControl* x = Edit(kXId);
    if (x == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    x->SetSelection(0, -1);
    plat::SetFocus(x);
}

plat::Window* StatusLine::MainWindow() const {
    // Unlike IsFrameUsable, this does not look at the print preview: it only tells whether there
    // is a window to send to.
    return TheMainFrame != nullptr && TheMainFrame->Exists() ? TheMainFrame : nullptr;
}

void StatusLine::FocusView() {
    if (CurrentView != nullptr) {
        plat::SetFocus(CurrentView);
    }
}

plat::ComboBox* StatusLine::Combo(uint32_t id) const {
    return GetControlAs<plat::ComboBox>(id);
}

plat::EditControl* StatusLine::Edit(uint32_t id) const {
    return GetControlAs<plat::EditControl>(id);
}

plat::EditControl* StatusLine::ComboEdit(uint32_t id) const {
    plat::ComboBox* box = Combo(id);
    return box != nullptr ? box->EditPart() : nullptr;
}

bool StatusLine::IsFocusWithin(const plat::Window& window) {
    // Climbs from the focused window through its parents, so the edit part of a combo box counts
    // as inside both the box and the bar. With no focus at all the loop does not run and the
    // answer is false.
    for (const plat::Window* w = plat::FocusWindow(); w != nullptr; w = w->Parent()) {
        if (w == &window) {
            return true;
        }
    }
    return false;
}

std::string StatusLine::CurrentGridText() {
    // Without a design or a grid manager the text stays empty. The cut at the end matches the
    // limit that typed texts are read to.
    const GridMngr* grids = CurrentDesign != nullptr ? CurrentDesign->gridMngr : nullptr;
    std::string text;
    if (grids != nullptr) {
        grids->IsAbsoluteMode() ? grids->GetAbsoluteGridText(text)
                                : grids->GetRelativeGridText(text);
    }
    return text.substr(0, kTypedLimit);
}

bool StatusLine::OnBarCommand(uint32_t id, int32_t code, int64_t extra, int64_t& answer) {
    // Returning true means the control belongs to this bar, even when the notification code needs
    // no action; only unknown ids are left to the caller.
    answer = 0;
    switch (id) {
        case plat::kIdOk:
            ApplyEdits();
            return true;
        case plat::kIdCancel:
            RevertEdits();
            return true;
        case kGridModeId:
            OnGridModeButton();
            return true;
        case kRecordId:
            OnRecordButton();
            return true;
        case kGridId:
            if (code == plat::kNotifyComboDropDown) {
                FillGridList();
            } else if (code == plat::kNotifyComboSelEndOk) {
                OnGridSelected();
            }
            return true;
        case kWidthId:
            if (code == plat::kNotifyComboDropDown) {
                FillWidthList();
            } else if (code == plat::kNotifyComboSelEndOk) {
                ApplyWidthSelection();
            }
            return true;
        case kLayerBoxId:
            if (code == plat::kNotifyComboSetFocus) {
                OnLayerBoxFocus(Combo(kLayerBoxId));
            } else if (code == plat::kNotifyComboSelEndOk) {
                plat::ComboBox* box = Combo(kLayerBoxId);
                // Index -1 with an empty text reaches the hook when the box is missing, so an
                // override has to expect it.
                const int32_t index = box != nullptr ? box->CurSel() : -1;
                OnLayerBoxSelect(index, box != nullptr ? box->ItemText(index) : std::string());
            }
            return true;
        case kLayerSpinId:
            if (code == plat::kNotifyUpDownDeltaPos) {
                if (IsFrameUsable()) {
                    // The sign of the step picks the direction: above 0 is up, otherwise down. The
                    // answer below is given even when the frame is not usable.
                    extra > 0 ? OnLayerSpinUp() : OnLayerSpinDown();
                }
                // The spin's own position never moves.
                answer = 1;
            }
            return true;
        case kLayerSwatchId:
            if (code == plat::kNotifyClicked && IsFrameUsable()) {
                OnLayerSwatchClick();
            }
            return true;
        default:
            return false;
    }
}

void StatusLine::ApplyEdits() {
    plat::Window* frame = MainWindow();
    if (frame == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    plat::MessageQueue& queue = plat::TheMessageQueue();
    plat::EditControl* x = Edit(kXId);
    plat::EditControl* y = Edit(kYId);
    // A point is sent whole: if only X was edited, Y is read back from the text its field shows.
    // Untouched fields send nothing, so Enter after a grid edit does not move the cursor.
    if ((x != nullptr && x->IsModified()) || (y != nullptr && y->IsModified())) {
        auto bytes = std::make_shared<std::vector<uint8_t>>();
        PutInt32(*bytes, TypedLength(Typed(x)));
        PutInt32(*bytes, TypedLength(Typed(y)));
        queue.Send(frame->Id(), kMsgMoveCursor, 0, 0, bytes);
    }
    // Only a box the user has edited is sent. RefillBox keeps that mark across a refill, which is
    // why a typed grid still applies when Enter is pressed in the open list.
    if (plat::EditControl* grid = ComboEdit(kGridId); grid != nullptr && grid->IsModified()) {
        const std::string text = Typed(grid);
        queue.Send(frame->Id(), kMsgTypedGrid, 0, 0,
                   std::make_shared<const std::vector<uint8_t>>(text.begin(), text.end()));
    }
    if (plat::EditControl* width = ComboEdit(kWidthId); width != nullptr && width->IsModified()) {
        int32_t value = 0;
        // A text that is not a length is dropped here, so no width message goes out for it.
        if (TextToUnits(Typed(width).c_str(), &value, ConfiguredDisplayUnit())) {
            frame->Post(kMsgTypedWidth, 0, value);
        }
    }
    FocusView();
}

void StatusLine::RevertEdits() {
    // Only the coordinates need restoring by hand. The grid and width boxes are set again by
    // UpdateBoxText, which overwrites even edited text once the focus has left the bar.
    if (plat::Control* x = GetControl(kXId)) {
        x->SetText(xText_);
    }
    if (plat::Control* y = GetControl(kYId)) {
        y->SetText(yText_);
    }
    FocusView();
}

void StatusLine::OnGridModeButton() {
    if (plat::Window* frame = MainWindow()) {
        frame->Post(kMsgToggleGridMode);
    }
    FocusView();
    // The command goes to the macro after the message is posted, and also when there was no frame
    // to post to.
    WriteMacroCommand(kGridModeMacro);
}

void StatusLine::PostStep(uint32_t message, int32_t previous, uint32_t macroName) {
    if (plat::Window* frame = MainWindow()) {
        frame->Post(message, static_cast<uint64_t>(previous));
    }
    FocusView();
    WriteMacroCommand(macroName);
}

void StatusLine::OnRecordButton() {
    if (plat::Window* frame = MainWindow()) {
        frame->Post(kMsgRecordButton);
    }
    FocusView();
}

void StatusLine::RefillBox(uint32_t id, const std::vector<std::string>& items,
                           const std::string& current) {
    plat::ComboBox* box = Combo(id);
    plat::EditControl* edit = box != nullptr ? box->EditPart() : nullptr;
    if (edit == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Read before the list is emptied, as the user's text has to survive the refill. Any
    // difference from the current value counts as typed. With 25 current and 10 typed, the entry
    // 10 gets selected, then 10 is written back and marked modified, so Enter still sends it.
    const std::string shown = edit->Text();
    const bool typed = shown != current;
    box->ResetContent();
    int32_t match = -1;
    for (const std::string& item : items) {
        if (item.empty()) {
            ZASSERT_FAILED();
        }
        // The index comes from the box, not from a loop counter, so it fits wherever the box put
        // the entry. Of equal entries the first one is selected.
        const int32_t index = box->AddString(item);
        if (match < 0 && item == shown) {
            match = index;
        }
    }
    if (match >= 0) {
        box->SetCurSel(match);
    }
    // Runs after the selection, so the text put back here is the one that stays. An untouched text
    // that is missing from the list is restored too, but unmarked.
    if (typed || match < 0) {
        edit->SetText(shown);
        edit->SetModified(typed);
    }
}

void StatusLine::FillGridList() {
    std::vector<std::string> items;
    if (GridMngr* grids = CurrentDesign != nullptr ? CurrentDesign->gridMngr : nullptr) {
        std::string text;
        // First and next walk the manager's grids in order; that order matters because a pick is
        // sent to the frame as an index.
        for (bool more = grids->FormatFirstGrid(text); more; more = grids->FormatNextGrid(text)) {
            items.push_back(text);
        }
    }
    RefillBox(kGridId, items, CurrentGridText());
}

void StatusLine::OnGridSelected() {
    // The guard is tested before the box is looked at: it is cleared by one notification, and the
    // pick after that works normally again.
    if (gridGuard_) {
        gridGuard_ = false;
        return;
    }
    plat::ComboBox* box = Combo(kGridId);
    if (box == nullptr || box->CurSel() < 0) {
        // Enter in the open list: what was typed applies.
        gridGuard_ = true;
        ApplyEdits();
        return;
    }
    if (plat::Window* frame = MainWindow()) {
        frame->Post(kMsgChooseGrid, 0, box->CurSel());
    }
    FocusView();
}

void StatusLine::FillWidthList() {
    const std::string current = CurrentWidthText();
    std::vector<std::string> items;
    int32_t currentIndex = -1;
    for (const int32_t width : UsedWidths()) {
        items.push_back(WidthText(width));
        if (items.back() == current) {
            // Two used widths that format to the same text would leave it unclear which one is
            // current.
            if (currentIndex >= 0) {
                ZASSERT_FAILED();
            }
            currentIndex = static_cast<int32_t>(items.size()) - 1;
        }
    }
    plat::EditControl* edit = ComboEdit(kWidthId);
    // Taken before RefillBox touches the edit part. A typed text need not be in the list, but an
    // untouched current width is expected there.
    const bool typed = edit != nullptr && edit->Text() != current;
    RefillBox(kWidthId, items, current);
    if (!typed && !current.empty() && currentIndex < 0) {
        ZASSERT_FAILED();
    }
}

int32_t StatusLine::TakeChosenWidth() {
    if (widthGuard_) {
        widthGuard_ = false;
        return -1;
    }
    plat::ComboBox* box = Combo(kWidthId);
    if (box == nullptr || box->CurSel() < 0) {
        // Enter in the open list: what was typed applies, and the selection that follows is
        // spent on the guard.
        widthGuard_ = true;
        ApplyEdits();
        return -1;
    }
    return box->CurSel();
}

void StatusLine::ApplyWidthSelection() {
    const int32_t index = TakeChosenWidth();
    plat::ComboBox* box = Combo(kWidthId);
    if (index < 0 || box == nullptr) {
        return;
    }
    const std::vector<int32_t> widths = UsedWidths();
    // The list was filled at drop-down time and the widths are read again now, so the index and
    // the text must both still agree. The message then carries the width itself, not its place in
    // the list.
    if (index >= static_cast<int32_t>(widths.size()) ||
        WidthText(widths[index]) != box->ItemText(index)) {
        ZASSERT_FAILED();
        return;
    }
    if (plat::Window* frame = MainWindow()) {
        frame->Post(kMsgChosenWidth, 0, widths[index]);
    }
    FocusView();
}
