// The drill symbols of a board: 72 fixed shapes, each assignable to one hole size and plating,
// drawn centred on the holes of that size; the geometry of each shape and its record.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/database/SetObj.h"
#include "cmn/geometry/AppPoint.h"
#include "platform/graphics/Dc.h"

class MorvelFont;

// What a symbol of a given full size draws, centred on a point: paths whose consecutive points
// are joined, a circle of radius d (the outline of indexes 18 to 23) and one character for the
// letter symbols.
struct DrillSymbolShape {
    std::vector<std::vector<AppPoint>> paths;
    bool circle = false;
    int32_t radius = 0;
    char letter = 0;
};

class DrillSymbol : public SetObj {
public:
    static constexpr uint8_t kRecordType = 0x27;
    static constexpr int32_t kSymbolCount = 72;
    static constexpr int32_t kFirstLetter = 24;
    static constexpr int32_t kMaxName = 20;
    // Database units.
    static constexpr int32_t kPenWidth = 5;
    static constexpr int32_t kLetterStrokeWidth = 2540;

    // Unassigned: hole size 0, plated.
    explicit DrillSymbol(int16_t index);
    DrillSymbol(int16_t index, int32_t holeSize, uint8_t plated);
    ~DrillSymbol() override;

    bool SetName(const char* name) override;
    // Record 0x27 is the current record, none of it read; the set-member record follows. Its
    // index must be the symbol's own: the index is the symbol's shape and its place in the set.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;

    // On the current port with a solid pen 5 units wide; size is the full symbol size.
    void Draw(const AppPoint& centre, int32_t size, plat::Colour colour) const;

    bool IsAssigned() const { return holeSize != 0; }
    bool Matches(int32_t hole, uint8_t isPlated) const {
        return holeSize == hole && plated == isPlated;
    }
    void Assign(int32_t hole, uint8_t isPlated) {
        holeSize = hole;
        plated = isPlated;
    }
    void ClearAssignment() { Assign(0, 1); }

    // Database units; 0 when no hole size is assigned.
    int32_t holeSize = 0;
    uint8_t plated = 1;
};

// The shape of a symbol index (0..71) at a full size; false (an internal error) for another
// index. d = size / 2, t = d / 2, c = d * 0.7071067814, all truncated.
bool DescribeDrillSymbol(int32_t index, const AppPoint& centre, int32_t size,
                         DrillSymbolShape& out);
// The character of a letter symbol; 0 for the other indexes.
char DrillSymbolLetter(int32_t index);
// The resource string that names the symbol of the index; 0 outside 0..71.
uint32_t DrillSymbolNameId(int32_t index);
// Draws one character centred on the point in a font of that height and a 1 mil stroke, on the
// current port in the colour. Made without a text style, so the design stays as it was.
void DrawCentredGlyph(char letter, const AppPoint& centre, int32_t height, plat::Colour colour);
