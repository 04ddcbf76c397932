// SIGINT and SIGTERM end the program the way a quit does: the signal handler only writes to a
// pipe, which the current backend watches; the loop then posts the quit and unwinds the modal
// dialogs that wait for the user (ModalLoop.h), so that the program shuts down in order (and
// removes its sockets) from its own thread and main loop. A loop of the window system's own (a
// message box, a file dialog) ends when it sees QuitSignalArrived. A loop busy with a long
// operation takes no quit: a few seconds after the signal, the signal's own action ends the
// program, as it ends a command-line program.
#pragma once

#include <cstdint>

namespace plat {

class MessageQueue;

// False when the pipe cannot be made or the backend cannot watch it.
bool QuitOnSignals(MessageQueue& queue, int32_t exitCode = 0);
// The signals go back to what they did before.
void StopQuitOnSignals();
// A signal came since the quit was set up (its quit may not be taken yet): safe to ask from
// inside a loop that runs none of the framework's.
bool QuitSignalArrived();

}  // namespace plat
