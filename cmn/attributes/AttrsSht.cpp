// The attribute sheet and its one page.
#include "cmn/attributes/AttrsSht.h"

#include <memory>

#include "cmn/attributes/AttrsPg.h"
#include "gen/Assert.h"

// Hosts one attribute page over the caller's list; the constructor only stores what that page
// needs, and OnInitControls builds it once the page area exists.
AttrPropertySheet::AttrPropertySheet(AttrMgr* list, AttrPageOptions options, plat::Window* parent,
                                     std::string heading)
    : MorvelPropertySheet(kTemplateId, parent),
      list_(list),
      options_(options),
      heading_(std::move(heading)) {}

// The cast relies on page 0 being the AttrPropertyPage that OnInitControls adds, so another page
// must not go before it.
AttrPropertyPage* AttrPropertySheet::GetAttrPage() const {
    return static_cast<AttrPropertyPage*>(GetPage(0));
}

bool AttrPropertySheet::OnInitControls() {
    ZASSERT(list_ != nullptr);
    InitPageArea(kTabControlId, kPageAreaId);
    AddPage(AttrPropertyPage::kTemplateId,
            std::make_unique<AttrPropertyPage>(this, list_, options_, heading_));
    ShowCloseButtonOnly();
    if (!caption_.empty()) {
        SetTitle(caption_.c_str());
    }
    return MorvelPropertySheet::OnInitControls();
}
