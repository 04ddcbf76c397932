// Random polygons through union, difference, the polygon offset and the polygon tests on
// their results.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cmn/geometry/AbstractPolygonUtils.h"
#include "cmn/geometry/AppPoly.h"
#include "gen/GenPoly.h"
#include "gen/GenStr.h"

namespace {

void Ignore(const char*, int32_t) {}

// Hands out the input front to back and gives zeros once it is used up, so callers need no length
// checks and a short input still describes complete shapes. It borrows the bytes, which must
// outlive it.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    // Lowest byte first, whatever the machine: 01 02 00 00 gives 513.
    int32_t Int32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            v |= static_cast<uint32_t>(Byte()) << (8 * i);
        }
        return static_cast<int32_t>(v);
    }
    // Mode 0: whole int32 range; otherwise small coordinates on a grid, so rings overlap,
    // share edges and touch at vertices.
    int32_t Coord(uint8_t mode) {
        if (mode == 0) {
            return Int32();
        }
        // The byte is taken as signed, so 0xFF in mode 2 gives -2000. The widest range, in mode 5,
        // is -640000 to 635000.
        return static_cast<int8_t>(Byte()) * static_cast<int32_t>(mode) * 1000;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

AppPoly ReadPolygon(Reader& in) {
    // One byte holds both choices: 100 gives 4 points in mode 2. The count runs from 0 to 47, so
    // empty and degenerate polygons occur too.
    const uint8_t header = in.Byte();
    const int32_t count = header % 48;
    const uint8_t mode = header / 48;  // 0..5
    std::vector<AppPoint> points;
    for (int32_t i = 0; i < count; ++i) {
        // Read into a local first, because C++ does not fix the order in which arguments are
        // evaluated; with both reads in the call, x and y could swap between compilers.
        const int32_t x = in.Coord(mode);
        points.emplace_back(x, in.Coord(mode));
    }
    return AppPoly(points);
}

void Check(const AppPoly& result, const AppPoly& a, const AppPoly& b) {
    // An empty result is legitimate, as when a polygon is subtracted from itself, and has no
    // bounds to compare.
    if (result.GetCount() == 0) {
        return;
    }
    const GenRect& r = result.GetBounds();
    // A union or difference never reaches beyond its inputs' bounds.
    const int32_t left = std::min(a.GetBounds().left, b.GetBounds().left);
    const int32_t right = std::max(a.GetBounds().right, b.GetBounds().right);
    if (r.left < left || r.right > right) {
        __builtin_trap();
    }
    result.IsClockwise();
    // Halving before adding keeps the middle inside int32: two edges at 2000000000 would overflow
    // if summed first.
    result.IsInside(AppPoint(r.left / 2 + r.right / 2, r.bottom / 2 + r.top / 2));
    result.Overlaps(a);
    // An empty input polygon has no first point, so a default point stands in for it.
    result.SegmentEntersInterior(a.GetCount() > 0 ? a[0] : AppPoint(), AppPoint(r.right, r.top),
                                 true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetAssertionCallback(&Ignore);
    Reader in(data, size);
    // Both polygons draw on the same reader, so their order matters: the second starts where the
    // first stopped, and the offset's kind and distance come after both.
    const AppPoly a = ReadPolygon(in);
    const AppPoly b = ReadPolygon(in);
    AppPoly result;
    if (PolygonUnion(a, b, result)) {
        Check(result, a, b);
    }
    if (PolygonDifference(a, b, result)) {
        Check(result, a, b);
    }
    GenPoly ring;
    for (int32_t i = 0; i < a.GetCount(); ++i) {
        ring.Append(a[i]);
    }
    const uint8_t kind = in.Byte();
    // The top bit chooses between any int32 and a short distance in steps of 10, from -327680 to
    // 327670. Four bytes are consumed either way.
    const int32_t distance =
        (kind & 0x80) != 0 ? in.Int32() : static_cast<int16_t>(in.Int32()) * 10;
    GenPoly offset;
    ring.Offset(offset, distance, kind % 6);
    return 0;
}
