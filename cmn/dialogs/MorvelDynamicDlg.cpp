// Dialogs with pages in placeholders.
#include "cmn/dialogs/MorvelDynamicDlg.h"

#include "gen/Assert.h"
#include "platform/framework/Paint.h"

MorvelDynamicDlg::MorvelDynamicDlg(uint32_t templateId, plat::Window* parent)
    : ADialog(templateId, parent) {}

MorvelDynamicDlg::~MorvelDynamicDlg() {
    // The page windows go with the dialog's window, before the hosts that made them.
    DestroyUnmapped();
}

bool MorvelDynamicDlg::AddPageHost(uint32_t hostId, uint32_t placeholderId) {
    auto host = std::make_unique<plat::PageHost>();
    if (!host->Init(*this, hostId, placeholderId)) {
        ZASSERT_FAILED();
        return false;
    }
    host->SetLimit(1);
    pageHosts_.push_back(std::move(host));
    return true;
}

plat::PageHost* MorvelDynamicDlg::FindPageHost(uint32_t hostId) const {
    for (const auto& host : pageHosts_) {
        if (host->HostId() == hostId) {
            return host.get();
        }
    }
    return nullptr;
}

int32_t MorvelDynamicDlg::AddPage(uint32_t hostId, uint32_t pageTemplateId) {
    plat::PageHost* host = FindPageHost(hostId);
    if (host == nullptr) {
        return 0;
    }
    return host->AddPage(pageTemplateId & 0xFFFF, plat::PageHost::kDestroyWhenHidden);
}

bool MorvelDynamicDlg::ShowPage(uint32_t hostId, int32_t pageNumber) {
    ZASSERT(hostId != 0);
    plat::PageHost* host = FindPageHost(hostId);
    const bool shown = host != nullptr && host->Show(pageNumber);
    // The page's controls are tools of the dialog's tips as its own are, so that a clipped
    // text shows whole; a tip the page gave a text of its own keeps it.
    if (plat::Dialog* page = shown ? host->PageWindow(pageNumber) : nullptr) {
        plat::ToolTipControl& tips = ToolTips();
        for (const auto& control : page->Controls()) {
            if (!tips.HasTool(*control)) {
                tips.AddTool(*control);
            }
        }
    }
    plat::InvalidateRect(*this, nullptr, true);
    plat::UpdateWindow(*this);
    return shown;
}

void MorvelDynamicDlg::FreePageHosts() {
    while (!pageHosts_.empty()) {
        std::shared_ptr<plat::PageHost> host = std::move(pageHosts_.back());
        pageHosts_.pop_back();
        // The command that ends the run may come from a page's own control: its window goes
        // once that command has been handled.
        plat::TheMessageQueue().DeleteLater([host] { host->Free(); });
    }
    plat::TheMessageQueue().FlushDeferred();
}

void MorvelDynamicDlg::EndModal(int32_t result) {
    FreePageHosts();
    ADialog::EndModal(result);
}
