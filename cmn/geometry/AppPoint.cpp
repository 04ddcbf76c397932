// The point record and the point report item.
#include "cmn/geometry/AppPoint.h"

#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {


}  // namespace

// Stores a point as a record of two 32-bit values, x then y, reads it back in the same order, and
// writes it as a report item. Each method returns false at the first stream or writer call that
// fails.
bool AppPoint::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    if (stream->GetRecordType() != kPointRecord) {
        return false;
    }
    // Both values go to locals first, so a failed read leaves the point unchanged.
    int32_t px = 0;
    int32_t py = 0;
    if (!stream->GetInt32(&px) || !stream->GetInt32(&py)) {
        return false;
    }
    x = px;
    y = py;
    return true;
}

bool AppPoint::Write(FileObj* stream) const {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return stream->BeginRecord(kPointRecord) && stream->PutInt32(x) && stream->PutInt32(y) &&
           stream->EndRecord();
}

bool AppPoint::Report(ReportWriter* writer, const AppPoint* origin) const {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!WriteAsciiKeyword(writer, kw::kPt)) {
        return false;
    }
    // The copy lets this const method hand the coordinates to Difference when an origin is given;
    // without one the point's own coordinates are written.
    AppPoint p = *this;
    if (origin != nullptr) {
        Difference(*origin, p);
    }
    char text[60];
    if (UnitsToDesignText(p.x, text, sizeof text, true, false) == nullptr ||
        !writer->WriteText(text) || !writer->WriteText(" ")) {
        return false;
    }
    if (UnitsToDesignText(p.y, text, sizeof text, true, false) == nullptr ||
        !writer->WriteText(text)) {
        return false;
    }
    return writer->WriteText(") ");
}
