// The state of one read of an older text schematic and the record actions its grammar calls:
// the scanner, the error log with its counts, the cancel dialog, the record in hand with its
// attribute records, and the pin and part records of the part in hand.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Sch/oldtext/OldSchScan.h"
#include "cmn/files/ReportWriter.h"

class CancelDlg;
class CmpInst;
class Junction;
class SchDesign;
class SchLine;
class Symbol;

// Message ids of the read.
inline constexpr uint32_t kOldSchNotReadable = 5005;
inline constexpr uint32_t kOldSchParseMessage = 5567;
inline constexpr uint32_t kOldSchObjectFailed = 5550;
inline constexpr uint32_t kOldSchAttrRange = 5553;
inline constexpr uint32_t kOldSchLineRange = 5554;
inline constexpr uint32_t kOldSchNoPartType = 5555;
inline constexpr uint32_t kOldSchPartRange = 5557;
inline constexpr uint32_t kOldSchTextRange = 5559;
inline constexpr uint32_t kOldSchTypeNotFound = 5561;

enum class OldSchRecord : uint8_t { kNone, kWire, kBus, kLine, kRectangle, kText, kPin, kPart };

// Up to ten numbers of a record, in the order the grammar passes them.
using OldSchFields = std::array<int64_t, 10>;

// One ATTR record (or the attribute a PINDES record makes), as read.
struct OldSchAttribute {
    std::string name;
    int64_t type = 0;
    std::string value;
    int64_t x = 0;
    int64_t y = 0;
    int64_t code = 0;
    int64_t display = 0;
    int32_t line = 0;
};

// A record's head, kept until the records that belong to it are read.
struct OldSchHead {
    OldSchRecord kind = OldSchRecord::kNone;
    int32_t line = 0;
    OldSchFields fields{};
    std::string text;
};

struct OldSchPinRecord {
    OldSchHead head;
    std::vector<OldSchAttribute> attributes;
};

// An object of the sheet that waits for the sheet's completion, with its record's line.
template <class T>
struct OldSchPending {
    std::unique_ptr<T> object;
    int32_t line = 0;
};

// A component pin that connects by position: joined by the sheet's completion to what lies
// there.
struct OldSchPositionalPin {
    int32_t componentId = 0;
    std::string designator;
    int32_t x = 0;
    int32_t y = 0;
    int32_t line = 0;
};

// A power component and its symbol, put in by the sheet's completion.
struct OldSchPowerPart {
    std::unique_ptr<CmpInst> component;
    std::unique_ptr<Symbol> symbol;
    int32_t line = 0;
};

struct OldSchReader {
    explicit OldSchReader(SchDesign& schematic);
    ~OldSchReader();
    OldSchReader(const OldSchReader&) = delete;
    OldSchReader& operator=(const OldSchReader&) = delete;

    SchDesign& design;
    OldSchScan scanner;
    // The sheet file being read.
    std::string fileName;
    int32_t errorCount = 0;
    int32_t warningCount = 0;
    bool cancelled = false;
    // The error log: a file when the driver reads, any writer for a read from memory.
    std::unique_ptr<ReportWriter> log;
    std::unique_ptr<CancelDlg> progress;
    // The record in hand and the attribute records read for it.
    OldSchHead head;
    std::vector<OldSchAttribute> attributes;
    // The part in hand: its head, its own attributes and its pin records.
    OldSchHead part;
    std::vector<OldSchAttribute> partAttributes;
    std::vector<OldSchPinRecord> partPins;
    // The sheet's junction records and top-level graphic lines, not yet in the design.
    std::vector<OldSchPending<Junction>> junctions;
    std::vector<OldSchPending<SchLine>> lines;
    // The sheet's pins that connect by position and its power parts.
    std::vector<OldSchPositionalPin> positionalPins;
    std::vector<OldSchPowerPart> powerParts;
};

// A line of the log from the message id with the record's line and the arguments; errors and
// warnings count apart.
void OldSchLogError(OldSchReader& reader, uint32_t id, int32_t line,
                    std::initializer_list<ReportArg> args = {});
void OldSchLogWarning(OldSchReader& reader, uint32_t id, int32_t line,
                      std::initializer_list<ReportArg> args = {});
// A finding of the sheet's completion: a warning without a record's line.
void OldSchLogSheetWarning(OldSchReader& reader, uint32_t id, std::initializer_list<ReportArg> args);
// A line of the log that counts as neither.
void OldSchLogNote(OldSchReader& reader, uint32_t id, std::initializer_list<ReportArg> args);
// Error 5567 with the parser's text.
void OldSchParseError(OldSchReader& reader, int32_t line, const char* text);
// A line end: polls the cancel dialog (false, with the cancelled flag, on Cancel) and shows the
// file and line every 20th line.
bool OldSchLineRead(OldSchReader& reader);
// A step of the sheet's completion: the message with its values in the cancel dialog, then
// whether to go on (false, with the cancelled flag, on Cancel).
bool OldSchCompletionProgress(OldSchReader& reader, uint32_t textId,
                              std::initializer_list<ReportArg> args);
// Mils to internal units; false when the units do not fit 32 bits.
bool OldSchToUnits(int64_t mils, int32_t& units);

// The whole file: 0 when it was read to its end, 1 when the parse stopped.
int32_t OldSchParseFile(OldSchReader& reader);

// --- the records the grammar hands over (false ends the parse) ---
bool OnSheet(OldSchReader& reader, int32_t line, int64_t width, int64_t height);
bool OnHeaderAttrs(OldSchReader& reader);
bool OnAttr(OldSchReader& reader, int32_t line, std::unique_ptr<std::string> name, int64_t type,
            std::unique_ptr<std::string> value, std::array<int64_t, 4> xyCodeDisplay);
// The head of a record that is finished later (its kind says by which action).
bool OnRecord(OldSchReader& reader, OldSchRecord kind, int32_t line,
              std::initializer_list<int64_t> fields);
bool OnTextRecord(OldSchReader& reader, int32_t line, std::unique_ptr<std::string> text,
                  std::initializer_list<int64_t> fields);
bool OnWireOrBus(OldSchReader& reader);
bool OnJunction(OldSchReader& reader, int32_t line, int64_t x, int64_t y);
bool OnLine(OldSchReader& reader, bool inPart);
bool OnRectangle(OldSchReader& reader, bool inPart);
bool OnText(OldSchReader& reader, bool inPart);
bool OnPinDesignator(OldSchReader& reader, int32_t line, std::unique_ptr<std::string> designator,
                     std::array<int64_t, 4> xyCodeDisplay);
bool OnPin(OldSchReader& reader, bool inPart);
bool OnPartAttributes(OldSchReader& reader);
bool OnPartEnd(OldSchReader& reader);
// MODULE and PORT blocks build nothing; their attribute records are dropped.
void OnIgnoredBlock(OldSchReader& reader);
