// A library component (kind 9): its pins, parts and the symbol names that draw each part in
// up to three views, the attached pattern with the pin each pad carries, a reference-designator
// prefix, a component type, the library it came from and its attributes; with its records.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cmn/database/SetObj.h"
#include "cmn/text/OptionalText.h"
#include "etc/CmpPin.h"
#include "etc/PadPinMap.h"

class Attr;
class AttrMgr;
class Property;
class PropertyList;
class ReportWriter;

class Cmponent : public SetObj {
public:
    static constexpr uint8_t kHeaderRecord = 0x0C;
    static constexpr uint8_t kNameCountRecord = 0x81;
    static constexpr uint8_t kNameRecord = 0x82;
    static constexpr int32_t kMaxName = 30;
    static constexpr int32_t kMaxLongName = 257;
    static constexpr int32_t kPrefixSize = 6;
    // Parts beyond this would only serve to exhaust memory in the symbol-name tables.
    static constexpr int32_t kMaxParts = 32767;
    static constexpr const char* kLayoutMarker = "quardemadeusdoit";

    explicit Cmponent(int16_t index = 0);
    ~Cmponent() override;

    // --- the set member's table ---
    bool SetName(const char* name) override;
    // The current record is the header, none of it read yet.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // The component's definition in the text design format (COMPDEF): header, pins, attached
    // symbols, the attached pattern with its pad-pin map, and attributes.
    bool WriteAscii(ReportWriter* writer);
    // The same with the name of the library component it came from as its ORIGINALNAME.
    bool WriteAscii(ReportWriter* writer, const std::string& originalName);
    SetObj* Clone() const override;
    int32_t MaxNameSize() const override { return kMaxName + 1; }
    // A component placed in a schematic keeps its symbols' attributes in line with its own.
    virtual bool AddAttr(Attr* attr);
    // Takes it out, not deleted.
    virtual bool RemoveAttr(Attr* attr);

    void ClearContents();
    int32_t GetLongName(char* buffer, int32_t size) const;
    const std::string& GetLongNameString() const { return libraryName; }
    bool SetLongName(const char* text);

    // --- pins ---
    // The designator must be new (ignoring case).
    bool AddPin(CmpPin* pin);
    bool InsertPin(CmpPin* pin, int32_t index);
    // The caller owns the pin.
    CmpPin* RemovePinAt(int32_t index);
    CmpPin* GetPin(int32_t index) const;
    CmpPin* FindPin(const char* designator) const;
    int32_t FindPinIndex(const char* designator) const;
    bool HasPinDesignator(const char* text) const { return FindPin(text) != nullptr; }
    int32_t GetPinCount() const { return static_cast<int32_t>(pins.size()); }

    // --- parts and views ---
    int32_t GetPartCount() const { return partCount; }
    void SetHomogeneous(bool on) { homogeneous = on; }
    bool IsHomogeneous() const { return homogeneous; }
    bool ResizePartTexts(int32_t count, bool normal, bool ieee, bool demorgan);
    // Sets the normal view first when no view is set.
    void GetPartTextFlags(bool& normal, bool& ieee, bool& demorgan);
    bool SetPartText(const char* text, int32_t part, int32_t table);
    int32_t GetPartText(int32_t part, int32_t table, char* buffer, int32_t size) const;
    int32_t GetTableCount() const;
    uint8_t GetViewFlags() const { return viewFlags; }

    // --- attached pattern ---
    bool AttachPattern(const char* patternName, int32_t pinCount);
    // Replaces every held map (the component holds at most one).
    void SetPadPinMap(PadPinMap* map, int32_t identityCount);
    PadPinMap* GetActivePadPinMap() const;
    PadPinMap* CopyActivePadPinMap() const;
    int32_t GetAttachedPatternName(char* buffer, int32_t size) const;
    std::string GetAttachedPatternNameString() const;
    bool SetAttachedPatternName(const char* name);
    int32_t GetPadCount() const;
    int32_t GetPinOfPad(int32_t padIndex) const;
    void SetPinOfPad(int32_t padIndex, int32_t pinIndex);
    bool AssignPadByDesignator(int32_t padIndex, const char* designator);
    // The pin that the map gives the pad number (1-based); null when none.
    CmpPin* GetPinForPadNumber(int32_t padNumber) const;

    // --- parts' pins ---
    CmpPin* FindPartPin(int32_t part, int32_t symbolPin, bool includeCommon) const;
    int32_t CountGateParts(const CmpPin* commonPin, std::vector<uint8_t>& marks,
                           int32_t size) const;
    bool CollectPartPins(int32_t part, std::vector<CmpPin*>& list) const;

    // --- prefix ---
    bool SetRefDesPrefix(const char* text);
    int32_t GetRefDesPrefix(char* buffer, int32_t size) const;

    // --- attributes ---
    AttrMgr* GetAttrMgr() const { return attrs.get(); }
    // The list, made empty when the component has none yet; null when it cannot be made.
    AttrMgr* MakeAttrMgr();
    Attr* FindAttrByName(const char* name) const;
    Attr* FindAttrById(int32_t id) const;
    // Null when none.
    std::optional<std::string> GetAttrValue(int32_t id) const;
    std::optional<std::string> GetStandardAttrValue() const;
    bool SetStandardAttrValue(const char* text);
    bool FirstAttr(Attr*& out);
    bool NextAttr(Attr*& out);
    // Takes a copy of the other's list, deleting its own.
    bool CopyAttrsFrom(const Cmponent& other);

    // The first difference's code (5802..5814) in lastCompareCode.
    bool IsSameAs(const Cmponent* other);
    bool CopyTo(Cmponent& target) const;

    // --- as properties (CmponentProps) ---
    // The typed property of a standard report field; null for a field a component lacks.
    std::unique_ptr<Property> CreateProperty(int32_t id) const;
    // A new list (the given one must be empty): the standard fields in the registry's order,
    // then one property per attribute other than the value and the dates.
    bool BuildPropertyList(std::unique_ptr<PropertyList>& list) const;

    int32_t lastCompareCode = 0;
    bool alphanumeric = true;
    int32_t componentType = 0;

private:
    bool ReadHeader(FileObj* stream, std::string& oldPatternName);
    bool ReadSymbolNames(FileObj* stream);
    bool ReadMaps(FileObj* stream);
    bool WriteHeader(FileObj* stream) const;
    // -1 when the part or table is outside the tables.
    int32_t NameIndex(int32_t part, int32_t table) const;

    bool homogeneous = true;
    int32_t partCount = 0;
    uint8_t viewFlags = 0;
    std::vector<std::unique_ptr<CmpPin>> pins;
    std::vector<std::unique_ptr<PadPinMap>> maps;
    int32_t currentMap = 0;
    // Components come by the ten thousand, each with a name per part and view: one word each.
    std::vector<OptionalText> symbolNames;
    OptionalText prefix;
    std::string libraryName;
    std::unique_ptr<AttrMgr> attrs;
    // The header's pin count while a read runs.
    int32_t expectedPins = 0;
};
