// The property pages that the schematic sheets show: the component page (212) and component
// pin page (211) of the symbol sheet, made here, and those that other parts of the viewer own:
// the net page (631) of the wire and port sheets, and the keyboard mapping (228) and mouse
// (246) option pages. Each owner installs its makers; until then every such maker answers an
// empty page, so that the sheets keep their page order and their rules for disabling pages. The library lists of the symbol
// page come through here too; without an owner no library is open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CmpInst;
class MorvelPropertyPage;
class MorvelPropertySheet;
class Net;

class SchPageMakers {
public:
    static constexpr uint32_t kComponentPageId = 212;
    static constexpr uint32_t kComponentPinPageId = 211;
    static constexpr uint32_t kNetPageId = 631;
    static constexpr uint32_t kKeyboardPageId = 228;
    static constexpr uint32_t kMousePageId = 246;

    virtual ~SchPageMakers() = default;
    // Null when the page cannot be made. The sheet owns what it is given.
    virtual std::unique_ptr<MorvelPropertyPage> MakeComponentPage(MorvelPropertySheet* sheet,
                                                                  int32_t partNumber);
    virtual std::unique_ptr<MorvelPropertyPage> MakeComponentPinPage(MorvelPropertySheet* sheet);
    // The net may be null (no net, or nets that differ).
    virtual std::unique_ptr<MorvelPropertyPage> MakeNetPage(MorvelPropertySheet* sheet, Net* net,
                                                             bool multi);
    virtual std::unique_ptr<MorvelPropertyPage> MakeKeyboardPage(MorvelPropertySheet* sheet);
    virtual std::unique_ptr<MorvelPropertyPage> MakeMousePage(MorvelPropertySheet* sheet);
    // The net name a made net page shows; false when it shows none (the empty page never
    // does: then the caller asks the netlist manager).
    virtual bool GetNetPageName(MorvelPropertyPage* netPage, std::string& name) { return false; }

    // The file names of the open component libraries, in table order (at most 100).
    virtual void ListOpenLibraries(std::vector<std::string>& fileNames) {}
    // The component record names of an open library, in the library's order.
    virtual void ListLibrarySymbolNames(int32_t libraryIndex, std::vector<std::string>& names) {}
    // The named component of an open library as a new component instance; false with the
    // library's message id when it loads not (without an owner nothing is open: 5752).
    virtual bool LoadLibraryComponent(int32_t libraryIndex, const std::string& name,
                                      std::unique_ptr<CmpInst>& out, uint32_t& errorId) {
        errorId = kNoLibraryMessage;
        return false;
    }
    // The library becomes the design's most recently used one; `changed` tells the design's
    // library manager that a symbol was reloaded from a library since the sheet opened.
    virtual void SetMostRecentLibrary(int32_t libraryIndex, bool changed) {}

    static constexpr uint32_t kNoLibraryMessage = 5752;
};

// An empty page with its template: what a maker answers while its owner is absent.
std::unique_ptr<MorvelPropertyPage> MakeEmptyPage(MorvelPropertySheet* sheet);

// Install (not owned); null goes back to the empty pages. Answers the previous makers.
SchPageMakers* SetSchPageMakers(SchPageMakers* makers);
SchPageMakers& GetSchPageMakers();
