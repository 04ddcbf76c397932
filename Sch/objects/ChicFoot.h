// A bus entry (kind 42, record 64): the short diagonal mark where a wire leaves a bus, one or
// two legs from a point on the bus to its wire point 100 mil away. It sits on the bus's bus net
// and feeds the net of the wire that ends at its wire point.
#pragma once

#include <cstdint>
#include <optional>

#include "cmn/database/DrawObj.h"

class Wire;

class ChicFoot : public DrawObj {
public:
    static constexpr uint8_t kRecordType = 64;
    // From the bus to the wire point (100 mil); the feet lie half of it either side.
    static constexpr int32_t kLegLength = 254000;
    // Legs: both, the first only, the second only; mixed in a template. The same values mark
    // a wire end as a bus entry's in the text design format.
    static constexpr int32_t kBothLegs = 3;
    static constexpr int32_t kFirstLeg = 4;
    static constexpr int32_t kSecondLeg = 5;
    static constexpr int32_t kLegsMixed = 1;
    static constexpr int32_t kDefaultWidth = 25400;

    ChicFoot(const AppPoint& location, int32_t rotation, int32_t legs, int32_t width);

    int32_t GetBusNet() const { return busNet; }
    void SetBusNet(int32_t id) { busNet = id; }
    const AppPoint& GetLocation() const { return location; }
    int32_t GetRotation() const { return rotation; }
    int32_t GetLegs() const { return legs; }
    // A template's legs, as the bus entry dialog sets them (the mixed value included).
    void SetLegs(int32_t value) { legs = value; }
    int32_t GetWidth() const { return width; }
    void SetWidth(int32_t value) { width = value; }

    // The feet and the wire point of the rotation and legs; an absent foot is none. False
    // (nothing to draw) for a rotation or legs value outside the tables.
    bool GetLegPoints(std::optional<AppPoint>& firstFoot, AppPoint& wirePoint,
                      std::optional<AppPoint>& secondFoot) const;
    // The location itself for a rotation outside the table.
    void GetWirePoint(AppPoint& point) const;
    // A wire of the entry's net on its sheet with an end exactly at the wire point.
    Wire* FindConnectedWire() const;
    // Kind, nets, sheet, rotation, legs and location alike (the width may differ).
    bool IsSame(const ChicFoot& other) const;
    // The wire piece from the bus to the wire point, written unless a wire ends there.
    bool WriteConnectingWire(ReportWriter* writer, const AppPoint* origin) const;
    bool CopyTo(ChicFoot& target) const;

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
    // Placing is the tools' business: nothing happens.
    bool BeginDrag(const AppPoint& point) override { return true; }
    bool DragTo(const AppPoint& point) override { return true; }
    bool EndDrag(const AppPoint& point) override { return true; }
    bool BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool Translate(const AppPoint& offset, int32_t flag) override;
    bool Rotate(int32_t angle, const AppPoint* centre, int32_t flag) override;
    bool Rotate90(const AppPoint* centre, int32_t flag) override;
    bool Flip(const AppPoint* centre, int32_t flag) override;
    bool ApplyPrototype(const DrawObj* prototype) override;
    APopupMenu* GetPopupMenu() override;
    // The bus entry dialog over the selected entries' template; null when cancelled.
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    void AttachToNet() override;
    void DetachFromNet(int32_t flag) override;

private:
    // The triangle between the feet (the location for an absent one) and the wire point.
    bool Triangle(AppPoint (&corners)[3]) const;
    void DrawWith(bool erasing);

    int32_t busNet = 0;
    AppPoint location;
    int32_t rotation;
    int32_t legs;
    int32_t width;
};
