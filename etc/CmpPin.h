// A pin of a library component: its designator (the pad's pin name on the board), name, part,
// symbol pin, equivalences and electrical type, with its record 0x17.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cmn/database/MorvelObj.h"
#include "cmn/text/OptionalText.h"

class AttrMgr;

class CmpPin : public MorvelObj {
public:
    static constexpr uint8_t kRecordType = 0x17;
    static constexpr int32_t kMaxPinType = 10;

    CmpPin();
    ~CmpPin() override;

    int GetName(char* buffer, int32_t maxLength, int32_t flag = 0) const override;
    std::string GetNameString() const override;
    // The pin keeps no root name; its own name has SetPinName.
    bool SetName(const char* name) override { return false; }
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;

    // Null clears.
    bool SetDesignator(const char* text);
    bool SetPinName(const char* text);
    bool HasDesignator() const { return designator.has_value(); }
    const char* GetDesignator() const { return designator ? designator->c_str() : nullptr; }
    const char* GetPinName() const { return name ? name->c_str() : nullptr; }
    void SetPartNumber(int32_t n);
    void SetSymbolPinNumber(int32_t n);
    void SetPinType(int32_t n);

    // The first difference's code (5807..5814), kept in the pin.
    bool IsSameAs(const CmpPin* other);
    // Designator, name, numbers and type; not the attributes.
    CmpPin* Clone() const;
    bool CopyTo(CmpPin& target) const;

    int32_t lastCompareCode = 0;
    int32_t partNumber = 0;
    int32_t symbolPinNumber = 0;
    int32_t pinEquivalence = 0;
    int32_t gateEquivalence = 0;
    int32_t pinType = 0;
    std::unique_ptr<AttrMgr> attrs;

private:
    // Components hold their pins by the ten thousand: each text takes one word.
    OptionalText designator;
    OptionalText name;
};
