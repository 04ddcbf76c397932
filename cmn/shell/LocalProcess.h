// Watcher of another program's window (or this program's main window): tells whether the
// owning process still runs and hands it data blocks by the copy-data message.
#pragma once

#include <cstdint>

using WindowHandle = uint32_t;

// What the watcher needs of the window system; the framework installs one. Without one no
// window can be attached.
class LocalWindowSystem {
public:
    virtual ~LocalWindowSystem() = default;
    // False when the window is unknown.
    virtual bool GetWindowProcess(WindowHandle window, int32_t* processId, int32_t* threadId) = 0;
    virtual bool IsWindow(WindowHandle window) = 0;
    // 0 when there is none.
    virtual WindowHandle GetMainWindow() = 0;
    // Blocks until the receiver has handled the message; answers the receiver's result.
    virtual int32_t SendCopyData(WindowHandle to, WindowHandle from, uint16_t code,
                                 const void* data, uint32_t size) = 0;
};

class LocalProcess {
public:
    // Process-wide; null removes it. Not owned.
    static void SetWindowSystem(LocalWindowSystem* system);
    static LocalWindowSystem* GetWindowSystem();

    LocalProcess() = default;
    LocalProcess(const LocalProcess&) = delete;
    LocalProcess& operator=(const LocalProcess&) = delete;
    ~LocalProcess() { Close(); }

    // False, object unchanged, when the window has no process. The process handle stays
    // empty when the process cannot be opened; the window is watched then.
    bool AttachToWindow(WindowHandle window);
    bool IsRunning() const;
    // 0 unless a window is attached, its process runs and the window exists.
    int32_t SendData(uint32_t code, const void* data, uint32_t size) const;
    // Nonzero when an owned handle was closed, 0 when there was none.
    int32_t Close();

    int32_t GetProcessHandle() const { return processHandle; }
    int32_t GetProcessId() const { return processId; }
    int32_t GetThreadId() const { return threadId; }
    WindowHandle GetWindow() const { return window; }

private:
    int32_t reserved1 = 0;
    int32_t processHandle = 0;
    int32_t reserved2 = 0;
    int32_t processId = 0;
    int32_t threadId = 0;
    WindowHandle window = 0;
    int32_t reserved3 = 0;
};
