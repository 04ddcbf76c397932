// A drawing object made of member drawing objects that it owns and moves, rotates, flips,
// draws and stores as one; the base of details, diagrams and tables. Also the zone labels of
// title sheets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/database/DrawObj.h"

class Variant;

// What a collection asks of the environment while it draws; the application installs them.
class DrawCollectionHooks {
public:
    virtual ~DrawCollectionHooks() = default;
    // Colours as 0x00BBGGRR.
    virtual int32_t SelectionColor() = 0;
    virtual int32_t HighlightColor(uint8_t number) = 0;
    virtual bool ShowsFixedObjects() = 0;
    virtual int32_t FixedColor() = 0;
    // Draws a field member with the values of the variant.
    virtual void DrawFieldForVariant(DrawObj* field, Variant* variant, int32_t plain,
                                     int32_t color) = 0;
};

// Install (not owned); null removes. Answers the previous hooks. Without hooks there is no
// environment.
DrawCollectionHooks* SetDrawCollectionHooks(DrawCollectionHooks* hooks);

class DrawCollection : public DrawObj {
public:
    static constexpr uint8_t kRecordType = 0x62;
    // Collections inside collections: deeper nesting in a file is refused.
    static constexpr int32_t kMaxReadDepth = 32;

    DrawCollection();
    // Deletes every member.
    ~DrawCollection() override;

    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    int8_t IsVisible() const override { return static_cast<int8_t>(visible); }
    void SelectIfMatching(const DrawObj* prototype) override;
    void SetSelected(bool on) override;
    void SetHighlightColor(uint8_t color) override;
    void SetDragging(bool on) override;
    // A collection has no fixed state of its own.
    void SetFixed(uint8_t fixed) override {}
    void UpdateBounds() override;
    bool GetOutline(AppPoly& polygon, int32_t margin, int32_t layer, int32_t style) const override;
    void SetLayer(int16_t layer) override;
    bool UsesStyle(const StyleObj* style) const override;
    void ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle) override;
    bool HitTestRect(const AppRect& rect) const override;
    bool ContainsPoint(const AppPoint& p) const override;
    DrawObj* Clone() const override;
    void Draw(int32_t plain, int32_t color) override;
    void Erase() override;
    bool WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                     int32_t fixedWidth) override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    bool BeginDrag(const AppPoint& p) override;
    bool DragTo(const AppPoint& p) override;
    bool EndDrag(const AppPoint& p) override;
    bool BeginMove(const AppPoint& p, const AppPoint& offset, const AppRect* rect) override;
    bool MoveBy(const AppPoint& p, const AppPoint& offset, const AppRect* rect) override;
    bool EndMove(const AppPoint& p, const AppPoint& offset, const AppRect* rect) override;
    // Refused, nothing moved, when the bounds would leave the workspace.
    bool Translate(const AppPoint& offset, int32_t flag) override;
    bool Rotate(int32_t angle, const AppPoint* centre, int32_t flag) override;
    bool Rotate90(const AppPoint* centre, int32_t flag) override;
    bool Flip(const AppPoint* centre, int32_t flag) override;
    bool ApplyPrototype(const DrawObj* prototype) override { return false; }
    bool GetReferencePoint(AppPoint& p) const override;

    // Appends a clone of the object, taken relative to the origin with moveToOrigin.
    virtual bool AddMember(const DrawObj* obj, bool moveToOrigin);

    void DeleteMembers();
    // Takes the member out and deletes it; false when it is none of the collection's.
    bool DeleteMember(DrawObj* member);
    void MoveTo(const AppPoint& p);
    void DrawForVariant(Variant* v);
    // Base fields, origin, rotation and clones of the members into the target.
    void CopyTo(DrawCollection* target) const;

    const std::vector<DrawObj*>& GetMembers() const { return members; }
    const AppPoint& GetOrigin() const { return origin; }
    void SetOrigin(const AppPoint& p) { origin = p; }
    int32_t GetRotation() const { return rotation; }
    void SetRotation(int32_t r) { rotation = r; }
    void SetVisible(uint8_t v) { visible = v; }
    Variant* GetVariant() const { return variant; }
    void SetVariant(Variant* v) { variant = v; }

protected:
    void DrawMembers(int32_t plain, int32_t color, Variant* forVariant);
    // The bounds grown to include the rectangle, when one is given.
    AppRect MoveArea(const AppRect* rect) const;
    void ShiftOwn(const AppPoint& offset);

    AppPoint origin;
    int32_t rotation = 0;
    uint8_t visible = 1;
    Variant* variant = nullptr;
    std::vector<DrawObj*> members;
};

// Direction 1 ascending, 2 descending; style 1 letters, 2 digits. Any other gives "".
std::string MakeZoneLabel(int32_t direction, int32_t style, int32_t index, int32_t count);
