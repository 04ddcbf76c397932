// The board's component and component pins pages: the library component of the sheet's first
// pattern. The component page's link button is the viewer's: disabled.
#pragma once

#include <string>
#include <vector>

#include "etc/CmpPg.h"
#include "etc/CmpPinPg.h"

class Pattern;

class PcbComponentPage : public ComponentPage {
public:
    PcbComponentPage(MorvelPropertySheet* sheet, const std::vector<Pattern*>& patterns)
        : ComponentPage(sheet, -1), patterns_(patterns) {}

protected:
    void LoadComponent() override;
    int32_t GetComponentName(char* buffer, int32_t size) override;
    // The viewer does not open the link: the button stays disabled and nothing runs.
    bool OnPageCommand() override { return true; }
    // The value of the link attribute 14537, unless it is the several-values text.
    std::string GetExtraText() override;

private:
    const std::vector<Pattern*>& patterns_;
};

class PcbComponentPinPage : public ComponentPinPage {
public:
    PcbComponentPinPage(MorvelPropertySheet* sheet, const std::vector<Pattern*>& patterns)
        : ComponentPinPage(sheet), patterns_(patterns) {}

protected:
    void LoadComponent() override;

private:
    const std::vector<Pattern*>& patterns_;
};
