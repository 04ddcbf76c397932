// The schematic miscellaneous options page.
#define ZASSERT_SOURCE "Sch/OptionsMiscPage"
#include "Sch/options/OptionsMiscPage.h"

#include "Sch/options/SchDisplayMgr.h"

const std::array<OptionsMiscPage::Switch, 9> OptionsMiscPage::kSwitches = {{}};

OptionsMiscPage::OptionsMiscPage(bool printForm)
    : APropertyPage(kTemplateId), print_(printForm), unitCode_(0), target_(nullptr) {}

OptionsMiscPage::~OptionsMiscPage() {
    DestroyUnmapped();
}

bool OptionsMiscPage::OnInitDialog() {
    return plat::PropertyPage::OnInitDialog();
}

int64_t OptionsMiscPage::OnCommand(uint32_t id, int32_t code, int64_t extra) {
    return plat::PropertyPage::OnCommand(id, code, extra);
}

bool OptionsMiscPage::OnKillActive() {
    return true;
}

bool OptionsMiscPage::OnApply() {
    return plat::PropertyPage::OnApply();
}

int32_t RunSchOptionsSheet(bool, plat::Window*) {
    return 0;
}
