// The schematic's selection tool: the shared selection tool with the schematic's rules for its
// popup commands, the highlighting of nets and components, whole-net selection, snapping of a
// moved marker to pin ends, the names offered by name, and the schematic side of pasting,
// array copies (their nets' names counted up), component replacement and wire properties.
// The schematic design creates one with its managers, makes it current and deletes it.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cmn/geometry/AppPoint.h"
#include "cmn/select/SelTool.h"

class BusNet;
class CmpInst;
class DrawObj;
class EcoMgr;
class Net;
class SchNet;
class SchNetMgr;
class SheetMgr;
class Symbol;

class SchSelectTool : public SelectTool {
public:
    // Object kinds the tool tells apart.
    static constexpr int32_t kReferencePointKind = 16;
    static constexpr int32_t kSymbolKind = 35;
    static constexpr int32_t kPinKind = 39;
    static constexpr int32_t kJunctionKind = 41;
    static constexpr int32_t kBusEntryKind = 42;
    static constexpr int32_t kWireKind = 44;
    static constexpr int32_t kBusKind = 45;
    static constexpr int32_t kPortKind = 50;
    static constexpr int32_t kSheetRefTextKind = 60;

    // Messages.
    static constexpr uint32_t kNetNotCollected = 5139;
    static constexpr uint32_t kNoNetMessage = 5144;
    static constexpr uint32_t kSeveralNetsMessage = 5145;
    static constexpr uint32_t kNothingToPaste = 5147;
    static constexpr uint32_t kPasteSelectedNothing = 5148;
    static constexpr uint32_t kReplacementRefused = 5583;
    static constexpr uint32_t kReplacementOutside = 5549;
    static constexpr uint32_t kNetNameTooLong = 5659;
    // The report of replaced pins: its title and file texts, the question that shows it, and
    // its lines for a symbol that went, a pin on another net and a pin that went.
    static constexpr uint32_t kPinReportTitle = 3100;
    static constexpr uint32_t kPinReportFile = 3101;
    static constexpr uint32_t kPinReportQuestion = 3102;
    static constexpr uint32_t kPinReportSymbolGone = 3103;
    static constexpr uint32_t kPinReportOtherNet = 3104;
    static constexpr uint32_t kPinReportPinGone = 3105;

    // The longest net name an array copy may count up to, and the pending name's room.
    static constexpr int32_t kMaxCountedNetName = 30;
    static constexpr int32_t kPendingNetNameSize = 32;
    // Nets a circuit paste may mark.
    static constexpr int32_t kPastedNetBits = 32767;
    // Pasted component names stay within this many characters.
    static constexpr int32_t kMaxPastedComponentName = 29;

    SchSelectTool();
    ~SchSelectTool() override;

    // --- the shared table's entries, with the schematic's answers ---
    void ListSelectableNames(std::vector<std::string>& names) override;
    bool BuildPopupMenu() override;
    bool SnapToConnection(AppPoint& point) override;
    bool SnapRefPoint(AppPoint& point) override { return SnapToConnection(point); }
    bool BeginDrag(const AppPoint& point, bool moving) override;
    bool PlaceArrayCopy(int32_t dx, int32_t dy) override;
    bool ArrayCopy(int32_t columns, int32_t rows, int32_t columnStep, int32_t rowStep) override;
    void AfterDrop(DrawObj* object, bool flag) override;
    bool StartPaste(const AppPoint& point) override;
    bool IsOtherComponent(DrawObj* object, DrawObj* edited) override;
    bool ReplaceComponent(DrawObj* edited) override;
    bool ApplyToWires(DrawObj* object, DrawObj* edited) override;
    bool ShowNetInfo() override;
    // The edit-net dialog over the selection.
    bool ModifyNet() override;
    // Extends the selection to the whole nets of its objects.
    bool SelectNetObjects() override;
    // Popups 2198 and 2199 do nothing in a schematic.
    void SetNetColor() override {}
    void ClearNetColor() override {}
    using SelectTool::PasteObjects;
    bool PasteObjects() override;
    void EndPaste() override;
    void GetPlacePoint(AppPoint& point, DrawObj* object) override;
    bool RemoveFromNet() override;
    bool AddToNet() override;
    bool Properties() override;
    bool HighlightComponents() override;
    bool UnhighlightComponents() override;
    bool PasteCircuitFromClipboard() override;
    bool PasteCircuitFromFile(const std::string& fileName) override;
    // The read nets of the pasted power components keep their names; a kept net joins the
    // design's net of its name as it stands.
    bool KeepsPastedNetName(const Net& net) override;
    Net* NetToMergeInto(Net* existing) override { return existing; }
    bool OnPopupCommand(int32_t id) override;
    bool CanAlign() override;

    // --- the two entries the schematic adds ---
    // Copies of the read components under names that no design component and no other copy
    // has, stepped by the paste's numbering step; the caller owns the result.
    virtual bool RenumberPastedComponents(std::vector<CmpInst*>& result);
    // The sheet-reference texts of the selected sheet connectors' nets, rebuilt.
    virtual bool RefreshNetLabels();

    // The nets of the selected objects but buses take the colour; 0 takes it off.
    bool HighlightSelectionNets(uint8_t colour);

    // --- outside the table ---
    // The library file of the component chosen on the symbol property page.
    void SetReplaceLibrary(const char* path);
    void SetReplaceRequested(bool requested) { replaceRequested_ = requested; }
    bool IsReplaceRequested() const { return replaceRequested_; }
    const std::string& GetReplaceLibrary() const { return replaceLibrary_; }
    // The net name the next copied wire or port takes: its length, 0 when no array copy is
    // renaming; at most size - 1 characters into the buffer.
    int32_t GetPendingNetName(char* buffer, int32_t size) const;
    // Where the sheet-connector page's jump goes once the properties dialog is done.
    void SetPendingJump(bool pending, const AppPoint& point, int32_t sheet);
    // Collects the old component's symbols and builds those of the new one in their places;
    // false after message 5583 when one cannot be loaded or leaves the workspace.
    bool ReplaceComponentSymbols(CmpInst* oldComponent, const char* reference,
                                 CmpInst* newComponent, std::vector<Symbol*>& oldSymbols,
                                 std::vector<Symbol*>& newSymbols);

    // --- the naming rules, open for their callers and tests ---
    // Counts the name's trailing number up by the step until no net but, between power nets,
    // a power net has it; false after message 5659 when it would pass 30 characters.
    static bool CountUpNetName(SchNetMgr& nets, std::string& name, int32_t step,
                               bool sourceIsNotPower);
    // A component name no design component and no name given so far in this paste has, with
    // the extra text at its position (1 in front, 2 before the number, 3 after it).
    static bool MakePastedComponentName(SchNetMgr& nets, const std::string& name, bool useExtra,
                                        const std::string& extra, int32_t position,
                                        const std::vector<std::string>& given,
                                        std::string& result);

    // What a paste reader hands over: the objects, components, nets and bus nets read.
    void SetPasteContents(std::vector<std::unique_ptr<DrawObj>> objects,
                          std::vector<std::unique_ptr<CmpInst>> components,
                          std::vector<std::unique_ptr<SchNet>> nets,
                          std::vector<std::unique_ptr<BusNet>> busNets);
    void ClearPasteContents();
    // The paste-circuit dialog over what was read: confirmed, its options are the paste's and
    // the tool waits for the paste point; false when cancelled.
    bool RunPasteCircuitStep();
    CircuitPasteOptions& PasteOptions() { return pasteOptions_; }

    // The lines of the last replacement's pin report.
    const std::vector<std::string>& LastPinReport() const { return pinReport_; }

    // The tool's mode value (1 offers the line split on a schematic line's menu), which the
    // configure dialog carries as its selection-tool setting, and its bus naming mode with its
    // sub-option: copied buses take new names in mode 1, or in mode 0 with the sub-option 1.
    int32_t GetModeValue() const { return modeValue_; }
    void SetModeValue(int32_t value) { modeValue_ = value; }
    void SetBusNaming(int32_t mode, int32_t subOption) {
        busNamingMode_ = mode;
        busNamingSubOption_ = subOption;
    }
    bool NamesBusCopies() const {
        return busNamingMode_ == 1 || (busNamingMode_ == 0 && busNamingSubOption_ == 1);
    }

    bool IsNetRenaming() const { return netRenaming_ != 0; }
    const char* PendingNetName() const { return pendingNetName_; }
    // Test access to the renaming set-up of an array copy.
    bool PrepareNetRenaming(bool fromArrayCopy);
    void ClearNetRenaming();

private:
    int32_t modeValue_ = 0;
    int32_t busNamingMode_ = 0;
    int32_t busNamingSubOption_ = 0;

    static SheetMgr* CurrentSheets();
    static int16_t CurrentSheetNumber();
    bool SetComponentHighlight(bool on);
    // The clipboard (no file name) or the block file read into the paste lists.
    bool ReadPasteSource(const std::string* fileName);
    bool ReadCircuit(const std::string* fileName);
    // The pin report of a replacement: each old symbol's name, sheet and pins with their nets.
    struct ReplacedSymbol {
        std::string name;
        int32_t sheet = 0;
        std::vector<std::pair<std::string, int32_t>> pins;
    };
    void WritePinReport(const std::vector<ReplacedSymbol>& records, const std::string& libraryName);
    // One component of a replacement: the old one, the loaded one while it stands in the
    // netlist under a temporary reference, and the range of its symbols among the new ones.
    struct Replacement {
        CmpInst* old = nullptr;
        CmpInst* loaded = nullptr;
        std::string reference;
        size_t firstSymbol = 0;
        size_t endSymbol = 0;
    };
    // The selection emptied; the ids of its symbols' components, each once, as texts.
    std::set<std::string> ReleaseSelectionComponents();
    // Each old symbol noted for the pin report and taken out of the design.
    std::vector<ReplacedSymbol> RemoveReplacedSymbols(SchNetMgr& nets,
                                                      const std::vector<Symbol*>& oldSymbols);
    // Each old component swapped for a copy of its loaded one under the old reference, and the
    // replacement recorded; false when a step is refused.
    bool SwapInReplacements(SchNetMgr& nets, EcoMgr* eco, bool recordingWas,
                            std::vector<Replacement>& replacements,
                            std::vector<Symbol*>& newSymbols, const std::string& newLibraryName,
                            bool setValue);
    // The new symbols named after their components and filed; those on the current sheet
    // selected.
    void FileReplacementSymbols(SchNetMgr& nets, std::vector<Symbol*>& newSymbols);
    // Read net or bus net index -> the design's.
    using IndexMap = std::unordered_map<int32_t, int32_t>;
    bool AddPastedObject(DrawObj* object, const IndexMap& netMap, const IndexMap& busMap);
    // The read nets that the pasted power symbols' pins and the read components' hidden power
    // pins are on: they keep their names, so the power connections stay what they were.
    void NotePastedPowerNets();
    // Each read bus net: the design's of its name, else a new one at the table's end.
    bool MapPastedBusNets(SchNetMgr& nets, IndexMap& busMap);
    // New components from the read ones under names of their own (stepped when the paste
    // renumbers), each with a free id; the working list's symbols follow them.
    bool DerivePastedComponents(SchNetMgr& nets, std::vector<std::unique_ptr<DrawObj>>& working,
                                std::vector<std::unique_ptr<CmpInst>>& made);

    SetMgr pastedBusNets_;
    std::unordered_set<int32_t> pastedPowerNets_;
    BitArray pastedNetIds_{0};
    std::vector<std::string> pasteNames_;
    std::vector<std::string> pinReport_;
    uint8_t netRenaming_ = 0;
    uint8_t sourceNotPower_ = 0;
    char pendingNetName_[kPendingNetNameSize] = {};
    std::string replaceLibrary_;
    uint8_t replaceRequested_ = 0;
    uint8_t jumpPending_ = 0;
    AppPoint jumpPoint_;
    int32_t jumpSheet_ = 0;
};
