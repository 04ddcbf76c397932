// The interchange reader: the top record of an import with the design-wide records, the
// component definitions by name, the tokenizer, the import's log and the unit factor, and the
// services the importers share: unit scaling, messages written once each, text styles for
// imported texts, arcs, circles, rectangles and texts as design primitives, grids, moving the
// objects of a layer and the renaming of three attribute names.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cmn/files/FileTok.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/interchange/WrafLog.h"
#include "cmn/interchange/WrafObj4.h"
#include "cmn/interchange/hashtbl.h"
#include "cmn/reports/RptWritr.h"

class DrawObj;
class Layer;
class Line;
class MorvelArc;
class MorvelText;
class PercentCancelDlg;

// Text style indexes by text height: open addressing over a power-of-two table, so that the
// many asks for heights met before read one compact array.
class WrafHeightStyles {
public:
    // The style index kept for the height, or -1 when none is.
    int32_t Find(int32_t height) const;
    // Keeps the style index (not negative) for the height, in place of any kept before.
    void Put(int32_t height, int32_t style);
    void Clear();

private:
    struct Slot {
        int32_t height = 0;
        int32_t style = -1;  // -1: empty
    };
    // The slot holding the height, or the empty one where it would go.
    size_t SlotOf(int32_t height) const;
    void Grow();

    std::vector<Slot> slots_;
    size_t count_ = 0;
};

class WrafReader : public Wraf_COMPONENT {
public:
    static constexpr int32_t kDefinitionBuckets = 101;
    static constexpr int32_t kMaxMessage = 351;
    static constexpr int32_t kMaxStyleName = 20;
    static constexpr uint32_t kMoveProgressText = 11616;

    // Resets the reader state, then sets its mode (kWrafBoardMode or kWrafSchematicMode)
    // and clears its layer map: an import never sees what an earlier one left.
    WrafReader(int32_t mode, double unitFactor);
    ~WrafReader() override;

    // A file value in database units: times the unit factor, then hundredths of a millimetre
    // when the environment's unit code is 2, else mils, rounded half away from zero. None for
    // a value that no 32-bit coordinate holds.
    std::optional<int32_t> ScaleValue(double value) const;

    // Formats the message and writes it to the log with a line end, unless the same text was
    // written before; odd ids count as errors, even ids as warnings.
    void Message(uint32_t id, std::initializer_list<ReportArg> args);

    // The index of the current design's text style "T:H<height>W<width>" (in mils, width a
    // tenth of the height, at least 1 unit) in the "QUALITY" stroke font, made when missing;
    // 0 when it cannot be had.
    int32_t TextStyleFor(int32_t height);

    // Design primitives of the records, with `scale` in percent; none when a value is out of
    // range or, for an arc, when an end lies on its centre. Widths of 0 or less take 1 mil.
    std::unique_ptr<MorvelArc> ArcFrom(const Wraf_Arc& arc, int32_t scale);
    std::unique_ptr<MorvelArc> CircleFrom(const Wraf_C& circle, int32_t scale);
    // Successive calls give the four sides of the rectangle, then none (and start again).
    std::unique_ptr<Line> NextRectangleSide(const Wraf_R& rect, int32_t scale);
    static void ResetRectangleSides();
    // None also when the text's style cannot be had.
    std::unique_ptr<MorvelText> TextFrom(const Wraf_T& text, int32_t scale);

    // The older binary design database, in the order an import takes it: the database of the
    // flavour (20 board, 10 schematic) loaded from the file (2 when it cannot be prepared or
    // fails to load; a file it refuses leaves the empty design), the environment and view
    // records from its header and settings (1 on failure), the component definitions by name
    // (1 or 2 when one fails; it is left out), and the database freed.
    int32_t OpenOldDatabase(const char* path, int32_t flavour);
    int32_t CheckOldDatabase();
    int32_t LoadOldEnvironment(const char* path);
    int32_t LoadOldView();
    int32_t LoadOldComponentDefinitions();
    int32_t CloseOldDatabase();

    // Registers a grid of the one step with the current design, unless an equal one exists.
    void AddGrid(int32_t step);
    // Moves every object of the layer by the offset and files it again in the layer's index.
    bool MoveObjects(Layer* holder, const AppPoint& offset);

    // --- the schematic import's services (WrafSchServices.cpp) ---
    // A point and a length in database units with `scale` in percent (value * scale / 100,
    // truncated); none when a value does not fit.
    std::optional<AppPoint> ScalePoint(const WrafPoint& point, int32_t scale) const;
    std::optional<int32_t> ScaleLength(double value, int32_t scale) const;
    // A line when the rectangle has no width or no height, else a polygon of its four
    // corners; none when a corner does not convert.
    std::unique_ptr<DrawObj> MakeFilledBox(const Wraf_R& rect, int32_t scale);
    // TextFrom under the schematic's name.
    std::unique_ptr<MorvelText> MakeText(const Wraf_T& text, int32_t scale);
    bool MoveSheetObjects(Layer* sheet, const AppPoint& offset) { return MoveObjects(sheet, offset); }
    void AddDesignGrid(int32_t spacing) { AddGrid(spacing); }
    // The reader's percent dialog over the main window, made once with the range 0..100;
    // none without a main window.
    PercentCancelDlg* ProgressDialog(uint32_t titleId);

    // Names equal to keyword texts 11583 to 11585 become the board attribute names 14555,
    // 14556 and 14650 (the buffer holds at least 32 characters); false only when a
    // replacement text is missing.
    bool MapAttributeName(char* text);
    // The same for a buffer of the given size (the schematic side's name for it).
    static bool StandardAttrName(char* name, int32_t size);
    // The pin type a schematic pin-type text stands for; 0 for any other text.
    static int32_t PinTypeOf(const char* text);

    Wraf_ENVIRONMENT environment;
    Wraf_VIEW view;
    Wraf_DISPLAY display;
    Wraf_SYMBOL symbol;
    // Owned definitions by name in upper case.
    HashTableOf<HashedWraf_COMP_DEF, HashedWraf_COMP_DEF::KeyOf> definitions{kDefinitionBuckets};
    FileTok tokenizer;
    PagedReportWriter log;
    double unitFactor;
    int32_t errorCount = 0;
    int32_t warningCount = 0;

private:
    std::unique_ptr<PercentCancelDlg> progressDialog_;
    // The texts written, and each message number with its arguments asked for already.
    WrafTextSet messagesWritten_, messageCalls_;
    std::string messageCall_;
    // The style index TextStyleFor gave each height in the design it worked on. An import
    // only adds styles, so asking again would merge into the same style: the answer is kept
    // instead of walking the style's unique-name chain once per text.
    const void* textStyleDesign_ = nullptr;
    WrafHeightStyles textStyleOfHeight_;
};
