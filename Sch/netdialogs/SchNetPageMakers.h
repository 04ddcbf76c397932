// The net page (631) for the wire and port sheets, and the keyboard mapping (228) and mouse
// (246) pages of the preferences sheet, through the schematic sheets' page makers; the other
// pages stay with their own owners' makers.
#pragma once

#include "Sch/dialogs/SchPageMakers.h"

class SchNetPageMakers : public SchPageMakers {
public:
    // The port sheet's page is a port's: it refuses a signal net's name.
    std::unique_ptr<MorvelPropertyPage> MakeNetPage(MorvelPropertySheet* sheet, Net* net,
                                                     bool multi) override;
    bool GetNetPageName(MorvelPropertyPage* netPage, std::string& name) override;
    std::unique_ptr<MorvelPropertyPage> MakeKeyboardPage(MorvelPropertySheet* sheet) override;
    std::unique_ptr<MorvelPropertyPage> MakeMousePage(MorvelPropertySheet* sheet) override;
};
