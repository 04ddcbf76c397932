// A mark of the IEEE logic-symbol vocabulary inside a part's body (kind 47, record 69): an
// anchor, one of seven kinds, a height and a quarter-turn rotation, its strokes computed from
// these.
#pragma once

#include <cstdint>

#include "cmn/database/DrawObj.h"

class StrokeTarget;

class IeeeSym : public DrawObj {
public:
    static constexpr uint8_t kRecordType = 69;
    // Summation, amplifier, two pulses, bar with circle, pulse, hysteresis, pi.
    static constexpr int32_t kKindCount = 7;

    IeeeSym();
    IeeeSym(const AppPoint& location, int32_t kind, int32_t size);

    const AppPoint& GetLocation() const { return location; }
    int32_t GetSymbolKind() const { return symbolKind; }
    int32_t GetSize() const { return size; }
    int32_t GetRotation() const { return rotation; }
    void SetRotation(int32_t r) { rotation = r; }
    // The width of the kind at the size, within the coordinate range; 0 for an unknown kind.
    int32_t Width() const;
    int32_t AnchorX() const;
    int32_t AnchorY() const;
    bool CopyTo(IeeeSym& target) const;

    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    bool IsEqual(const DrawObj* other) const override;
    void SetFixed(uint8_t fixed) override {}
    void UpdateBounds() override;
    bool HitTestRect(const AppRect& rect) const override;
    bool ContainsPoint(const AppPoint& point) const override;
    DrawObj* Clone() const override;
    void Draw(int32_t plain, int32_t color) override;
    void Erase() override;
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
    APopupMenu* GetPopupMenu() override;

private:
    // Emits the strokes of the kind at the drawing anchor and rotation; false at the first
    // stroke the target refuses.
    bool EmitStrokes(StrokeTarget& target, bool reportOrder) const;
    void DrawWith(bool erasing);

    AppPoint location;
    int32_t symbolKind = 0;
    int32_t size = 0;
    int32_t rotation = 0;
};
