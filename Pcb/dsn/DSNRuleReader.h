// The routing rules of a router design file as the design keeps them: attributes of the
// design, its layers, nets, classes, class pairs and components, read by id into strings,
// integers, lengths in millimetres, switches, layer names, via padstacks, sides, orientations
// and component types, and the ten typed clearances of an attribute list.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class AttrMgr;
class PadViaStyle;
class PcbLayer;
class PcbLayerMgr;
class StyleMgr;

// The ten clearance types in the order the file writes them.
enum class DSNClearance : int32_t {
    kPinPin,
    kPinSmd,
    kPinVia,
    kPinWire,
    kSmdSmd,
    kSmdVia,
    kSmdWire,
    kViaVia,
    kViaWire,
    kWireWire,
};
inline constexpr int32_t kDSNClearanceCount = 10;
// The router's names of the ten types ("pin_pin", ...).
extern const std::array<const char*, kDSNClearanceCount> kDSNClearanceNames;

// Millimetres, 0 where the list sets none.
using DSNClearanceSet = std::array<float, kDSNClearanceCount>;

// Layer types a layer reader accepts.
inline constexpr uint32_t kDSNSignalLayers = 1;
inline constexpr uint32_t kDSNPlaneLayers = 2;
inline constexpr uint32_t kDSNNonSignalLayers = 4;

class DSNRuleReader {
public:
    // The board's layers, its first pad and via style sets and its own rules (whose default
    // clearance stands for a layer's missing one); any may be missing.
    DSNRuleReader(const PcbLayerMgr* layers, StyleMgr* padStyles, StyleMgr* viaStyles,
                  const AttrMgr* designRules);

    // --- the texts, as the readers take them apart ---
    // A decimal integer from the start: leading blanks and one sign, up to the first other
    // character, 0 when there is none; saturated to 32 bits.
    static int32_t IntFromText(const std::string& text);
    // False for "off..." and for a first character n, f or 0 (any case); true otherwise.
    static bool BoolFromText(const std::string& text);
    // "front", "back", "both" or "".
    static std::string SideFromText(const std::string& text);
    // "horizontal", "vertical", "-1", or whole right angles 0 to 270 joined by blanks; ""
    // when any piece is no such number.
    static std::string OrientFromText(const std::string& text);
    // "large", "small", "dis", "cap" or "".
    static std::string ComponentTypeFromText(const std::string& text);

    // --- attributes by id; each is false when the list lacks the attribute ---
    // True when the text is not empty.
    static bool ReadStringAttr(const AttrMgr* list, int32_t id, std::string& value);
    // -1 for an absent attribute; true when the value is 0 or more.
    static bool ReadIntAttr(const AttrMgr* list, int32_t id, int32_t& value);
    // A length in the display unit's terms, in millimetres at single precision; true when
    // it parses, whatever its value.
    static bool ReadLengthAttr(const AttrMgr* list, int32_t id, float& mm);
    // True whenever the attribute exists.
    static bool ReadBoolAttr(const AttrMgr* list, int32_t id, bool& value);
    // True whenever the attribute exists (the side may be empty).
    static bool ReadSideAttr(const AttrMgr* list, int32_t id, std::string& side);
    static bool ReadOrientAttr(const AttrMgr* list, int32_t id, std::string& orientation);
    static bool ReadComponentTypeAttr(const AttrMgr* list, int32_t id, std::string& type);
    // The text when it names a layer of an allowed type (found, when asked for, too).
    bool ReadLayerAttr(const AttrMgr* list, int32_t id, uint32_t types, std::string& name,
                       const PcbLayer** found = nullptr) const;
    // The layer names of the text, each quoted, joined by blanks; empty unless every one
    // names a layer of an allowed type.
    bool ReadLayerListAttr(const AttrMgr* list, int32_t id, uint32_t types,
                           std::string& names) const;
    // The padstack name of the via style the text names.
    bool ReadViaStyleAttr(const AttrMgr* list, int32_t id, std::string& padstack) const;

    // The ten clearances: a base attribute, then an override that wins; only values above 0
    // count. A layer's base clearances are its own, set or as it was made, else the design's
    // default clearance, as the rule checks take them.
    DSNClearanceSet ReadClearanceSet(const AttrMgr* list, const PcbLayer* layer = nullptr) const;

    // A via style's padstack: its name, with "CCTVIA_" in front when a pad style has it too.
    std::string ViaName(const PadViaStyle& style) const;

private:
    const PcbLayerMgr* layers_;
    StyleMgr* padStyles_;
    StyleMgr* viaStyles_;
    const AttrMgr* designRules_;
};
