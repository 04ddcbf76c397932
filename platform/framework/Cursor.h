// Mouse cursors: the system's shapes by their standard numbers and the cursors of the resource
// module (by id or name), the cursor the system shows now, its show count and the pointer's
// position. Headless these are only kept; the Qt backend shows them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/framework/Window.h"

namespace plat {

struct ImageResource;

// The standard numbers of the system's cursor shapes.
inline constexpr uint32_t kCursorArrow = 32512;
inline constexpr uint32_t kCursorIBeam = 32513;
inline constexpr uint32_t kCursorWait = 32514;
inline constexpr uint32_t kCursorCross = 32515;
inline constexpr uint32_t kCursorUpArrow = 32516;
inline constexpr uint32_t kCursorSizeAll = 32640;

class Cursor {
public:
    // The arrow.
    Cursor() = default;
    static Cursor System(uint32_t shape);
    // The resource module's cursor; an empty cursor (IsEmpty) when the module has none.
    static Cursor FromResource(uint32_t id);
    static Cursor FromResourceName(const std::string& name);

    bool IsEmpty() const { return kind_ == Kind::Empty; }
    bool IsSystem() const { return kind_ == Kind::System; }
    // The system shape's number, or the resource's id.
    uint32_t Id() const { return id_; }
    // The resource's PNG file; empty for a system shape or when the module was read without
    // its folder.
    const std::string& ImagePath() const { return path_; }
    Point HotSpot() const { return hotSpot_; }
    bool operator==(const Cursor& other) const {
        return kind_ == other.kind_ && id_ == other.id_ && path_ == other.path_;
    }

private:
    enum class Kind { Empty, System, Resource };
    static Cursor FromImage(const ImageResource* image, uint32_t id);

    Kind kind_ = Kind::System;
    uint32_t id_ = kCursorArrow;
    std::string path_;
    Point hotSpot_;
};

// The cursor the system shows; answers the one before.
Cursor SetCurrentCursor(const Cursor& cursor);
const Cursor& CurrentCursor();
// The show count: raised by showing, lowered by hiding; the pointer is seen while it is 0 or
// more. Answers the new count (it starts at 0).
int32_t ShowCursor(bool show);
int32_t CursorShowCount();
// The pointer's position on the screen; moving it sends no mouse message.
Point PointerPosition();
void SetPointerPosition(Point screen);
// The size of a cursor image the system draws.
int32_t SystemCursorWidth();
int32_t SystemCursorHeight();
// Back to the arrow, count 0, pointer at (0, 0).
void ResetCursorState();

}  // namespace plat
