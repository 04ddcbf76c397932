// The interactive selection tool of a design, shared by the board and schematic views: it turns
// the view's mouse input into clicks that pick, drags of the selection frame and rubber bands
// that select a block; it keeps the selection (each object with an optional owner), the frame
// drawn around it, its reference point and markers, the popup menu of the selection, and tells
// the design's observers of every change. The board's tool derives from it and replaces the
// operations that depend on board objects.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/database/SetMgr.h"
#include "cmn/select/DragRect.h"
#include "cmn/select/SelRefPt.h"
#include "cmn/select/SelectionList.h"
#include "cmn/view/Tool.h"
#include "gen/BitArray.h"

class APopupMenu;
class APort;
class Design;
class DrawObj;
class Layer;
class LayerRulesMgr;
class LocIter;
class MorvelSList;
class Net;
class SetObj;

// How the last circuit paste renames and merges: the pasted nets that keep their names (and
// join the board's nets of those names), the affixes of new net names and of designators with
// their positions (1 in front, 2 before the trailing number, 3 at the end), the designator
// step with its counter, and how the attributes of a kept net merge (1 overwrite, 2 keep, 3
// replace, 4 none).
struct CircuitPasteOptions {
    std::vector<std::string> keptNetNames;
    std::string netAffix;
    std::string refDesAffix;
    bool useNetAffix = false;
    bool useRefDesAffix = false;
    bool useRefDesStep = false;
    int32_t netAffixPosition = 3;
    int32_t refDesAffixPosition = 3;
    int32_t netMergeMode = 1;
    int32_t refDesStep = 0;
    int32_t refDesCounter = 0;
};

class SelectTool : public Tool {
public:
    // States of the input state machine.
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kDragging = 3;
    static constexpr int32_t kHandleDragging = 4;
    static constexpr int32_t kCopyDragging = 5;
    static constexpr int32_t kBand = 6;
    static constexpr int32_t kRefPointDragging = 7;
    static constexpr int32_t kPressed = 8;
    static constexpr int32_t kPasteWaiting = 10;
    static constexpr int32_t kRefPointWaiting = 11;
    static constexpr int32_t kPastePlacing = 12;
    static constexpr int32_t kRightReleaseOnly = 13;
    static constexpr int32_t kRepeatWaiting = 14;
    static constexpr int32_t kRepeatPlacing = 15;
    static constexpr int32_t kTextDialogOutside = 16;
    static constexpr int32_t kTextDialogInside = 17;
    static constexpr int32_t kLocatePlacing = 18;
    static constexpr int32_t kLocateWaiting = 19;

    // Prompts.
    static constexpr uint32_t kPromptIdle = 3030;
    static constexpr uint32_t kPromptPressed = 3031;
    static constexpr uint32_t kPromptBand = 3032;
    static constexpr uint32_t kPromptPasteWaiting = 3034;
    static constexpr uint32_t kPromptRefPoint = 3035;
    static constexpr uint32_t kPromptPressedFixed = 3036;
    static constexpr uint32_t kPromptLocate = 3208;

    // A press that moves this many device pixels in x or y becomes a drag.
    static constexpr int32_t kDragThreshold = 4;
    // Clearing or deleting this many objects with a frame shown invalidates the frame only.
    static constexpr int32_t kManyObjects = 200;
    // The cursor shape of the rubber band.
    static constexpr int32_t kBandCursorShape = 14;
    // The name table of the pasted nets.
    static constexpr uint32_t kPastedNetBuckets = 13;
    // The frame and the band: white, dotted.
    static constexpr plat::Colour kFrameColour = 0xFFFFFF;
    static constexpr int32_t kFramePenStyle = 2;

    // Settings: swap the add and item keys, double click opens properties, pick tolerance.
    static constexpr uint32_t kSwapKeysFlag = 7386;
    static constexpr uint32_t kDoubleClickFlag = 7387;
    static constexpr uint32_t kPickToleranceKey = 7390;

    SelectTool();
    ~SelectTool() override;

    // --- input (Tool's operations) ---
    bool OnMouseMove(const AppPoint& point, bool buttonDown, int32_t inside) override;
    bool OnLButtonDblClk(const AppPoint& point, bool inside) override;
    bool OnLButtonDown(const AppPoint& point, bool inside) override;
    bool OnLButtonUp(const AppPoint& point, bool inside) override;
    bool OnRButtonDown(const AppPoint& point, bool inside) override;
    bool OnRButtonUp(const AppPoint& point, bool inside) override;
    bool OnRButtonDblClk(const AppPoint& point, bool inside) override { return false; }
    bool Click(const AppPoint& point, bool flag) override { return false; }
    bool OnKeyDown(KeyInfo key) override { return false; }
    // Whether the view snaps input points to the grid, by state.
    bool WantsSnap() override;
    void OnViewDeactivate() override;
    void ShowPrompt() override;
    void Suspend() override;
    void Resume() override;

    // --- virtual operations the board's tool may replace ---
    // The pick of a click; with reset only, forgets the pick cycle and changes nothing else.
    virtual void Pick(const AppPoint& point, bool addKey, bool itemKey, bool reset);
    virtual bool DeselectAll(bool atPickPointOnly, bool thenResetPick, DrawObj** deselected);
    virtual bool AddToSelection(DrawObj* object, bool applyMask, DrawObj* owner);
    virtual void EndBlockSelect(const AppPoint& point);
    virtual void SelectAll();
    virtual void ShowSelectionStatus();
    virtual bool OnPopupCommand(int32_t id);
    virtual void Cancel();
    virtual bool BuildPopupMenu();
    virtual bool OnlyComponentsSelected() { return false; }
    // While the text properties dialog is open: the selected texts drawn as marked, or the
    // marks taken off (the dialog then draws its own copies again).
    virtual void MarkSelectedTexts();
    virtual void UnmarkSelectedTexts();
    // A drag of the selection starts or a placing drag follows the mouse: nothing moves here.
    virtual bool BeginDrag(const AppPoint& point, bool plain) { return true; }
    virtual void TrackPlacement(const AppPoint& point, bool flag) {}
    virtual bool DropFailed(const AppPoint& point, bool flag) { return true; }
    // Nets and highlighting; the board's tool provides them.
    virtual bool ShowNetInfo() = 0;
    virtual bool ModifyNet() = 0;
    virtual bool SelectNetObjects() = 0;
    virtual void SetNetColor() = 0;
    virtual void ClearNetColor() = 0;
    virtual bool SetSelectionHighlight(uint8_t colour);
    virtual bool HighlightComponents() { return false; }
    virtual bool UnhighlightComponents() { return false; }
    virtual bool CanAddToNet();
    virtual bool CanRemoveFromNet();
    virtual bool RemoveFromNet() { return false; }
    virtual bool AddToNet() { return false; }
    virtual bool Fix();
    virtual bool Unfix();
    virtual bool HighlightSelection();
    virtual bool UnhighlightSelection();
    virtual bool HighlightRoomComponents();
    virtual bool UnhighlightRoomComponents();
    virtual bool AlignSelection();

    // Clipboard, block files, deleting and editing.
    virtual bool Cut();
    virtual bool Copy();
    virtual bool Paste();
    virtual bool WriteSelectionBlock(int32_t kind);
    virtual bool ExportSelectionBlock(int32_t kind);
    virtual bool PasteFromFile(const std::string& fileName);
    virtual bool DeleteSelection();
    virtual bool Properties();
    virtual bool ApplyProperties(DrawObj* object, DrawObj* owner, DrawObj* edited,
                                 bool freeDimension);
    virtual bool IsOtherComponent(DrawObj* object, DrawObj* edited) { return false; }
    virtual bool ReplaceComponent(DrawObj* edited) { return false; }
    virtual bool ApplyToWires(DrawObj* object, DrawObj* edited) { return false; }

    // Moving the selection and placing floating objects (pasted or duplicated copies, which
    // the tool owns until they are placed); every move keeps the objects strictly inside the
    // workspace, a refused one shows message 5142.
    virtual bool BeginFloatingMove(const AppPoint& point);
    virtual void TrackFloatingMove(const AppPoint& point);
    virtual bool DropFloatingSelection(const AppPoint& point, bool rebuildRefPoint);
    virtual bool AbortFloatingMove(const AppPoint& point);
    // One floating object moved to the drop and put into the design; false when it is not
    // placed (the caller deletes it).
    virtual bool PlaceFloatingObject(DrawObj* object, const AppPoint& point,
                                     const AppPoint& offset, const AppRect& frameRect);
    // Throws the floating objects of a repeated paste away and waits for the next repeat.
    virtual void RestartRepeatPaste(const AppPoint& point);
    // Dragging the reference marker.
    virtual bool BeginRefPointDrag(const AppPoint& point);
    virtual void TrackRefPointDrag(const AppPoint& point);
    virtual bool EndRefPointDrag(const AppPoint& point);
    virtual bool CancelRefPointDrag(const AppPoint& point);
    // May catch the marker's point on an object while it is dragged; the base does not.
    virtual bool SnapRefPoint(AppPoint& point) { return false; }
    // The moving list holds one moved copy of each selected object, each selected with a
    // drag begun on it (an item's copy comes with the new owner that holds it); the copies
    // replace the selected objects in the design. BeginDrag makes no copies: without them
    // this is not called.
    virtual bool DropDraggedSelection(const AppPoint& point, bool inDesign, bool rebuildRefPoint);
    virtual bool RepeatPaste() { return false; }
    virtual void DiscardPaste() {}

    // --- what a viewer's own tool adds; the answers here are the shared tool's alone ---
    // The names the select-by-name dialog offers: the components' names.
    virtual void ListSelectableNames(std::vector<std::string>& names) { GetSelectableNames(names); }
    // Moves a dragged marker's point onto a connection of the selection; false leaves it to
    // the grid.
    virtual bool SnapToConnection(AppPoint& point) { return false; }
    // Copies of the selection in columns and rows, each put down by PlaceArrayCopy.
    virtual bool ArrayCopy(int32_t columns, int32_t rows, int32_t columnStep, int32_t rowStep) {
        return StepAndRepeat(columns, rows, columnStep, rowStep);
    }
    virtual bool PlaceArrayCopy(int32_t dx, int32_t dy) { return DuplicateAtOffset(dx, dy); }
    // Each object a move or a copy has put down.
    virtual void AfterDrop(DrawObj* object, bool flag) {}
    // The three steps of a paste: waiting for the paste point, putting the read objects down
    // at it, and forgetting what was read. Without a viewer's own reader the last two are
    // internal errors.
    virtual bool StartPaste(const AppPoint& point);
    virtual bool PasteObjects();
    virtual void EndPaste();
    // The point an object being placed hangs at the cursor by (internal error here).
    virtual void GetPlacePoint(AppPoint& point, DrawObj* object);
    // Whether the align command may run on the selection.
    virtual bool CanAlign() { return false; }

    // --- locating components by name ---
    // The upper-case names of the unfixed components, in the component table's order.
    virtual void GetSelectableNames(std::vector<std::string>& names);
    // The upper-case names of the selected components, symbols and parts, in selection order.
    void CollectSelectedNames(std::vector<std::string>& names) const;
    // The names dialog; the first chosen component is handed over for placing. False when the
    // user cancelled (the walk ends).
    virtual bool ChooseLocateNames();
    // The named component becomes the only selection, waiting to be placed; a name that no
    // longer names a component does nothing.
    virtual void LocateNamedObject(const std::string& name);
    virtual void ShowLocateStatus();
    // The point the object is placed by when it is located.
    virtual AppPoint GetPlacementPoint(DrawObj* object) const;
    const std::vector<std::string>& GetLocateNames() const { return locateNames_; }
    int32_t GetLocateIndex() const { return locateIndex_; }

    // --- circuit paste: the naming and merging of pasted nets ---
    // A circuit is read and its options chosen; the tool then waits for the presses that
    // place it (state 14). False when nothing was pasted. The viewers read no circuit.
    virtual bool PasteCircuitFromClipboard() { return false; }
    virtual bool PasteCircuitFromFile(const std::string& fileName) { return false; }
    // The pasted nets under their final names into the target set, but for those the
    // document leaves out.
    void CollectNets(SetMgr& target);
    // A renamed pasted net that the document does not create; the schematic keeps them all.
    virtual bool IsPastedNetRedundant(const Net& net) { return false; }
    // A pasted net that keeps its name though the paste options did not keep it (the
    // schematic's power nets); the board renames every one it did not keep.
    virtual bool KeepsPastedNetName(const Net& net) { return false; }
    // A name no board net, no net of the target and no kept name has; false (the name as it
    // was) when none could be made.
    bool MakeUniqueNetName(std::string& name, SetMgr& target);
    // The pasted nets into the board: pasted net index -> board net index.
    bool MergePastedNets(std::map<int32_t, int32_t>& indexMap);
    // The pasted net's attributes (and per-layer rules) into the board's net of its name by
    // the merge mode; the pasted net gives them up.
    void MergeNetAttributes(Net& pasted, Net& board);
    void MergeNetLayerAttributes(LayerRulesMgr& pasted, LayerRulesMgr& board);
    // Steps the last letter or digit with a carry to the left (A9 -> B0, Z -> AA); false for
    // a text longer than 4 characters, which stays.
    static bool IncrementAffix(std::string& text);
    void AdvanceRefDesAffix();
    void AdvanceNetAffix();
    // The board's net replacement that a merged pasted net takes; the base has no board.
    virtual bool ReplaceBoardNet(Net* existing, Net* replacement) { return false; }
    // The net a pasted net of an existing net's name merges into: here a new net of the same
    // index that replaces the existing one (ReplaceBoardNet); null when that fails. The
    // schematic merges into its net as it stands.
    virtual Net* NetToMergeInto(Net* existing);
    CircuitPasteOptions& GetPasteOptions() { return pasteOptions_; }
    SetMgr& GetPastedNets() { return pastedNets_; }
    BitArray& GetMergedNets() { return mergedNets_; }

    // The board's connections follow a turn of the moving objects (the type as RotateOrFlip's),
    // a component being prepared for its turn first. The base has no board.
    virtual void PrepareTurn(DrawObj* object, int32_t angle, bool flip) {}
    virtual void TurnMovingConnections(int32_t type, int32_t angle, const AppPoint& point) {}

    // What the board object manager does for the tool: batches, taking objects out of the
    // board and putting them (or their replacements) in. The base has none.
    virtual bool BeginBoardBatch();
    virtual void EndBoardBatch(bool undo);
    virtual bool RemoveFromBoard(DrawObj* object);
    virtual bool PutIntoBoard(DrawObj* object);
    virtual void RefreshBoard() {}
    // Around putting many objects into the board at once: the board may link them to their
    // nets together at the end.
    virtual void BeginPlacingMany() {}
    virtual void EndPlacingMany() {}
    // The design's transfers of the selection: 0 the clipboard, 1 a block file, 2 an export.
    // The viewers write neither and report success.
    virtual bool TransferSelection(int32_t transfer, int32_t kind) { return true; }
    // The objects of the clipboard or of a block file, new and owned by the caller, with the
    // origin and frame they were copied with; false when the transfer failed. The viewers
    // have no clipboard transport and no block reader.
    virtual bool ReadClipboardObjects(AppPoint& origin, AppRect& frame,
                                      std::vector<DrawObj*>& objects) {
        return false;
    }
    virtual bool ReadBlockObjects(const std::string& fileName, AppPoint& origin, AppRect& frame,
                                  std::vector<DrawObj*>& objects) {
        return false;
    }
    // Colours the named components (0 takes the colour off).
    virtual void HighlightNamedComponents(const std::vector<std::string>& names, uint8_t colour) {}

    // --- the selection ---
    // Frame, mixed kinds, transformable, reference point and status text; false when the
    // frame or the reference point cannot be made.
    bool UpdateSelectionFrame();
    // The union of the selected objects' bounds (the first object's as they are) and whether
    // they can all be turned, taken object by object in selection order.
    struct SelectionExtent {
        void Take(const DrawObj* object);
        const DrawObj* first = nullptr;
        GenRect box;
        bool transformable = true;
    };
    // The same with the extent already taken over the whole selection, by a walk that
    // touched every object anyway.
    bool UpdateSelectionFrame(const SelectionExtent& extent);
    // Union of the selected objects' bounds and the shown marker; false when none selected.
    bool GetSelectionBounds(GenRect& bounds) const;
    // Two device pixels around the point.
    void GetPickRect(const AppPoint& point, AppRect& rect) const;
    std::unique_ptr<AppPoint> ComputeReferencePoint();
    void SetAsideFixedObjects();
    void RestoreSetAsideObjects();
    bool HasSetAsideObjects() const { return !setAside_.IsEmpty(); }
    void RemoveFirstObjectHandles();
    // The caller has set the flag and drawn the object.
    bool Select(DrawObj* object, DrawObj* owner);
    bool Deselect(DrawObj* object);
    void ResetPickCycle();
    bool PostSelectionChanged(DrawObj* object);
    bool SelectNets(const std::vector<Net*>& nets);
    void RecomputeMixedKinds();
    bool HasOwner(DrawObj* object) const;
    // Copper pours by increasing area, equal areas in their former order.
    static void SortPoursByArea(std::vector<DrawObj*>& pours);

    // --- moving, rotating, copying and aligning ---
    // Rotates (0 by the configured increment, 1 by a quarter turn) or flips (2) the moving
    // objects about the reference point.
    virtual void RotateOrFlip(int32_t type);
    // One copy of each selected object moved by the offset; false when the user cancelled.
    bool DuplicateAtOffset(int32_t dx, int32_t dy);
    // Copies at (i * stepX, j * stepY) but (0, 0), in one batch.
    bool StepAndRepeat(int32_t countX, int32_t countY, int32_t stepX, int32_t stepY);
    // Step and repeat with the values of the duplicate dialog.
    bool Duplicate();
    // Lines the anchors of the selected objects up on the marker's y or x (spaced by the step
    // when distributing), or snaps each to the grid.
    virtual bool Align(bool alignY, bool alignX, bool distribute, int32_t step, bool snap);
    // Whether the frame grown by (count - 1) steps towards each step's sign lies strictly
    // inside the workspace; beeps when not.
    bool IsStepInsideWorkspace(int32_t countX, int32_t countY, int32_t stepX, int32_t stepY);
    void RestoreRefPointMarker();
    // The dimensions of the selected objects that a change would touch; false when the user
    // refused (ask) or the manager could not tell.
    bool CollectDimensionTargets(bool ask);
    void SelectAffectedDimensions();
    const SelectionList& GetMoving() const { return moving_; }

    // --- select all, highlighted and block selection ---
    void SelectHighlighted();
    bool BeginBlockSelect(const AppPoint& point);
    void TrackBlockSelect(const AppPoint& point);
    bool CancelBlockSelect(const AppPoint& point);
    void DecideDrag(const AppPoint& point);
    // Objects dragged in from elsewhere move with the mouse from the origin, as after a press
    // on the frame that moved: the mouse is captured for the current view. False unless idle.
    bool BeginSelectionDrag(const AppPoint& origin);

    // --- prompts and the smaller popup operations ---
    void ResetPrompt();
    void CancelAndResetPrompt();
    bool ExplodeSelection();
    void SetInfoPointKind(int32_t kind);
    bool SplitLine();
    bool JoinLines();
    int32_t EditVariantComponents();
    bool SelectNetsOfSelection();
    bool RunNetCommand();

    // --- macro records ---
    static void RecordPick(bool addKey);
    static void RecordBlockSelect(const AppPoint& diagonal);
    static void RecordDrop(const AppPoint& point, bool flag);
    static void RecordDelete();
    static void RecordExplode();
    static void RecordRotate(int32_t type);
    static void RecordDuplicate(int32_t countX, int32_t countY, int32_t stepX, int32_t stepY);
    static void RecordAlign(int32_t a, int32_t b, int32_t c, int32_t step, int32_t e);

    // --- state ---
    const SelectionList& GetSelection() const { return selection_; }
    int32_t GetSelectedCount() const { return selection_.GetCount(); }
    DragRect* GetFrame() const { return frame_.get(); }
    const AppPoint* GetReferencePoint() const { return referencePoint_.get(); }
    SelectRefPoint& GetReferenceMarker() { return referenceMarker_; }
    bool IsMixedKinds() const { return mixedKinds_ != 0; }
    bool IsTransformable() const { return transformable_ != 0; }
    bool IsIdleFlagSet() const { return idleFlag_ != 0; }
    bool IsButtonDown() const { return buttonDown_ != 0; }
    bool IsCapturing() const { return capturing_ != 0; }
    const AppPoint& GetPickPoint() const { return pickPoint_; }
    const AppPoint& GetDragOrigin() const { return dragOrigin_; }
    APopupMenu* GetPopupMenu() const { return popupMenu_.get(); }
    int32_t GetRotationSoFar() const { return rotationSoFar_; }
    // The add key (Ctrl) and the item key (Shift), swapped by setting 7386; held when down.
    static bool IsAddKeyDown();
    static bool IsItemKeyDown();
    // The pick tolerance (setting 7390, screen pixels) in world units of the current port.
    static int32_t PickToleranceWorld();

protected:
    // The wait cursor ends; a gesture that holds the mouse keeps it.
    void EndWait();
    // Capture the mouse for the current view and confine the cursor, then mark the press.
    void BeginCapture(const AppPoint& point);
    void ReleaseCapture(const AppPoint& point);
    // The frame goes: hidden when there is a port, the band cursor put back, deleted.
    void DropFrame();
    void RestoreBandCursor();
    // Before the selection changes: the frame hidden (drawn only when there is a port), the
    // band cursor put back and the reference point forgotten; the frame itself stays.
    void HideFrameForChange(APort* port);
    // The first object of the layer's iteration in block mode 0/1/2 (inside, outside, hit);
    // null for an unknown mode.
    static DrawObj* StartBlockQuery(LocIter& iter, const AppRect& band, int32_t mode);
    // Whether the block mask takes the object; sets its selected flag when it does.
    static bool TakeByBlockMask(DrawObj* object);
    // Closes the drawing bracket the rubber band opened.
    static void EndBandDrawing();
    // The pasted objects that still float are deleted and the paste's batch rolled back.
    void DiscardFloatingPaste();
    bool CanCopyItems() const;
    bool PasteObjects(bool fromClipboard, const std::string* fileName);
    // Hides the application cursor around a drawing of the object.
    static void DrawWithCursorHidden(DrawObj* object);
    // The kind's table subtype for the mixed-kinds rule; 6 for none.
    static int32_t TableSubtype(const DrawObj* object);
    // The tool's design: the current one.
    static Design* CurrentDesignOf();
    // Strictly inside the current design's workspace (no common edge).
    static bool InsideWorkspace(const AppRect& box);
    // Whether the selection frame moved by the offset stays inside the workspace.
    bool FrameFitsAt(const AppPoint& offset) const;
    static bool FrameOnlyDragging();
    // The displacement in the display unit on the status line (format 2049).
    void ShowDisplacement(const AppPoint& displacement);
    // The moving copies (with the owners made for them) are deleted.
    void DeleteMovingObjects();
    // The start of a drop at the point: the wait cursor, the frame hidden, the offset from the
    // drag origin; false, with message 5142 and the mouse let go, when the moved frame would
    // leave the workspace.
    bool BeginDrop(const AppPoint& point, AppPoint& offset);
    // The box takes the object's bounds, the first object's as they are.
    static void UniteBounds(AppRect& box, bool& first, const DrawObj* object);
    // The floating object's last step of the drag to the drop.
    void MoveFloatingObject(DrawObj* object, const AppPoint& point, const AppPoint& offset,
                            const AppRect& frameRect);
    // Base fields, point, snapped style and shown state.
    static void CopyMarker(const SelectRefPoint& from, SelectRefPoint& to);
    // The marker shown for a drag at the point with the snapped style.
    void ShowMarkerForDrag(const AppPoint& point, bool snapped);
    // The frame around the selected objects and the shown marker, drawn; none when nothing is
    // selected.
    void FrameSelection();
    // After the last selected object went: no reference point, frame or marker, no rotation.
    void ForgetEmptySelection(const AppPoint& point, const AppPoint& offset);
    void InvalidateObject(DrawObj* object) const;
    void InvalidateRect(const GenRect& rect) const;

    std::vector<std::string> locateNames_;
    int32_t locateIndex_ = 0;
    std::unique_ptr<APopupMenu> popupMenu_;
    SelectionList selection_;
    SelectionList moving_;
    SelectionList setAside_;
    AppPoint pickPoint_;
    AppPoint dragOrigin_;
    uint8_t buttonDown_ = 0;
    uint8_t capturing_ = 0;
    std::unique_ptr<DragRect> frame_;
    std::unique_ptr<AppPoint> referencePoint_;
    SelectRefPoint referenceMarker_;
    SelectRefPoint secondMarker_;
    SelectRefPoint savedMarker_;
    uint8_t mixedKinds_ = 0;
    int32_t rotationSoFar_ = 0;
    // Set whenever the tool returns to its idle prompt; the tool starts idle.
    uint8_t idleFlag_ = 1;
    int32_t savedCursorShape_ = 0;
    AppRect movingFrame_;
    uint8_t pasteToCurrentLayer_ = 0;
    int32_t movingCount_ = 0;
    uint8_t transformable_ = 0;
    uint8_t repeatPastePlaced_ = 0;
    // The saved marker holds a marker to put back after a drop.
    uint8_t markerSaved_ = 0;
    // The drop under way told the user once that a layer cannot take an object.
    bool layerRefusalShown_ = false;
    // A copy of the step and repeat under way was refused by the board.
    bool refusedCopies_ = false;

    // The last circuit paste: its objects and library components (the tool's until placed),
    // its nets under their indices in the circuit, where it was copied from and its extent.
    std::vector<std::unique_ptr<DrawObj>> pasteBuffer_;
    std::vector<std::unique_ptr<SetObj>> pasteComponents_;
    SetMgr pastedNets_;
    AppPoint pasteOrigin_;
    AppRect pasteFrame_;
    CircuitPasteOptions pasteOptions_;
    // The board nets this paste merged already.
    BitArray mergedNets_{0};
};

// The shared pick cycle of the tools that use the base pick: a click at the place of the
// previous press offers the next object under it. Tests reset it.
void ResetSharedPickCycle();
