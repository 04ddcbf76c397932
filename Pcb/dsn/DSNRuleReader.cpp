// The rule attributes of the router design file, read by id.
#include "Pcb/dsn/DSNRuleReader.h"

#include <cctype>
#include <climits>
#include <vector>

#include "Pcb/dsn/DSNExporter.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

// The order is that of DSNClearance and of kClearanceSources. The three are matched by index, so a
// new or moved type must change in all of them.
const std::array<const char*, kDSNClearanceCount> kDSNClearanceNames = {
    "pin_pin", "pin_smd", "pin_via", "pin_wire", "smd_smd",
    "smd_via", "smd_wire", "via_via", "via_wire", "wire_wire"};

namespace {

// Per clearance type: the pair clearance it starts from and the attribute of its own.
struct ClearanceSource {
    int32_t base;
    int32_t own;
};
// Types share bases: 14554 serves pin_pin, pin_smd and smd_smd, 14557 serves pin_via and smd_via,
// 14555 serves pin_wire and smd_wire. Changing one base therefore moves several types, except
// those with a value of their own.
constexpr ClearanceSource kClearanceSources[kDSNClearanceCount] = {
    {14554, 14597}, {14554, 14598}, {14557, 14599}, {14555, 14600}, {14554, 14602},
    {14557, 14604}, {14555, 14606}, {14559, 14608}, {14558, 14610}, {14556, 14612}};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string Trimmed(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsBlank(text[first])) {
        ++first;
    }
    while (last > first && IsBlank(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

// Runs of blanks and blanks at the ends give no empty pieces, which lets OrientFromText look at
// piece[0] without a test.
std::vector<std::string> SplitAtBlanks(const std::string& text) {
    std::vector<std::string> pieces;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) {
            ++i;
        }
        size_t end = i;
        while (end < text.size() && !IsBlank(text[end])) {
            ++end;
        }
        if (end > i) {
            pieces.push_back(text.substr(i, end - i));
        }
        i = end;
    }
    return pieces;
}

bool SameNoCase(const std::string& a, const char* b) {
    return StrCompareNoCase(a.c_str(), b) == 0;
}

char Lower(char c) {
    // std::tolower is defined for unsigned char values and EOF; a negative char passed as it is
    // would be undefined behaviour.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// A missing list reads like a missing attribute, so the readers can be given a null list.
const Attr* Find(const AttrMgr* list, int32_t id) {
    return list != nullptr ? list->FindById(id) : nullptr;
}

bool TypeAllowed(const PcbLayer& layer, uint32_t types) {
    switch (layer.GetType()) {
        case PcbLayer::kSignal:
            return (types & kDSNSignalLayers) != 0;
        case PcbLayer::kPlane:
            return (types & kDSNPlaneLayers) != 0;
        default:
            return (types & kDSNNonSignalLayers) != 0;
    }
}

}  // namespace

DSNRuleReader::DSNRuleReader(const PcbLayerMgr* layers, StyleMgr* padStyles, StyleMgr* viaStyles,
                             const AttrMgr* designRules)
    : layers_(layers), padStyles_(padStyles), viaStyles_(viaStyles), designRules_(designRules) {}

int32_t DSNRuleReader::IntFromText(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping after each digit keeps long texts from overflowing 64 bits. The cap is
        // 2147483648, one above INT32_MAX, so that "-2147483648" comes out whole; a positive value
        // at the cap drops to 2147483647 at the return.
        if (value > int64_t{INT32_MAX} + 1) {
            value = int64_t{INT32_MAX} + 1;
        }
    }
    value = negative ? -value : value;
    return static_cast<int32_t>(value > INT32_MAX ? INT32_MAX : value);
}

bool DSNRuleReader::BoolFromText(const std::string& text) {
    // "off" is tested on three letters because "on" starts with the same one and has to come out
    // true.
    if (text.size() >= 3 && Lower(text[0]) == 'o' && Lower(text[1]) == 'f' &&
        Lower(text[2]) == 'f') {
        return false;
    }
    // An empty text becomes a character that none of the tests name, so an attribute without text
    // reads as true.
    const char first = text.empty() ? '\0' : Lower(text[0]);
    return first != 'n' && first != 'f' && first != '0';
}

std::string DSNRuleReader::SideFromText(const std::string& text) {
    if (SameNoCase(text, "front") || SameNoCase(text, "top") || SameNoCase(text, "upper")) {
        return "front";
    }
    if (SameNoCase(text, "back") || SameNoCase(text, "bottom")) {
        return "back";
    }
    return SameNoCase(text, "both") ? "both" : std::string();
}

std::string DSNRuleReader::OrientFromText(const std::string& text) {
    const std::string trimmed = Trimmed(text);
    if (trimmed.empty()) {
        return {};
    }
    // The first character decides, so "-90" gives "-1" and not an angle.
    switch (trimmed[0]) {
        case 'h':
            return "horizontal";
        case 'v':
            return "vertical";
        case 'a':
        case '-':
            return "-1";
        default:
            break;
    }
    std::string angles;
    for (const std::string& piece : SplitAtBlanks(trimmed)) {
        const size_t digits = piece[0] == '+' || piece[0] == '-' ? 1 : 0;
        // IntFromText stops at the first odd character and would take "90x" as 90, so the piece is
        // also searched for non-digits after its sign. A lone "+" fails on its size, and a huge
        // number saturates and fails the upper bound.
        const int32_t angle = IntFromText(piece);
        if (piece.size() == digits ||
            piece.find_first_not_of("0123456789", digits) != std::string::npos || angle < 0 ||
            angle > 359 || angle % 90 != 0) {
            // One bad piece drops the whole list: "0 90" passes, "0 45" gives "".
            return {};
        }
        // Writing the number anew evens out its form: "+090" becomes "90".
        angles += (angles.empty() ? "" : " ") + std::to_string(angle);
    }
    return angles;
}

std::string DSNRuleReader::ComponentTypeFromText(const std::string& text) {
    const std::string trimmed = Trimmed(text);
    for (const char* type : {"large", "small", "dis", "cap"}) {
        if (SameNoCase(trimmed, type)) {
            // The result is the spelling of the list above, so "LARGE" comes out as "large".
            return type;
        }
    }
    return {};
}

bool DSNRuleReader::ReadStringAttr(const AttrMgr* list, int32_t id, std::string& value) {
    const Attr* attr = Find(list, id);
    // The value is overwritten even when the attribute is absent, unlike in the length and switch
    // readers, so a caller cannot preset a default here.
    value = attr != nullptr ? attr->GetValue() : std::string();
    return !value.empty();
}

bool DSNRuleReader::ReadIntAttr(const AttrMgr* list, int32_t id, int32_t& value) {
    const Attr* attr = Find(list, id);
    value = attr != nullptr ? IntFromText(attr->GetValue()) : -1;
    return value >= 0;
}

bool DSNRuleReader::ReadLengthAttr(const AttrMgr* list, int32_t id, float& mm) {
    const Attr* attr = Find(list, id);
    int32_t units = 0;
    // mm changes only after a successful parse. Callers rely on this to preset a default, as
    // WriteGrids does, or to let a second read override a first, as WriteProperty does.
    if (attr == nullptr ||
        !TextToUnits(attr->GetValue().c_str(), &units, ConfiguredDisplayUnit())) {
        return false;
    }
    mm = static_cast<float>(UnitsToMm(units));
    return true;
}

bool DSNRuleReader::ReadBoolAttr(const AttrMgr* list, int32_t id, bool& value) {
    const Attr* attr = Find(list, id);
    if (attr == nullptr) {
        return false;
    }
    value = BoolFromText(attr->GetValue());
    return true;
}

bool DSNRuleReader::ReadSideAttr(const AttrMgr* list, int32_t id, std::string& side) {
    const Attr* attr = Find(list, id);
    side = attr != nullptr ? SideFromText(attr->GetValue()) : std::string();
    return attr != nullptr;
}

bool DSNRuleReader::ReadOrientAttr(const AttrMgr* list, int32_t id, std::string& orientation) {
    const Attr* attr = Find(list, id);
    orientation = attr != nullptr ? OrientFromText(attr->GetValue()) : std::string();
    return !orientation.empty();
}

bool DSNRuleReader::ReadComponentTypeAttr(const AttrMgr* list, int32_t id, std::string& type) {
    const Attr* attr = Find(list, id);
    type = attr != nullptr ? ComponentTypeFromText(attr->GetValue()) : std::string();
    return !type.empty();
}

bool DSNRuleReader::ReadLayerAttr(const AttrMgr* list, int32_t id, uint32_t types,
                                  std::string& name, const PcbLayer** found) const {
    name.clear();
    const Attr* attr = Find(list, id);
    if (attr == nullptr || layers_ == nullptr) {
        return false;
    }
    const std::string text = attr->GetValue();
    const PcbLayer* layer = layers_->FindByName(text);
    if (layer == nullptr || !TypeAllowed(*layer, types)) {
        return false;
    }
    // This is the attribute's text without quotes, while ReadLayerListAttr quotes its names; a
    // caller that writes it to the file has to quote it.
    name = text;
    if (found != nullptr) {
        *found = layer;
    }
    return !name.empty();
}

bool DSNRuleReader::ReadLayerListAttr(const AttrMgr* list, int32_t id, uint32_t types,
                                      std::string& names) const {
    names.clear();
    const Attr* attr = Find(list, id);
    if (attr == nullptr || layers_ == nullptr) {
        return false;
    }
    std::string joined;
    for (const std::string& piece : SplitAtBlanks(attr->GetValue())) {
        const PcbLayer* layer = layers_->FindByName(piece);
        if (layer == nullptr || !TypeAllowed(*layer, types)) {
            // names was cleared at the start and joined is local, so a failure midway leaves no
            // partial list behind.
            return false;
        }
        joined += (joined.empty() ? "" : " ") + DSNExporter::QuoteName(piece);
    }
    names = joined;
    return !names.empty();
}

bool DSNRuleReader::ReadViaStyleAttr(const AttrMgr* list, int32_t id, std::string& padstack) const {
    padstack.clear();
    const Attr* attr = Find(list, id);
    if (attr == nullptr || viaStyles_ == nullptr) {
        return false;
    }
    const StyleObj* style = viaStyles_->FindByNameNoCase(attr->GetValue().c_str());
    // The kind has to be checked before the cast below, which does no check of its own.
    if (style == nullptr || style->GetKind() != ObjKind::kViaStyle) {
        return false;
    }
    padstack = ViaName(static_cast<const PadViaStyle&>(*style));
    return !padstack.empty();
}

// With a layer given, the bases come from the layer and the list supplies just the overrides. A
// layer value of 0.3 mm for base 14554 and a list value of 0.2 mm for 14597 give pin_pin 0.2, but
// pin_smd and smd_smd 0.3.
DSNClearanceSet DSNRuleReader::ReadClearanceSet(const AttrMgr* list, const PcbLayer* layer) const {
    DSNClearanceSet set{};
    for (int32_t i = 0; i < kDSNClearanceCount; ++i) {
        const ClearanceSource& source = kClearanceSources[i];
        float mm = 0.0F;
        int32_t units = 0;
        if (layer != nullptr) {
            // A layer without a clearance of its own keeps the design's default.
            if (layer->GetOwnClearance(source.base, units)) {
                // A layer value of 0 or less counts as set: the design's default is not consulted,
                // and the type stays 0 unless the override below gives one.
                mm = units > 0 ? static_cast<float>(UnitsToMm(units)) : 0.0F;
            } else if (!ReadLengthAttr(designRules_, PcbLayer::kDefaultClearanceId, mm)) {
                mm = 0.0F;
            }
            if (mm > 0.0F) {
                set[i] = mm;
            }
        } else if (ReadLengthAttr(list, source.base, mm) && mm > 0.0F) {
            set[i] = mm;
        }
        // Reading the override last is what makes it win. An override of 0 does not clear the base
        // already stored.
        if (ReadLengthAttr(list, source.own, mm) && mm > 0.0F) {
            set[i] = mm;
        }
    }
    return set;
}

std::string DSNRuleReader::ViaName(const PadViaStyle& style) const {
    ZASSERT(style.GetKind() == ObjKind::kViaStyle);
    const std::string name = style.GetNameString();
    // Pad and via padstacks are listed together in the via block, so a shared name has to be told
    // apart. The lookup ignores case: via style "STD" beside a pad style "std" becomes
    // "CCTVIA_STD".
    if (padStyles_ != nullptr && padStyles_->FindByNameNoCase(name.c_str()) != nullptr) {
        return "CCTVIA_" + name;
    }
    return name;
}
