// The board's layer manager: the twelve fixed layers and the user layers by number, the stack
// order (the position of each layer in the board's cross-section, top first), the mirror pairs
// that a flip swaps, the stack-up list, the layer sets, and the layers section of the board
// file.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Pcb/layers/LayerSet.h"
#include "Pcb/layers/StackupEntry.h"
#include "cmn/database/LayerMgr.h"

class Design;
class DrawObj;
class PcbLayer;

class PcbLayerMgr : public LayerMgr {
public:
    // Layer numbers with a fixed meaning.
    static constexpr int32_t kMultiLayer = 0;  // holds every pad, via and pattern
    static constexpr int32_t kTop = 1;
    static constexpr int32_t kBottom = 2;
    static constexpr int32_t kBoard = 3;
    static constexpr int32_t kTopMask = 4;
    static constexpr int32_t kBottomMask = 5;
    static constexpr int32_t kTopSilk = 6;
    static constexpr int32_t kBottomSilk = 7;
    static constexpr int32_t kTopPaste = 8;
    static constexpr int32_t kBottomPaste = 9;
    static constexpr int32_t kTopAssy = 10;
    static constexpr int32_t kBottomAssy = 11;
    static constexpr int32_t kFixedLayerCount = 12;

    // Records of the layers section.
    static constexpr uint8_t kHeaderRecord = 26;
    static constexpr uint8_t kPositionsRecord = 83;
    static constexpr uint8_t kPairsRecord = 167;

    // Refusals of AddLayer (message ids).
    static constexpr int32_t kErrorParenthesis = 5501;
    static constexpr int32_t kErrorDuplicateName = 5511;
    static constexpr int32_t kErrorDuplicateNumber = 5519;

    // Built-in layer set rows.
    static constexpr int32_t kSetAll = 0;
    static constexpr int32_t kSetSignal = 1;
    static constexpr int32_t kSetPlane = 2;
    static constexpr int32_t kSetNonSignal = 3;

    // Makes the fixed layers over the design's work area (the current design's without one).
    explicit PcbLayerMgr(const Design* owner = nullptr);
    ~PcbLayerMgr() override;

    // The message id of the last refusal of AddLayer; 0 after a success. Process-wide.
    static int32_t GetLastLayerError();

    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // 0 is refused; otherwise an existing layer 1 to 999.
    bool SetCurrentLayer(int32_t number, int32_t unused = 0) override;
    bool IsSignalLayer(int32_t number) override;
    Layer* GetLayer(int32_t number) override;

    // --- lookups ---
    PcbLayer* GetPcbLayer(int32_t number) const;
    PcbLayer* FindByName(const std::string& name) const;
    PcbLayer* GetCurrentPcbLayer();
    // 0 signal, 1 plane, 2 non-signal; -1 when no layer has the number.
    int32_t GetLayerType(int32_t number) const;
    int32_t GetMaxPosition() const { return maxPosition_; }
    // -1 when no layer has the number.
    int32_t PositionOf(int32_t number) const;
    int32_t NumberAtPosition(int32_t position) const;
    PcbLayer* LayerAtPosition(int32_t position) const;
    // The stack position stored for a layer number (negative without a layer), and the layer
    // at a stack position (null when none).
    int32_t NumberAt(int32_t number) const { return PositionOf(number); }
    PcbLayer* FindByNumber(int32_t position) const { return LayerAtPosition(position); }
    // Positions 1 to the highest, top first.
    std::vector<std::string> GetLayerNamesInOrder() const;
    void GetCopperLayerNames(std::vector<std::string>& out) const;
    // The paired layer of the other side, or the number itself.
    int32_t GetMirrorLayer(int32_t number) const;
    // Whether an enabled layer of the type other than the numbered one exists (the multi-layer
    // does not count).
    bool IsTypeUsedElsewhere(int32_t type, int32_t number) const;
    bool IsLayerAllowedForTool(int32_t number);
    bool IsLayerAllowedForToolByName(const std::string& name);
    bool SetCurrentLayerByName(const std::string& name);

    // --- changes ---
    // Takes a set-up user layer (number above 11): refused with 5501 for a name with a
    // parenthesis, 5511 for a name in use ignoring case, 5519 for a number in use; the caller
    // keeps a refused layer.
    bool AddLayer(PcbLayer* layer);
    // Takes the layer's objects off their nets and deletes them with the layer.
    bool RemoveLayer(int32_t number);
    bool MoveLayerOneStep(int32_t number, bool up);
    bool MoveLayerToPosition(int32_t number, int32_t position);
    void SetLayerPair(int32_t a, int32_t b);
    void RemovePair(int32_t a, int32_t b);
    void UnpairLayer(int32_t a);
    // The older text board format's layers: every user layer goes, then 12 to 19 (signal,
    // named by strings 8534 to 8541) and 20 (non-signal, string 8542) are made.
    bool ResetForOlderTextImport();
    // Non-signal placeholder layers "MissingLayer%d" for numbers objects use.
    bool AddMissingLayers(const std::set<int32_t>& numbers);
    // Empties every layer (deleting the objects), enables every layer, makes Top current.
    bool ClearLayers();
    // Deletes every layer's objects; the layers and their settings stay.
    bool ClearAllObjects();
    void ClearPlaneNet(int32_t netIndex);
    // 0 filed; 1 the index is busy; 2 no layer or no index.
    int32_t AddObject(DrawObj* obj);
    // 0 removed; 1 busy; 2 no layer or no index; 3 not found.
    int32_t RemoveObject(DrawObj* obj);

    // --- stack-up list ---
    int32_t StackupEntryCount() const { return static_cast<int32_t>(stackup_.size()); }
    int32_t CountShownEntries() const;
    StackupEntry GetStackupEntry(int32_t index) const;
    bool HasStackupEntry(const std::string& name) const;
    void AppendStackupEntry(const StackupEntry& entry);
    void InsertStackupEntriesForNames(const std::vector<std::string>& names);
    void RenameStackupEntry(int32_t index, const std::string& name);
    void RemoveStackupEntry(const std::string& name);
    void SetStackupMaterial(int32_t index, const std::string& text);
    void SetStackupThickness(int32_t index, const std::string& text);
    void SetStackupDielectric(int32_t index, const std::string& text);
    void SetStackupShown(int32_t index, bool shown);
    bool MoveStackupEntry(int32_t index, bool up);
    // One entry per copper layer in stack order, with empty texts.
    void RebuildStackupList();
    void ReplaceStackupList(const std::vector<StackupEntry>& list);

    // --- layer sets ---
    int32_t GetLayerSetCount() const { return static_cast<int32_t>(sets_.size()); }
    bool AddLayerSet(const std::string& name);
    bool RemoveLayerSet(int32_t row);
    int32_t IndexOfSet(const std::string& name) const;
    std::string GetSetName(int32_t row) const;
    int16_t GetSetCurrentLayer(int32_t row) const;
    bool SetSetCurrentLayer(int32_t row, int32_t number);
    int32_t IndexOfLayerInSet(int32_t row, int32_t number) const;
    int32_t GetSetLayer(int32_t row, int32_t index) const;
    bool GetLayerSetLayers(int32_t row, std::vector<int16_t>& out) const;
    bool AddLayerToSet(int32_t row, int32_t number);
    bool RemoveLayerFromSet(int32_t row, int32_t number);
    void RemoveLayerFromAllSets(int32_t number);
    int32_t GetCurrentSet() const { return currentSet_; }
    void SetCurrentSet(int32_t row);
    // Enables the set's layers only and makes its current layer current.
    bool ApplyLayerSet(int32_t row);
    // A set from the text design format, as one text "name,current,member,..." (commas or
    // line feeds between the fields) or as a list of texts.
    bool AddLayerSetFromText(const std::string& text);
    bool AddLayerSetFromTexts(const std::vector<std::string>& texts);

private:
    bool InitFixedLayers();
    void ResetStackPositions();
    void ResetMirrorPairs();
    // Recomputes the layer at each position and the highest position.
    void RebuildPositionIndex();
    void InsertIntoStack(int32_t number);
    void RemoveFromStack(int32_t number);
    // The layer's number into the lookup table and the list, kept in number order.
    void InsertLayer(PcbLayer* layer);
    void DeleteAllLayers();
    void CreateBuiltInSets();
    bool AddToTypeSets(const PcbLayer& layer);
    bool ValidRow(int32_t row) const;
    bool SwapPositions(int32_t a, int32_t b);

    bool ReadPositions(FileObj* stream, bool* given);
    bool ReadPairs(FileObj* stream, std::vector<std::pair<int32_t, int32_t>>& pairs);
    bool ReadStackupRecords(FileObj* stream);
    bool ReadLayerSets(FileObj* stream);
    bool ReadLayers(FileObj* stream, bool positionsGiven);
    // What the layer list read must hold: the fixed layers, a current layer, sets and pairs
    // naming layers that exist, one position per layer.
    bool SettleAfterRead(const std::vector<std::pair<int32_t, int32_t>>& pairs);
    bool WriteSets(FileObj* stream) const;
    bool WriteStackup(FileObj* stream) const;

    std::array<PcbLayer*, kMaxLayers> byNumber_{};
    std::array<int16_t, kMaxLayers> positionOf_{};
    std::array<PcbLayer*, kMaxLayers> atPosition_{};
    std::array<int16_t, kMaxLayers> mirror_{};
    int32_t maxPosition_ = 0;
    std::vector<StackupEntry> stackup_;
    std::vector<LayerSet> sets_;
    int32_t currentSet_ = 0;
};
