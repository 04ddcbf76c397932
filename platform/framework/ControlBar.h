// Control bars of a main frame: docked along one of its edges (in the order they were added,
// each taking a strip of what the bars before left) or floating in a window of their own. A
// bar asks its own handlers for commands and updates first, then the frame's route. A bar may
// also live inside another window (a dialog's toolbar): that window places it and takes its
// commands, and the frame's idle update still reaches it.
#pragma once

#include <cstdint>

#include "platform/framework/Window.h"

namespace plat {

class MainFrame;

enum class DockSide { Top, Bottom, Left, Right, Floating };

class ControlBar : public Window {
public:
    ~ControlBar() override;

    // Creates the bar in the frame and lays the frame out. thickness is the height of a top
    // or bottom bar and the width of a left or right one.
    bool CreateBar(MainFrame& frame, DockSide side, int32_t thickness, bool visible = true);

    // Inside the owner, at the top of its client area; the owner lays it out from then on.
    bool CreateInside(Window& owner, int32_t thickness, bool visible = true);
    bool IsInside() const { return inside_; }

    MainFrame* Frame() const;
    // Where the bar's commands, updates and prompts go: its owner when it lives inside one,
    // else the frame.
    Window* CommandWindow() const;
    DockSide Side() const { return side_; }
    bool IsFloating() const { return side_ == DockSide::Floating; }
    int32_t Thickness() const { return thickness_; }
    void SetThickness(int32_t thickness);
    // Moves the bar to another edge, or out of the frame into a window of its own at a
    // screen rectangle.
    void Dock(DockSide side);
    void Float(const Rect& screen);
    // A floating bar whose content's top corners both lie off every monitor docks at the side,
    // so that it cannot be lost; true when it did.
    bool DockIfOffMonitors(const Window& content, DockSide side);

    bool Show(int32_t showCommand) override;

    // The idle update of what the bar shows, through its own route.
    virtual void UpdateCommandUi() {}

    // The bar's own handlers, then the frame's route.
    bool RouteCommand(uint32_t commandId, Route route, CommandUi* ui) override;

protected:
    // Commands the bar's own handlers did not take go on to the frame unchanged.
    int64_t DefaultMessage(const Message& message) override;
    // Whether an update handler on the route set something; the bar then applies it.
    bool QueryUpdate(uint32_t commandId, CommandUi& ui);

private:
    void Relayout();
    void Reparent(Window* parent, const Rect& rect);

    WindowId frame_ = 0;
    bool inside_ = false;
    DockSide side_ = DockSide::Top;
    int32_t thickness_ = 0;
};

}  // namespace plat
