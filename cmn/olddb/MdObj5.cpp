// Component definitions, pad definitions, attribute lists and the aperture table from older
// records.
#define ZASSERT_SOURCE "cmn/MdObj5"
#include <algorithm>
#include <cstdio>
#include <utility>

#include "cmn/interchange/WrafObj4.h"
#include "cmn/olddb/MdCursors.h"
#include "cmn/olddb/MdIn.h"
#include "cmn/olddb/MdObj3.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibNames.h"

namespace {

// Builds component definitions, pad definitions, attribute lists and the aperture table. A
// component definition is built from one instance that stands for it: its pins, package, picture
// and attributes are built in turn, and each is moved into the record once it has succeeded. Pad
// definitions use the same attribute and picture builders on the instance rows named in the pad
// table. The builders share the current definition and the reader's layer, so both must be set
// before the records that depend on them are made. A failure is passed up as 2.
constexpr int32_t kMd5Failed = 2;

// The text of the schematic pin type, or its number.
std::string SchematicPinType(int32_t type) {
    // Indexed by the pin type, 0 to 6, so type 2 loads text 11465. Type 9, or a text that cannot
    // be loaded, falls through to the plain number.
    static const uint32_t kTexts[] = {11464, 11472, 11465, 11469, 11470, 11489, 11451};
    if (type >= 0 && type < 7) {
        char text[8] = {};
        if (LoadStringToBuffer(kTexts[type], text, sizeof text)) {
            return text;
        }
    }
    return std::to_string(type);
}

}  // namespace

namespace {

// The instances of each definition in walk order, worked out once for a state of the instance
// table: finding the instances of every definition would otherwise walk the table once each.
struct InstancesByDefinition {
    // Starts at all ones so that the first call finds a mismatch and fills the lists.
    uint64_t generation = ~uint64_t{0};
    // The address of row 0 at the last fill. It is compared along with the generation, so a table
    // that has moved is walked again as well.
    const void* rows = nullptr;
    std::vector<std::vector<MdInstanceRow*>> of;

    // Answers null for a definition outside the table as it was at the last fill, and an empty
    // list for one without instances.
    const std::vector<MdInstanceRow*>* Of(int32_t definition) {
        MdInstanceRow* first = nullptr;
        md_instance(0, first);
        if (generation != md_instance_table_generation() || rows != first) {
            generation = md_instance_table_generation();
            rows = first;
            // The old lists go before the walk. The max keeps a negative count from turning into a
            // huge unsigned size.
            of.assign(static_cast<size_t>(std::max(0, md_table_count(MdTable::Definitions))), {});
            MdInstanceRow* instance = nullptr;
            for (int32_t found = md_first_instance(instance); found == kMdOk;
                 found = md_next_instance(instance)) {
                // An instance whose definition number lies outside the table is left out, so no
                // search finds it.
                if (instance->definition >= 0 && static_cast<size_t>(instance->definition) < of.size()) {
                    of[static_cast<size_t>(instance->definition)].push_back(instance);
                }
            }
        }
        return definition >= 0 && static_cast<size_t>(definition) < of.size()
                   ? &of[static_cast<size_t>(definition)]
                   : nullptr;
    }
};

// One cache serves all calls of MdFindInstanceOf. A refill replaces the lists, so a pointer
// answered by Of must not be kept across a later call.
InstancesByDefinition instancesByDefinition;

}  // namespace

// Works as a resumable search: a null instance starts at the first match, and a former result
// continues behind it. With instances A and C of a definition, null gives A, A gives C, and C
// gives kMdNone with the instance set back to null, so a further call would start over.
int32_t MdFindInstanceOf(int32_t definition, MdInstanceRow*& instance) {
    const std::vector<MdInstanceRow*>* rows = instancesByDefinition.Of(definition);
    if (rows == nullptr || rows->empty()) {
        instance = nullptr;
        return kMdNone;
    }
    auto at = rows->begin();
    if (instance != nullptr) {
        // An instance that is not in the definition's list leaves the position at the end, which
        // answers kMdNone instead of starting again.
        at = std::find(rows->begin(), rows->end(), instance);
        if (at != rows->end()) {
            ++at;
        }
    }
    // An instance whose definition changed since is passed over.
    while (at != rows->end() && (*at)->definition != definition) {
        ++at;
    }
    if (at == rows->end()) {
        instance = nullptr;
        return kMdNone;
    }
    instance = *at;
    return kMdOk;
}

int32_t Wraf_COMP_DEF::BuildFromOldDatabase(const MdInstanceRow* owner) {
    MdDefinitionRow* definition = nullptr;
    if (owner == nullptr || md_definition(owner->definition, definition) != kMdOk) {
        return kMd5Failed;
    }
    // MdTurnBack is handed a point but no definition, so the current one must be set before the
    // pins and the package are built.
    MdSetCurrentDefinition(*definition);
    const int32_t scale = definition->scale;
    if (md_instance_definition_name(owner, name) != kMdOk) {
        return kMd5Failed;
    }
    WrafStripLibraryExtension(name);
    auto pins = MdNewRecord<Wraf_PIN_DEF>();
    if (pins->BuildFromOldDatabase(owner, scale, scale) != 0) {
        return kMd5Failed;
    }
    pinDef = std::move(pins);
    // One of the two package members is filled, depending on the flavour: symbolPackage for a
    // board, package for everything else.
    if (md_flavour() == kMdFlavourBoard) {
        auto spkg = MdNewRecord<Wraf_SPKG>();
        if (spkg->BuildFromOldDatabase(owner) != 0) {
            return kMd5Failed;
        }
        symbolPackage = std::move(spkg);
    } else {
        auto pkg = MdNewRecord<Wraf_PKG>();
        if (pkg->BuildFromOldDatabase(owner) != 0) {
            return kMd5Failed;
        }
        package = std::move(pkg);
    }
    auto pic = MdNewRecord<Wraf_PIC>();
    if (pic->BuildFromOldDatabase(owner, MdOwner::DefinitionGraphics) != 0) {
        return kMd5Failed;
    }
    picture = std::move(pic);
    auto atr = MdNewRecord<Wraf_ATR>();
    // Mode 0 asks for the definition's own settings; nothing of the instance's placement is
    // written.
    if (atr->BuildFromOldDatabase(owner, 0) != 0) {
        return kMd5Failed;
    }
    attributes = std::move(atr);
    return 0;
}

// The walk's position is kept in index and pin between the calls, so both must reach md_next_pin
// as the call before left them. One pin that fails to convert fails the whole list.
int32_t Wraf_PIN_DEF::BuildFromOldDatabase(const MdInstanceRow* owner, int32_t xScale,
                                           int32_t yScale) {
    pins.clear();
    int32_t index = 0;
    MdPinRow* pin = nullptr;
    int32_t found = md_first_pin(kMdPinsOfInstance, owner, index, pin);
    while (found == kMdOk) {
        auto record = MdNewRecord<Wraf_P>();
        if (record->BuildFromOldDatabase(owner, pin, xScale, yScale) != 0) {
            return kMd5Failed;
        }
        // Numbered from 0 by the pins already stored, not by the walk's own index.
        record->index = static_cast<int32_t>(pins.size());
        pins.emplace_back(std::move(record));
        found = md_next_pin(kMdPinsOfInstance, owner, index, pin);
    }
    // The walk also ends with a status other than kMdOk when the pins run out, so kMdFailed alone
    // counts as an error.
    return found == kMdFailed ? kMd5Failed : 0;
}

int32_t Wraf_P::BuildFromOldDatabase(const MdInstanceRow* owner, const MdPinRow* pin,
                                     int32_t xScale, int32_t yScale) {
    if (!MdSetLayerOf(MdFlippedLayer(pin->layer))) {
        return kMd5Failed;
    }
    // The record was made before the pin's layer was set, so it takes the layer over here. The
    // type, lq and location records below are made afterwards and get it from MdNewRecord.
    layer = WrafState().layer;
    std::string text = pin->name;
    const int32_t flavour = md_flavour();
    if (flavour == kMdFlavourBoard) {
        WrafConvertText(text, WrafTextKind::BoardPin);
        // The check is made on the converted name, as that is what gets stored. A flavour that is
        // neither board nor schematic keeps the name unconverted and unchecked.
        if (!IsValidName(kNameBoardPin, text.c_str())) {
            return kMd5Failed;
        }
    } else if (flavour == kMdFlavourSchematic) {
        WrafConvertText(text, WrafTextKind::SchematicPin);
        if (!IsValidName(kNameSchematicPin, text.c_str())) {
            return kMd5Failed;
        }
    }
    name = std::move(text);
    type = MdNewRecord<Wraf_Pt>();
    if (flavour == kMdFlavourSchematic) {
        type->text = SchematicPinType(pin->type);
    } else {
        type->number = pin->type;
    }
    lq = MdNewRecord<Wraf_Lq>();
    lq->value = pin->lq;
    int32_t x = pin->x;
    int32_t y = pin->y;
    // The order matters: the point is placed through the instance, turned back, freed of the scale
    // and then converted to units. The first two steps change x and y in place.
    if (MdPlacePoint(owner, MdPlace::Definition, x, y) != kMdOk) {
        return kMd5Failed;
    }
    MdTurnBack(x, y);
    location = MdNewRecord<Wraf_Ploc>();
    location->point = {MdToUnits(MdUnscale(x, xScale)), MdToUnits(MdUnscale(y, yScale))};
    return 0;
}

// Mode 0 writes what belongs to the definition and returns early, with the attributes list empty.
// Another mode writes the placement of the instance, its reference label and its attributes.
int32_t Wraf_ATR::BuildFromOldDatabase(const MdInstanceRow* owner, int32_t mode) {
    settings.clear();
    attributes.clear();
    MdDefinitionRow* definition = nullptr;
    if (owner == nullptr || md_definition(owner->definition, definition) != kMdOk) {
        return kMd5Failed;
    }
    MdSetCurrentDefinition(*definition);
    const int32_t flavour = md_flavour();
    // The fixed settings come one record each: room for them at once, not grown one by one.
    settings.reserve(mode == 0 ? 4 : 8);
    if (mode == 0) {
        auto origin = MdNewRecord<Wraf_Org>();
        origin->point = {MdToUnits(definition->originX), MdToUnits(definition->originY)};
        settings.emplace_back(std::move(origin));
        auto type = MdNewRecord<Wraf_Ty>();
        type->value = definition->first;
        settings.emplace_back(std::move(type));
        if (flavour == kMdFlavourBoard) {
            auto smd = MdNewRecord<Wraf_Smd>();
            // Bit 0 of the flags goes to Smd and bit 3 to Jmp, so flags of 9 set both and flags of
            // 8 set just the second.
            smd->flag = definition->flags & 1;
            settings.emplace_back(std::move(smd));
            auto jumper = MdNewRecord<Wraf_Jmp>();
            jumper->flag = (definition->flags >> 3) & 1;
            settings.emplace_back(std::move(jumper));
        }
        return 0;
    }
    // The low two bits count quarter turns and the next one means mirrored: an orientation of 6 is
    // two turns, mirrored.
    const int32_t turns = owner->orientation & 3;
    const bool mirrored = (owner->orientation & 4) != 0;
    // This bit comes from the definition's flags, whereas the mirroring comes from the instance.
    const bool flipped = (definition->flags & 2) != 0;
    const int32_t d = definition->rotation;
    int32_t quarterTurns = turns;
    int32_t angle = d;
    if (((mirrored && flavour == kMdFlavourSchematic) || (flipped && flavour == kMdFlavourBoard)) &&
        d != 0) {
        // Seen from the other side the rotation runs the opposite way, so one quarter turn is
        // given up and the angle becomes its complement. With 0 turns and a rotation of 30 this
        // gives 3 turns and 60, which is 330 degrees, or 30 backwards. A rotation of 0 needs no
        // such change.
        quarterTurns = turns == 0 ? 3 : turns - 1;
        angle = 90 - d % 90;
    }
    int32_t x = definition->originX;
    int32_t y = definition->originY;
    MdPlaceInBox(owner->x1, owner->y1, owner->x2, owner->y2, mirrored, turns, x, y);
    auto place = MdNewRecord<Wraf_Pl>();
    place->point = {MdToUnits(x), MdToUnits(y)};
    settings.emplace_back(std::move(place));
    auto scale = MdNewRecord<Wraf_Sc>();
    scale->point = {static_cast<double>(definition->scale),
                    static_cast<double>(definition->secondScale)};
    settings.emplace_back(std::move(scale));
    auto rotation = MdNewRecord<Wraf_Ro>();
    rotation->value = quarterTurns;
    settings.emplace_back(std::move(rotation));
    auto placedAngle = MdNewRecord<Wraf_Pa>();
    placedAngle->value = angle;
    settings.emplace_back(std::move(placedAngle));
    auto mirror = MdNewRecord<Wraf_Mr>();
    // Mirroring is written for schematics and the side for boards; under another flavour both
    // flags are 0.
    mirror->flag = mirrored && flavour == kMdFlavourSchematic ? 1 : 0;
    settings.emplace_back(std::move(mirror));
    auto side = MdNewRecord<Wraf_Ps>();
    side->flag = flipped && flavour == kMdFlavourBoard ? 1 : 0;
    settings.emplace_back(std::move(side));
    int32_t subtype = 0;
    int32_t count = 0;
    const MdPair* pairs = nullptr;
    const int32_t reference = md_reference_chain(owner, subtype, count, pairs);
    // An instance without a reference chain is no error and merely gets no label.
    if (reference == kMdFailed) {
        return kMd5Failed;
    }
    // The label needs the second pair for its position and the third for its style, so a shorter
    // chain is passed over.
    if (reference == kMdOk && count >= 3) {
        int32_t lx = pairs[1].first;
        int32_t ly = pairs[1].second;
        // The layer has to be set before the label record is made, since MdNewRecord copies it
        // from the reader state.
        if (MdPlacePoint(owner, MdPlace::Label, lx, ly) == kMdFailed || !MdSetLayerOf(subtype)) {
            return kMd5Failed;
        }
        auto label = MdNewRecord<Wraf_Nl>();
        label->point = {MdToUnits(lx), MdToUnits(ly)};
        // Set before MdTextStyle, so whatever that call writes takes precedence.
        label->settings.justification = 5;
        MdTextStyle(owner, pairs[2], MdPlace::Label, label->settings);
        settings.emplace_back(std::move(label));
    }
    auto unplaced = MdNewRecord<Wraf_Un>();
    // In a schematic the flag is 1 while bit 3 of the instance's flags is clear: flags of 0 give
    // 1, flags of 8 give 0. Other flavours write 1.
    unplaced->flag = flavour == kMdFlavourSchematic ? ((owner->flags & 8) == 0 ? 1 : 0) : 1;
    settings.emplace_back(std::move(unplaced));
    // A non-zero answer from the function ends the walk and comes back as 2; the entries added
    // before it stay in the lists.
    return MdForEachAttribute(
        MdOwner::InstanceItems, owner, [&](int32_t chainLayer, const MdAttributeEntry& entry) {
            int32_t px = entry.position.first;
            int32_t py = entry.position.second;
            MdPlacePoint(owner, MdPlace::Label, px, py);
            // Special names join the settings instead of the texts. This happens before the
            // chain's layer is set, so they carry the layer the reader state already had.
            if (MdIsSpecialAttribute(entry.name)) {
                auto item = MdNewRecord<Wraf_Iat>();
                item->name = entry.name;
                item->value = entry.value;
                settings.emplace_back(std::move(item));
                return 0;
            }
            if (!MdSetLayerOf(chainLayer)) {
                return kMd5Failed;
            }
            auto text = MdNewRecord<Wraf_At>();
            text->name = entry.name;
            text->value = entry.value;
            text->position = {MdToUnits(px), MdToUnits(py)};
            MdTextStyle(nullptr, entry.style, MdPlace::Label, text->settings);
            attributes.emplace_back(std::move(text));
            return 0;
        });
}

// --- pad definitions ---

namespace {

// The definition name of the pad's instance row; false when the row or its name cannot be read.
bool PadRowName(int32_t row, std::string& name) {
    MdInstanceRow* instance = nullptr;
    // The name is asked for only after the row was read, while instance still is null otherwise.
    return md_instance(row, instance) == kMdOk &&
           md_instance_definition_name(instance, name) == kMdOk;
}

// 0 and -1 both mean that the pad entry names no row.
bool RealRow(int32_t row) {
    return row != 0 && row != -1;
}

// False means that nothing is to be built for this name, either because it is already listed or
// because the list has reached 1000 names.
bool AddName(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) != names.end() || names.size() >= 1000) {
        return false;
    }
    names.push_back(name.size() > 255 ? name.substr(0, 255) : name);
    return true;
}

}  // namespace

// The names list is shared between calls, so a definition used by several pad entries is written
// once. A result of 0 with an empty name means that this entry has nothing to write; second picks
// the entry's first row with 0 and its second row with 1.
int32_t Wraf_PAD_DEF::BuildFromOldDatabase(std::vector<std::string>& names, int32_t i,
                                           int32_t second) {
    attributes.reset();
    picture.reset();
    name.clear();
    const MdPadEntry* table = md_pad_table();
    if (table == nullptr || i < 0 || i >= md_pad_table_size()) {
        return 0;
    }
    const MdPadEntry& entry = table[i];
    // Expects a row that PadRowName has already read. The conversion changes the record's name
    // alone; the names list keeps the text as read.
    auto build = [&](int32_t row, const std::string& text) {
        MdInstanceRow* instance = nullptr;
        md_instance(row, instance);
        name = text;
        WrafConvertText(name, WrafTextKind::Plain);
        auto atr = MdNewRecord<Wraf_ATR>();
        if (atr->BuildFromOldDatabase(instance, 0) != 0) {
            return kMd5Failed;
        }
        attributes = std::move(atr);
        auto pic = MdNewRecord<Wraf_PIC>();
        if (pic->BuildFromOldDatabase(instance, MdOwner::PadGraphics) != 0) {
            return kMd5Failed;
        }
        picture = std::move(pic);
        return 0;
    };
    std::string text;
    // These entries have a single row, whatever second says. A repeated call with second 1 builds
    // nothing, because the name is listed by then.
    if (i == 0 || (i >= 51 && i <= 99)) {
        if (!RealRow(entry.f1)) {
            return 0;
        }
        if (!PadRowName(entry.f1, text)) {
            return kMd5Failed;
        }
        return AddName(names, text) ? build(entry.f1, text) : 0;
    }
    const int32_t r1 = entry.f1;
    // A negative f4 makes the second row the same as the first, so a call with second 1 finds
    // nothing more to build.
    const int32_t r2 = entry.f4 < 0 ? entry.f1 : entry.f2;
    if (!RealRow(r1) || !RealRow(r2)) {
        return 0;
    }
    if (!PadRowName(r1, text)) {
        return kMd5Failed;
    }
    int32_t result = 0;
    // AddName comes first in the condition, so the first row's name is listed even when second is
    // 1. If the second row has that same name, it is then not built again.
    if (AddName(names, text) && second == 0) {
        result = build(r1, text);
    }
    if (second == 1 && r2 != r1) {
        if (!PadRowName(r2, text)) {
            return kMd5Failed;
        }
        if (AddName(names, text)) {
            result = build(r2, text);
        }
    }
    return result;
}

// --- apertures ---

int32_t Wraf_APERTURE_TABLE::BuildFromOldDatabase() {
    file.reset();
    version.reset();
    apertures.clear();
    const int32_t loaded = md_shapes_load();
    if (loaded == kMdFailed) {
        return kMd5Failed;
    }
    // A database without a shape section is no error: file and version stay unset and the list
    // stays empty.
    if (loaded == kMdShapeNoSection) {
        return 0;
    }
    file = MdNewRecord<Wraf_Apfile>();
    md_design_title(file->name);
    const int32_t format = md_shape_format();
    if (format == 0 || format == 1) {
        return kMd5Failed;
    }
    version = MdNewRecord<Wraf_Apver>();
    // Replaces the reader's current layer, which MdNewRecord has put in.
    version->layer = 0;
    // The version text is read for format 'P' alone; another format leaves the value as the record
    // was made.
    if (format == 'P') {
        version->value = std::atoi(md_shape_version_text());
    }
    const int32_t highest = md_highest_shape();
    int32_t status = 0;
    // Shape numbers start at 1. A gap still adds an aperture, so shape i always lies at position i
    // - 1 of the list.
    for (int32_t i = 1; i <= highest; ++i) {
        auto aperture = MdNewRecord<Wraf_Aprnum>();
        status = aperture->BuildFromOldDatabase(i);
        if (status != 0) {
            return kMd5Failed;
        }
        apertures.emplace_back(std::move(aperture));
    }
    return status;
}

int32_t Wraf_Aprnum::BuildFromOldDatabase(int32_t i) {
    MdShapeRecord record;
    if (md_shape_get(i, record) != kMdOk) {
        return 0;  // no shape there: an empty aperture
    }
    const MdShape* shape = md_shape(i);
    number = i;
    // A special shape goes by its own first name, the others by the name of their type; either is
    // cut to 13 characters below.
    const std::string typeName =
        shape->type == MdShapeType::Special ? shape->firstName : md_shape_type_name(shape->type);
    if (!typeName.empty()) {
        this->shape = typeName.substr(0, 13);
    }
    code = shape->code;
    // Kind 1 is a hole of one size and kind 2 a slot of width and height; another kind leaves all
    // three unset.
    auto holeOf = [&]() {
        if (shape->holeKind == 1) {
            hole = MdToUnits(shape->hole[0]);
        } else if (shape->holeKind == 2) {
            slotWidth = MdToUnits(shape->hole[0]);
            slotHeight = MdToUnits(shape->hole[1]);
        }
    };
    // The quotes become part of the stored label, and an empty name leaves the label unset.
    auto quoted = [&](const std::string& text) {
        if (!text.empty()) {
            label = "\"" + text + "\"";
        }
    };
    switch (shape->type) {
        case MdShapeType::Round:
            size = MdToUnits(shape->size);
            holeOf();
            break;
        case MdShapeType::Thermal:
            size = MdToUnits(shape->thermal[0]);
            hole = MdToUnits(shape->thermal[1]);
            // The spoke count and angle are no lengths, so they skip MdToUnits.
            spokeCount = shape->thermal[2];
            spokeWidth = MdToUnits(shape->thermal[3]);
            spokeAngle = shape->thermal[4];
            break;
        case MdShapeType::Target:
            size = MdToUnits(shape->size);
            quoted(shape->name);
            break;
        case MdShapeType::Rectangle:
        case MdShapeType::Oval:
            width = MdToUnits(shape->dimensions[0]);
            height = MdToUnits(shape->dimensions[1]);
            holeOf();
            extra = shape->extra;
            break;
        case MdShapeType::Square:
            // A square fills the width alone; the height stays unset.
            width = MdToUnits(shape->size);
            holeOf();
            extra = shape->extra;
            break;
        case MdShapeType::Polygon:
            // Makes the list present even for a polygon without vertices.
            vertices.emplace();
            for (int32_t v = 0; v < shape->vertexCount; ++v) {
                vertices->push_back({MdToUnits(shape->vertices[v][0]), MdToUnits(shape->vertices[v][1])});
            }
            break;
        case MdShapeType::Special:
            // A non-zero second dimension writes both values, so 0 and 5 give a width of 0 and a
            // height of 5. With only the first set, the width stands alone; with neither, the
            // label is left out too.
            if (shape->dimensions[1] != 0) {
                width = MdToUnits(shape->dimensions[0]);
                height = MdToUnits(shape->dimensions[1]);
            } else if (shape->dimensions[0] != 0) {
                width = MdToUnits(shape->dimensions[0]);
            }
            if (shape->dimensions[0] != 0 || shape->dimensions[1] != 0) {
                quoted(shape->name);
            }
            break;
        default: break;
    }
    return 0;
}
