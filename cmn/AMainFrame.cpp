// The main frame base: placement, settings, timer, relays and command states.
#include "cmn/AMainFrame.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "cmn/APort.h"
#include "cmn/ContextMgr.h"
#include "cmn/IniFile.h"
#include "cmn/MorvelLibNames.h"
#include "gen/Assert.h"
#include "platform/framework/Application.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/RegisteredMessage.h"

// Runs the main window's life: the constructor maps the messages, OnCreate reads the bar font and
// starts the timer, and OnClose saves placement and settings before the window can go. This
// pointer names the frame constructed last and returns to null when that frame is destroyed or
// closes for good, so users must test it. The settings file may be absent as well, and the methods
// that use it then skip their work or fall back.
AMainFrame* TheMainFrame = nullptr;

namespace {

constexpr const char* kSnapToGridKey = "SnapToGrid";
constexpr const char* kPlacementFormat = "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d";
constexpr int32_t kPlacementTextSize = 68;
constexpr int32_t kMaxOptionPeriod = 120;
constexpr int32_t kMaxOptionCount = 99;

MmfAppMessageHandler* mmfHandler = nullptr;

// The settings file, reported when missing.
IniFile* Settings() {
    // The assertion merely reports; null is still returned, so callers have to test the result.
    if (TheIniFile == nullptr) {
        ZASSERT_FAILED();
    }
    return TheIniFile;
}

// Brings a value into 1..upper. With an upper limit of 120, 0 becomes 1, 45 stays and 500 becomes
// 120.
int32_t Clamp(int32_t value, int32_t upper) {
    return value <= 0 ? 1 : (value > upper ? upper : value);
}

}  // namespace

void SetMmfAppMessageHandler(MmfAppMessageHandler* handler) {
    mmfHandler = handler;
}

uint32_t RegisterMmfAppMessage() {
    // The static makes the registration happen once; later calls return the same number.
    static const uint32_t id = plat::RegisterWindowMessage("MmfAppMessage");
    return id;
}

AMainFrame::AMainFrame(char programLetter) : programLetter_(programLetter) {
    SetMathErrorCallback(Atan2DomainCallback);
    PlatformIsNT = IsWindowsNT();
    // The pointer is set before any message is mapped, so handlers can rely on it. A frame
    // constructed later takes it over.
    TheMainFrame = this;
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
    // Zero means that the registration failed, and then no handler is mapped.
    if (const uint32_t mmf = RegisterMmfAppMessage(); mmf != 0) {
        MapMessage(mmf, [this](const plat::Message& message) { return OnMmfAppMessage(message); });
    }
}

AMainFrame::~AMainFrame() {
    DestroyUnmapped();
    // A newer frame may have taken over the pointer, in which case it must stay.
    if (TheMainFrame == this) {
        TheMainFrame = nullptr;
    }
}

int64_t AMainFrame::OnCreate() {
    // Either key alone marks the font as found, and a missing one leaves its default. The timer
    // below starts even without a settings file.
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
    StartTimer();
    return 0;
}

void AMainFrame::OnDestroy() {
    StopTimer();
}

// Saving comes first, because the default handling may destroy the window and its placement with
// it. A close that the documents refuse has therefore still saved the settings.
void AMainFrame::OnClose(const plat::Message& message) {
    plat::WindowPlacement placement;
    if (GetPlacement(placement)) {
        placement.flags =
            GetShowState() == plat::ShowState::Maximized ? plat::kPlacementRestoreToMaximized : 0;
        // A window closed while minimized is saved as normal, so that the next start does not open
        // it minimized. The flag above keeps a maximized window maximized.
        if (placement.showCommand == plat::kShowMinimized) {
            placement.showCommand = plat::kShowNormal;
        }
        SavePlacement(placement);
    }
    SaveSettings();
    // Raised before the default handling, so that code run during the close can see that the frame
    // is going.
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
    // A session end that was called off leaves the flag as it was.
    if (ending) {
        closing_ = 1;
    }
}

void AMainFrame::StartTimer() {
    ZASSERT(timerId_ == 0);
    // The low 32 bits of the object's address serve as the requested timer id. Should they be
    // zero, the current time takes their place, since zero stands for no timer here.
    uint32_t id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this));
    if (id == 0) {
        id = static_cast<uint32_t>(std::time(nullptr));
    }
    timerId_ = plat::TheMessageQueue().SetTimer(Id(), id, kTimerPeriodMs);
    if (timerId_ == 0) {
        ZASSERT_FAILED();
    }
}

void AMainFrame::StopTimer() {
    if (timerId_ != 0) {
        plat::TheMessageQueue().KillTimer(Id(), timerId_);
    }
    // Clearing the id makes a second stop harmless and satisfies the assertion in StartTimer.
    timerId_ = 0;
}

int64_t AMainFrame::OnCopyData(const plat::Message& message) {
    if (message.data == nullptr) {
        return 0;
    }
    return plat::RelayCopyData(*this, message, RelayedMessages());
}

int64_t AMainFrame::OnMmfAppMessage(const plat::Message& message) {
    // Without a registered handler the message is answered with 0.
    return mmfHandler != nullptr ? mmfHandler->OnAppMessage(message.first, message.second) : 0;
}

// Reads into a local copy and hands it over when all ten numbers were found. On failure the
// caller's placement is unchanged.
bool AMainFrame::LoadPlacement(plat::WindowPlacement& placement) const {
    IniFile* settings = Settings();
    if (settings == nullptr) {
        return false;
    }
    char text[kPlacementTextSize];
    settings->GetStringById(kPlacementKey, text, sizeof text, "");
    unsigned flags = 0;
    unsigned show = 0;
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
    // Ten 32-bit numbers with nine commas take at most 117 characters, which fit these 136 bytes
    // with the terminator.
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
        // The saved show state holds unless the caller asks for something particular: a window
        // saved as maximized opens maximized for kShowNormal, but minimized when that is
        // requested.
        if (showCommand != plat::kShowNormal && showCommand != plat::kShowDefault) {
            placement.showCommand = static_cast<uint32_t>(showCommand);
        }
        SetPlacement(placement);
        return;
    }
    if (IniFile* settings = Settings()) {
        char legacy[5];
        if (settings->HasKeyById(kLegacyMaximizedKey, legacy, sizeof legacy)) {
            // The old key is deleted as soon as it is read, so it affects one start at most. Its
            // first letter decides, and it gives way to a request other than kShowNormal.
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
    settings->WriteString(kSnapToGridKey, "no");
    // A frame without a program letter leaves the stored bar font alone.
    if (programLetter_ != 0) {
        settings->WriteStringById(kBarFontFaceKey, barFontFace_.c_str());
        settings->WriteStringById(kBarFontSizeKey, std::to_string(barFontSize_).c_str());
    }
}

void AMainFrame::RestoreSettings() {
    if (IniFile* settings = Settings()) {
        char snap[80];
        settings->GetString(kSnapToGridKey, snap, sizeof snap, "no");
    }
    // The options return to their defaults whether or not there is a settings file.
    ResetOptionValues();
}

// Stores the value clamped to 1..120 and returns the previous one, which lets a caller put it back
// later.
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

void AMainFrame::ResetOptionValues() {
    optionPeriod_ = 30;
    optionCount_ = 3;
    optionSwitch_ = 1;
}

int32_t AMainFrame::CountOpenDocuments() const {
    plat::Application* app = plat::TheApplication();
    // Without an application the count is 0, so ADesign's test for exactly two documents fails.
    return app != nullptr ? static_cast<int32_t>(app->CountDocuments()) : 0;
}
