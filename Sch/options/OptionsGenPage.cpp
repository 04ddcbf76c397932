// The schematic display options page.
#define ZASSERT_SOURCE "Sch/OptionsGenPage"
#include "Sch/options/OptionsGenPage.h"

const std::array<OptionsGenPage::Colour, 17> OptionsGenPage::kColours = {{}};

OptionsGenPage::OptionsGenPage(bool printForm)
    : APropertyPage(kTemplateId), print_(printForm), unitCode_(0) {}

OptionsGenPage::~OptionsGenPage() {
    DestroyUnmapped();
}

bool OptionsGenPage::OnInitDialog() {
    return plat::PropertyPage::OnInitDialog();
}

int64_t OptionsGenPage::OnCommand(uint32_t id, int32_t code, int64_t extra) {
    return plat::PropertyPage::OnCommand(id, code, extra);
}

bool OptionsGenPage::OnKillActive() {
    return true;
}

bool OptionsGenPage::OnApply() {
    return plat::PropertyPage::OnApply();
}
