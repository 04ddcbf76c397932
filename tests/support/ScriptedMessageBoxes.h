// Answers message boxes from a queue for the lifetime of the object and records every box
// shown (caption, text, buttons, icon). With the queue empty a box takes its default button.
#pragma once

#include <deque>
#include <initializer_list>
#include <vector>

#include "platform/framework/MessageBox.h"

namespace test {

class ScriptedMessageBoxes : public plat::MessageBoxPolicy {
public:
    explicit ScriptedMessageBoxes(std::initializer_list<plat::MessageAnswer> answers = {});
    ~ScriptedMessageBoxes() override;
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    void Queue(plat::MessageAnswer answer) { answers_.push_back(answer); }
    const std::vector<plat::MessageBoxRequest>& Shown() const { return shown_; }
    size_t Count() const { return shown_.size(); }
    const plat::MessageBoxRequest& Last() const { return shown_.back(); }
    void Clear() { shown_.clear(); }

    plat::MessageAnswer Answer(const plat::MessageBoxRequest& request) override;

private:
    std::deque<plat::MessageAnswer> answers_;
    std::vector<plat::MessageBoxRequest> shown_;
    plat::MessageBoxPolicy* previous_;
};

}  // namespace test
