// The text object of a design: its string with line breaks, overline marks and double-byte
// characters, its anchor, rotation, justification, mirror state and text style; the text box
// and bounds measured with the style's font, the right-reading rule, editing, hit tests,
// drawing and its exchange and text design format forms. Base of attributes and fields.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cmn/database/DrawObj.h"
#include "cmn/text/MorvFont.h"
#include "cmn/text/OptionalText.h"

class Line;
class MorvelFont;
class TextStyle;

// The rotation, justification and style index of a text in one 32-bit word: designs hold
// texts by the hundred thousand (pin labels, attributes, port names). The word keeps a
// rotation of 0 to 4094 in its low 12 bits, a justification of -1 to 14 (stored plus one) in
// the next 4, and a style index that fits an int16 in the top 16. Any other value (such as a
// prototype's unset rotation, -1) moves all three to a table keyed by the word's address, and
// the rotation bits all set mark that; so every int32 value reads back as it was given.
class TextPlacement {
public:
    TextPlacement() = default;
    TextPlacement(const TextPlacement& other);
    TextPlacement& operator=(const TextPlacement& other);
    ~TextPlacement() {
        if (IsWide()) {
            DropWide();
        }
    }

    int32_t Rotation() const {
        return IsWide() ? WideValues().rotation : static_cast<int32_t>(bits_ & kRotationMask);
    }
    int32_t Justification() const {
        return IsWide()
                   ? WideValues().justification
                   : static_cast<int32_t>(bits_ >> kJustificationShift & kJustificationMask) - 1;
    }
    int32_t StyleIndex() const {
        return IsWide() ? WideValues().styleIndex
                        : static_cast<int32_t>(static_cast<int16_t>(bits_ >> kStyleShift));
    }
    void Set(int32_t rotation, int32_t justification, int32_t styleIndex);
    void SetRotation(int32_t rotation) { Set(rotation, Justification(), StyleIndex()); }
    void SetJustification(int32_t code) { Set(Rotation(), code, StyleIndex()); }
    void SetStyleIndex(int32_t index) { Set(Rotation(), Justification(), index); }

    struct Values {
        int32_t rotation;
        int32_t justification;
        int32_t styleIndex;
    };

private:
    static constexpr uint32_t kRotationMask = 0xFFF;
    static constexpr uint32_t kWideMark = kRotationMask;
    static constexpr int kJustificationShift = 12;
    static constexpr uint32_t kJustificationMask = 0xF;
    static constexpr int kStyleShift = 16;

    bool IsWide() const { return (bits_ & kRotationMask) == kWideMark; }
    const Values& WideValues() const;
    void DropWide();

    // Rotation 0, justification 0, style index 0.
    uint32_t bits_ = 1u << kJustificationShift;
};
static_assert(sizeof(TextPlacement) == 4, "a text's placement stays one 32-bit word");

class MorvelText : public DrawObj {
public:
    static constexpr uint8_t kRecordType = 14;
    static constexpr int32_t kMaxText = 1999;
    // A stored string is read into this many bytes (so at most 2000 characters).
    static constexpr int32_t kReadBufferSize = 2001;
    static constexpr int32_t kNoStyle = -1;
    static constexpr int32_t kNoJustification = -1;
    // The right-reading option.
    static constexpr uint8_t kRightReadingOff = 0;
    static constexpr uint8_t kRightReadingOn = 1;
    static constexpr uint8_t kRightReadingUnset = 2;

    // Program-wide: texts never read upside down, and mirrored texts are drawn unmirrored.
    // Both off at start; the board viewer never turns them on.
    static bool RightReadingSwitch;
    static bool UnmirrorSwitch;

    MorvelText();
    explicit MorvelText(int32_t styleIndex);
    ~MorvelText() override;

    // --- string ---
    // At most 1999 characters; the bounds follow unless the text has no style.
    bool SetText(const char* text);
    // At most size - 1 characters and a NUL; the length copied.
    int32_t GetText(char* buffer, int32_t size) const;
    std::string GetTextString() const { return std::string(*text_); }
    bool HasText() const { return text_.has_value(); }
    // Null when the text has no string.
    const char* GetTextPtr() const { return text_ ? text_->c_str() : nullptr; }
    // The displayed form: overline marks removed, line breaks and double-byte characters kept.
    // The text must be shorter than the size.
    static char* StripMarks(const char* text, char* buffer, int32_t size);

    // --- style and font ---
    bool SetStyleIndex(int32_t index);
    int32_t GetStyleIndex() const { return placement_.StyleIndex(); }
    // The style of the index in the first set, then the second set, then the design's current
    // style; null (an internal failure) when none is found.
    TextStyle* GetTextStyle() const;
    // The stroke font unless the style shows its TrueType font and the port can draw it.
    MorvelFont* GetFont(const TextStyle* style) const;

    // --- placement ---
    // Unless the anchor is kept, the anchor moves so that the text box stays in place.
    void SetJustification(int32_t code, bool keepAnchor);
    int32_t GetJustification() const { return placement_.Justification(); }
    void SetLocation(const AppPoint& p) { anchor = p; }
    void SetLocationXY(int32_t x, int32_t y) { anchor = AppPoint(x, y); }
    const AppPoint& GetLocation() const { return anchor; }
    // Mirror byte 255 stores the unset state.
    void SetPlacement(const AppPoint& at, int32_t angle, int32_t code, uint8_t mirror);
    // SetText, then SetPlacement, measured once; the placement is set even when the string is
    // not.
    bool SetTextAndPlacement(const char* text, const AppPoint& at, int32_t angle, int32_t code,
                             uint8_t mirror);
    int32_t GetRotation() const { return placement_.Rotation(); }
    void SetRotation(int32_t angle) { placement_.SetRotation(angle); }
    bool IsMirrored() const { return flipped != 0; }
    // 0 off, -1 unset, anything else on.
    void SetRightReading(int32_t value);
    int32_t GetRightReading() const;
    // The rotation and justification the text is drawn with under its right-reading option.
    void ApplyRightReading(int32_t& angle, int32_t& code) const;

    // --- geometry ---
    // The unrotated, unmirrored box with the style's font; untouched without a string.
    void GetTextBox(AppRect& box, const TextStyle* style) const;
    void UpdateBoundsWithStyle(const TextStyle* style);

    // Base fields, placement, style and right-reading option, and a copy of the string.
    bool CopyTo(MorvelText& target) const;

    // --- drawing (MorvTextDraw) ---
    void DrawBody();
    TextExtent DrawSegment(const char* run, const AppPoint& at, bool overline, int32_t angle,
                           bool mirror);

    // --- exporters' helpers (MorvTextOutput) ---
    // One text per non-empty line, upper-left justified, in place of the lines.
    bool SplitLines(std::vector<std::unique_ptr<MorvelText>>& out) const;
    // One line of width 1 over each overlined run.
    bool OverlineSegments(std::vector<std::unique_ptr<Line>>& out) const;

    // --- the drawing-object table ---
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    bool IsEqual(const DrawObj* other) const override;
    void SelectIfMatching(const DrawObj* prototype) override;
    void SetFixed(uint8_t fixed) override {}
    void UpdateBounds() override;
    bool GetOutline(AppPoly& polygon, int32_t grow, int32_t layer, int32_t style) const override;
    // Exact: a rectangle for quarter turns, else an octagon.
    Shape* GetShape(int32_t layer, int32_t clearance, bool exact) const override;
    bool UsesStyle(const StyleObj* style) const override;
    void ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle) override;
    // Whether the bounds with the changed style stay strictly inside the workspace.
    bool FitsWithStyle(const StyleObj* style) const override;
    bool HitTestRect(const AppRect& rect) const override;
    bool ContainsPoint(const AppPoint& point) const override;
    DrawObj* Clone() const override;
    void Draw(int32_t plain, int32_t color) override;
    void Erase() override;
    // Exchange TEXT entities; the plain flag goes on to the split lines.
    bool WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                     int32_t fixedWidth) override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    bool BeginDrag(const AppPoint& point) override;
    bool DragTo(const AppPoint& point) override;
    bool EndDrag(const AppPoint& point) override;
    bool BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool Translate(const AppPoint& offset, int32_t flag) override;
    bool Rotate(int32_t angle, const AppPoint* centre, int32_t flag) override;
    bool Rotate90(const AppPoint* centre, int32_t flag) override;
    bool Flip(const AppPoint* centre, int32_t flag) override;
    bool ApplyPrototype(const DrawObj* prototype) override;
    // Answers 1 when EditTextProperties gives a prototype back.
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    bool GetReferencePoint(AppPoint& point) const override;
    // One item of the design's exchange channel: the layer, the bounds and the pen width.
    bool WriteExchange(int32_t flag, void* context) override;

    // The properties dialog over the selection (several) or the prototype of new texts; the
    // prototype to apply, or null.
    virtual MorvelText* EditTextProperties(bool several, MorvelCollection* selection,
                                           bool defaults);

protected:
    // The colour of the text by its state: selection, highlight, fixed or layer colour.
    plat::Colour StateColour() const;
    // The text record fields (type 14 or a derived record of the same shape) without the
    // trailing option byte; the string goes into the buffer.
    bool ReadTextFields(FileObj* stream, char* buffer);
    // The anchor's point record and the base records after the own record.
    bool ReadPlacementRecords(FileObj* stream);
    bool WriteTextFields(FileObj* stream) const;
    // Replaces the string after a read; false when the copy fails.
    bool TakeReadText(const char* buffer);
    // SetText without the measure.
    bool StoreText(const char* text);
    // The environment's prototype of the kind; when it has none, a new one from the maker with
    // the settings of a defaults prototype (justification 0, anchor and rotation -1, mirror
    // state unset), handed to the environment. Null without an environment.
    static MorvelText* PrototypeOfKind(int32_t kind, MorvelText* (*make)());
    // Marks in this prototype each setting on which the other text differs as left unchanged:
    // the string (when asked), rotation, justification, style index and anchor coordinates.
    void MarkDifferences(const MorvelText& other, bool withString);
    // The shared steps of ApplyPrototype without the mirror step.
    void ApplyTextFields(const MorvelText& prototype, bool withMirror);
    // The part of Draw that chooses the pen: colour given, or the state's.
    void DrawWith(bool useColour, plat::Colour colour);
    // The shared step of drawing and erasing: pen set, body drawn, state put back.
    void DrawInPen(MorvelFont* font, int32_t penWidth, plat::Colour colour, int32_t ropToSet);

    // In the four bytes the drawing object leaves, so that a text takes ten words.
    TextPlacement placement_;
    AppPoint anchor;
    // The right-reading option is the drawing object's rightReading bits.
    OptionalText text_;
};

// A new text of the class with the style index, filled by its CopyTo; null on failure.
template <typename Text>
Text* CloneByCopy(const Text& source, int32_t styleIndex) {
    auto* copy = new (std::nothrow) Text(styleIndex);
    if (copy != nullptr && !source.CopyTo(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// The displayed form of a string (MorvelText::StripMarks without a buffer).
std::string DisplayedText(const char* text);
// Justification codes: vertical part × 4 + horizontal part.
bool IsValidJustification(int32_t code);
// The code mirrored point-wise (c -> 10 - c); 3 and 7 are internal failures.
int32_t MirrorJustification(int32_t code);
// The font the text object draws with at the moment (set while it draws).
MorvelFont* GetCurrentTextFont();

// Clauses of the text form that texts, attributes and fields share; each writes nothing for
// its default (rotation 0, justification 0) and answers false at a failed write.
bool WriteRotationClause(ReportWriter* writer, int32_t rotation);
// The keyword, TRUE and the clause's end.
bool WriteTrueClause(ReportWriter* writer, uint32_t keyword);
// A code that does not exist is an internal failure.
bool WriteJustificationClause(ReportWriter* writer, int32_t code);
