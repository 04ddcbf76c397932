// The sections' keywords, header lines and record loops.
#define ZASSERT_SOURCE "Pcb/IdfFile"
#include "Pcb/idf/IdfSections.h"

#include <algorithm>

#include "Pcb/idf/IdfFile.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/DrawObj.h"
#include "gen/GenStr.h"

namespace {

// The comparison ignores case, so a header closed by ".end_header" is accepted just like one
// closed by ".END_HEADER".
bool IsSectionKeyword(const std::string& token, const char* keyword) {
    return StrCompareNoCase(token.c_str(), keyword) == 0;
}

// ".NAME" -> ".END_NAME".
std::string EndOf(const std::string& keyword) {
    // The leading dot is dropped and the new prefix takes its place: ".BOARD_OUTLINE" gives
    // ".END_BOARD_OUTLINE". The keyword must have at least one character, because substr(1) throws
    // on an empty string.
    return ".END_" + keyword.substr(1);
}

}  // namespace

// --- headers ---

CIdfLibHeaderSection::CIdfLibHeaderSection(CIdfFile& file) : CIdfSection(file, ".HEADER") {}

// The board file's header shares the library header's read and write code; its HasBoardLine
// returns true, which switches on the extra line with the board name and units.
CIdfHeaderSection::CIdfHeaderSection(CIdfFile& file) : CIdfLibHeaderSection(file) {}

// Takes the keyword line, the line of five fields, the board line where HasBoardLine asks for it,
// and the end keyword. Fields are stored as they are read, so a false result can leave the section
// partly filled.
bool CIdfLibHeaderSection::ReadHeader() {
    CFileHandler& in = Handler();
    if (!ReadKeyword() || !LineEnds()) {
        return false;
    }
    fileType = in.ReadString();
    version = in.ReadDouble();
    sourceSystem = in.ReadString();
    date = in.ReadString();
    fileVersion = in.ReadInt();
    if (!LineEnds()) {
        return false;
    }
    if (HasBoardLine()) {
        boardName = in.ReadString();
        units = in.ReadString();
        if (!LineEnds()) {
            return false;
        }
    }
    return IsSectionKeyword(in.ReadString(), ".END_HEADER") && LineEnds();
}

// Writes the fields in the order in which ReadHeader takes them. A field added or moved here has
// to change there too, or the files written no longer read back.
bool CIdfLibHeaderSection::WriteHeader() {
    CFileHandler& out = Handler();
    out.WriteString(GetName());
    out.WriteLineEnd();
    out.WriteString(fileType);
    out.WriteChar(' ');
    out.WriteDouble(version);
    out.WriteChar(' ');
    out.WriteString(sourceSystem);
    out.WriteChar(' ');
    out.WriteString(date);
    out.WriteChar(' ');
    out.WriteInt(fileVersion);
    out.WriteLineEnd();
    if (HasBoardLine()) {
        out.WriteString(boardName);
        out.WriteChar(' ');
        out.WriteString(units);
        out.WriteLineEnd();
    }
    out.WriteString(GetEndKeyword());
    out.WriteLineEnd();
    return true;
}

// --- outline sections ---

CIdfOutlineSection::CIdfOutlineSection(CIdfFile& file, std::string name)
    : CIdfSection(file, std::move(name)) {}

// Built from the section's own name, so a derived outline section gets its matching end keyword
// without an override.
std::string CIdfOutlineSection::GetEndKeyword() const {
    return EndOf(GetName());
}

// In version 3 the owner stands on the keyword line itself, so it must be read before the line end
// is checked. Derived sections with header fields of their own call this first and then go on to
// the next line.
bool CIdfOutlineSection::ReadHeader() {
    if (!ReadKeyword()) {
        return false;
    }
    if (IsVersion3()) {
        owner = Handler().ReadString();
    }
    return LineEnds();
}

bool CIdfOutlineSection::WriteHeader() {
    CFileHandler& out = Handler();
    out.WriteString(GetName());
    if (IsVersion3()) {
        out.WriteChar(' ');
        out.WriteString(owner);
    }
    out.WriteLineEnd();
    return true;
}

// Appends a record in file coordinates, without converting or checking the values. The caller adds
// the closing point itself, as GetRecordBounds takes the last record to be that point.
CIdfOutlineRecord& CIdfOutlineSection::AddRecord(int32_t label, double x, double y, double angle) {
    auto* record = Append<CIdfOutlineRecord>();
    record->label = label;
    record->x = x;
    record->y = y;
    record->angle = angle;
    return *record;
}

// An index past the end gives null. The cast has no check at run time; it holds because NewRecord
// and AddRecord both append CIdfOutlineRecord, so a section derived from this one must not mix in
// another record type.
CIdfOutlineRecord* CIdfOutlineSection::OutlineAt(size_t index) const {
    return index < records.size() ? static_cast<CIdfOutlineRecord*>(records[index].get()) : nullptr;
}

// Converts the points to board coordinates and grows a rectangle around them. Points (1000, 2000)
// and (3000, 5000) after conversion give left 1000, right 3000, bottom 2000 and top 5000, with y
// growing upwards. With no record or just one, the default rectangle comes back.
AppRect CIdfOutlineSection::GetRecordBounds() const {
    AppRect bounds;
    bool first = true;
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge number for an empty
    // list. A square of five records, the fifth repeating the first, is measured by its first
    // four.
    for (size_t i = 0; i + 1 < records.size(); ++i) {
        const CIdfOutlineRecord& r = *OutlineAt(i);
        const int32_t x = FromFileX(r.x);
        const int32_t y = FromFileY(r.y);
        // The first point sets all four sides; starting from the default rectangle instead would
        // pull its own corners into the bounds.
        if (first) {
            bounds = AppRect(AppRect::kCorners, x, y, x, y);
            first = false;
        } else {
            bounds.left = std::min(bounds.left, x);
            bounds.right = std::max(bounds.right, x);
            bounds.bottom = std::min(bounds.bottom, y);
            bounds.top = std::max(bounds.top, y);
        }
    }
    return bounds;
}

CIdfBoardOutlineSection::CIdfBoardOutlineSection(CIdfFile& file)
    : CIdfOutlineSection(file, ".BOARD_OUTLINE") {}

// The base call has already finished the keyword line, so the thickness is read from a line of its
// own.
bool CIdfBoardOutlineSection::ReadHeader() {
    if (!CIdfOutlineSection::ReadHeader()) {
        return false;
    }
    thickness = Handler().ReadDouble();
    return LineEnds();
}

// The result of the base call can be ignored, as that method has no path that returns false.
bool CIdfBoardOutlineSection::WriteHeader() {
    CIdfOutlineSection::WriteHeader();
    Handler().WriteDouble(thickness);
    Handler().WriteLineEnd();
    return true;
}

CIdfOtherOutlineSection::CIdfOtherOutlineSection(CIdfFile& file)
    : CIdfOutlineSection(file, ".OTHER_OUTLINE") {}

// The second header line holds the identifier and the thickness, and in version 3 the board side
// as a third field. Reading that field for an older file would run into the first record.
bool CIdfOtherOutlineSection::ReadHeader() {
    if (!CIdfOutlineSection::ReadHeader()) {
        return false;
    }
    CFileHandler& in = Handler();
    identifier = in.ReadString();
    thickness = in.ReadDouble();
    if (IsVersion3()) {
        boardSide = in.ReadString();
    }
    return LineEnds();
}

bool CIdfOtherOutlineSection::WriteHeader() {
    CIdfOutlineSection::WriteHeader();
    CFileHandler& out = Handler();
    out.WriteString(identifier);
    out.WriteChar(' ');
    out.WriteDouble(thickness);
    if (IsVersion3()) {
        out.WriteChar(' ');
        out.WriteString(boardSide);
    }
    out.WriteLineEnd();
    return true;
}

CIdfRouteOutlineSection::CIdfRouteOutlineSection(CIdfFile& file)
    : CIdfOutlineSection(file, ".ROUTE_OUTLINE") {}

CIdfRouteOutlineSection::CIdfRouteOutlineSection(CIdfFile& file, std::string name)
    : CIdfOutlineSection(file, std::move(name)) {}

// The line with the routing layers is read in version 3 alone; older files go from the keyword
// line straight to the records.
bool CIdfRouteOutlineSection::ReadHeader() {
    if (!CIdfOutlineSection::ReadHeader()) {
        return false;
    }
    if (IsVersion3()) {
        routingLayers = Handler().ReadString();
        return LineEnds();
    }
    return true;
}

bool CIdfRouteOutlineSection::WriteHeader() {
    CIdfOutlineSection::WriteHeader();
    if (IsVersion3()) {
        Handler().WriteString(routingLayers);
    }
    // The line ends also where older versions have no routing layers.
    Handler().WriteLineEnd();
    return true;
}

CIdfRouteKeepoutSection::CIdfRouteKeepoutSection(CIdfFile& file, PolyKeepout* keepout)
    : CIdfRouteOutlineSection(file, ".ROUTE_KEEPOUT"), keepout_(keepout) {}

// Calls the outline section's ReadHeader and not that of its direct base, which in version 3 would
// already consume the routing layers and leave this method to read them a second time.
bool CIdfRouteKeepoutSection::ReadHeader() {
    if (!CIdfOutlineSection::ReadHeader()) {
        return false;
    }
    routingLayers = Handler().ReadString();
    return LineEnds();
}

CIdfPlaceOutlineSection::CIdfPlaceOutlineSection(CIdfFile& file, Room* room)
    : CIdfOutlineSection(file, ".PLACE_OUTLINE"), room_(room) {}

CIdfPlaceOutlineSection::CIdfPlaceOutlineSection(CIdfFile& file, std::string name)
    : CIdfOutlineSection(file, std::move(name)) {}

// Older versions have no line with side and height, so both members keep their defaults there.
bool CIdfPlaceOutlineSection::ReadHeader() {
    if (!CIdfOutlineSection::ReadHeader()) {
        return false;
    }
    if (!IsVersion3()) {
        return true;
    }
    boardSide = Handler().ReadString();
    height = Handler().ReadDouble();
    return LineEnds();
}

bool CIdfPlaceOutlineSection::WriteHeader() {
    CIdfOutlineSection::WriteHeader();
    if (IsVersion3()) {
        Handler().WriteString(boardSide);
        Handler().WriteChar(' ');
        Handler().WriteDouble(height);
        Handler().WriteLineEnd();
    }
    return true;
}

CIdfPlaceKeepoutSection::CIdfPlaceKeepoutSection(CIdfFile& file)
    : CIdfPlaceOutlineSection(file, ".PLACE_KEEPOUT") {}

// Goes past the direct base, whose ReadHeader takes the second line in version 3 only; here that
// line is read in every version.
bool CIdfPlaceKeepoutSection::ReadHeader() {
    if (!CIdfOutlineSection::ReadHeader()) {
        return false;
    }
    CFileHandler& in = Handler();
    boardSide = in.ReadString();
    // An older file has two numbers after the board side, version 3 just one. Both have to be
    // consumed, or the check for the line end would meet a number.
    if (!IsVersion3()) {
        in.ReadDouble();
    }
    in.ReadDouble();
    height = 0.0;
    return LineEnds();
}

CIdfPlaceRegionSection::CIdfPlaceRegionSection(CIdfFile& file, Room* room)
    : CIdfOutlineSection(file, ".PLACE_REGION"), room_(room) {}

// The side and the group name are read in every version, unlike the second line of a place
// outline.
bool CIdfPlaceRegionSection::ReadHeader() {
    if (!CIdfOutlineSection::ReadHeader()) {
        return false;
    }
    boardSide = Handler().ReadString();
    groupName = Handler().ReadString();
    return LineEnds();
}

bool CIdfPlaceRegionSection::WriteHeader() {
    CIdfOutlineSection::WriteHeader();
    Handler().WriteString(boardSide);
    Handler().WriteChar(' ');
    Handler().WriteString(groupName);
    Handler().WriteLineEnd();
    return true;
}

CIdfViaKeepoutSection::CIdfViaKeepoutSection(CIdfFile& file)
    : CIdfOutlineSection(file, ".VIA_KEEPOUT") {}

// Without a pattern, as when reading, copy_ stays empty. With one, the section owns a duplicate,
// so that moving the outline in PrepareObjects leaves the board's component where it is.
CIdfElectricalSection::CIdfElectricalSection(CIdfFile& file, const Pattern* pattern,
                                             bool atOutlineCentre)
    : CIdfOutlineSection(file, ".ELECTRICAL"), atOutlineCentre_(atOutlineCentre) {
    if (pattern != nullptr) {
        copy_.reset(static_cast<Pattern*>(pattern->Duplicate()));
    }
}

// Defined here because Pattern is only forward declared in the header, and the unique_ptr needs
// the complete type to delete it.
CIdfElectricalSection::~CIdfElectricalSection() = default;

// Does not use the outline section's ReadHeader, since that would expect an owner on the keyword
// line in version 3. The units read here are what UnitsText returns, so they are in place before
// the records are read.
bool CIdfElectricalSection::ReadHeader() {
    if (!ReadKeyword() || !LineEnds()) {
        return false;
    }
    CFileHandler& in = Handler();
    geometryName = in.ReadString();
    partNumber = in.ReadString();
    units = in.ReadString();
    height = in.ReadDouble();
    return LineEnds();
}

bool CIdfElectricalSection::WriteHeader() {
    CFileHandler& out = Handler();
    out.WriteString(GetName());
    out.WriteLineEnd();
    out.WriteString(geometryName);
    out.WriteChar(' ');
    out.WriteString(partNumber);
    out.WriteChar(' ');
    out.WriteString(units);
    out.WriteChar(' ');
    out.WriteDouble(height);
    out.WriteLineEnd();
    return true;
}

// Reads outline records until the end keyword, property lines or the end of the file. The keywords
// are only peeked at, so a record still finds its first token unread.
bool CIdfElectricalSection::ReadRecords() {
    CFileHandler& in = Handler();
    const std::string end = GetEndKeyword();
    while (!in.AtEnd()) {
        if (in.PeekEquals(end)) {
            break;
        }
        if (in.PeekEquals("PROP")) {
            // Property lines are not kept: the rest of the section goes.
            return File().SkipSection();
        }
        // The record is appended before it is read, so after a failure the list still ends with
        // the incomplete one; the false result tells the caller not to use the section.
        if (NewRecord()->Read() == false) {
            return false;
        }
    }
    // The loop also stops at the end of the file. This second look tells the two cases apart, so a
    // section cut off before its end keyword fails.
    if (!in.PeekEquals(end)) {
        return false;
    }
    // Peeking left the end keyword in place, so it is consumed here before the line end is
    // checked.
    in.ReadString();
    return LineEnds();
}

// --- holes, placement, notes ---

CIdfDrilledHolesSection::CIdfDrilledHolesSection(CIdfFile& file)
    : CIdfSection(file, ".DRILLED_HOLES") {}

CIdfPlacementSection::CIdfPlacementSection(CIdfFile& file) : CIdfSection(file, ".PLACEMENT") {}

CIdfNotesSection::CIdfNotesSection(CIdfFile& file) : CIdfSection(file, ".NOTES") {}
