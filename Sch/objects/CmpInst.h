// A component instance of a schematic (kind 43, records 65 and 12): a copy of the library
// component with its reference designator as name, the id its symbols refer to, the library
// component it came from and which of its parts are in use; the place where the component's
// attributes and those shown on its symbols are kept in line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/text/OptionalText.h"
#include "etc/Cmponent.h"

class AttrMgr;
class Symbol;

class CmpInst : public Cmponent {
public:
    static constexpr uint8_t kRecordType = 65;
    static constexpr int32_t kMaxPart = 5000;
    static constexpr int32_t kMaxOriginalName = 30;
    static constexpr int32_t kMaxValueText = 80;
    static constexpr int32_t kPowerPinType = 10;

    CmpInst();
    ~CmpInst() override;
    CmpInst(const CmpInst&) = delete;
    CmpInst& operator=(const CmpInst&) = delete;

    // Record 65 with the library component's record 12, or an older file's record 12 alone.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // The component takes the attribute (false for a second of its name or a value over 80
    // characters) and every symbol not selected shows it.
    bool AddAttr(Attr* attr) override;
    // Out of the component (the caller keeps it) and off every symbol not selected.
    bool RemoveAttr(Attr* attr) override;
    bool ModifyAttribute(Attr* attr, const char* text);

    // Every part flag cleared.
    bool InitPartFlags();
    bool CopyTo(CmpInst& target) const;

    // --- names ---
    int32_t GetOriginalName(char* buffer, int32_t size) const;
    std::string GetOriginalNameString() const { return std::string(*originalName); }
    bool HasOriginalName() const { return originalName.has_value(); }
    bool SetOriginalName(const char* text);
    // The name up to its first ':'.
    std::string GetBaseName() const;
    // Renames and moves the hidden power pins' placeholder nodes to the new name; false, the
    // name unchanged, when it is too long or a power pin's net is missing.
    bool Rename(const char* newName);

    // --- parts (numbers outside 0..5000 are not in use) ---
    bool IsPartFlagClear(int32_t part) const;
    bool SetPartFlag(int32_t part);
    bool ClearPartFlag(int32_t part);
    bool HasUsedPart() const;
    bool HasFreePart(int32_t gateEquivalence) const;
    // The part itself when free and accepted, else the lowest free part of its non-zero gate
    // equivalence; 0 when none.
    int32_t FindFreePart(int32_t part, bool acceptSame) const;

    // --- symbols (the netlist manager's table, its one cursor) ---
    Symbol* FirstSymbol() const;
    Symbol* NextSymbol() const;
    // The symbols of the component in table order, the selected ones only when asked; empty
    // when no part is in use.
    std::vector<Symbol*> NewSymbolList(bool includeSelected) const;

    // --- attributes of the component and its symbols ---
    void SyncAttributes(AttrMgr& source, bool invalidate);
    void SyncAttributesFromSymbol(Symbol& symbol, bool invalidate);
    void MergeSymbolAttributes(Symbol& symbol);
    int32_t GetValueText(char* buffer, int32_t size, bool* found) const;
    bool SetValueText(const char* text);

    // --- hidden power pins ---
    static bool IsHiddenPowerPin(const CmpPin& pin);
    int32_t GetPowerPinNetId(const char* designator) const;
    bool SetPowerPinNet(const char* designator, const char* netName, bool merge);

private:
    // The symbol of a part by its reference: the plain name for one part.
    Symbol* SymbolOfPart(int32_t part) const;

    // None when the component has no original name, which its record then writes empty.
    OptionalText originalName;
    // Bit n: part n in use. The words reach only as far as the highest part ever set: a
    // component has a few parts, and designs hold components by the thousand.
    bool TestPartBit(int32_t part) const;
    void SetPartBit(int32_t part, bool used);

    std::vector<uint32_t> partWords;
};
