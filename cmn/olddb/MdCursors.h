// Reading the loaded older database: walks over its rows and over the record chains that hang
// off them, each with a process-wide cursor of its own; texts packed in chain pairs; the
// search for a tagged section; and the design settings kept in the design's own definition
// (layer pairs, pad table, pad shapes, title).
#pragma once

#include <cstdint>
#include <string>

#include "cmn/olddb/MdTables.h"

// --- owner kinds of holder lists ---
namespace MdOwner {
inline constexpr int32_t InstanceItems = 6;
inline constexpr int32_t NetItems = 7;
inline constexpr int32_t PinItems = 8;
inline constexpr int32_t DefinitionGraphics = 9;
inline constexpr int32_t DefinitionContents = 10;
inline constexpr int32_t NetGraphics = 11;
inline constexpr int32_t DefinitionName = 12;
inline constexpr int32_t Reference = 16;
inline constexpr int32_t Settings = 17;
inline constexpr int32_t PadGraphics = 18;
}  // namespace MdOwner

inline constexpr int32_t kMdSettingsSubtype = 126;
inline constexpr int32_t kMdPinsOfInstance = 4;
inline constexpr int32_t kMdPinsOfNet = 5;

// Walk modes: every holder of the list, or the first holder of one subtype.
inline constexpr int32_t kMdEveryHolder = -1;
inline constexpr int32_t kMdOneSubtype = 1;

// --- row walks ---
int32_t md_first_definition(int32_t& index, MdDefinitionRow*& row);
int32_t md_next_definition(int32_t& index, MdDefinitionRow*& row);
int32_t md_first_net(MdNetRow*& row);
int32_t md_next_net(MdNetRow*& row);
void md_rewind_nets();
int32_t md_first_instance(MdInstanceRow*& row);
int32_t md_next_instance(MdInstanceRow*& row);
void md_rewind_instances();
int32_t md_first_pin(int32_t listKind, const void* owner, int32_t& index, MdPinRow*& row);
int32_t md_next_pin(int32_t listKind, const void* owner, int32_t& index, MdPinRow*& row);

// Names are bounded at 255 characters.
inline constexpr size_t kMdNameLimit = 255;
int32_t md_instance_definition_name(const MdInstanceRow* instance, std::string& name);
int32_t md_definition_name(int32_t definition, std::string& name);
int32_t md_reference_text(const MdInstanceRow* instance, std::string& text);
int32_t md_pin_net_name(int32_t pin, MdNetRow*& net);

// --- chain walks: each gives the segment's subtype, its content count and its content ---
int32_t md_first_holder_chain(int32_t ownerKind, const void* owner, int32_t mode,
                              int32_t& subtype, int32_t& count, const MdPair*& pairs);
int32_t md_next_holder_chain(int32_t ownerKind, const void* owner, int32_t mode,
                             int32_t& subtype, int32_t& count, const MdPair*& pairs);
int32_t md_first_definition_chain(int32_t holderKind, const MdInstanceRow* instance,
                                  int32_t mode, int32_t& subtype, int32_t& count,
                                  const MdPair*& pairs);
int32_t md_next_definition_chain(int32_t holderKind, const MdInstanceRow* instance,
                                 int32_t mode, int32_t& subtype, int32_t& count,
                                 const MdPair*& pairs);
int32_t md_first_net_graphics(const MdNetRow* net, int32_t mode, int32_t& subtype,
                              int32_t& count, const MdPair*& pairs);
int32_t md_next_net_graphics(const MdNetRow* net, int32_t mode, int32_t& subtype,
                             int32_t& count, const MdPair*& pairs);
int32_t md_reference_chain(const MdInstanceRow* instance, int32_t& subtype, int32_t& count,
                           const MdPair*& pairs);
int32_t md_find_section(int32_t ownerKind, const void* owner, int32_t& subtype, int32_t tag,
                        int32_t& count, const MdPair*& pairs, int32_t& position);
int32_t md_section_extent(const MdPair* pairs, int32_t count, int32_t positionPlusOne,
                          const MdPair*& section, int32_t& sectionCount);

// Every cursor back to its start; the holder's, when a cursor stands on it.
void md_reset_cursors();
void md_cursors_forget_holder(int32_t holder);

// --- texts and words ---
// Reads at most `available` pairs; a limit of 0 is none (the name bound still holds).
int32_t md_text_from_pairs(const MdPair* pairs, int32_t available, size_t limit,
                           std::string& text, int32_t& used);
// Pairs needed for the text: exactly those it takes with a limit of 0, else (limit - 1) / 8 + 1.
int32_t md_text_pair_count(size_t length, size_t limit);
int32_t md_text_to_pairs(const std::string& text, size_t limit, MdPair* pairs, int32_t& used);
void md_unpack_word(int32_t word, int32_t value, int32_t& valueOut, int32_t& bits01,
                    int32_t& bits23, int32_t& bits79, int32_t& bits46);
void md_read_two_pairs(const MdPair* pairs, int32_t values[4], int32_t& count);

// --- design settings ---
struct MdPadEntry {
    int32_t f1, f2, f3, f4;  // first row, second row, and the two fields the pad table keeps
};
struct MdLayerPair {
    uint8_t first, second;
};

// The pad table's size for the flavour: 1000 on boards, 64 on schematics.
int32_t md_pad_table_size();
MdPadEntry* md_pad_table();
MdLayerPair* md_layer_pairs();
int32_t md_alloc_pad_table();
void md_free_pad_table();
void md_clear_pad_table();
void md_clear_layer_pairs();

int32_t md_load_pad_table();
int32_t md_load_layer_pairs();
int32_t md_write_pad_table();
int32_t md_write_layer_pairs();
// The highest index of the pad table in use (header +388), -1 when none.
int32_t md_highest_pad();
bool md_design_title(std::string& title);

// Pad shapes.
namespace MdShapeType {
inline constexpr int32_t None = 0, Round = 1, Rectangle = 2, Oval = 3, Polygon = 4;
inline constexpr int32_t Thermal = 5, Target = 6, Special = 7, Square = 8;
}  // namespace MdShapeType

struct MdShape {
    int32_t index = 0;
    int32_t code = 0;
    int32_t type = 0;
    int32_t flagA = 0, flagB = 0, flagC = 0;
    bool hasData = false;
    int32_t size = 0;            // ROUND, SQUARE size; TARGET value
    int32_t dimensions[2] = {};  // RECTANGLE, OVAL; SPECIAL values
    int32_t holeKind = 0;        // 1 round, 2 slot
    int32_t hole[2] = {};
    int32_t extra = 0;
    int32_t thermal[5] = {};
    int32_t vertexCount = 0;
    int32_t vertices[10][2] = {};
    std::string firstName;  // SPECIAL
    std::string name;       // TARGET; SPECIAL second name
};

// The flat form the pad converters read.
struct MdShapeRecord {
    int32_t type = 0;
    int32_t fields[21] = {};
    char firstName[13] = {};
    char secondName[36] = {};
    int32_t flagA = 0, flagB = 0, flagC = 0;
};

inline constexpr int32_t kMdShapeNoSection = -37;
inline constexpr int32_t kMdShapeBadFormat = -9;
int32_t md_shapes_load();
int32_t md_shape_get(int32_t index, MdShapeRecord& record);
const MdShape* md_shape(int32_t index);
int32_t md_shape_type(int32_t index);
int32_t md_shape_code(int32_t index);
// The shape's values by index: 0 (or none) for an index without a shape of type 1 to 8, or
// of a type that has no such value.
int32_t md_shape_size(int32_t index);
int32_t md_shape_width(int32_t index);
int32_t md_shape_height(int32_t index);
int32_t md_shape_hole_kind(int32_t index);
int32_t md_shape_hole_diameter(int32_t index);
int32_t md_shape_slot_width(int32_t index);
int32_t md_shape_slot_length(int32_t index);
int32_t md_shape_extra(int32_t index);
int32_t md_shape_thermal_3(int32_t index);
int32_t md_shape_thermal_4(int32_t index);
int32_t md_shape_thermal_5(int32_t index);
int32_t md_shape_vertex_count(int32_t index);
const int32_t (*md_shape_vertices(int32_t index))[2];
const char* md_shape_first_name(int32_t index);
const char* md_shape_name(int32_t index);
int32_t md_highest_shape();
const char* md_shape_type_name(int32_t type);
int32_t md_shape_format();
const char* md_shape_version_text();
void md_free_shapes();

// Appends a chain of the pairs to the owner's list under the subtype.
int32_t md_holder_append(int32_t ownerKind, const void* owner, int32_t subtype,
                         int32_t holderKind, const MdPair* pairs, int32_t count);
