// The router session import: an autorouter's session file (or a placement-only or routes-only
// file of the same syntax) read completely into records, then applied to the open board through
// its net manager: the old routes, vias and test points go, components move, turn and flip, the
// new wires, arcs, vias and test points come in. Every step goes to a log beside the session.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {
class Window;
}

class AppPoint;
class DrawObj;
class Line;
class MorvelArc;
class PadVia;
class PagedReportWriter;
class PcbDesign;
class PcbLayer;
class TestPoint;

struct SesPlacement {
    std::string refDes;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t side = 0;  // 0 front, 1 back
    int32_t rotation = 0;  // tenths of a degree
};

struct SesNetRecord {
    SesNetRecord();
    ~SesNetRecord();
    SesNetRecord(SesNetRecord&&) noexcept;
    SesNetRecord& operator=(SesNetRecord&&) noexcept;

    std::string name;
    std::vector<std::unique_ptr<Line>> lines;
    std::vector<std::unique_ptr<MorvelArc>> arcs;
    std::vector<std::unique_ptr<PadVia>> vias;
};

class SESimporter {
public:
    // Results of Import and Prepare.
    static constexpr int32_t kImported = 0;
    static constexpr int32_t kNoSessionFolder = 1;
    static constexpr int32_t kNoLogFolder = 2;
    static constexpr int32_t kSessionUnreadable = 3;
    static constexpr int32_t kNotTokenized = 4;
    static constexpr int32_t kLogFolderUnusable = 5;
    static constexpr int32_t kLogReadOnly = 6;
    static constexpr int32_t kLogNotOpened = 7;
    static constexpr int32_t kFailed = 8;

    // Their messages.
    static constexpr uint32_t kMsgNoFolder = 55290;
    static constexpr uint32_t kMsgFolderUnusable = 55291;
    static constexpr uint32_t kMsgFileReadOnly = 55292;
    static constexpr uint32_t kMsgFileNotOpened = 55293;
    static constexpr uint32_t kMsgUnreadable = 55294;
    static constexpr uint32_t kMsgNotTokenized = 58025;
    static constexpr uint32_t kMsgFailed = 58026;

    // Units of the coordinates.
    static constexpr int32_t kNoUnit = -1;
    static constexpr int32_t kUnitMil = 0;
    static constexpr int32_t kUnitMm = 2;
    static constexpr int32_t kUnitDatabase = 4;

    static constexpr int32_t kLogLineWidth = 400;
    // The test point layers when the parser form names none.
    static constexpr int32_t kDefaultFrontTestLayer = 10;
    static constexpr int32_t kDefaultBackTestLayer = 11;

    // The design is the open board the import changes.
    explicit SESimporter(PcbDesign& design);
    ~SESimporter();
    SESimporter(const SESimporter&) = delete;
    SESimporter& operator=(const SESimporter&) = delete;

    // Prepare, log, parse and apply: 0 on success, else a code 1 to 8.
    int32_t Import(const std::string& sessionPath, const std::string& logPath);
    // The path checks, the tokens of the file and the log writer (not yet open): 0 or 1 to 6.
    int32_t Prepare(const std::string& sessionPath, const std::string& logPath);
    // The error box of the code over the window; 0 and unknown codes show nothing.
    void ShowError(int32_t code, const plat::Window* parent) const;

    // The tokens of a session text; false on an unclosed quote.
    static bool TokenizeText(std::string_view text, std::vector<std::string_view>& tokens);
    // Reads the file into the token list; false when it cannot be read or tokenized.
    bool Tokenize();
    // Takes the text as the session's content (the file is not read).
    bool SetText(std::string text);
    // The whole grammar into records; false on the first failing form.
    bool Parse();
    // The records onto the board (see SESimporterApply.cpp); false on the first failure.
    bool Apply();
    // Drops tokens, records, unhanded objects and the log writer.
    void Reset();

    // The log beside a session file: its path without the extension and "_SES.LOG".
    static std::string LogPathFor(const std::string& sessionPath);

    // --- what a parse read ---
    int32_t GetUnit() const { return unit_; }
    int32_t GetResolution() const { return resolution_; }
    int32_t GetFrontTestLayer() const { return frontTestLayer_; }
    int32_t GetBackTestLayer() const { return backTestLayer_; }
    const std::vector<SesPlacement>& Placements() const { return placements_; }
    const std::vector<SesNetRecord>& NetRecords() const { return nets_; }
    const std::vector<std::unique_ptr<TestPoint>>& TestPoints() const { return testPoints_; }
    size_t TokenCount() const { return tokens_.size(); }

private:
    // --- the parse (SESimporterParse.cpp) ---
    bool AtEnd() const { return pos_ >= tokens_.size(); }
    std::string_view Peek(size_t ahead = 0) const;
    bool HasTokens(size_t count) const { return tokens_.size() - pos_ >= count; }
    bool IsOpen() const { return !AtEnd() && tokens_[pos_] == "("; }
    bool IsClose() const { return !AtEnd() && tokens_[pos_] == ")"; }
    bool SkipForm();
    bool ReadName(std::string& name);
    bool ReadCoordinate(int32_t& value);
    bool ExpectClose();
    // Sub-forms up to the list's ")": each "(" hands its keyword to the reader, which reads
    // the form to its end; a word between forms fails the list unless passed over.
    template <typename Reader>
    bool ReadSubForms(Reader read, bool passOverWords);
    bool ReadTopForms(bool untilClose);
    bool ReadTopForm();
    bool ReadPlacement();
    bool ReadResolution();
    bool ReadComponent();
    bool ReadPlace();
    bool ReadRoutes();
    bool ReadParser();
    bool ReadNetworkOut();
    bool ReadNet();
    bool ReadWire(SesNetRecord& record);
    bool ReadPath(std::vector<std::unique_ptr<Line>>& lines);
    bool ReadQuarterArc(std::vector<std::unique_ptr<MorvelArc>>& arcs);
    bool ReadVia(SesNetRecord& record);
    bool ReadPadstack(std::string_view token, int32_t& kind, uint16_t& style, bool& flipped);
    bool ReadType(bool& fixed);
    bool ReadNetCheck(const std::string& netName);
    bool ReadTestPoints();
    bool ReadPoint();
    PcbLayer* ReadLayer();

    // --- the apply (SESimporterApply.cpp) ---
    bool RemoveRoutes();
    void RemoveLinkedDimensions(DrawObj* obj);
    bool UpdatePlacement(bool& success);
    bool AddRoutes();
    bool AddTestPoints();
    bool IsPatternTestPoint(const TestPoint& point) const;
    bool InsideWorkspace(const DrawObj& obj) const;
    bool LocationInside(const AppPoint& at) const;
    // Redraws the object's area when drawing is on.
    void Redraw(DrawObj* obj) const;
    void FlushChanges();

    void Log(const std::string& text);
    void MarkNetDirty(int32_t netIndex);

    PcbDesign& design_;
    std::string sessionPath_;
    std::string logPath_;
    std::string text_;
    std::vector<std::string_view> tokens_;
    size_t pos_ = 0;
    // The largest coordinate a form may give: the workspace's farthest edge.
    int64_t coordinateLimit_ = INT32_MAX;
    std::unique_ptr<PagedReportWriter> log_;
    int32_t unit_ = kNoUnit;
    int32_t resolution_ = 0;
    int32_t frontTestLayer_ = -1;
    int32_t backTestLayer_ = -1;
    std::vector<SesPlacement> placements_;
    std::vector<SesNetRecord> nets_;
    std::vector<std::unique_ptr<TestPoint>> testPoints_;
    bool drawing_ = false;
};

// Command 33001's work without its dialog: one batch of net changes (its undo group) around
// the import, the error box of a failure, and the group taken back when the import failed after
// changing the board. The import's result code.
int32_t RunSessionImport(PcbDesign& design, const std::string& sessionPath,
                         const std::string& logPath, const plat::Window* parent);
