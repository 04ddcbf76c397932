// The schematic viewer's actions on the text design grammar: every construct that builds
// something builds the schematic's objects, a board design block is refused (5823), and the
// board's own constructs are read and dropped.
#pragma once

#include "etc/ascii/TextDesignActions.h"

class SchTextActions : public TextDesignActions {
public:
    // schematic constructs
    bool MissingDesignBlock() override;
    int32_t Rotation(int32_t tenths) override;
    bool BeginSchematicDesign() override;
    bool SchematicGlobalAttrs(TextObjectList* attributes) override;
    bool DesignTitleSheet() override;
    bool EndSchematicDesign(std::string* name) override;
    bool SchDesignHeader(const TextSchHeaderSizes& sizes) override;
    bool SymbolDef(std::string* name, std::string* originalName,
                   TextObjectList* objects) override;
    bool Sheet(TextSheetValues& values) override;
    bool SchematicPrintSettings(TextSchPrintValues& values) override;
    bool Symbol(TextSymbolValues& values, DrawObj*& built) override;
    bool Wire(DrawObj* line, int32_t showLabel, DrawObj* label, DrawObj*& built) override;
    bool Bus(std::string* name, AppPoint* first, AppPoint* second, int32_t showLabel,
             DrawObj* label, DrawObj*& built) override;
    bool Port(TextPortValues& values, DrawObj*& built) override;
    bool Pin(TextPinValues& values, DrawObj*& built) override;
    bool IeeeSymbol(int32_t kind, AppPoint* position, int32_t height, int32_t rotation,
                    int32_t flipped, DrawObj*& built) override;
    bool CrossReference(DrawObj* text, DrawObj*& built) override;
};

// A board design block in a schematic; neither design block; a rotation not a multiple of 90
// degrees.
inline constexpr uint32_t kTextBoardInSchematic = 5823;
inline constexpr uint32_t kTextNoDesignBlock = 6102;
inline constexpr uint32_t kTextRotationTruncated = 5277;
