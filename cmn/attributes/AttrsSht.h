// The attribute sheet: one attribute page over a list. In the viewers its OK button is hidden
// and Cancel, captioned "Close", ends it with 0.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/attributes/AttrPageOptions.h"
#include "cmn/dialogs/MorvelPropertySheet.h"

class AttrMgr;
class AttrPropertyPage;

class AttrPropertySheet : public MorvelPropertySheet {
public:
    static constexpr uint32_t kTemplateId = 205;

    // The list stays the caller's.
    AttrPropertySheet(AttrMgr* list, AttrPageOptions options, plat::Window* parent = nullptr,
                      std::string heading = {});

    // Replaces the template's caption when the sheet opens; empty keeps it.
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    AttrPropertyPage* GetAttrPage() const;

protected:
    bool OnInitControls() override;

private:
    AttrMgr* list_;
    AttrPageOptions options_;
    std::string heading_;
    std::string caption_;
};
