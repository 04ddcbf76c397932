// The board viewer's component libraries: the open library files of the program's table, in
// place order, and the registration of patterns as a kind those files store.
#pragma once

#include "Pcb/objects/PcbLib3.h"

class OpenComponentLibraries : public ComponentLibraries {
public:
    std::string GetPath(int32_t slot) override;
    bool HasComponent(int32_t slot, const char* name) override;
    bool ReadComponent(int32_t slot, const char* name, Cmponent& out) override;
    bool HasPattern(int32_t slot, const char* name) override;
    bool ReadPattern(int32_t slot, const char* name, Pattern& out) override;
};

// Patterns can be read from and copied between library files.
void RegisterPatternLibraryKind();
