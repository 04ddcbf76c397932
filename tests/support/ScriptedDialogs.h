// Answers modal dialogs for the lifetime of the object: a script registered for a template id
// (or for any dialog) runs when the dialog's modal run starts and may fill, read and press its
// controls; a fixed answer presses that button (or ends the dialog with it when there is no
// such button). A dialog without either takes its default button. Every run is recorded.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/framework/Dialog.h"

namespace test {

class ScriptedDialogs : public plat::DialogPolicy {
public:
    using Script = std::function<void(plat::Dialog&)>;
    struct Run {
        uint32_t templateId;
        std::string caption;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void On(uint32_t templateId, Script script) { scripts_[templateId] = std::move(script); }
    void OnAny(Script script) { any_ = std::move(script); }
    void Answer(uint32_t templateId, int32_t answer);

    const std::vector<Run>& Runs() const { return runs_; }
    size_t Count() const { return runs_.size(); }

    void RunModal(plat::Dialog& dialog) override;

private:
    std::unordered_map<uint32_t, Script> scripts_;
    Script any_;
    std::vector<Run> runs_;
    plat::DialogPolicy* previous_;
};

}  // namespace test
