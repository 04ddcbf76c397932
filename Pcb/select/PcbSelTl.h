// The selection tool of the board view: the shared tool's state machine and selection with the
// board's pick rules (the current-layer option, the sides of components, the selection mask,
// the picker of overlapping objects and the walk of repeated clicks), the board's status line,
// and the operations on the nets and highlights of the selection. One belongs to each board
// design; panels and dialogs also make short-lived ones for a single operation.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/select/PickObject.h"
#include "cmn/select/SelTool.h"

class Cmponent;
class Pattern;
class PcbDesign;
class PcbNet;
class StyleObj;

class PcbSelectTool : public SelectTool {
public:
    // Prompts while the picker is open, without and with the add key.
    static constexpr uint32_t kPromptPicker = 3559;
    static constexpr uint32_t kPromptPickerAdd = 3560;
    // A block selection of more objects than this posts one event without object.
    static constexpr int32_t kManyBlockObjects = 20;
    // The popup command the board tool ignores.
    static constexpr int32_t kIgnoredPopupCommand = 14586;

    PcbSelectTool();
    ~PcbSelectTool() override;

    void Pick(const AppPoint& point, bool addKey, bool itemKey, bool reset) override;
    bool DeselectAll(bool atCursorOnly, bool thenResetPick, DrawObj** deselected) override;
    void EndBlockSelect(const AppPoint& point) override;
    bool OnlyComponentsSelected() override;
    void ShowSelectionStatus() override;
    bool OnPopupCommand(int32_t id) override;
    bool Fix() override;
    bool Unfix() override;
    void Cancel() override;

    // --- moving and placing on the board ---
    bool PlaceFloatingObject(DrawObj* object, const AppPoint& point, const AppPoint& offset,
                             const AppRect& frameRect) override;
    bool DropFloatingSelection(const AppPoint& point, bool rebuildRefPoint) override;
    // Catches the marker on the nearest pad, via or reference point of a selected object
    // under the point.
    bool SnapRefPoint(AppPoint& point) override;
    // The point a located component is placed by: its origin.
    AppPoint GetPlacementPoint(DrawObj* component) const override;
    // Components dropped in from a panel start moving from the point.
    bool BeginDragAt(const AppPoint& point);
    // A drag that ends in a drop (the locate's, a command's) takes one moving copy of each
    // selected object, a move begun on it; an item's copy comes in a copy of its owner. The
    // drop moves them by its offset from the pick point. A drag of the mouse moves nothing
    // and takes none.
    bool BeginDrag(const AppPoint& point, bool plain) override;
    bool DropDraggedSelection(const AppPoint& point, bool inDesign, bool rebuildRefPoint) override;
    bool DeleteSelection() override;
    void PrepareTurn(DrawObj* object, int32_t angle, bool flip) override;
    void TurnMovingConnections(int32_t type, int32_t angle, const AppPoint& point) override;

    // --- orientation and swap of components ---
    // Kind 0 top side, 1 bottom side, 2 to 5 the rotations 0, 90, 180 and 270 degrees.
    void OrientComponents(int32_t kind);
    // The component as a clone at the target origin on the side (0 top); the clone now in
    // the board, or null (message 5142) when it would leave the workspace.
    Pattern* MoveComponentTo(Pattern* component, const AppPoint& target, int32_t side);
    void SwapComponents();
    void RotateOrFlip(int32_t type) override;
    bool Align(bool alignY, bool alignX, bool distribute, int32_t step, bool snap) override;

    // --- replacing components and applying properties ---
    // The library component the pattern page loaded; the tool owns it.
    void SetReplacementComponent(Cmponent* component);
    bool IsOtherComponent(DrawObj* object, DrawObj* edited) override;
    bool ReplaceComponent(DrawObj* edited) override;
    bool CarryOverAttributes(Pattern* replacement, Pattern* replaced);
    static bool PatternDiffers(const Pattern* placed, const Pattern* edited);
    bool ApplyProperties(DrawObj* object, DrawObj* owner, DrawObj* edited,
                         bool freeDimension) override;

    // --- circuit paste ---
    bool PasteCircuitFromClipboard() override;
    bool PasteCircuitFromFile(const std::string& fileName) override;
    bool RepeatPaste() override;
    void DiscardPaste() override;
    bool ReplaceBoardNet(Net* existing, Net* replacement) override;
    // The names that the circuit's net records mark, and the pasted nets named by hand (not
    // of the form NET00000) that are not marked.
    std::vector<std::string> CollectMarkedNetNames(const BitArray& marked);
    std::vector<std::string> CollectUserNetNames(const std::vector<std::string>& marked);
    // Pads and vias without a shape on the board's layers, and objects on a layer the board
    // lacks, leave the buffer (pictures, stack-up diagrams and details stay).
    static void DropUnholdableObjects(std::vector<std::unique_ptr<DrawObj>>& buffer);
    // A copy of every object of the paste buffer, components renamed; false when a name
    // could not be made (the copies are deleted).
    bool ClonePasteBuffer(std::vector<std::unique_ptr<DrawObj>>& copies);
    bool ClonePasteBufferStepped(std::vector<std::unique_ptr<DrawObj>>& copies);
    // The designator made free of the board's components and of the used names (without
    // regard to case), with the designator affix where the options say; false when no free
    // name was found within the rounds.
    bool MakeUniqueRefDes(std::string& name, const std::vector<std::string>& used,
                          int32_t rounds = kRefDesRounds);
    // The copies join the selection, unfixed, on the board nets the map gives.
    void AddPastedObjects(std::vector<std::unique_ptr<DrawObj>>& copies,
                          const std::map<int32_t, int32_t>& indexMap);
    // The renamed pasted net would carry fewer than two pads of the buffer, and no board net
    // of its name has two nodes.
    bool IsPastedNetRedundant(const Net& net) override;
    static constexpr int32_t kRefDesRounds = 100000;

    // --- the clipboard ---
    bool TransferSelection(int32_t transfer, int32_t kind) override;
    bool ReadClipboardObjects(AppPoint& origin, AppRect& frame,
                              std::vector<DrawObj*>& objects) override;

    // The current-layer pick option's test.
    static bool PassesLayerRule(const DrawObj* object);
    // The object when the mask and the layer rule let a single pick take it; null otherwise.
    // The test leaves the object's selected flag as it was.
    static DrawObj* FilterPick(DrawObj* object);
    // The layer an object counts as lying on: a component on its side's copper layer.
    static int32_t EffectiveLayer(const DrawObj* object);
    // The status line of the selection, as ShowSelectionStatus shows it.
    std::string SelectionStatusText();

    // Nets and highlighting of the selection.
    bool ShowNetInfo() override;
    bool ModifyNet() override;
    bool SelectNetObjects() override;
    void SetNetColor() override;
    void ClearNetColor() override;
    bool SetSelectionHighlight(uint8_t colour) override;
    bool HighlightComponents() override;
    bool UnhighlightComponents() override;
    bool RemoveFromNet() override;
    bool AddToNet() override;
    bool CanAddToNet() override;
    bool CanRemoveFromNet() override;
    void HighlightNamedComponents(const std::vector<std::string>& names, uint8_t colour) override;

    // The board's object manager takes objects out and puts them in, with undo records.
    bool RemoveFromBoard(DrawObj* object) override;
    bool PutIntoBoard(DrawObj* object) override;
    void RefreshBoard() override;
    void BeginPlacingMany() override;
    void EndPlacingMany() override;

    // The candidates of a popup pick at the point, in layer position order, and the row of
    // the picker to preselect (-1 for none).
    std::vector<PickObject> CollectCandidates(const AppRect& pickRect, bool addKey,
                                              DrawObj* remembered, int32_t& initialRow);

    // The picker; tests may replace how it runs. Answers whether the user confirmed, the
    // candidate chosen (single mode) and the candidates' checked bytes (multi mode).
    using PickerRunner = bool (*)(std::vector<PickObject>& candidates, bool multi, int32_t& index);
    static PickerRunner SetPickerRunner(PickerRunner runner);

private:
    // The circuit read into the paste buffer; the style list and the marked nets for the
    // dialog. The read's answer, 1 on success.
    using CircuitReader = int32_t (*)(PcbDesign& design, const std::string& fileName,
                                      AppPoint& origin, AppRect& frame,
                                      std::vector<std::unique_ptr<DrawObj>>& buffer,
                                      std::vector<std::unique_ptr<StyleObj>>& styles,
                                      std::vector<std::unique_ptr<SetObj>>& components,
                                      std::vector<std::unique_ptr<PcbNet>>& nets,
                                      BitArray& marked);
    bool PasteCircuit(CircuitReader read, const std::string& fileName);
    bool RunPasteCircuitDialog(std::vector<std::unique_ptr<StyleObj>>& styles,
                               const BitArray& marked);
    // Everything a paste read goes; the pasted nets are emptied.
    void ForgetPastedCircuit();
    void PopupPick(bool addKey);
    void CyclePick(bool addKey, bool itemKey);
    // The first half of a pick with the add key: the frame and handles go, the selection stays.
    void ClearFrameKeepSelection();
    void SelectPicked(DrawObj* object, DrawObj* owner);
    void DeselectPicked(DrawObj* object);
    bool HighlightComponentsOfSelection(bool on);
    bool ReplaceNetOfObjects(int32_t netIndex, bool intoSelectionDirectly);
    // The component placement areas after a change of the components shown.
    void RefreshPlacementAreas();
    // Message 19088, once per placement.
    void RefuseLayer();

    std::unique_ptr<Cmponent> pendingReplacement_;
};

// The board pick's cycle over repeated clicks; tests reset it.
void ResetBoardPickCycle();
