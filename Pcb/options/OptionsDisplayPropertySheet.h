// The display options sheet: the layer colour page, then the miscellaneous page, both for the
// screen. Alt+C and Alt+M go to the pages. It has no Apply button.
#pragma once

#include <memory>
#include <string>

#include "cmn/optiondialogs/APropertySheet.h"

class OptionsGenPage;
class OptionsMiscPage;

// The pages outlive the sheet's framework part, which lets go of them as it goes.
struct OptionsDisplayPages {
    OptionsDisplayPages();
    ~OptionsDisplayPages();
    std::unique_ptr<OptionsMiscPage> misc;
    std::unique_ptr<OptionsGenPage> colours;
};

class OptionsDisplayPropertySheet : private OptionsDisplayPages, public APropertySheet {
public:
    OptionsDisplayPropertySheet(std::string caption, plat::Window* parent = nullptr);
    ~OptionsDisplayPropertySheet() override;

    OptionsGenPage& ColourPage() { return *colours; }
    OptionsMiscPage& MiscPage() { return *misc; }

protected:
    bool PreTranslateMessage(const plat::Message& message) override;
};
