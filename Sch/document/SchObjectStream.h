// What the writers and readers of the object stream share: the set of ids a stream part
// carries, the nets a symbol joins by name, and the numbers of the stream's carriers.
#pragma once

#include <cstdint>
#include <vector>

#include "gen/BitArray.h"

class CmpInst;
class CmpPin;
class SchNetMgr;
class Symbol;

namespace schstream {

// The section markers of a block file before its parts.
inline constexpr int16_t kStylesSection = 200;
inline constexpr int16_t kComponentsSection = 300;
inline constexpr int16_t kNetsSection = 1100;
inline constexpr int16_t kBusNetsSection = 1200;
inline constexpr int16_t kObjectsSection = 800;
inline constexpr int16_t kBlockFileType = 400;
inline constexpr int16_t kMaxBlockFormat = 5;
// The records of the origin and the extent between the bus nets and the objects.
inline constexpr uint8_t kOriginRecord = 4;
inline constexpr uint8_t kExtentRecord = 3;
inline constexpr uint8_t kNetRecord = 29;
inline constexpr uint8_t kAttrListRecord = 31;

// Sets of positive ids as bit sets that grow to the highest id marked: ids above the 32767
// bits a stream part once assumed still find their bit.
void MarkId(BitArray& ids, int32_t id);
bool HasId(const BitArray& ids, int32_t id);
// The marked ids, lowest first.
std::vector<int32_t> MarkedIds(const BitArray& ids);

// The net a hidden power pin of a placed component joins by name; 0 for any other pin.
int32_t HiddenPinNetId(const CmpPin& pin);
// The nets a symbol stands for by name: a power symbol's first pin's, any other's the nets
// of its component's hidden power pins.
void MarkComponentNets(const CmpInst& component, const Symbol& symbol, BitArray& ids);
void MarkSymbolNets(SchNetMgr& nets, const Symbol& symbol, BitArray& ids);

}  // namespace schstream
