// What the conversion of one component instance keeps while it runs, and the steps of it that
// live in their own files: the component with its pins and attributes, the symbol's placement
// and its attribute texts.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/geometry/AppPoint.h"

class CmpInst;
class SchMdIn;
class Symbol;
class Wraf_COMP_DEF;
class Wraf_I;
struct SchMdMergeEntry;

namespace SchWrafi {

inline constexpr size_t kMaxRefDes = 20;
inline constexpr size_t kMaxGateRefDes = 60;
inline constexpr size_t kMaxPrefix = 4;
inline constexpr size_t kMaxPattern = 30;
inline constexpr size_t kMaxTypeName = 30;
inline constexpr size_t kMaxNetName = 30;
inline constexpr int32_t kPartLimit = 5000;

// Messages of the conversion, and the names of attribute items it reads.
inline constexpr uint32_t kPinNameListLength = 5415;
inline constexpr uint32_t kPinCountDiffers = 5416;
inline constexpr uint32_t kPinNotMade = 5417;
inline constexpr uint32_t kPinConflict = 5433;
inline constexpr uint32_t kDefinitionPartTooLarge = 5447;
inline constexpr uint32_t kNameCut = 5452;
inline constexpr uint32_t kPowerNetName = 11468;
inline constexpr uint32_t kPrefixName = 11475;
inline constexpr uint32_t kPowerKindName = 11477;
inline constexpr uint32_t kPinsAttribute = 11480;
inline constexpr uint32_t kSpecialPrefix = 11633;
inline constexpr uint32_t kTypeNumberName = 11635;
inline constexpr uint32_t kPinIdName = 11638;
inline constexpr uint32_t kPatternName = 11662;
inline constexpr uint32_t kNoDefinition = 15901;
inline constexpr uint32_t kNoPartOfGate = 15904;
inline constexpr uint32_t kNoPlacement = 15906;
inline constexpr uint32_t kOutOfMemory = 15908;
inline constexpr uint32_t kNotImported = 15913;
inline constexpr uint32_t kAngleNotApplied = 15928;
inline constexpr uint32_t kPartTooLarge = 15931;
inline constexpr uint32_t kPowerPinRefused = 15938;
inline constexpr uint32_t kSymbolRenamed = 15948;
inline constexpr uint32_t kGateOutsideParts = 15964;
inline constexpr uint32_t kGatePinDiffers = 15968;

// Power flags of an instance.
inline constexpr int32_t kNoPower = 0;
inline constexpr int32_t kPower = 1;
inline constexpr int32_t kSecondPower = 2;

// The instance being converted.
struct InstanceState {
    Wraf_I* instance = nullptr;
    Wraf_COMP_DEF* definition = nullptr;
    // The instance's own type name, upper-cased: the old type name.
    std::string oldTypeName;
    // The component's type name: the merge target, else the old type name.
    std::string typeName;
    const SchMdMergeEntry* merge = nullptr;
    std::string refDes;
    std::string symbolName;
    int32_t partNumber = 1;
    int32_t partCount = 1;
    int32_t powerFlag = kNoPower;
    std::string prefix;
    std::string pattern;
    int32_t scale = 100;
    AppPoint location;
    bool located = false;
    int32_t rotation = 0;  // tenths of a degree
    bool flip = false;
};

// The definition's parts and symbol pin positions; zero when it has no symbol information.
int32_t PartRecordCount(const Wraf_COMP_DEF& definition);
bool HasSymbolInformation(const Wraf_COMP_DEF& definition);

// A new component for the instance, with its pins, power pins and attributes, added to the
// netlist manager; 0, or the result that ends the instance.
int32_t MakeComponent(SchMdIn& reader, InstanceState& state);
// Table 0's symbol names of the parts the instance stands for; 0 or 1 (a part beyond 5000).
int32_t SetPartTexts(SchMdIn& reader, CmpInst& component, const InstanceState& state);
// The cross-reference file's pattern of the old type name; empty without one.
std::string XrefPatternOf(SchMdIn& reader, const std::string& oldTypeName);
// The attached pattern for the component's pins.
void AttachPattern(SchMdIn& reader, CmpInst& component, const InstanceState& state);

// The instance's placement items into the state (15928, 15906).
void ReadPlacement(SchMdIn& reader, InstanceState& state);
// The symbol at the instance's place: moved, mirrored and turned.
void PlaceSymbol(Symbol& symbol, const InstanceState& state);
// The attribute texts, the reference designator and the type of the instance on the symbol.
void AddAttributeTexts(SchMdIn& reader, Symbol& symbol, const InstanceState& state);
// Whether the view record shows the layer id (a layer the view says nothing of is shown).
bool IsLayerShown(const SchMdIn& reader, int32_t layerId);

}  // namespace SchWrafi
