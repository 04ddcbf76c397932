// The board outline object: its record, copy, text entry and the end of its placement.
#include "Pcb/objects/BoardOutlineObj.h"

#include "cmn/files/FileObj.h"
#include "gen/Assert.h"

namespace {

// Adds to the shared contour what is particular to an outline: its record type, its keyword and
// its direction. Reading and writing frame the base class's payload, and EndDrag accepts or
// refuses a placed contour.
constexpr uint32_t kOutlineKeyword = 20548;

}  // namespace

BoardOutlineObj::BoardOutlineObj() {
    SetKind(ObjKind::kBoardOutline);
}

BoardOutlineObj::~BoardOutlineObj() = default;

bool BoardOutlineObj::CopyTo(BoardOutlineObj& target) const {
    CopyOutlineTo(target);
    return true;
}

bool BoardOutlineObj::Read(FileObj* stream) {
    return IsOwnRecord(stream, kRecordType) && BoardOutlineBaseObj::Read(stream);
}

bool BoardOutlineObj::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return stream->BeginRecord(kRecordType) && BoardOutlineBaseObj::Write(stream);
}

DrawObj* BoardOutlineObj::Clone() const {
    auto* copy = new BoardOutlineObj();
    // Base fields, width and contour are carried over; the caller owns the new object.
    CopyTo(*copy);
    return copy;
}

bool BoardOutlineObj::WriteReport(ReportWriter*, int32_t, const char*, bool, int32_t) {
    contour.MakeCounterClockwise();
    return false;
}

bool BoardOutlineObj::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    return WriteContourText(writer, origin, kOutlineKeyword);
}

bool BoardOutlineObj::EndDrag(const AppPoint&) {
    ZASSERT(dragging != 0);
    // Must come before the flag is cleared, since Draw uses XOR only while dragging is set.
    Draw(0, 0);  // XOR: takes the placement picture away
    SetDragging(false);
    // A refused contour stays as it was placed, with neither direction nor bounds updated.
    if (contour.Count() < 2 || contour.HasSelfIntersection()) {
        return false;
    }
    contour.MakeCounterClockwise();
    UpdateBounds();
    return true;
}
