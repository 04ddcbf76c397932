// A placed pattern (kind 19): a component footprint on the board owning its pads, graphic
// items and attributes through its current graphics, with its alternative graphics by name and
// by orientation, its placement (origin, rotation, side), the library component's index and the
// reference designator (attribute 14526) that names it. Records 151 and 17 with 149 and 150.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Pcb/objects/PatternGraphics.h"
#include "cmn/database/DrawObj.h"

class Attr;
class BitArray;
class Cmponent;
class PadVia;
class ReportWriter;
class StyleObj;

// The graphics of a pattern by name, in name order, with the map's own calls. Nearly every
// pattern holds one graphics, and boards hold patterns by the thousand, so they sit in one
// sorted list: a tree would add a node to each. Adding or erasing moves the entries after it.
class PatternGraphicsList {
public:
    using Entry = std::pair<std::string, std::unique_ptr<PatternGraphics>>;
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    iterator find(const std::string& name);
    const_iterator find(const std::string& name) const;
    size_t count(const std::string& name) const { return find(name) != end() ? 1 : 0; }
    // Takes the graphics; a name already held keeps its graphics and the new one is deleted.
    void emplace(const std::string& name, PatternGraphics* graphics);
    iterator erase(const_iterator at) { return entries.erase(at); }
    // The entry of the name, made empty when missing.
    std::unique_ptr<PatternGraphics>& operator[](const std::string& name);

private:
    std::vector<Entry> entries;
};

class Pattern : public DrawObj {
public:
    static constexpr uint8_t kRecordType = 151;
    static constexpr uint8_t kOldRecordType = 17;
    static constexpr uint8_t kOrientationRecord = 150;
    static constexpr int32_t kMaxName = 30;
    static constexpr int32_t kMaxPadNumber = 10000;
    static constexpr int16_t kTopSilk = 6;
    static constexpr int16_t kBotSilk = 7;

    explicit Pattern(int16_t componentIndex = 0);
    ~Pattern() override;

    // --- graphics ---
    // Takes ownership; refused (reported, deleted) when the name is invalid or in use.
    bool AddGraphics(PatternGraphics* graphics);
    PatternGraphics* FindGraphics(const std::string& name) const;
    // The caller owns the graphics; a current one goes back to its library frame first.
    PatternGraphics* RemoveGraphics(const std::string& name);
    int32_t GetGraphicsCount() const { return static_cast<int32_t>(graphics.size()); }
    void GetGraphicsNames(std::vector<std::string>& names) const;
    const PatternGraphicsList& AllGraphics() const { return graphics; }
    void EnsureCurrentGraphics();
    void SetCurrentGraphics(const std::string& name);
    PatternGraphics* GetCurrentGraphics() const { return currentGraphics; }
    std::string GetCurrentGraphicsName() const;
    void SetDefaultGraphicsName(const std::string& name);
    const std::string& GetDefaultGraphicsName() const { return defaultGraphicsName; }
    void SetOrientationGraphicsEnabled(uint8_t value) { useOrientationGraphics = value; }
    uint8_t GetOrientationGraphicsEnabled() const { return useOrientationGraphics; }
    bool SetOrientationGraphics(int32_t code, const std::string& name, bool check);
    std::string GetOrientationGraphicsName(int32_t code) const;
    std::string GetOrientationEntry(int32_t code) const;
    void RemoveOrientationEntry(int32_t code) {
        if (rare != nullptr) {
            rare->orientationMap.erase(code);
        }
    }
    const std::map<int32_t, std::string>& OrientationEntries() const {
        return Rare().orientationMap;
    }
    // 0..3 for 0, 90, 180, 270 degrees of the normalised angle, plus 4 when flipped; -1 else.
    static int32_t OrientationCode(int32_t angle, bool flipped);
    bool OrientationChangesGraphics(int32_t angle, bool isFlip) const;
    PatternGraphics* GetGraphicsForOrientation(int32_t angle, bool isFlip) const;
    void SelectGraphicsForOrientation(int32_t angle, int32_t side);

    // --- children of the current graphics ---
    const std::vector<PadVia*>& Pads() const;
    const std::vector<DrawObj*>& Items() const;
    std::vector<Attr*> Attrs() const;
    AttrMgr* GetAttrMgr() const;
    int32_t GetPadCount() const;
    int32_t GetItemCount() const;
    PadVia* GetPadAt(int32_t position) const;
    bool AddPad(PadVia* pad);
    bool AddItem(DrawObj* item);
    // Message 5545 and false for a name already there.
    bool AddAttr(Attr* attr);
    bool RemoveChild(DrawObj* child);
    void RemoveAttr(Attr* attr);
    Attr* TakeAttrByName(const char* name);
    // A copy of a loose object joins the pattern (text reader and library code).
    bool AddChildCopy(const DrawObj* child, int32_t& refPointCount, BitArray& padNumbers,
                      AppPoint& refPoint, bool showMessages);
    bool HasCompletePadNumbers() const;
    PadVia* FindPadByPinDes(const char* text) const;
    bool AnyPadHasNet() const;
    int32_t GetPadSide() const;
    bool AllPadsSurfaceMount() const;

    // --- names and attributes ---
    int GetName(char* buffer, int32_t size, int32_t flag = 0) const override;
    std::string GetNameString() const override;
    bool SetName(const char* text) override;
    int32_t GetPatternName(char* buffer, int32_t size) const;
    std::string GetPatternNameString() const { return patternName.value_or(std::string()); }
    // 31 characters or more are refused.
    bool SetPatternName(const char* text);
    // The name of the library pattern the definition came from, as a text design file gives
    // it; empty when none was given (the pattern name stands for it).
    const std::string& GetOriginalName() const { return Rare().originalName; }
    void SetOriginalName(std::string text) { MakeRare().originalName = std::move(text); }
    // A pattern fit to be a definition or to be placed: named, with a current graphics, and
    // every graphics with its pads numbered 1 to n and a reference designator attribute.
    bool Validate() const;
    // A pattern of a file of the older layout: the texts that stood for the designator, type
    // and value become those attributes.
    bool UpgradeOldFormat() { return ConvertSpecialTexts(); }
    std::optional<std::string> GetRefDes() const;
    std::optional<std::string> GetCompTypeAttr() const;
    std::optional<std::string> GetValueAttr() const;
    bool SetRefDesAttr(const char* text) { return SetSpecialAttrText(text, Attr14526); }
    bool SetCompTypeAttr(const char* text) { return SetSpecialAttrText(text, Attr14527); }
    bool SetValueAttr(const char* text) { return SetSpecialAttrText(text, Attr14528); }
    bool SetSpecialAttrText(const char* text, int32_t id);
    Attr* GetAttrById(int32_t id) const;
    Attr* FindTextById(int32_t id) const;
    Attr* FindAttr(const char* name) const;
    std::string GetAttributeText(const char* name) const override;
    bool PlaceAttrAtOrigin(int32_t id);
    // The board's library component of the index; null when there is none.
    Cmponent* GetComponent() const;
    void SetComponentIndex(int16_t index);
    int16_t GetComponentIndex() const { return componentIndex; }

    // --- copies, comparison, extents ---
    bool CopyTo(Pattern& target) const;
    DrawObj* Clone() const override;
    Pattern* CloneDetached() const;
    void MakeNameUnique() override;
    bool IsSameGeometry(Pattern* other);
    static bool GraphicsMatch(Pattern& first, Pattern& second, bool compareNets);
    static bool SharedGraphicsMatch(Pattern& first, Pattern& second);
    static bool OrientationEntriesMatch(const Pattern& first, const Pattern& second);
    void UpdateBounds() override;
    bool ContainsPoint(const AppPoint& point) const override;
    const AppPoint& GetOrigin() const { return origin; }
    void SetOrigin(const AppPoint& p) { origin = p; }
    int16_t GetRotation() const { return rotation; }
    // The board-side value: 0 top, 1 flipped, 2 varies.
    int32_t Side() const { return flipped; }
    void SetRotationField(int16_t value) { rotation = value; }
    int16_t GetOutlineLayer() const;
    AppRect GetOutlineRect() const;
    AppRect GetLayerOutlineRect(int32_t layer) const;
    AppRect GetPadsRect(int32_t layer) const;
    AppRect GetPlacementRect() const;
    bool TouchesRect(const AppRect& rect) const;
    // On the board when its placement box meets the board outline's polygon.
    void UpdateOnBoard();
    void ClearOnBoard() { onBoard = 0; }
    bool IsOnBoard() const { return onBoard != 0; }
    void SetOnBoard(bool on) { onBoard = on ? 1 : 0; }
    void AttachToNet() override;
    void DetachFromNet(int32_t record) override;
    void ClearChildNets();
    void CopyPadNets(PatternGraphics& from, PatternGraphics& to);

    // --- records and styles (Pattern2) ---
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // The placed pattern in the text design format (PATTERN): the definition it is placed
    // from, its designator, placement and current graphics with that graphics' attributes.
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin) override;
    // The library definition the placement is made from, as the pattern would lie unturned
    // at the origin: PATTERNDEF for a pattern of its default graphics only, else
    // PATTERNDEFEXTENDED with every graphics and the orientation assignments.
    bool WriteDefinitionAscii(ReportWriter* writer) const;
    // The definition the text form places this pattern from: one per pattern name.
    std::string GetDefinitionName() const;
    bool AddStyleRef(StyleObj* style);
    void ClearStyleRefs();
    // Deletes the styles a read left in the references, which no design took, and clears them.
    void FreeStyleRefs();
    bool CollectUsedStyles();
    bool AddStylesToDesign();
    bool PlaceStylesInSecondSets();
    bool ReleaseSecondSetStyles();
    void UpdateAttrsFromComponent();

    // --- clean-ups of readers and importers (PatternCleanup) ---
    // Every graphics takes the attribute's value, or a hidden copy on layer 6 at the origin.
    bool MergeAttrIntoAllGraphics(const Attr& attr);
    // A pattern of one graphics: its attribute of that name takes the value and the placement
    // (relative to the origin), else a copy as above.
    bool MergeAttrIntoSingleGraphics(const Attr& attr);
    // Texts of the older formats that stand for the designator, type or value become those
    // attributes, shown where the texts stood.
    bool ConvertSpecialTexts();
    // Drops items on layers the board lacks (and test points off the non-signal layers);
    // attributes there move to layer 6. True when something changed.
    bool PurgeMissingLayerItems();
    // Marks in the set the layers items or attributes use that the board lacks.
    void CollectMissingLayers(BitArray& missing) const;
    const std::vector<StyleObj*>& PadStyleRefs() const { return Rare().padStyles; }
    const std::vector<StyleObj*>& ViaStyleRefs() const { return Rare().viaStyles; }
    const std::vector<StyleObj*>& TextStyleRefs() const { return Rare().textStyles; }

    // --- placement, editing, drawing (Pattern2) ---
    bool UsesStyle(const StyleObj* style) const override;
    void ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle) override;
    bool FitsWithStyle(const StyleObj* style) const override;
    int8_t IsVisible() const override;
    void SelectIfMatching(const DrawObj* prototype) override;
    void SetSelected(bool selected) override;
    bool CanDeletePart(const DrawObj* part) const override;
    bool CanPickPart(const DrawObj* part) const override { return true; }
    bool CanCopyPart(const DrawObj* part) const override { return true; }
    bool CanEditPart(const DrawObj* part) const override;
    DrawObj* FindPartAt(const AppPoint& point, int32_t layer, int32_t n) override;
    uint8_t GetHighlightColor(int32_t descend) const override;
    void SetHighlightColor(uint8_t color) override;
    // The children's moving state; the pattern's own is the placement's and the edit's.
    void SetDragging(bool dragging) override;
    void SetChildrenMoving(bool moving);
    bool HitTestRect(const AppRect& rect) const override;
    void Draw(int32_t plain, int32_t color) override;
    // Passes of the board view: pads all (0), on the current layer (1) or not (2); graphic
    // items and attribute texts on the side away from the current layer (1) or on it (0).
    static constexpr int32_t kAllPads = 0;
    static constexpr int32_t kFarSidePass = 1;
    static constexpr int32_t kNearSidePass = 0;
    void DrawPads(int32_t pass, int32_t plain, int32_t color);
    void DrawMarks(int32_t pass, int32_t plain, int32_t color);
    void Erase() override;
    bool DrawsInFixedColour() const;
    // Placement of a new pattern.
    bool BeginDrag(const AppPoint& point) override;
    bool DragTo(const AppPoint& point) override;
    bool EndDrag(const AppPoint& point) override;
    // The edit protocol of placed patterns: begin, track, end and (CompleteMove) cancel.
    bool BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool CompleteMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool Translate(const AppPoint& offset, int32_t flag) override;
    bool Rotate(int32_t angle, const AppPoint* centre, int32_t flag) override;
    bool Rotate90(const AppPoint* centre, int32_t flag) override;
    bool Flip(const AppPoint* centre, int32_t flag) override;
    bool SetRotation(int32_t angle);
    void PlaceOrigin(const AppPoint& point);
    APopupMenu* GetPopupMenu() override;
    bool GetReferencePoint(AppPoint& point) const override;

    // --- the property sheet's template (PatternProps) ---
    // With a selection: a merged copy of the selected patterns, returned when the sheet is
    // confirmed; without: the environment's prototype pattern.
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t forPrototype) override;

    // --- parts on their own (PatternParts) ---
    // A copy in which the new part (when given) stands for the part; this pattern is unchanged.
    DrawObj* ReplacePart(DrawObj* part, DrawObj* newPart) override;
    // Attribute changes and removals go to the change records.
    void OnPartModified(DrawObj* part) override;
    void OnPartDeleted(DrawObj* part) override;
    // Without keepParts: free copies (pads named by their pins, attributes showing their names
    // in braces); with it, the parts themselves. Attributes on layer 0 stay out.
    bool Explode(MorvelSList** list, bool keepParts) override;
    bool ReadExchange() override;
    // The pads, then the items on copper layers and the vias and keepouts of layer 0.
    bool WriteExchange(int32_t flag, void* context) override;

    static constexpr int32_t Attr14526 = 14526;
    static constexpr int32_t Attr14527 = 14527;
    static constexpr int32_t Attr14528 = 14528;
    static constexpr int32_t Attr14535 = 14535;

private:
    // The colour to draw in; true when it is forced (plain, or the fixed-object colour).
    bool DrawColours(int32_t plain, int32_t colour, plat::Colour& drawn) const;
    // Items or attributes, taken as they are held (no copy per draw).
    template <typename Objects>
    static void DrawSideItems(const Objects& items, bool farSide, bool forced,
                              plat::Colour colour);
    static void MergeGraphicsInto(Pattern& merged, const std::vector<Pattern*>& others,
                                  const std::string& varies);
    bool MergeFieldsInto(Pattern& merged, const std::vector<DrawObj*>& others,
                         const std::string& varies, bool& netsDiffer) const;
    bool ReadNewForm(FileObj* stream);
    bool ReadOldForm(FileObj* stream);
    bool ReadStyleGroup(FileObj* stream, uint8_t type);
    void CompleteOldTypeAttr();
    // Extends the bounds by the rectangle, replacing an all-zero one.
    void ExtendBounds(const AppRect& rect);
    bool IsFlippedSide() const { return flipped != 0; }
    // Applies the edit step to every child: 0 track, 1 end, 2 cancel.
    void EditStep(int32_t step, const AppPoint& point, const AppPoint& offset,
                  const AppRect* rect);

    // What few patterns on a board hold: the styles listed while a pattern passes between a
    // library and a board, the graphics chosen by orientation, and the name a text file gave
    // as the original.
    struct RareFields {
        std::vector<StyleObj*> padStyles;
        std::vector<StyleObj*> viaStyles;
        std::vector<StyleObj*> textStyles;
        std::map<int32_t, std::string> orientationMap;
        std::string originalName;
    };
    // Empty lists while the pattern has none; MakeRare makes them on first use.
    const RareFields& Rare() const;
    RareFields& MakeRare();
    size_t StyleRefCount() const {
        const RareFields& listed = Rare();
        return listed.padStyles.size() + listed.viaStyles.size() + listed.textStyles.size();
    }

    // The index and rotation fill the drawing object's last word, and the rare fields live
    // apart: boards hold patterns by the thousand.
    int16_t componentIndex = 0;
    int16_t rotation = 0;
    AppPoint origin;
    uint8_t onBoard = 0;
    uint8_t useOrientationGraphics = 0;
    PatternGraphics* currentGraphics = nullptr;
    std::optional<std::string> patternName;
    PatternGraphicsList graphics;
    std::string defaultGraphicsName;
    std::unique_ptr<RareFields> rare;
};
