// The pour's records (type 13 with its polygon and fill, the older fill form with boundary
// records and spokes) and its text form.
#define ZASSERT_SOURCE "Pcb/CuPour"
#include <cmath>
#include <cstdio>

#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourImage.h"
#include "Pcb/pours/FillPoly.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Square database units per the removal area's text unit.
constexpr double kAreaTextDivisor = 2540.0;

// Both ends are inclusive. Read passes 1 as the low end for line width and spacing, so zero fails
// there, and 0 for the backoff and the spoke widths, where zero is allowed.
bool InLengthRange(int32_t v, int32_t low) {
    return v >= low && v <= CopperPour::kMaxLength;
}

// Turns the two flag bits into the signed 16-bit value the record holds: 3 is written as -1, while
// 0, 1 and 2 stay as they are. Read masks with 3, and -1 & 3 gives 3 again, so the value survives
// a write and a read.
int16_t SignExtendedBits(uint8_t bits) {
    return bits == 3 ? int16_t{-1} : static_cast<int16_t>(bits);
}

}  // namespace

// Works through the records in file order: the pour's own settings, the polygon read by the base
// class, then whatever the marker announces. The marker arrives in the first record but is acted
// on only after the polygon, because the fill follows the polygon in the stream.
bool CopperPour::Read(FileObj* stream) {
    if (!IsOwnRecord(stream, kRecordType)) {
        return false;
    }
    int16_t type = 0;
    int16_t padThermal = 0;
    int16_t marker = 0;
    int32_t width = 0;
    int32_t spacing = 0;
    int32_t backoffValue = 0;
    int32_t spokeWidth = 0;
    if (!stream->GetInt16(&type) || !stream->GetInt32(&width) || !stream->GetInt32(&spacing) ||
        !stream->GetInt32(&backoffValue) || !stream->GetInt16(&padThermal) ||
        !stream->GetInt32(&spokeWidth) || !stream->GetInt16(&marker)) {
        return false;
    }
    // Widths and spacings as the properties dialog accepts them; half widths never overflow.
    if (!InLengthRange(width, 1) || !InLengthRange(spacing, 1) || !InLengthRange(backoffValue, 0) ||
        !InLengthRange(spokeWidth, 0)) {
        return false;
    }
    pourType = type;
    lineWidth = width;
    lineSpacing = spacing;
    backoff = backoffValue;
    thermalType = padThermal;
    thermalWidth = spokeWidth;
    // The record may end at several points, and the bytes left tell which form it is. A record
    // that stops after the marker has no rule flags, so they become 0, while smoothness, spoke
    // count and island removal keep the values the pour already had.
    if (!stream->HasBytesLeft()) {
        backoffFromRules = 0;
    } else {
        int16_t rules = 0;
        if (!stream->GetInt16(&rules)) {
            return false;
        }
        // Only the low two bits matter; a stored -1 becomes 3 here.
        backoffFromRules = static_cast<uint8_t>(rules & 3);
        if (stream->HasBytesLeft()) {
            int16_t spokes = 0;
            int16_t removal = 0;
            double area = 0.0;
            if (!stream->GetInt32(&smoothness) || !stream->GetInt16(&spokes) ||
                !stream->GetInt16(&removal) || !stream->GetDouble(&area)) {
                return false;
            }
            thermalSpokes = spokes;
            // Write stores this byte sign extended, so a value with its top bit set arrives as a
            // negative number. The mask brings the byte back: -128 & 0xFF is 128.
            islandRemovalType = static_cast<uint8_t>(removal & 0xFF);
            islandRemovalArea = area;
            // A record that ends here has no via settings of its own, so vias get the pad's type,
            // width and spoke count. The pad values must therefore be stored first. A longer
            // record replaces them just below.
            SetViaThermals(thermalType, thermalWidth, thermalSpokes);
            if (stream->HasBytesLeft()) {
                int16_t viaType = 0;
                int32_t viaWidth = 0;
                int16_t viaSpokes = 0;
                if (!stream->GetInt16(&viaType) || !stream->GetInt32(&viaWidth) ||
                    !stream->GetInt16(&viaSpokes) || !InLengthRange(viaWidth, 0)) {
                    return false;
                }
                SetViaThermals(viaType, viaWidth, viaSpokes);
            }
        }
    }
    if (!stream->ReadRecord(FileObj::kAnyType) || !VPcbPolyObj::Read(stream)) {
        return false;
    }
    std::vector<BoundaryRecord> records;
    std::vector<ThermalSpoke> spokeList;
    // Three cases: a fill in the present form, with a second record of settings and then the
    // islands; the older fill, whose boundary points and spokes are collected first and built into
    // islands later; and any other marker, which means no fill.
    if (marker == kFilled) {
        int16_t spokes = 0;
        int16_t removal = 0;
        // This second record has the same type as the first but a shorter layout. Its smoothness,
        // spoke count and removal settings replace those of the first record.
        if (!stream->ReadRecord(kRecordType) || !stream->GetInt32(&smoothness) ||
            !stream->GetInt16(&spokes) || !stream->GetInt16(&removal) ||
            !stream->GetDouble(&islandRemovalArea)) {
            return false;
        }
        thermalSpokes = spokes;
        islandRemovalType = static_cast<uint8_t>(removal & 0xFF);
        // No image is expected at this point. One that is there gets reported and dropped, so the
        // islands read below never mix with earlier ones.
        if (image != nullptr) {
            ZASSERT_FAILED();
            ClearFill();
        }
        image = std::make_unique<CopperPourImage>(this);
        if (!stream->ReadRecord(FileObj::kAnyType) || !image->ReadIslands(stream)) {
            // A partly read set of islands is not kept: the pour ends up without an image.
            image.reset();
            return false;
        }
    } else if (marker == kOlderFill) {
        if (!ReadOlderFill(stream, records, spokeList)) {
            return false;
        }
    } else {
        ClearFill();
    }
    // Only the older form fills these two vectors, so both steps are skipped for the other
    // markers. The boundary must come first, since it creates the islands that the spokes are
    // attached to.
    if (!records.empty()) {
        BuildImageFromBoundary(records);
    }
    // The spokes go to the islands while the fill is there; a fill without islands then goes.
    if (!spokeList.empty() && image != nullptr) {
        AttachThermalSpokes(spokeList);
    }
    if (image != nullptr && image->GetIslandCount() == 0) {
        ClearFill();
    }
    UpdateBounds();
    return true;
}

// Reads three parts in a fixed order: the hatch polygon, the boundary points and the spokes. Each
// of the two lists runs to its own list end record, and a record of another type inside a list
// fails the read. An empty list is valid. The results only go into the caller's vectors; Read
// builds the islands from them.
bool CopperPour::ReadOlderFill(FileObj* stream, std::vector<BoundaryRecord>& records,
                               std::vector<ThermalSpoke>& spokeList) {
    // The hatch description is read and dropped (with the polygons it owns).
    {
        FillPoly scratch;
        if (!stream->ReadRecord(FillPoly::kRecordType) || !scratch.Read(stream)) {
            return false;
        }
    }
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        if (stream->GetRecordType() == FileObj::kListEnd) {
            break;
        }
        if (stream->GetRecordType() != kBoundaryRecord) {
            return false;
        }
        uint8_t direction = 0;
        uint8_t start = 0;
        AppPoint p;
        // A boundary entry spans two records: its own with the two bytes, then a point record with
        // the position.
        if (!stream->GetByte(&direction) || !stream->GetByte(&start) ||
            !stream->ReadRecord(kPointRecord) || !p.Read(stream)) {
            return false;
        }
        BoundaryRecord r;
        r.x = p.x;
        r.y = p.y;
        // The byte is read unsigned but means a signed step, so 255 becomes -1.
        r.direction = static_cast<int8_t>(direction);
        r.contourStart = start;
        records.push_back(r);
    }
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        if (stream->GetRecordType() == FileObj::kListEnd) {
            break;
        }
        if (stream->GetRecordType() != CopperPourIsland::kSpokeRecord) {
            return false;
        }
        ThermalSpoke spoke;
        // The older spoke records hold only two end points. The width comes from the pour, which
        // Read has set from the first record before it calls this method.
        spoke.width = thermalWidth;
        if (!stream->ReadRecord(kPointRecord) || !spoke.from.Read(stream) ||
            !stream->ReadRecord(kPointRecord) || !spoke.to.Read(stream)) {
            return false;
        }
        spokeList.push_back(spoke);
    }
    // Whatever removal type the first record gave, a pour with the older fill ends up with none.
    islandRemovalType = 0;
    return true;
}

// Always writes the longest form of the record, with the optional parts that Read tests for. The
// marker is either filled or not filled, so a pour read with the older fill is saved in the
// present form.
bool CopperPour::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const bool filled = image != nullptr;
    // The order and widths of these fields are the file format and must match Read step by step.
    // The chain stops at the first write that fails.
    if (!stream->BeginRecord(kRecordType) || !stream->PutInt16(static_cast<int16_t>(pourType)) ||
        !stream->PutInt32(lineWidth) || !stream->PutInt32(lineSpacing) ||
        !stream->PutInt32(backoff) || !stream->PutInt16(static_cast<int16_t>(thermalType)) ||
        !stream->PutInt32(thermalWidth) || !stream->PutInt16(filled ? kFilled : kNoFill) ||
        !stream->PutInt16(SignExtendedBits(backoffFromRules)) || !stream->PutInt32(smoothness) ||
        !stream->PutInt16(thermalSpokes) ||
        !stream->PutInt16(static_cast<int8_t>(islandRemovalType)) ||
        !stream->PutDouble(islandRemovalArea) ||
        !stream->PutInt16(static_cast<int16_t>(viaThermalType)) ||
        !stream->PutInt32(viaThermalWidth) || !stream->PutInt16(viaThermalSpokes) ||
        !stream->EndRecord() || !VPcbPolyObj::Write(stream)) {
        return false;
    }
    if (!filled) {
        return true;
    }
    // Read expects this second record whenever the marker says filled. It repeats four settings
    // from the first record and must stand between the polygon and the islands.
    return stream->BeginRecord(kRecordType) && stream->PutInt32(smoothness) &&
           stream->PutInt16(thermalSpokes) &&
           stream->PutInt16(static_cast<int8_t>(islandRemovalType)) &&
           stream->PutDouble(islandRemovalArea) && stream->EndRecord() &&
           image->WriteIslands(stream);
}

// --- text form ---

bool CopperPour::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The three helpers below each write one complete entry, closing parenthesis and line end
    // included. This one converts a length to design units and fails if the conversion gives no
    // text.
    const auto length = [&](uint32_t keyword, int32_t value) {
        char text[64];
        return WriteAsciiKeyword(writer, keyword) &&
               UnitsToDesignText(value, text, sizeof text, true, false) != nullptr &&
               writer->WriteText(text) && writer->WriteText(")\n");
    };
    const auto word = [&](uint32_t keyword, uint32_t value) {
        return WriteAsciiKeyword(writer, keyword) && WriteAsciiKeyword(writer, value) &&
               writer->WriteText(")\n");
    };
    const auto number = [&](uint32_t keyword, int32_t value) {
        return WriteAsciiKeyword(writer, keyword) &&
               writer->WriteString(std::to_string(value)) && writer->WriteText(")\n");
    };
    // Returns 0 for a type outside 0 to 2. The callers take 0 as the sign to leave the entry out
    // and carry on, so an odd type does not stop the whole export.
    const auto thermalKeyword = [](int32_t type) -> uint32_t {
        switch (type) {
            case 0:
                return 10416;
            case 1:
                return 10464;
            case 2:
                return 10465;
            default:
                ZASSERT_FAILED();
                return 0;
        }
    };
    // The indent of 2 set here is taken back by the last statement of the method, which also
    // closes the parenthesis.
    if (!WriteAsciiKeyword(writer, 10487) || !writer->WriteText("\n") || !writer->AdjustIndent(2)) {
        return false;
    }
    static const uint32_t kTypeKeywords[] = {10459, 10397, 10482, 10392, 10393};
    // The range test guards the table index. A type outside 0 to 4 is reported and its entry left
    // out, and the rest is still written.
    if (pourType >= 0 && pourType <= 4) {
        if (!word(10262, kTypeKeywords[pourType])) {
            return false;
        }
    } else {
        ZASSERT_FAILED();
    }
    // A pour with net index 0 or below gets no net entry.
    if (netIndex > 0 && (!WriteNetNameRef(writer, netIndex, 120) || !writer->WriteText(")\n"))) {
        return false;
    }
    // The text form has only two words for the rule flags, so 1, 2 and 3 all come out the same.
    if (!length(10329, lineWidth) || !length(10261, lineSpacing) || !length(10258, backoff) ||
        !word(10317, backoffFromRules != 0 ? 10474 : 10381) || !number(10260, smoothness)) {
        return false;
    }
    const uint32_t padKeyword = thermalKeyword(thermalType);
    if (padKeyword != 0 && !word(10305, padKeyword)) {
        return false;
    }
    // A zero width drops the spoke count too. The via settings further down differ: their width
    // and count are written even when zero.
    if (thermalWidth != 0 && (!length(10306, thermalWidth) || !number(10304, thermalSpokes))) {
        return false;
    }
    if (!WriteAsciiKeyword(writer, 10263)) {
        return false;
    }
    // The removal type is a set of bits, so up to three values can follow the one keyword; zero
    // has a keyword of its own. The closing parenthesis for the whole entry comes after the
    // branches.
    if (islandRemovalType == 0) {
        if (!WriteAsciiKeyword(writer, 10412)) {
            return false;
        }
    } else {
        if ((islandRemovalType & kRemoveSmall) != 0) {
            // A plain number that the reader multiplies by 2540 again.
            char area[64];
            // An area of 31750 is written as 12.5, because 31750 / 2540 = 12.5. The format keeps
            // up to ten significant digits and no trailing zeros.
            std::snprintf(area, sizeof area, "%.10g", islandRemovalArea / kAreaTextDivisor);
            if (!WriteAsciiKeyword(writer, 10010) || !writer->WriteText(area) ||
                !writer->WriteText(")")) {
                return false;
            }
        }
        if ((islandRemovalType & kRemoveInterior) != 0 &&
            (!writer->WriteText(" ") || !WriteAsciiKeyword(writer, 10152))) {
            return false;
        }
        if ((islandRemovalType & kRemoveUnconnected) != 0 &&
            (!writer->WriteText(" ") || !WriteAsciiKeyword(writer, 20900))) {
            return false;
        }
    }
    if (!writer->WriteText(")\n")) {
        return false;
    }
    const uint32_t viaKeyword = thermalKeyword(viaThermalType);
    if ((viaKeyword != 0 && !word(20363, viaKeyword)) || !length(20364, viaThermalWidth) ||
        !number(20362, viaThermalSpokes)) {
        return false;
    }
    if (!VPcbPolyObj::WriteAscii(writer, origin) ||
        (image != nullptr && !image->WriteAscii(writer, origin))) {
        return false;
    }
    // Written only when the pour is fixed; otherwise the entry is absent.
    if (fixed != kNotFixed && (!WriteAsciiKeyword(writer, 10157) ||
                               !WriteAsciiKeyword(writer, 10474) || !writer->WriteText(") "))) {
        return false;
    }
    return writer->AdjustIndent(-2) && writer->WriteText(")\n");
}
