// A room: a named axis-aligned rectangle of a design with its member components (by reference
// designator), the side its components go on, a fill pattern and its own rules as attributes.
// Shared by both viewers; the board's room adds its kind, cloning and properties.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/attributes/AttrMgr.h"
#include "cmn/drawobjects/VPolyObj.h"

class Room : public VPolyObj {
public:
    static constexpr uint8_t kRecordType = 126;
    static constexpr int32_t kMaxName = 20;
    // Placement sides.
    static constexpr int32_t kSideTop = 1;
    static constexpr int32_t kSideBottom = 2;
    static constexpr int32_t kSideEither = 3;
    // Fill patterns.
    static constexpr int32_t kFillClear = 1;
    static constexpr int32_t kFillSolid = 2;
    static constexpr int32_t kFillHatched = 3;

    Room();
    ~Room() override;

    std::string GetNameString() const override { return name_; }
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    bool IsEqual(const DrawObj* other) const override;
    // A room gives no outline: the polygon is emptied.
    bool GetOutline(AppPoly& out, int32_t distance, int32_t layer, int32_t style) const override;
    // Requires a rectangle (an internal error otherwise) and normalises it.
    bool SetPolygon(const AppPoly& source, bool normalise) override;
    bool SetRectangle(const AppPoint& corner1, const AppPoint& corner2) override;
    // Rooms are never drawn point by point.
    bool BeginDrag(const AppPoint& point) override;
    bool DragTo(const AppPoint& point) override;
    bool EndDrag(const AppPoint& point) override;
    // A move takes the whole room; it lands at the end of the move.
    bool BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    // Rooms are never placed vertex by vertex.
    bool AddVertex(const AppPoint& point) override;
    bool AddPlacementVertex(const AppPoint& point) override;
    bool RemovePlacementVertex() override;

    void SetRoomName(const std::string& name);
    int32_t GetPlacementSide() const { return placementSide_; }
    // Tells the observers while recording, for a named room.
    void SetPlacementSide(int32_t side);
    int32_t GetFillPattern() const { return fillPattern_; }
    void SetFillPattern(int32_t pattern) { fillPattern_ = pattern; }
    bool HasMixedMembers() const { return mixedMembers_; }
    void SetMixedMembers(bool mixed) { mixedMembers_ = mixed; }

    const std::vector<std::string>& GetComponents() const { return included_; }
    int32_t ComponentCount() const { return static_cast<int32_t>(included_.size()); }
    bool ContainsComponent(const std::string& refDes) const;
    // False for a name already a member or in the secondary list.
    bool AddComponent(const std::string& refDes);
    bool RemoveComponent(const std::string& refDes);
    void SetComponents(const std::vector<std::string>& names);
    void ClearComponents() { included_.clear(); }
    const std::vector<std::string>& GetSecondaryComponents() const { return secondary_; }
    int32_t SecondaryComponentCount() const { return static_cast<int32_t>(secondary_.size()); }
    void SetSecondaryComponents(const std::vector<std::string>& names) { secondary_ = names; }
    void ClearSecondaryComponents() { secondary_.clear(); }

    AttrMgr& GetRules() { return rules_; }
    const AttrMgr& GetRules() const { return rules_; }

    bool GetLowCorner(AppPoint& out) const;
    bool GetHighCorner(AppPoint& out) const;
    // The outline is the rectangle of its own bounding box, in the same cyclic order.
    bool IsRectangle() const;
    // Lower-left, lower-right, upper-right, upper-left.
    void Normalize();
    bool IsDegenerate() const;
    bool CopyTo(Room& other) const;
    bool AttributesEqual(const AttrMgr& other) const;
    // Narrows an edit template's rules to what it shares with another room: a rule the other
    // lacks goes, a value that differs (ignoring case) becomes the several-values text (string
    // 2037). False when that text does not load.
    static bool IntersectAttributes(const Room& other, Room& editTemplate);

private:
    void Notify(class DesignChangeEvent* event) const;
    bool Recording() const;

    std::string name_;
    int32_t placementSide_ = 0;
    std::vector<std::string> included_;
    std::vector<std::string> secondary_;
    int32_t fillPattern_ = 0;
    bool mixedMembers_ = false;
    AttrMgr rules_;
};

// 1 to 20 characters, not beginning with a space.
bool IsValidRoomName(const std::string& name);
