// The one rule that enables or disables every command of the board frame, as a function of
// what the program's state answers, so that the rule can be read (and tested) in one place.
#pragma once

#include <cstdint>

struct PcbCommandState {
    // The print preview shows in place of the board's view.
    bool printPreview = false;
    bool hasEnvironment = true;
    bool hasDesign = true;
    bool hasView = true;
    // The current tool's kind (0 without a tool) and whether it reports work in progress.
    int32_t toolKind = 1;
    bool busy = false;
    bool hasSelection = false;
    bool selectLocked = false;
    bool selectionAllComponents = false;
    bool selectionAllTables = true;
    int32_t selectMode = 0;
    bool hasComponents = false;
    bool hasNets = false;
    bool hasPlacedPatternInNetList = false;
    bool hasRooms = false;
    bool canUndo = false;
    bool canRedo = false;
    bool clipboardHasDesign = false;
    bool clipboardHasMetafile = false;
    bool hasPendingEcos = false;
    bool recorderIdle = true;
    int32_t cursorShape = 0;
    // The design's flag of command 32831 and the layer test of command 32877.
    bool cursorFlag32831 = false;
    bool layerTest32877 = true;
};

bool IsPcbCommandEnabled(uint32_t commandId, const PcbCommandState& state);
