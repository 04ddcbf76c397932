// Page hosts.
#include "platform/framework/PageHost.h"

namespace plat {

// Keeps a numbered list of child dialogs and shows one at a time over a placeholder control of the
// bound dialog. Init binds the host and must succeed before AddPage accepts pages; Show then makes
// a page's window on demand, hides the previous page and lets TrimToLimit destroy surplus hidden
// ones. The dialog is held by id and looked up at each use, so it may go away before the host
// does.
PageHost::~PageHost() {
    Free();
}

bool PageHost::Init(Dialog& dialog, uint32_t hostId, uint32_t placeholderId) {
    if (!dialog.Exists() || dialog.GetControl(placeholderId) == nullptr) {
        return false;
    }
    // Comes after the checks, so a failed Init leaves the earlier pages and binding in place.
    Free();
    dialog_ = dialog.Id();
    hostId_ = hostId;
    placeholderId_ = placeholderId;
    return true;
}

int32_t PageHost::AddPage(uint32_t templateId, uint32_t flags, Dialog* page) {
    if (Window::FromId(dialog_) == nullptr) {
        return 0;
    }
    Page entry;
    entry.templateId = templateId;
    entry.flags = flags;
    entry.given = page;
    pages_.push_back(std::move(entry));
    const int32_t number = PageCount();
    // The page is already in the list because MakeWindow finds it by number; on failure it is
    // taken out again, so numbers stay without gaps.
    if ((flags & kCreateNow) != 0 && !MakeWindow(number)) {
        pages_.pop_back();
        return 0;
    }
    return number;
}

void PageHost::SetLimit(int32_t limit) {
    limit_ = std::max(limit, 1);
    TrimToLimit();
}

int32_t PageHost::LivingCount() const {
    int32_t living = 0;
    for (int32_t n = 1; n <= PageCount(); ++n) {
        living += PageWindow(n) != nullptr ? 1 : 0;
    }
    return living;
}

Dialog* PageHost::PageWindow(int32_t number) const {
    if (number < 1 || number > PageCount()) {
        return nullptr;
    }
    Dialog* page = pages_[static_cast<size_t>(number - 1)].Object();
    return page != nullptr && page->Exists() ? page : nullptr;
}

void PageHost::Announce(int32_t code, int32_t number) {
    if (Window* dialog = Window::FromId(dialog_)) {
        dialog->Send(kMsgCommand, PackCommand(hostId_, code), number);
    }
}

bool PageHost::MakeWindow(int32_t number) {
    auto* dialog = dynamic_cast<Dialog*>(Window::FromId(dialog_));
    Control* placeholder = dialog != nullptr ? dialog->GetControl(placeholderId_) : nullptr;
    if (placeholder == nullptr) {
        return false;
    }
    Page& page = pages_[static_cast<size_t>(number - 1)];
    // The page object outlives its window: a page destroyed by trimming gets a new window on the
    // same Dialog when shown again.
    if (page.Object() == nullptr) {
        page.made = std::make_unique<Dialog>(page.templateId);
    }
    return page.Object()->CreateChild(*dialog, placeholder->GetRect(), false);
}

void PageHost::DestroyWindow(int32_t number) {
    if (Dialog* page = PageWindow(number)) {
        // Announced while the window still lives, so the dialog can still reach the page through
        // PageWindow.
        Announce(kPageDestroyed, number);
        page->Destroy();
    }
}

void PageHost::TrimToLimit() {
    // Lower numbers go first. With a limit of 2, pages 1 to 3 alive and flagged and 3 current,
    // page 1 goes and the loop stops. Unflagged pages stay even above the limit.
    for (int32_t n = 1; n <= PageCount() && LivingCount() > limit_; ++n) {
        const Page& page = pages_[static_cast<size_t>(n - 1)];
        if (n != current_ && (page.flags & kDestroyWhenHidden) != 0) {
            DestroyWindow(n);
        }
    }
}

bool PageHost::Show(int32_t number) {
    if (number < 1 || number > PageCount()) {
        return false;
    }
    if (number == current_ && PageWindow(number) != nullptr) {
        return true;
    }
    if (Dialog* shown = PageWindow(current_)) {
        shown->Show(kShowHide);
    }
    // Set before trimming, which spares the current page.
    current_ = number;
    if (PageWindow(number) == nullptr) {
        if (!MakeWindow(number)) {
            return false;
        }
        Announce(kPageShown, number);
        TrimToLimit();
    }
    // Looked up again, since the dialog's handling of the announcements may have destroyed the
    // page.
    if (Dialog* page = PageWindow(number)) {
        page->Show(kShow);
        Announce(kPageShown, number);
        return true;
    }
    return false;
}

void PageHost::Free() {
    for (int32_t n = PageCount(); n >= 1; --n) {
        if (Dialog* page = PageWindow(n)) {
            page->Destroy();
        }
    }
    pages_.clear();
    current_ = -1;
}

}  // namespace plat
