// Message box dispatch and the headless answer policy.
#include "platform/framework/MessageBox.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/framework/ModalLoop.h"

namespace plat {
namespace {

// Answers message boxes through the installed policy or, when there is none, through a headless
// one that writes the message to standard error and picks the answer itself. ShowMessageBox is the
// way in, and it consults no policy once the modal loops are unwinding. The installed pointer
// decides both who answers and what IsUnattended tells.
class HeadlessPolicy : public MessageBoxPolicy {
public:
    MessageAnswer Answer(const MessageBoxRequest& request) override {
        std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
        const MessageAnswer answer = UnattendedAnswer(request);
        // They differ only when the request names a file and its buttons allow a refusal: YesNo
        // then gives No instead of Yes, and the file is written out. With a lone Ok both are Ok
        // and nothing more is printed.
        if (answer != DefaultAnswer(request.buttons)) {
            // What the other program would have shown, for the script that ran us.
            WriteFileToStandardError(request.opensFile);
        }
        return answer;
    }
};

HeadlessPolicy headless;
// Not owned: whoever installs a policy keeps it alive until it is replaced.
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

bool IsUnattended() {
    return installed == nullptr;
}

void WriteFileToStandardError(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string line;
    // A file that cannot be opened fails the first read, so nothing is printed.
    while (std::getline(file, line)) {
        // getline drops only the line feed, so a line ending in CR LF would keep its carriage
        // return.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

MessageAnswer UnattendedAnswer(const MessageBoxRequest& request) {
    if (request.opensFile.empty()) {
        return DefaultAnswer(request.buttons);
    }
    switch (request.buttons) {
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel:
            return MessageAnswer::No;
        case MessageButtons::OkCancel:
            return MessageAnswer::Cancel;
        case MessageButtons::Ok:
            break;
    }
    return MessageAnswer::Ok;
}

// Differs from the unattended refusal for YesNoCancel: closing gives Cancel, not No.
MessageAnswer ClosedAnswer(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::OkCancel:
        case MessageButtons::YesNoCancel:
            return MessageAnswer::Cancel;
        case MessageButtons::YesNo:
            return MessageAnswer::No;
        case MessageButtons::Ok:
            break;
    }
    return MessageAnswer::Ok;
}

MessageAnswer ShowMessageBox(const MessageBoxRequest& request) {
    // The program is ending: nobody is asked any more.
    if (ModalLoopsUnwinding()) {
        return ClosedAnswer(request.buttons);
    }
    MessageBoxPolicy* policy = installed != nullptr ? installed : &headless;
    return policy->Answer(request);
}

MessageBoxPolicy* SetMessageBoxPolicy(MessageBoxPolicy* policy) {
    MessageBoxPolicy* previous = installed;
    installed = policy;
    // Handing back the previous policy lets a caller restore it later; null brings back the
    // headless one.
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
