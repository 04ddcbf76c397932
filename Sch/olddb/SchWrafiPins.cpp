// A symbol's graphics and pins out of its definition's picture and pin positions, and the
// completion of components merged from single-gate types once every sheet part is in.
#define ZASSERT_SOURCE "Sch/SchWrafi"
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/olddb/SchMdIn.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/util/MorvelLibNames.h"
#include "etc/CmpPin.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace mdpins {

// Length and, with rotation 0, the shape of a pin made at a position that neither a picture line
// nor the line of an existing pin supplies.
constexpr int32_t kOneMilPin = 2540;
constexpr uint32_t kPinCountDiffers = 15902;
constexpr uint32_t kRecordNotConverted = 15913;
constexpr uint32_t kMergedPinConflict = 15929;
constexpr uint32_t kMergedPartsMissing = 15936;
// The part number of a pin shared by several parts of one component, in place of a single part
// from 1 up.
constexpr int32_t kCommonPart = -1;
constexpr int32_t kPowerComponent = 1;

// The unit step of a rotation of 0, 900, 1800 or 2700.
bool PinStep(int32_t rotation, int32_t& dx, int32_t& dy) {
    // The step is cleared first, so a rotation outside the four quarter turns returns false with
    // both steps at zero.
    dx = dy = 0;
    switch (rotation) {
        case 0:
            dx = 1;
            return true;
        case 900:
            dy = 1;
            return true;
        case 1800:
            dx = -1;
            return true;
        case 2700:
            dy = -1;
            return true;
        default:
            return false;
    }
}

// The product and sum are formed in 64 bits, so they cannot overflow as int before the result is
// narrowed. From (1000, 500) with step (-1, 0) and distance 300 the result is (700, 500).
AppPoint StepAlong(const AppPoint& from, int32_t dx, int32_t dy, int32_t distance) {
    return AppPoint(static_cast<int32_t>(int64_t{from.x} + int64_t{dx} * distance),
                    static_cast<int32_t>(int64_t{from.y} + int64_t{dy} * distance));
}

std::unique_ptr<Pin> MakeImportedPin(int32_t length, const AppPoint& at, int32_t rotation,
                                     int32_t pinNumber, int32_t display) {
    return std::make_unique<Pin>(length, at, rotation, pinNumber, 0, 0, 0, 0, display, display,
                                 nullptr, nullptr);
}

// The pin of the symbol whose line holds the point elsewhere than at its connection end.
Pin* PinThroughPoint(const Symbol& symbol, const AppPoint& point) {
    for (Pin* pin : symbol.Pins()) {
        // A length of at least 2 leaves each half at least 1 when the line is split in
        // AddRemainingPins. A point at the connection end is refused because the pin already found
        // connects there, so a second pin at that point gets no share of the line.
        if (pin->GetRotation() % 900 == 0 && pin->GetLength() >= 2 && pin->IsOnPinLine(point) &&
            pin->GetEndPoint() != point) {
            return pin;
        }
    }
    return nullptr;
}

bool HasPartText(const Cmponent& component, int32_t part) {
    // The text itself is dropped; only its length counts, so a part with an empty text is treated
    // as one the component does not have.
    char text[Cmponent::kMaxName + 1] = {};
    return component.GetPartText(part, 0, text, sizeof text) > 0;
}

std::string PartTextOf(const Cmponent& component, int32_t part) {
    char text[Cmponent::kMaxLongName + 1] = {};
    component.GetPartText(part, 0, text, sizeof text);
    return text;
}

// The key under which names equal without regard to (ASCII) case meet.
std::string FoldedTypeName(const std::string& name) {
    std::string key = name;
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return key;
}

bool SamePinName(const CmpPin& a, const CmpPin& b) {
    // A missing name compares as an empty one: two nameless pins match, while a nameless and a
    // named pin do not.
    const char* first = a.GetPinName() != nullptr ? a.GetPinName() : "";
    const char* second = b.GetPinName() != nullptr ? b.GetPinName() : "";
    return StrCompareNoCase(first, second) == 0;
}

// Which components of each type hold the text of each part, by their place in the walk, so
// that the search for a part's source takes the first of them, as a walk in table order would,
// without looking at every component. A homogeneous component answers for every part.
class PartHolders {
public:
    // Larger than any place in the walk, so First can take the minimum of two results without
    // testing either for absence.
    static constexpr size_t kNone = SIZE_MAX;

    void Add(size_t at, const CmpInst& component) {
        Holders& holders = types_[FoldedTypeName(component.GetOriginalNameString())];
        // Part 1 stands for all parts here. The place goes into the one set that First consults
        // whatever part is asked for.
        if (component.IsHomogeneous()) {
            if (HasPartText(component, 1)) {
                holders.everyPart.insert(at);
            }
            return;
        }
        for (int32_t part = 1; part <= component.GetPartCount(); ++part) {
            if (HasPartText(component, part)) {
                holders.byPart[part].insert(at);
            }
        }
    }
    // Called once a part has been copied into a component, so that components later in the walk
    // can take the part from it. If the component at 0 has part 1 and the one at 1 has part 2, the
    // first takes part 2 from the second, and the second then takes part 1 from the first.
    void AddPart(size_t at, const std::string& typeName, int32_t part) {
        types_[FoldedTypeName(typeName)].byPart[part].insert(at);
    }
    // Needs the component alive, as its type name and part count are read here. Were its places
    // left in, First could still return a slot that is null by then and so hide a later holder of
    // the part.
    void Remove(size_t at, const CmpInst& component) {
        Holders& holders = types_[FoldedTypeName(component.GetOriginalNameString())];
        holders.everyPart.erase(at);
        for (int32_t part = 1; part <= component.GetPartCount(); ++part) {
            if (auto found = holders.byPart.find(part); found != holders.byPart.end()) {
                found->second.erase(at);
            }
        }
    }
    // The first holder of the part but `self`; kNone when there is none.
    size_t First(const std::string& typeName, int32_t part, size_t self) const {
        const auto type = types_.find(FoldedTypeName(typeName));
        if (type == types_.end()) {
            return kNone;
        }
        // With everyPart holding 4 and byPart[2] holding 1 and 6, a search for part 2 gives 1 for
        // self 0, but 4 for self 1, since 1 is skipped and 4 comes before 6.
        size_t first = FirstBut(type->second.everyPart, self);
        if (const auto held = type->second.byPart.find(part); held != type->second.byPart.end()) {
            first = std::min(first, FirstBut(held->second, self));
        }
        return first;
    }

private:
    struct Holders {
        // Ordered sets, so that iteration meets the lowest place first; FirstBut relies on this
        // and looks at two entries at most.
        std::set<size_t> everyPart;
        std::unordered_map<int32_t, std::set<size_t>> byPart;
    };
    static size_t FirstBut(const std::set<size_t>& places, size_t self) {
        for (const size_t at : places) {
            if (at != self) {
                return at;
            }
        }
        return kNone;
    }
    std::unordered_map<std::string, Holders> types_;
};

}  // namespace mdpins

// Turns a line into a pin when one of its ends is exactly a position not yet taken, and claims
// that position. The first such position wins, and its index plus one is the pin number. Null
// tells the caller to keep the line as a graphic.
std::unique_ptr<Pin> SchMdIn::PinFromLine(const Line& line, std::vector<PinPosition>& positions) {
    const AppPoint start = line.StartPoint();
    const AppPoint end = line.EndPoint();
    // A pin runs along one axis and has a length.
    if ((start.x != end.x && start.y != end.y) || start == end) {
        return nullptr;
    }
    for (size_t i = 0; i < positions.size(); ++i) {
        PinPosition& position = positions[i];
        if (position.taken || (position.point != start && position.point != end)) {
            continue;
        }
        const AppPoint connection = position.point;
        // The matched end is where the pin connects and the other end is its origin; the rotation
        // points from origin to connection. A line from (0, 0) to (0, 300) with the third position
        // at (0, 300) gives pin 3 at (0, 0), rotation 900, length 300.
        const AppPoint location = connection == start ? end : start;
        int32_t rotation = 0;
        if (connection.x > location.x) {
            rotation = 0;
        } else if (connection.x < location.x) {
            rotation = 1800;
        } else {
            rotation = connection.y > location.y ? 900 : 2700;
        }
        // One of the two differences is zero on an axis-parallel line, so the larger is the
        // length. Opposite ends of the coordinate range can lie further apart than 32 bits hold,
        // hence the wider type.
        const int64_t length = std::max(std::abs(int64_t{connection.x} - location.x),
                                        std::abs(int64_t{connection.y} - location.y));
        // Returns before the position is claimed, so AddRemainingPins still makes a pin for it.
        if (length > INT32_MAX) {
            return nullptr;
        }
        position.taken = true;
        return mdpins::MakeImportedPin(static_cast<int32_t>(length), location, rotation,
                                       static_cast<int32_t>(i + 1), 1);
    }
    return nullptr;
}

// Gives a pin to each position that no line claimed. It must run after the picture has been read,
// because it looks for lines to share among the pins the symbol already has.
void SchMdIn::AddRemainingPins(std::vector<PinPosition>& positions, Symbol& symbol,
                               int32_t powerFlag, int32_t& pinCount) {
    const int32_t display = powerFlag == 1 ? 0 : 1;
    for (size_t i = 0; i < positions.size(); ++i) {
        PinPosition& position = positions[i];
        if (position.taken) {
            continue;
        }
        const int32_t pinNumber = static_cast<int32_t>(i + 1);
        std::unique_ptr<Pin> pin;
        int32_t dx = 0;
        int32_t dy = 0;
        // A pin from (0, 0) to (1000, 0) with a second position at its origin is split at 500: the
        // old pin keeps 500 to 1000, and the new one starts at (500, 0), turned by 1800, and ends
        // at (0, 0). PinStep also sets the direction used for both halves.
        if (Pin* through = mdpins::PinThroughPoint(symbol, position.point);
            through != nullptr && mdpins::PinStep(through->GetRotation(), dx, dy)) {
            // The line carries two pins: each takes the half on its own side and points out.
            const int32_t half = through->GetLength() / 2;
            through->SetLength(half);
            through->SetOrigin(mdpins::StepAlong(through->GetOrigin(), dx, dy, half));
            // Its texts stand where a new pin of that place would have them.
            through->PlaceDesignatorText();
            through->NameText().SetLocation(through->GetOrigin());
            through->UpdateBounds();
            pin =
                mdpins::MakeImportedPin(half, mdpins::StepAlong(position.point, dx, dy, half),
                                        (through->GetRotation() + 1800) % 3600, pinNumber, display);
        } else {
            pin =
                mdpins::MakeImportedPin(mdpins::kOneMilPin, position.point, 0, pinNumber, display);
        }
        position.taken = true;
        // The symbol owns the pin only once AddPin accepts it. A refused pin is deleted with its
        // pointer and not counted, which shows up later as a difference in the pin count.
        if (symbol.AddPin(pin.get())) {
            pin.release();
            ++pinCount;
        }
    }
}

// Scales the pin positions, reads the picture so that lines can claim them, then fills the
// positions left over. The index in the positions list fixes each pin's number, so entries must
// not be dropped or reordered.
void SchMdIn::AddSymbolGraphicsAndPins(const Wraf_COMP_DEF& definition, const std::string& typeName,
                                       Symbol& symbol, int32_t scale, int32_t powerFlag) {
    std::vector<PinPosition> positions;
    if (definition.package) {
        for (const auto& location : definition.package->pinLocations) {
            PinPosition position;
            const std::optional<AppPoint> point =
                location ? ScalePoint(location->point, scale) : std::nullopt;
            if (point) {
                position.point = *point;
            } else {
                // No pin can stand there; the slot keeps the numbers of the others.
                position.taken = true;
            }
            positions.push_back(position);
        }
    }
    const int16_t sheet = static_cast<int16_t>(CurrentSheetNumber());
    int32_t pinCount = 0;

    // A graphic joins the symbol when it lies on the symbol layer (a text on any layer).
    auto addGraphic = [&](std::unique_ptr<DrawObj> graphic, bool onSymbolLayer) {
        if (graphic == nullptr || !onSymbolLayer) {
            return;
        }
        graphic->SetNetIndex(0);
        graphic->SetLayer(sheet);
        if (symbol.AddGraphic(graphic.get())) {
            graphic.release();
        }
    };
    auto addPin = [&](std::unique_ptr<Pin> pin) {
        // PinFromLine makes its pins with the display on, so it is turned off here for a power
        // symbol; AddRemainingPins applies the same rule by itself.
        if (powerFlag == 1) {
            pin->SetDisplay(0, 0);
        }
        if (symbol.AddPin(pin.get())) {
            pin.release();
            ++pinCount;
        }
    };

    if (definition.picture) {
        for (const auto& item : definition.picture->items) {
            if (!item) {
                ZASSERT_FAILED();
                continue;
            }
            // A line skipped here claims no position, so its pin comes from AddRemainingPins
            // instead.
            if (!IsLayerUsed(item->layer)) {
                continue;
            }
            const bool onSymbolLayer = item->layer == layerMap.selectedLayer;
            switch (item->keywordId) {
                case WrafKeyword::Arc:
                    addGraphic(MakeArc(static_cast<const Wraf_Arc&>(*item), scale), onSymbolLayer);
                    break;
                case WrafKeyword::C:
                    addGraphic(MakeCircle(static_cast<const Wraf_C&>(*item), scale), onSymbolLayer);
                    break;
                // The filled box has the same record type as the plain rectangle; only the keyword
                // tells them apart.
                case WrafKeyword::Fr:
                    addGraphic(MakeFilledBox(static_cast<const Wraf_R&>(*item), scale),
                               onSymbolLayer);
                    break;
                // Each segment is tried as a pin before its layer matters, so a line on any used
                // layer can become a pin, while one that does not must lie on the symbol layer to
                // be drawn. Segments that are not straight lines go directly to the graphics.
                case WrafKeyword::L: {
                    const auto& polyline = static_cast<const Wraf_L&>(*item);
                    SchMdSegmentCursor cursor;
                    while (std::unique_ptr<DrawObj> segment =
                               NextLineSegment(polyline, scale, cursor)) {
                        const Line* line = segment->AsLine();
                        std::unique_ptr<Pin> pin =
                            line != nullptr ? PinFromLine(*line, positions) : nullptr;
                        if (pin != nullptr) {
                            addPin(std::move(pin));
                        } else {
                            addGraphic(std::move(segment), onSymbolLayer);
                        }
                    }
                    break;
                }
                case WrafKeyword::R: {
                    const auto& rect = static_cast<const Wraf_R&>(*item);
                    SchMdSegmentCursor cursor;
                    while (std::unique_ptr<DrawObj> side = NextBoxSide(rect, scale, cursor)) {
                        addGraphic(std::move(side), onSymbolLayer);
                    }
                    break;
                }
                case WrafKeyword::T:
                    addGraphic(MakeText(static_cast<const Wraf_T&>(*item), scale), true);
                    break;
                default:
                    ZASSERT_FAILED();
                    break;
            }
        }
    }

    AddRemainingPins(positions, symbol, powerFlag, pinCount);
    // Slots whose location was absent or did not scale count as expected pins too: with three
    // locations of which one fails, two pins against three are reported.
    if (pinCount != static_cast<int32_t>(positions.size())) {
        Message(mdpins::kPinCountDiffers,
                {pinCount, static_cast<int32_t>(positions.size()), definition.name, typeName});
    }
}

// Gives each component that is not homogeneous the parts it lacks, taken from other components of
// the same type, and removes those that stay incomplete. It needs the components of all sheets to
// be in the table, since any of them may be a source.
void SchMdIn::CompleteMergedParts() {
    SchNetMgr* nets = design.GetSchNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The table's own cursor would not survive the removals: walk a list taken first.
    std::vector<CmpInst*> components;
    mdpins::PartHolders holders;
    for (CmpInst* c = nets->FirstComponent(nullptr); c != nullptr;
         c = nets->NextComponent(nullptr)) {
        holders.Add(components.size(), *c);
        components.push_back(c);
    }

    // The pins of the part copied from the other component; false when a pin clashes.
    auto copyPart = [&](CmpInst& component, const CmpInst& other, int32_t part) {
        std::vector<CmpPin*> pins;
        if (!other.CollectPartPins(part, pins)) {
            return false;
        }
        const std::string typeName = component.GetOriginalNameString();
        for (const CmpPin* pin : pins) {
            // The source keeps its own pins, as only a clone is added. On a failure the pins
            // copied so far stay in the component, which is then removed because the part counts
            // as missing.
            std::unique_ptr<CmpPin> copy(pin->Clone());
            if (copy == nullptr) {
                Message(mdpins::kRecordNotConverted, {});
                return false;
            }
            if (component.AddPin(copy.get())) {
                copy.release();
            } else {
                CmpPin* existing = component.FindPin(pin->GetDesignator());
                if (existing == nullptr) {
                    Message(mdpins::kRecordNotConverted, {});
                    return false;
                }
                // A pin the part shares with a part already here becomes common to all of
                // them; one already common stays so.
                if (mdpins::SamePinName(*existing, *pin) &&
                    component.componentType != mdpins::kPowerComponent &&
                    existing->symbolPinNumber == pin->symbolPinNumber &&
                    existing->partNumber != part) {
                    existing->SetPartNumber(mdpins::kCommonPart);
                    existing->gateEquivalence = 0;
                    existing->pinEquivalence = 0;
                } else {
                    Message(mdpins::kMergedPinConflict,
                            {pin->GetDesignator() != nullptr ? pin->GetDesignator() : "", part,
                             typeName});
                    return false;
                }
            }
            // Attached again under its own name after each pin, so that the pattern goes with the
            // grown pin count.
            component.AttachPattern(component.GetAttachedPatternNameString().c_str(),
                                    component.GetPinCount());
        }
        return true;
    };

    for (size_t at = 0; at < components.size(); ++at) {
        CmpInst* component = components[at];
        if (component == nullptr || component->IsHomogeneous()) {
            continue;
        }
        const std::string typeName = component->GetOriginalNameString();
        std::string missing;
        for (int32_t part = 1; part <= component->GetPartCount(); ++part) {
            if (mdpins::HasPartText(*component, part)) {
                continue;
            }
            const size_t from = holders.First(typeName, part, at);
            const CmpInst* source = from != mdpins::PartHolders::kNone ? components[from] : nullptr;
            if (source != nullptr && copyPart(*component, *source, part)) {
                // The text is set only after all pins are in, since it is what marks the part as
                // present for HasPartText.
                component->SetPartText(mdpins::PartTextOf(*source, part).c_str(), part, 0);
                holders.AddPart(at, typeName, part);
                continue;
            }
            char label[8] = {};
            IndexToLabel(part, true, label, sizeof label);
            if (!missing.empty()) {
                missing += ",";
            }
            missing += label;
        }
        if (missing.empty()) {
            continue;
        }
        // A component that lacks parts no sheet has is not kept half made.
        holders.Remove(at, *component);
        // The id, symbol list and shown name are gathered before anything is removed; the check
        // after the removal and the final message still need them.
        const int32_t id = component->GetIndex();
        const std::vector<Symbol*> symbols = nets->SymbolsOfComponent(id);
        std::string shownName = component->GetNameString();
        if (!symbols.empty()) {
            char name[Symbol::kMaxSymbolName + 1] = {};
            symbols.front()->GetName(name, sizeof name, 0);
            std::string base;
            SplitPartRef(name, &base);
            shownName = base;
        }
        for (Symbol* symbol : symbols) {
            if (!nets->RemoveObject(symbol, true, 1, 1, true)) {
                ZASSERT_FAILED();
            }
        }
        // Deleted only when the table no longer finds this component under its id; otherwise the
        // table would keep a pointer to freed memory.
        if (nets->RemoveComponent(component) && nets->FindComponentById(id) != component) {
            delete component;
        } else {
            ZASSERT_FAILED();
        }
        components[at] = nullptr;
        Message(mdpins::kMergedPartsMissing, {typeName, missing, shownName});
    }
}
