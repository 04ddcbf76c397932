// The section walk that turns the graphics of a record chain into interchange records, shared
// by definition pictures, net graphics and the design's own graphics.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cmn/interchange/WrafObj3.h"
#include "cmn/olddb/MdConvert.h"

// Section tags of drawn items.
namespace MdItemTag {
inline constexpr int32_t Arc = static_cast<int32_t>(0x800003EA);
inline constexpr int32_t VertexList = static_cast<int32_t>(0x800003EC);
inline constexpr int32_t Circle = static_cast<int32_t>(0x800003ED);
inline constexpr int32_t PolyVertices = static_cast<int32_t>(0x800003EE);
inline constexpr int32_t PolyCircles = static_cast<int32_t>(0x800003EF);
inline constexpr int32_t PolyEnd = static_cast<int32_t>(0x800003F0);
inline constexpr int32_t Mark = static_cast<int32_t>(0x80000405);
inline constexpr int32_t Wire = static_cast<int32_t>(0x8000040E);
inline constexpr int32_t NetName = static_cast<int32_t>(0x8000040F);
inline constexpr int32_t Via = static_cast<int32_t>(0x80000411);
inline constexpr int32_t Text = static_cast<int32_t>(0x80000412);
inline constexpr int32_t Polygon = static_cast<int32_t>(0x80000413);
inline constexpr int32_t WidthCircle = static_cast<int32_t>(0x80000415);
inline constexpr int32_t Frame = static_cast<int32_t>(0x80000416);
inline constexpr int32_t Rectangle = static_cast<int32_t>(0x80000417);
inline constexpr int32_t Line = static_cast<int32_t>(0x80000418);
inline constexpr int32_t Attribute = static_cast<int32_t>(0x8000047C);
inline constexpr int32_t Dimension = static_cast<int32_t>(0x800004AE);
}  // namespace MdItemTag

// Which items a walk converts: a definition's picture, a net's graphics, or the design's own
// graphics (which add dimensions, and place vertex lists and circles as net graphics are).
enum class MdGraphics { Definition, Net, Design };

// Converts every section of the chain's content into items; 2 when an item fails (the items
// converted before stay in the list).
int32_t MdConvertGraphics(MdCursor cursor, MdGraphics kind, int32_t placement,
                          const MdInstanceRow* owner, std::vector<WrafChild<Wraf_Obj>>& items);

// The design's own graphics, every layer's chain of the design's instance in turn; 2 when an
// item fails or without a layer map.
int32_t MdDesignGraphics(std::vector<WrafChild<Wraf_Obj>>& items);

// An attribute entry of a 0x8000047C section.
struct MdAttributeEntry {
    std::string name;
    std::string value;
    MdPair position{};
    MdPair style{};
};
// Names that are settings rather than texts: $PTH..., $GRP... and FIXED.
bool MdIsSpecialAttribute(const std::string& name);
// Hands every attribute entry of the owner's chains of the owner kind on with its chain's
// layer; 2 when an entry is cut short, the walk fails or the function answers non-zero.
int32_t MdForEachAttribute(int32_t ownerKind, const void* owner,
                           const std::function<int32_t(int32_t, const MdAttributeEntry&)>& fn);

// A record of the kind on the reader's current layer.
template <class T>
std::unique_ptr<T> MdNewRecord() {
    auto record = std::make_unique<T>();
    record->layer = WrafState().layer;
    return record;
}

// An item of the kind converted at the cursor and appended; 2 when it fails to convert.
template <class T>
int32_t MdAppendItem(std::vector<WrafChild<Wraf_Obj>>& items, MdCursor& c, int32_t placement,
                     const MdInstanceRow* owner) {
    auto record = MdNewRecord<T>();
    if (record->BuildFromOldDatabase(c, placement, owner) != 0) {
        return 2;
    }
    items.emplace_back(std::move(record));
    return 0;
}
