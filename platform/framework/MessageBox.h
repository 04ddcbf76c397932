// The framework's message box. Who answers is a policy: the Qt backend asks the user, tests
// script the answers, and headless or batch runs take the default button and write the message
// to standard error; a question whose default would open a file in another program takes the
// answer that starts nothing, and the file's lines go to standard error instead.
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
    // The file that the default answer opens in another program (a log the user is offered);
    // empty for none.
    std::string opensFile = std::string();
};

class MessageBoxPolicy {
public:
    virtual ~MessageBoxPolicy() = default;
    virtual MessageAnswer Answer(const MessageBoxRequest& request) = 0;
};

// The default button of a set: OK or Yes.
MessageAnswer DefaultAnswer(MessageButtons buttons);
// The answer of a box closed without a button: Cancel where there is one, else No, else OK.
MessageAnswer ClosedAnswer(MessageButtons buttons);
// What a run without a user answers: the default button, or for a question whose default
// opens a file in another program the button that starts nothing (No, else Cancel).
MessageAnswer UnattendedAnswer(const MessageBoxRequest& request);

// Whether boxes are answered by the headless policy (no other is installed): nobody is there
// to look at what another program would show.
bool IsUnattended();
// Writes a text file's lines to standard error, for the script of an unattended run.
void WriteFileToStandardError(const std::string& path);

// Shows the box through the installed policy; without one, the headless policy. While modal
// loops unwind (ModalLoop.h) nobody is asked: the closed box's answer.
MessageAnswer ShowMessageBox(const MessageBoxRequest& request);

// Installs the policy (not owned); null goes back to the headless one. Returns the previous.
MessageBoxPolicy* SetMessageBoxPolicy(MessageBoxPolicy* policy);

// The system's default beep; headless it makes no sound.
void Beep();
// The beeps of the process so far, for the tests that count them.
int64_t BeepCount();

}  // namespace plat
