// The copper pour (kind 11, record 13): a board polygon on one copper layer that the board
// fills with copper, clear of other nets' objects by the backoff and tied to its own net's
// pads and vias by thermal spokes. It holds its settings and, once poured or read with a fill,
// the fill image with its islands; without one it draws as its outline and hinders nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/objects/VPcbPolyObj.h"
#include "Pcb/pours/BoundaryRecord.h"
#include "Pcb/pours/CopperPourIsland.h"

class CopperPlow;
class CopperPourImage;
class LayerMgr;
class Locator;
class Pattern;

class CopperPour : public VPcbPolyObj {
public:
    static constexpr uint8_t kRecordType = 13;
    static constexpr uint8_t kBoundaryRecord = 71;
    // Fill markers of record 13.
    static constexpr int16_t kNoFill = 0;
    static constexpr int16_t kFilled = 12;
    static constexpr int16_t kOlderFill = 42;
    // Pour types.
    static constexpr int32_t kSolid = 0;
    static constexpr int32_t kHorizontal = 1;
    static constexpr int32_t kVertical = 2;
    static constexpr int32_t kDiagonal = 3;
    static constexpr int32_t kOrthogonal = 4;
    // Island removal bits.
    static constexpr uint8_t kRemoveSmall = 1;
    static constexpr uint8_t kRemoveInterior = 2;
    static constexpr uint8_t kRemoveUnconnected = 4;
    // (40 mil) squared.
    static constexpr double kDefaultRemovalArea = 10322560000.0;
    // Widths and spacings a file may hold: 1 unit to 1000 mm.
    static constexpr int32_t kMaxLength = 100000000;
    // Fill status of a run.
    static constexpr int32_t kFillOk = 0;
    static constexpr int32_t kFillNoMemory = 1;
    static constexpr int32_t kFillNoOutline = 2;
    static constexpr int32_t kFillCancelled = 3;
    // The fill state of a pour whose outline changed.
    static constexpr int32_t kRepourPending = 3;
    // The update state of a fill with obstacle changes to pour again.
    static constexpr int32_t kChangesPending = 5;
    // Messages of a failed fill.
    static constexpr uint32_t kNoMemoryMessage = 5710;
    static constexpr uint32_t kNoOutlineMessage = 5711;
    // The obstacle index and the fill's island index span +/- 60 inches.
    static constexpr int32_t kWorkspaceHalf = 152400000;

    // The record-type factory's pour (type 0) with the defaults of a new pour.
    explicit CopperPour(int32_t pourType = kSolid);
    // The attribute form: pads and vias alike, backoff from rules, removal type 1.
    CopperPour(int32_t pourType, int32_t lineWidth, int32_t lineSpacing, int32_t backoff,
               int32_t thermalType, int32_t thermalWidth, int16_t thermalSpokes,
               int32_t smoothness);
    ~CopperPour() override;

    // --- settings ---
    int32_t GetPourType() const { return pourType; }
    void SetPourType(int32_t type) { pourType = type; }
    int32_t GetLineWidth() const { return lineWidth; }
    void SetLineWidth(int32_t width) { lineWidth = width; }
    int32_t GetLineSpacing() const { return lineSpacing; }
    void SetLineSpacing(int32_t spacing) { lineSpacing = spacing; }
    int32_t GetBackoff() const { return backoff; }
    void SetBackoff(int32_t value) { backoff = value; }
    uint8_t GetBackoffFromRules() const { return backoffFromRules; }
    void SetBackoffFromRules(uint8_t bits) { backoffFromRules = bits & 3; }
    int32_t GetSmoothness() const { return smoothness; }
    void SetSmoothness(int32_t value) { smoothness = value; }
    int32_t GetThermalType() const { return thermalType; }
    int32_t GetThermalWidth() const { return thermalWidth; }
    int16_t GetThermalSpokes() const { return thermalSpokes; }
    void SetPadThermals(int32_t type, int32_t width, int16_t spokes);
    int32_t GetViaThermalType() const { return viaThermalType; }
    int32_t GetViaThermalWidth() const { return viaThermalWidth; }
    int16_t GetViaThermalSpokes() const { return viaThermalSpokes; }
    void SetViaThermals(int32_t type, int32_t width, int16_t spokes);
    uint8_t GetIslandRemovalType() const { return islandRemovalType; }
    void SetIslandRemovalType(uint8_t type) { islandRemovalType = type; }
    double GetIslandRemovalArea() const { return islandRemovalArea; }
    void SetIslandRemovalArea(double area) { islandRemovalArea = area; }
    int32_t GetFillStatus() const { return fillStatus; }
    void SetFillStatus(int32_t status) { fillStatus = status; }
    int32_t GetFillState() const { return fillState; }
    void SetFillState(int32_t state) { fillState = state; }

    // --- the fill ---
    CopperPourImage* GetImage() const { return image.get(); }
    bool HasFill() const { return image != nullptr; }
    // Back to the outline-only state: no image, no boundary records, no tied objects.
    void ClearFill();
    // Each spoke, from the last to the first, goes to the first island near it.
    void AttachThermalSpokes(const std::vector<ThermalSpoke>& spokeList);
    CopperPourIsland* FindIslandTouching(const DrawObj* object) const;
    CopperPourIsland* TakeIsland();
    // An island read with the pour's settings (the text form): the fill takes it, made
    // first when the pour has none.
    bool AdoptIsland(std::unique_ptr<CopperPourIsland> island);
    // The image traced from boundary records (the older file form); a fill without islands
    // is cleared.
    bool BuildImageFromBoundary(const std::vector<BoundaryRecord>& records);
    const std::vector<BoundaryRecord>& GetBoundaryList() const { return boundary; }
    std::vector<DrawObj*>& GetTieList() { return tieList; }

    // --- pouring ---
    // ComputeFill over the current design's board layers, then unconnected islands removed.
    bool Repour(bool ignored, bool earlierSelectedAreObstacles);
    // The fill of the outline against the obstacles of the layer manager's layers; zero-
    // backoff cutouts (kind 29) are cut exactly.
    bool ComputeFill(LayerMgr* layers, bool ignored, bool earlierSelectedAreObstacles,
                     const std::vector<DrawObj*>* zeroBackoffCutouts);
    // (line width + 1) x 0.5 + 1.2 x clearance, truncated.
    int32_t GetSearchMargin() const;
    // The boundary list of the outline (counter-clockwise) against the obstacles.
    bool BuildBoundaryList(const AppPoly& outline, Locator& obstacles);
    void RemoveFoldBacks();
    bool ConnectThermals();

    // --- board edits while the fill stands (a batch of the net manager) ---
    // Opens the tracking of changed obstacles; a pour without fill tracks nothing.
    bool BeginIncrementalUpdate();
    // Hands an object that reaches the pour on its layer to the fill image.
    bool OnObjectAdded(DrawObj* object);
    bool OnObjectRemoved(DrawObj* object);
    bool PatternTouchesPour(const Pattern* pattern) const;
    // kRepourPending, kChangesPending or 0.
    int32_t GetUpdateState() const;
    // Pours again (a full repour pending) or refills the islands the changes reach.
    bool EndIncrementalUpdate();
    void CancelIncrementalUpdate();
    bool IsTrackingChanges() const { return incrementalOpen != 0; }
    // A pour with this pour's settings, layer and net that refills one island.
    std::unique_ptr<CopperPlow> CreatePlow() const;
    // What a pour on a non-signal layer keeps when it joins the board: its backoff, no longer
    // from the rules.
    void ResetForNonSignalLayer();

    // --- templates of the modify dialog and the selection filter ---
    // Wildcards of a template: values that the selected pours do not share.
    static constexpr int32_t kMixed = -1;
    static constexpr uint8_t kMixedRemovalType = 255;
    static constexpr uint8_t kMixedBackoffBits = 3;
    static constexpr double kMixedArea = -1.0;
    // Fill states a template carries to the pours it is applied to.
    static constexpr int32_t kKeepFill = 1;
    static constexpr int32_t kRemoveFill = 2;
    static constexpr int32_t kRepourFill = 3;
    static constexpr int32_t kRemoveIslandsAgain = 4;
    static constexpr int32_t kLeaveFill = -1;
    // Every value of the template that differs from the pour's becomes a wildcard.
    void MergeIntoTemplate(CopperPour& prototype) const;
    // The template's definite values as the settings file's defaults of new pours.
    static void WriteDefaults(const CopperPour& prototype);
    static void RecordMacro(int32_t pourType, int32_t lineWidth, int32_t spacing, int32_t backoff,
                            int32_t thermalType, int32_t thermalWidth, bool filled, bool modify);
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    bool ApplyPrototype(const DrawObj* prototype) override;
    void SelectIfMatching(const DrawObj* prototype) override;
    APopupMenu* GetPopupMenu() override;

    // --- progress of a fill run (a plow has its own) ---
    virtual bool BeginProgress(bool a, bool b);
    virtual bool ReportProgress(int32_t step, int32_t value1 = 0, int32_t value2 = 0);
    virtual void EndProgress();

    // --- the drawing object's operations ---
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    void SetNetIndex(int32_t index) override;
    void SetSelected(bool selected) override;
    uint8_t GetHighlightColor(int32_t flag) const override;
    void SetHighlightColor(uint8_t color) override;
    void UpdateBounds() override;
    bool GetOutline(AppPoly& out, int32_t distance, int32_t layer, int32_t style) const override;
    Shape* GetShape(int32_t layer, int32_t clearance, bool exact) const override;
    void SetLayer(int16_t layer) override;
    bool HitTestRect(const AppRect& rect) const override;
    bool ContainsPoint(const AppPoint& point) const override;
    DrawObj* FindPartAt(const AppPoint& point, int32_t layer, int32_t n) override;
    DrawObj* Clone() const override;
    void Draw(int32_t plain, int32_t color) override;
    void Erase() override;
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    // Every attribute, the backoff bits and a copy of the fill.
    bool CopyPour(CopperPour& target) const;
    // The island that contains the point, if any.
    CopperPourIsland* FindPartIn(const AppPoint& point) const;
    // The format with each %d replaced by the next value and %% by %; nothing else is read.
    static std::string FormatProgress(const std::string& format, int32_t value1, int32_t value2);

private:
    struct ObstacleRun;
    bool ReadOlderFill(FileObj* stream, std::vector<BoundaryRecord>& records,
                       std::vector<ThermalSpoke>& spokeList);
    void DrawBody(plat::Colour colour);
    plat::Colour ChooseColour(bool& changedRop);
    bool CollectObstacles(LayerMgr* layers, bool earlierSelectedAreObstacles,
                          const std::vector<DrawObj*>* zeroBackoffCutouts, ObstacleRun& run);
    bool AddObstacle(DrawObj* object, const std::vector<DrawObj*>* zeroBackoffCutouts,
                     ObstacleRun& run, int32_t step);
    // Where an outline inside the workspace comes within half the line width of its edge, the
    // room beyond that edge is an obstacle: the copper stays inside the workspace.
    bool AddWorkspaceEdges(const AppRect& workspace, ObstacleRun& run);
    bool FailFill(ObstacleRun& run);
    int32_t ObstacleClearance(const DrawObj& object) const;
    bool MatchesTemplate(const CopperPour& t) const;
    void ApplyFillState(bool valuesChanged);

    int32_t pourType = kSolid;
    int32_t lineWidth = 0;
    int32_t lineSpacing = 0;
    int32_t backoff = 0;
    int32_t smoothness = 1;
    int32_t thermalType = 1;
    int32_t thermalWidth = 0;
    int16_t thermalSpokes = 4;
    int32_t viaThermalType = 1;
    int32_t viaThermalWidth = 0;
    int16_t viaThermalSpokes = 4;
    std::unique_ptr<CopperPourImage> image;
    std::vector<BoundaryRecord> boundary;
    std::vector<DrawObj*> tieList;
    uint8_t incrementalOpen = 0;
    uint8_t backoffFromRules = 1;
    uint8_t islandRemovalType = kRemoveSmall;
    double islandRemovalArea = kDefaultRemovalArea;
    int32_t fillStatus = kFillOk;
    int32_t fillState = 0;
    std::vector<std::string> progressTexts;
    bool progressOpen = false;
};
