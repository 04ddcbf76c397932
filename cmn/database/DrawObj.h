// The drawing-object base: the state every object on a layer shares (bounds, layer, net,
// display flags, highlight colour, net links, connectivity, dimension links), its records
// (type 2 base, type 3 bounds) and the table of virtual operations with their defaults, which
// each object class overrides where it concerns it. Also the reader that steps over the
// draw-order section of board files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/database/ConnectionLinks.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/util/MorvelArray.h"
#include "platform/graphics/Dc.h"

class APopupMenu;
class APort;
class AView;
class AppPoly;
class DimensionMgr;
class DrawObj;
class FileObj;
class Line;
class MorvelCollection;
class MorvelSList;
class NetMgr;
class ReportWriter;
class Shape;
class StyleObj;

// Filled by the net connectivity builder: the objects directly connected to one object and
// the connection group it belongs to. The list does not own the objects.
struct ConnectivityRecord {
    // The group sits in the links' tail padding: one record per net member adds up.
    [[no_unique_address]] ConnectionLinks objects;
    int32_t group = 0;
};
static_assert(sizeof(ConnectivityRecord) == 32, "a connectivity record stays four words");

// A connectivity record held inside the objects of a class that joins nets by the hundred
// thousand (connection lines, pads and vias), which saves them a heap block and every other
// drawing object a pointer. Declared [[no_unique_address]], it lends the class's next field
// the word the group leaves. A copy starts without links, as a copied object starts outside
// any net.
struct ConnectivityRoom : ConnectivityRecord {
    ConnectivityRoom() = default;
    ConnectivityRoom(const ConnectivityRoom&) : ConnectivityRecord() {}
    ConnectivityRoom& operator=(const ConnectivityRoom&) = delete;
};

// The two parts of a room kept apart, for a class that leaves a word free just before an
// 8-byte boundary (the lines that join nets): the group takes that word and the links the
// three after it, where a whole record would start at the boundary and take a word more.
// Copies start empty, as with the whole room.
struct ConnectionGroupRoom {
    ConnectionGroupRoom() = default;
    ConnectionGroupRoom(const ConnectionGroupRoom&) {}
    ConnectionGroupRoom& operator=(const ConnectionGroupRoom&) = delete;
    int32_t value = 0;
};
struct ConnectionLinksRoom : ConnectionLinks {
    ConnectionLinksRoom() = default;
    ConnectionLinksRoom(const ConnectionLinksRoom&) : ConnectionLinks() {}
};

// Where a class keeps its room's links and group; both null for a class without a room.
struct ConnectivityRoomAt {
    ConnectivityRoomAt() = default;
    ConnectivityRoomAt(ConnectivityRecord* record)
        : objects(&record->objects), group(&record->group) {}
    ConnectivityRoomAt(ConnectionLinksRoom& links, ConnectionGroupRoom& groupRoom)
        : objects(&links), group(&groupRoom.value) {}
    ConnectionLinks* objects = nullptr;
    int32_t* group = nullptr;
};

// One object's connectivity record, wherever its parts are: `record->objects` and
// `record->group` read as through a pointer to a whole record.
class ConnectivityRef {
public:
    ConnectivityRef(ConnectionLinks& links, int32_t& groupNumber)
        : objects(links), group(groupNumber) {}
    ConnectivityRef(ConnectivityRecord& record) : objects(record.objects), group(record.group) {}
    ConnectivityRef* operator->() { return this; }

    ConnectionLinks& objects;
    int32_t& group;
};

// What drawing objects ask of the application shell: views and menus. The shell
// installs the real ones; until then (and in tests) whoever owns them supplies them.
class DrawObjShellHooks {
public:
    virtual ~DrawObjShellHooks() = default;
    // Marks the device rectangle of the view for repainting.
    virtual void InvalidateViewRect(AView* view, const plat::DevRect& rect, bool erase) = 0;
    // A popup menu of the zero-terminated resource string ids: 2163 passes its id to the
    // current design's current tool, 2044 and 2045 run the main frame's object commands.
    // Null when the menu cannot be made.
    virtual APopupMenu* CreateObjectMenu(const uint32_t* stringIds) = 0;
    // Hides (false) or shows (true) the view's cursor picture around XOR drawing; answers
    // whether it was visible before. A view without a picture answers the argument.
    virtual bool ShowViewCursor(AView* view, bool show) { return show; }
};

// What drawing objects ask of a design's net manager; the net subsystem installs it.
class DrawObjNetHooks {
public:
    virtual ~DrawObjNetHooks() = default;
    // The net checks its index and the object's empty links, clears the visited mark, stores
    // its index, links the object at the head of its list and counts it. False: refused.
    virtual bool AddObjectToNet(NetMgr* mgr, DrawObj* obj) = 0;
    virtual bool RemoveObjectFromNet(NetMgr* mgr, DrawObj* obj, int32_t flag) = 0;
    // False when no net has the index; otherwise the net's class number (0: no class).
    virtual bool GetNetClassNumber(NetMgr* mgr, int32_t netIndex, int32_t& classNumber) = 0;
    // Rebuilds the net's connectivity when it is out of date; false when no net has the index.
    virtual bool RefreshNetConnectivity(NetMgr* mgr, int32_t netIndex) = 0;
};

// What drawing objects ask of a design's dimension manager.
class DrawObjDimensionHooks {
public:
    virtual ~DrawObjDimensionHooks() = default;
    // Whether dimension links are stored with the objects in design files.
    virtual bool LinksStored(DimensionMgr* mgr) = 0;
    // Registers an object read with dimension links.
    virtual void RegisterObject(DimensionMgr* mgr, DrawObj* obj) = 0;
};

// Install (not owned); null removes. Each answers the previous hooks. Without installed
// dimension hooks the design's dimension manager answers.
DrawObjShellHooks* SetDrawObjShellHooks(DrawObjShellHooks* hooks);
DrawObjNetHooks* SetDrawObjNetHooks(DrawObjNetHooks* hooks);
DrawObjDimensionHooks* SetDrawObjDimensionHooks(DrawObjDimensionHooks* hooks);
DrawObjShellHooks* GetDrawObjShellHooks();
DrawObjNetHooks* GetDrawObjNetHooks();
DrawObjDimensionHooks* GetDrawObjDimensionHooks();

class DrawObj : public MorvelObj {
public:
    static constexpr uint8_t kBaseRecord = 2;
    static constexpr uint8_t kBoundsRecord = 3;

    // Fixed states; kFixedMixed only in prototypes, where it matches any state.
    static constexpr uint8_t kNotFixed = 0;
    static constexpr uint8_t kFixed = 1;
    static constexpr uint8_t kFixedMixed = 2;

    // Visibility values; the mixed one only in prototypes.
    static constexpr uint8_t kHidden = 0;
    static constexpr uint8_t kShown = 1;
    static constexpr uint8_t kVisibilityMixed = 2;

    // The net links, the connectivity record and the dimension links are not copied.
    DrawObj();
    DrawObj(const DrawObj& other);
    DrawObj& operator=(const DrawObj&) = delete;

    // --- the root's operations ---
    // Frees the connectivity record and the dimension links; the net links must be empty.
    ~DrawObj() override;
    // The base record (type 2) and the bounds record (type 3).
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;

    // --- the drawing-object table, in slot order ---
    virtual bool IsNetNode() const;
    virtual void SetNetIndex(int32_t index);
    virtual bool IsEqual(const DrawObj* other) const;
    virtual bool HasSameShape(const DrawObj* other) const;
    // 0 hidden, 1 shown, -1 mixed.
    virtual int8_t IsVisible() const;
    // Selects the object when every defined field of the prototype matches.
    virtual void SelectIfMatching(const DrawObj* prototype);
    virtual void SetSelected(bool selected);
    // A copy of this container without the part, holding the new part (when given) in its
    // place; this container is left as it is. Null for objects without parts.
    virtual DrawObj* ReplacePart(DrawObj* part, DrawObj* newPart);
    virtual void OnPartModified(DrawObj* part);
    virtual void OnPartDeleted(DrawObj* part);
    // Whether a selected part may be picked on its own.
    virtual bool CanPickPart(const DrawObj* part) const;
    virtual bool CanCopyPart(const DrawObj* part) const;
    virtual bool CanDeletePart(const DrawObj* part) const;
    virtual bool CanEditPart(const DrawObj* part) const;
    // The n-th part under the point on the layer.
    virtual DrawObj* FindPartAt(const AppPoint& point, int32_t layer, int32_t n);
    virtual std::string GetAttributeText(const char* name) const;
    virtual uint8_t GetHighlightColor(int32_t flag) const;
    virtual void SetHighlightColor(uint8_t color);
    virtual void SetDragging(bool dragging);
    // 0xFF gives the mixed state, any other non-zero value fixed.
    virtual void SetFixed(uint8_t fixed);
    // Bit 0 of the argument.
    virtual void SetRouteLock(uint8_t lock);
    virtual void UpdateBounds() = 0;
    // The outline grown by the distance, for the layer, in the outline style; false when the
    // object has none.
    virtual bool GetOutline(AppPoly& polygon, int32_t distance, int32_t layer, int32_t style) const;
    // A new shape that the caller deletes; null when the object has none.
    virtual Shape* GetShape(int32_t layer, int32_t clearance, bool exact) const;
    // A predicate that no class answers otherwise.
    virtual bool QueryFlag(int32_t code) const;
    virtual void SetLayer(int16_t layer);
    virtual bool UsesStyle(const StyleObj* style) const;
    virtual void ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle);
    // False when the changed style would push the object outside the workspace.
    virtual bool FitsWithStyle(const StyleObj* style) const;
    virtual bool IntersectsObject(int32_t clearance, int32_t value, const DrawObj* other) const;
    virtual bool IntersectsShape(int32_t clearance, int32_t ignored, const Shape* shape) const;
    virtual bool ContainsPointOnLayer(int32_t clearance, int32_t ignored,
                                      const AppPoint& point) const;
    virtual bool IsPushable() const;
    virtual bool CanBePushed() const;
    virtual bool IsOrtho45() const;
    virtual bool IsOctilinearTrace() const;
    // May push and gloss change the object; false by default.
    virtual bool IsMovable() const;
    // The object as a straight line, or null: what a cast to a line gives, without its search
    // of the class tree (the index asks it of every connection it files).
    virtual const Line* AsLine() const;
    virtual bool IsOnGrid() const;
    virtual bool CanEditHandles(bool show);
    virtual void ShowHandles();
    virtual void HideHandles();
    virtual bool HandleAt(const AppPoint& point);
    virtual bool HitTestRect(const AppRect& rect) const = 0;
    virtual bool ContainsPoint(const AppPoint& point) const = 0;
    virtual DrawObj* Clone() const = 0;
    // A clone outside any net and not fixed.
    virtual DrawObj* Duplicate() const;
    // Plain non-zero: draw in the given colour (0x00BBGGRR) instead of the state's colour.
    virtual void Draw(int32_t plain, int32_t color) = 0;
    virtual void Redraw();
    virtual void Erase() = 0;
    // Drawing-exchange entities.
    virtual bool WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                             int32_t fixedWidth);
    // One entry of the text design format.
    virtual bool WriteAscii(ReportWriter* writer, const AppPoint* origin);
    // Marks the bounds for repainting on the current view.
    virtual void Invalidate(bool erase);
    virtual bool BeginDrag(const AppPoint& point) = 0;
    virtual bool DragTo(const AppPoint& point) = 0;
    virtual bool EndDrag(const AppPoint& point) = 0;
    // BeginMove starts from the point; MoveBy and EndMove move by the offset.
    virtual bool BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) = 0;
    virtual bool MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) = 0;
    virtual bool EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) = 0;
    virtual bool CompleteMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect);
    virtual bool Translate(const AppPoint& offset, int32_t flag) = 0;
    // Tenths of a degree about the centre, when one is given.
    virtual bool Rotate(int32_t angle, const AppPoint* centre, int32_t flag) = 0;
    virtual bool Rotate90(const AppPoint* centre, int32_t flag) = 0;
    virtual bool Flip(const AppPoint* centre, int32_t flag);
    virtual bool GetPickText(char* buffer, int32_t length, int32_t flag);
    // Copies the prototype's defined fields (not -1, not mixed).
    virtual bool ApplyPrototype(const DrawObj* prototype);
    virtual APopupMenu* GetPopupMenu();
    // The prototype the properties dialog edited: a merged copy of the selection that the
    // caller applies and deletes, or (without a selection) the environment's current object;
    // null when cancelled or not editable.
    virtual DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag);
    // A new list of the parts as free objects (the parts themselves with the flag); *list must
    // be null on entry and stays null on failure.
    virtual bool Explode(MorvelSList** list, bool flag);
    virtual void MakeNameUnique();
    virtual bool GetReferencePoint(AppPoint& point) const;
    virtual void ClearDimensionLinks();
    virtual void AttachToNet();
    virtual void DetachFromNet(int32_t flag);
    // The design's exchange channel.
    virtual bool ReadExchange();
    virtual bool WriteExchange(int32_t flag, void* context);

    // --- non-virtual operations ---
    // Bounds, layer, net index, visibility, flipped, fixed state and highlight colour.
    void CopyBaseFields(const DrawObj& other);
    // The other object takes this object's base fields.
    bool CopyFrom(DrawObj* other) const;
    // Created empty on first use: in the object's own room when its class has one, otherwise
    // in a table keyed by the object (planes, pours and other rare net members).
    ConnectivityRef GetConnectedObjects() {
        // Inline for the net walks, which ask for every link.
        if (hasConnectivity && !connectivityInTable) {
            const ConnectivityRoomAt own = OwnConnectivityRoom();
            return {*own.objects, *own.group};
        }
        return MakeConnectedObjects();
    }
    void SetConnectionGroup(int32_t group);
    bool HasConnectivityRecord() const { return hasConnectivity != 0; }
    // The connection group, after rebuilding the net when it is out of date; 0 without a
    // connectivity record.
    int32_t UpdateNetConnections();
    int32_t GetNetClassIndex() const;
    bool AddDimensionLink(int32_t dimensionId, int32_t pointNumber);
    bool GetDimensionLink(int32_t i, int32_t* out) const;
    bool GetDimensionPoint(int32_t i, int32_t* out) const;
    void RemoveDimensionLink(int32_t dimensionId);
    int32_t GetDimensionLinkCount() const;
    // Whether any object at all has dimension links; while none has, a walk that only visits
    // linked objects has nothing to do.
    static bool AnyHasDimensionLinks();

    // --- state ---
    const AppRect& GetBounds() const { return bounds; }
    void SetBounds(const AppRect& r) { bounds = r; }
    int32_t GetNetIndex() const { return netIndex; }
    int16_t GetLayer() const { return layer; }
    uint8_t GetFixed() const { return fixed; }
    bool IsFixed() const { return fixed != kNotFixed; }
    bool IsRouteLocked() const { return routeLock != 0; }
    bool IsSelected() const { return selected != 0; }
    bool IsDragging() const { return dragging != 0; }
    uint8_t GetVisibility() const { return visibility; }
    void SetVisibility(uint8_t v) { visibility = v & 3; }
    uint8_t GetFlipped() const { return flipped; }
    void SetFlipped(uint8_t f) { flipped = f & 3; }
    bool IsRubberBand() const { return rubberBand != 0; }
    void SetRubberBand(bool on) { rubberBand = on ? 1 : 0; }
    // The rule checks' two marks: visited (the check mark) and queued.
    bool GetCheckMark() const { return checkMark != 0; }
    void SetCheckMark(bool on) { checkMark = on ? 1 : 0; }
    bool GetQueuedMark() const { return queuedMark != 0; }
    void SetQueuedMark(bool on) { queuedMark = on ? 1 : 0; }
    // Set while a push is in flight: pushing and glossing leave the object where it is.
    bool GetProtectionMark() const { return protectionMark != 0; }
    void SetProtectionMark(bool on) { protectionMark = on ? 1 : 0; }
    // Set on a run's lines only while the glossing chains are built.
    bool GetChainMark() const { return chainMark != 0; }
    void SetChainMark(bool on) { chainMark = on ? 1 : 0; }
    // Marks 0 to 3: the net builder's visited mark, the rule checker's second-set mark, the
    // connectivity update's mark, and a free one.
    bool GetMark(int32_t i) const { return (marks >> (i & 3)) & 1; }
    void SetMark(int32_t i, bool on) {
        const auto bit = static_cast<uint8_t>(1u << (i & 3));
        marks = on ? (marks | bit) : (marks & ~bit);
    }
    uint8_t GetHighlight() const { return highlight; }
    // Stores the colour without passing it on (a container's members).
    void StoreHighlight(uint8_t color) { highlight = color; }

    // The doubly linked list of one net's objects; head and count belong to the net.
    DrawObj* GetNextInNet() const { return nextInNet; }
    DrawObj* GetPrevInNet() const { return prevInNet; }
    void SetNetLinks(DrawObj* next, DrawObj* prev) {
        nextInNet = next;
        prevInNet = prev;
    }

protected:
    // The drawing-object menu without (point objects) or with the tool entry.
    APopupMenu* MakeObjectMenu(bool withToolEntry) const;

    // Laid out so that a drawing object takes seven and a half words: the layer sits in the two
    // bytes the root leaves after the kind, the states are bit fields, and the batch number
    // comes last. Boards hold objects by the hundred thousand.
    int16_t layer = 0;
    AppRect bounds;
    int32_t netIndex = 0;
    uint8_t fixed : 2 = kNotFixed;
    uint8_t routeLock : 1 = 0;
    // Set while the object has an entry in the dimension-link table; copies start without.
    uint8_t hasDimensionLinks : 1 = 0;
    uint8_t selected : 1 = 0;
    uint8_t dragging : 1 = 0;
    uint8_t rubberBand : 1 = 0;
    uint8_t checkMark : 1 = 0;
    uint8_t visibility : 2 = kShown;
    uint8_t flipped : 2 = 0;
    uint8_t marks : 4 = 0;  // four 1-bit marks
    uint8_t highlight = 0;
    // Set once the connectivity record exists, and where it is; copies start without one.
    uint8_t hasConnectivity : 1 = 0;
    uint8_t connectivityInTable : 1 = 0;
    uint8_t queuedMark : 1 = 0;
    uint8_t protectionMark : 1 = 0;
    uint8_t chainMark : 1 = 0;

public:
    // Whether the object left since it last joined: the net manager stores the batch number
    // in which it left (0 for none), and only whether there is one is ever asked, so a bit
    // keeps it. Copies start without.
    bool removedInBatch : 1 = false;

protected:
    // A text's right-reading option (0 to 3, as its record keeps it), in the two bits the
    // marks above leave: texts are drawing objects by the hundred thousand, and the field of
    // their own would cost each of them a word. Other classes leave it 0.
    uint8_t rightReading : 2 = 0;
    DrawObj* nextInNet = nullptr;
    DrawObj* prevInNet = nullptr;

public:
    // The net manager's batch number in which the object last joined (a net as a node, or the
    // board); 0 for none. Copies start without it. Last, so that a derived class's first
    // field fills the word it leaves.
    int32_t addedInBatch = 0;

protected:
    // The record room of a class that has one; none (the default) keeps the record in the
    // table.
    virtual ConnectivityRoomAt OwnConnectivityRoom() { return {}; }

    // Empty lists when the object has no dimension links.
    const std::vector<int32_t>& DimensionIds() const;
    const std::vector<int32_t>& DimensionPoints() const;
    void CopyDimensionLinksFrom(const DrawObj& other);

private:
    // The dimensions that measure the object: ids and point numbers, pairwise. Few objects
    // have any, so the lists live in one table keyed by the object, not in every object.
    struct DimensionLinks {
        std::vector<int32_t> ids;
        std::vector<int32_t> points;
    };
    struct DimensionLinkTable;
    struct ConnectivityTable;
    static ConnectivityTable& Connectivity();
    // The record, made on first use.
    ConnectivityRef MakeConnectedObjects();
    static DimensionLinkTable& DimensionTable();
    const DimensionLinks& Links() const;
    // Null when the object has none.
    DimensionLinks* FindDimensionLinks() const;
    DimensionLinks& MakeDimensionLinks();
    void DropDimensionLinks();
};

// Reads the draw-order section of a board file and discards it; the caller has read its
// first record (type 0xAD).
bool SkipDrawOrder(FileObj* stream);

// The draw-order entries, read and dropped at once: the viewers keep no draw order.
class DrawOrderItem {
public:
    virtual ~DrawOrderItem() = default;
    // A type 0xAE record: int16, string, int16.
    virtual bool Read(FileObj* stream);
    virtual bool Apply(void* target) { return true; }
    virtual bool Store(void* target) { return true; }

    int16_t value1 = 0;
    std::string name;
    int16_t value2 = 0;
};

class LayerDrawOrderItem {
public:
    virtual ~LayerDrawOrderItem() = default;
    // A type 0xAF record (string, string, int16, nothing left), then 0xAE items to a type 0.
    virtual bool Read(FileObj* stream);
    virtual bool Apply(void* target) { return true; }
    virtual bool Store(void* target) { return true; }

    std::string layerName;
    std::string name;
    int16_t value = 0;
};
