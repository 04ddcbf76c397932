// The symbol page's view of the open component libraries: their file names, the component
// names each holds (without a library, the type names of the design's components), loading a
// component from one and remembering, per design, the library used last.
#pragma once

#include "Sch/netdialogs/SchNetPageMakers.h"

class SchLibraryPageMakers : public SchNetPageMakers {
public:
    void ListOpenLibraries(std::vector<std::string>& fileNames) override;
    void ListLibrarySymbolNames(int32_t libraryIndex, std::vector<std::string>& names) override;
    bool LoadLibraryComponent(int32_t libraryIndex, const std::string& name,
                              std::unique_ptr<CmpInst>& out, uint32_t& errorId) override;
    void SetMostRecentLibrary(int32_t libraryIndex, bool changed) override;

    // The library the symbol page used last in the current design: its index in the list, -1
    // before any.
    static int32_t MostRecentLibrary();
};
