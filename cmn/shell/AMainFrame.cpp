// The main frame base: placement, settings, timer, relays and command states.
#include "cmn/shell/AMainFrame.h"

#include "cmn/dialogs/DialogHold.h"
#include "cmn/events/EventRecordMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "cmn/database/DataChangeCount.h"
#include "cmn/database/Design.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/KeybdMgr.h"
#include "cmn/shell/Prompt.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/StatusLine.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/NullTool.h"
#include "cmn/view/Tool.h"
#include "gen/Assert.h"
#include "platform/framework/Application.h"
#include "platform/framework/ControlBar.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/RegisteredMessage.h"

// Ties the main window to the program-wide pointers that the rest of the viewer reads. The
// constructor publishes the frame and its shell hooks and maps window messages to the handlers
// below. OnCreate reads the bar font and starts the timer; OnClose stores placement and settings
// while the view and design still exist, and OnDestroy stops the timer and withdraws the bars and
// the key manager. The command-state queries towards the end look at CurrentDesign and its current
// tool, and turn to the installed MainFrameHooks for what the frame cannot tell by itself.
AMainFrame* TheMainFrame = nullptr;

namespace {

constexpr const char* kSnapToGridKey = "SnapToGrid";
// Ten fields: flags, show command, minimised point, maximised point, then left, top, right and
// bottom of the normal rectangle. LoadPlacement and SavePlacement share the format, so a change
// here makes placements already stored unreadable or wrong.
constexpr const char* kPlacementFormat = "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d";
constexpr int32_t kPlacementTextSize = 68;
// Upper ends for the two option setters; Clamp supplies the lower end of 1.
constexpr int32_t kMaxOptionPeriod = 120;
constexpr int32_t kMaxOptionCount = 99;

MmfAppMessageHandler* mmfHandler = nullptr;
MainFrameHooks defaultFrameHooks;
MainFrameHooks* installedFrameHooks = nullptr;

// The shell's questions about the frame; every other one goes to the hooks installed before.
class FrameShellHooks : public ShellHooks {
public:
    // Binds previous_ to the earlier hooks themselves, not to a copy, or to this object's own
    // defaults_ when there were none. The forwarding members can then call it without a null test,
    // but the earlier hooks have to outlive this object.
    FrameShellHooks(AMainFrame& frame, ShellHooks* previous)
        : frame_(frame), previous_(previous != nullptr ? *previous : defaults_) {}

    bool HasMainFrame() override { return true; }
    void SetFrameToolCommand(int32_t commandId) override {
        frame_.SetCurrentToolCommand(commandId);
    }
    void HideFloatingBars() override { frame_.HideFloatingBars(); }
    void ShowFloatingBars() override { frame_.ShowFloatingBars(); }

    bool HasPromptBar() override { return previous_.HasPromptBar(); }
    void ShowPrompt(const std::string& text) override { previous_.ShowPrompt(text); }
    void ClearPrompt() override { previous_.ClearPrompt(); }
    bool HasStatusLine() override { return previous_.HasStatusLine(); }
    void ShowStatusText(const std::string& text) override { previous_.ShowStatusText(text); }
    bool RecorderPicksPoint(const AppPoint& point) override {
        // An event recorder, once there is one, decides alone; the earlier hooks are asked only
        // without it.
        if (TheEventRecorder != nullptr) {
            return TheEventRecorder->PickLeftDown(point.x, point.y);
        }
        return previous_.RecorderPicksPoint(point);
    }
    // Answers 1 only when the key manager ran the keystroke, and 0 also when no manager exists.
    // The earlier hooks are not consulted for keys.
    int64_t TranslateKey(const KeyInfo& key) override {
        return TheKeybdMgr != nullptr && TheKeybdMgr->RunKeystroke(key) ? 1 : 0;
    }
    bool IsMacroRecording() override { return previous_.IsMacroRecording(); }
    void MacroWriteCommand(const std::string& text) override { previous_.MacroWriteCommand(text); }
    void MacroWriteParam(const std::string& separator, const std::string& value) override {
        previous_.MacroWriteParam(separator, value);
    }
    void MacroEndLine() override { previous_.MacroEndLine(); }
    std::unique_ptr<DragFrame> CreateDragRect(const AppPoint& anchor, plat::Colour colour,
                                              int32_t style) override {
        return previous_.CreateDragRect(anchor, colour, style);
    }

private:
    AMainFrame& frame_;
    ShellHooks defaults_;
    ShellHooks& previous_;
};

// The current design's select tool when it is the current tool; null otherwise.
Tool* CurrentDesignSelectTool() {
    // Goes by the kind of the current tool, so a design whose select tool exists but is not in use
    // gives null. The queries below build on that: with another tool active they see no select
    // tool and no selection.
    Design* design = CurrentDesign;
    if (design == nullptr || design->GetCurrentTool() == nullptr ||
        design->GetCurrentTool()->GetKind() != Tool::kSelectKind) {
        return nullptr;
    }
    return design->GetCurrentTool();
}

// A null tool gives an empty list, which lets callers pass the result of CurrentDesignSelectTool
// straight in.
std::vector<DrawObj*> SelectionOf(Tool* selectTool) {
    std::vector<DrawObj*> selection;
    if (selectTool != nullptr) {
        GetDesignHooks().GetSelection(selectTool, selection);
    }
    return selection;
}

// The settings file, reported when missing.
IniFile* Settings() {
    // The assertion reports the missing file but null is still returned, so each caller has to
    // test the result.
    if (TheIniFile == nullptr) {
        ZASSERT_FAILED();
    }
    return TheIniFile;
}

int32_t Clamp(int32_t value, int32_t upper) {
    // Brings a value into 1 to upper. With an upper end of 120, 0 and -5 become 1, 45 stays 45 and
    // 500 becomes 120.
    return value <= 0 ? 1 : (value > upper ? upper : value);
}

}  // namespace

// The hooks stay the caller's. Null brings the defaults back, and null is also what returns when
// none were installed, so handing the result back later restores the earlier state.
MainFrameHooks* SetMainFrameHooks(MainFrameHooks* hooks) {
    MainFrameHooks* previous = installedFrameHooks;
    installedFrameHooks = hooks;
    return previous;
}

MainFrameHooks& GetMainFrameHooks() {
    return installedFrameHooks != nullptr ? *installedFrameHooks : defaultFrameHooks;
}

void SetMmfAppMessageHandler(MmfAppMessageHandler* handler) {
    mmfHandler = handler;
}

uint32_t RegisterMmfAppMessage() {
    // The initialiser runs once, on the first call; later calls return the same number. A failed
    // registration is kept as 0 as well, and the constructor then maps no handler for it.
    static const uint32_t id = [] {
        const uint32_t registered = plat::RegisterWindowMessage("MmfAppMessage");
        // A request changes by itself nothing that the command bars show; what its call
        // changes in the design moves the frame's mark.
        if (registered != 0) {
            plat::TheMessageQueue().SetQuiet(registered);
        }
        return registered;
    }();
    return id;
}

bool AMainFrame::RouteCommand(uint32_t commandId, Route route, plat::CommandUi* ui) {
    // Only questions about a command's state during print preview take the path below. Commands to
    // be carried out, which come without a ui, are routed by the framework in preview too.
    if (ui == nullptr || !IsInPrintPreview()) {
        return plat::MainFrame::RouteCommand(commandId, route, ui);
    }
    plat::ChildFrame* child = GetActiveChild();
    if (child != nullptr && child->RouteCommand(commandId, route, ui)) {
        return true;
    }
    // No child answered, so the frame settles the state itself and returns true, which ends the
    // routing for this question.
    ui->Enable(IsCommandEnabled(commandId));
    return true;
}

uint64_t AMainFrame::CommandUiMark() const {
    // Adds two change counts, so that a step in either one gives a new mark and the command bars
    // know to ask for their states again.
    return DataChangeCount::Value() + Locator::ChangeCount();
}

AMainFrame::AMainFrame(char programLetter) : programLetter_(programLetter) {
    SetMathErrorCallback(Atan2DomainCallback);
    PlatformIsNT = IsWindowsNT();
    TheMainFrame = this;
    // The earlier hooks are taken out first because FrameShellHooks needs them when it is built;
    // only then can the new object be installed in their place.
    previousShellHooks_ = SetShellHooks(nullptr);
    shellHooks_ = std::make_unique<FrameShellHooks>(*this, previousShellHooks_);
    SetShellHooks(shellHooks_.get());
    MapMessage(plat::kMsgCreate, [this](const plat::Message&) { return OnCreate(); });
    MapMessage(plat::kMsgDestroy, [this](const plat::Message&) {
        OnDestroy();
        return int64_t{0};
    });
    MapMessage(plat::kMsgClose, [this](const plat::Message& message) {
        OnClose(message);
        return int64_t{0};
    });
    MapMessage(plat::kMsgEndSession, [this](const plat::Message& message) {
        OnEndSession(message.first != 0);
        return int64_t{0};
    });
    MapMessage(plat::kMsgTimer, [this](const plat::Message& message) {
        OnTimer(static_cast<uint32_t>(message.first));
        return int64_t{0};
    });
    MapMessage(plat::kMsgCopyData,
               [this](const plat::Message& message) { return OnCopyData(message); });
    if (const uint32_t mmf = RegisterMmfAppMessage(); mmf != 0) {
        MapMessage(mmf, [this](const plat::Message& message) { return OnMmfAppMessage(message); });
    }
}

AMainFrame::~AMainFrame() {
    // Set before the window is destroyed: documents that close along with it find the frame
    // closing, and ADesign then does not ask for a new empty design.
    closing_ = 1;
    DestroyUnmapped();
    if (keyboard_ != nullptr && TheKeybdMgr == keyboard_.get()) {
        TheKeybdMgr = nullptr;
    }
    // The earlier hooks go back only while this frame's own are still the installed ones; hooks
    // that someone else set since then stay.
    if (&GetShellHooks() == shellHooks_.get()) {
        SetShellHooks(previousShellHooks_);
    }
    if (TheMainFrame == this) {
        TheMainFrame = nullptr;
    }
}

int64_t AMainFrame::OnCreate() {
    // The face and the size are looked up separately, and either one alone marks the bar font as
    // found. Without a settings file the members keep their initial values and the window is still
    // created.
    if (IniFile* settings = Settings()) {
        char face[256];
        if (settings->HasKeyById(kBarFontFaceKey, face, sizeof face)) {
            barFontFace_ = face;
            barFontFound_ = 1;
        }
        int32_t size = 0;
        if (settings->GetIntById(kBarFontSizeKey, size)) {
            barFontSize_ = size;
            barFontFound_ = 1;
        }
    }
    // The timer is set on the window's id, so it starts here and not in the constructor, where no
    // window exists yet.
    StartTimer();
    return 0;
}

bool AMainFrame::IsBarVisible(uint32_t barId) const {
    const plat::ControlBar* bar = FindBar(barId);
    return bar != nullptr && bar->IsVisible();
}

bool AMainFrame::ShowBar(uint32_t barId, bool show) {
    plat::ControlBar* bar = FindBar(barId);
    if (bar == nullptr) {
        return false;
    }
    // The return value is the visibility before the call, so a caller can put it back later.
    // Hiding a visible bar returns true; an unknown bar returns false, just as a hidden one does.
    // The layout is worked out again only when something changed.
    const bool was = bar->IsVisible();
    if (was != show) {
        bar->Show(show ? plat::kShowNormal : plat::kShowHide);
        RecalcLayout();
    }
    return was;
}

// Stores plain pointers without taking ownership. OnDestroy clears the two globals again, because
// the bars do not outlive the frame's window.
void AMainFrame::PublishBars(StatusLine* statusLine, Prompt* promptBar) {
    CurrentStatusLine = statusLine;
    CurrentPromptBar = promptBar;
    SetMessageBar(promptBar);
}

void AMainFrame::OnDestroy() {
    // The documents go with the windows; none may ask for a new design now.
    closing_ = 1;
    StopTimer();
    // The bars go with the frame's window.
    CurrentStatusLine = nullptr;
    CurrentPromptBar = nullptr;
    if (keyboard_ != nullptr) {
        // The global is cleared before the manager is freed, so TranslateKey finds null and not a
        // dangling pointer. A manager that someone else published is left in place.
        if (TheKeybdMgr == keyboard_.get()) {
            TheKeybdMgr = nullptr;
        }
        keyboard_.reset();
    }
}

void AMainFrame::CreateKeyboardManager(const uint32_t* commandIds1, const uint32_t* nameIds1,
                                       const uint32_t* commandIds2, const uint32_t* nameIds2) {
    // One key manager at a time: the frame owns it through keyboard_, and the global only points
    // at it.
    ZASSERT(TheKeybdMgr == nullptr);
    keyboard_ = std::make_unique<KeybdMgr>(commandIds1, nameIds1, commandIds2, nameIds2);
    TheKeybdMgr = keyboard_.get();
    SetDefaultKeys();
}

void AMainFrame::OnClose(const plat::Message& message) {
    plat::WindowPlacement placement;
    if (GetPlacement(placement)) {
        placement.flags =
            GetShowState() == plat::ShowState::Maximized ? plat::kPlacementRestoreToMaximized : 0;
        // A frame closed while minimised is stored as normal, so the next run does not open as an
        // icon. The flags set above still remember a maximised frame.
        if (placement.showCommand == plat::kShowMinimized) {
            placement.showCommand = plat::kShowNormal;
        }
        SavePlacement(placement);
    }
    // Has to come before the framework's close: SaveSettings needs the current view and design,
    // and ADesign clears CurrentDesign as its document closes.
    SaveSettings();
    closing_ = 1;
    plat::MainFrame::DefaultMessage(message);
    // Documents that refused keep the frame open; otherwise it has gone for good.
    if (Exists()) {
        closing_ = 0;
    } else if (TheMainFrame == this) {
        TheMainFrame = nullptr;
    }
}

void AMainFrame::OnEndSession(bool ending) {
    // The message also arrives when the session goes on after all; the frame is then not marked as
    // closing.
    if (ending) {
        closing_ = 1;
    }
}

void AMainFrame::StartTimer() {
    ZASSERT(timerId_ == 0);
    // Takes the low 32 bits of the frame's address as the id. An address such as 0x500000000 would
    // give 0, and the current time is used in its place.
    uint32_t id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this));
    if (id == 0) {
        id = static_cast<uint32_t>(std::time(nullptr));
    }
    timerId_ = plat::TheMessageQueue().SetTimer(Id(), id, kTimerPeriodMs);
    // A timer that cannot be set is reported, and the frame carries on without one.
    if (timerId_ == 0) {
        ZASSERT_FAILED();
    }
}

void AMainFrame::StopTimer() {
    if (timerId_ != 0) {
        plat::TheMessageQueue().KillTimer(Id(), timerId_);
    }
    // Zero means no timer, so a second call does nothing and StartTimer's assertion holds for the
    // next start.
    timerId_ = 0;
}

int64_t AMainFrame::OnCopyData(const plat::Message& message) {
    if (message.data == nullptr) {
        return 0;
    }
    return plat::RelayCopyData(*this, message, RelayedMessages());
}

int64_t AMainFrame::RelayFromOutside(const plat::Message& message,
                                     std::initializer_list<uint32_t> accepted) {
    // Only the low 16 bits name the message: 0x10401 is looked up as 0x0401. A number missing from
    // the accepted list, or a message without data, is answered with 0 and goes no further.
    const uint32_t number = static_cast<uint32_t>(message.first) & 0xFFFF;
    if (message.data == nullptr ||
        std::find(accepted.begin(), accepted.end(), number) == accepted.end()) {
        return 0;
    }
    // The range has the same number at both ends, so the relay can pass on this one message and no
    // neighbour of it.
    return plat::RelayCopyData(*this, message, plat::RelayRange{number, number});
}

void AMainFrame::ToggleEventRecording() {
    if (TheEventRecorder == nullptr) {
        ZASSERT_FAILED();
    } else if (TheEventRecorder->IsIdle()) {
        TheEventRecorder->StartRecording();
    } else if (TheEventRecorder->IsRecording()) {
        TheEventRecorder->StopRecording();
    }
}

void AMainFrame::MapPlaybackMessages(uint32_t first, uint32_t last) {
    // Both ends are included, so 5 to 7 maps three messages. The handler looks the recorder up at
    // each message, which lets the messages be mapped before a recorder exists.
    for (uint32_t id = first; id <= last; ++id) {
        MapMessage(id, [](const plat::Message& m) {
            // A relayed block never stands for a step: those come from the player itself.
            if (TheEventRecorder != nullptr && m.first == 0) {
                const std::vector<std::string> text = plat::TextsOfBlock(m, 1);
                // A step without a text block reaches the recorder with an empty string.
                TheEventRecorder->HandlePlaybackMessage(m.id, m.second,
                                                        text.empty() ? std::string() : text[0]);
            }
            return int64_t{0};
        });
    }
    // A dialog that waits for the user releases a playback held for it.
    MapMessage(plat::kMsgEnterIdle, [this](const plat::Message& m) {
        if (m.first == 0) {
            ReleaseDialogHold();
        }
        // The hold is released in passing; the message still gets its default handling and answer.
        return DefaultMessage(m);
    });
}

int64_t AMainFrame::OnMmfAppMessage(const plat::Message& message) {
    return mmfHandler != nullptr ? mmfHandler->OnAppMessage(message.first, message.second) : 0;
}

bool AMainFrame::LoadPlacement(plat::WindowPlacement& placement) const {
    IniFile* settings = Settings();
    if (settings == nullptr) {
        return false;
    }
    char text[kPlacementTextSize];
    settings->GetStringById(kPlacementKey, text, sizeof text, "");
    unsigned flags = 0;
    unsigned show = 0;
    // Read into a local copy, so the caller's placement stays untouched unless all ten fields are
    // there. The text "0,1,-1,-1,-1,-1,10,20,810,620" gives show command 1 and a normal rectangle
    // from 10,20 to 810,620, while "0,1,10" stops after three fields and returns false.
    plat::WindowPlacement read;
    const int fields =
        std::sscanf(text, kPlacementFormat, &flags, &show, &read.minPosition.x, &read.minPosition.y,
                    &read.maxPosition.x, &read.maxPosition.y, &read.normalRect.left,
                    &read.normalRect.top, &read.normalRect.right, &read.normalRect.bottom);
    if (fields != 10) {
        return false;
    }
    read.flags = flags;
    read.showCommand = show;
    placement = read;
    return true;
}

void AMainFrame::SavePlacement(const plat::WindowPlacement& placement) const {
    IniFile* settings = Settings();
    if (settings == nullptr) {
        return;
    }
    char text[kPlacementTextSize * 2];
    std::snprintf(text, sizeof text, kPlacementFormat, placement.flags, placement.showCommand,
                  placement.minPosition.x, placement.minPosition.y, placement.maxPosition.x,
                  placement.maxPosition.y, placement.normalRect.left, placement.normalRect.top,
                  placement.normalRect.right, placement.normalRect.bottom);
    settings->WriteStringById(kPlacementKey, text);
}

void AMainFrame::ShowMainWindow(int32_t showCommand) {
    plat::WindowPlacement placement;
    if (LoadPlacement(placement)) {
        // A plain start keeps the stored show state; a more specific command overrides it. A frame
        // stored as maximised opens maximised on kShowNormal, but a start with kShowMinimized
        // opens it minimised.
        if (showCommand != plat::kShowNormal && showCommand != plat::kShowDefault) {
            placement.showCommand = static_cast<uint32_t>(showCommand);
        }
        SetPlacement(placement);
        return;
    }
    // Nothing stored: the window manager places the window where the desktop has room.
    LeavePositionToSystem();
    if (IniFile* settings = Settings()) {
        char legacy[5];
        // Looked at only while no placement is stored. The old key is deleted as soon as it is
        // found, whatever its value, and a "y" turns only a normal start into a maximised one, so
        // an explicit command still wins.
        if (settings->HasKeyById(kLegacyMaximizedKey, legacy, sizeof legacy)) {
            settings->DeleteKeyById(kLegacyMaximizedKey);
            if ((legacy[0] == 'y' || legacy[0] == 'Y') && showCommand == plat::kShowNormal) {
                showCommand = plat::kShowMaximized;
            }
        }
    }
    Show(showCommand);
}

void AMainFrame::SaveSettings() {
    IniFile* settings = Settings();
    if (settings == nullptr) {
        return;
    }
    bool snapping = false;
    if (CurrentView != nullptr && CurrentDesign != nullptr) {
        SaveCursorStyle(settings);
        // What the SnapToGrid key holds is whether the application cursor is showing. Without a
        // current view and design there is nothing to ask, and "no" is written.
        snapping = IsAppCursorVisible();
    }
    settings->WriteString(kSnapToGridKey, snapping ? "yes" : "no");
    // A frame made with a program letter of 0 leaves the stored bar font as it is.
    if (programLetter_ != 0) {
        settings->WriteStringById(kBarFontFaceKey, barFontFace_.c_str());
        settings->WriteStringById(kBarFontSizeKey, std::to_string(barFontSize_).c_str());
    }
}

void AMainFrame::RestoreSettings() {
    IniFile* settings = Settings();
    if (settings != nullptr && CurrentView != nullptr && CurrentDesign != nullptr) {
        LoadCursorStyle(settings);
        // The cursor is expected to be off at this point, since the code below can only turn it
        // on.
        ZASSERT(!IsAppCursorVisible());
        char snap[80];
        settings->GetString(kSnapToGridKey, snap, sizeof snap, "no");
        // The first letter decides, in either case, so "yes" and "Y" both turn the cursor on.
        if (snap[0] == 'y' || snap[0] == 'Y') {
            EnableAppCursor(true);
        }
    }
    // Runs even when nothing could be restored, so the option values start from their defaults in
    // either case.
    ResetOptionValues();
}

// Returns the value before the change, so a caller can put it back later. The new one is forced
// into 1 to 120 without an error.
int32_t AMainFrame::SetOptionPeriod(int32_t value) {
    const int32_t previous = optionPeriod_;
    optionPeriod_ = Clamp(value, kMaxOptionPeriod);
    return previous;
}

int32_t AMainFrame::SetOptionCount(int32_t value) {
    const int32_t previous = optionCount_;
    optionCount_ = Clamp(value, kMaxOptionCount);
    return previous;
}

bool AMainFrame::SetOptionSwitch(bool on) {
    const bool previous = optionSwitch_ != 0;
    optionSwitch_ = on ? 1 : 0;
    return previous;
}

// The defaults lie inside the ranges of the setters, 30 within 1 to 120 and 3 within 1 to 99, so
// they are assigned without Clamp.
void AMainFrame::ResetOptionValues() {
    optionPeriod_ = 30;
    optionCount_ = 3;
    optionSwitch_ = 1;
}

int32_t AMainFrame::CountOpenDocuments() const {
    // ADesign compares this count with 2, the opened file plus one other document, before it
    // replaces an untitled one. Without an application the count is 0.
    plat::Application* app = plat::TheApplication();
    return app != nullptr ? static_cast<int32_t>(app->CountDocuments()) : 0;
}

void AMainFrame::SetTool(Tool* tool, int32_t commandId) {
    Design* design = CurrentDesign;
    // A refused call changes nothing, and the tool has not been handed over to the design.
    if (design == nullptr || tool == nullptr || commandId <= 0 || design->selectTool == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    SelectCursorVariant(false);
    // A null tool holds the place while the old one ends, so that code running inside Exit does
    // not find the ending tool as the current one. The design gives up the old tool here, which
    // makes this method responsible for deleting it.
    Tool* previous = design->SetCurrentTool(new NullTool(), commandId);
    // The select tool belongs to the design and is used again, so it is neither ended nor deleted
    // here.
    if (previous != nullptr && previous != design->selectTool) {
        if (previous->GetKind() == Tool::kTextKind) {
            // Typed text has to be committed while its tool is still whole, before Exit and the
            // delete.
            GetMainFrameHooks().CommitPendingText(previous);
        }
        previous->Exit();
        delete previous;
    }
    Tool* placeholder = design->SetCurrentTool(tool, commandId);
    // The placeholder should come back from the second exchange. Any other kind would mean that
    // something changed the current tool while the old one ended.
    ZASSERT(placeholder != nullptr && placeholder->GetKind() == Tool::kNullKind);
    delete placeholder;
    SetCurrentToolCommand(commandId);
    // Observers hear of the change once the new tool and its command are in place, so what they
    // look up already matches it.
    if (ObserverMgr* observers = design->GetObserverMgr()) {
        observers->Notify(new AllObjectSelectionChangedEvent(false));
        observers->Flush();
    }
    tool->ShowPrompt();
}

bool AMainFrame::IsLayerCurrentInOtherView(int32_t layer) const {
    Design* design = CurrentDesign;
    if (design == nullptr || design->layerMgr == nullptr || CurrentView == nullptr || layer < 1 ||
        layer > 999) {
        ZASSERT_FAILED();
        return false;
    }
    // The current layer is kept by the design and not by each view, so any second view shares it.
    // With layer 3 current and two views open, 3 gives true and 4 gives false; with one view, 3
    // gives false too.
    if (design->layerMgr->GetCurrentLayerNumber() != layer) {
        return false;
    }
    const plat::View* current = CurrentView;
    for (const plat::View* view : design->Views()) {
        if (view != current) {
            return true;
        }
    }
    return false;
}

bool AMainFrame::CanUndo() {
    // The design is tested first so that the hooks are never asked about a null one; the redo, net
    // and component queries follow the same pattern.
    return CurrentDesign != nullptr && GetMainFrameHooks().CanUndo(CurrentDesign);
}

bool AMainFrame::CanRedo() {
    return CurrentDesign != nullptr && GetMainFrameHooks().CanRedo(CurrentDesign);
}

bool AMainFrame::IsSelectToolCurrent() {
    return CurrentDesignSelectTool() != nullptr;
}

bool AMainFrame::HasSelection() {
    return !SelectionOf(CurrentDesignSelectTool()).empty();
}

bool AMainFrame::IsSelectToolIdle() {
    Tool* selectTool = CurrentDesignSelectTool();
    // Whether the tool is busy comes from the hooks, whereas IsSelectToolWaiting reads the tool's
    // own state and asks for 0. Both are false while another tool is current.
    return selectTool != nullptr && !GetMainFrameHooks().IsSelectToolBusy(selectTool);
}

bool AMainFrame::IsSelectToolWaiting() {
    Tool* selectTool = CurrentDesignSelectTool();
    return selectTool != nullptr && selectTool->GetState() == 0;
}

bool AMainFrame::HasNets() {
    return CurrentDesign != nullptr && GetMainFrameHooks().CountNets(CurrentDesign) > 0;
}

bool AMainFrame::HasComponents() {
    return CurrentDesign != nullptr && GetMainFrameHooks().CountComponents(CurrentDesign) > 0;
}

bool AMainFrame::HasPendingEcos() {
    return CurrentDesign != nullptr && CurrentDesign->ecoMgr != nullptr &&
           CurrentDesign->ecoMgr->HasPendingEcos();
}

bool AMainFrame::SelectionIsAllComponents() {
    if (!IsSelectToolIdle()) {
        return false;
    }
    // An empty selection passes the loop and gives true, so a command that needs at least one
    // component has to ask HasSelection as well.
    for (const DrawObj* object : SelectionOf(CurrentDesignSelectTool())) {
        if (object->GetKind() != ObjKind::kPattern && object->GetKind() != ObjKind::kSymbol) {
            return false;
        }
    }
    return true;
}

bool AMainFrame::SelectionIsAllTables() {
    // Does not require an idle select tool, unlike the component query. With nothing selected, or
    // with another tool current, the list is empty and the answer is true.
    for (const DrawObj* object : SelectionOf(CurrentDesignSelectTool())) {
        if (object->GetKind() != ObjKind::kDrawTable && object->GetKind() != ObjKind::kDiagram) {
            return false;
        }
    }
    return true;
}

bool AMainFrame::HasTables() {
    Design* design = CurrentDesign;
    if (design == nullptr || design->layerMgr == nullptr) {
        return false;
    }
    // The zero ends the list of kinds. The first table or diagram found on a layer settles the
    // answer, and layers without a locator are passed over.
    static const int32_t kTableKinds[] = {ObjKind::kDrawTable, ObjKind::kDiagram, 0};
    for (Layer* layer : design->layerMgr->GetLayers()) {
        if (layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter iter(layer->GetLocator());
        if (iter.StartAll(kTableKinds) != nullptr) {
            return true;
        }
    }
    return false;
}

bool SelectToolPopupCommand(uint32_t itemId) {
    Design* design = CurrentDesign;
    if (design == nullptr || design->selectTool == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    // Goes to the design's select tool even when another tool is current. True is returned here
    // and on the failed check alike, so the caller learns nothing about the outcome.
    GetMainFrameHooks().RunSelectPopupCommand(design->selectTool, itemId);
    return true;
}
