// The board viewer's actions of the text design grammar: they build the board's objects from
// the constructs read. A schematic design block in a board file ends the read.
#pragma once

#include "etc/ascii/TextDesignActions.h"

class PcbTextActions : public TextDesignActions {
public:
};

// The board viewer's actions, which its start-up installs.
PcbTextActions& ThePcbTextActions();

// Installs the board's actions and import hooks for good: for tools that read boards without
// the board viewer's start-up.
void InstallPcbTextImport();
