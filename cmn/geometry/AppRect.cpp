// Rectangle construction, the rectangle record and its report output.
#include "cmn/geometry/AppRect.h"

#include <string>

#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/AppPolyReport.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Builds a rectangle from four numbers read in one of three ways, turns it into a rotated polygon,
// and loads, stores and reports it. The methods work on the four sides inherited from GenRect.
// Reading and writing must keep the same record type and field order, because the fields are told
// apart by position alone. A null stream or writer raises an assertion and returns false.
constexpr uint8_t kRectRecord = 3;

// Keeps the low 32 bits, so a sum past the range wraps instead of overflowing a signed type:
// 2147483647 + 1 gives -2147483648.
int32_t WrapRect(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

}  // namespace

AppRect::AppRect() = default;

AppRect::AppRect(int32_t mode, int32_t a, int32_t b, int32_t c, int32_t d) {
    switch (mode) {
        case kCorners:
            left = a;
            bottom = b;
            right = c;
            top = d;
            Normalize();
            break;
        case kCentreSize:
            // Halving drops the odd unit: centre 10 with width 5 gives left 8 and right 12, a span
            // of 4.
            left = WrapRect(static_cast<int64_t>(a) - (c >> 1));
            right = WrapRect(static_cast<int64_t>(a) + (c >> 1));
            bottom = WrapRect(static_cast<int64_t>(b) - (d >> 1));
            top = WrapRect(static_cast<int64_t>(b) + (d >> 1));
            break;
        case kCornerSize:
            left = a;
            bottom = b;
            right = WrapRect(static_cast<int64_t>(a) + c);
            top = WrapRect(static_cast<int64_t>(b) + d);
            break;
        default:
            ZASSERT_FAILED();
            break;
    }
}

bool AppRect::ToPolygon(const AppPoint& centre, int32_t angle, AppPoly& polygon) const {
    if (!polygon.SetRectCorners(AppPoint(left, bottom), AppPoint(right, top))) {
        return false;
    }
    polygon.Rotate(centre, angle);
    return true;
}

bool AppRect::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    if (stream->GetRecordType() != kRectRecord) {
        return false;
    }
    // Stops at the first failed read, so the sides read before it keep their new values and those
    // after it their old ones.
    return stream->GetInt32(&top) && stream->GetInt32(&bottom) && stream->GetInt32(&left) &&
           stream->GetInt32(&right);
}

bool AppRect::Write(FileObj* stream) const {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return stream->BeginRecord(kRectRecord) && stream->PutInt32(top) && stream->PutInt32(bottom) &&
           stream->PutInt32(left) && stream->PutInt32(right) && stream->EndRecord();
}

bool AppRect::WriteReport(ReportWriter* writer, int32_t unit, const char* text,
                          bool outline) const {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const AppPoint corners[4] = {AppPoint(left, bottom), AppPoint(right, bottom),
                                 AppPoint(right, top), AppPoint(left, top)};
    ReportStatus status = ReportStatus::kOk;
    if (outline) {
        // The index wraps from 3 to 0 to close the ring. The first failure ends the loop, with the
        // earlier lines already written.
        for (int32_t i = 0; i < 4 && status == ReportStatus::kOk; ++i) {
            status = WriteLineEntity(writer, unit, text, corners[i], corners[(i + 1) % 4]);
        }
    } else {
        status =
            WriteQuadEntity(writer, unit, text, corners[0], corners[1], corners[2], corners[3]);
    }
    if (status == ReportStatus::kNoTemplate) {
        ZASSERT_FAILED();
    }
    return status == ReportStatus::kOk;
}
