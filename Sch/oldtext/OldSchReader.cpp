// The older text schematic reader's log, progress and record checks: every record's values are
// checked as it is read, and what a record may not hold is logged with the record's line.
#include "Sch/oldtext/OldSchReader.h"

#include <cmath>
#include <cstdio>

#include "Sch/library/SchImportSheets.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Junction.h"
#include "Sch/objects/SchLine.h"
#include "Sch/objects/Symbol.h"
#include "Sch/oldtext/OldSchObjects.h"
#include "Sch/oldtext/OldSchParts.h"
#include "cmn/dialogs/CancelDlg.h"
#include "cmn/shell/WinUtil.h"
#include "gen/GenFile.h"

namespace {

// Lines between two updates of the status text; cancelling is still polled on every line.
constexpr int32_t kProgressEveryLines = 20;
constexpr size_t kMaxAttributeName = 20;
constexpr size_t kMaxText = 2000;
constexpr int64_t kMaxCode = 255;
constexpr int64_t kMaxPartCount = 5000;
// Records carry mils and the design takes integer units. At this scale the largest coordinate that
// fits 32 bits is 845466 mils, giving 2147483640 units.
constexpr double kUnitsPerMil = 2540.0;
constexpr uint32_t kPinDesignatorName = 2563;

// The message's template filled with its arguments, one line of the log.
void WriteLogLine(OldSchReader& reader, uint32_t id, const std::vector<ReportArg>& all) {
    // Without a log nothing is written, but the callers have already counted the error or warning.
    if (reader.log == nullptr) {
        return;
    }
    std::string text;
    const std::string format = LoadResString(id);
    bool filled = false;
    // ReportFormat takes a braced list, whose length is fixed when compiled, so each argument
    // count needs its own call. Four is the limit; a fifth argument would be dropped.
    switch (all.size()) {
        case 0:
            filled = ReportFormat(text, format.c_str(), {});
            break;
        case 1:
            filled = ReportFormat(text, format.c_str(), {all[0]});
            break;
        case 2:
            filled = ReportFormat(text, format.c_str(), {all[0], all[1]});
            break;
        case 3:
            filled = ReportFormat(text, format.c_str(), {all[0], all[1], all[2]});
            break;
        default:
            filled = ReportFormat(text, format.c_str(), {all[0], all[1], all[2], all[3]});
            break;
    }
    if (filled) {
        reader.log->WriteString(text + "\n");
    }
}

// The record's line goes before the message's own arguments.
void WriteRecordLine(OldSchReader& reader, uint32_t id, int32_t line,
                     std::initializer_list<ReportArg> args) {
    // The line takes the first of the four places WriteLogLine can fill, which leaves three for
    // the message's own arguments.
    std::vector<ReportArg> all{ReportArg(line)};
    all.insert(all.end(), args.begin(), args.end());
    WriteLogLine(reader, id, all);
}

// Tests whether the values can be converted, without keeping the results. Records stay in mils,
// and a bad value is reported with the line it came from.
bool FitsUnits(std::initializer_list<int64_t> mils) {
    int32_t units = 0;
    for (const int64_t value : mils) {
        if (!OldSchToUnits(value, units)) {
            return false;
        }
    }
    return true;
}

// Both ends are included.
bool InRange(int64_t value, int64_t low, int64_t high) {
    return value >= low && value <= high;
}

// The coordinates a record of the kind carries, among its fields.
size_t CoordinateCount(OldSchRecord kind) {
    // The coordinates come first among the fields of these kinds, so a count is enough for
    // OnRecord. Text gives 0 here because its position starts at the second field; OnTextRecord
    // checks it.
    switch (kind) {
        case OldSchRecord::kWire:
        case OldSchRecord::kBus:
        case OldSchRecord::kLine:
        case OldSchRecord::kRectangle:
            return 4;
        case OldSchRecord::kPin:
        case OldSchRecord::kPart:
            return 2;
        default:
            return 0;
    }
}

// Rotation, flip, count, positional, kind, numeric, part and single, as PART gives them.
bool PartValuesInRange(const OldSchFields& f) {
    // Fields 0 and 1 are the position, which OnRecord checks by conversion. The part number is
    // bounded by the record's own count: with a count of 4, parts 0 to 4 pass and 5 fails.
    const int64_t rotation = f[2];
    return (rotation == 0 || rotation == 90 || rotation == 180 || rotation == 270) &&
           InRange(f[3], 0, 3) && InRange(f[4], 0, kMaxPartCount) && InRange(f[5], 0, 1) &&
           InRange(f[6], 0, 2) && InRange(f[7], 0, 1) && InRange(f[8], 0, f[4]) &&
           InRange(f[9], 0, 1);
}

}  // namespace

OldSchReader::OldSchReader(SchDesign& schematic) : design(schematic) {}

OldSchReader::~OldSchReader() = default;

// Errors and warnings are counted before anything is written, so the counts hold even when there
// is no log.
void OldSchLogError(OldSchReader& reader, uint32_t id, int32_t line,
                    std::initializer_list<ReportArg> args) {
    ++reader.errorCount;
    WriteRecordLine(reader, id, line, args);
}

void OldSchLogWarning(OldSchReader& reader, uint32_t id, int32_t line,
                      std::initializer_list<ReportArg> args) {
    ++reader.warningCount;
    WriteRecordLine(reader, id, line, args);
}

void OldSchLogSheetWarning(OldSchReader& reader, uint32_t id,
                           std::initializer_list<ReportArg> args) {
    ++reader.warningCount;
    WriteLogLine(reader, id, std::vector<ReportArg>(args));
}

// Notes change neither count.
void OldSchLogNote(OldSchReader& reader, uint32_t id, std::initializer_list<ReportArg> args) {
    WriteLogLine(reader, id, std::vector<ReportArg>(args));
}

void OldSchParseError(OldSchReader& reader, int32_t line, const char* text) {
    // A cancelled read ends the parse with a token of no rule, and says nothing of it.
    if (!reader.cancelled) {
        OldSchLogError(reader, kOldSchParseMessage, line, {text});
    }
}

// Returns false only on a cancel, which is also kept in the reader so that OldSchParseError can
// stay silent about it. Without a dialog the read cannot be cancelled here.
bool OldSchLineRead(OldSchReader& reader) {
    CancelDlg* dialog = reader.progress.get();
    if (dialog == nullptr) {
        return true;
    }
    if (PollCancelled(dialog)) {
        reader.cancelled = true;
        return false;
    }
    const int32_t line = reader.scanner.LineCount();
    if (line % kProgressEveryLines == 0) {
        char name[GenFile::kMaxComponent] = {};
        GenFile::GetFileName(reader.fileName.c_str(), name, sizeof name);
        char text[GenFile::kMaxComponent + 16];
        std::snprintf(text, sizeof text, "%s:  %5d", name, line);
        dialog->SetStatusText(text);
    }
    return true;
}

bool OldSchCompletionProgress(OldSchReader& reader, uint32_t textId,
                              std::initializer_list<ReportArg> args) {
    CancelDlg* dialog = reader.progress.get();
    if (dialog == nullptr) {
        return true;
    }
    std::string text;
    // A template that cannot be filled leaves the former text standing, and the cancel is polled
    // all the same.
    if (ReportFormat(text, LoadResString(textId).c_str(), args)) {
        dialog->SetStatusText(text.c_str());
    }
    if (PollCancelled(dialog)) {
        reader.cancelled = true;
        return false;
    }
    return true;
}

bool OldSchToUnits(int64_t mils, int32_t& units) {
    const double value = std::round(static_cast<double>(mils) * kUnitsPerMil);
    // The range is tested on the double, because converting an out-of-range double to int32_t is
    // undefined. On failure the caller's units are left untouched.
    if (value < INT32_MIN || value > INT32_MAX) {
        return false;
    }
    units = static_cast<int32_t>(value);
    return true;
}

bool OnSheet(OldSchReader& reader, int32_t line, int64_t width, int64_t height) {
    if (!FitsUnits({width, height})) {
        OldSchLogError(reader, kOldSchObjectFailed, line);
        return false;
    }
    // The size is tested for conversion above but handed on in mils.
    return EnsureWorkspace(static_cast<double>(width), static_cast<double>(height));
}

bool OnHeaderAttrs(OldSchReader& reader) {
    const bool built = BuildHeaderAttributes(reader);
    // Cleared whether or not the build succeeded, so header attributes cannot pass to a later
    // record.
    reader.attributes.clear();
    return built;
}

bool OnAttr(OldSchReader& reader, int32_t line, std::unique_ptr<std::string> name, int64_t type,
            std::unique_ptr<std::string> value, std::array<int64_t, 4> xyCodeDisplay) {
    const auto [x, y, code, display] = xyCodeDisplay;
    // The name must have 1 to 20 characters, while a missing value is accepted and stored as an
    // empty string below.
    if (name == nullptr || name->empty() || name->size() > kMaxAttributeName ||
        !InRange(code, 0, kMaxCode) || !InRange(display, 0, 3)) {
        OldSchLogError(reader, kOldSchAttrRange, line);
        return false;
    }
    if (!FitsUnits({x, y})) {
        OldSchLogError(reader, kOldSchObjectFailed, line);
        return false;
    }
    // Attributes gather in the reader's list until the handler that ends their record or block
    // takes or clears them. The line is kept with each one so that later messages can name it.
    OldSchAttribute attribute;
    attribute.name = std::move(*name);
    attribute.type = type;
    attribute.value = value != nullptr ? std::move(*value) : std::string();
    attribute.x = x;
    attribute.y = y;
    attribute.code = code;
    attribute.display = display;
    attribute.line = line;
    reader.attributes.push_back(std::move(attribute));
    return true;
}

// Checks a record's values before storing anything, so a refused record leaves the reader's heads
// and attributes as they were. Values beyond the head's capacity are ignored, and fields not given
// keep their initial value.
bool OnRecord(OldSchReader& reader, OldSchRecord kind, int32_t line,
              std::initializer_list<int64_t> fields) {
    OldSchHead head;
    head.kind = kind;
    head.line = line;
    size_t i = 0;
    for (const int64_t field : fields) {
        if (i < head.fields.size()) {
            head.fields[i++] = field;
        }
    }
    const OldSchFields& f = head.fields;
    if (kind == OldSchRecord::kLine && (!InRange(f[4], 0, 1) || !InRange(f[5], 0, 2))) {
        OldSchLogError(reader, kOldSchLineRange, line);
        return false;
    }
    if (kind == OldSchRecord::kPart && !PartValuesInRange(f)) {
        OldSchLogError(reader, kOldSchPartRange, line);
        return false;
    }
    for (size_t c = 0; c < CoordinateCount(kind); ++c) {
        int32_t units = 0;
        if (!OldSchToUnits(f[c], units)) {
            OldSchLogError(reader, kOldSchObjectFailed, line);
            return false;
        }
    }
    // A part has a head of its own because the pins, lines and texts inside it go through
    // reader.head and would overwrite it before OnPartEnd places the part.
    if (kind == OldSchRecord::kPart) {
        reader.part = std::move(head);
        reader.partAttributes.clear();
        reader.partPins.clear();
    } else {
        reader.head = std::move(head);
    }
    // The list starts empty for each record, so the attributes read next belong to this one.
    reader.attributes.clear();
    return true;
}

bool OnTextRecord(OldSchReader& reader, int32_t line, std::unique_ptr<std::string> text,
                  std::initializer_list<int64_t> fields) {
    if (!OnRecord(reader, OldSchRecord::kText, line, fields)) {
        return false;
    }
    const OldSchFields& f = reader.head.fields;
    // A bad text is a warning, not an error: the kind is set to kNone, which makes OnText build
    // nothing, and the parse goes on. An empty text or one of 2001 characters ends here.
    if (text == nullptr || text->empty() || text->size() > kMaxText ||
        !InRange(f[3], 0, kMaxCode)) {
        OldSchLogWarning(reader, kOldSchTextRange, line);
        reader.head.kind = OldSchRecord::kNone;
        return true;
    }
    if (!FitsUnits({f[1], f[2]})) {
        OldSchLogError(reader, kOldSchObjectFailed, line);
        return false;
    }
    reader.head.text = std::move(*text);
    return true;
}

bool OnWireOrBus(OldSchReader& reader) {
    // The build comes first because it needs the head and attributes that the next two lines
    // discard.
    const bool built = BuildWireOrBus(reader);
    reader.attributes.clear();
    reader.head = OldSchHead();
    return built;
}

// A junction has no stored head: it is converted and built at once, so its units are passed on
// directly.
bool OnJunction(OldSchReader& reader, int32_t line, int64_t x, int64_t y) {
    int32_t ux = 0;
    int32_t uy = 0;
    if (!OldSchToUnits(x, ux) || !OldSchToUnits(y, uy)) {
        OldSchLogError(reader, kOldSchObjectFailed, line);
        return false;
    }
    return BuildJunctionRecord(reader, line, ux, uy);
}

// Lines, boxes and texts inside a part build nothing.
bool OnLine(OldSchReader& reader, bool inPart) {
    // Inside a part the build is not called and the result is true; the head is dropped either
    // way.
    const bool built = inPart || BuildLine(reader);
    reader.head = OldSchHead();
    return built;
}

bool OnRectangle(OldSchReader& reader, bool inPart) {
    const bool built = inPart || BuildRectangle(reader);
    reader.head = OldSchHead();
    return built;
}

bool OnText(OldSchReader& reader, bool inPart) {
    // A text whose values were out of range was said and is left out.
    const bool built = inPart || reader.head.kind != OldSchRecord::kText || BuildText(reader);
    reader.head = OldSchHead();
    return built;
}

bool OnPinDesignator(OldSchReader& reader, int32_t line, std::unique_ptr<std::string> designator,
                     std::array<int64_t, 4> xyCodeDisplay) {
    const auto [x, y, code, display] = xyCodeDisplay;
    if (!InRange(code, 0, kMaxCode) || !InRange(display, 0, 3)) {
        OldSchLogError(reader, kOldSchAttrRange, line);
        return false;
    }
    if (!FitsUnits({x, y})) {
        OldSchLogError(reader, kOldSchObjectFailed, line);
        return false;
    }
    // The pin's designator attribute.
    OldSchAttribute attribute;
    // The designator joins the pin's other attributes under a name taken from the resources, so
    // OnPin can hand over one list. A missing designator is stored as an empty value.
    attribute.name = LoadResString(kPinDesignatorName);
    attribute.type = 10;
    attribute.value = designator != nullptr ? std::move(*designator) : std::string();
    attribute.x = x;
    attribute.y = y;
    attribute.code = code;
    attribute.display = display;
    attribute.line = line;
    reader.attributes.push_back(std::move(attribute));
    return true;
}

bool OnPin(OldSchReader& reader, bool inPart) {
    // A pin outside a part is dropped with its attributes.
    if (inPart) {
        // The head and attributes are moved out and then reset below, since a moved-from object's
        // contents are not to be relied on.
        reader.partPins.push_back({std::move(reader.head), std::move(reader.attributes)});
    }
    reader.head = OldSchHead();
    reader.attributes.clear();
    return true;
}

bool OnPartAttributes(OldSchReader& reader) {
    // Must run before the part's first pin, because OnRecord clears reader.attributes for each new
    // record.
    reader.partAttributes = std::move(reader.attributes);
    reader.attributes.clear();
    return true;
}

bool OnPartEnd(OldSchReader& reader) {
    // PlacePart works on the part's head, attributes and pins, so they are cleared after it, on
    // failure too, and nothing carries over into the next part.
    const bool placed = PlacePart(reader);
    reader.part = OldSchHead();
    reader.partAttributes.clear();
    reader.partPins.clear();
    return placed;
}

void OnIgnoredBlock(OldSchReader& reader) {
    // Attributes read inside an ignored block are dropped, so that no later handler takes them for
    // its own.
    reader.attributes.clear();
}
