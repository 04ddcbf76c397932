// What the rules of the text design grammar that build a viewer's objects call: the board
// viewer and the schematic viewer each install their own set at start-up. The defaults read a
// construct and drop what it holds, as a program that builds none of those objects would.
#pragma once

#include <cstdint>
#include <string>

#include "etc/ascii/TextSchematicValues.h"

// Each method takes the values of its rule's children as the rule hands them over; what it is
// given through a pointer is its own from then on (it keeps it or frees it). A false answer,
// or a null one where the rule needs a value, ends the read.
class TextDesignActions {
public:
    virtual ~TextDesignActions() = default;

    // board constructs

    // schematic constructs
    //
    // Each takes its construct's children (ownership passes to the action); false ends the
    // read. An object-building construct leaves what it built in `built` (none: nothing).
    // The defaults read and drop.

    // The file ended without "(PCBDESIGN" or "(SCHEMATICDESIGN".
    virtual bool MissingDesignBlock() { return true; }
    // A "(ROTATION" in tenths of a degree, as the viewer takes it.
    virtual int32_t Rotation(int32_t tenths) { return tenths; }
    // "(SCHEMATICDESIGN" opened; its GLOBALATTRS; its own "(TITLESHEET" read (or absent); its
    // end with the design's name.
    virtual bool BeginSchematicDesign() { return true; }
    virtual bool SchematicGlobalAttrs(TextObjectList* attributes);
    virtual bool DesignTitleSheet() { return true; }
    virtual bool EndSchematicDesign(std::string* name);
    // "(SCHDESIGNHEADER" once its workspace, grids and design information are read.
    virtual bool SchDesignHeader(const TextSchHeaderSizes& sizes) { return true; }
    // "(SYMBOLDEF" name ORIGINALNAME objects.
    virtual bool SymbolDef(std::string* name, std::string* originalName, TextObjectList* objects);
    // "(SHEET" with its objects and print settings.
    virtual bool Sheet(TextSheetValues& values) { return true; }
    // "(SCHEMATICPRINTSETTINGS".
    virtual bool SchematicPrintSettings(TextSchPrintValues& values) { return true; }
    // The objects only a schematic has.
    virtual bool Symbol(TextSymbolValues& values, DrawObj*& built) { return true; }
    virtual bool Wire(DrawObj* line, int32_t showLabel, DrawObj* label, DrawObj*& built);
    virtual bool Bus(std::string* name, AppPoint* first, AppPoint* second, int32_t showLabel,
                     DrawObj* label, DrawObj*& built);
    virtual bool Port(TextPortValues& values, DrawObj*& built) { return true; }
    virtual bool Pin(TextPinValues& values, DrawObj*& built) { return true; }
    virtual bool IeeeSymbol(int32_t kind, AppPoint* position, int32_t height, int32_t rotation,
                            int32_t flipped, DrawObj*& built);
    virtual bool CrossReference(DrawObj* text, DrawObj*& built);
};

// The installed actions, or the defaults.
TextDesignActions& TheTextDesignActions();
// Installs (not owned); null goes back to the defaults. Answers the previous actions.
TextDesignActions* SetTextDesignActions(TextDesignActions* actions);
