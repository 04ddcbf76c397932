// Popup menu tracking and the headless choice.
#include "platform/framework/PopupMenu.h"

#include <cstdio>

#include "platform/framework/Application.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/Frame.h"
#include "platform/framework/ModalLoop.h"

namespace plat {
namespace {

// Runs a popup menu from state update to command. TrackPopupMenu refreshes the items through
// PopupRoute, asks the installed policy or the headless one for an id, checks that id against the
// menu and reports it to the owner. Code run on the way may destroy the owner, so it is looked up
// again by id before later use.
class HeadlessPopupPolicy : public PopupMenuPolicy {
public:
    uint32_t Choose(const Menu& menu, Point screen, const Window& owner) override {
        std::fprintf(stderr, "Popup menu of %zu items at %d,%d: nothing chosen\n", menu.Count(),
                     screen.x, screen.y);
        return 0;
    }
};

HeadlessPopupPolicy headlessPopups;
PopupMenuPolicy* installedPolicy = nullptr;

// Update handlers of a popup's commands: the owner's route, then the main frame's.
class PopupRoute : public CommandTarget {
public:
    PopupRoute(Window& owner, MainFrame* main) : owner_(owner), main_(main) {}
    bool RouteCommand(uint32_t commandId, Route route, CommandUi* ui) override {
        // The main frame is skipped when it is itself the owner, which would otherwise be asked
        // twice for the same command.
        return owner_.RouteCommand(commandId, route, ui) ||
               (main_ != nullptr && main_ != &owner_ && main_->RouteCommand(commandId, route, ui));
    }

private:
    Window& owner_;
    MainFrame* main_;
};

MainFrame* MainWindow() {
    Application* app = TheApplication();
    MainFrame* main = app != nullptr ? app->GetMainFrame() : nullptr;
    return main != nullptr && main->Exists() ? main : nullptr;
}

}  // namespace

PopupMenuPolicy* SetPopupMenuPolicy(PopupMenuPolicy* policy) {
    PopupMenuPolicy* previous = installedPolicy;
    installedPolicy = policy;
    return previous;
}

uint32_t TrackPopupMenu(Menu& menu, Point screen, Window& owner, bool sendCommand) {
    // The program is ending: nothing is chosen any more.
    if (ModalLoopsUnwinding()) {
        return 0;
    }
    // Taken while the owner surely exists; the later checks cannot read it from an object that may
    // be gone.
    const WindowId ownerId = owner.Id();
    PopupRoute route(owner, MainWindow());
    menu.UpdateState(route, false);
    owner.Send(kMsgEnterIdle, 2, owner.Id());
    if (Window::FromId(ownerId) != &owner) {
        return 0;
    }
    PopupMenuPolicy* policy = installedPolicy != nullptr ? installedPolicy : &headlessPopups;
    uint32_t chosen = policy->Choose(menu, screen, owner);
    // An id that the menu lacks, or whose item is disabled, counts as no choice, so it is neither
    // returned nor sent.
    const MenuItem* item = chosen != 0 ? menu.FindCommand(chosen) : nullptr;
    if (item == nullptr || !item->enabled) {
        chosen = 0;
    }
    // Looked up afresh, as the frame given to the route may have gone while the policy ran. It is
    // told even when chosen is 0.
    if (MainFrame* main = MainWindow()) {
        main->Send(kMsgExitMenuLoop, 1);
    }
    // The owner may have gone while the menu was up.
    if (chosen != 0 && sendCommand && Window::FromId(ownerId) == &owner) {
        owner.Send(kMsgCommand, PackCommand(chosen, kNotifyMenu));
    }
    return chosen;
}

}  // namespace plat
