// Small window utilities beside the error boxes: resource strings into a caller's buffer, the
// memory check, message pumps, key and mouse polls, the router message and the print abort.
#pragma once

#include <cstdint>
#include <string>

// Copies the resource string with the id into the buffer: at most size - 1 characters and a
// terminator. False, buffer untouched, when the id has no string or the string is empty; a
// missing buffer or a size below 1 is an internal error.
bool LoadStringToBuffer(uint32_t id, char* buffer, int32_t size);

// The resource string with the id; a missing id is an internal error and gives "".
std::string LoadResString(uint32_t id);

// The system's window-caption height in pixels (a pick and handle size).
int32_t GetCaptionHeight();

// True when at least that many bytes of memory are still available to the program.
bool IsMemoryAvailable(uint64_t bytes);

// Runs every waiting message through the application's pump. True when the queue is empty;
// false when the quit message was met (it is posted again). Headless nothing is waiting.
bool PumpPendingMessages();

// Removes waiting messages while the program is busy: Esc pressed answers false at once, other
// key and mouse input is swallowed, the rest is dispatched; an empty queue answers true.
bool PumpMessagesCheckEsc();

// Asynchronous key state; headless no key is down unless a test injects one.
bool IsKeyDown(int32_t virtualKey);

// The secondary mouse button: the right one, or the left one when the buttons are swapped.
bool IsSecondaryButtonDown();

// The flags of a long redraw that the abort poll reads and sets. The view manager owns the
// released flags; the current view owns the abort flag.
struct RedrawAbortFlags {
    bool escReleased = false;
    bool plusKeyReleased = false;
    bool minusKeyReleased = false;
};

class RedrawAbortHooks {
public:
    virtual ~RedrawAbortHooks() = default;
    // The view manager's flags; null when there is no view manager or no current view.
    virtual RedrawAbortFlags* Flags() = 0;
    // Sets the current view's abort flag.
    virtual void AbortCurrentView() = 0;
};

// Installed by the view manager (not owned); null removes it. Returns the previous one.
RedrawAbortHooks* SetRedrawAbortHooks(RedrawAbortHooks* hooks);

// The abort test of long redraws; only every 25th call looks at the keys. True means stop.
bool PollUserAbort();
// Puts the poll counter back to its start (tests).
void ResetPollUserAbort();

// The id of the registered window message "OMBRIXEDARouterMessage", registered on first use.
uint32_t GetRouterMessage();

// The abort procedure of a print job. The objects are the running job's cancel dialog, the
// printer port, and the screen's display manager and port made current while messages are
// dispatched. The dialog's cancelled flag is read through the query the cancel dialog
// installs.
class CancelDlg;
class PrintPort;
class DisplayMgr;
class APort;
using CancelledQueryFn = bool (*)(const CancelDlg* dialog);
void SetCancelledQuery(CancelledQueryFn query);
void InstallPrintAbortProc(CancelDlg* dialog, PrintPort* printerPort, DisplayMgr* displayMgr,
                           APort* port);
// True lets printing go on.
bool PrintAbortProc(void* deviceContext, int32_t error);
void RemovePrintAbortProc();
