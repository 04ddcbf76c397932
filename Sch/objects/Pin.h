// A pin of a placed schematic symbol (kind 39, record 44): a line of a length from the body to
// where wires connect, four decoration styles, its designator and name texts, the default
// designator, and how it draws, writes, moves and joins the schematic nets.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/database/DrawObj.h"
#include "cmn/text/MorvText.h"

class CmpInst;
class CmpPin;
class Symbol;

// The pin decorations; their names are the text design format's value keywords.
namespace PinStyle {
// Outside style (4 bits).
constexpr int32_t kNone = 0;
constexpr int32_t kFlowIn = 1;
constexpr int32_t kFlowOut = 2;
constexpr int32_t kFlowBi = 3;
constexpr int32_t kAnalog = 4;
constexpr int32_t kDigital = 5;
constexpr int32_t kNonLogic = 6;
// Outside edge style (3 bits).
constexpr int32_t kDot = 1;
constexpr int32_t kPolarityIn = 2;
constexpr int32_t kPolarityOut = 3;
// Inside edge style (2 bits).
constexpr int32_t kClock = 1;
// Inside style (5 bits).
constexpr int32_t kOpen = 1;
constexpr int32_t kOpenHigh = 2;
constexpr int32_t kOpenLow = 3;
constexpr int32_t kPassiveUp = 4;
constexpr int32_t kPassiveDown = 5;
constexpr int32_t kThreeState = 6;
constexpr int32_t kAmplifier = 7;
constexpr int32_t kGenerator = 8;
constexpr int32_t kHysteresis = 9;
constexpr int32_t kPostponed = 10;
constexpr int32_t kShift = 11;
// The largest defined value of each field.
constexpr int32_t kOutsideMax = 6;
constexpr int32_t kOutsideEdgeMax = 3;
constexpr int32_t kInsideEdgeMax = 1;
constexpr int32_t kInsideMax = 11;
}  // namespace PinStyle

class Pin : public DrawObj {
public:
    static constexpr uint8_t kRecordType = 44;
    static constexpr int32_t kDefaultLength = 762000;  // 300 mil
    static constexpr int32_t kMinLength = 1;
    static constexpr int32_t kMaxDefaultDesignator = 20;
    // The one-character string of byte 255 marks a mixed default designator in a template.
    static constexpr char kMixedMark = static_cast<char>(0xFF);

    Pin(int32_t length, int32_t outside, int32_t outsideEdge, int32_t insideEdge, int32_t inside,
        int32_t showDesignator, int32_t showName);
    // A free pin with its full set of properties (text readers, the add-on interface): the
    // texts are copied when given, else the designator is placed and shows the number.
    Pin(int32_t length, const AppPoint& origin, int32_t rotation, int32_t pinNumber,
        int32_t outside, int32_t outsideEdge, int32_t insideEdge, int32_t inside,
        int32_t showDesignator, int32_t showName, const MorvelText* designatorText,
        const MorvelText* nameText);
    ~Pin() override;
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;

    // --- fields ---
    int32_t GetPinNumber() const { return pinNumber; }
    void SetPinNumber(int32_t n) { pinNumber = n; }
    int32_t GetLength() const { return length; }
    void SetLength(int32_t l) { length = l; }
    int32_t GetRotation() const { return rotation; }
    void SetRotation(int32_t r) { rotation = r; }
    const AppPoint& GetOrigin() const { return origin; }
    void SetOrigin(const AppPoint& p) { origin = p; }
    Symbol* GetOwner() const { return owner; }
    void SetOwner(Symbol* symbol) { owner = symbol; }
    MorvelText& DesignatorText() { return *designator; }
    MorvelText& NameText() { return *name; }
    const MorvelText& DesignatorText() const { return *designator; }
    const MorvelText& NameText() const { return *name; }
    const char* GetDefaultDesignator() const;
    // At most 20 characters are kept.
    void SetDefaultDesignator(const char* text);
    // The four style fields as stored (signed values of their bits).
    int32_t GetOutsideStyle() const;
    int32_t GetOutsideEdgeStyle() const;
    int32_t GetInsideEdgeStyle() const;
    int32_t GetInsideStyle() const;
    void SetStyles(int32_t outside, int32_t outsideEdge, int32_t insideEdge, int32_t inside);
    uint32_t GetStyleWord() const { return styleWord; }
    // 1 shown, 0 hidden, 3 mixed (template).
    int32_t GetShowDesignator() const { return display & 3; }
    int32_t GetShowName() const { return (display >> 2) & 3; }
    void SetDisplay(int32_t showDesignator, int32_t showName);
    bool IsFlippedPin() const { return flipped != 0; }
    bool IsDesignatorPlaced() const { return designatorPlaced; }
    bool IsNamePlaced() const { return namePlaced; }

    // --- texts ---
    int32_t GetDesignator(char* buffer, int32_t size) const;
    using DrawObj::GetName;
    int32_t GetName(char* buffer, int32_t size) const;
    std::string GetDesignatorString() const;
    std::string GetComponentNameString() const;
    // The library pin of the symbol's part with this pin number, pins common to every part
    // included; null outside a placed component.
    CmpPin* GetComponentPin() const;
    CmpInst* GetComponent() const;
    int32_t GetComponentName(char* buffer, int32_t size) const;
    void RefreshDesignatorText();
    void RefreshNameText();
    void SetDesignatorTextStyle(int32_t index);
    void SetNameTextStyle(int32_t index);
    void PlaceDesignatorText();
    void PlaceNameText();
    bool IsDesignatorTextAtDefault() const;
    bool IsNameTextAtDefault() const;
    // Anchors of the texts at their default places.
    AppPoint DesignatorAnchor() const;
    AppPoint NameAnchor() const;
    // The zero-width rectangle from the name anchor to the designator anchor.
    AppRect GetTextSpan() const;

    // --- geometry and nets ---
    // The connection point, origin + length along the direction.
    AppPoint GetEndPoint() const;
    bool IsOnPinLine(const AppPoint& point) const;
    bool IsCommonPin() const;
    bool IsGateEqShared() const;
    // Pins of the component's other parts in use that share this common pin; the count added.
    int32_t CollectCommonPinCopies(std::vector<Pin*>& out) const;
    // Pins of parts in use with this pin's negative gate equivalence; the count added.
    int32_t CollectGateEqPins(std::vector<Pin*>& out) const;

    // --- copies and templates ---
    bool CopyTo(Pin& target) const;
    // A template of the pins: every property on which they differ marked mixed; null when the
    // list is empty or holds something that is not a pin.
    static Pin* MergeIntoTemplate(const std::vector<DrawObj*>& list);
    void RecordModifyMacro(const Pin& prototype, int32_t mode) const;

    // --- the drawing-object table ---
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    bool IsNetNode() const override;
    bool IsEqual(const DrawObj* other) const override;
    bool HasSameShape(const DrawObj* other) const override;
    void SelectIfMatching(const DrawObj* prototype) override;
    DrawObj* ReplacePart(DrawObj* part, DrawObj* newPart) override;
    bool CanPickPart(const DrawObj* part) const override;
    bool CanCopyPart(const DrawObj* part) const override;
    bool CanEditPart(const DrawObj* part) const override;
    DrawObj* FindPartAt(const AppPoint& point, int32_t layer, int32_t n) override;
    void SetDragging(bool on) override;
    void SetFixed(uint8_t fixed) override {}
    void UpdateBounds() override;
    // The bounds from the pin's line and its texts' bounds as they were last measured, for a
    // builder that has measured both texts where they now stand.
    void UniteBoundsAsMeasured();
    void SetLayer(int16_t layer) override;
    bool UsesStyle(const StyleObj* style) const override;
    void ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle) override;
    bool FitsWithStyle(const StyleObj* style) const override;
    bool HitTestRect(const AppRect& rect) const override;
    bool ContainsPoint(const AppPoint& point) const override;
    DrawObj* Clone() const override;
    void Draw(int32_t plain, int32_t color) override;
    void Erase() override;
    bool WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                     int32_t fixedWidth) override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    // Placing: the origin follows the point.
    bool BeginDrag(const AppPoint& point) override;
    bool DragTo(const AppPoint& point) override;
    bool EndDrag(const AppPoint& point) override;
    // Dragging with its connections (mode and notify from the drag context).
    bool BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool CompleteMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool Translate(const AppPoint& offset, int32_t flag) override;
    bool Rotate(int32_t angle, const AppPoint* centre, int32_t flag) override;
    bool Rotate90(const AppPoint* centre, int32_t flag) override;
    bool Flip(const AppPoint* centre, int32_t flag) override;
    bool ApplyPrototype(const DrawObj* prototype) override;
    APopupMenu* GetPopupMenu() override;
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    bool GetReferencePoint(AppPoint& point) const override;
    void AttachToNet() override;
    void DetachFromNet(int32_t flag) override;

private:
    // Whether the designator starts as an empty, measured string, or takes its string (and
    // its measure) in the next step of a constructor.
    enum class DesignatorStart { kEmpty, kGivenNext };
    Pin(DesignatorStart start, int32_t length, int32_t outside, int32_t outsideEdge,
        int32_t insideEdge, int32_t inside, int32_t showDesignator, int32_t showName);

    // The unit direction of the rotation; false (an internal failure) for another rotation.
    bool Direction(int32_t& dx, int32_t& dy) const;
    // Normalised from the rotation, as the first default placement does.
    void NormaliseFlip();
    // The steps both default placements share; with a string, the text takes it in the same
    // step, so that it is measured once.
    void PlaceText(MorvelText& text, bool& placed, int32_t justification, const AppPoint& at,
                   const char* newText = nullptr);
    // UpdateBounds, with each text measured again or taken as it was last measured.
    void UniteBounds(bool measureDesignator, bool measureName = true);
    bool IsTextAtDefault(const MorvelText& text, int32_t justification,
                         const AppPoint& at) const;
    int32_t DefaultTextRotation() const;
    // The last step of a drag: kept (EndMove) or discarded (CompleteMove).
    bool FinishMove(bool abort, const AppPoint& point, const AppPoint& offset,
                    const AppRect* rect);
    // The body drawing (PinDraw).
    void DrawBody(plat::Colour colour, bool forced);
    void DrawTexts(plat::Colour colour, bool erasing);
    void DrawWith(bool erasing, int32_t plain, int32_t color);
    bool WriteDecorations(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                          int32_t fixedWidth) const;

    int32_t pinNumber = 0;
    int32_t length = kDefaultLength;
    int32_t rotation = 0;
    AppPoint origin;
    Symbol* owner = nullptr;
    std::unique_ptr<MorvelText> designator;
    std::unique_ptr<MorvelText> name;
    // Bits 0-3 outside style, 4-6 outside edge, 7-8 inside edge, 9-13 inside; the rest kept.
    uint32_t styleWord = 0;
    // Bits 0-1 designator shown, 2-3 name shown.
    uint8_t display = 0;
    bool designatorPlaced = false;
    bool namePlaced = false;
    // The default designator (at most kMaxDefaultDesignator characters) is nearly always
    // empty, so a table beside the pins keeps those that are set, and the pin a flag in the
    // byte its other flags leave: designs hold pins by the hundred thousand.
    bool hasDefaultDesignator = false;
};

// A style value of a field, or NONE when the stored bits name no value of it.
int32_t DrawnStyle(int32_t value, int32_t max);
