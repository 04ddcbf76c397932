// The wire sheet (template 645): the wire page and the net page over a template wire, for one
// wire, several selected wires (the multi flag) or the options of new wires. It only shows:
// OK is hidden and Cancel, captioned "Close", closes it.
#pragma once

#include <cstdint>

#include "cmn/dialogs/MorvelPropertySheet.h"

class Wire;
class WirePropertyPage;

class WirePropertySheet : public MorvelPropertySheet {
public:
    static constexpr uint32_t kTemplateId = 645;
    static constexpr uint32_t kNetPageId = 631;
    // The title without the multi flag.
    static constexpr uint32_t kTitle = 2811;
    static constexpr uint32_t kCannotOpen = 5139;
    // The net page's tab.
    static constexpr int32_t kNetTab = 1;

    // The template stays the caller's.
    WirePropertySheet(plat::Window* parent, Wire* prototype, bool multi);
    ~WirePropertySheet() override;

    WirePropertyPage* GetWirePage() const;
    MorvelPropertyPage* GetNetPage() const { return GetPage(kNetTab); }

protected:
    bool OnInitControls() override;

private:
    Wire* prototype_;
    bool multi_;
};
