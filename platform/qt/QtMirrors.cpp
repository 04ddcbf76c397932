// Choosing mirrors.
#include "platform/qt/QtMirrors.h"

#include "platform/framework/Control.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/DialogBar.h"
#include "platform/framework/DockPanel.h"
#include "platform/framework/Frame.h"
#include "platform/framework/StatusBar.h"
#include "platform/framework/ToolBar.h"
#include "platform/qt/QtBarMirrors.h"
#include "platform/qt/QtControlMirrors.h"
#include "platform/qt/QtDialogMirror.h"
#include "platform/qt/QtFrameMirrors.h"
#include "platform/qt/QtSurfaceMirror.h"

namespace plat {

// Picks the mirror by trying the window's class against a fixed order of types, the first match
// deciding. A dynamic_cast also accepts derived classes, so the order matters: ControlBar comes
// after the tool bar, status bar and dock panel tests and takes the bars they leave. A Control for
// which MakeControlMirror has no mirror falls through to the surface, as does a window that
// matches nothing, a plain view among them. The caller therefore gets a mirror for whatever window
// it passes.
std::unique_ptr<QtMirror> MakeMirror(QtBackend& backend, Window& window) {
    if (dynamic_cast<MainFrame*>(&window) != nullptr) {
        return std::make_unique<QtMainFrameMirror>(backend, window);
    }
    if (dynamic_cast<ChildFrame*>(&window) != nullptr) {
        return std::make_unique<QtChildFrameMirror>(backend, window);
    }
    if (dynamic_cast<Dialog*>(&window) != nullptr) {
        return std::make_unique<QtDialogMirror>(backend, window);
    }
    if (dynamic_cast<ToolBar*>(&window) != nullptr) {
        return std::make_unique<QtToolBarMirror>(backend, window);
    }
    if (dynamic_cast<StatusBar*>(&window) != nullptr) {
        return std::make_unique<QtStatusBarMirror>(backend, window);
    }
    if (dynamic_cast<DockPanel*>(&window) != nullptr) {
        return std::make_unique<QtDockPanelMirror>(backend, window);
    }
    if (dynamic_cast<ControlBar*>(&window) != nullptr) {
        return std::make_unique<QtHostBarMirror>(backend, window);
    }
    if (auto* control = dynamic_cast<Control*>(&window)) {
        if (std::unique_ptr<QtMirror> mirror = MakeControlMirror(backend, *control)) {
            return mirror;
        }
    }
    return std::make_unique<QtSurfaceMirror>(backend, window);
}

}  // namespace plat
