// A port (kind 50, record 75): the net-name symbol of a sheet, a text showing its net's name in
// one of 24 outlines with one or two pins where the sheet's wires connect. Ports of one net on
// different sheets join those sheets' wires into the net. Only the net, style, rotation, pin
// length and location are stored; the pins, outline and text are rebuilt from them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Sch/objects/PortPin.h"
#include "cmn/database/DrawObj.h"
#include "cmn/text/MorvText.h"

class SchPort : public DrawObj {
public:
    static constexpr uint8_t kRecordType = 75;
    static constexpr int32_t kStyleCount = 24;
    // A template's style that matches every port.
    static constexpr int32_t kStyleMixed = 0;
    static constexpr int32_t kLongPins = 0;
    static constexpr int32_t kShortPins = 1;
    static constexpr int32_t kLongPin = 127000;  // 50 mil
    static constexpr int32_t kShortPin = 12700;  // 5 mil
    // The connection points of a double port lie a whole multiple of this apart (100 mil).
    static constexpr int32_t kPinSpacing = 254000;

    // No children yet; without a text style index (-1) the design's "(PortStyle)".
    SchPort(int32_t netId, int32_t style, int32_t textStyleIndex, int32_t pinLength);
    ~SchPort() override;
    SchPort(const SchPort&) = delete;
    SchPort& operator=(const SchPort&) = delete;

    // --- fields ---
    int32_t GetStyle() const { return style; }
    int32_t GetRotation() const { return rotation; }
    int32_t GetPinLength() const { return pinLength; }
    int32_t GetTextStyleIndex() const { return textStyle; }
    const AppPoint& GetLocation() const { return location; }
    void SetLocation(int32_t x, int32_t y) { location = AppPoint(x, y); }
    void SetPinLength(int32_t code) { pinLength = code; }
    void SetStyle(int32_t value) { style = value; }
    PortPin* FirstPin() const { return firstPin.get(); }
    PortPin* SecondPin() const { return secondPin.get(); }
    const std::vector<std::unique_ptr<Line>>& Outline() const { return outline; }
    MorvelText* NameText() const { return nameText.get(); }
    static bool IsVertical(int32_t style) { return style % 2 != 0; }
    static bool IsDouble(int32_t style) {
        return (style >= 9 && style <= 16) || (style >= 21 && style <= 24);
    }

    // --- building ---
    // Rebuilds every child: the name is the net's (above 0) or the text; a given text style is
    // the name text's too. The port then stands with its first pin's free end at (0, 0).
    bool UpdateNameText(const char* text, int32_t textStyleIndex);
    // A new net (unless 0) and text style (unless -1), rebuilt in place with its location,
    // rotation, mirror and states; the net ends as the argument, 0 included.
    bool SetNetAndStyle(int32_t netId, int32_t textStyleIndex);
    void SetNetAll(int32_t netId);
    bool CopyTo(SchPort& target) const;
    void SetChildrenHighlighted(bool on);
    void ClearGraphics();

    // --- the drawing-object table ---
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    bool IsEqual(const DrawObj* other) const override;
    void SelectIfMatching(const DrawObj* prototype) override;
    void SetSelected(bool selected) override;
    void SetHighlightColor(uint8_t color) override;
    void SetDragging(bool dragging) override;
    void UpdateBounds() override;
    void SetLayer(int16_t layer) override;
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
    // Placing: the location follows the point.
    bool BeginDrag(const AppPoint& point) override;
    bool DragTo(const AppPoint& point) override;
    bool EndDrag(const AppPoint& point) override;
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
    // A pin's ends, and the lines of a port around its name, in the coordinates of the name.
    struct PinEnds {
        AppPoint freeEnd;
        AppPoint attach;
    };
    struct PortShape {
        std::array<std::pair<AppPoint, AppPoint>, 6> edges;
        size_t edgeCount = 0;
        std::array<PinEnds, 2> pins;
        size_t pinCount = 0;
    };
    // The children a rebuild takes off the port: the new children are made in their storage,
    // each as a new object, so a rebuild does not give the heap back only to ask for it again.
    struct Spares {
        std::unique_ptr<MorvelText> name;
        std::array<std::unique_ptr<Line>, std::tuple_size_v<decltype(PortShape::edges)>> outline;
        std::array<std::unique_ptr<PortPin>, 2> pins;
    };
    // The children, the port left without any.
    Spares TakeChildren();
    // UpdateNameText, the port then moved on by the offset when one is given; the children are
    // made in the spares' storage where there are spares.
    bool BuildNamed(const char* text, int32_t textStyleIndex, const AppPoint* then,
                    Spares* spares = nullptr);
    // The pins and outline around the name text, which is already measured, moved so that
    // the first pin's free end is at (0, 0) and then by the offset when one is given.
    bool BuildGraphics(const AppPoint* then, Spares* spares);
    // Translate for a port whose name text is measured where it stands (just built or just
    // moved so): the name's box moves with it instead of being measured again, which gives
    // the same box; measured again where that could differ.
    void MoveMeasured(const AppPoint& offset);
    // The move itself, the name's box moved with it.
    void MoveChildren(const AppPoint& offset);
    bool NameMovesWithItsBox(const AppPoint& offset, const AppPoint& more = AppPoint()) const;
    // Moves by the first offset, then by the second: in one move where that is the same.
    void MoveMeasuredTwice(const AppPoint& first, const AppPoint& second);
    // Whether one move by the sum of the offsets is the same as the two moves.
    bool MovesOnceTwice(const AppPoint& first, const AppPoint& second) const;
    // The outline and the pins of this style around the name's box: the first pin's free end
    // lies where the port stands.
    PortShape ShapeAround(const AppRect& text) const;
    // The port's bounds: the union of its children's.
    void UniteChildBounds();
    // Every child in turn: both pins, the outline, the name text.
    template <class Fn>
    void ForEachChild(Fn fn) const {
        if (firstPin != nullptr) {
            fn(static_cast<DrawObj&>(*firstPin));
        }
        if (secondPin != nullptr) {
            fn(static_cast<DrawObj&>(*secondPin));
        }
        for (const auto& segment : outline) {
            fn(static_cast<DrawObj&>(*segment));
        }
        if (nameText != nullptr) {
            fn(static_cast<DrawObj&>(*nameText));
        }
    }
    // Moves the port so that its location lies at the point.
    void MoveLocationTo(const AppPoint& point);
    bool DragStep(int32_t step, const AppPoint& point, const AppPoint& offset, const AppRect* rect);

    std::unique_ptr<PortPin> firstPin;
    std::unique_ptr<PortPin> secondPin;
    std::vector<std::unique_ptr<Line>> outline;
    std::unique_ptr<MorvelText> nameText;
    int32_t textStyle = 0;
    int32_t style;
    int32_t rotation = 0;
    AppPoint location;
    int32_t pinLength;
};
