// The test point (kind 75, record 144): where a probe touches a net on the top or bottom side,
// usually on a pad or via; drawn as a circle, a square and a cross. Its net is the copper
// under it; it can snap onto the pad or via under it.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/drawobjects/VPointObj.h"

class TestPoint : public VPointObj {
public:
    static constexpr uint8_t kRecordType = 144;
    static constexpr int32_t kTop = 0;
    static constexpr int32_t kBottom = 1;
    // The side not decided yet (a new test point), or mixed in a template.
    static constexpr int32_t kNoSide = -1;

    TestPoint();
    explicit TestPoint(const AppPoint& location);
    ~TestPoint() override;

    // The net of the copper under the test point on its side (pads and vias first, then
    // lines, arcs and board polygons); 0 for none.
    int32_t GetNetIndex() const;
    std::string GetNetName() const;
    // Onto the centre of the last pad or via under it on its side (its hole for a pad with
    // a hole), when snapping is on.
    void SnapToPad();
    void SetLocation(const AppPoint& location);
    // The next number of the text writer's link counter (the first is 1).
    int32_t AssignLinkNumber();
    int32_t GetLinkNumber() const { return linkNumber; }
    // Back to 0 (the test point's own text entry does it; tests).
    static void ResetLinkCounter();
    // Top layer for side 0, bottom for 1, 0 otherwise.
    int32_t SideLayer() const;

    // --- the drawing object's operations ---
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // Side, fixed state and snapping of the template; -1 and mixed match anything.
    void SelectIfMatching(const DrawObj* prototype) override;
    DrawObj* Clone() const override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    // Moves by the offset and snaps.
    bool EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    // The side changes (an undecided one becomes the top), then the point is mirrored.
    bool Flip(const AppPoint* centre, int32_t flag) override;
    // False only when the test point then covers the whole workspace.
    bool ApplyPrototype(const DrawObj* prototype) override;
    APopupMenu* GetPopupMenu() override;
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    void DrawPoint(bool drawing, int32_t plain, int32_t color) override;
    void DrawSymbol() override;
    // The board's test point size on the screen.
    int32_t GetSymbolSize() const override;

    int32_t side = kNoSide;
    // Non-zero: snaps onto the pad under it; -1 mixed in a template.
    int32_t snapToPad = 0;
    std::string nodeRefDes;
    std::string nodePin;

private:
    int32_t linkNumber = -1;
};

// The colour of a point symbol in its object's state, or the background when erasing; sets
// the XOR operation while the object is dragged (answered through xorSet).
plat::Colour PointSymbolColour(const DrawObj& obj, bool drawing, bool useGiven, plat::Colour given,
                               int16_t layerNumber, bool& xorSet);
