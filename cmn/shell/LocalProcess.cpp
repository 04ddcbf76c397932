// Watching another program through its window and process.
#include "cmn/shell/LocalProcess.h"

#include "gen/Assert.h"
#include "platform/system/ProcessWatch.h"

namespace {
// Ties each watcher object to one window and its process, using the process-wide window system and
// the platform's process calls. AttachToWindow fills the fields, IsRunning judges by the best of
// them, SendData depends on that answer, and Close resets them for the next attachment or the
// destructor.
LocalWindowSystem* gWindowSystem = nullptr;
}  // namespace

void LocalProcess::SetWindowSystem(LocalWindowSystem* system) {
    gWindowSystem = system;
}
LocalWindowSystem* LocalProcess::GetWindowSystem() {
    return gWindowSystem;
}

bool LocalProcess::AttachToWindow(WindowHandle newWindow) {
    if (newWindow == 0) {
        ZASSERT_FAILED();
        return false;
    }
    int32_t pid = 0;
    int32_t tid = 0;
    if (gWindowSystem == nullptr || !gWindowSystem->GetWindowProcess(newWindow, &pid, &tid) ||
        pid == 0) {
        return false;
    }
    // Closing comes after the lookups, so a failed attach keeps the old attachment, and before the
    // assignments, since it zeroes the same fields.
    Close();
    window = newWindow;
    processHandle = plat::OpenProcessHandle(pid);
    processId = pid;
    threadId = tid;
    return true;
}

bool LocalProcess::IsRunning() const {
    // The process handle decides when there is one; the window is asked only without it.
    if (processHandle != 0) {
        return plat::IsProcessHandleRunning(processHandle, processId);
    }
    if (window != 0) {
        return gWindowSystem != nullptr && gWindowSystem->IsWindow(window);
    }
    if (processId != 0) {
        return plat::ProcessExists(processId);
    }
    return false;
}

int32_t LocalProcess::SendData(uint32_t code, const void* data, uint32_t size) const {
    if (window == 0 || !IsRunning() || gWindowSystem == nullptr ||
        !gWindowSystem->IsWindow(window)) {
        return 0;
    }
    // Only the low 16 bits of the code travel: 0x12345 arrives as 0x2345.
    return gWindowSystem->SendCopyData(window, gWindowSystem->GetMainWindow(),
                                       static_cast<uint16_t>(code & 0xFFFF), data, size);
}

int32_t LocalProcess::Close() {
    int32_t answer = 0;
    if (processHandle != 0) {
        answer = plat::CloseProcessHandle(processHandle) ? 1 : 0;
    }
    reserved1 = processHandle = reserved2 = processId = threadId = reserved3 = 0;
    window = 0;
    return answer;
}
