// The base of the viewers' framework property sheets (the display options, the print colour
// sheet): it reopens on the page that was active when the last such sheet closed, and may do
// without its Apply button. Its pages are APropertyPages.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/dialogs/DialogItemHelpers.h"
#include "platform/framework/PropertySheet.h"

class APropertySheet : public plat::PropertySheet {
public:
    explicit APropertySheet(std::string caption, plat::Window* parent = nullptr);

    // Opens on the page last active in a sheet of this class (the first when there is none).
    int32_t RunModal();
    void SetApplyButton(bool shown) { applyShown_ = shown; }

    // The page index program-wide sheets reopen on; Reset is for tests.
    static int32_t LastActivePage();
    static void ResetLastActivePage();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void RememberActivePage();

    plat::Window* parent_;
    bool applyShown_ = true;
};

// A page of such a sheet, with the control helpers on its own window.
class APropertyPage : public plat::PropertyPage, public DialogItemHelpers {
public:
    explicit APropertyPage(uint32_t templateId) : plat::PropertyPage(templateId) {}

    using DialogItemHelpers::SetItemText;
    using plat::Dialog::SetItemText;

protected:
    plat::Dialog* ItemHost() const override { return const_cast<APropertyPage*>(this); }
};
