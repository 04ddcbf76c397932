// Scripted message-box answers for tests.
#include "tests/support/ScriptedMessageBoxes.h"

namespace test {

ScriptedMessageBoxes::ScriptedMessageBoxes(std::initializer_list<plat::MessageAnswer> answers)
    : answers_(answers), previous_(plat::SetMessageBoxPolicy(this)) {}

// Nested objects must go in reverse order of creation, or this puts back a policy whose object is
// already gone.
ScriptedMessageBoxes::~ScriptedMessageBoxes() {
    plat::SetMessageBoxPolicy(previous_);
}

plat::MessageAnswer ScriptedMessageBoxes::Answer(const plat::MessageBoxRequest& request) {
    // Recorded before an answer is picked, so boxes that take the default are listed too.
    shown_.push_back(request);
    if (answers_.empty()) {
        return plat::DefaultAnswer(request.buttons);
    }
    const plat::MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace test
