// The component records of the older text board format while the file is read: the pads and
// graphics that name a component, its pin names in order, and the component statement.
#define ZASSERT_SOURCE "Pcb/Morvel2Components"
#include "Pcb/morvel2/Morvel2Components.h"

#include <memory>
#include <string>

#include "Pcb/morvel2/Morvel2Objects.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/attributes/Attr.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// The first two are string resources loaded as text; the next three are messages shown in error
// and warning boxes.
constexpr uint32_t kGeneratedPinName = 8553;
constexpr uint32_t kDefaultPatternName = 8558;
constexpr uint32_t kComponentMissingText = 5003;
constexpr uint32_t kBadRefDes = 5302;
constexpr uint32_t kNoPatternName = 5616;
// A component statement must give a number from 1 to this limit. Zero is refused because the
// graphic statements use it for an object that stands on the board itself.
constexpr int32_t kMaxComponentNumber = 32767;
constexpr int32_t kDetailRepeatedPin = 1018;
constexpr int32_t kDetailComponentRefused = 1021;
constexpr int32_t kRefDesKind = 0;

// The next made-up pin name of the record; false when its format is missing (box 5003).
bool GeneratePinName(Morvel2Import& import, Morvel2ComponentRecord& record, std::string& name) {
    char format[64] = {};
    if (!LoadStringToBuffer(kGeneratedPinName, format, sizeof format)) {
        ErrorBox(kButtonsOk, kComponentMissingText, import.BoxOwner(), kGeneratedPinName);
        return false;
    }
    // The counter is raised before it is formatted, so the first made-up name of a record carries
    // 1. It lives in the record, so each component counts on its own, and a number is used up even
    // when the name made from it turns out to be taken.
    const MessageArg count(++record.pinNameCounter);
    name = FormatMessage(format, std::span(&count, 1));
    return true;
}

// Fills in the record's pattern, which earlier pads or graphics may already have started. Each
// failure returns false at once and leaves the steps done so far in the pattern; OnComponentLine
// turns it into a refusal.
bool ApplyComponentLine(Morvel2Import& import, int32_t number, int64_t x, int64_t y,
                        const std::string& refDes, const std::string& type,
                        const std::string& value, const std::string& patternName) {
    Morvel2ComponentRecord* record = FindOrCreateComponentRecord(import, number);
    if (record == nullptr) {
        return false;
    }
    Pattern& pattern = *record->pattern;
    const AppPoint origin(MilsToUnits(static_cast<double>(x)), MilsToUnits(static_cast<double>(y)));
    pattern.SetOrigin(origin);
    // The smart pointer frees the reference point if the pattern does not take it. It is released
    // only after AddItem succeeds, since the pattern owns it from then on.
    auto reference = std::make_unique<RefPoint>(origin);
    if (!pattern.AddItem(reference.get())) {
        return false;
    }
    reference.release();
    if (refDes.empty()) {
        return false;
    }
    // A badly formed designator is only reported and is still set below. Only an empty one fails
    // the line.
    if (!IsValidName(kRefDesKind, refDes.c_str())) {
        WarningBox(kButtonsOk, kBadRefDes, import.BoxOwner(), refDes);
    }
    // Each attribute is set before it is placed, and the chain stops at the first step that fails.
    // The origin has to be set by now, as the placing refers to it.
    if (!pattern.SetRefDesAttr(refDes.c_str()) || !pattern.PlaceAttrAtOrigin(Pattern::Attr14526) ||
        !pattern.SetCompTypeAttr(type.c_str()) || !pattern.PlaceAttrAtOrigin(Pattern::Attr14527) ||
        !pattern.SetValueAttr(value.c_str()) || !pattern.PlaceAttrAtOrigin(Pattern::Attr14528)) {
        return false;
    }
    std::string name = patternName;
    // A statement without a pattern name is not refused: the user is told the line, and the
    // default name from the resources is used.
    if (name.empty()) {
        WarningBox(kButtonsOk, kNoPatternName, import.BoxOwner(), import.LineNumber());
        name = LoadResString(kDefaultPatternName);
    }
    return pattern.SetPatternName(name.c_str());
}

}  // namespace

Morvel2ComponentRecord::Morvel2ComponentRecord(int32_t number) : key(number) {}

Morvel2ComponentRecord::~Morvel2ComponentRecord() = default;

Morvel2ComponentRecord* FindOrCreateComponentRecord(Morvel2Import& import, int32_t number) {
    if (const auto it = import.componentsByNumber.find(number);
        it != import.componentsByNumber.end()) {
        return it->second;
    }
    // The record stays local until its pattern has current graphics. On failure it is destroyed
    // here and neither container has seen it, so a later call with the same number starts afresh.
    auto record = std::make_unique<Morvel2ComponentRecord>(number);
    record->pattern = std::make_unique<Pattern>();
    record->pattern->EnsureCurrentGraphics();
    if (record->pattern->GetCurrentGraphics() == nullptr) {
        return nullptr;
    }
    // Taken before the move empties the smart pointer. The components list owns the record and the
    // map only points to it, so a record must not leave the list while the map still names it.
    Morvel2ComponentRecord* made = record.get();
    import.components.push_back(std::move(record));
    import.componentsByNumber.emplace(number, made);
    return made;
}

// Never takes the object on failure, so the caller releases its own pointer only after true. The
// record is made even if the object is then refused.
bool AddToComponentRecord(Morvel2Import& import, DrawObj* object, int32_t number, bool asGraphic) {
    Morvel2ComponentRecord* record = FindOrCreateComponentRecord(import, number);
    if (record == nullptr || object == nullptr || record->pattern == nullptr) {
        return false;
    }
    Pattern& pattern = *record->pattern;
    if (asGraphic) {
        // Pads must come through the other branch, which checks the pad limit before it adds them.
        if (object->GetKind() == ObjKind::kPad) {
            ZASSERT_FAILED();
            return false;
        }
        return pattern.AddItem(object);
    }
    // Pin numbers are 16-bit, and a pattern's pads are numbered from 1.
    if (object->GetKind() != ObjKind::kPad || pattern.GetPadCount() >= Pattern::kMaxPadNumber) {
        return false;
    }
    // The cast relies on the kind check just above.
    return pattern.AddPad(static_cast<PadVia*>(object));
}

// Must run right after the pad was added, because the pattern's pad count is taken as that pad's
// position. Without a pad there is nothing to name, and the call fails.
bool AddComponentPin(Morvel2Import& import, int32_t number, std::string& name, bool connected) {
    Morvel2ComponentRecord* record = FindOrCreateComponentRecord(import, number);
    if (record == nullptr || record->pattern == nullptr || record->pattern->GetPadCount() <= 0) {
        return false;
    }
    Morvel2PinEntry entry{name, record->pattern->GetPadCount()};
    if (entry.name.empty() && !GeneratePinName(import, *record, entry.name)) {
        return false;
    }
    // An unconnected pad whose name is taken gets a made-up one, looked for from there on.
    std::vector<Morvel2PinEntry>& pins = record->pins;
    size_t at = 0;
    // Walks to the first name that sorts after the new one and inserts before it. With pins 1 and
    // 3, the name 2 passes index 0, stops at index 1 and goes between them.
    for (; at < pins.size(); ++at) {
        const int32_t order = StrCompareNoCase(entry.name.c_str(), pins[at].name.c_str());
        if (order < 0) {
            break;
        }
        if (order == 0) {
            // A connected pad has to keep the name it was given, so a repeat is an error and not a
            // reason to rename.
            if (connected) {
                import.detailCode = kDetailRepeatedPin;
                return false;
            }
            if (!GeneratePinName(import, *record, entry.name)) {
                return false;
            }
        }
    }
    // Handed back before the entry is moved into the list, since its name cannot be relied on
    // afterwards.
    name = entry.name;
    pins.insert(pins.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    return true;
}

// Looks the number up without creating a record: an empty one made here would later be assembled
// into a component.
std::optional<std::string> FindComponentRefDes(Morvel2Import& import, int32_t number) {
    const auto it = import.componentsByNumber.find(number);
    if (it == import.componentsByNumber.end() || it->second->pattern == nullptr) {
        return std::nullopt;
    }
    return it->second->pattern->GetRefDes();
}

// Takes position from f[6] and f[7], and designator, type, value and pattern name from texts 1 to
// 4, which must not be null. The other texts are freed on return.
bool OnComponentLine(Morvel2Import& import, std::array<std::unique_ptr<std::string>, 6> texts,
                     const Morvel2Fields& f) {
    const Morvel2ComponentField component = SplitComponentField(f[12]);
    if (component.deleted) {
        ++import.skippedCount;
        return true;
    }
    bool inRange = Morvel2InRange(component.number, 1, kMaxComponentNumber) &&
                   Morvel2InRange(f[13], INT32_MIN, INT32_MAX);
    // All six fields must be in range for the line to count, though only the first two are used
    // below.
    for (size_t i = 6; i <= 11; ++i) {
        inRange = inRange && Morvel2InRange(f[i], 0, kMorvel2MaxCoordinate);
    }
    if (!inRange) {
        return Morvel2Refuse(import, kMorvel2ComponentRefused);
    }
    if (!ApplyComponentLine(import, static_cast<int32_t>(component.number), f[6], f[7], *texts[1],
                            *texts[2], *texts[3], *texts[4])) {
        return Morvel2Refuse(import, kMorvel2ComponentRefused, kDetailComponentRefused);
    }
    return Morvel2ShowProgress(import, false);
}
