// The framework's message box. Who answers is a policy: the Qt backend asks the user, tests
// script the answers, and headless or batch runs take the default button and write the message
// to standard error.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

class Window;

enum class MessageButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class MessageIcon { None, Information, Warning, Error };
// Ignore stands for any answer outside the four buttons (a backend's own close reason).
enum class MessageAnswer { Ok, Cancel, Yes, No, Ignore };

struct MessageBoxRequest {
    std::string caption;
    std::string text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    const Window* owner = nullptr;
};

class MessageBoxPolicy {
public:
    virtual ~MessageBoxPolicy() = default;
    virtual MessageAnswer Answer(const MessageBoxRequest& request) = 0;
};

// The default button of a set: OK or Yes.
MessageAnswer DefaultAnswer(MessageButtons buttons);

// Shows the box through the installed policy; without one, the headless policy.
MessageAnswer ShowMessageBox(const MessageBoxRequest& request);

// Installs the policy (not owned); null goes back to the headless one. Returns the previous.
MessageBoxPolicy* SetMessageBoxPolicy(MessageBoxPolicy* policy);

// The system's default beep; headless it makes no sound.
void Beep();
// The beeps of the process so far, for the tests that count them.
int64_t BeepCount();

}  // namespace plat
