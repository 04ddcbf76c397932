// A placed part of a component on a sheet (kind 35, record 28): the body drawn from a library
// symbol (lines, arcs, polygons, texts, IEEE marks, fields, cross references), the pins that
// join it to nets and the attributes that name it; with its record, geometry, drawing,
// transforms, copies, comparisons and property templates.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cmn/database/DrawObj.h"
#include "cmn/text/OptionalText.h"

class Attr;
class AttrMgr;
class BitArray;
class CmpInst;
class Pin;
class TextStyle;

class Symbol : public DrawObj {
public:
    static constexpr uint8_t kRecordType = 28;
    static constexpr int32_t kMaxSymbolName = 30;
    static constexpr int32_t kMaxPinNumber = 10000;
    // The byte older files kept the part number in; always written as 48.
    static constexpr uint8_t kOldPartByte = 48;

    // Component types of the instance.
    static constexpr int32_t kNormal = 0;
    static constexpr int32_t kPower = 1;
    static constexpr int32_t kSheetConnector = 2;
    static constexpr int32_t kModule = 3;
    static constexpr int32_t kLink = 4;

    // Messages.
    static constexpr uint32_t kPinNumberTooLarge = 5513;
    static constexpr uint32_t kPinNumberRepeated = 5514;
    static constexpr uint32_t kChildNotAdded = 5515;
    static constexpr uint32_t kAttributeRepeated = 5516;
    static constexpr uint32_t kSecondRefPoint = 5517;
    static constexpr uint32_t kKindNotInSymbol = 5518;
    static constexpr uint32_t kPinNumbersNotDense = 5519;
    static constexpr uint32_t kComponentNotMade = 5115;

    explicit Symbol(int32_t componentId = 0);
    ~Symbol() override;
    Symbol(const Symbol&) = delete;
    Symbol& operator=(const Symbol&) = delete;

    // --- children ---
    bool AddPin(Pin* pin);
    bool AddGraphic(DrawObj* child);
    bool AddAttribute(Attr* attr);
    // Out of the graphics, not deleted.
    bool RemoveGraphic(DrawObj* child);
    void RemoveCrossReferences();
    // One object of a library definition, by its kind; the first reference point's place goes
    // to origin. False for a refused object.
    bool AddDefinitionObject(const DrawObj* obj, int32_t& refPointCount, BitArray& usedPinNumbers,
                             AppPoint& origin, bool report);
    bool CheckPinNumbers(const BitArray& usedPinNumbers, bool report) const;
    bool CollectTextStyles();
    const std::vector<Pin*>& Pins() const { return pins; }
    const std::vector<DrawObj*>& Graphics() const { return graphics; }
    bool HasPinArray() const { return hasPinArray; }
    bool HasGraphicArray() const { return hasGraphicArray; }
    int32_t IndexOfPin(const Pin* pin) const;
    // The travelling styles, the symbol's until the design takes them.
    const std::vector<std::unique_ptr<TextStyle>>& TextStyles() const;

    // --- attributes ---
    AttrMgr* GetAttributes() const { return attributes.get(); }
    Attr* FindAttribute(uint32_t id) const;
    Attr* FindAttributeByName(const char* name) const;
    Attr* RemoveAttributeByName(const char* name);
    std::optional<std::string> GetAttributeValue(uint32_t id) const;
    std::optional<std::string> GetRefDes() const;
    std::optional<std::string> GetTypeName() const;
    std::optional<std::string> GetValue() const;
    // True when the attribute was made, false when an existing one took the text.
    bool SetTypeName(const char* text);
    bool SetValue(const char* text);
    bool SetRefDes(const char* text);
    bool PlaceAttributeAtOrigin(uint32_t id);
    bool EnsureConnectorValue();

    // --- name and component ---
    int GetName(char* buffer, int32_t size, int32_t raw) const override;
    bool SetName(const char* text) override;
    int32_t GetSymbolName(char* buffer, int32_t size) const;
    std::string GetSymbolNameString() const { return std::string(*symbolName); }
    bool SetSymbolName(const char* text);
    int32_t GetComponentId() const { return componentId; }
    void SetComponentId(int32_t id);
    // Changes whenever any symbol may have taken another component id, so that what is kept
    // by component id knows when to look again.
    static uint64_t ComponentIdChanges();
    static void NoteComponentIdChange();
    int32_t GetPartNumber() const { return partNumber; }
    void SetPartNumber(int32_t n);
    int32_t GetAlternate() const { return alternate; }
    void SetAlternate(int32_t a) { alternate = a; }
    int32_t GetRotation() const { return rotation; }
    const AppPoint& GetOrigin() const { return origin; }
    void SetOrigin(const AppPoint& p) { origin = p; }
    int32_t GetSelectedAttribute() const { return selectedAttribute; }
    void SetSelectedAttribute(int32_t n) { selectedAttribute = n; }
    // The component of the id; null without one.
    CmpInst* GetComponent() const;
    // 0 (normal) when there is no component.
    int32_t GetComponentType() const;
    bool GetLocationText(int16_t sheet, std::string& out) const;
    std::string GetSheetLocationText() const;

    // --- pins ---
    Pin* FindPinByDesignator(const char* text) const;
    Pin* FindPinByText(const DrawObj* text) const;
    Pin* FindPinAt(const AppPoint& point) const;
    void SetPinDisplayFlags(int32_t flags);
    // "net:" per pin common to every part; empty when there is none.
    std::string GetSharedPinNets() const;

    // --- the component's attributes ---
    void RefreshComponentAttributes();
    void ReplaceComponentAttributes();
    void MergeAttribute(const Attr& attr);
    void CopyAttributeValue(const Attr& attr);
    void DeleteAttributeLike(const Attr& attr);
    bool SwitchPart(int32_t part, int32_t alternate);

    // --- copies and comparisons ---
    bool CopyTo(Symbol& target) const;
    Symbol* CloneDetached() const;
    bool HasSamePinCount(const Symbol& other) const;
    // Two library symbols agree when they have as many pins; otherwise code 5816 is kept in
    // lastCompareCode. A null other is refused.
    static constexpr int32_t kPinCountDiffers = 5816;
    bool IsSameAs(const Symbol* other);
    int32_t lastCompareCode = 0;
    bool PinsEqual(const Symbol& other) const;
    bool GraphicsEqual(const Symbol& other) const;
    // The travelling styles handed to the design's styles (merged by name and content), or
    // added after them as a second set; the texts renumbered.
    bool MapTextStylesToDesign();
    bool AddTextStylesToDesign();
    // Pins and graphics as Draw does, and attributes with the variant's values where it has
    // them.
    void DrawWithVariant(const AttrMgr* variantValues, int32_t plain, int32_t color);

    // --- the drawing-object table ---
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    bool IsEqual(const DrawObj* other) const override;
    bool HasSameShape(const DrawObj* other) const override;
    void SelectIfMatching(const DrawObj* prototype) override;
    void SetSelected(bool on) override;
    DrawObj* ReplacePart(DrawObj* part, DrawObj* newPart) override;
    void OnPartModified(DrawObj* part) override;
    void OnPartDeleted(DrawObj* part) override;
    bool CanPickPart(const DrawObj* part) const override;
    bool CanCopyPart(const DrawObj* part) const override;
    bool CanDeletePart(const DrawObj* part) const override;
    bool CanEditPart(const DrawObj* part) const override;
    DrawObj* FindPartAt(const AppPoint& point, int32_t layer, int32_t n) override;
    std::string GetAttributeText(const char* name) const override;
    uint8_t GetHighlightColor(int32_t flag) const override;
    void SetHighlightColor(uint8_t color) override;
    void SetDragging(bool on) override;
    void SetFixed(uint8_t fixed) override {}
    void UpdateBounds() override;
    // UpdateBounds with the pins' texts taken as they were last measured, for a builder that
    // has measured every pin text where it now stands (in the style it now has).
    void UpdateBoundsWithPinTextsAsMeasured();
    void SetLayer(int16_t layer) override;
    bool UsesStyle(const StyleObj* style) const override;
    void ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle) override;
    bool FitsWithStyle(const StyleObj* style) const override;
    bool HitTestRect(const AppRect& rect) const override;
    bool ContainsPoint(const AppPoint& point) const override;
    DrawObj* Clone() const override;
    DrawObj* Duplicate() const override;
    void Draw(int32_t plain, int32_t color) override;
    void Erase() override;
    bool BeginDrag(const AppPoint& point) override;
    bool DragTo(const AppPoint& point) override;
    bool EndDrag(const AppPoint& point) override;
    bool BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool CompleteMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) override;
    bool Translate(const AppPoint& offset, int32_t flag) override;
    bool Rotate(int32_t angle, const AppPoint* centre, int32_t flag) override;
    bool Rotate90(const AppPoint* centre, int32_t flag) override;
    bool Flip(const AppPoint* centre, int32_t flag) override;
    bool GetPickText(char* buffer, int32_t length, int32_t flag) override;
    bool ApplyPrototype(const DrawObj* prototype) override;
    APopupMenu* GetPopupMenu() override;
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    bool Explode(MorvelSList** list, bool flag) override;
    void MakeNameUnique() override;
    bool GetReferencePoint(AppPoint& point) const override;
    void AttachToNet() override;
    void DetachFromNet(int32_t flag) override;

    // MakeNameUnique's answer.
    bool MakeUniqueComponent();

    // The three ways the symbol and its children turn.
    enum class Turn { kAngle, kQuarter, kMirror };

private:
    void GrowBounds(const AppRect& box);
    bool TurnAll(Turn turn, int32_t angle, const AppPoint* centre, int32_t flag);
    // The n-th attribute (from 1); null past the list.
    Attr* SelectedAttr() const;
    // The children's box argument of a transform: the box before it, grown by the caller's.
    AppRect TransformBox(const AppRect* rect) const;
    bool NewAttribute(uint32_t id, const char* text, bool hidden);
    bool ReadChildren(FileObj* stream, std::vector<Attr*>& olderAttributes);
    bool ReadPins(FileObj* stream);
    bool ReadGraphics(FileObj* stream, std::vector<Attr*>& olderAttributes);
    void DrawChildren(const AttrMgr* variantValues, int32_t plain, int32_t color);
    // Step of ApplyPrototype: the reference designator and the component it names.
    bool ApplyComponentChange(const Symbol& prototype);
    bool ApplyAttributes(const Symbol& prototype);
    // The change records of the pins on nets, leaving or joining under the component name.
    void RecordPinChanges(const std::string& component, bool added) const;
    void ShiftBy(const AppPoint& delta);
    // UpdateBounds, with the pins' texts measured again or taken as they stand.
    void UniteBounds(bool measurePinTexts);
    // The texts renumbered by the old-to-new pairs.
    void RenumberTextStyles(const std::vector<std::pair<int32_t, int32_t>>& pairs);

    // The list of travelling styles, made on the first one: nearly every symbol has none.
    std::vector<std::unique_ptr<TextStyle>>& OwnTextStyles();

    // Laid out to fill the words after lastCompareCode: designs hold symbols by the ten
    // thousand.
    OptionalText symbolName;
    std::vector<Pin*> pins;
    std::vector<DrawObj*> graphics;
    std::unique_ptr<std::vector<std::unique_ptr<TextStyle>>> textStyles;
    int32_t componentId = 0;
    int32_t rotation = 0;
    AppPoint origin;
    int32_t partNumber = 1;
    int32_t alternate = 0;
    int32_t selectedAttribute = 0;
    bool hasPinArray = false;
    bool hasGraphicArray = false;
    std::unique_ptr<AttrMgr> attributes;
};
