// One named drawing of a placed pattern: its pads, graphic items (outlines, texts, keepouts,
// points), component attributes and origin, with its records (149 ... 0), comparisons, style
// use and the placement transforms between board and library frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/attributes/AttrMgr.h"
#include "cmn/geometry/AppPoint.h"

class Attr;
class DrawObj;
class FileObj;
class PadVia;
class Pattern;
class StyleObj;

class PatternGraphics {
public:
    static constexpr uint8_t kRecordType = 149;
    static constexpr int32_t kMaxName = 30;

    PatternGraphics();
    // Deletes every pad, item and attribute.
    virtual ~PatternGraphics();
    PatternGraphics(const PatternGraphics&) = delete;
    PatternGraphics& operator=(const PatternGraphics&) = delete;

    // 1 to 30 seven-bit characters, no space or tab.
    static bool IsValidName(const char* name);
    // A new item object for an item record type; null for a type outside the table.
    static DrawObj* CreateItem(uint8_t recordType);

    const std::string& GetName() const { return name; }
    void SetName(const std::string& text) { name = text; }
    const AppPoint& GetOrigin() const { return origin; }
    void SetOrigin(const AppPoint& p) { origin = p; }
    void OffsetOrigin(const AppPoint& offset);

    void SetComponentIndex(int16_t index);
    void SetOwner(Pattern* owner);

    // --- pads and items (owned once added) ---
    void AddPad(PadVia* pad);
    void RemovePad(PadVia* pad);
    PadVia* GetPad(int32_t position) const;
    int32_t GetPadCount() const { return static_cast<int32_t>(pads.size()); }
    const std::vector<PadVia*>& Pads() const { return pads; }
    // Index = pad number; false (the vector all null) when a number is outside 1..count or
    // repeats, which the readers refuse.
    bool GetPadsByNumber(std::vector<PadVia*>& out) const;
    void AddItem(DrawObj* item);
    void RemoveItem(DrawObj* item);
    int32_t GetItemCount() const { return static_cast<int32_t>(items.size()); }
    const std::vector<DrawObj*>& Items() const { return items; }
    void DeletePadsAndItems();

    // --- attributes ---
    void AddAttr(Attr* attr);
    void RemoveAttr(Attr* attr);
    Attr* FirstAttr() { return attrs.First(); }
    Attr* NextAttr() { return attrs.Next(); }
    Attr* FindAttr(const char* attrName) const { return attrs.FindByName(attrName); }
    Attr* FindAttrById(int32_t id) const { return attrs.FindById(id); }
    Attr* FindMatchingAttr(int32_t id) const { return attrs.FindMatching(id); }
    AttrMgr& GetAttrMgr() { return attrs; }
    // The attributes in list order, without the list's cursor.
    std::vector<Attr*> AttrList();

    bool CopyTo(PatternGraphics& target) const;
    PatternGraphics* Clone() const;
    bool CheckPadNumbers() const;
    bool IsEqual(PatternGraphics& other, bool compareNets);
    bool HasSameVisibleAttrs(PatternGraphics& other);
    bool UsesStyle(const StyleObj* style);
    virtual void ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle);

    // --- placement ---
    void Move(const AppPoint& offset);
    void Rotate(int32_t angle, const AppPoint* centre);
    void Rotate90(const AppPoint* centre);
    void Flip(const AppPoint* centre);
    void ToBoard(int32_t side, int32_t angle, const AppPoint& location);
    void ToLocal(int32_t side, int32_t angle, const AppPoint& location);

    // The current record is the 149 one.
    bool Read(FileObj* stream);
    bool Write(FileObj* stream);

private:
    // Reads the run of pad records from the current record on and adds the pads; false when
    // one of them or the record after them cannot be read.
    bool ReadPads(FileObj* stream);

    std::string name;
    std::vector<PadVia*> pads;
    std::vector<DrawObj*> items;
    AttrMgr attrs;
    AppPoint origin;
};
