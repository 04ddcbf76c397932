// Close requests of the window manager.
#include "platform/qt/QtCloseRequests.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>

#include "platform/framework/Frame.h"
#include "platform/framework/Message.h"
#include "platform/qt/QtMirror.h"

namespace plat {
namespace {

// Catches the X window manager's close requests before Qt does and posts them as close messages to
// main frames. Install looks up the two atoms that mark such a request and puts the filter in; the
// filter then compares every native event with them and swallows only a match for a MainFrame. The
// caller owns the filter, whose destructor takes it out again.
uint32_t Intern(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) {
        return 0;
    }
    const uint32_t atom = reply->atom;
    // The reply belongs to the caller, so the atom is copied out before it is freed.
    std::free(reply);
    return atom;
}

}  // namespace

std::unique_ptr<QtCloseRequests> QtCloseRequests::Install() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return nullptr;
    }
    const uint32_t protocols = Intern(connection, "WM_PROTOCOLS");
    const uint32_t deleteWindow = Intern(connection, "WM_DELETE_WINDOW");
    // An atom of 0 means the lookup failed; no filter is installed then.
    if (protocols == 0 || deleteWindow == 0) {
        return nullptr;
    }
    std::unique_ptr<QtCloseRequests> filter(new QtCloseRequests(protocols, deleteWindow));
    QCoreApplication::instance()->installNativeEventFilter(filter.get());
    return filter;
}

QtCloseRequests::QtCloseRequests(uint32_t protocols, uint32_t deleteWindow)
    : protocols_(protocols), deleteWindow_(deleteWindow) {}

QtCloseRequests::~QtCloseRequests() {
    // The application may be gone already, and its filter list with it.
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

bool QtCloseRequests::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || message == nullptr) {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client, as these requests are: 161 & 0x7F is 33,
    // a client message.
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) {
        return false;
    }
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    // Only 32-bit data may be read as data32; its first item names the protocol.
    if (client->format != 32 || client->type != protocols_ ||
        client->data.data32[0] != deleteWindow_) {
        return false;
    }
    // Every request for a main frame is taken here, not only while a modal window runs: Qt
    // decides whether a window is blocked when it delivers the request, later than this, so a
    // request read just before a dialog became modal would still be dropped.
    QWidget* widget = QWidget::find(static_cast<WId>(client->window));
    // Not a window of one of this program's widgets: Qt handles it.
    if (widget == nullptr) {
        return false;
    }
    const WindowId id = QtMirror::WindowOfWidget(widget);
    if (dynamic_cast<MainFrame*>(Window::FromId(id)) == nullptr) {
        return false;
    }
    TheMessageQueue().Post(id, kMsgClose);
    // True keeps Qt from closing the window as well.
    return true;
}

}  // namespace plat
