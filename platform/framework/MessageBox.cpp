// Message box dispatch and the headless answer policy.
#include "platform/framework/MessageBox.h"

#include <cstdio>

namespace plat {
namespace {

class HeadlessPolicy : public MessageBoxPolicy {
public:
    MessageAnswer Answer(const MessageBoxRequest& request) override {
        std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
        return DefaultAnswer(request.buttons);
    }
};

HeadlessPolicy headless;
MessageBoxPolicy* installed = nullptr;

}  // namespace

MessageAnswer DefaultAnswer(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel:
            return MessageAnswer::Yes;
        case MessageButtons::Ok:
        case MessageButtons::OkCancel:
            break;
    }
    return MessageAnswer::Ok;
}

MessageAnswer ShowMessageBox(const MessageBoxRequest& request) {
    MessageBoxPolicy* policy = installed != nullptr ? installed : &headless;
    return policy->Answer(request);
}

MessageBoxPolicy* SetMessageBoxPolicy(MessageBoxPolicy* policy) {
    MessageBoxPolicy* previous = installed;
    installed = policy;
    return previous;
}

namespace {
int64_t beeps = 0;
}  // namespace

void Beep() {
    ++beeps;
}

int64_t BeepCount() {
    return beeps;
}

}  // namespace plat
