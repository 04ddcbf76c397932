// Scripted answers of modal dialogs.
#include "tests/support/ScriptedDialogs.h"

#include "platform/framework/ButtonControl.h"

namespace test {

ScriptedDialogs::ScriptedDialogs() : previous_(plat::SetDialogPolicy(this)) {}

ScriptedDialogs::~ScriptedDialogs() {
    plat::SetDialogPolicy(previous_);
}

// Registered through On, so a later On or Answer for the same template id replaces it.
void ScriptedDialogs::Answer(uint32_t templateId, int32_t answer) {
    On(templateId, [answer](plat::Dialog& dialog) {
        if (!dialog.Click(static_cast<uint32_t>(answer))) {
            dialog.EndDialog(answer);
        }
    });
}

void ScriptedDialogs::RunModal(plat::Dialog& dialog) {
    // Recorded before the script runs, so a dialog that the script itself opens comes after this
    // one in Runs.
    runs_.push_back(Run{dialog.TemplateId(), dialog.Text()});
    auto found = scripts_.find(dialog.TemplateId());
    if (found != scripts_.end()) {
        // Runs a copy, because the script may call On for its own template id and so replace the
        // stored function while it executes.
        Script script = found->second;
        script(dialog);
    } else if (any_) {
        Script script = any_;
        script(dialog);
    }
}

}  // namespace test
