// Cursors and the pointer.
#include "platform/framework/Cursor.h"

#include "platform/resources/ResourceModule.h"

namespace plat {
namespace {
// Keeps the cursor state of the whole program in three file-level variables: current cursor, show
// count and pointer position. Cursor objects are plain values built from a system shape or a
// resource image, and the functions below only read or replace the shared state.
Cursor currentCursor;
int32_t showCount = 0;
Point pointer;
}  // namespace

Cursor Cursor::System(uint32_t shape) {
    Cursor cursor;
    cursor.id_ = shape;
    return cursor;
}

Cursor Cursor::FromImage(const ImageResource* image, uint32_t id) {
    Cursor cursor;
    if (image == nullptr) {
        // A missing image must be marked, as a default Cursor would be the arrow.
        cursor.kind_ = Kind::Empty;
        cursor.id_ = 0;
        return cursor;
    }
    cursor.kind_ = Kind::Resource;
    cursor.id_ = id;
    cursor.path_ = image->resolvedPath;
    cursor.hotSpot_ = Point{image->hotSpotX, image->hotSpotY};
    return cursor;
}

Cursor Cursor::FromResource(uint32_t id) {
    const ResourceModule* module = CurrentResourceModule();
    return FromImage(module != nullptr ? module->FindCursor(id) : nullptr, id);
}

Cursor Cursor::FromResourceName(const std::string& name) {
    const ResourceModule* module = CurrentResourceModule();
    const ImageResource* image = module != nullptr ? module->FindCursorByName(name) : nullptr;
    // An image that was found implies a module, so the pointer is used only when it is set.
    return FromImage(image, image != nullptr ? module->CursorIdOfName(name) : 0);
}

Cursor SetCurrentCursor(const Cursor& cursor) {
    Cursor previous = currentCursor;
    currentCursor = cursor;
    return previous;
}

const Cursor& CurrentCursor() {
    return currentCursor;
}

int32_t ShowCursor(bool show) {
    // Calls must balance: two hides from 0 give -2, and the pointer is seen again only after two
    // shows.
    showCount += show ? 1 : -1;
    return showCount;
}

int32_t CursorShowCount() {
    return showCount;
}

Point PointerPosition() {
    return pointer;
}

void SetPointerPosition(Point screen) {
    pointer = screen;
}

int32_t SystemCursorWidth() {
    return 32;
}

int32_t SystemCursorHeight() {
    return 32;
}

void ResetCursorState() {
    currentCursor = Cursor();
    showCount = 0;
    pointer = Point{};
}

}  // namespace plat
