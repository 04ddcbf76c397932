// A junction (kind 41, record 47): the dot where wires of one net are joined, at a location, of
// the design's junction radius (one for the screen, one for printing).
#pragma once

#include <cstdint>

#include "cmn/database/DrawObj.h"

class Junction : public DrawObj {
public:
    static constexpr uint8_t kRecordType = 47;

    explicit Junction(const AppPoint& location);

    const AppPoint& GetLocation() const { return location; }
    bool CopyTo(Junction& target) const;

    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    void SetFixed(uint8_t fixed) override {}
    void UpdateBounds() override;
    bool HitTestRect(const AppRect& rect) const override;
    bool ContainsPoint(const AppPoint& point) const override;
    DrawObj* Clone() const override;
    DrawObj* Duplicate() const override { return nullptr; }
    void Draw(int32_t plain, int32_t color) override;
    void Erase() override;
    bool WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                     int32_t fixedWidth) override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    // Placing: the dot follows the point.
    bool BeginDrag(const AppPoint& point) override;
    bool DragTo(const AppPoint& point) override;
    bool EndDrag(const AppPoint& point) override;
    bool BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool Translate(const AppPoint& offset, int32_t flag) override;
    // Without a centre nothing changes.
    bool Rotate(int32_t angle, const AppPoint* centre, int32_t flag) override;
    bool Rotate90(const AppPoint* centre, int32_t flag) override;
    // Mirrors the location about the point when one is given; the mirror state toggles always.
    bool Flip(const AppPoint* centre, int32_t flag) override;
    APopupMenu* GetPopupMenu() override;
    void AttachToNet() override;
    void DetachFromNet(int32_t flag) override;

private:
    void DrawWith(bool erasing);
    void MoveTo(const AppPoint& point);

    AppPoint location;
};
