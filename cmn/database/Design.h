// The document core under the board and schematic documents: what every design owns whatever
// its kind (observers and update nesting, file header, GUID, text styles, attributes, net
// classes, design-information fields), the opening of binary design files, the current tool
// and the relative origin of the macro recorder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/database/StyleMgr.h"
#include "cmn/files/FileHdr.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/shell/ADesign.h"

class AttrMgr;
class DesignFile;
class DimensionMgr;
class DrawCollection;
class DrawObj;
class DrcMgr;
class EcoMgr;
class ExchangeChannel;
class FieldMgr;
class FileObj;
class GridMngr;
class Layer;
class LayerMgr;
class MorvelArray;
class MorvelFont;
class NetClassMgr;
class NetMgr;
class ObserverMgr;
class RecordFactory;
class ReportMgr;
class RoomMgr;
class RouteConfigBase;
class RulesMgr;
class StyleObj;
class TitleSheet;
class Tool;
class VariantsMgr;
class Design;

// Receives the timer messages of a design's views that are not their own.
class DesignTimerTarget {
public:
    virtual ~DesignTimerTarget() = default;
    virtual void OnTimer(uint32_t timerId) = 0;
};

// Saved serial numbers of a file mapped to the objects made while it loads. It answers as a
// table of the given bucket count would, each bucket a growable array of pairs; the pairs are
// kept in one array in the order they came, and indexed by serial only once something is
// looked up, since a load files every object and most loads look up none.
class ObjectIdMap {
public:
    // At least one bucket.
    explicit ObjectIdMap(uint32_t bucketCount);
    ~ObjectIdMap();
    ObjectIdMap(const ObjectIdMap&) = delete;
    ObjectIdMap& operator=(const ObjectIdMap&) = delete;

    // Kept after every pair before it; false when there is no room for it.
    bool Add(int32_t savedSerial, DrawObj* obj);
    // The first object entered under the serial; null when none.
    DrawObj* Find(int32_t savedSerial) const;
    int32_t GetCount() const { return count_; }
    uint32_t GetBucketCount() const { return bucketCount_; }

private:
    struct Entry {
        int32_t key;
        DrawObj* obj;
    };
    struct Index;
    std::vector<Entry> entries_;
    uint32_t bucketCount_;
    int32_t count_ = 0;
    // The first object of each serial among the pairs indexed so far.
    mutable std::unique_ptr<Index> index_;
    mutable size_t indexed_ = 0;
};

// What a design asks of the subsystems that are not part of it: the managers it creates and
// deletes, its tools and the macro recorder, and error boxes. The application installs the real
// ones; the defaults answer as an empty program would (no manager, no font, nothing recorded).
class DesignHooks {
public:
    virtual ~DesignHooks() = default;

    virtual ObserverMgr* CreateObserverMgr(Design* design) { return nullptr; }
    virtual void DeleteObserverMgr(ObserverMgr* mgr) {}
    // Delivers every queued event.
    virtual void FlushObservers(ObserverMgr* mgr) {}

    // A net class manager with the hash bucket count and index 0 reserved.
    virtual NetClassMgr* CreateNetClassMgr(Design* design, uint32_t buckets) { return nullptr; }
    virtual int32_t GetFirstFreeNetClassIndex(NetClassMgr* mgr) { return 1; }
    virtual void DeleteNetClassMgr(NetClassMgr* mgr) {}

    virtual FieldMgr* CreateFieldMgr(Design* design) { return nullptr; }
    virtual void DeleteFieldMgr(FieldMgr* mgr) {}
    // Stores the value of the field named by its resource string id.
    virtual void SetFieldValue(FieldMgr* mgr, uint32_t fieldId, const char* value) {}
    // Reads a field table from the current record (type 0x71).
    virtual bool ReadFieldTable(FieldMgr* mgr, FileObj* stream) { return true; }

    // A new, not yet initialised grid manager.
    virtual GridMngr* CreateGridMngr(Design* design);
    virtual void DeleteGridMngr(GridMngr* mgr);

    // The tool's own answers.
    virtual bool IsToolActive(Tool* tool);
    // 0 to 19.
    virtual int32_t GetToolMode(Tool* tool);
    virtual void ResumeSelectTool(Tool* tool) {}
    virtual void SuspendSelectTool(Tool* tool) {}

    // 0 idle, 1 recording, 2 and 3 playback.
    virtual int32_t GetMacroState() { return 0; }
    virtual void MacroWriteCommand(const char* text) {}
    virtual bool MacroEndLine() { return true; }

    virtual void ErrorBox(uint32_t messageId) {}
    // The message with the name as its text parameter.
    virtual void ErrorBoxName(uint32_t messageId, const char* name) {}
    // 1 for the first button (Yes), 2 No, 0 Cancel.
    virtual int32_t WarningBox(uint32_t messageId) { return 0; }
    virtual bool HasMainWindow() { return false; }

    // The select tool's selection, in its order.
    virtual void GetSelection(Tool* selectTool, std::vector<DrawObj*>& out) {}
    virtual void ClearSelection(Tool* selectTool) {}
    virtual bool Select(Tool* selectTool, DrawObj* obj) { return false; }
    virtual bool Deselect(Tool* selectTool, DrawObj* obj) { return false; }
    virtual void UpdateSelectionFrame(Tool* selectTool) {}

    // Documentation objects regenerate from the design: a table is emptied and refilled, a
    // diagram's members are deleted and regenerated, a layer's title sheet refreshes its fields.
    virtual void RebuildTable(DrawObj* table);
    virtual void RegenerateDiagram(DrawObj* diagram);
    virtual void RefreshTitleSheet(Layer* layer);
    // The net manager puts an object into the design (its layer's index and its net) or takes
    // it out; false when it refuses.
    virtual bool AddObjectToDesign(NetMgr* mgr, DrawObj* obj) { return false; }
    virtual bool RemoveObjectFromDesign(NetMgr* mgr, DrawObj* obj) { return false; }
    virtual void ClearUndoHistory() {}
    // Redraws every view when the view manager exists and is enabled.
    virtual void RedrawAllViews() {}

    // The design manager panels list the design's objects again (after a load, a new design).
    virtual void RefreshDesignPanels(Design* design) {}
    // The design is going: its design manager panel goes first, while the design is whole.
    virtual void DropDesignPanels(Design* design) {}
};

// Install (not owned); null goes back to the defaults. Answers the previous hooks.
DesignHooks* SetDesignHooks(DesignHooks* hooks);
DesignHooks& GetDesignHooks();

class Design : public ADesign {
public:
    static constexpr uint8_t kDesignInfoRecord = 0x24;
    static constexpr uint8_t kFieldTableRecord = 0x71;
    static constexpr int32_t kDefaultWorkspace = 25400000;  // 10,000 mil
    static constexpr int32_t kNetClassBuckets = 23;

    Design();
    // The derived document has deleted its managers by now.
    ~Design() override;
    Design(const Design&) = delete;
    Design& operator=(const Design&) = delete;

    // --- virtual operations, in table order ---
    // A snapshot of every style of the current design; the base has none.
    virtual void* CopyStylesFrom() { return nullptr; }
    virtual void FreeStyles(void* snapshot) {}
    virtual void SetDefaults();
    // Answers the previous needs-new-GUID value.
    virtual uint8_t SetModified();
    virtual void MarkChanged() { changed = 1; }
    // Reads the next record and makes the object it starts (through the design's record
    // table), which reads itself. At a list-end record or the end of the data: true without
    // an object. False, no object, for a type the table does not know or a failed read.
    virtual bool CreateObjectForRecord(FileObj* stream, DrawObj** objOut);
    // The record types this kind of design reads; null for none.
    virtual const RecordFactory* GetRecordFactory() const { return nullptr; }
    virtual int32_t ReadObjectsFromFile(const char* path, MorvelArray* collection, void* window) {
        return 2;
    }
    // Two queries that the board document answers for itself.
    virtual int32_t QueryValue() { return 0; }
    virtual bool QueryFlags(int32_t a, int32_t b, int32_t c) { return false; }
    virtual void OnActivate(bool active) {}
    virtual void OnViewActivated() {}
    // Shows or hides the design's own panel window; the board document has one.
    virtual void ShowDesignPanel(bool show) {}

    // The framework's view list changed: the view count follows it.
    void OnChangedViewList() override;
    void OnChangedViewList(int32_t views);

    // Tries the three block layouts until the header reads; the stream stands behind it.
    bool OpenDesignFile(const char* path, std::unique_ptr<DesignFile>* fileOut, FileHeader* header,
                        uint8_t sig1, uint8_t sig2);
    bool ReadDesignInfo(FileObj* stream);
    void SetFileHeader(const FileHeader& header) { fileHeader.Assign(header); }
    const FileHeader& GetFileHeader() const { return fileHeader; }

    ObserverMgr* GetObserverMgr() const { return observerMgr; }
    VariantsMgr* GetVariantsMgr() const { return variantsMgr; }
    AttrMgr* GetAttrMgr() const;
    // Whether the design has its attribute list (one read from a file, or made for it).
    bool HasAttrMgr() const { return attrMgr != nullptr; }
    int32_t GetEcoFormat() const { return ecoFormat; }
    void SetEcoFormat(int32_t format) { ecoFormat = format; }

    // The path cut to length - 1; the length copied.
    using plat::Document::GetPathName;
    int32_t GetPathName(char* buffer, int32_t length) const;
    std::string GetPathString() const { return GetPathName(); }
    const std::string& GetDocumentPath() const { return GetPathName(); }
    void SetDocumentPath(const std::string& path) { SetPathName(path); }

    void BeginUpdate() { ++updateNesting; }
    // Flushes the observers when the outermost bracket closes; the new count. Inline: a
    // schematic brackets every object it files.
    int32_t EndUpdate() {
        if (updateNesting == 1) {
            FlushObservers();
        }
        return --updateNesting;
    }
    void FlushObservers();
    // Switches the observer manager's notifications, when there is one.
    void SetObserversEnabled(bool flag);
    // After work done with notifications off: every observer gets a reset, processed at once
    // together with whatever was queued before it.
    void ResetObservers();
    int32_t GetUpdateNesting() const { return updateNesting; }

    std::string GetGuidString();
    void NewGuid();
    void SetGuidFromString(const std::string& text);
    const uint8_t* GetGuid() const { return guid; }
    void SetGuidBytes(const uint8_t bytes[16]);

    bool CreateDefaultStyles();
    bool AddDefaultTrueTypeStyle();
    MorvelFont* CreateQualityFont();

    Tool* SetCurrentTool(Tool* tool, int32_t id);
    Tool* GetCurrentTool() const { return currentTool; }
    // The current tool, which the caller now owns; the design is left without one.
    Tool* TakeCurrentTool() {
        Tool* tool = currentTool;
        currentTool = nullptr;
        return tool;
    }
    int32_t GetCurrentToolId() const { return currentToolId; }
    bool IsCurrentToolActive();
    bool IsSelectToolMode();

    void SetRelativeOrigin(const AppPoint& point);
    bool RecordRelativePoint(const AppPoint& point);
    bool IsRelativeOriginSet() const { return relativeOriginSet != 0; }
    const AppPoint& GetRelativeOrigin() const { return relativeOrigin; }

    // Regenerates tables, diagrams, design views and (unless limited to the selection) fields,
    // putting each regenerated copy in the old object's place.
    bool RefreshDocumentationObjects(bool selectedOnly, bool askFirst);
    // Whether a layer holds a metafile picture, a detail or a design view.
    bool HasViewObjects();

    StyleMgr& GetTextStyles() { return textStyles; }
    StyleMgr& GetFallbackStyles() { return fallbackStyles; }

    // --- fields ---
    uint8_t changed = 0;
    int32_t creationTime = 0;
    uint8_t reserved1 = 0;
    int32_t viewCount = 0;
    int32_t viewCountAtActivation = 0;
    int32_t workspaceWidth = kDefaultWorkspace;
    int32_t workspaceHeight = kDefaultWorkspace;
    int32_t ecoFormat = 0;
    uint8_t boardOption = 1;
    // The cursor shape (0 to 14), the main shape to come back to after a wait or a pick, and
    // the cursor position in world units.
    int32_t cursorShape = 0;
    int32_t lastMainCursorShape = 0;
    AppPoint cursorPosition;
    // Timer messages of the views that are not their own; not owned.
    DesignTimerTarget* timerTarget = nullptr;
    int32_t boardValue1 = -1;
    int32_t boardValue2 = -1;
    int32_t appSetting = 0;
    std::vector<std::string> selectionStrings;
    std::vector<uint8_t> selectionMarks;
    int32_t lengths[4] = {254000, 254000, 254000, 254000};
    // Symbol sizes of reference and info points on the screen and on paper (design units).
    int32_t refPointSize = 254000;
    int32_t refPointPrintSize = 254000;
    int32_t infoPointSize = 254000;
    int32_t infoPointPrintSize = 254000;
    uint8_t offsetMethod = 0;
    uint8_t needsNewGuid = 1;
    uint8_t guidRenewal = 0;
    int32_t reserved2 = 0;
    void* textOutputContext = nullptr;
    VariantsMgr* variantsMgr = nullptr;
    GridMngr* gridMngr = nullptr;
    // The design's selection tool, created and deleted by the derived document.
    Tool* selectTool = nullptr;
    // The design's own title sheet, owned by the derived document; null when it has none.
    TitleSheet* titleSheet = nullptr;
    NetClassMgr* netClassMgr = nullptr;
    // Present only while the board reader loads a file.
    ObjectIdMap* idMap = nullptr;
    // Must be null when the design is destroyed.
    ExchangeChannel* exchangeChannel = nullptr;
    ReportMgr* reportMgr = nullptr;
    FieldMgr* fieldMgr = nullptr;
    // Created and deleted by the derived document.
    LayerMgr* layerMgr = nullptr;
    NetMgr* netMgr = nullptr;
    EcoMgr* ecoMgr = nullptr;
    RulesMgr* rulesMgr = nullptr;
    RouteConfigBase* routeConfigMgr = nullptr;
    DimensionMgr* dimensionMgr = nullptr;
    RoomMgr* roomMgr = nullptr;
    DrcMgr* drcMgr = nullptr;
    // The edit handles of the one object whose handles are shown, and its serial number.
    MorvelArray* editHandles = nullptr;
    int32_t editHandleOwner = 0;

protected:
    ObserverMgr* observerMgr = nullptr;
    FileHeader fileHeader;
    StyleMgr textStyles;
    StyleMgr fallbackStyles;
    AttrMgr* attrMgr = nullptr;

    Tool* currentTool = nullptr;
    AppPoint relativeOrigin;
    uint8_t relativeOriginSet = 0;
    int32_t currentToolId = 0;
    int32_t updateNesting = 0;
    uint8_t guid[16] = {};
};

// Holds an update bracket of a design open for its lifetime.
class DesignUpdateGuard {
public:
    explicit DesignUpdateGuard(Design* design);
    ~DesignUpdateGuard() { End(); }
    DesignUpdateGuard(const DesignUpdateGuard&) = delete;
    DesignUpdateGuard& operator=(const DesignUpdateGuard&) = delete;

    void Begin();
    void End();
    bool IsArmed() const { return armed_; }

private:
    Design* design_;
    bool armed_ = false;
};
