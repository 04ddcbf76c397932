// The section and record bases: the reading and writing skeleton, the records' fields and the
// unit conversions.
#define ZASSERT_SOURCE "Pcb/IdfFile"
#include "Pcb/idf/IdfSection.h"

#include <cmath>
#include <limits>

#include "Pcb/idf/IdfFile.h"
#include "Pcb/idf/IdfOptions.h"
#include "Pcb/idf/IdfSections.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// A double holds both 32-bit limits exactly, so the range tests are not blurred by rounding.
constexpr double kMaxUnits = std::numeric_limits<int32_t>::max();
constexpr double kMinUnits = std::numeric_limits<int32_t>::min();

enum class FileUnits { Thou, Mm, Tnm };

// Any other text, an unknown unit included, is taken as mils; case does not matter.
FileUnits UnitsOfText(const std::string& text) {
    if (StrCompareNoCase(text.c_str(), "MM") == 0) {
        return FileUnits::Mm;
    }
    if (StrCompareNoCase(text.c_str(), "TNM") == 0) {
        return FileUnits::Tnm;
    }
    return FileUnits::Thou;
}

// Tested before a value is cast, since casting a double outside the range of int32_t is undefined.
bool InUnitRange(double units) {
    return std::isfinite(units) && units >= kMinUnits && units <= kMaxUnits;
}

}  // namespace

// --- records ---

CFileHandler& CIdfRecord::Handler() const {
    return section_.Handler();
}

// A surplus field on the line makes the record fail instead of being taken for the start of the
// next one.
bool CIdfRecord::LineEnds() const {
    return Handler().SkipBlanks() == '\n';
}

// The coordinates are kept in file units and only tested here, so that the later conversion by
// FromFileX and FromFileY cannot run out of range.
bool CIdfOutlineRecord::Read() {
    CFileHandler& in = Handler();
    label = in.ReadInt();
    x = in.ReadDouble();
    y = in.ReadDouble();
    angle = in.ReadDouble();
    return LineEnds() && section_.FitsX(x) && section_.FitsY(y);
}

bool CIdfOutlineRecord::Write() {
    CFileHandler& out = Handler();
    out.WriteInt(label);
    // The blank goes before each value, which leaves none at the end of the line.
    for (const double value : {x, y, angle}) {
        out.WriteChar(' ');
        out.WriteDouble(value);
    }
    out.WriteLineEnd();
    return true;
}

bool CIdfDrillHoleRecord::Read() {
    CFileHandler& in = Handler();
    diameter = in.ReadDouble();
    x = in.ReadDouble();
    y = in.ReadDouble();
    plating = in.ReadString();
    associatedPart = in.ReadString();
    // These two fields follow only from version 3 on. Reading them from an older line would run
    // into the next record, and Write has to use the same test.
    if (section_.IsVersion3()) {
        holeType = in.ReadString();
        owner = in.ReadString();
    }
    return LineEnds() && section_.FitsX(x) && section_.FitsY(y) && section_.FitsLength(diameter);
}

bool CIdfDrillHoleRecord::Write() {
    CFileHandler& out = Handler();
    for (const double value : {diameter, x, y}) {
        out.WriteDouble(value);
        out.WriteChar(' ');
    }
    out.WriteString(plating);
    out.WriteChar(' ');
    out.WriteString(associatedPart);
    if (section_.IsVersion3()) {
        out.WriteChar(' ');
        out.WriteString(holeType);
        out.WriteChar(' ');
        out.WriteString(owner);
    }
    out.WriteLineEnd();
    return true;
}

// A record spans two lines, the names on the first and the numbers and states on the second, and
// each must end where its fields do.
bool CIdfPlacementRecord::Read() {
    CFileHandler& in = Handler();
    packageName = in.ReadString();
    partNumber = in.ReadString();
    refDes = in.ReadString();
    if (!LineEnds()) {
        return false;
    }
    x = in.ReadDouble();
    y = in.ReadDouble();
    // The offset stands before the rotation, so reading it from an older file would take the
    // rotation for it and shift all that follows.
    if (section_.IsVersion3()) {
        mountingOffset = in.ReadDouble();
    }
    // The limit on this value leaves room for the conversion: 1.0e8 degrees are 1.0e9 tenths,
    // below 2147483647.
    rotation = in.ReadDouble();
    boardSide = in.ReadString();
    status = in.ReadString();
    // The rotation becomes tenths of a degree of 32 bits.
    return LineEnds() && section_.FitsX(x) && section_.FitsY(y) && std::fabs(rotation) < 1.0e8;
}

// Has to mirror the field order and the version test of Read.
bool CIdfPlacementRecord::Write() {
    CFileHandler& out = Handler();
    out.WriteString(packageName);
    out.WriteChar(' ');
    out.WriteString(partNumber);
    out.WriteChar(' ');
    out.WriteString(refDes);
    out.WriteLineEnd();
    out.WriteDouble(x);
    out.WriteChar(' ');
    out.WriteDouble(y);
    out.WriteChar(' ');
    if (section_.IsVersion3()) {
        out.WriteDouble(mountingOffset);
        out.WriteChar(' ');
    }
    out.WriteDouble(rotation);
    out.WriteChar(' ');
    out.WriteString(boardSide);
    out.WriteChar(' ');
    out.WriteString(status);
    out.WriteLineEnd();
    return true;
}

bool CIdfNoteRecord::Read() {
    CFileHandler& in = Handler();
    x = in.ReadDouble();
    y = in.ReadDouble();
    textHeight = in.ReadDouble();
    textLength = in.ReadDouble();
    text = in.ReadString();
    return LineEnds();
}

bool CIdfNoteRecord::Write() {
    CFileHandler& out = Handler();
    // Each number brings the blank that separates it from what follows, so the text can be written
    // directly.
    for (const double value : {x, y, textHeight, textLength}) {
        out.WriteDouble(value);
        out.WriteChar(' ');
    }
    out.WriteString(text);
    out.WriteLineEnd();
    return true;
}

// --- sections ---

CIdfSection::CIdfSection(CIdfFile& file, std::string name) : file_(file), name_(std::move(name)) {}

CIdfSection::~CIdfSection() = default;

CFileHandler& CIdfSection::Handler() const {
    return file_.Handler();
}

PcbDesign& CIdfSection::Design() const {
    return file_.Design();
}

std::vector<DrawObj*> CIdfSection::GetObjects() {
    return {};
}

bool CIdfSection::LineEnds() const {
    return Handler().SkipBlanks() == '\n';
}

// The word is consumed whether it matches or not, so a failed comparison cannot be retried with
// another keyword.
bool CIdfSection::ReadKeyword() {
    return StrCompareNoCase(Handler().ReadString().c_str(), name_.c_str()) == 0;
}

bool CIdfSection::ReadHeader() {
    return ReadKeyword() && LineEnds();
}

bool CIdfSection::WriteHeader() {
    Handler().WriteString(name_);
    Handler().WriteLineEnd();
    return true;
}

// Appends a record and lets it read itself until the end keyword is next. A record is in the list
// before it is read, so after a failure the list can end with one only partly filled.
bool CIdfSection::ReadRecords() {
    CFileHandler& in = Handler();
    const std::string end = GetEndKeyword();
    while (!in.AtEnd()) {
        if (in.PeekEquals(end)) {
            break;
        }
        // Null means the section takes no records, and then anything before the end keyword fails
        // it.
        CIdfRecord* record = NewRecord();
        if (record == nullptr || !record->Read()) {
            return false;
        }
    }
    // The loop also stops at the end of the file; only a keyword that is really there completes
    // the section.
    if (!in.PeekEquals(end)) {
        return false;
    }
    // The keyword was only peeked at so far and is consumed here.
    in.ReadString();
    return LineEnds();
}

// Stops at the first record that fails, without writing the end keyword.
bool CIdfSection::WriteRecords() {
    for (const auto& record : records) {
        if (!record->Write()) {
            return false;
        }
    }
    Handler().WriteString(GetEndKeyword());
    Handler().WriteLineEnd();
    return true;
}

bool CIdfSection::Read() {
    CFileHandler& in = Handler();
    // The error flag lives in the handler that the sections share, so one left by earlier reading
    // would otherwise fail this section. It is tested after the header too, before any record is
    // read.
    in.ClearNumberError();
    // A number that stands for no value (not finite, past 32 bits) fails the section.
    return ReadHeader() && !in.HasNumberError() && ReadRecords() && !in.HasNumberError();
}

bool CIdfSection::Write() {
    return WriteHeader() && WriteRecords();
}

// Setup comes first and a false from it skips the records. The base answers false to both, so a
// section takes part only by overriding them.
bool CIdfSection::ExportFromDesign() {
    return SetupExport() && ExportRecords();
}

bool CIdfSection::ImportToDesign() {
    return SetupImport() && ImportRecords();
}

// Needed before Read, not just before the import: the records' range tests already include the
// offsets.
void CIdfSection::InitImport(const IdfImportOptions& options) {
    importXOffset_ = options.xOffset;
    importYOffset_ = options.yOffset;
}

void CIdfSection::InitExport(const IdfExportOptions& options) {
    exportUnit_ = options.unitCode;
    // Only the address is kept, so the options must live as long as the section uses them.
    exportOptions_ = &options;
}

double CIdfSection::GetFileVersion() const {
    const CIdfLibHeaderSection* header = file_.Header();
    // Without a header the version is 0, which selects the older record layouts.
    return header != nullptr ? header->version : 0.0;
}

void CIdfSection::AddError(uint32_t id, const std::string& text) {
    Handler().AddError(id, text);
}

std::string CIdfSection::LocationText(int32_t x, int32_t y) {
    return UnitsToCString(x, ConfiguredDisplayUnit(), true) + ", " +
           UnitsToCString(y, ConfiguredDisplayUnit(), true);
}

// --- units ---

std::string CIdfSection::UnitsText() const {
    const CIdfLibHeaderSection* header = file_.Header();
    // Without a header the values count as mils.
    return header != nullptr ? header->units : std::string("THOU");
}

// For example, 25400 design units become 10 mils or 0.254 mm.
double CIdfSection::ToFileUnits(int32_t units) const {
    return exportUnit_ != kUnitMil ? UnitsToMm(units) : UnitsToMils(units);
}

double CIdfSection::UnitsOf(double value) const {
    switch (UnitsOfText(UnitsText())) {
        case FileUnits::Mm:
            return value * 100000.0;
        case FileUnits::Tnm:
            // Millimetres made units first, then scaled: the first step must fit too.
            return InUnitRange(value * 100000.0) ? value * 100000.0 * 0.000001
                                                 : std::numeric_limits<double>::infinity();
        case FileUnits::Thou:
            break;
    }
    return value * 2540.0;
}

// The value must fit both before and after the offset, because FromFile converts it first and adds
// afterwards. 21474 mm are 2147400000 units and fit, but with an offset of 100000 the sum passes
// 2147483647 and the answer is false.
bool CIdfSection::Fits(double value, int32_t offset) const {
    const double units = UnitsOf(value);
    return InUnitRange(units) && InUnitRange(units + offset);
}

// Uses the same offset as FromFileX; the two must stay in step, or a value accepted here could
// fail there.
bool CIdfSection::FitsX(double value) const {
    return Fits(value, TakesOffsets() ? importXOffset_ : 0);
}

bool CIdfSection::FitsY(double value) const {
    return Fits(value, TakesOffsets() ? importYOffset_ : 0);
}

bool CIdfSection::FitsLength(double value) const {
    return Fits(value, 0);
}

int32_t CIdfSection::FromFile(double value, int32_t offset) const {
    // Callers are expected to have tested the value, as the records do while reading. One that
    // does not fit raises the assertion and becomes 0.
    if (!Fits(value, offset)) {
        ZASSERT_FAILED();
        return 0;
    }
    switch (UnitsOfText(UnitsText())) {
        case FileUnits::Mm:
            // The sum is formed in 64 bits, and the test above guarantees that it fits when cast
            // back.
            return static_cast<int32_t>(int64_t{MmToUnits(value)} + offset);
        case FileUnits::Tnm:
            return static_cast<int32_t>(std::trunc(MmToUnits(value) * 0.000001 + offset));
        case FileUnits::Thou:
            break;
    }
    return static_cast<int32_t>(int64_t{MilsToUnits(value)} + offset);
}

int32_t CIdfSection::FromFileX(double value) const {
    return FromFile(value, TakesOffsets() ? importXOffset_ : 0);
}

int32_t CIdfSection::FromFileY(double value) const {
    return FromFile(value, TakesOffsets() ? importYOffset_ : 0);
}

// A length is not moved by the import offsets: with an x offset of 2540, 10 mils give 27940 as an
// x coordinate but 25400 as a length.
int32_t CIdfSection::FromFileLength(double value) const {
    return FromFile(value, 0);
}
