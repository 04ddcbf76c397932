// Units, placements, rotation, section words and text styles of the older-record converters.
#include "cmn/olddb/MdConvert.h"

#include <cmath>

#include "cmn/interchange/WrafLymp.h"
#include "cmn/olddb/MdCursors.h"

namespace {

// The rotation, in degrees, and the flip are shared by the converters and stay set until the next
// write. MdSetCurrentDefinition sets both; MdConvertPoint changes the rotation alone.
int32_t currentRotation = 0;
bool currentFlip = false;

// 32-bit arithmetic as the file's coordinates wrap.
int32_t Wrap(int64_t value) {
    // Going through unsigned types keeps the low 32 bits without signed overflow: 2147483648
    // becomes -2147483648. The callers compute in 64 bits first, so negating INT32_MIN is well
    // defined too.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

}  // namespace

int32_t& MdCurrentRotation() {
    return currentRotation;
}

bool& MdCurrentFlip() {
    return currentFlip;
}

void MdSetCurrentDefinition(const MdDefinitionRow& definition) {
    currentRotation = definition.rotation;
    currentFlip = (definition.flags & 2) != 0;
}

double MdToUnits(int32_t value) {
    return value * 0.01;
}

int32_t MdUnscale(int32_t value, int32_t scale) {
    if (scale == 100 || scale == 0) {
        return value;
    }
    // The product is formed in 64 bits, because 30000000 * 100 no longer fits 32. The division
    // cuts toward zero: 25 at scale 200 gives 12.
    return Wrap(int64_t{value} * 100 / scale);
}

int32_t MdPlacePoint(const MdInstanceRow* owner, int32_t placement, int32_t& x, int32_t& y) {
    const bool oriented = placement == MdPlace::Instance || placement == MdPlace::Label;
    const bool relative = placement == MdPlace::Definition ||
                          placement == MdPlace::PackageOfDefinition;
    // Points of the other placements are already absolute and pass through, which is why a null
    // owner is accepted for them.
    if (!oriented && !relative) {
        return kMdOk;
    }
    if (owner == nullptr) {
        return kMdFailed;
    }
    MdDefinitionRow* definition = nullptr;
    const int32_t found = md_definition(owner->definition, definition);
    if (found != kMdOk) {
        return found;
    }
    int32_t px = Wrap(int64_t{x} - definition->originX);
    int32_t py = Wrap(int64_t{y} - definition->originY);
    if (oriented) {
        // The mirroring must come before the turns. With orientation 5 and origin (100, 50), the
        // point (300, 100) becomes (200, 50), mirrored (-200, 50), and after one quarter turn
        // (-50, -200).
        if (owner->orientation & 4) {
            px = Wrap(-int64_t{px});
        }
        for (int32_t turn = 0; turn < (owner->orientation & 3); ++turn) {
            const int32_t turned = Wrap(-int64_t{py});
            py = px;
            px = turned;
        }
    }
    x = px;
    y = py;
    return kMdOk;
}

int32_t MdRotatePoint(float& x, float& y, int32_t angle) {
    if ((x == 0.0f && y == 0.0f) || angle == 0 || angle == 360) {
        return 0;
    }
    const float ox = x;
    const float oy = y;
    // Quarter turns are exact swaps of the saved coordinates, free of the sine and cosine error.
    // Other angles, negative ones included, take the general path below.
    switch (angle) {
        case 90: x = -oy; y = ox; return 0;
        case 180: x = -ox; y = -oy; return 0;
        case 270: x = oy; y = -ox; return 0;
        default: break;
    }
    const float radians = static_cast<float>(angle * 0.017453294444444444);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    x = ox * c - oy * s;
    y = ox * s + oy * c;
    return 0;
}

int32_t MdRound(float value) {
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The negated comparisons below also
    // catch NaN, which ends as INT32_MIN.
    const float rounded = value < 0.0f ? value - 0.5f : value + 0.5f;
    // Beyond 32 bits the result is cut at the range.
    if (!(rounded > -2147483648.0f)) {
        return INT32_MIN;
    }
    if (!(rounded < 2147483648.0f)) {
        return INT32_MAX;
    }
    return static_cast<int32_t>(rounded);
}

void MdTurnBack(int32_t& x, int32_t& y) {
    if (currentRotation == 0) {
        return;
    }
    float fx = static_cast<float>(x);
    float fy = static_cast<float>(y);
    // At rotation 90 the point is turned by 270, so (0, 100) comes back as (100, 0).
    MdRotatePoint(fx, fy, 360 - currentRotation);
    x = MdRound(fx);
    y = MdRound(fy);
}

int32_t MdConvertPoint(const MdPair& pair, const MdInstanceRow* owner, int32_t placement,
                       int32_t& x, int32_t& y) {
    int32_t px = pair.first;
    int32_t py = pair.second;
    const int32_t placed = MdPlacePoint(owner, placement, px, py);
    if (placed != kMdOk) {
        return placed;
    }
    int32_t scale = 100;
    // MdPlacePoint has already refused a null owner for this placement, so the owner can be read
    // here. Other placements keep scale 100 and are turned back by whatever rotation was set
    // before.
    if (placement == MdPlace::Definition) {
        MdDefinitionRow* definition = nullptr;
        const int32_t found = md_definition(owner->definition, definition);
        if (found != kMdOk) {
            return found;
        }
        currentRotation = definition->rotation;
        scale = definition->scale;
    }
    // The turn works on the scaled coordinates and the scale is removed last; swapping the two
    // would change the rounding.
    MdTurnBack(px, py);
    x = MdUnscale(px, scale);
    y = MdUnscale(py, scale);
    return kMdOk;
}

WrafPoint MdPointOf(const MdPair& pair, const MdInstanceRow* owner, int32_t placement) {
    int32_t x = pair.first;
    int32_t y = pair.second;
    if (MdConvertPoint(pair, owner, placement, x, y) != kMdOk) {
        x = pair.first;
        y = pair.second;
    }
    return {MdToUnits(x), MdToUnits(y)};
}

double MdWidthOf(int32_t header) {
    // The shift is unsigned, so a width of 0x8000 or more stays positive. Header 0x000A0001 has
    // width 10, or 0.1 units, and line code 1.
    return MdToUnits(static_cast<int32_t>(static_cast<uint32_t>(header) >> 16));
}

int32_t MdLineStyleOf(int32_t header) {
    switch (header & 0xFFFF) {
        case 1: return 3;
        case 2: return 2;
        default: return 1;  // 0, and the codes no style stands for
    }
}

int32_t MdJustification(int32_t h, int32_t v) {
    const int32_t column = h == 2 ? 0 : h == 1 ? 1 : 2;
    static const int32_t kTable[3][3] = {{0, 8, 4}, {2, 10, 6}, {1, 9, 5}};
    const int32_t row = v == 4 ? 0 : v == 5 ? 1 : 2;
    return kTable[row][column];
}

int32_t MdTextStyle(const MdInstanceRow* owner, const MdPair& style, int32_t placement,
                    WrafTextSettings& settings) {
    int32_t value = 0, turns = 0, mirror = 0, vertical = 0, horizontal = 0;
    // The vertical code comes out ahead of the horizontal one, matching the parameter order of
    // md_unpack_word. Word 545 gives turns 1, no mirror, horizontal 2 and vertical 4, hence
    // justification 0.
    md_unpack_word(style.first, style.second, value, turns, mirror, vertical, horizontal);
    settings.size = MdToUnits(value);
    settings.rotation = turns;
    settings.mirror = mirror != 0 ? 1 : 0;
    settings.justification = MdJustification(horizontal, vertical);
    if ((placement == MdPlace::Definition || placement == MdPlace::PackageOfDefinition) &&
        owner != nullptr) {
        MdDefinitionRow* definition = nullptr;
        if (md_definition(owner->definition, definition) != kMdOk) {
            return 2;
        }
        if (definition->scale != 100 && definition->scale != 0) {
            // Done in floating point, unlike MdUnscale, so nothing is cut: size 5.0 at scale 50
            // becomes 10.0. When the definition lookup fails, the settings above are already
            // filled, with the size unscaled.
            settings.size = settings.size * 100 / definition->scale;
        }
    }
    return 0;
}

void MdPlaceInBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool mirrored,
                  int32_t turns, int32_t& x, int32_t& y) {
    const int64_t px = x;
    const int64_t py = y;
    int64_t rx = 0, ry = 0;
    // Codes 4 to 7 are the mirrored turns. In the box (0, 0) to (100, 50), the point (10, 5) lands
    // at (95, 10) for one turn and at (95, 40) for one turn mirrored.
    switch ((turns & 3) + (mirrored ? 4 : 0)) {
        case 0: rx = x1 + px; ry = y1 + py; break;
        case 1: rx = x2 - py; ry = y1 + px; break;
        case 2: rx = x2 - px; ry = y2 - py; break;
        case 3: rx = x1 + py; ry = y2 - px; break;
        case 4: rx = x2 - px; ry = y1 + py; break;
        case 5: rx = x2 - py; ry = y2 - px; break;
        case 6: rx = x1 + px; ry = y2 - py; break;
        default: rx = x1 + py; ry = y1 + px; break;
    }
    x = Wrap(rx);
    y = Wrap(ry);
}

bool MdSetLayerOf(int32_t olderLayer) {
    const WrafLayerMap* map = WrafState().layerMap;
    if (map == nullptr) {
        return false;
    }
    const MdLayerRow* rows = md_layer_rows();
    const char* name = olderLayer >= 0 && olderLayer < kMdLayerRows ? rows[olderLayer].name : "";
    WrafState().layer = map->IdOfName(name);
    // True tells that a layer map is set, not that it knows the name.
    return true;
}

int32_t MdFlippedLayer(int32_t olderLayer) {
    if (currentFlip && md_flavour() == kMdFlavourBoard && olderLayer >= 0 &&
        olderLayer < kMdLayerRows) {
        // After md_clear_layer_pairs each layer is its own partner, so a flip changes nothing
        // until pairs are loaded.
        return md_layer_pairs()[olderLayer].first;
    }
    return olderLayer;
}

std::string MdTakeText(MdCursor& cursor, size_t limit) {
    std::string text;
    int32_t used = 0;
    // The text may run over pairs that look like tags; its zero byte or the end of the content
    // stops it. The cursor also passes the pairs whose text the limit dropped.
    md_text_from_pairs(cursor.at, cursor.left, limit, text, used);
    cursor.Take(used);
    return text;
}
