// The schematic's objects by id, for the add-on look-ups that would otherwise walk every sheet
// per call: what that walk finds first for each id, the sheets in table order with each placed
// symbol's pins right after it. Made on first use; made again once any index filed or dropped an
// object since, or when a pin has left its symbol or an id is not in the table (the walk then
// decides).
#pragma once

#include <cstdint>
#include <vector>

class DrawObj;
class Pin;
class SheetMgr;
class Symbol;

class SchKyxIdMap {
public:
    // Null when no object has the id.
    DrawObj* Find(SheetMgr& sheets, int32_t id);
    void Drop();

    // The walk itself: each sheet's objects, a symbol's pins after it.
    static DrawObj* FindByWalk(SheetMgr& sheets, int32_t id);

private:
    struct Entry {
        int32_t id;
        DrawObj* object;
        // The symbol of a pin; null for an object on a sheet.
        Symbol* owner;
    };
    void Build(SheetMgr& sheets);
    bool IsCurrent(const SheetMgr& sheets) const;

    std::vector<Entry> entries_;
    const SheetMgr* sheets_ = nullptr;
    uint64_t changeCount_ = 0;
    bool built_ = false;
};
