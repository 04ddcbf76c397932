// The display options sheet.
#include "Pcb/options/OptionsDisplayPropertySheet.h"

#include "Pcb/options/OptionsGenPage.h"
#include "Pcb/options/OptionsMiscPage.h"
#include "platform/framework/Message.h"

OptionsDisplayPages::OptionsDisplayPages()
    : misc(std::make_unique<OptionsMiscPage>(false)),
      colours(std::make_unique<OptionsGenPage>(false)) {}

OptionsDisplayPages::~OptionsDisplayPages() = default;

OptionsDisplayPropertySheet::OptionsDisplayPropertySheet(std::string caption,
                                                         plat::Window* parent)
    : APropertySheet(std::move(caption), parent) {
    AddPage(colours.get());
    AddPage(misc.get());
    SetApplyButton(false);
}

OptionsDisplayPropertySheet::~OptionsDisplayPropertySheet() {
    DestroyUnmapped();
}

bool OptionsDisplayPropertySheet::PreTranslateMessage(const plat::Message& message) {
    if (message.id == plat::kMsgSysKeyDown) {
        const uint64_t key = message.first;
        if (key == 'C' || key == 'c') {
            SetActivePage(0);
            return true;
        }
        if (key == 'M' || key == 'm') {
            SetActivePage(1);
            return true;
        }
    }
    return APropertySheet::PreTranslateMessage(message);
}
