// The rule checker's stand-in and its installation.
#include "Pcb/pours/PourRuleChecker.h"

#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/PourProgress.h"

namespace {

// Keeps the installed rule checker and progress display, each as a pointer that may be null beside
// a built-in object that takes over when it is. The getters choose on every call, so callers need
// no null test.
PourRuleChecker standInChecker;
PourRuleChecker* installedChecker = nullptr;
PourProgress standInProgress;
PourProgress* installedProgress = nullptr;

}  // namespace

int32_t PourRuleChecker::GetLayerClearance(int32_t) {
    return 0;
}

int32_t PourRuleChecker::GetClearance(const CopperPour& pour, const DrawObj&, int32_t) {
    return pour.GetBackoff();
}

int32_t PourRuleChecker::GetLargestClearance(const CopperPour& pour) {
    return pour.GetBackoff();
}

PourRuleChecker* SetPourRuleChecker(PourRuleChecker* checker) {
    PourRuleChecker* previous = installedChecker;
    installedChecker = checker;
    return previous;
}

// A reference kept across a later SetPourRuleChecker call still means the earlier checker, so
// fetch it again for each use.
PourRuleChecker& GetPourRuleChecker() {
    return installedChecker != nullptr ? *installedChecker : standInChecker;
}

PourProgress* SetPourProgress(PourProgress* progress) {
    PourProgress* previous = installedProgress;
    installedProgress = progress;
    return previous;
}

PourProgress& GetPourProgress() {
    return installedProgress != nullptr ? *installedProgress : standInProgress;
}
