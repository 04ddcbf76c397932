// Windows as a model: a tree of windows with rectangles, visibility, show state, text, focus
// and mouse capture, taking messages through a message map.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/framework/CommandTarget.h"
#include "platform/framework/MessageQueue.h"

namespace plat {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool Contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    bool operator==(const Rect&) const = default;
};

// Show commands, by the numbers stored settings use.
inline constexpr int32_t kShowHide = 0;
inline constexpr int32_t kShowNormal = 1;
inline constexpr int32_t kShowMinimized = 2;
inline constexpr int32_t kShowMaximized = 3;
inline constexpr int32_t kShowNoActivate = 4;
inline constexpr int32_t kShow = 5;
inline constexpr int32_t kShowMinimize = 6;
inline constexpr int32_t kShowMinimizedNoActive = 7;
inline constexpr int32_t kShowNA = 8;
inline constexpr int32_t kShowRestore = 9;
inline constexpr int32_t kShowDefault = 10;

// Placement flag: a minimised window goes back to maximised when restored.
inline constexpr uint32_t kPlacementRestoreToMaximized = 2;

struct WindowPlacement {
    uint32_t flags = 0;
    uint32_t showCommand = kShowNormal;
    Point minPosition{-1, -1};
    Point maxPosition{-1, -1};
    Rect normalRect;
};

enum class ShowState { Normal, Minimized, Maximized };

class Window : public CommandTarget, public MessageHandler {
public:
    Window() = default;
    ~Window() override;

    // Creates the window under its parent (null for a top-level window), rectangle in the
    // parent's coordinates. Sends kMsgCreate; a handler answering -1 refuses the creation.
    bool Create(Window* parent, const Rect& rect, bool visible = false);
    // Sends kMsgDestroy to the window and then to its children, and takes them out of the
    // tree. The objects stay; their owners delete them.
    void Destroy();
    bool Exists() const { return id_ != 0; }
    WindowId Id() const { return id_; }

    Window* Parent() const { return parent_; }
    // Moves the window under another parent (null: top-level); its rectangle keeps its numbers.
    void SetParent(Window* parent);
    const std::vector<Window*>& Children() const { return children_; }

    // The rectangle in the parent's coordinates; a maximised window fills its parent (or the
    // screen), and the normal rectangle is kept for restoring.
    Rect GetRect() const;
    Rect ScreenRect() const;
    Rect ClientRect() const;  // from (0, 0)
    void SetRect(const Rect& rect);

    bool IsVisible() const { return visible_; }
    // Visible, and every parent too.
    bool IsShown() const;
    ShowState GetShowState() const { return state_; }
    // Applies a show command; answers whether the window was visible before.
    virtual bool Show(int32_t showCommand);

    bool GetPlacement(WindowPlacement& placement) const;
    bool SetPlacement(const WindowPlacement& placement);
    // A top-level window whose place the window system chooses when it first shows: the
    // rectangle gives only its size, until the program places it (SetRect, SetPlacement) or
    // the system reports where it went.
    void LeavePositionToSystem() { positionLeft_ = true; }
    bool IsPositionLeftToSystem() const { return positionLeft_; }

    virtual const std::string& Text() const { return text_; }
    virtual void SetText(std::string text);

    bool IsEnabled() const { return enabled_; }
    // The backend hears of a change, so that what the window shows follows.
    void Enable(bool enabled) {
        if (enabled_ != enabled) {
            enabled_ = enabled;
            Changed();
        }
    }

    // The window that owns a top-level window (a dialog's owner frame); null for none.
    Window* Owner() const;
    void SetOwner(Window* owner);

    // Message handling: a mapped handler first, else DefaultMessage.
    int64_t HandleMessage(const Message& message) override;
    // Whether a command sent to this window is carried out: false only when its update
    // handler disables it.
    bool IsCommandAllowed(uint32_t commandId);
    // Offers a posted message to the target's PreTranslateMessage, then to each parent's.
    bool PreTranslate(const Message& message) override;
    int64_t Send(uint32_t id, uint64_t first = 0, int64_t second = 0);
    bool Post(uint32_t id, uint64_t first = 0, int64_t second = 0);

    // Screen coordinates of a client point and back.
    Point ClientToScreen(Point p) const;
    Point ScreenToClient(Point p) const;
    // The deepest shown, not minimised window under a screen point, this one included.
    Window* WindowAt(Point screen);

    // The window of an id, while it exists.
    static Window* FromId(WindowId id);

protected:
    void MapMessage(uint32_t messageId, std::function<int64_t(const Message&)> handler);
    // What the window does with a message no handler took: kMsgCommand routes the command,
    // kMsgClose destroys the window; the rest answers 0.
    virtual int64_t DefaultMessage(const Message& message);
    // For destructors: the derived parts have gone, so only the default handling may still
    // hear the window's destruction.
    void DestroyUnmapped();
    // A posted message on its way to this window or one of its children; true takes it.
    virtual bool PreTranslateMessage(const Message& message) { return false; }
    // The area of the client rectangle that maximised children fill.
    virtual Rect ChildArea() const { return ClientRect(); }
    // Tells the backend that what the window shows changed (a control's items, a menu).
    void NotifyChanged() { Changed(); }

private:
    void Changed();
    void SendSize();

    WindowId id_ = 0;
    WindowId owner_ = 0;
    Window* parent_ = nullptr;
    std::vector<Window*> children_;
    Rect normalRect_;
    ShowState state_ = ShowState::Normal;
    uint32_t placementFlags_ = 0;
    bool visible_ = false;
    bool enabled_ = true;
    bool positionLeft_ = false;
    std::string text_;
    std::unordered_map<uint32_t, std::function<int64_t(const Message&)>> messages_;
};

// Sends a message whose data is the text (kMsgSetText).
int64_t SendText(Window& target, uint32_t id, const std::string& text);

// Keyboard focus and mouse capture, process-wide.
Window* FocusWindow();
// Sends kMsgKillFocus to the old and kMsgSetFocus to the new window; returns the old one.
Window* SetFocus(Window* window);
Window* CaptureWindow();
void SetCapture(Window* window);
void ReleaseCapture();

// The size of the screen that top-level windows maximise to. Setting it makes it the one
// monitor until the monitors are set.
void SetScreenSize(int32_t width, int32_t height);
Rect ScreenBounds();
// The areas of the monitors, in screen coordinates; whether a screen point lies on any.
void SetMonitors(std::vector<Rect> monitors);
bool IsOnAnyMonitor(Point screenPoint);

}  // namespace plat
