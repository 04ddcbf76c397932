// The state of one older text board import, owned by the import while it runs: the scanner and
// the input's name, the warning counters and the detail code the next warning shows, the
// numbering of generated names, the polygon being read, the records of the old component and
// net numbers, and the cancel dialog; with the warnings, progress and parse messages.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Pcb/morvel2/Morvel2Lex.h"

namespace plat {
class Window;
}

class CancelDlg;
class Morvel2ComponentRecord;
class PcbDesign;
class VPcbPolyObj;

// The values of one statement by field number (1 to 13 as the format counts them; shape, side
// and plane keywords as their token numbers).
using Morvel2Fields = std::array<int64_t, 14>;

// Ranges the statements share.
inline constexpr int32_t kMorvel2MaxCoordinate = 32000;
inline constexpr int32_t kMorvel2MaxOldNet = 5000;
inline constexpr int32_t kMorvel2MaxComponent = 4001;

// A field within its range; a value beyond 32 bits is within none.
inline bool Morvel2InRange(int64_t value, int64_t low, int64_t high) {
    return value >= low && value <= high;
}

// Message ids of the import.
inline constexpr uint32_t kMorvel2ParseError = 5015;
inline constexpr uint32_t kMorvel2ComponentRefused = 5594;
inline constexpr uint32_t kMorvel2ObjectRefused = 5596;
inline constexpr uint32_t kMorvel2NetRefused = 5597;

// A polygon between its header and its last announced point.
struct Morvel2Polygon {
    std::unique_ptr<VPcbPolyObj> object;
    int32_t expected = 0;
    int32_t received = 0;
    int32_t component = 0;
    // The latest header carried the deleted mark: its points are ignored.
    bool skip = false;
};

// The board net made for an old net number.
struct Morvel2NetRecord {
    int32_t oldNumber = 0;
    int16_t netIndex = 0;
};

struct Morvel2Import {
    explicit Morvel2Import(PcbDesign& board);
    ~Morvel2Import();
    Morvel2Import(const Morvel2Import&) = delete;
    Morvel2Import& operator=(const Morvel2Import&) = delete;

    int32_t LineNumber() const { return scanner.LineNumber(); }
    // The window the import's boxes belong to: the cancel dialog, else the main window.
    plat::Window* BoxOwner() const;

    PcbDesign& design;
    Morvel2Scanner scanner;
    std::string inputName;
    bool cancelled = false;
    // The reason the parse ended has been shown already.
    bool stopShown = false;
    int32_t detailCode = 0;
    int32_t skippedCount = 0;
    int32_t selfCrossingCount = 0;
    int32_t componentWarnings = 0;
    int32_t objectWarnings = 0;
    int32_t netWarnings = 0;
    int32_t powerPlanes = 0;
    int32_t groundPlanes = 0;
    int32_t generatedNets = 0;
    int32_t libraryNames = 0;
    Morvel2Polygon polygon;
    // In the order they were made, and by old component number.
    std::vector<std::unique_ptr<Morvel2ComponentRecord>> components;
    std::unordered_map<int32_t, Morvel2ComponentRecord*> componentsByNumber;
    // In the order they were made; the position of each old net number's record plus one.
    std::vector<Morvel2NetRecord> nets;
    std::vector<int32_t> netByOldNumber;
    // The styles made so far by name (pads, vias, texts): a name says all of its style, so a
    // style met again is the one its set already holds.
    std::unordered_map<std::string, int32_t> padStyles;
    std::unordered_map<std::string, int32_t> viaStyles;
    std::unordered_map<std::string, int32_t> textStyles;
    std::unique_ptr<CancelDlg> progress;
};

// Counters and records from zero, and the cancel dialog over the main window (none in a
// program without one); false when the dialog's title is missing or it cannot be made.
bool Morvel2BeginImport(Morvel2Import& import);
// Frees the records with the patterns they still hold, the polygon being read and the dialog.
void Morvel2EndImport(Morvel2Import& import);
// Boxes 5599 (statements skipped) and 5615 (polygons crossing themselves) when they counted.
void Morvel2ReportSummary(const Morvel2Import& import);
// Polls the cancel dialog (false, with the cancelled flag, on Cancel) and shows the file and
// line every 20 lines, or now when forced.
bool Morvel2ShowProgress(Morvel2Import& import, bool force);
// Warning 5594, 5596 or 5597 with the detail code, line and count, Yes or No: false on No
// (the parse ends); on Yes the detail code is cleared.
bool Morvel2Warn(Morvel2Import& import, uint32_t messageId);
// A statement's warning with the detail code (0 keeps the one set); after Yes the import goes
// on with its progress step.
bool Morvel2Refuse(Morvel2Import& import, uint32_t messageId, int32_t detail = 0);
// Error 5015 with the input, the text and the line.
void Morvel2ReportParseError(Morvel2Import& import, const char* text);

// The whole input: 0 when it was read to its end, 1 when the parse stopped.
int32_t Morvel2ParseFile(Morvel2Import& import);

// --- the statements the grammar hands over (false ends the parse) ---
bool OnVersionLine(Morvel2Import& import, int64_t major, int64_t minor,
                   std::unique_ptr<std::string> letter);
bool OnBoardLine(Morvel2Import& import, const Morvel2Fields& fields);
bool OnNetLine(Morvel2Import& import, std::unique_ptr<std::string> name,
               const Morvel2Fields& fields);
// EVAL and NETFILE: read and passed over.
bool OnIgnoredLine(Morvel2Import& import);
