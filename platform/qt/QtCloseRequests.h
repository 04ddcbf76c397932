// The window manager's close of a main window: Qt drops the request for a window that a modal
// window blocks, and the frame would never hear of it while a dialog runs. On X every request
// (WM_DELETE_WINDOW) for a main frame is taken before Qt sees it and becomes the frame's close
// message, as the frame's own close box would send it.
#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <memory>

namespace plat {

class QtCloseRequests : public QAbstractNativeEventFilter {
public:
    // Null when the program does not run on X (the offscreen platform, Wayland).
    static std::unique_ptr<QtCloseRequests> Install();
    ~QtCloseRequests() override;
    QtCloseRequests(const QtCloseRequests&) = delete;
    QtCloseRequests& operator=(const QtCloseRequests&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QtCloseRequests(uint32_t protocols, uint32_t deleteWindow);

    uint32_t protocols_;
    uint32_t deleteWindow_;
};

}  // namespace plat
