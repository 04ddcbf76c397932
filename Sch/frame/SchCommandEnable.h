// The one rule that enables or disables every command of the schematic frame, as a function
// of what the program's state answers, so that the rule can be read (and tested) in one place.
#pragma once

#include <cstdint>

struct SchCommandState {
    bool printPreview = false;
    // What every command past the file commands needs: the environment, a current view, a
    // current design with its select tool, netlist manager and change manager, the clipboard.
    bool hasEnvironment = true;
    bool hasView = true;
    bool hasDesign = true;
    bool hasSelectTool = true;
    bool hasNetMgr = true;
    bool hasEcoMgr = true;
    bool hasClipboard = true;
    // The current tool's kind (0 without a tool) and whether an operation is in progress.
    int32_t toolKind = 1;
    bool busy = false;
    // The select tool's selection, whether it is dragging, and what the selection holds.
    int32_t selectedCount = 0;
    bool selectDragging = false;
    bool selectionAllBusEntries = false;
    bool selectionAllComponents = false;
    bool selectionAllTables = false;
    // The component type of the one selected object when it is a symbol or a pin; -1 else.
    int32_t selectedComponentType = -1;
    bool hasTableObjects = false;
    bool clipboardHasData = false;
    bool canUndo = false;
    bool canRedo = false;
    // Nets held by the netlist manager, and its own count of them.
    bool hasNets = false;
    int32_t netCount = 0;
    bool ecoHasChanges = false;
    bool recorderIdle = true;
    bool hasCursorObject = false;
    int32_t cursorShape = 0;
    bool pickingGridOrigin = false;
};

bool IsSchCommandEnabled(uint32_t commandId, const SchCommandState& state);
