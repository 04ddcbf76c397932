// The schematic form of the nets page of the rules sheet: its edit button opens the edit nets
// dialog.
#pragma once

#include "cmn/rulesdialogs/NetPg.h"

class SchNetRulesPage : public NetRulesPage {
public:
    explicit SchNetRulesPage(MorvelPropertySheet* sheet);
    ~SchNetRulesPage() override;

    // Runs the edit nets dialog modally. True.
    bool OnEditNets();

protected:
    bool RunItemEditor() override { return OnEditNets(); }
};
