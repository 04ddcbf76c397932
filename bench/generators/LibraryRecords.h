// Library entries written from their record layouts rather than by their objects, for the
// generators and fixtures that cannot link the objects themselves: a schematic symbol without
// pins or graphics (the board-side library generator cannot link the schematic code), and a
// component in the older component record layout, whose pattern name stands in place of the
// layout marker and whose symbol names are inline in its header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/drawobjects/Line.h"
#include "cmn/database/MorvelObj.h"

namespace librecords {

// Writes itself as a stored symbol (record 28, its origin and drawing record, then empty style,
// pin and graphics lists) under its name. Only written, never drawn: a line lends it the
// drawing object's behaviour.
class PlainSymbol : public Line {
public:
    explicit PlainSymbol(std::string name);
    bool Write(FileObj* stream) override;

private:
    std::string name_;
};

struct OlderPin {
    std::string designator;
    std::string name;
    uint8_t part = 1;
    int16_t symbolPin = 1;
    int16_t type = 0;
};

// A library component as the older layout stores it: header 0x0C with the pattern name for a
// marker and the symbol names inline, the set member, the pins and the end record; no map.
class OlderComponent : public MorvelObj {
public:
    OlderComponent();
    bool Read(FileObj* stream) override { return false; }
    bool Write(FileObj* stream) override;

    std::string name;
    std::string patternName;
    bool homogeneous = false;
    uint8_t viewFlags = 1;
    // Table by table, part by part, as the current layout's symbol-name records.
    std::vector<std::string> symbolNames;
    std::string prefix = "U";
    std::vector<OlderPin> pins;
};

}  // namespace librecords
