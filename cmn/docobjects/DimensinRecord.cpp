// The dimension's record 0x58 and the records after it: the reference point, the base
// records, the definition points and the three row lists of graphics.
#define ZASSERT_SOURCE "cmn/Dimensin"
#include "cmn/docobjects/Dimensin.h"

#include <memory>
#include <new>

#include "cmn/database/Design.h"
#include "cmn/docobjects/DimensionMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/files/FileObj.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/MorvText.h"
#include "gen/Assert.h"

namespace {

// Header versions below this one stored points that the reference point has to correct.
constexpr double kPointsFixedVersion = 14.0;

// A new graphic for a row's record type; null for any other type.
std::unique_ptr<DrawObj> NewGraphic(uint8_t type) {
    // A null result can mean either an unknown record type or a failed allocation, because the
    // constructions use nothrow. ReadRows treats both the same way and gives up the read.
    switch (type) {
        case Line::kRecordType:
            return std::unique_ptr<DrawObj>(new (std::nothrow) Line(0, Line::kPenContinuous));
        case MorvelArc::kRecordType:
            return std::unique_ptr<DrawObj>(new (std::nothrow) MorvelArc(0));
        case VPolyObj::kRecordType:
            return std::unique_ptr<DrawObj>(new (std::nothrow) MorvelPoly());
        case MorvelText::kRecordType:
            return std::unique_ptr<DrawObj>(new (std::nothrow) MorvelText(0));
        default:
            return nullptr;
    }
}

}  // namespace

// The leading fields go into locals first, so a record that ends early or names an unknown kind
// leaves the object's fields as they were. The later groups are optional: each is read only if
// bytes remain, which lets shorter records load.
bool Dimension::ReadFields(FileObj* stream) {
    uint8_t kind = 0, orient = 0, textOrient = 0, prec = 0, units = 0, display = 0;
    uint8_t style = 0, tolerance = 0, diameter = 0, reserved = 0;
    int32_t width = 0, size = 0, extension = 0, plus = 0, minus = 0;
    int16_t plusAngle = 0, minusAngle = 0, turn = 0;
    if (!stream->GetByte(&kind) || !stream->GetByte(&orient) || !stream->GetByte(&textOrient) ||
        !stream->GetByte(&prec) || !stream->GetByte(&units) || !stream->GetByte(&display) ||
        !stream->GetInt32(&width) || !stream->GetByte(&style) || !stream->GetInt32(&size) ||
        !stream->GetInt32(&extension) || !stream->GetInt32(&plus) || !stream->GetInt32(&minus) ||
        !stream->GetInt16(&plusAngle) || !stream->GetInt16(&minusAngle) ||
        !stream->GetByte(&tolerance) || !stream->GetByte(&diameter) ||
        !stream->GetByte(&reserved) || !stream->GetInt16(&turn)) {
        return false;
    }
    // The builders index points by the kind's layout: a kind the system does not know is
    // refused rather than guessed.
    if (kind > kLastKind) {
        return false;
    }
    dimensionKind = kind;
    orientation = orient;
    textOrientation = textOrient;
    precision = prec;
    showUnits = units;
    displayUnits = display;
    lineWidth = width;
    leaderStyle = style;
    leaderSize = size;
    centerMarkExtension = extension;
    plusTolerance = plus;
    minusTolerance = minus;
    plusAngularTolerance = plusAngle;
    minusAngularTolerance = minusAngle;
    showTolerance = tolerance;
    showDiameterSymbol = diameter;
    rotation = turn;
    // A record that ends after the rotation has no link data. The id and the reference lists then
    // keep the values they had before the read.
    if (stream->HasBytesLeft()) {
        int32_t id = 0;
        int32_t count = 0;
        if (!stream->GetInt16AsInt(&id) || !stream->GetInt16AsInt(&count)) {
            return false;
        }
        // An id of -1 with a count of 0 is what Write stores when there is no dimension manager.
        // Such a dimension reads back without links and is not registered.
        dimensionId = id;
        references.clear();
        referenceOffsets.clear();
        if (count > 0) {
            const int32_t left = stream->GetRecordLength() - stream->GetRecordCursor();
            // Each offset takes 8 bytes, two 32-bit coordinates, so a count of 3 needs 24 bytes
            // left in the record. The test comes before the lists are sized, so a wrong count
            // cannot cause a large allocation.
            if (count * 8 > left) {
                return false;
            }
            // Only the offsets come from the file. The references start as nulls of the same
            // count, and the manager fills them later from the links that the measured objects
            // carry.
            references.assign(static_cast<size_t>(count), nullptr);
            referenceOffsets.resize(static_cast<size_t>(count));
            for (AppPoint& p : referenceOffsets) {
                if (!stream->GetInt32(&p.x) || !stream->GetInt32(&p.y)) {
                    return false;
                }
            }
        }
    }
    // The two arrow sizes belong together: if any bytes remain here, both values must be readable
    // or the whole read fails.
    if (stream->HasBytesLeft()) {
        int32_t length = 0;
        int32_t arrow = 0;
        if (!stream->GetInt32(&length) || !stream->GetInt32(&arrow)) {
            return false;
        }
        arrowLength = length;
        arrowWidth = arrow;
    }
    // These results are ignored on purpose of the format: a record that ends before either flag
    // still counts as read.
    stream->GetByte(&suppressLeadingZeros);
    stream->GetByte(&suppressTrailingZeros);
    return true;
}

// Graphics records up to a list end form one row, and a list end where a row would begin closes
// the list. The sequence line, arc, end, text, end, end gives two rows, the first with two
// graphics. A row read here therefore holds at least one graphic.
bool Dimension::ReadRows(FileObj* stream, RowList& list, bool lastList) {
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        if (stream->GetRecordType() == FileObj::kListEnd) {
            // The text rows' closing record may carry the dimension's layer.
            int16_t number = 0;
            // The length test tells a closing record with a layer from a plain one. With any other
            // length the layer stays as it was.
            if (lastList && stream->GetRecordLength() == 2 && stream->GetInt16(&number)) {
                layer = number;
            }
            return true;
        }
        Row row;
        while (stream->GetRecordType() != FileObj::kListEnd) {
            std::unique_ptr<DrawObj> graphic = NewGraphic(stream->GetRecordType());
            if (graphic == nullptr || !graphic->Read(stream)) {
                // This row is not in the list yet, so nothing else refers to its graphics and they
                // must be deleted here. Rows completed earlier stay in the list.
                for (DrawObj* g : row) {
                    delete g;
                }
                return false;
            }
            // The row stores plain pointers, so the graphic is released from its smart pointer
            // only once it has been read successfully.
            row.push_back(graphic.release());
            if (!stream->ReadRecord(FileObj::kAnyType)) {
                for (DrawObj* g : row) {
                    delete g;
                }
                return false;
            }
        }
        list.push_back(std::move(row));
    }
}

// The order of records must match Write: own fields, reference point, base record, points up to a
// list end, then the dimension line, extension line and text rows. A false return can leave the
// object partly filled.
bool Dimension::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The caller has already fetched the record header to learn the type, so reading goes on
    // inside that record and its cursor must still be at the start.
    if (stream->GetRecordType() != kRecordType || !stream->AtRecordStart()) {
        return false;
    }
    // The loops below append to these lists, so reading into a filled object would mix old and new
    // contents.
    if (!points.empty() || !textRows.empty() || !extensionLineRows.empty() ||
        !dimensionLineRows.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    if (!ReadFields(stream)) {
        return false;
    }
    if (!stream->ReadRecord(kPointRecord) || !referencePoint.Read(stream) ||
        !stream->ReadRecord(kBaseRecord) || !DrawObj::Read(stream)) {
        return false;
    }
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        if (stream->GetRecordType() == FileObj::kListEnd) {
            break;
        }
        AppPoint p;
        if (stream->GetRecordType() != kPointRecord || !p.Read(stream)) {
            return false;
        }
        points.push_back(p);
    }
    if (!ReadRows(stream, dimensionLineRows, false) ||
        !ReadRows(stream, extensionLineRows, false) || !ReadRows(stream, textRows, true)) {
        return false;
    }
    // The correction needs both the points and the reference point, so it waits until they are
    // read. Without a current design there is no version to test, and the points stay as stored.
    Design* design = CurrentDesign;
    if (design != nullptr && design->GetFileHeader().GetVersionNumber() < kPointsFixedVersion) {
        UpgradePoints();
    }
    RecoverTextStyleIndex();
    // Registered only once the whole object is read: a failed read is deleted by the caller
    // and must leave no entry behind in the manager.
    if (dimensionId >= 0) {
        if (design != nullptr && design->dimensionMgr != nullptr) {
            design->dimensionMgr->RegisterDimension(this);
        } else {
            ZASSERT_FAILED();
        }
    }
    return true;
}

// Each row is followed by an end record and the list by one more, which is the pattern ReadRows
// looks for. Two rows of one line each become line, end, line, end, end.
bool Dimension::WriteRows(FileObj* stream, const RowList& list, bool lastList) const {
    for (const Row& row : list) {
        for (DrawObj* g : row) {
            if (!g->Write(stream)) {
                return false;
            }
        }
        if (!stream->WriteEndRecord()) {
            return false;
        }
    }
    if (!lastList) {
        return stream->WriteEndRecord();
    }
    // The text rows close with a two-byte list end holding the layer. ReadRows recognises it by
    // that length, so nothing more may be added to this record.
    return stream->BeginRecord(FileObj::kListEnd) && stream->PutInt16(layer) && stream->EndRecord();
}

bool Dimension::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const Design* design = CurrentDesign;
    const bool managed = design != nullptr && design->dimensionMgr != nullptr;
    ZASSERT(!managed || dimensionId >= 0 || referenceOffsets.empty());
    // The chain stops at the first failed put, and the later steps test ok before they go on. The
    // constant zero byte fills the place that ReadFields reads as reserved and drops.
    bool ok =
        stream->BeginRecord(kRecordType) && stream->PutByte(static_cast<uint8_t>(dimensionKind)) &&
        stream->PutByte(static_cast<uint8_t>(orientation)) &&
        stream->PutByte(static_cast<uint8_t>(textOrientation)) && stream->PutByte(precision) &&
        stream->PutByte(showUnits) && stream->PutByte(static_cast<uint8_t>(displayUnits)) &&
        stream->PutInt32(lineWidth) && stream->PutByte(static_cast<uint8_t>(leaderStyle)) &&
        stream->PutInt32(leaderSize) && stream->PutInt32(centerMarkExtension) &&
        stream->PutInt32(plusTolerance) && stream->PutInt32(minusTolerance) &&
        stream->PutInt16(plusAngularTolerance) && stream->PutInt16(minusAngularTolerance) &&
        stream->PutByte(showTolerance) && stream->PutByte(showDiameterSymbol) &&
        stream->PutByte(0) && stream->PutInt16(rotation);
    // Id and offsets are written only when a manager exists to give them meaning. The 16-bit casts
    // fit the manager's limit of 32767 for ids.
    if (managed) {
        ok = ok && stream->PutInt16(static_cast<int16_t>(dimensionId)) &&
             stream->PutInt16(static_cast<int16_t>(referenceOffsets.size()));
        // The references are not stored as such. Each measured object keeps its own id and index
        // pairs, from which the pointers are rebuilt after loading.
        for (size_t i = 0; ok && i < referenceOffsets.size(); ++i) {
            ok = stream->PutInt32(referenceOffsets[i].x) && stream->PutInt32(referenceOffsets[i].y);
        }
    } else {
        ok = ok && stream->PutInt16(-1) && stream->PutInt16(0);
    }
    ok = ok && stream->PutInt32(arrowLength) && stream->PutInt32(arrowWidth) &&
         stream->PutByte(suppressLeadingZeros) && stream->PutByte(suppressTrailingZeros) &&
         stream->EndRecord();
    ok = ok && referencePoint.Write(stream) && DrawObj::Write(stream);
    for (size_t i = 0; ok && i < points.size(); ++i) {
        ok = points[i].Write(stream);
    }
    return ok && stream->WriteEndRecord() && WriteRows(stream, dimensionLineRows, false) &&
           WriteRows(stream, extensionLineRows, false) && WriteRows(stream, textRows, true);
}
