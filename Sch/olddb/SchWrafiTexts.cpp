// Where an older schematic instance's symbol lies and how it is turned, and the texts it
// shows: the instance's attribute items, its reference designator and its type.
#define ZASSERT_SOURCE "Sch/SchWrafi"
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "Sch/document/SchDesign.h"
#include "Sch/objects/Symbol.h"
#include "Sch/olddb/SchMdIn.h"
#include "Sch/olddb/SchWrafi.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/GenStr.h"

namespace SchWrafi {
namespace {

constexpr uint32_t kValueNames[] = {11490, 11455, 11482};
constexpr int32_t kDefaultTextStyle = 2;
// Scales beyond these are no drawing's: the symbol keeps its own size.
constexpr double kMinScale = 1.0;
constexpr double kMaxScale = 10000.0;

// Quarter turns as tenths of a degree, 0 to 2700.
int32_t QuarterTurns(double turns) {
    if (!std::isfinite(turns)) {
        return 0;
    }
    const double quarter = std::fmod(std::trunc(turns), 4.0);
    return static_cast<int32_t>(quarter < 0 ? quarter + 4.0 : quarter) * 900;
}

// The record as one of the placement records, whose classes are final: a comparison of
// its exact type, where a cast would search the class tree once for every kind it tries.
template <class Record>
const Record* ExactRecord(const Wraf_Obj& record) {
    static_assert(std::is_final_v<Record>);
    return typeid(record) == typeid(Record) ? static_cast<const Record*>(&record) : nullptr;
}

std::optional<AppPoint> ScalePoint(const SchMdIn& reader, const WrafPoint& point) {
    const std::optional<int32_t> x = reader.ScaleValue(point.x);
    const std::optional<int32_t> y = reader.ScaleValue(point.y);
    if (!x || !y) {
        return std::nullopt;
    }
    return AppPoint(*x, *y);
}

// The point moved by the symbol's location; none past the coordinates.
std::optional<AppPoint> Offset(const AppPoint& point, const AppPoint& by) {
    const int64_t x = int64_t{point.x} + by.x;
    const int64_t y = int64_t{point.y} + by.y;
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) {
        return std::nullopt;
    }
    return AppPoint(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

bool IsValueName(const std::string& name) {
    for (const uint32_t id : kValueNames) {
        if (ResStrCompareNoCase(id, name.c_str()) == 0) {
            return true;
        }
    }
    return false;
}

// A text of the symbol: its own orientation from the record, at the record's point moved by
// the symbol's location, in the style, then mirrored and turned in place as the instance is, so
// that its place does not turn about the symbol. False when a value does not convert.
bool PlaceText(const SchMdIn& reader, Attr& attr, int32_t style, const WrafPoint& point,
               const WrafTextSettings& settings, const InstanceState& state) {
    const std::optional<AppPoint> at = ScalePoint(reader, point);
    const std::optional<AppPoint> placed = at ? Offset(*at, state.location) : std::nullopt;
    if (!placed) {
        return false;
    }
    attr.SetPlacement(*placed, QuarterTurns(settings.rotation), settings.justification,
                      settings.mirror != 0 ? 1 : 0);
    attr.SetStyleIndex(style);
    if (state.flip) {
        attr.Flip(nullptr, 0);
    }
    if (state.rotation != 0) {
        attr.Rotate(state.rotation, nullptr, 0);
    }
    return true;
}

// Onto the symbol; a refused text (also one whose name the symbol has) is deleted with 15913.
void AddText(SchMdIn& reader, Symbol& symbol, std::unique_ptr<Attr> attr, bool placed) {
    if (!placed || symbol.FindAttributeByName(attr->GetName().c_str()) != nullptr ||
        !symbol.AddAttribute(attr.get())) {
        reader.Message(kNotImported, {});
        return;
    }
    attr.release();
}

// A text without a style: it takes its style once placed, so that its box is measured for its
// value at its place alone.
std::unique_ptr<Attr> NewText(const std::string& name, const std::string& value, bool shown,
                              int32_t sheet) {
    std::unique_ptr<Attr> attr(new (std::nothrow) Attr(MorvelText::kNoStyle));
    if (attr == nullptr) {
        return attr;
    }
    attr->SetName(name.c_str());
    attr->SetValue(value.c_str());
    attr->SetVisibility(shown ? DrawObj::kShown : DrawObj::kHidden);
    attr->SetLayer(static_cast<int16_t>(sheet));
    return attr;
}

// An item's name on the symbol: the one value item is the standard value; a name of the
// standard texts is kept apart by the prefix.
std::string TextName(const std::string& name, int32_t valueItems) {
    if (IsValueName(name)) {
        return valueItems == 1 ? LoadResString(Attr::kValueId) : name;
    }
    for (const int32_t id : {Attr::kFirstSpecialId, Attr::kTypeId, Attr::kValueId}) {
        if (name == LoadResString(static_cast<uint32_t>(id))) {
            return LoadResString(kSpecialPrefix) + name;
        }
    }
    return name;
}

}  // namespace
}  // namespace SchWrafi

bool SchMdIn::NameStyledAttr(Attr& attr, const std::string& name, const std::string& value,
                             int32_t style) {
    const bool named = attr.SetName(name.c_str()) && attr.SetValue(value.c_str());
    attr.SetStyleIndex(style);
    return named;
}

bool SchWrafi::IsLayerShown(const SchMdIn& reader, int32_t layerId) {
    const Wraf_Lv* visibility = reader.view.layerView.get();
    const Wraf_Lyrstr* table = reader.environment.layerNames.get();
    char name[WrafLayerMapRow::kMaxName + 1] = {};
    if (visibility == nullptr || table == nullptr ||
        !reader.layerMap.NameOfId(name, sizeof name, layerId)) {
        return true;
    }
    for (size_t i = 0; i < table->entries.size(); ++i) {
        if (StrCompareNoCase(table->entries[i].name.c_str(), name) == 0) {
            return i >= visibility->values.size() || visibility->values[i] != 0;
        }
    }
    return true;
}

void SchWrafi::ReadPlacement(SchMdIn& reader, InstanceState& state) {
    state.scale = 100;
    state.location = AppPoint();
    state.located = false;
    state.rotation = 0;
    state.flip = false;
    const Wraf_ATR* attributes = state.instance->attributes.get();
    if (attributes != nullptr) {
        for (const WrafChild<Wraf_Obj>& item : attributes->settings) {
            const Wraf_Obj* record = item.get();
            if (record == nullptr) {
                continue;
            }
            if (const auto* mirror = ExactRecord<Wraf_Mr>(*record)) {
                state.flip = mirror->flag != 0;
            } else if (const auto* angle = ExactRecord<Wraf_Pa>(*record)) {
                if (angle->value > 0) {
                    const auto turned =
                        static_cast<int32_t>(int64_t{angle->value} * 10 % 3600) + state.rotation;
                    reader.Message(kAngleNotApplied, {state.refDes, turned, state.rotation});
                }
            } else if (const auto* place = ExactRecord<Wraf_Pl>(*record)) {
                if (const std::optional<AppPoint> at = ScalePoint(reader, place->point)) {
                    state.location = *at;
                    state.located = true;
                }
            } else if (const auto* turns = ExactRecord<Wraf_Ro>(*record)) {
                state.rotation = QuarterTurns(turns->value);
            } else if (const auto* scale = ExactRecord<Wraf_Sc>(*record)) {
                const double percent = scale->point.x;
                state.scale = percent >= kMinScale && percent <= kMaxScale
                                  ? static_cast<int32_t>(percent)
                                  : 100;
            }
        }
    }
    if (!state.located) {
        reader.Message(kNoPlacement, {state.refDes});
    }
}

void SchWrafi::PlaceSymbol(Symbol& symbol, const InstanceState& state) {
    symbol.Translate(state.location, 0);
    if (state.flip) {
        symbol.Flip(&state.location, 0);
    }
    if (state.rotation != 0) {
        symbol.Rotate(state.rotation, &state.location, 0);
    }
}

void SchWrafi::AddAttributeTexts(SchMdIn& reader, Symbol& symbol, const InstanceState& state) {
    const Wraf_I& instance = *state.instance;
    const int32_t sheet = reader.CurrentSheetNumber();
    const Wraf_Rd* gate = instance.gates != nullptr ? instance.gates->designator.get() : nullptr;
    int32_t style = kDefaultTextStyle;
    if (gate != nullptr) {
        const std::optional<int32_t> height = reader.ScaleValue(gate->settings.size);
        style = reader.TextStyleFor(height.value_or(0));
    }

    if (instance.attributes != nullptr) {
        int32_t valueItems = 0;
        for (const WrafChild<Wraf_Obj>& item : instance.attributes->attributes) {
            const auto* text = dynamic_cast<const Wraf_At*>(item.get());
            valueItems += text != nullptr && IsValueName(text->name) ? 1 : 0;
        }
        for (const WrafChild<Wraf_Obj>& item : instance.attributes->attributes) {
            const auto* text = dynamic_cast<const Wraf_At*>(item.get());
            if (text == nullptr || !reader.IsLayerUsed(text->layer)) {
                continue;
            }
            std::unique_ptr<Attr> attr = NewText(TextName(text->name, valueItems), text->value,
                                                 IsLayerShown(reader, text->layer), sheet);
            if (attr == nullptr) {
                reader.Message(kNotImported, {});
                continue;
            }
            const bool placed =
                PlaceText(reader, *attr, style, text->position, text->settings, state);
            AddText(reader, symbol, std::move(attr), placed);
        }
    } else {
        reader.Message(kNoPlacement, {state.refDes});
    }

    // The designator by the gate record, else at the definition's default place.
    const bool refShown = gate != nullptr && IsLayerShown(reader, gate->layer);
    std::unique_ptr<Attr> refDes =
        NewText(LoadResString(Attr::kFirstSpecialId), state.symbolName, refShown, sheet);
    std::unique_ptr<Attr> type =
        NewText(LoadResString(Attr::kTypeId), state.typeName, false, sheet);
    if (refDes == nullptr || type == nullptr) {
        reader.Message(kNotImported, {});
        return;
    }
    const WrafPlacedRecord* refPlace = gate;
    const Wraf_PKG* package = state.definition->package.get();
    if (refPlace == nullptr && package != nullptr) {
        refPlace = package->designatorLocation.get();
    }
    const bool refPlaced =
        refPlace != nullptr
            ? PlaceText(reader, *refDes, style, refPlace->point, refPlace->settings, state)
            : PlaceText(reader, *refDes, style, WrafPoint(), WrafTextSettings(), state);
    AddText(reader, symbol, std::move(refDes), refPlaced);
    const bool typePlaced = PlaceText(reader, *type, style, WrafPoint(), WrafTextSettings(), state);
    AddText(reader, symbol, std::move(type), typePlaced);
}
