// The board viewer's steps of a text design import: the shared preparation and clean-up, and
// the completion of a board after a clean read (nodes to pads, styles to layers, dimension
// links). The shared driver is etc/ascii/TextDesignImport.
#pragma once

#include "etc/ascii/TextDesignImport.h"
#include "etc/ascii/TextImportHooks.h"

class PcbTextImportHooks : public TextImportHooks {
public:
    void FinishTextImport() override;
};

// The board viewer's hooks, which its start-up installs.
PcbTextImportHooks& ThePcbTextImportHooks();
