// The ERC error types and option switches.
#define ZASSERT_SOURCE "Sch/ErcMgr"
#include "Sch/rules/ErcMgr.h"

#include "Sch/rules/RulesCheckMgr.h"
#include "cmn/rules/RuleRegistry.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

constexpr int32_t kErcError = RuleRegistry::kSeverityError;
constexpr int32_t kErcWarning = RuleRegistry::kSeverityWarning;

// Every switch is on by default except the one under key 7808.
constexpr std::array<uint8_t, ErcMgr::kOptionCount> kErcOptionDefaults = {1, 1, 1, 1, 1, 1,
                                                                          1, 1, 1, 0, 1};

// Error types whose ids run on within one category.
struct ErcTypeRun {
    // Both ends belong to the run, so {29, 31, 5} covers ids 29, 30 and 31.
    int32_t first;
    int32_t last;
    int32_t category;
};

// The runs must cover 1 to 56 without gap or overlap, or the count checked after registration
// fails. Category 5 has two runs because id 56 lies apart from 29 to 31.
constexpr ErcTypeRun kErcTypeRuns[] = {
    {1, 28, 3},  {29, 31, 5}, {32, 47, 4}, {48, 48, 2}, {49, 50, 1},
    {51, 51, 6}, {52, 52, 7}, {53, 54, 8}, {55, 55, 9}, {56, 56, 5},
};

// The types that are warnings by default; every other type is an error.
constexpr int32_t kErcWarningTypes[] = {5, 8, 16, 27, 28, 30, 31, 33, 41, 45, 46, 47, 48, 54};

// Id 5 is in the list and gives a warning; id 6 is not and gives an error.
int32_t ErcDefaultSeverity(int32_t id) {
    for (const int32_t warning : kErcWarningTypes) {
        if (warning == id) {
            return kErcWarning;
        }
    }
    return kErcError;
}

constexpr int32_t kErcValueSize = 64;

}  // namespace

// Each entry belongs to the key at the same index in kOptionKeys, which is not in numeric order:
// index 7 is key 7811 and index 9 is key 7808, the one that starts off.
std::array<uint8_t, ErcMgr::kOptionCount> ErcMgr::options_ = kErcOptionDefaults;

// Must run before LoadOptions, which reads severities just for types already registered. Running
// it again later puts the default severities back over the loaded ones.
void ErcMgr::RegisterErrorTypes() {
    for (const ErcTypeRun& run : kErcTypeRuns) {
        for (int32_t id = run.first; id <= run.last; ++id) {
            const int32_t severity = ErcDefaultSeverity(id);
            RulesCheckMgr::Register(run.category, id, severity, severity);
        }
    }
    ZASSERT(RulesCheckMgr::GetCheckTypes().size() == static_cast<size_t>(kErrorTypeCount));
}

void ErcMgr::LoadOptions() {
    if (TheIniFile == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Without the on text no stored value can be told apart: the switches stay as they are.
    char onText[kErcValueSize];
    if (!LoadStringToBuffer(kOnText, onText, kErcValueSize)) {
        ZASSERT_FAILED();
    } else {
        for (size_t i = 0; i < kOptionKeys.size(); ++i) {
            char value[kErcValueSize];
            // A missing or empty value leaves the switch alone, so its default survives a settings
            // file that lacks the key.
            if (TheIniFile->GetStringById(kOptionKeys[i], value, kErcValueSize, "") > 0) {
                options_[i] = StrCompareNoCase(value, onText) == 0 ? 1 : 0;
            }
        }
    }
    // Severities are stored as numbers and need no on text, so they are loaded even when that text
    // could not be.
    RulesCheckMgr::LoadOptions();
}

void ErcMgr::SaveOptions() {
    if (TheIniFile == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    char onText[kErcValueSize];
    char offText[kErcValueSize];
    // Both texts are fetched before the first write, so a failure leaves every stored switch
    // untouched; the severities are still saved below.
    if (!LoadStringToBuffer(kOnText, onText, kErcValueSize) ||
        !LoadStringToBuffer(kOffText, offText, kErcValueSize)) {
        ZASSERT_FAILED();
    } else {
        for (size_t i = 0; i < kOptionKeys.size(); ++i) {
            TheIniFile->WriteTextById(kOptionKeys[i], options_[i] != 0 ? onText : offText);
        }
    }
    RulesCheckMgr::SaveOptions();
}

bool ErcMgr::IsOptionOn(uint32_t keyId) {
    for (size_t i = 0; i < kOptionKeys.size(); ++i) {
        if (kOptionKeys[i] == keyId) {
            return options_[i] != 0;
        }
    }
    return false;
}

// Changes the switches in memory only; the settings file and the registered severities keep their
// values.
void ErcMgr::ResetOptions() {
    options_ = kErcOptionDefaults;
}
