// Walks over the loaded older database, texts in chain pairs, section searches and the design
// settings. Every list is followed as the file links it, so every walk is bounded by the rows
// its table holds: a loop in the file ends the walk with a failure instead of a hang.
#include "cmn/olddb/MdCursors.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// --- row walk cursors ---

int32_t definitionCursor = -1;
// There is one cursor per table, so two walks over the same table cannot be nested: the inner one
// moves the outer one's place. The value -1 stands before the first row.
int32_t netCursor = -1;
int32_t instanceCursor = -1;

struct PinCursor {
    // The pin delivered last, or -1 when no walk is under way. The steps count the pins visited
    // since the walk began and are checked against the size of the pin table.
    int32_t pin = -1;
    int32_t steps = 0;
};
// Separate cursors let a walk over a net's pins run inside a walk over an instance's pins. Two
// walks of the same kind still share one.
PinCursor instancePins;
PinCursor netPins;

// --- chain walk cursors ---

struct ChainCursor {
    // The holder and segment delivered last, kept as indices and not as pointers, so that
    // NextChain looks the rows up again. A holder of -1 means no walk is under way.
    int32_t holder = -1;
    int32_t segment = -1;
    // Both counts run over the whole walk, not per holder. They are set back when the cursor is
    // cleared at a start, an end or a failure.
    int32_t holderSteps = 0;
    int32_t segmentSteps = 0;
};

// Owner kinds 6, 7, 8 and 17, the definition contents and the net graphics.
ChainCursor instanceItems, netItems, pinItems, settingsChains, definitionContents, netGraphics;
ChainCursor referenceCursor;

// The three definition kinds share one cursor because they share one list. Starting a walk for one
// of them gives up the place of a walk for another.
ChainCursor* CursorOf(int32_t ownerKind) {
    switch (ownerKind) {
        case MdOwner::InstanceItems: return &instanceItems;
        case MdOwner::NetItems: return &netItems;
        case MdOwner::PinItems: return &pinItems;
        case MdOwner::Settings: return &settingsChains;
        case MdOwner::DefinitionGraphics:
        case MdOwner::DefinitionContents:
        case MdOwner::PadGraphics: return &definitionContents;
        case MdOwner::NetGraphics: return &netGraphics;
        case MdOwner::Reference: return &referenceCursor;
        default: return nullptr;
    }
}

// The head of the owner's list and the key its holders carry; -1 for none, -99 for an owner
// kind that has no list.
int32_t ListOf(int32_t ownerKind, const void* owner, int32_t& head, int32_t& key) {
    // The outputs are set before the checks, so a caller sees -1 for both when there is no list.
    head = -1;
    key = -1;
    if (owner == nullptr) {
        return kMdFailed;
    }
    switch (ownerKind) {
        case MdOwner::InstanceItems: {
            const auto* instance = static_cast<const MdInstanceRow*>(owner);
            head = instance->firstItemHolder;
            // The key is the instance's own row index, which its holders repeat as ownerKey. A
            // holder with another key does not belong to this list, and the walks fail on it.
            key = md_table_row_state(MdTable::Instances, instance);
            return kMdOk;
        }
        case MdOwner::Reference: {
            const auto* instance = static_cast<const MdInstanceRow*>(owner);
            head = instance->referenceHolder;
            key = md_table_row_state(MdTable::Instances, instance);
            return kMdOk;
        }
        case MdOwner::NetItems:
        case MdOwner::NetGraphics: {
            const auto* net = static_cast<const MdNetRow*>(owner);
            head = ownerKind == MdOwner::NetItems ? net->attributeHolder : net->graphicsHolder;
            key = md_table_row_state(MdTable::Nets, net);
            return kMdOk;
        }
        case MdOwner::PinItems: {
            const auto* pin = static_cast<const MdPinRow*>(owner);
            head = pin->itemHolder;
            key = md_table_row_state(MdTable::Pins, pin);
            return kMdOk;
        }
        case MdOwner::DefinitionGraphics:
        case MdOwner::DefinitionContents:
        case MdOwner::PadGraphics:
        case MdOwner::Settings: {
            const auto* instance = static_cast<const MdInstanceRow*>(owner);
            MdDefinitionRow* definition = nullptr;
            // An instance whose definition cannot be fetched has nothing to walk, which is
            // reported as none and not as a failure.
            if (md_definition(instance->definition, definition) != kMdOk) {
                return kMdNone;
            }
            head = ownerKind == MdOwner::Settings ? definition->settings : definition->contents;
            // These lists hang on the definition, so the key is the definition's index. Instances
            // of one definition therefore reach the same holders.
            key = instance->definition;
            return kMdOk;
        }
        default: return kMdFailed;
    }
}

bool Fits(const MdHolderRow* holder, int32_t ownerKind, int32_t mode, int32_t subtype) {
    // The contents list of a definition mixes holders of several kinds, so the kind must be
    // compared there. The other lists are taken without looking at the holder's kind.
    const bool byKind = ownerKind == MdOwner::DefinitionGraphics ||
                        ownerKind == MdOwner::DefinitionContents ||
                        ownerKind == MdOwner::PadGraphics;
    if (byKind && holder->kind != ownerKind) {
        return false;
    }
    return mode != kMdOneSubtype || holder->subtype == subtype;
}

int32_t Deliver(ChainCursor& cursor, int32_t holderIndex, const MdHolderRow* holder,
                int32_t segment, int32_t& subtype, int32_t& count, const MdPair*& pairs) {
    // A segment holds two leading pairs, the content, and one closing link pair. A chain of 10
    // pairs thus delivers 7, from pair 2 to pair 8. Exactly 3 pairs is valid and delivers a count
    // of 0.
    const int32_t n = md_chain_length(segment);
    MdPair* segmentPairs = nullptr;
    if (++cursor.segmentSteps > md_chain_count() || n < 3 ||
        md_chain_pairs(segment, n, segmentPairs) != kMdOk) {
        // Clearing the cursor makes the next call report none instead of going on from a broken
        // chain.
        cursor = ChainCursor();
        return kMdFailed;
    }
    cursor.holder = holderIndex;
    cursor.segment = segment;
    // The caller's subtype is overwritten with the holder's. While every holder is walked, this is
    // how the caller learns which one the pairs came from.
    subtype = holder->subtype;
    count = n - 3;
    pairs = segmentPairs + 2;
    return kMdOk;
}

// From holder h on, the first holder of the list that fits; its first segment delivered.
int32_t DeliverFrom(ChainCursor& cursor, int32_t h, int32_t key, int32_t ownerKind, int32_t mode,
                    int32_t& subtype, int32_t& count, const MdPair*& pairs) {
    const int32_t most = md_table_count(MdTable::Holders);
    while (h >= 0) {
        MdHolderRow* holder = nullptr;
        // The step is counted before the holder is fetched, so a list that links back on itself
        // ends here once the count passes the table size. The key test stops a list that strays
        // into another owner's holders.
        if (++cursor.holderSteps > most || md_holder(h, holder) != kMdOk ||
            holder->ownerKey != key) {
            cursor = ChainCursor();
            return kMdFailed;
        }
        if (Fits(holder, ownerKind, mode, subtype)) {
            return Deliver(cursor, h, holder, holder->firstSegment, subtype, count, pairs);
        }
        // A holder that does not fit is passed over but still counts as a step.
        h = holder->next;
    }
    cursor = ChainCursor();
    return kMdNone;
}

int32_t FirstChain(int32_t ownerKind, const void* owner, int32_t mode, int32_t& subtype,
                   int32_t& count, const MdPair*& pairs) {
    ChainCursor* cursor = CursorOf(ownerKind);
    // The mode is checked before the cursor is touched, so a call with a bad mode leaves a running
    // walk where it was. A valid start drops the old walk even when the new owner turns out to
    // have no chains.
    if (cursor == nullptr || (mode != kMdEveryHolder && mode != kMdOneSubtype)) {
        return kMdFailed;
    }
    *cursor = ChainCursor();
    int32_t head = -1;
    int32_t key = -1;
    const int32_t listed = ListOf(ownerKind, owner, head, key);
    if (listed != kMdOk) {
        return listed;
    }
    if (head < 0) {
        return kMdNone;
    }
    return DeliverFrom(*cursor, head, key, ownerKind, mode, subtype, count, pairs);
}

int32_t NextChain(int32_t ownerKind, const void* owner, int32_t mode, int32_t& subtype,
                  int32_t& count, const MdPair*& pairs) {
    ChainCursor* cursor = CursorOf(ownerKind);
    if (cursor == nullptr || (mode != kMdEveryHolder && mode != kMdOneSubtype)) {
        return kMdFailed;
    }
    // Covers a walk that was not started, has ended or has failed.
    if (cursor->holder < 0) {
        return kMdNone;
    }
    int32_t head = -1;
    int32_t key = -1;
    MdHolderRow* holder = nullptr;
    // The owner is passed again on every call and must be the one the walk began with. Its key is
    // compared with the current holder's, so a different owner ends the walk with a failure.
    if (ListOf(ownerKind, owner, head, key) != kMdOk || md_holder(cursor->holder, holder) != kMdOk ||
        holder->ownerKey != key) {
        *cursor = ChainCursor();
        return kMdFailed;
    }
    const int32_t n = md_chain_length(cursor->segment);
    MdPair* segmentPairs = nullptr;
    if (n < 3 || md_chain_pairs(cursor->segment, n, segmentPairs) != kMdOk) {
        *cursor = ChainCursor();
        return kMdFailed;
    }
    // The closing pair decides the way on: a SegmentNext tag carries the index of the holder's
    // next segment, and other tags end the holder.
    const MdPair last = segmentPairs[n - 1];
    if (last.first == MdTag::SegmentNext &&
        (mode != kMdOneSubtype || holder->subtype == subtype)) {
        return Deliver(*cursor, cursor->holder, holder, last.second, subtype, count, pairs);
    }
    // A one-subtype walk ends with the first holder of that subtype; a later holder of the same
    // subtype is not looked for. This fits md_holder_append, which adds to the existing holder of
    // a subtype and does not make a second one.
    if (mode == kMdOneSubtype && holder->subtype == subtype) {
        *cursor = ChainCursor();
        return kMdNone;
    }
    // Reached when every holder is wanted, or when the caller has changed the subtype since the
    // last call. The search then goes on behind the current holder, with the step counts kept.
    return DeliverFrom(*cursor, holder->next, key, ownerKind, mode, subtype, count, pairs);
}

// --- pins ---

int32_t PinStep(PinCursor& cursor, int32_t listKind, const void* owner, int32_t pin,
                int32_t& index, MdPinRow*& row) {
    // A negative link is the regular end of the list.
    if (pin < 0) {
        cursor = PinCursor();
        return kMdNone;
    }
    const int32_t ownerIndex = listKind == kMdPinsOfInstance
                                   ? md_table_row_state(MdTable::Instances, owner)
                                   : md_table_row_state(MdTable::Nets, owner);
    // The fetched pin must name this owner in its own row, which catches a link into another
    // owner's list. The step count catches a list that loops.
    if (++cursor.steps > md_table_count(MdTable::Pins) || md_pin(pin, row) != kMdOk ||
        (listKind == kMdPinsOfInstance ? row->instance : row->net) != ownerIndex) {
        cursor = PinCursor();
        row = nullptr;
        return kMdFailed;
    }
    cursor.pin = pin;
    index = pin;
    return kMdOk;
}

// --- design settings ---

std::vector<MdPadEntry> padTable;
MdLayerPair layerPairs[kMdLayerRows];
// Indexed directly by shape number. Slot 0 stays empty, since md_shapes_load accepts 1 to 999.
std::unique_ptr<MdShape> shapes[1000];
// The format letter, 'F' or 'P', or 0 while no shapes are loaded. ReadShapeData depends on it.
int32_t shapeFormat = 0;

const MdInstanceRow* DesignInstance() {
    MdInstanceRow* design = nullptr;
    // Instance row 0 stands for the design itself; its definition carries the design settings.
    return md_instance(0, design) == kMdOk ? design : nullptr;
}

// The design-settings section of the tag: its pairs from the tag pair on, up to the next tag
// or the end of its segment.
int32_t FindSetting(int32_t tag, const MdPair*& section, int32_t& sectionCount,
                    const MdPair** content = nullptr, int32_t* contentCount = nullptr,
                    int32_t* at = nullptr) {
    const MdInstanceRow* design = DesignInstance();
    if (design == nullptr) {
        return kMdFailed;
    }
    // A local copy is needed because md_find_section takes the subtype by reference and writes to
    // it.
    int32_t subtype = kMdSettingsSubtype;
    int32_t count = 0;
    const MdPair* pairs = nullptr;
    int32_t position = 0;
    const int32_t found =
        md_find_section(MdOwner::Settings, design, subtype, tag, count, pairs, position);
    if (found != kMdOk) {
        return found;
    }
    // The three optional outputs go together: whoever passes content must pass the other two as
    // well. They give the whole content of the segment, for callers that must read past the next
    // tag.
    if (content != nullptr) {
        *content = pairs;
        *contentCount = count;
        *at = position;
    }
    // md_section_extent counts positions from 1, hence the added one.
    return md_section_extent(pairs, count, position + 1, section, sectionCount);
}

int32_t Low16(int32_t v) {
    return v & 0xFFFF;
}

// Reads the shape's data from the pairs after its definition pair; false when the
// definition does not fit its type.
bool ReadShapeData(MdShape& shape, const MdPair* pairs, int32_t data) {
    // The caller passes at least one data pair, so each type may read its first pair unchecked.
    // What follows is optional and goes through has().
    int32_t at = 0;
    auto has = [&]() { return at < data; };
    auto hole = [&]() {
        if (!has()) {
            return;
        }
        const MdPair p = pairs[at++];
        shape.hole[0] = p.first;
        shape.hole[1] = p.second;
        // The hole pair is (diameter, 0) for a round hole or (width, length) for a slot. So (30,
        // 0) is kind 1, (30, 80) is kind 2, and (0, 80) or (30, -1) means no hole, although the
        // stored values are kept.
        shape.holeKind = p.first <= 0 || p.second < 0 ? 0 : p.second == 0 ? 1 : 2;
    };
    auto text = [&](size_t limit, std::string& out) {
        int32_t used = 0;
        // With no pairs left the string stays empty and the shape is still valid.
        if (has()) {
            md_text_from_pairs(pairs + at, data - at, limit, out, used);
            at += used;
        }
    };
    switch (shape.type) {
        case MdShapeType::Round:
            shape.size = pairs[at++].first;
            hole();
            break;
        case MdShapeType::Square:
            shape.size = pairs[at++].first;
            hole();
            if (has()) shape.extra = pairs[at++].first;
            break;
        case MdShapeType::Rectangle:
        case MdShapeType::Oval:
            shape.dimensions[0] = pairs[at].first;
            shape.dimensions[1] = pairs[at++].second;
            hole();
            if (has()) shape.extra = pairs[at++].first;
            break;
        case MdShapeType::Polygon:
            // A polygon has one pair per vertex and no count of its own, so the number of data
            // pairs is the number of vertices and must lie between 3 and 10.
            if (data < 3 || data > 10) {
                return false;
            }
            shape.vertexCount = data;
            for (; at < data; ++at) {
                shape.vertices[at][0] = pairs[at].first;
                shape.vertices[at][1] = pairs[at].second;
            }
            break;
        case MdShapeType::Thermal:
            // Thermal shapes belong to format 'P'; in a section of format 'F' one makes the load
            // fail.
            if (shapeFormat != 'P') {
                return false;
            }
            shape.thermal[0] = pairs[at].first;
            shape.thermal[1] = pairs[at++].second;
            if (has()) {
                shape.thermal[2] = pairs[at].first;
                shape.thermal[3] = pairs[at++].second;
            }
            if (has()) shape.thermal[4] = pairs[at++].first;
            break;
        case MdShapeType::Target:
            shape.size = pairs[at++].first;
            text(35, shape.name);
            break;
        case MdShapeType::Special:
            shape.dimensions[0] = pairs[at].first;
            shape.dimensions[1] = pairs[at++].second;
            // The first name keeps 6 characters in format 'F' and 12 in 'P'. The second name
            // starts at the pair behind the one that holds the first name's zero byte, whatever
            // the limit cut off.
            text(shapeFormat == 'F' ? 6 : 12, shape.firstName);
            text(35, shape.name);
            break;
        default:
            at = data;  // no data of its own: the pairs its count gives it are passed over
            break;
    }
    // Every pair must be used up. A round shape takes a size and a hole, so with three data pairs
    // one is left over and the definition is refused.
    return at == data;
}

}  // namespace

// --- row walks ---

int32_t md_first_definition(int32_t& index, MdDefinitionRow*& row) {
    definitionCursor = -1;
    return md_next_definition(index, row);
}

int32_t md_next_definition(int32_t& index, MdDefinitionRow*& row) {
    void* any = nullptr;
    // md_table_next moves the cursor itself, so the index handed out below is simply where the
    // cursor stands afterwards.
    const int32_t result = md_table_next(MdTable::Definitions, definitionCursor, any, false);
    row = static_cast<MdDefinitionRow*>(any);
    index = definitionCursor;
    return result;
}

int32_t md_first_net(MdNetRow*& row) {
    netCursor = -1;
    return md_next_net(row);
}

int32_t md_next_net(MdNetRow*& row) {
    void* any = nullptr;
    const int32_t result = md_table_next(MdTable::Nets, netCursor, any, false);
    row = static_cast<MdNetRow*>(any);
    return result;
}

void md_rewind_nets() {
    // The next md_next_net then begins with the first net, as md_first_net would.
    netCursor = -1;
}

int32_t md_first_instance(MdInstanceRow*& row) {
    // The walk starts at 0 and not at -1 as the other tables do, because row 0 is the design's own
    // instance and not a placed one.
    instanceCursor = 0;
    return md_next_instance(row);
}

int32_t md_next_instance(MdInstanceRow*& row) {
    // The cursor's initial value is -1. Raising it makes md_next_instance work without a preceding
    // md_first_instance, with the same starting point.
    if (instanceCursor < 0) {
        instanceCursor = 0;
    }
    void* any = nullptr;
    while (md_table_next(MdTable::Instances, instanceCursor, any, false) == kMdOk) {
        row = static_cast<MdInstanceRow*>(any);
        // Instances with flag 0x80 set are passed over, so callers do not see them in this walk.
        if ((row->flags & 0x80) == 0) {
            return kMdOk;
        }
    }
    row = nullptr;
    return kMdNone;
}

void md_rewind_instances() {
    instanceCursor = 0;
}

int32_t md_first_pin(int32_t listKind, const void* owner, int32_t& index, MdPinRow*& row) {
    row = nullptr;
    // The owner is an untyped pointer: the list kind alone decides whether it is read as an
    // instance or as a net, so the two must match.
    if (owner == nullptr || (listKind != kMdPinsOfInstance && listKind != kMdPinsOfNet)) {
        return kMdFailed;
    }
    PinCursor& cursor = listKind == kMdPinsOfInstance ? instancePins : netPins;
    cursor = PinCursor();
    const int32_t first = listKind == kMdPinsOfInstance
                              ? static_cast<const MdInstanceRow*>(owner)->firstPin
                              : static_cast<const MdNetRow*>(owner)->firstPin;
    return PinStep(cursor, listKind, owner, first, index, row);
}

int32_t md_next_pin(int32_t listKind, const void* owner, int32_t& index, MdPinRow*& row) {
    row = nullptr;
    if (owner == nullptr || (listKind != kMdPinsOfInstance && listKind != kMdPinsOfNet)) {
        return kMdFailed;
    }
    PinCursor& cursor = listKind == kMdPinsOfInstance ? instancePins : netPins;
    MdPinRow* current = nullptr;
    if (cursor.pin < 0) {
        return kMdNone;
    }
    // The current pin is fetched again and its link read now, not remembered from the last call. A
    // caller may change rows between calls, but must keep the current pin in its list.
    if (md_pin(cursor.pin, current) != kMdOk) {
        cursor = PinCursor();
        return kMdFailed;
    }
    const int32_t ownerIndex = listKind == kMdPinsOfInstance
                                   ? md_table_row_state(MdTable::Instances, owner)
                                   : md_table_row_state(MdTable::Nets, owner);
    // Moving the current pin to another net or instance during the walk lands here, and the walk
    // ends with a failure.
    if ((listKind == kMdPinsOfInstance ? current->instance : current->net) != ownerIndex) {
        cursor = PinCursor();
        return kMdFailed;
    }
    const int32_t next = listKind == kMdPinsOfInstance ? current->nextInInstance : current->nextInNet;
    return PinStep(cursor, listKind, owner, next, index, row);
}

int32_t md_instance_definition_name(const MdInstanceRow* instance, std::string& name) {
    name.clear();
    if (instance == nullptr) {
        return kMdNone;
    }
    // The design itself has no definition name; the name of the database file stands in for it.
    if (md_table_row_state(MdTable::Instances, instance) == 0) {
        name = md_database_file_name();
        return name.empty() ? kMdNone : kMdOk;
    }
    if (instance->definition < 0) {
        return kMdNone;
    }
    const int32_t result = md_definition_name(instance->definition, name);
    // A broken name and a missing one both come back as none here. Call md_definition_name
    // directly to tell them apart.
    return result == kMdOk ? kMdOk : kMdNone;
}

int32_t md_definition_name(int32_t definitionIndex, std::string& name) {
    name.clear();
    MdDefinitionRow* definition = nullptr;
    if (md_definition(definitionIndex, definition) != kMdOk) {
        return kMdFailed;
    }
    if (definition->nameHolder < 0) {
        return kMdNone;
    }
    MdHolderRow* holder = nullptr;
    if (md_holder(definition->nameHolder, holder) != kMdOk) {
        return kMdFailed;
    }
    const int32_t n = md_chain_length(holder->firstSegment);
    MdPair* pairs = nullptr;
    if (n < 3 || md_chain_pairs(holder->firstSegment, n, pairs) != kMdOk) {
        return kMdFailed;
    }
    // The text stands behind the name tag, from pair 3 to the segment's last pair.
    int32_t used = 0;
    // Of the n pairs, two lead, one is the name tag and one closes the segment, which leaves n - 4
    // for the text. With n = 6 that is two pairs, or at most 16 bytes. A chain of 3 or 4 pairs
    // gives an empty name and still counts as found.
    if (n > 4) {
        md_text_from_pairs(pairs + 3, n - 4, kMdNameLimit, name, used);
    }
    return kMdOk;
}

int32_t md_reference_text(const MdInstanceRow* instance, std::string& text) {
    text.clear();
    int32_t subtype = 0;
    int32_t count = 0;
    const MdPair* pairs = nullptr;
    const int32_t found = md_reference_chain(instance, subtype, count, pairs);
    if (found != kMdOk) {
        return found;
    }
    int32_t used = 0;
    // The count already leaves out the framing pairs, so these three belong to the content. With a
    // count of 5 the text is read from the last two pairs. With 3 or fewer the text is empty and
    // the result is still kMdOk.
    if (count > 3) {
        md_text_from_pairs(pairs + 3, count - 3, 24, text, used);
    }
    return kMdOk;
}

int32_t md_pin_net_name(int32_t pinIndex, MdNetRow*& net) {
    net = nullptr;
    MdPinRow* pin = nullptr;
    if (md_pin(pinIndex, pin) != kMdOk) {
        return kMdFailed;
    }
    // A pin on no net is an ordinary case and gives none; a net index that cannot be fetched is a
    // failure. On success the caller gets the net's row, not a string.
    if (pin->net < 0) {
        return kMdNone;
    }
    return md_net(pin->net, net) == kMdOk ? kMdOk : kMdFailed;
}

// --- chain walks ---

int32_t md_first_holder_chain(int32_t ownerKind, const void* owner, int32_t mode,
                              int32_t& subtype, int32_t& count, const MdPair*& pairs) {
    // FirstChain would take other kinds as well, but the owner is untyped here and ListOf casts it
    // by kind. Net graphics, references and definition contents have entry points of their own
    // with a typed owner.
    if (ownerKind != MdOwner::InstanceItems && ownerKind != MdOwner::NetItems &&
        ownerKind != MdOwner::PinItems && ownerKind != MdOwner::Settings) {
        return kMdFailed;
    }
    return FirstChain(ownerKind, owner, mode, subtype, count, pairs);
}

int32_t md_next_holder_chain(int32_t ownerKind, const void* owner, int32_t mode,
                             int32_t& subtype, int32_t& count, const MdPair*& pairs) {
    if (ownerKind != MdOwner::InstanceItems && ownerKind != MdOwner::NetItems &&
        ownerKind != MdOwner::PinItems && ownerKind != MdOwner::Settings) {
        return kMdFailed;
    }
    return NextChain(ownerKind, owner, mode, subtype, count, pairs);
}

int32_t md_first_definition_chain(int32_t holderKind, const MdInstanceRow* instance,
                                  int32_t mode, int32_t& subtype, int32_t& count,
                                  const MdPair*& pairs) {
    // The owner is the instance, not the definition: ListOf goes from it to the definition's
    // contents list.
    if (holderKind != MdOwner::DefinitionGraphics && holderKind != MdOwner::DefinitionContents &&
        holderKind != MdOwner::PadGraphics) {
        return kMdFailed;
    }
    return FirstChain(holderKind, instance, mode, subtype, count, pairs);
}

int32_t md_next_definition_chain(int32_t holderKind, const MdInstanceRow* instance,
                                 int32_t mode, int32_t& subtype, int32_t& count,
                                 const MdPair*& pairs) {
    if (holderKind != MdOwner::DefinitionGraphics && holderKind != MdOwner::DefinitionContents &&
        holderKind != MdOwner::PadGraphics) {
        return kMdFailed;
    }
    return NextChain(holderKind, instance, mode, subtype, count, pairs);
}

int32_t md_first_net_graphics(const MdNetRow* net, int32_t mode, int32_t& subtype,
                              int32_t& count, const MdPair*& pairs) {
    return FirstChain(MdOwner::NetGraphics, net, mode, subtype, count, pairs);
}

int32_t md_next_net_graphics(const MdNetRow* net, int32_t mode, int32_t& subtype,
                             int32_t& count, const MdPair*& pairs) {
    return NextChain(MdOwner::NetGraphics, net, mode, subtype, count, pairs);
}

int32_t md_reference_chain(const MdInstanceRow* instance, int32_t& subtype, int32_t& count,
                           const MdPair*& pairs) {
    // The first segment of the first holder is delivered, whatever its subtype. Running this
    // resets the reference cursor, which the other walks do not use.
    return FirstChain(MdOwner::Reference, instance, kMdEveryHolder, subtype, count, pairs);
}

int32_t md_find_section(int32_t ownerKind, const void* owner, int32_t& subtype, int32_t tag,
                        int32_t& count, const MdPair*& pairs, int32_t& position) {
    if (ownerKind != MdOwner::InstanceItems && ownerKind != MdOwner::NetItems &&
        ownerKind != MdOwner::PinItems && ownerKind != MdOwner::Settings) {
        return kMdFailed;
    }
    // The mode must be fixed before the walk starts: when every holder is searched, the first
    // chain delivered overwrites the negative subtype.
    const int32_t mode = subtype < 0 ? kMdEveryHolder : kMdOneSubtype;
    int32_t result = FirstChain(ownerKind, owner, mode, subtype, count, pairs);
    while (result == kMdOk) {
        for (int32_t i = 0; i < count; ++i) {
            if (pairs[i].first == tag) {
                // The position counts from the start of this segment's content. The search uses
                // the same cursor as the chain walks of this owner kind, so a search inside such a
                // walk moves its place; after a hit the cursor stays at the segment found.
                position = i;
                return kMdOk;
            }
        }
        result = NextChain(ownerKind, owner, mode, subtype, count, pairs);
    }
    return result;
}

int32_t md_section_extent(const MdPair* pairs, int32_t count, int32_t positionPlusOne,
                          const MdPair*& section, int32_t& sectionCount) {
    // The position may point at any pair of the section. For the pairs tag, data, data, tag and
    // position 3, the search goes back from index 2 to the tag at 0 and forward to the tag at 3,
    // so the section has 3 pairs.
    int32_t at = positionPlusOne - 1;
    if (pairs == nullptr || at < 0 || at >= count) {
        return kMdFailed;
    }
    // Without a tag in front, the section begins at the first pair of the content, which is then a
    // data pair.
    while (at > 0 && !md_is_tag(pairs[at])) {
        --at;
    }
    int32_t end = at + 1;
    while (end < count && !md_is_tag(pairs[end])) {
        ++end;
    }
    section = pairs + at;
    sectionCount = end - at;
    return kMdOk;
}

void md_reset_cursors() {
    definitionCursor = netCursor = -1;
    // Instances start at 0, as in md_rewind_instances, so that row 0 stays out of the walk.
    instanceCursor = 0;
    instancePins = netPins = PinCursor();
    for (ChainCursor* cursor : {&instanceItems, &netItems, &pinItems, &settingsChains,
                                &definitionContents, &netGraphics, &referenceCursor}) {
        *cursor = ChainCursor();
    }
}

void md_cursors_forget_holder(int32_t holder) {
    for (ChainCursor* cursor : {&instanceItems, &netItems, &pinItems, &settingsChains,
                                &definitionContents, &netGraphics, &referenceCursor}) {
        // A walk standing at this holder is ended, and its next step reports none. Walks at other
        // holders keep their place.
        if (cursor->holder == holder) {
            *cursor = ChainCursor();
        }
    }
}

// --- texts and words ---

int32_t md_text_from_pairs(const MdPair* pairs, int32_t available, size_t limit,
                           std::string& text, int32_t& used) {
    // Eight bytes to a pair, each word's lowest byte first, up to the first zero byte; the
    // pairs are counted up to the one holding it, however much of the text the limit keeps.
    text.clear();
    used = 0;
    for (int32_t p = 0; p < available; ++p) {
        ++used;
        char bytes[8];
        const auto first = static_cast<uint32_t>(pairs[p].first);
        const auto second = static_cast<uint32_t>(pairs[p].second);
        for (int32_t b = 0; b < 4; ++b) {
            bytes[b] = static_cast<char>((first >> (8 * b)) & 0xFF);
            bytes[4 + b] = static_cast<char>((second >> (8 * b)) & 0xFF);
        }
        // A pair without a zero byte counts as 8 characters and the text goes on. If the pairs run
        // out first, the text ends there without a zero byte.
        const size_t length = strnlen(bytes, sizeof bytes);
        // The room is computed so that the unsigned subtraction cannot wrap. With limit 10 the
        // first pair gives 8 characters, the second at most 2 and later ones none. A limit of 0
        // means no limit.
        const size_t room = limit == 0 ? length : limit - std::min(limit, text.size());
        text.append(bytes, std::min(length, room));
        if (length < sizeof bytes) {
            break;
        }
    }
    return kMdOk;
}

int32_t md_text_pair_count(size_t length, size_t limit) {
    // Without a limit there is room for the closing zero byte: 7 characters take one pair and 8
    // take two. With a limit the count is fixed, whatever the length: 24 gives 3 pairs and 25
    // gives 4.
    return static_cast<int32_t>(limit == 0 ? (length + 8) / 8 : (limit - 1) / 8 + 1);
}

int32_t md_text_to_pairs(const std::string& text, size_t limit, MdPair* pairs, int32_t& used) {
    used = md_text_pair_count(text.size(), limit);
    const size_t room = static_cast<size_t>(used) * 8;
    // One byte is held back for the zero byte, so a limit of 24 stores at most 23 characters. The
    // caller's array must have room for md_text_pair_count pairs.
    const size_t length = std::min(text.size(), room - 1);
    std::vector<unsigned char> bytes(room, 0);
    std::memcpy(bytes.data(), text.data(), length);
    for (int32_t p = 0; p < used; ++p) {
        uint32_t words[2] = {};
        for (int32_t w = 0; w < 2; ++w) {
            for (int32_t b = 0; b < 4; ++b) {
                // Each word is built by shifts, lowest byte first, to mirror md_text_from_pairs.
                // Copying the bytes straight into the words would depend on the machine's byte
                // order.
                words[w] |= uint32_t{bytes[static_cast<size_t>(p * 8 + w * 4 + b)]} << (8 * b);
            }
        }
        pairs[p] = {static_cast<int32_t>(words[0]), static_cast<int32_t>(words[1])};
    }
    return kMdOk;
}

void md_unpack_word(int32_t word, int32_t value, int32_t& valueOut, int32_t& bits01,
                    int32_t& bits23, int32_t& bits79, int32_t& bits46) {
    // Mind the parameter order: bits 7 to 9 are handed out before bits 4 to 6. Word 678 splits
    // into 2 for bits 0 and 1, 1 for bits 2 and 3, 2 for bits 4 to 6, and 5 for bits 7 to 9.
    valueOut = value;
    bits01 = word & 3;
    bits23 = (word >> 2) & 3;
    bits46 = (word >> 4) & 7;
    bits79 = (word >> 7) & 7;
}

void md_read_two_pairs(const MdPair* pairs, int32_t values[4], int32_t& count) {
    values[0] = pairs[0].first;
    values[1] = pairs[0].second;
    values[2] = pairs[1].first;
    values[3] = pairs[1].second;
    // The count is in pairs, not in values: four values, two pairs.
    count = 2;
}

// --- design settings ---

int32_t md_pad_table_size() {
    // The size follows the flavour at the time of the call, so the table must be allocated or
    // cleared again after the flavour changes.
    return md_flavour() == kMdFlavourSchematic ? 64 : 1000;
}

MdPadEntry* md_pad_table() {
    // The pointer goes stale when the table is allocated, cleared, loaded or freed, so fetch it
    // again after those calls.
    return padTable.empty() ? nullptr : padTable.data();
}

MdLayerPair* md_layer_pairs() {
    return layerPairs;
}

int32_t md_alloc_pad_table() {
    padTable.assign(static_cast<size_t>(md_pad_table_size()), MdPadEntry{});
    return kMdOk;
}

void md_free_pad_table() {
    padTable.clear();
    padTable.shrink_to_fit();
}

void md_clear_pad_table() {
    padTable.assign(static_cast<size_t>(md_pad_table_size()), MdPadEntry{});
    const bool board = md_flavour() == kMdFlavourBoard;
    // A board database starts with preset entries at 0 and 51 to 99, so its highest pad is 99 from
    // the start. Other flavours start with none, shown by -1.
    if (board) {
        for (int32_t i : {0}) {
            padTable[static_cast<size_t>(i)] = {0, 126, 126, -1};
        }
        for (int32_t i = 51; i <= 99; ++i) {
            padTable[static_cast<size_t>(i)] = {0, 126, 126, -1};
        }
    }
    md_set_header_word(md_header(), MdHeaderAt::HighestPad, board ? 99 : -1);
}

void md_clear_layer_pairs() {
    for (int32_t i = 0; i < kMdLayerRows; ++i) {
        // Each layer begins as its own partner, so that an unloaded table maps a layer to itself.
        layerPairs[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(kMdSettingsSubtype)};
    }
}

int32_t md_highest_pad() {
    return md_header_word(md_header(), MdHeaderAt::HighestPad);
}

int32_t md_load_pad_table() {
    // Clearing first means that a database without the section keeps the presets, which counts as
    // success.
    md_clear_pad_table();
    const MdPair* section = nullptr;
    int32_t count = 0;
    const int32_t found = FindSetting(MdTag::PadTable, section, count);
    if (found != kMdOk) {
        return found == kMdFailed ? kMdFailed : kMdOk;
    }
    const int32_t highest = section[0].second;
    md_set_header_word(md_header(), MdHeaderAt::HighestPad, highest);
    if (highest < 0) {
        return kMdOk;
    }
    // The section names its own extent: it must lie inside the table and inside its segment.
    if (highest >= md_pad_table_size() || count < 2 * (highest + 1) + 1) {
        // The table size is tested before the pair count, which also keeps 2 * (highest + 1) from
        // overflowing. Highest pad 9 needs 21 pairs: the tag and two for each of ten pads.
        // Clearing here also takes back the header word set above.
        md_clear_pad_table();
        return kMdFailed;
    }
    for (int32_t i = 0; i <= highest; ++i) {
        // Pad i takes the two pairs behind those of pad i - 1; the added one skips the tag pair.
        const MdPair a = section[2 * i + 1];
        const MdPair b = section[2 * i + 2];
        padTable[static_cast<size_t>(i)] = {a.first, a.second, b.first, b.second};
    }
    return kMdOk;
}

int32_t md_load_layer_pairs() {
    const MdPair* section = nullptr;
    int32_t count = 0;
    const int32_t found = FindSetting(MdTag::LayerPairs, section, count);
    // Without the section the pairs stay as they are. Nothing is cleared here, so call
    // md_clear_layer_pairs beforehand for a fresh start.
    if (found != kMdOk) {
        return found == kMdFailed ? kMdFailed : kMdOk;
    }
    // The tag pair and 64 data pairs are needed. 63 of them carry two layers and the last one
    // carries layer 126 alone.
    if (count < 65) {
        return kMdFailed;
    }
    auto entry = [](int32_t v) {
        // The partner is in bits 16 to 23 and the second value in bits 0 to 7: 0x00050003 gives 5
        // and 3.
        return MdLayerPair{static_cast<uint8_t>((v >> 16) & 0xFF), static_cast<uint8_t>(v & 0xFF)};
    };
    for (int32_t k = 0; k < 63; ++k) {
        layerPairs[2 * k] = entry(section[k + 1].first);
        layerPairs[2 * k + 1] = entry(section[k + 1].second);
    }
    layerPairs[126] = entry(section[64].first);
    return kMdOk;
}

int32_t md_write_pad_table() {
    const int32_t highest = md_highest_pad();
    // The header word may say more pads than the table holds, for instance when the table was
    // freed; that must not be written. A highest pad of -1 is valid and writes the tag pair alone.
    if (highest >= static_cast<int32_t>(padTable.size())) {
        return kMdFailed;
    }
    std::vector<MdPair> pairs;
    pairs.push_back({MdTag::PadTable, highest});
    for (int32_t i = 0; i <= highest; ++i) {
        const MdPadEntry& e = padTable[static_cast<size_t>(i)];
        pairs.push_back({e.f1, e.f2});
        pairs.push_back({e.f3, e.f4});
    }
    const MdInstanceRow* design = DesignInstance();
    // The new segment goes to the front of its holder's chain, so a later load finds this table
    // ahead of one written earlier. Without a design instance the append fails on the null owner.
    return md_holder_append(MdOwner::Settings, design, kMdSettingsSubtype, MdOwner::Settings,
                            pairs.data(), static_cast<int32_t>(pairs.size()));
}

int32_t md_write_layer_pairs() {
    // The reverse of the unpacking in md_load_layer_pairs; keep the two in step.
    auto packed = [](const MdLayerPair& e) { return e.first * 65536 + e.second; };
    std::vector<MdPair> pairs;
    // The value 65 counts the tag pair, 63 full pairs and the last pair.
    pairs.push_back({MdTag::LayerPairs, 65});
    for (int32_t k = 0; k < 63; ++k) {
        pairs.push_back({packed(layerPairs[2 * k]), packed(layerPairs[2 * k + 1])});
    }
    pairs.push_back({packed(layerPairs[126]), 0});
    const MdInstanceRow* design = DesignInstance();
    return md_holder_append(MdOwner::Settings, design, kMdSettingsSubtype, MdOwner::Settings,
                            pairs.data(), static_cast<int32_t>(pairs.size()));
}

bool md_design_title(std::string& title) {
    title.clear();
    const MdPair* section = nullptr;
    int32_t sectionCount = 0;
    const MdPair* content = nullptr;
    int32_t count = 0;
    int32_t at = 0;
    if (FindSetting(MdTag::Title, section, sectionCount, &content, &count, &at) != kMdOk ||
        content[at].first != MdTag::Title) {
        return false;
    }
    int32_t used = 0;
    // The title is read to the end of the segment and not to the end of the section, so a text
    // pair that md_is_tag takes for a tag does not cut it short.
    md_text_from_pairs(content + at + 1, count - at - 1, 255, title, used);
    return true;
}

int32_t md_shapes_load() {
    md_free_shapes();
    const MdPair* section = nullptr;
    int32_t sectionCount = 0;
    const MdPair* content = nullptr;
    int32_t count = 0;
    int32_t at = 0;
    const int32_t found = FindSetting(MdTag::PadShapes, section, sectionCount, &content, &count, &at);
    // A database without shapes has a result of its own, so callers can tell it from a damaged
    // section.
    if (found == kMdNone) {
        return kMdShapeNoSection;
    }
    if (found != kMdOk) {
        return kMdFailed;
    }
    // The section's value counts its pairs to the end of the segment, the end pair included.
    const int32_t toEnd = count - at + 1;
    // With 10 content pairs and the tag at index 2, eight pairs remain, and the closing pair makes
    // nine. The minimum of 3 makes sure that the format pair read next exists.
    if (content[at].second != toEnd || toEnd < 3) {
        return kMdFailed;
    }
    const int32_t format = content[at + 1].first & 0xFF;
    if (format != 'F' && format != 'P') {
        return kMdShapeBadFormat;
    }
    // The format must be set before the loop, because ReadShapeData chooses name lengths and
    // accepted types by it.
    shapeFormat = format;
    int32_t p = at + 2;
    while (count - p + 1 >= 2) {
        // The first word holds the index above 16 bits of code. The second holds, from the top
        // byte down, type, flag A, pair count and flag B. So 0x00120005 with 0x01000300 is shape
        // 18, code 5, type 1, with 3 pairs, two of them data.
        const MdPair definition = content[p];
        const int32_t index = static_cast<int32_t>(static_cast<uint32_t>(definition.first) >> 16);
        const int32_t type = static_cast<int32_t>(static_cast<uint32_t>(definition.second) >> 24);
        const int32_t c = (definition.second >> 8) & 0xFF;
        // The count includes the definition pair itself. A zero would keep the loop in place, and
        // one beyond the content would read past its end. A lone definition pair must have type 0,
        // and type 0 must have no data.
        if (c == 0 || c > count - p || (c == 1 && type != 0) || (c >= 2 && type == 0) ||
            index < 1 || index > 999) {
            return kMdFailed;
        }
        auto shape = std::make_unique<MdShape>();
        shape->index = index;
        shape->code = Low16(definition.first);
        shape->type = type;
        shape->flagA = (definition.second >> 16) & 0xFF;
        if (c > 1) {
            shape->flagB = definition.second & 0xFF;
            shape->hasData = type >= 1 && type <= 8;
            if (!ReadShapeData(*shape, content + p + 1, c - 1)) {
                return kMdFailed;
            }
        }
        // A later definition with the same index replaces the earlier one.
        shapes[index] = std::move(shape);
        p += c;
    }
    return kMdOk;
}

const MdShape* md_shape(int32_t index) {
    if (index < 1 || index > 999) {
        return nullptr;
    }
    // The shape stays owned by the table; the pointer holds until the shapes are freed or loaded
    // again, or null is returned for an empty slot.
    return shapes[index].get();
}

int32_t md_shape_type(int32_t index) {
    const MdShape* shape = md_shape(index);
    // Types outside 1 to 8 are reported as 0, although md_shape still returns such a shape.
    return shape != nullptr && shape->type >= 1 && shape->type <= 8 ? shape->type : 0;
}

int32_t md_shape_code(int32_t index) {
    const MdShape* shape = md_shape(index);
    return shape != nullptr ? shape->code : 0;
}

int32_t md_shape_get(int32_t index, MdShapeRecord& record) {
    // The record is reset first, so the fields a type does not fill, and the whole record when
    // there is no shape, keep their defaults.
    record = MdShapeRecord();
    const MdShape* shape = md_shape(index);
    if (shape == nullptr || shape->type < 1 || shape->type > 8) {
        return kMdShapeNoSection;
    }
    record.type = shape->type;
    int32_t* f = record.fields;
    switch (shape->type) {
        case MdShapeType::Round:
            f[0] = shape->size; f[1] = shape->holeKind; f[2] = shape->hole[0]; f[3] = shape->hole[1];
            break;
        case MdShapeType::Square:
            f[0] = shape->size; f[1] = shape->holeKind; f[2] = shape->hole[0]; f[3] = shape->hole[1];
            f[4] = shape->extra;
            break;
        case MdShapeType::Rectangle:
        case MdShapeType::Oval:
            // Two dimensions push the hole fields one place further than for round and square
            // shapes, so the meaning of a field depends on the record's type.
            f[0] = shape->dimensions[0]; f[1] = shape->dimensions[1]; f[2] = shape->holeKind;
            f[3] = shape->hole[0]; f[4] = shape->hole[1]; f[5] = shape->extra;
            break;
        case MdShapeType::Polygon:
            f[0] = shape->vertexCount;
            // Vertex i goes to fields 1 + 2i and 2 + 2i. Ten vertices, the most a load accepts,
            // use 21 fields.
            for (int32_t i = 0; i < shape->vertexCount; ++i) {
                f[1 + 2 * i] = shape->vertices[i][0];
                f[2 + 2 * i] = shape->vertices[i][1];
            }
            break;
        case MdShapeType::Thermal:
            std::copy(shape->thermal, shape->thermal + 5, f);
            break;
        case MdShapeType::Target:
            f[0] = shape->size;
            // One byte less than the buffer is copied, which leaves the last byte as the reset
            // record has it.
            std::strncpy(record.secondName, shape->name.c_str(), sizeof record.secondName - 1);
            break;
        case MdShapeType::Special:
            std::strncpy(record.firstName, shape->firstName.c_str(), sizeof record.firstName - 1);
            std::strncpy(record.secondName, shape->name.c_str(), sizeof record.secondName - 1);
            f[0] = shape->dimensions[0]; f[1] = shape->dimensions[1];
            break;
        default: break;
    }
    record.flagA = shape->flagA;
    record.flagB = shape->flagB;
    record.flagC = shape->flagC;
    return kMdOk;
}

namespace {

// The shape at the index when its type is one of the listed ones.
const MdShape* ShapeOf(int32_t index, std::initializer_list<int32_t> types) {
    const MdShape* shape = md_shape(index);
    // The type test also drops shapes with a type outside 1 to 8. The accessors below rest on this
    // function and give 0 or null for a shape that lacks the value asked for.
    if (shape == nullptr || md_shape_type(index) == 0) {
        return nullptr;
    }
    for (const int32_t type : types) {
        if (shape->type == type) {
            return shape;
        }
    }
    return nullptr;
}

namespace S = MdShapeType;
// At namespace scope the list's elements live as long as the program, so it can be passed on by
// value.
constexpr std::initializer_list<int32_t> kHoled = {S::Round, S::Square, S::Rectangle, S::Oval};

}  // namespace

int32_t md_shape_size(int32_t index) {
    if (const MdShape* s = ShapeOf(index, {S::Round, S::Target})) return s->size;
    // A thermal shape keeps its size in the first of its five values. A square's side is given by
    // md_shape_width instead.
    if (const MdShape* s = ShapeOf(index, {S::Thermal})) return s->thermal[0];
    return 0;
}
int32_t md_shape_width(int32_t index) {
    if (const MdShape* s = ShapeOf(index, {S::Rectangle, S::Oval, S::Special})) return s->dimensions[0];
    if (const MdShape* s = ShapeOf(index, {S::Square})) return s->size;
    return 0;
}
int32_t md_shape_height(int32_t index) {
    const MdShape* s = ShapeOf(index, {S::Rectangle, S::Oval, S::Special});
    // A square gives 0 here; its one side is returned as the width.
    return s != nullptr ? s->dimensions[1] : 0;
}
int32_t md_shape_hole_kind(int32_t index) {
    const MdShape* s = ShapeOf(index, kHoled);
    return s != nullptr ? s->holeKind : 0;
}
int32_t md_shape_hole_diameter(int32_t index) {
    // The same stored number is a diameter or a slot width, depending on the hole kind. For the
    // hole pair (30, 80) the diameter is 0, the slot width 30 and the slot length 80.
    if (const MdShape* s = ShapeOf(index, kHoled)) return s->holeKind == 1 ? s->hole[0] : 0;
    if (const MdShape* s = ShapeOf(index, {S::Thermal})) return s->thermal[1];
    return 0;
}
int32_t md_shape_slot_width(int32_t index) {
    const MdShape* s = ShapeOf(index, kHoled);
    return s != nullptr && s->holeKind == 2 ? s->hole[0] : 0;
}
int32_t md_shape_slot_length(int32_t index) {
    const MdShape* s = ShapeOf(index, kHoled);
    return s != nullptr && s->holeKind == 2 ? s->hole[1] : 0;
}
int32_t md_shape_extra(int32_t index) {
    if (const MdShape* s = ShapeOf(index, {S::Rectangle, S::Oval, S::Square})) return s->extra;
    // This is the same value that md_shape_thermal_5 returns.
    if (const MdShape* s = ShapeOf(index, {S::Thermal})) return s->thermal[4];
    return 0;
}
int32_t md_shape_thermal_3(int32_t index) {
    const MdShape* s = ShapeOf(index, {S::Thermal});
    // The numbers in these names count from 1, so 3 stands for index 2.
    return s != nullptr ? s->thermal[2] : 0;
}
int32_t md_shape_thermal_4(int32_t index) {
    const MdShape* s = ShapeOf(index, {S::Thermal});
    return s != nullptr ? s->thermal[3] : 0;
}
int32_t md_shape_thermal_5(int32_t index) {
    const MdShape* s = ShapeOf(index, {S::Thermal});
    return s != nullptr ? s->thermal[4] : 0;
}
int32_t md_shape_vertex_count(int32_t index) {
    const MdShape* s = ShapeOf(index, {S::Polygon});
    return s != nullptr ? s->vertexCount : 0;
}
const int32_t (*md_shape_vertices(int32_t index))[2] {
    const MdShape* s = ShapeOf(index, {S::Polygon});
    // Returns the shape's own rows of two coordinates each; md_shape_vertex_count says how many
    // are filled.
    return s != nullptr ? s->vertices : nullptr;
}
const char* md_shape_first_name(int32_t index) {
    const MdShape* s = ShapeOf(index, {S::Special});
    // The text belongs to the shape and goes away with md_free_shapes. Null means the type has no
    // such name, while a special shape without one gives an empty text.
    return s != nullptr ? s->firstName.c_str() : nullptr;
}
const char* md_shape_name(int32_t index) {
    const MdShape* s = ShapeOf(index, {S::Target, S::Special});
    return s != nullptr ? s->name.c_str() : nullptr;
}

int32_t md_highest_shape() {
    // Counts down from the top, so slots that are empty or hold a type outside 1 to 8 are skipped.
    for (int32_t i = 999; i >= 1; --i) {
        if (md_shape_type(i) != 0) {
            return i;
        }
    }
    return 0;
}

const char* md_shape_type_name(int32_t type) {
    static const char* const kNames[] = {"NO_SHAPE", "ROUND",   "RECTANGLE", "OVAL",
                                         "POLYGON",  "THERMAL", "TARGET",    "SPECIAL",
                                         "SQUARE",   "NO_TYPE", "FLASH",     "LINE"};
    // The table reaches beyond the types 1 to 8 that md_shape_type reports, so the bound is the
    // table's own 12 entries.
    return type >= 0 && type < 12 ? kNames[type] : "";
}

int32_t md_shape_format() {
    return shapeFormat;
}

const char* md_shape_version_text() {
    // The texts of the shape-format codes; the format written is always code 80.
    struct Code {
        int32_t code;
        const char* text;
    };
    static const Code kCodes[] = {{0, ""}, {1, "???"}, {60, "0.0"}, {70, "1.0"}, {80, "2.0"}};
    for (const Code& c : kCodes) {
        if (c.code == 80) {
            return c.text;
        }
    }
    return "";
}

void md_free_shapes() {
    for (auto& shape : shapes) {
        shape.reset();
    }
    shapeFormat = 0;
}

int32_t md_holder_append(int32_t ownerKind, const void* owner, int32_t subtype,
                         int32_t holderKind, const MdPair* list, int32_t m) {
    // The limit on m keeps m + 3, the length of the new segment, within 32 bits.
    if (owner == nullptr || m < 0 || m > INT32_MAX - 3) {
        return kMdFailed;
    }
    int32_t* head = nullptr;
    int32_t key = -1;
    switch (ownerKind) {
        case MdOwner::InstanceItems: {
            // The owner is passed as const, but its list head may have to be set when it gets its
            // first holder.
            auto* instance = const_cast<MdInstanceRow*>(static_cast<const MdInstanceRow*>(owner));
            head = &instance->firstItemHolder;
            key = md_table_row_state(MdTable::Instances, instance);
            break;
        }
        case MdOwner::NetItems: {
            auto* net = const_cast<MdNetRow*>(static_cast<const MdNetRow*>(owner));
            head = &net->attributeHolder;
            key = md_table_row_state(MdTable::Nets, net);
            break;
        }
        case MdOwner::PinItems: {
            auto* pin = const_cast<MdPinRow*>(static_cast<const MdPinRow*>(owner));
            head = &pin->itemHolder;
            key = md_table_row_state(MdTable::Pins, pin);
            break;
        }
        case MdOwner::Settings: {
            auto* instance = const_cast<MdInstanceRow*>(static_cast<const MdInstanceRow*>(owner));
            MdDefinitionRow* definition = nullptr;
            // An owner without a definition gets a new one here, since its settings list needs a
            // place to hang on. The instance is linked to it at once and keeps it even if a later
            // step fails.
            if (md_definition(instance->definition, definition) != kMdOk) {
                int32_t index = 0;
                void* row = nullptr;
                if (md_table_alloc_row(MdTable::Definitions, index, row) != kMdOk) {
                    return kMdFailed;
                }
                instance->definition = index;
                definition = static_cast<MdDefinitionRow*>(row);
            }
            head = &definition->settings;
            key = instance->definition;
            break;
        }
        default: return kMdFailed;
    }
    // The holder of the subtype, or the last of the list.
    int32_t last = -1;
    int32_t found = -1;
    int32_t steps = 0;
    for (int32_t h = *head; h >= 0;) {
        MdHolderRow* holder = nullptr;
        // As in the walks, the step count ends a list that loops. The chain cursors are not used,
        // so an append does not move a running walk.
        if (++steps > md_table_count(MdTable::Holders) || md_holder(h, holder) != kMdOk) {
            return kMdFailed;
        }
        if (holder->subtype == subtype) {
            found = h;
            break;
        }
        last = h;
        h = holder->next;
    }
    MdPair* pairs = nullptr;
    int32_t segment = 0;
    // The segment is created before the lists are changed, so a failure here leaves them as they
    // were. The paths below that fail later must free it again.
    if (md_chain_create(m + 3, segment, pairs) != kMdOk) {
        return kMdFailed;
    }
    if (found >= 0) {
        MdHolderRow* holder = nullptr;
        md_holder(found, holder);
        // Tested before the link and the count are changed, so a refused append leaves the holder
        // untouched.
        if (holder->segmentCount == INT32_MAX) {
            md_chain_free(segment);
            return kMdFailed;
        }
        // The new segment goes in front and links to the former first one. The third append to a
        // holder therefore gets number 3 and is the first that a walk delivers.
        pairs[m + 2] = {MdTag::SegmentNext, holder->firstSegment};
        holder->firstSegment = segment;
        pairs[1].second = ++holder->segmentCount;
    } else {
        int32_t index = 0;
        void* row = nullptr;
        if (md_table_alloc_row(MdTable::Holders, index, row) != kMdOk) {
            md_chain_free(segment);
            return kMdFailed;
        }
        auto* holder = static_cast<MdHolderRow*>(row);
        holder->kind = static_cast<uint8_t>(holderKind);
        holder->subtype = static_cast<uint8_t>(subtype);
        holder->ownerKey = key;
        holder->firstSegment = segment;
        holder->segmentCount = 1;
        holder->next = -1;
        // The holder is linked in after its fields are set, at the end of the list, so the order
        // of the existing holders stays.
        if (last >= 0) {
            MdHolderRow* previous = nullptr;
            md_holder(last, previous);
            previous->next = index;
        } else {
            *head = index;
        }
        pairs[1].second = 1;
        // The only segment of a new holder closes with the holder's own index. Segments put in
        // front later leave this pair alone, so it stays at the end of the chain.
        pairs[m + 2] = {MdTag::SegmentEnd, index};
    }
    // The content goes between the two leading pairs and the closing one, the same layout that
    // Deliver takes apart.
    std::copy(list, list + m, pairs + 2);
    return kMdOk;
}
