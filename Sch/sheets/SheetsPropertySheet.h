// The sheets dialog: one page, the current sheet page, over the design's sheets in display
// order. The sheets command of the main frame runs it.
#pragma once

#include "cmn/dialogs/MorvelPropertySheet.h"

class SheetsPropertySheet : public MorvelPropertySheet {
public:
    static constexpr uint32_t kTemplateId = 661;

    explicit SheetsPropertySheet(plat::Window* parent = nullptr);

protected:
    bool OnInitControls() override;
};
