// The symbol sheet's component page: the component of the sheet's symbol, its library
// component name, and its link (attribute 14537), shown as text and opened by the desktop.
#pragma once

#include <cstdint>
#include <string>

#include "etc/CmpPg.h"

class CmpInst;
class SymSht;

class SchComponentPage : public ComponentPage {
public:
    static constexpr int32_t kLinkAttr = 14537;
    // The link value of several symbols that differ.
    static constexpr uint32_t kSeveralValues = 2037;
    static constexpr uint32_t kCannotOpenMessage = 6104;

    SchComponentPage(MorvelPropertySheet* sheet, int32_t firstPart);

    // The component whose id the sheet's symbol carries; null for id -1. A sheet that is not
    // a symbol sheet, or an id the net manager does not know, is an internal failure.
    static CmpInst* ResolveSheetComponent(MorvelPropertySheet* sheet);

    // Opens the link with the desktop's program; without a component or link, nothing and
    // true. A refused or failed open shows 6104 and answers false.
    bool OpenComponentLink();
    // The link's value; empty without one or when it is the several-values text.
    std::string GetComponentLinkText();
    // The name of the library component the component was placed from.
    int32_t GetComponentLibraryName(char* buffer, int32_t size);

protected:
    void LoadComponent() override;
    int32_t GetComponentName(char* buffer, int32_t size) override {
        return GetComponentLibraryName(buffer, size);
    }
    bool OnPageCommand() override { return OpenComponentLink(); }
    std::string GetExtraText() override { return GetComponentLinkText(); }

private:
    CmpInst* Component() const;
};
