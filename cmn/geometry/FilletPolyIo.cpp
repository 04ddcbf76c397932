// The filleted polygon's records, text form and editing handles.
#define ZASSERT_SOURCE "cmn/FilletPoly"
#include <algorithm>
#include <cmath>
#include <vector>

#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppEllps.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/FilletPoly.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelArray.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// The corner list after the header and the arc that ends each descriptor carry the same record
// number, so Read can tell them apart only by their place in the sequence. Keep the order of Write
// when changing either.
constexpr uint8_t kFilletPolyRecord = 5;
constexpr uint8_t kFilletArcRecord = 5;

// A point is stored as a record of its own, so its header has to be consumed before AppPoint::Read
// takes the coordinates.
bool ReadFilletPoint(FileObj* stream, AppPoint& p) {
    return stream->ReadRecord(kPointRecord) && p.Read(stream);
}

// A length that cannot be turned into text gives false with nothing written, which ends the
// caller's chain of writes.
bool WriteLength(ReportWriter* writer, int32_t value) {
    char text[60];
    return UnitsToDesignText(value, text, sizeof text, true, false) != nullptr &&
           writer->WriteText(text);
}

}  // namespace

// --- records ---

bool FilletPoly::Write(FileObj* stream) const {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The header holds both defaults and the descriptor count, and the base class then writes the
    // corners. Read relies on the count to know how many descriptor records follow. A failure part
    // way leaves what was already written in the stream.
    if (!stream->BeginRecord(kRecordType) || !stream->PutInt32(defaultRadius) ||
        !stream->PutInt32(defaultTolerance) ||
        !stream->PutInt32(static_cast<int32_t>(descriptors.size())) || !stream->EndRecord() ||
        !AppPoly::Write(stream)) {
        return false;
    }
    for (const FilletDescriptor& d : descriptors) {
        // The descriptor's own record is closed before the three points and the arc, since each of
        // those is read back as a separate record. The generated outline is not stored; Read
        // derives it again.
        if (!stream->BeginRecord(kDescriptorRecord) || !stream->PutInt32(d.radius) ||
            !stream->PutInt32(d.tolerance) || !stream->PutByte(d.reversed ? 1 : 0) ||
            !stream->EndRecord() || !d.corner.Write(stream) || !d.nextTangent.Write(stream) ||
            !d.previousTangent.Write(stream) || !d.arc.Write(stream)) {
            return false;
        }
    }
    return true;
}

// Restores what Write stored, in the same order. After false the defaults, and from the descriptor
// loop on the corners too, may already be replaced while the descriptor list is empty, so the
// object should not be used as a polygon then.
bool FilletPoly::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->GetRecordType() == kRecordType && stream->AtRecordStart());
    ZASSERT(descriptors.empty());
    int32_t count = 0;
    if (stream->GetRecordType() != kRecordType || !stream->GetInt32(&defaultRadius) ||
        !stream->GetInt32(&defaultTolerance) || !stream->GetInt32(&count)) {
        return false;
    }
    // The corners go into a local polygon first, so that the count can be checked against them
    // before this object's own corners change.
    AppPoly corners;
    if (!stream->ReadRecord(kFilletPolyRecord) || !corners.Read(stream)) {
        return false;
    }
    // Every corner has its descriptor; a polygon stored without any reads as sharp corners.
    if (count < 0 || (count > 0 && count != corners.GetCount())) {
        return false;
    }
    if (count == 0) {
        SetPlainPolygon(corners);
        return true;
    }
    // The base assignment is named explicitly to replace the corners alone; the class's own
    // operator= takes a whole FilletPoly and rebuilds it.
    AppPoly::operator=(std::move(corners));
    // The editing flag is not part of the records. It follows from the count: on when descriptors
    // were stored, off through SetPlainPolygon when there were none.
    filletEditing = true;
    descriptors.clear();
    // The count equals the number of corners by now, so a damaged count cannot ask for an
    // arbitrary amount of memory.
    descriptors.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        FilletDescriptor d;
        uint8_t reversed = 0;
        if (!stream->ReadRecord(kDescriptorRecord) || !stream->GetInt32(&d.radius) ||
            !stream->GetInt32(&d.tolerance) || !stream->GetByte(&reversed) ||
            !ReadFilletPoint(stream, d.corner) || !ReadFilletPoint(stream, d.nextTangent) ||
            !ReadFilletPoint(stream, d.previousTangent) || !stream->ReadRecord(kFilletArcRecord) ||
            !d.arc.Read(stream)) {
            descriptors.clear();
            return false;
        }
        d.reversed = reversed != 0;
        descriptors.push_back(d);
    }
    // The fillets stand as stored; the outline follows from them.
    BuildOutline();
    return true;
}

// --- text form ---

bool FilletPoly::WriteVertices(ReportWriter* writer, const AppPoint* origin) const {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The parenthesis written here ends the tolerance group only. The block itself stays open, two
    // columns further in, until the final return closes it and takes the indent back.
    if (!WriteAsciiKeyword(writer, 10580) || !WriteAsciiKeyword(writer, 10582) ||
        !WriteLength(writer, defaultTolerance) || !writer->WriteText(")") ||
        !writer->WriteText("\n") || !writer->AdjustIndent(2)) {
        return false;
    }
    for (const FilletDescriptor& d : descriptors) {
        // Only the corner and its radius go into the text, for sharp corners as well. Tangent
        // points, arc and the corner's own tolerance are left out; the default tolerance above is
        // the only one written.
        if (!WriteAsciiKeyword(writer, 10581) || !writer->AdjustIndent(2) ||
            !d.corner.Report(writer, origin) || !WriteAsciiKeyword(writer, 10271) ||
            !WriteLength(writer, d.radius) || !writer->WriteText(") ") ||
            !writer->AdjustIndent(-2) || !writer->WriteText(")") || !writer->WriteText("\n")) {
            return false;
        }
    }
    return writer->AdjustIndent(-2) && writer->WriteText(")") && writer->WriteText("\n");
}

// --- handles ---

bool FilletPoly::CreateHandles(MorvelArray& list) const {
    const int32_t n = GetCount();
    ZASSERT(list.GetCount() == 0);
    ZASSERT(n > 0);
    ZASSERT(static_cast<int64_t>(descriptors.size()) == n);
    // Sharp turning corners get their grip on the bisector, half a caption height out.
    int32_t offset = GetCaptionHeight() / 2;
    if (CurrentPort == nullptr) {
        ZASSERT_FAILED();
    } else {
        // Converts the length in place from screen to world units, so the grip's distance is set
        // by its size on the screen and not by the board's scale. Without a port the unconverted
        // value is used.
        CurrentPort->LengthToWorldX(offset);
    }
    // Fillets sharing a centre get one grip, with the index of the first such corner. A square of
    // side 100 with radius 50 at all corners has four arcs around (50, 50) and shows a single
    // fillet grip.
    std::vector<AppPoint> filletGrips;
    auto add = [&list](const AppPoint& p, int32_t kind, int32_t corner) {
        // The list holds the handle once Append succeeds; until then it belongs to this lambda,
        // which deletes it on failure. Handles appended earlier stay in the list when
        // CreateHandles answers false.
        auto* handle = new FilletHandle(p, kind, corner);
        if (!list.Append(handle)) {
            delete handle;
            return false;
        }
        return true;
    };
    for (int32_t i = 0; i < n && i < static_cast<int32_t>(descriptors.size()); ++i) {
        const AppPoint& corner = (*this)[i];
        const AppPoint& next = (*this)[(i + 1) % n];
        const AppPoint& previous = (*this)[(i + n - 1) % n];
        // The sum is formed in 64 bits because two large coordinates can exceed 32. An edge's
        // midpoint handle carries the index of the corner the edge starts from.
        const AppPoint middle(static_cast<int32_t>((int64_t{corner.x} + next.x) / 2),
                              static_cast<int32_t>((int64_t{corner.y} + next.y) / 2));
        if (!add(corner, FilletHandle::kCorner, i) ||
            !add(middle, FilletHandle::kEdgeMidpoint, i)) {
            return false;
        }
        if (!filletEditing) {
            continue;
        }
        const FilletDescriptor& d = descriptors[static_cast<size_t>(i)];
        if (d.IsFilleted()) {
            const AppPoint& centre = d.arc.centre;
            if (std::find(filletGrips.begin(), filletGrips.end(), centre) == filletGrips.end()) {
                filletGrips.push_back(centre);
                if (!add(centre, FilletHandle::kFillet, i)) {
                    return false;
                }
            }
            continue;
        }
        const double ax = static_cast<double>(next.x) - corner.x;
        const double ay = static_cast<double>(next.y) - corner.y;
        const double bx = static_cast<double>(previous.x) - corner.x;
        const double by = static_cast<double>(previous.y) - corner.y;
        // A zero cross product means that both neighbours lie on one line with the corner. It also
        // keeps the half angle below away from 90 degrees, where the tangent has no value.
        if (ax * by - bx * ay == 0.0) {
            continue;  // a straight corner has no fillet to drag
        }
        const double angleA = std::atan2(ay, ax);
        // Taking atan of tan folds the half angle into -90 to 90 degrees, so the grip lands
        // between the edges and not opposite them. With edges at 170 and -170 degrees the half
        // difference is -170, folded to 10, and the bisector is 180; unfolded it would be 0.
        const double bisector = angleA + std::atan(std::tan((std::atan2(by, bx) - angleA) / 2.0));
        const AppPoint grip(RoundToCoord(corner.x + RoundHalfAway(offset * std::cos(bisector))),
                            RoundToCoord(corner.y + RoundHalfAway(offset * std::sin(bisector))));
        if (!add(grip, FilletHandle::kFillet, i)) {
            return false;
        }
    }
    return true;
}

void FilletPoly::FilletHandle::Draw() {
    if (kind_ != kFillet) {
        Handle::Draw();
        return;
    }
    APort* port = CurrentPort;
    if (port == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    constexpr plat::Colour kWhite = 0xFFFFFF;
    const AppRect square = GetRect();
    const int32_t radius = static_cast<int32_t>((int64_t{square.right} - square.left) / 2);
    port->BeginDraw();
    port->SelectPen(APort::kPenSolid, 1, kWhite);
    // XOR drawing lets a second identical call erase the circle. The port's former mode is put
    // back so that later drawing is not inverted.
    const int32_t savedRop = port->rop;
    port->SetRop(APort::kRopXor);
    port->DrawEllipseLines(AppEllps(location.x, location.y, radius, radius));
    port->SetRop(savedRop);
    port->EndDraw();
}

// --- fillet marks ---

void FilletPoly::DrawFilletMarks() const {
    APort* port = CurrentPort;
    if (port == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (GetCount() < 3) {
        return;
    }
    plat::Dc* dc = port->GetDc();
    const plat::BackgroundMode saved =
        dc != nullptr ? dc->SetBackgroundMode(plat::BackgroundMode::Transparent)
                      : plat::BackgroundMode::Transparent;
    for (const FilletDescriptor& d : descriptors) {
        if (!d.IsFilleted()) {
            continue;
        }
        // The pen goes from the previous tangent point to the next one, by way of the corner while
        // editing is on, which gives two legs in place of one chord.
        port->MoveToPoint(d.previousTangent);
        if (filletEditing) {
            port->LineToPoint(d.corner);
        }
        port->LineToPoint(d.nextTangent);
    }
    // The mode is restored only where it was changed; without a device context the saved value is
    // just a placeholder.
    if (dc != nullptr) {
        dc->SetBackgroundMode(saved);
    }
}
