// The components of the older text board format: a record per old component number that
// gathers the pads and graphics naming it, wherever they stand, with the pin name of each pad;
// the component statement that names it; and the assembly after the parse that turns each
// record into a placed component with its library component.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Pcb/morvel2/Morvel2Parse.h"

class DrawObj;
class Pattern;

// A pin name and the 1-based position of its pad in the pattern's pads.
struct Morvel2PinEntry {
    std::string name;
    int32_t padPosition = 0;
};

class Morvel2ComponentRecord {
public:
    explicit Morvel2ComponentRecord(int32_t number);
    ~Morvel2ComponentRecord();

    // The old component number.
    int32_t key;
    // Numbers the pin names made up for this component.
    int32_t pinNameCounter = 0;
    // Collects the pads and graphics until the board takes it.
    std::unique_ptr<Pattern> pattern;
    // Sorted by name ignoring case.
    std::vector<Morvel2PinEntry> pins;
};

// The record of the number, made with an empty pattern on its first use; null when the
// pattern cannot be made.
Morvel2ComponentRecord* FindOrCreateComponentRecord(Morvel2Import& import, int32_t number);
// The object joins the record's pattern, as a pad or as a graphic; on success the pattern owns
// it. A pattern holds at most as many pads as pin numbers go.
bool AddToComponentRecord(Morvel2Import& import, DrawObj* object, int32_t number, bool asGraphic);
// The pin name of the pad just added, in its sorted place; an empty or (for a pad without a
// net) repeated name is replaced by a name of string 8553, which `name` then holds. False for
// a repeated name of a connected pad (detail code 1018).
bool AddComponentPin(Morvel2Import& import, int32_t number, std::string& name, bool connected);
// The reference designator the record's pattern has; none without record or designator.
std::optional<std::string> FindComponentRefDes(Morvel2Import& import, int32_t number);

// The component statement (false ends the parse).
bool OnComponentLine(Morvel2Import& import, std::array<std::unique_ptr<std::string>, 6> texts,
                     const Morvel2Fields& fields);

// Every record onto the board in the order made, then the nets' placeholder nodes resolved.
// False when one cannot be built (box 5588), on a missing plane net or on cancel.
bool Morvel2AssembleComponents(Morvel2Import& import);
