// What every converter of older-database records shares: the cursor over a chain's content,
// units, the placement of a point relative to its owner's definition with the definition's
// rotation and scale, the width and style of a section's header word, text styles, and the
// current definition rotation and flip that the converters pass on to each other.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/interchange/WrafObj1.h"
#include "cmn/olddb/MdTables.h"

// A cursor over the content pairs of one segment: the pair it stands at, the pairs left, and
// the header word of the section it is in (the value of the last tag pair taken).
struct MdCursor {
    const MdPair* at = nullptr;
    int32_t left = 0;
    int32_t header = 0;

    MdCursor() = default;
    MdCursor(const MdPair* pairs, int32_t count) : at(pairs), left(count) {}

    bool Empty() const { return left <= 0; }
    bool AtTag() const { return left > 0 && md_is_tag(*at); }
    bool AtData() const { return left > 0 && !md_is_tag(*at); }
    // Whether the next n pairs are there and all data.
    bool HasData(int32_t n) const {
        if (n > left) {
            return false;
        }
        for (int32_t i = 0; i < n; ++i) {
            if (md_is_tag(at[i])) {
                return false;
            }
        }
        return true;
    }
    const MdPair& operator[](int32_t i) const { return at[i]; }
    void Take(int32_t n = 1) {
        n = n < left ? n : left;
        at += n;
        left -= n;
    }
    // Takes the tag pair at the cursor; its value becomes the section's header word.
    void TakeTag() {
        header = at->second;
        Take();
    }
    void SkipData() {
        while (AtData()) {
            Take();
        }
    }
};

// Where an item sits, and so how its points are placed.
namespace MdPlace {
inline constexpr int32_t Package = 19;
inline constexpr int32_t Design = 22;
inline constexpr int32_t Net = 50;
inline constexpr int32_t Instance = 54;
inline constexpr int32_t PackageOfDefinition = 56;
inline constexpr int32_t Definition = 57;
inline constexpr int32_t Label = 61;
}  // namespace MdPlace

double MdToUnits(int32_t value);
int32_t MdPlacePoint(const MdInstanceRow* owner, int32_t placement, int32_t& x, int32_t& y);
// A point pair converted; a point whose owner's definition is missing stays as stored.
int32_t MdConvertPoint(const MdPair& pair, const MdInstanceRow* owner, int32_t placement,
                       int32_t& x, int32_t& y);
WrafPoint MdPointOf(const MdPair& pair, const MdInstanceRow* owner, int32_t placement);
int32_t MdRotatePoint(float& x, float& y, int32_t angle);
int32_t MdRound(float value);
// Turns the point back by the current definition rotation, in single precision.
void MdTurnBack(int32_t& x, int32_t& y);
double MdWidthOf(int32_t header);
int32_t MdLineStyleOf(int32_t header);
int32_t MdJustification(int32_t horizontal, int32_t vertical);
// The text style pair (style word, height).
int32_t MdTextStyle(const MdInstanceRow* owner, const MdPair& style, int32_t placement,
                    WrafTextSettings& settings);
void MdPlaceInBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool mirrored,
                  int32_t quarterTurns, int32_t& x, int32_t& y);
// value * 100 / scale in integer arithmetic; the value itself for a scale of 100 or 0.
int32_t MdUnscale(int32_t value, int32_t scale);

// The rotation and flip of the definition converted last.
int32_t& MdCurrentRotation();
bool& MdCurrentFlip();
void MdSetCurrentDefinition(const MdDefinitionRow& definition);

// The reader's current layer for an older layer: the layer map's layer of the layer row's
// name. False without a layer map.
bool MdSetLayerOf(int32_t olderLayer);
// The older layer a definition's layer lands on: its partner when the definition is flipped
// in a board database.
int32_t MdFlippedLayer(int32_t olderLayer);

// Texts: a string from the cursor (its pairs taken).
std::string MdTakeText(MdCursor& cursor, size_t limit);
