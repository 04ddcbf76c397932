// A straight segment of a schematic wire (kind 44, record 66) or bus (kind 45, record 67): a line
// on a sheet that carries a net or a bus net by id, an optional label that shows that name,
// which of its ends touch another member of the net, the dots of the open ends, and how it
// meets bus entries, copies itself with a new bus name and writes its text form.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "cmn/drawobjects/Line.h"
#include "cmn/text/MorvText.h"

class Wire : public Line {
public:
    static constexpr uint8_t kWireRecord = 66;
    static constexpr uint8_t kBusRecord = 67;
    // 10 mil, the width of a wire made with width 0 and of the hairline limit; 30 mil for every
    // bus.
    static constexpr int32_t kWireWidth = 25400;
    static constexpr int32_t kBusWidth = 76200;
    // Half the side of the square around an end that holds its dot (20 mil).
    static constexpr int32_t kEndDot = 50800;
    // The "(WireStyle)" text style of labels.
    static constexpr int32_t kLabelStyle = 3;
    static constexpr uint8_t kLabelMixed = 255;
    // Bits of endConnected.
    static constexpr uint8_t kFirstEnd = 1;
    static constexpr uint8_t kSecondEnd = 2;
    // A wire this long or longer (100 mil times the root of two) is never a bus entry's.
    static constexpr int32_t kMaxEntryWireLength = 359210;

    // Kind 44 or 45; a wire takes the width (10 mil for 0), a bus always 30 mil.
    Wire(int32_t kind, int32_t width);
    ~Wire() override;
    Wire(const Wire&) = delete;
    Wire& operator=(const Wire&) = delete;

    // Whether one of the two ends lies on the point.
    bool HasEndAt(const AppPoint& point) const { return StartPoint() == point || EndPoint() == point; }

    static Wire* WireFromPoints(int32_t kind, const AppPoint& first, const AppPoint& second,
                                uint8_t labelShown, int32_t width);

    bool IsBus() const { return GetKind() == ObjKind::kBus; }

    // --- the label ---
    MorvelText* GetLabel() const { return label.get(); }
    uint8_t GetLabelShown() const { return labelShown; }
    void SetLabelShown(uint8_t shown) { labelShown = shown; }
    uint8_t GetEndConnected() const { return endConnected; }
    // Bits 0 and 1 only, as the net pass sets them.
    void SetEndConnected(uint8_t bits) { endConnected = bits & (kFirstEnd | kSecondEnd); }
    // Shows the label, made first (at the point, or the default place) when there is none; false
    // without a net or a name, or when the label cannot be kept inside the sheet (message 5142,
    // the label stays hidden).
    bool CreateNetNameLabel(const AppPoint* point, int32_t justification);
    // Hides a shown label (erased while drawing); the label stays. Always true.
    bool HideNetNameLabel();
    // The label's text, the label made at the default place when there is none.
    bool SetLabelText(const char* text);
    // The current name into an existing label; true without a label, false without a net or
    // name.
    bool RefreshNetLabel();
    AppPoint GetLabelLocation() const;
    void SetLabelRotation(int32_t angle);
    // -1 unset, 0 not flipped, any other value flipped.
    void SetLabelFlipped(int32_t state);
    // The label's text (none when empty), else the net's or bus net's name.
    std::optional<std::string> GetNetNameString() const;
    std::unique_ptr<MorvelText> CopyLabel() const;
    // The line, the label state and a copy of the label; the end bits are not copied.
    bool CopyTo(Wire& target) const;
    uint8_t EffectiveHighlightColor() const;

    // --- bus entries and bus names ---
    // Each end that lies on a bus entry's wire point moves to the entry's location.
    static void SnapEndsToBusEntries(Wire& wire);
    // The rotation of a bus entry from the end of the wire on the bus toward its other end;
    // the angle is left alone when no end lies on the bus. Always true.
    static bool BusEntryDirection(const Wire& wire, const Wire& bus, int32_t& angle);
    // A short wire with one end on the bus and the other within 100 mil of its edge.
    static bool IsBusEntryWire(const Wire& wire, const Wire& bus);
    // The trailing number of the name (at most nine digits) advanced by the step; false when a
    // nine-digit number would grow or the name would pass the capacity.
    static bool IncrementNameSuffix(std::string& name, int32_t capacity, int32_t step);
    // The wire- or bus-modify command of macros with the template's label state.
    static void RecordModifyMacro(const Wire& prototype);
    // The text form; a wire's ends that meet bus entries run on to the bus unless the wire is
    // itself the piece from a bus entry's location to its wire point.
    bool WriteTextForm(ReportWriter* writer, const AppPoint* origin, bool runToBus);
    // A template of the selected wires or buses of the first one's kind: -1 or 255 where they
    // differ; null when the list is empty or mixes kinds.
    static Wire* MergeIntoTemplate(const std::vector<DrawObj*>& list);

    // --- the drawing-object table ---
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    void SelectIfMatching(const DrawObj* prototype) override;
    void SetSelected(bool selected) override;
    DrawObj* ReplacePart(DrawObj* part, DrawObj* newPart) override;
    bool CanPickPart(const DrawObj* part) const override;
    bool CanDeletePart(const DrawObj* part) const override;
    bool CanEditPart(const DrawObj* part) const override;
    DrawObj* FindPartAt(const AppPoint& point, int32_t sheet, int32_t n) override;
    void SetHighlightColor(uint8_t color) override;
    void SetDragging(bool dragging) override;
    void SetFixed(uint8_t fixed) override {}
    void UpdateBounds() override;
    bool UsesStyle(const StyleObj* style) const override;
    void ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle) override;
    bool FitsWithStyle(const StyleObj* style) const override;
    bool HitTestRect(const AppRect& rect) const override;
    bool ContainsPoint(const AppPoint& point) const override;
    DrawObj* Clone() const override;
    DrawObj* Duplicate() const override;
    void Draw(int32_t plain, int32_t color) override;
    void Erase() override;
    bool WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                     int32_t fixedWidth) override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    bool BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool Translate(const AppPoint& offset, int32_t flag) override;
    bool Rotate(int32_t angle, const AppPoint* centre, int32_t flag) override;
    bool Flip(const AppPoint* centre, int32_t flag) override;
    bool GetPickText(char* buffer, int32_t length, int32_t flag) override;
    bool ApplyPrototype(const DrawObj* prototype) override;
    APopupMenu* GetPopupMenu() override;
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    void AttachToNet() override;
    void DetachFromNet(int32_t flag) override;

private:
    // The net's or bus net's name as the manager keeps it.
    std::optional<std::string> NetName() const;
    // Where a label without a point goes: 10 mil above the middle of a horizontal segment,
    // 10 mil right of the middle of any other.
    AppPoint DefaultLabelPlace() const;
    // Moves the label inside the sheet's drawing area and onto the grid; false (message 5142)
    // when it still is not strictly inside.
    bool KeepLabelInside();
    // The dots of the open ends, in the colour (with the pen and brush the caller selected when
    // refilling).
    void FillOpenEnds(bool selectColour, plat::Colour colour);
    bool ShowsOpenEnds() const;
    plat::Colour StateColour(int32_t plain, int32_t color) const;

    // The two bytes first, in the tail the line leaves: a wire then takes fifteen words.
    uint8_t labelShown = 0;
    uint8_t endConnected = 0;
    std::unique_ptr<MorvelText> label;
};
