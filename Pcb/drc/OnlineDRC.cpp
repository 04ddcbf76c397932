// The online check's settings record and its run over a batch of changes.
#define ZASSERT_SOURCE "Pcb/OnlineDRC"
#include "Pcb/drc/OnlineDRC.h"

#include <algorithm>
#include <filesystem>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/DrcChangedObjects.h"
#include "Pcb/drc/DrcMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/files/FileObj.h"
#include "cmn/rules/RulesMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "platform/system/ConfigPaths.h"

namespace {

// The record's bytes in file order; the same-component switch, ninth, is optional.
constexpr OnlineDRC::Setting kRecordOrder[] = {
    OnlineDRC::kEnabled,    OnlineDRC::kShowReport, OnlineDRC::kCategory10,
    OnlineDRC::kCategory16, OnlineDRC::kCategory20, OnlineDRC::kCategory15,
    OnlineDRC::kCategory11, OnlineDRC::kCategory17, OnlineDRC::kSameComponent};
// Read indexes kRecordOrder up to this count, so the mandatory settings must stay ahead of the
// optional one in that table.
constexpr int32_t kRequiredBytes = 8;

// Puts the check's global switch back however the run ends.
class SameComponentScope {
public:
    // The initializer saves the old value before the body overwrites it, so nested scopes unwind
    // to the right value.
    explicit SameComponentScope(uint8_t value) : saved_(DrcMgr::sameComponentCheck) {
        DrcMgr::sameComponentCheck = value;
    }
    ~SameComponentScope() { DrcMgr::sameComponentCheck = saved_; }
    // A copy would write the saved value back a second time, at the end of its own lifetime.
    SameComponentScope(const SameComponentScope&) = delete;
    SameComponentScope& operator=(const SameComponentScope&) = delete;

private:
    uint8_t saved_;
};

}  // namespace

bool OnlineDRC::Read(FileObj* stream) {
    if (stream == nullptr || !stream->ReadRecord(kRecordType)) {
        return false;
    }
    // The bytes are gathered here first, so a record that ends early returns false with the
    // settings untouched.
    uint8_t read[kSettingCount] = {};
    for (int32_t i = 0; i < kRequiredBytes; ++i) {
        if (!stream->GetByte(&read[i])) {
            return false;
        }
    }
    // File order differs from the enum's order: the fifth byte, i = 4, goes through
    // kRecordOrder[4] to kCategory20, which is settings[5].
    for (int32_t i = 0; i < kRequiredBytes; ++i) {
        settings[kRecordOrder[i]] = read[i];
    }
    // An eight-byte record leaves the same-component switch at the value it already had; it is not
    // reset to 0.
    uint8_t sameComponent = 0;
    if (stream->GetByte(&sameComponent)) {
        settings[kSameComponent] = sameComponent;
    }
    ZASSERT(!stream->HasBytesLeft());
    return true;
}

bool OnlineDRC::Write(FileObj* stream) const {
    if (stream == nullptr || !stream->BeginRecord(kRecordType)) {
        return false;
    }
    // Walking the same table as Read keeps both directions in step when the order is changed.
    for (const Setting setting : kRecordOrder) {
        if (!stream->PutByte(settings[setting])) {
            return false;
        }
    }
    return stream->EndRecord();
}

bool OnlineDRC::CopySettings(OnlineDRC& target) const {
    std::copy(std::begin(settings), std::end(settings), std::begin(target.settings));
    return true;
}

void OnlineDRC::Prepare(PcbDesign& design) {
    int32_t largest = 0;
    LayerMgr* layers = design.layerMgr;
    Layer* board = layers != nullptr ? layers->GetLayer(0) : nullptr;
    // Without a layer manager, a layer 0 or its index, largest stays 0 and numbering starts at 1.
    if (Locator* index = board != nullptr ? board->GetLocator() : nullptr) {
        const int32_t kinds[] = {ObjKind::kInfoPoint, 0};
        LocIter walk(index);
        for (DrawObj* obj = walk.StartAll(kinds); obj != nullptr; obj = walk.Next()) {
            auto* marker = dynamic_cast<InfoPoint*>(obj);
            if (marker == nullptr) {
                ZASSERT_FAILED();
                continue;
            }
            // A number from the file beyond the tracked bound must not run the count over.
            if (RulesCheckCore::IsTrackedNumber(marker->number)) {
                largest = std::max(largest, marker->number);
            }
        }
    }
    // Tracked markers numbered 3 and 7 give 8 here; gaps below the largest number are not reused.
    nextNumber = largest + 1;
    if (design.rulesMgr != nullptr) {
        design.rulesMgr->RecomputeMaxClearance();
    }
}

int32_t OnlineDRC::Run(PcbDesign& design, const DrcChangedObjects& changed) {
    DrcMgr* drc = design.drcMgr;
    if (!IsEnabled() || changed.Empty() || drc == nullptr) {
        return 0;
    }
    // The order matters: old findings are dropped and the changed objects handed over before a
    // check runs, and EndOnline closes the online phase before the report is written.
    drc->Reset();
    drc->BeginOnline(changed);
    // One connectivity pass serves both categories, so either switch starts it, and WriteReport
    // gets both switches. Category 16 starts no check in this method; its switch is only passed to
    // the report.
    if (IsOn(kCategory11) || IsOn(kCategory10)) {
        // The scope ends with this block, so the global switch has its old value again before the
        // silk check.
        SameComponentScope sameComponent(settings[kSameComponent]);
        drc->CheckConnectivity(true, nullptr);
        if (IsOn(kCategory11)) {
            drc->CheckNetVias();
        }
    }
    if (IsOn(kCategory15)) {
        drc->CheckSilk(nullptr);
    }
    if (IsOn(kCategory17)) {
        drc->CheckTraceWidths();
    }
    if (IsOn(kCategory20)) {
        drc->CheckComponents(true);
    }
    drc->EndOnline();
    const int32_t errors = drc->WriteReport(nextNumber, IsOn(kCategory11), IsOn(kCategory10),
                                            IsOn(kCategory15), IsOn(kCategory16), IsOn(kCategory17),
                                            IsOn(kCategory20), IsOn(kShowReport), false);
    AnnounceErrors(errors);
    return errors;
}

void OnlineDRC::AnnounceErrors(int32_t errors) {
    if (errors <= 0) {
        return;
    }
    ErrorBeep();
    if (errors > 1) {
        ErrorBeep();
    }
    if (GetShellHooks().HasStatusLine()) {
        const MessageArg args[] = {errors};
        GetShellHooks().ShowStatusText(FormatMessage(LoadResString(kErrorsFoundText).c_str(), args));
    }
}

std::string OnlineReportPath(const PcbDesign& design) {
    const std::filesystem::path board(design.GetPathString());
    // Only the name of the text counts: the report stays in the board's folder, and a board
    // without a file writes it among the user's own files.
    const std::filesystem::path name =
        std::filesystem::path(LoadResString(OnlineDRC::kReportNameText)).filename();
    // If the data folder is unknown too, the bare name is returned, which resolves against the
    // current directory.
    if (board.empty()) {
        const std::string folder = plat::SuiteDataFolder();
        return folder.empty() ? name.string() : (std::filesystem::path(folder) / name).string();
    }
    // A board at "boards/a.pcb" with the text "x/report.txt" gives "boards/report.txt"; a bare
    // "a.pcb" gives "report.txt".
    return board.has_parent_path() ? (board.parent_path() / name).string() : name.string();
}
