// The modal dialogs' loops, which hold the program until somebody answers, and their unwinding:
// when the program must end while one runs (the main window's close, a quit on SIGINT or
// SIGTERM), each loop ends as cancelled, the innermost first, each outer one as soon as its
// loop runs again; a dialog, message box, file dialog or popup menu that would start meanwhile
// answers as cancelled without showing.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/framework/Message.h"

namespace plat {

// A running loop, for the life of the object; `end` makes it return as cancelled.
class ModalLoop {
public:
    explicit ModalLoop(std::function<void()> end);
    ~ModalLoop();
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;
};

size_t ModalLoopDepth();

// Starts the unwinding and ends the innermost loop; nothing when no loop runs. The unwinding
// lasts until the outermost loop has returned.
void UnwindModalLoops();
bool ModalLoopsUnwinding();
// What a loop calls at each of its steps: while the loops unwind, ends the innermost one (the
// caller's own) unless it was ended already. True when it ended it now.
bool EndModalLoopIfUnwinding();

// The main window's close, asked for while a loop runs: the loops unwind, and once the
// outermost has returned the close is posted to the window, which closes as from the main
// loop.
void CloseAfterModalLoops(WindowId window);

// No loop, no unwinding (tests).
void ResetModalLoops();

}  // namespace plat
