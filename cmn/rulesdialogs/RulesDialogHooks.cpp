// The installed rules dialog seams, or their defaults.
#include "cmn/rulesdialogs/RulesDialogHooks.h"

#include <algorithm>

#include "cmn/database/DrawObj.h"
#include "cmn/util/MorvelArray.h"

namespace {

RulesDialogHooks gDefaults;
RulesDialogHooks* gInstalled = nullptr;

}  // namespace

void RulesDialogHooks::RunSelectionProperties(const std::vector<DrawObj*>& selection) {
    if (selection.empty() || selection.front() == nullptr) {
        return;
    }
    MorvelArray list(static_cast<int32_t>(selection.size()));
    for (DrawObj* obj : selection) {
        list.Append(obj);
    }
    // An edit template of several objects is the caller's to apply; the viewer applies none.
    DrawObj* edited = selection.front()->EditProperties(true, &list, 0);
    if (edited != nullptr && std::find(selection.begin(), selection.end(), edited) == selection.end()) {
        delete edited;
    }
}

RulesDialogHooks* SetRulesDialogHooks(RulesDialogHooks* hooks) {
    RulesDialogHooks* previous = gInstalled;
    gInstalled = hooks;
    return previous;
}

RulesDialogHooks& GetRulesDialogHooks() {
    return gInstalled != nullptr ? *gInstalled : gDefaults;
}
