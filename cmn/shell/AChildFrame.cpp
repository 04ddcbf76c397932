// The child frame base and the one show state of every child window.
#include "cmn/shell/AChildFrame.h"

#include <cstdio>

#include "cmn/shell/IniFile.h"
#include "platform/framework/View.h"

// Keeps one show state for all child frames in a static that starts as maximised. Size messages of
// a shown frame update it, ActivateFrame applies it when no show command is given, and
// LoadShowState and SaveShowState carry it between runs through the settings file.
int32_t AChildFrame::childShowState = plat::kShowMaximized;

AChildFrame::AChildFrame() {
    MapMessage(plat::kMsgSize, [this](const plat::Message& message) {
        const int64_t result = plat::ChildFrame::DefaultMessage(message);
        OnSize(message.first, plat::PointX(message.second), plat::PointY(message.second));
        return result;
    });
}

AChildFrame::~AChildFrame() {
    DestroyUnmapped();
}

void AChildFrame::ActivateFrame(int32_t showCommand) {
    plat::ChildFrame::ActivateFrame(showCommand == -1 ? childShowState : showCommand);
}

void AChildFrame::OnSize(uint64_t sizeType, int32_t width, int32_t height) {
    // Sizes that arrive while the frame is hidden do not count as the user's choice. Minimising
    // matches neither test below, so it leaves the state alone.
    if (!IsShown()) {
        return;
    }
    if (sizeType == plat::kSizeRestored) {
        childShowState = plat::kShowNormal;
    } else if (sizeType == plat::kSizeMaximized) {
        childShowState = plat::kShowMaximized;
    }
}

void AChildFrame::LoadShowState() {
    if (TheIniFile == nullptr) {
        return;
    }
    char stored[80];
    int32_t state = 0;
    if (TheIniFile->HasKeyById(kShowStateKey, stored, sizeof stored) &&
        std::sscanf(stored, "%d", &state) == 1) {
        childShowState = state;
        return;
    }
    char legacy[5];
    // Reached only without a readable number. The old key is deleted once found, so it decides at
    // most one start.
    if (TheIniFile->HasKeyById(kLegacyMaximizedKey, legacy, sizeof legacy)) {
        TheIniFile->DeleteKeyById(kLegacyMaximizedKey);
        if (legacy[0] == 'y' || legacy[0] == 'Y') {
            childShowState = plat::kShowMaximized;
        }
    }
}

void AChildFrame::SaveShowState() {
    if (TheIniFile != nullptr) {
        TheIniFile->WriteIntById(kShowStateKey, childShowState);
    }
}
