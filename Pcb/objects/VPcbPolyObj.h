// The base of the board's polygon objects (board polygons, cutouts, keepouts, planes, pours):
// a corner polygon with a fillet at each corner from which the outline is generated, the net
// tie settings, the records 136 and 11, placement and handle editing of corners, edge middles
// and fillets, and what the modify dialogs share over a selection.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/geometry/FilletPoly.h"

class MorvelCollection;

// What the modify dialogs show of the polygons of a selection.
struct PolyCommonInfo {
    // Some selected polygon differs in shape from the one the dialog was asked for.
    uint8_t geometryDiffers = 0;
    uint8_t areaDiffers = 0;
    // At least one further polygon was merged.
    uint8_t multiple = 0;
    // The dialog shows placed objects.
    uint8_t objectsMode = 1;
    // Square design units.
    double area = 0.0;
};

class VPcbPolyObj : public VPolyObj {
public:
    static constexpr uint8_t kRecordType = 136;
    // The template value of the byte fields that leaves the objects' values alone.
    static constexpr uint8_t kLeaveAlone = 255;
    static constexpr int32_t kMaxTieName = 255;

    VPcbPolyObj();
    ~VPcbPolyObj() override;

    const FilletPoly& GetCornerPolygon() const { return cornerPoly; }
    int32_t GetCornerCount() const { return cornerPoly.GetCount(); }
    // The arc tolerance of the corners; -1 in a template leaves the objects' alone.
    int32_t GetArcTolerance() const { return cornerPoly.GetDefaultTolerance(); }
    void SetArcTolerance(int32_t tolerance);
    uint8_t GetTie() const { return isTie; }
    void SetTie(uint8_t tie) { isTie = tie; }
    const std::string& GetTieName() const { return tieName; }
    // Cut to 255 characters.
    void SetTieName(const std::string& name) { tieName = name.substr(0, kMaxTieName); }
    uint8_t GetFilletEdit() const { return filletEdit; }
    // 0 turns the fillet grips off, any other value on.
    void SetFilletEdit(uint8_t value);

    // Corners, fillets and the outline from a copy of the source.
    bool SetCornerPolygon(const FilletPoly& source, bool normalize);
    // Corner polygon, tie, fillet editing, then the base fields and outline.
    using VPolyObj::CopyTo;
    bool CopyTo(VPcbPolyObj& other) const;
    // The environment's prototype of the kind when it has one; else the given prototype with
    // its settable fields marked "leave alone".
    static VPcbPolyObj* InitPrototype(VPcbPolyObj* prototype);
    // Merges the selection's polygons into the template (a clone of the first of them):
    // fields that differ take their "leave alone" values, and the info says what else differs
    // from this polygon.
    void MergeCommonProperties(VPcbPolyObj& prototype, MorvelCollection& selection,
                               PolyCommonInfo& info) const;
    // The first handle of this object's own handle list that holds the point.
    bool HandleAtPoint(const AppPoint& point, FilletPoly::FilletHandle** out) const;
    // The fillet marks while the object is selected or being placed or edited.
    void DrawFilletMarks() const;

    // --- the drawing object's operations ---
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    void SelectIfMatching(const DrawObj* prototype) override;
    // The box of the corners, not of the outline.
    void UpdateBounds() override;
    // The octilinear outline grown by the clearance (orthogonal when exact); none on another
    // layer unless the object is on all layers.
    Shape* GetShape(int32_t layer, int32_t clearance, bool exact) const override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    // Placing corner by corner with a rubber-band corner.
    bool BeginDrag(const AppPoint& point) override;
    bool DragTo(const AppPoint& point) override;
    bool EndDrag(const AppPoint& point) override;
    // Editing through the handle under the start point (a corner, an edge middle that grows
    // a corner, a fillet), or moving the whole object; an edit that leaves fewer than three
    // corners or a crossing outline is undone.
    bool BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool Translate(const AppPoint& offset, int32_t flag) override;
    bool Rotate(int32_t angle, const AppPoint* centre, int32_t flag) override;
    bool Rotate90(const AppPoint* centre, int32_t flag) override;
    bool Flip(const AppPoint* centre, int32_t flag) override;
    // The radius of the fillet being dragged.
    bool GetPickText(char* buffer, int32_t length, int32_t flag) override;
    bool ApplyPrototype(const DrawObj* prototype) override;
    bool CreateEditHandles() override;
    void DrawPolygon() override;
    bool SetPolygon(const AppPoly& source, bool normalise) override;
    bool AddVertex(const AppPoint& point) override;
    bool AddPlacementVertex(const AppPoint& point) override;
    bool RemovePlacementVertex() override;
    bool SetRectangle(const AppPoint& corner1, const AppPoint& corner2) override;

    // --- the one interactive edit of the process ---
    // The grabbed corner, -1 when none (or the whole object moves).
    static int32_t GetEditIndex();
    static bool HasEditBackup();
    // No edit, no backup (tests).
    static void ResetEditState();

protected:
    VPcbPolyObj(const VPcbPolyObj&) = delete;
    // The outline follows the corner polygon.
    void SyncOutline();
    // The modify dialog of the kind: over a template merged from the selection (returned
    // after OK; mergeOwn merges the kind's own fields of each further object, and with
    // refuseMixed an object of another kind gives no template), or over the environment's
    // prototype, which makePrototype makes when there is none (returned).
    DrawObj* RunModifyDialog(
        bool several, MorvelCollection* selection, bool refuseMixed,
        const std::function<void(VPcbPolyObj& prototype, const VPcbPolyObj& other)>& mergeOwn,
        const std::function<VPcbPolyObj*()>& makePrototype);

    // The kind's properties window over the object shown (a merged clone of the selection or
    // the block filter's object); its result, 0 when closed.
    virtual int32_t RunPropertiesWindow(VPcbPolyObj& shown, const PolyCommonInfo& info,
                                        bool selectionMode);

    FilletPoly cornerPoly;
    uint8_t isTie = 0;
    std::string tieName;
    uint8_t filletEdit = 0;

private:
    bool ReadCurrentForm(FileObj* stream);
    bool ReadOlderForm(FileObj* stream);
    // Drops a corner onto a neighbour or moves it; false when the edit is refused.
    bool FinishCornerEdit(const AppPoint& point);
    void RestoreEditBackup();
};
