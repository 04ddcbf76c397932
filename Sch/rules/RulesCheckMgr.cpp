// The schematic rules check manager: the check types' severities and the two switches in the
// settings file, and the marker numbers of a design's info points.
#define ZASSERT_SOURCE "Sch/RulesCheckMgr"
#include "Sch/rules/RulesCheckMgr.h"

#include "Sch/document/SchDesign.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/rules/RuleRegistry.h"
#include "cmn/shell/IniFile.h"
#include "gen/Assert.h"

uint8_t RulesCheckMgr::optionA_ = 1;
uint8_t RulesCheckMgr::optionB_ = 0;

namespace {

// The settings key of a check type: its rule name; 0 for an id the rule registry lacks.
uint32_t CheckTypeKey(int32_t id) {
    if (id < 0 || id >= RuleRegistry::kKindCount) {
        return 0;
    }
    return static_cast<uint32_t>(RuleRegistry::GetRuleKindNameId(id));
}

}  // namespace

void RulesCheckMgr::Register(int32_t category, int32_t id, int32_t defaultSeverity,
                             int32_t severity) {
    RegisterCheckType(category, id, defaultSeverity, severity);
}

void RulesCheckMgr::LoadOptions() {
    if (TheIniFile == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    TheIniFile->GetByteById(kOptionAKey, optionA_);
    TheIniFile->GetByteById(kOptionBKey, optionB_);
    for (const auto& [id, type] : GetCheckTypes()) {
        const uint32_t key = CheckTypeKey(id);
        int32_t severity = type.severity;
        if (key != 0 && TheIniFile->GetIntById(key, severity)) {
            SetCheckTypeSeverity(id, severity);
        }
    }
}

void RulesCheckMgr::SaveOptions() {
    if (TheIniFile == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    TheIniFile->WriteIntById(kOptionAKey, optionA_);
    TheIniFile->WriteIntById(kOptionBKey, optionB_);
    for (const auto& [id, type] : GetCheckTypes()) {
        if (const uint32_t key = CheckTypeKey(id); key != 0) {
            TheIniFile->WriteIntById(key, type.severity);
        }
    }
}

void RulesCheckMgr::ResetProgramState() {
    optionA_ = 1;
    optionB_ = 0;
    ClearCheckTypes();
}

void RulesCheckMgr::CollectMarkerNumbers() {
    EnsureMarkerNumbers();
    SheetMgr* sheets = design_ != nullptr ? design_->GetSheetMgr() : nullptr;
    if (sheets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Info points without a number (0) come from files and are passed over, as on the board.
    ZASSERT(RebuildMarkerNumbers(*sheets) == 0);
}

bool RulesCheckMgr::MarkMarkerNumberUsed(int32_t number) {
    if (!SetMarkerNumberUsed(number)) {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}
