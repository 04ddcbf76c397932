// Older designs named each assignment's aperture by one line of text; the reports look keys up
// in their three-line form, so after a collection the old keys are matched against it.
#define ZASSERT_SOURCE "Pcb/GrbrMgr"
#include "Pcb/cam/GrbrMgr.h"

#include <cstring>
#include <memory>
#include <vector>

#include "Pcb/cam/GrbrAsgn.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ErrorBx.h"
#include "gen/Assert.h"

namespace {

// Turns assignment keys held as one line of text into the three-line form of the keys in keyList.
// ConvertOldAssignments splits each key, looks its first line up through FindCollectedKey and
// refills the set with copies of the assignments that got a new key. The list must be filled
// beforehand, since a key without a match there is dropped unless it starts with a bracket. A
// filled third line marks a key as being in the three-line form.
struct KeyLines {
    char mils[GerberMgr::kTextLimit] = "";
    char millimetres[GerberMgr::kTextLimit] = "";
    char units[GerberMgr::kTextLimit] = "";
};

bool Split(const char* text, KeyLines& lines) {
    return GerberMgr::SplitLines(text, lines.mils, sizeof lines.mils, lines.millimetres,
                                 sizeof lines.millimetres, lines.units, sizeof lines.units,
                                 nullptr, 0);
}

}  // namespace

// Goes through the keys in sorted order, so the smallest text wins when several share a line. The
// comparison is exact and case-sensitive, and the third line is not compared. The result points
// into keyList and is valid only while that entry stays there.
const std::string* GerberMgr::FindCollectedKey(const char* oldKey) const {
    for (const std::string& key : keyList) {
        KeyLines lines;
        Split(key.c_str(), lines);
        if (lines.units[0] == '\0') {
            ZASSERT_FAILED();
            continue;
        }
        if (std::strcmp(lines.mils, oldKey) == 0 || std::strcmp(lines.millimetres, oldKey) == 0) {
            return &key;
        }
    }
    return nullptr;
}

void GerberMgr::ConvertOldAssignments() {
    if (!assignments.IsInitialised()) {
        ZASSERT_FAILED();
        return;
    }
    if (assignments.CountMembers() == 0) {
        return;
    }
    std::vector<std::unique_ptr<ApertureAssignment>> converted;
    for (int32_t i = 0; i < assignments.GetCount(); ++i) {
        auto* assignment =
            static_cast<ApertureAssignment*>(assignments.GetByIndex(static_cast<uint16_t>(i)));
        if (assignment == nullptr) {
            continue;
        }
        KeyLines lines;
        const std::string key = assignment->GetKey().value_or(std::string());
        Split(key.c_str(), lines);
        if (lines.units[0] != '\0') {
            // Already in the current form (the keys rewritten so far stay rewritten).
            return;
        }
        const std::string oldKey = lines.mils;
        std::string newKey;
        // A bracketed key is not looked up: its text fills all three lines, so "[A" becomes "[A",
        // "[A", "[A". With its third line filled, a later run sees it as converted.
        if (oldKey.starts_with("[")) {
            newKey = oldKey + "\n" + oldKey + "\n" + oldKey;
        } else if (const std::string* found = FindCollectedKey(oldKey.c_str())) {
            newKey = *found;
        } else {
            continue;
        }
        assignment->SetKeyText(newKey.c_str());
        auto copy = std::make_unique<ApertureAssignment>();
        if (assignment->CopyTo(*copy)) {
            converted.push_back(std::move(copy));
        }
    }
    // The copies exist before the set is emptied. A copy is released only after Add succeeds, so a
    // refused one is still freed by its unique_ptr.
    assignments.Clear(false);
    for (auto& assignment : converted) {
        if (assignments.Add(assignment.get())) {
            assignment.release();
        } else {
            ZASSERT_FAILED();
        }
    }
    InfoBox(kButtonsOk, kConvertedMessage, TheMainFrame);
}
