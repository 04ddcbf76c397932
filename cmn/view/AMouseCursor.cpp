// The images of the cursor shapes.
#include "cmn/view/AMouseCursor.h"

#include "cmn/view/ACursor.h"
#include "gen/Assert.h"

namespace {

// Turns a cursor shape into a loaded pointer and into a stroke picture for the painted cursor. The
// constructor and DrawImage both ask ImageOf, so pointer and picture follow the same table and
// fallbacks. The table is indexed by the shape's number, so its order must match the shape
// constants. The schematic rule is read at each lookup, so it should be set before cursors are
// made.
struct ShapeImage {
    uint32_t systemId;  // 0 for a resource image
    // Null exactly when systemId is not 0.
    const char* resourceName;
};

// Shapes 0 to 14.
constexpr ShapeImage kImages[kCursorShapeCount] = {
    {plat::kCursorArrow, nullptr},
    {plat::kCursorCross, nullptr},
    {plat::kCursorSizeAll, nullptr},
    {plat::kCursorIBeam, nullptr},
    {plat::kCursorUpArrow, nullptr},
    {plat::kCursorWait, nullptr},
    {0, "morvelcross"},
    {0, "largecross"},
    {0, "zoom"},
    {0, "morepts"},
    {0, "morepts"},
    {0, "morepts"},
    {0, "largediagcross"},
    {plat::kCursorArrow, nullptr},
    {0, "nil"},
};

// A number outside the table gives the arrow, as does the diagonal cross under the schematic
// rules.
ShapeImage ImageOf(int32_t shape) {
    if (shape < 0 || shape >= kCursorShapeCount) {
        return kImages[kCursorShapeArrow];
    }
    if (shape == kCursorShapeDiagonalCross && UsesSchematicCursorRules()) {
        return kImages[kCursorShapeArrow];
    }
    return kImages[shape];
}

// The drawn pictures, as white strokes in a 32 by 32 box.
struct Stroke {
    int32_t x0, y0, x1, y1;
};

constexpr Stroke kArrow[] = {{0, 0, 0, 16}, {0, 16, 4, 12}, {4, 12, 10, 12}, {10, 12, 0, 0}};
// A line stops one pixel short of its end point, so 4 to 29 paints 4 to 28, twelve pixels on
// either side of 16.
constexpr Stroke kCross[] = {{16, 4, 16, 29}, {4, 16, 29, 16}};
constexpr Stroke kSmallCross[] = {{16, 10, 16, 23}, {10, 16, 23, 16}};
constexpr Stroke kDiagonal[] = {{10, 10, 23, 23}, {10, 22, 23, 9}};
constexpr Stroke kZoom[] = {
    {4, 4, 14, 4}, {14, 4, 14, 14}, {14, 14, 4, 14}, {4, 14, 4, 4}, {14, 14, 24, 24}};
constexpr Stroke kMorePoints[] = {
    {16, 10, 16, 23}, {10, 16, 23, 16}, {24, 24, 27, 24}, {28, 28, 31, 28}};

template <size_t N>
void DrawStrokes(plat::Dc& dc, const Stroke (&strokes)[N], int32_t left, int32_t top) {
    for (const Stroke& s : strokes) {
        dc.MoveTo(left + s.x0, top + s.y0);
        dc.LineTo(left + s.x1, top + s.y1);
    }
}

}  // namespace

AMouseCursor::AMouseCursor(int32_t shape) : shape_(shape) {
    const ShapeImage image = ImageOf(shape);
    cursor_ = image.systemId != 0 ? plat::Cursor::System(image.systemId)
                                  : plat::Cursor::FromResourceName(image.resourceName);
    ZASSERT(IsLoaded());
}

// The painted image is shifted by this point so that its active pixel lands on the cursor
// position: with (15, 15), a position of (100, 100) draws from (85, 85).
plat::Point AMouseCursor::HotSpot() const {
    if (!cursor_.IsSystem()) {
        return cursor_.HotSpot();
    }
    const uint32_t id = cursor_.Id();
    return id == plat::kCursorArrow || id == plat::kCursorUpArrow ? plat::Point{0, 0}
                                                                  : plat::Point{15, 15};
}

void AMouseCursor::DrawImage(plat::Dc& dc, int32_t left, int32_t top) const {
    const plat::Pen previous = dc.SetPen(plat::kWhitePen);
    const ShapeImage image = ImageOf(shape_);
    // A system image has no name, and a string view must not be built from a null pointer.
    const std::string_view name = image.resourceName != nullptr ? image.resourceName : "";
    if (name == "nil") {
        // Nothing to see: the view's own pointer while the application cursor is on.
    } else if (name == "morvelcross") {
        DrawStrokes(dc, kSmallCross, left, top);
    } else if (name == "largecross") {
        DrawStrokes(dc, kCross, left, top);
    } else if (name == "zoom") {
        DrawStrokes(dc, kZoom, left, top);
    } else if (name == "morepts") {
        // The three pick shapes share this name and so this picture; their cross-hair lines are
        // drawn elsewhere.
        DrawStrokes(dc, kMorePoints, left, top);
    } else if (name == "largediagcross") {
        DrawStrokes(dc, kDiagonal, left, top);
    } else if (image.systemId == plat::kCursorCross || image.systemId == plat::kCursorSizeAll) {
        DrawStrokes(dc, kCross, left, top);
    } else {
        // The I-beam, up arrow and wait shapes have no strokes of their own and are painted as the
        // arrow too.
        DrawStrokes(dc, kArrow, left, top);
    }
    dc.SetPen(previous);
}
