// The second part of the dimension object: its block of the text design format, the point
// correction of older files, moving a row's text location, restyling and regenerating the
// lines around texts that stay where they are.
#include "cmn/docobjects/Dimensin.h"

#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextFormWriter.h"
#include "cmn/text/MorvText.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Writes a dimension to the text format and keeps its points, texts and lines consistent when one
// of them changes. WriteAscii sends the whole block through one FormWriter, whose success flag
// carries from write to write and becomes the result. MoveTextLocation stores the new place among
// the points before it moves the row of texts. SetTextStyle restyles the texts first and then
// calls RegenerateLines, which picks the builder for the dimension's kind. The meaning of an entry
// in points depends on that kind, so the index arithmetic in the moving and regenerating code must
// agree.
constexpr uint32_t kKindKeywords[] = {10088, 10083, 10086, 10084, 10087, 10085, 10082, 10089};
// Indexed directly by the stored orientation, so the order of entries is part of the format: value
// 2 writes 10092. The text orientation uses the same table.
constexpr uint32_t kOrientationKeywords[] = {10090, 10091, 10092};
constexpr uint32_t kLeaderStyleKeywords[] = {10107, 10105, 10106, 10592};

// The block's writes, each done only while every earlier one succeeded.
class FormWriter {
public:
    explicit FormWriter(ReportWriter* writer) : writer_(writer) {}
    FormWriter& Key(uint32_t id) {
        ok_ = ok_ && WriteAsciiKeyword(writer_, id);
        return *this;
    }
    FormWriter& Text(const char* text) {
        ok_ = ok_ && writer_->WriteText(text);
        return *this;
    }
    FormWriter& Int(const char* format, int32_t value) {
        ok_ = ok_ && ReportInt(writer_, format, value);
        return *this;
    }
    FormWriter& Bool(bool value) { return Key(value ? 10474 : 10381); }
    FormWriter& Point(const AppPoint& p, const AppPoint* origin) {
        ok_ = ok_ && p.Report(writer_, origin);
        return *this;
    }
    FormWriter& Length(int32_t value) {
        char text[60];
        // A null result from the conversion counts as a failed write, and the buffer is then never
        // read.
        ok_ = ok_ && UnitsToDesignText(value, text, sizeof text, false, false) != nullptr &&
              writer_->WriteText(text);
        return *this;
    }
    // A keyword of a table; a value outside it is an internal failure and writes nothing.
    template <size_t N>
    FormWriter& Choice(const uint32_t (&keywords)[N], int32_t value) {
        // N comes from the array itself, so a table that grows widens the accepted range: four
        // leader styles admit 0 to 3. A refused value leaves the success flag as it was, and the
        // block goes on.
        if (value < 0 || static_cast<size_t>(value) >= N) {
            ZASSERT_FAILED();
            return *this;
        }
        return Key(keywords[value]);
    }
    FormWriter& Indent() {
        ok_ = ok_ && writer_->AdjustIndent(2);
        return Key(10567);
    }
    FormWriter& Outdent() {
        // The indent shrinks before the closing keyword is written, mirroring Indent, so each
        // Indent needs its Outdent or later lines stay shifted.
        ok_ = ok_ && writer_->AdjustIndent(-2);
        return Key(10566);
    }
    FormWriter& Graphic(DrawObj* g, const AppPoint* origin) {
        Key(10061);
        ok_ = ok_ && g->WriteAscii(writer_, origin);
        return Key(10566);
    }
    bool Ok() const { return ok_; }

private:
    ReportWriter* writer_;
    // Once false it stays false, which lets one Ok() at the end answer for the whole chain.
    bool ok_ = true;
};

}  // namespace

bool Dimension::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    FormWriter w(writer);
    w.Key(10055).Indent().Key(10078).Choice(kKindKeywords, dimensionKind).Key(10566);
    // The angle in degrees, which the reader turns back into tenths.
    w.Point(referencePoint, origin).Key(10276).Text(TextAngle(rotation).c_str()).Key(10566);
    w.Key(10158).Bool(flipped != 0).Key(10566).Key(10066);
    w.Choice(kOrientationKeywords, orientation).Key(10566).Key(10080);
    w.Choice(kOrientationKeywords, textOrientation).Key(10566);
    w.Key(10073).Int("%d", precision).Key(10566);
    w.Key(10058).Bool(showUnits != 0).Key(10566);
    w.Key(10081);
    if (displayUnits < 0 || displayUnits > 11) {
        ZASSERT_FAILED();
    } else {
        // The unit keywords must have consecutive ids in the order of displayUnits, since the
        // value is simply added: 0 gives kDimUnitsInch itself, 11 the last one.
        w.Key(kw::kDimUnitsInch + static_cast<uint32_t>(displayUnits));
    }
    w.Key(10566);
    w.Key(10065).Int("%d", lineWidth).Key(10566);
    w.Key(10064).Choice(kLeaderStyleKeywords, leaderStyle).Key(10566);
    w.Key(10063).Int("%d", leaderSize).Key(10566);
    w.Key(10056).Int("%d", centerMarkExtension).Key(10566);
    w.Key(10070).Int("%d", plusTolerance).Key(10566);
    w.Key(10068).Int("%d", minusTolerance).Key(10566);
    w.Key(10069).Int("%d", plusAngularTolerance).Key(10566);
    w.Key(10067).Int("%d", minusAngularTolerance).Key(10566);
    w.Key(10077).Bool(showTolerance != 0).Key(10566);
    w.Key(10076).Bool(showDiameterSymbol != 0).Key(10566);
    const uint32_t listKeywords[] = {10057, 10059, 10079, 10072};
    // Pairs by position with the first three keywords above. The fourth heads the points, which
    // are written after the loop because they are not grouped in rows.
    const RowList* lists[] = {&dimensionLineRows, &extensionLineRows, &textRows};
    for (int32_t l = 0; l < 3; ++l) {
        w.Key(listKeywords[l]).Indent();
        for (const Row& row : *lists[l]) {
            w.Key(10062).Indent();
            for (DrawObj* g : row) {
                w.Graphic(g, origin);
            }
            w.Outdent();
        }
        w.Outdent();
    }
    w.Key(10072).Indent();
    for (const AppPoint& p : points) {
        w.Point(p, origin);
    }
    w.Outdent();
    w.Key(20617).Length(arrowWidth).Key(10566);
    w.Key(20618).Length(arrowLength).Key(10566);
    w.Key(20619).Int(" %d", dimensionId).Key(10566);
    // The offsets are optional: a dimension without them writes no keyword for them at all.
    if (!referenceOffsets.empty()) {
        w.Key(20623);
        for (const AppPoint& p : referenceOffsets) {
            w.Point(p, origin);
        }
        w.Key(10566);
    }
    w.Outdent();
    return w.Ok();
}

// Shifts all points by one offset so that the first lands on the reference point. With reference
// (100, 50) and first point (10, 20), every point moves by (90, 30). A second call finds the two
// equal and changes nothing.
void Dimension::UpgradePoints() {
    if (points.empty() || referencePoint == points[0]) {
        return;
    }
    // Taken before the loop, which overwrites points[0], and in 64 bits because the difference of
    // two 32-bit coordinates can overflow.
    const int64_t dx = int64_t{referencePoint.x} - points[0].x;
    const int64_t dy = int64_t{referencePoint.y} - points[0].y;
    for (AppPoint& p : points) {
        p = AppPoint(Clamp32(p.x + dx), Clamp32(p.y + dy));
    }
}

void Dimension::MoveTextLocation(const AppPoint& point, int32_t row) {
    if (row < 0 || static_cast<size_t>(row) >= textRows.size()) {
        ZASSERT_FAILED();
        return;
    }
    // A copy, since the caller's reference may name an entry of points or another value that
    // changes during the move.
    const AppPoint target = point;
    const int32_t n = PointCount();
    int32_t index = -1;
    switch (dimensionKind) {
        case kBaseline:
            // Each baseline row has its own text point, at every second index from 2: row 0 uses
            // 2, row 1 uses 4.
            index = 2 * row + 2;
            ZASSERT(index < n);
            break;
        case kLeader:
            index = 1;
            ZASSERT(n == 2);
            break;
        case kAngular:
            index = 3;
            ZASSERT(n == 4);
            break;
        case kDatum:
            index = 1;
            ZASSERT(n >= 2);
            break;
        case kPointToPoint:
        case kRadius:
        case kDiameter:
            index = 2;
            ZASSERT(n == 3);
            break;
        default:
            ZASSERT_FAILED();
            break;
    }
    // A kind without a text point leaves index at -1, so no point is written, yet the row still
    // moves.
    if (index >= 0 && index < n) {
        points[static_cast<size_t>(index)] = target;
    }
    MoveTextRow(row, target);
}

bool Dimension::SetTextStyle(int32_t index) {
    textStyleIndex = static_cast<int16_t>(index);
    // A negative style index is stored but leaves texts and lines untouched: -1 has the top bit
    // set and returns here.
    if ((static_cast<uint16_t>(textStyleIndex) & 0x8000) != 0) {
        return true;
    }
    if (dimensionKind != kCenterMark) {
        for (Row& row : textRows) {
            for (DrawObj* g : row) {
                if (g->GetKind() == ObjKind::kText) {
                    static_cast<MorvelText*>(g)->SetStyleIndex(textStyleIndex);
                    g->UpdateBounds();
                }
            }
        }
        if (!RegenerateLines()) {
            return false;
        }
    }
    if (IsSelected()) {
        SetSelected(true);
    }
    UpdateBounds();
    return true;
}

bool Dimension::RegenerateLines() {
    const int32_t n = PointCount();
    switch (dimensionKind) {
        case kPointToPoint:
        case kBaseline:
            if (n == 2) {
                return true;
            }
            // Steps over pairs of points after the first: five points build at 1 and 3, matching
            // the baseline text points at 2 and 4.
            for (int32_t i = 1; i <= n - 2; i += 2) {
                if (!BuildLinearLines(i, true)) {
                    return false;
                }
            }
            return true;
        case kLeader:
            return n == 0 || BuildLeaderLines(true);
        case kCenterMark:
            return n == 0 || BuildCenterMark(true);
        case kRadius:
            return n == 0 || BuildRadiusLines(true);
        case kDiameter:
            return n == 0 || BuildDiameterLines(true);
        case kAngular:
            return n == 0 || BuildAngularLines(true);
        case kDatum:
            if (n == 0) {
                return true;
            }
            if (!BuildDatumLines(0, true)) {
                return false;
            }
            // Starts at 2 because index 1 holds the datum's text location, as in MoveTextLocation;
            // index 0 was built above.
            for (int32_t a = 2; a < n; ++a) {
                if (!BuildDatumLines(a, true)) {
                    return false;
                }
            }
            return true;
        default:
            ZASSERT_FAILED();
            return true;
    }
}
