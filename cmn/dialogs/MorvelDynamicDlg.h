// A dialog that shows pages, child dialogs made from templates, inside placeholder controls of
// its own template. Each placeholder has a page host known by an id the dialog chooses; only
// the page shown keeps a window.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cmn/dialogs/ADialog.h"
#include "platform/framework/PageHost.h"

class MorvelDynamicDlg : public ADialog {
public:
    MorvelDynamicDlg(uint32_t templateId, plat::Window* parent);
    ~MorvelDynamicDlg() override;

    // While the dialog opens: binds a host to the placeholder, one page window at a time.
    bool AddPageHost(uint32_t hostId, uint32_t placeholderId);
    // The new page's number (1, 2, ...); 0 when no host has the id.
    int32_t AddPage(uint32_t hostId, uint32_t pageTemplateId);
    // Shows the host's page, its controls tools of the dialog's tips, and repaints the dialog;
    // false when it cannot be shown.
    bool ShowPage(uint32_t hostId, int32_t pageNumber);
    plat::PageHost* FindPageHost(uint32_t hostId) const;

    // Frees the page hosts, then ends the run.
    void EndModal(int32_t result) override;

private:
    void FreePageHosts();

    std::vector<std::unique_ptr<plat::PageHost>> pageHosts_;
};
