// Pages of a dialog shown one at a time in a placeholder control: each page is a child dialog
// made from its template when first shown. The host announces a page window made or shown to
// the dialog as a command from its host id with code kPageShown (the page number as extra
// value), and one destroyed with kPageDestroyed. Hidden pages marked so are destroyed while
// more windows live than the limit allows.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/framework/Dialog.h"

namespace plat {

class PageHost {
public:
    static constexpr uint32_t kDestroyWhenHidden = 1;
    static constexpr uint32_t kCreateNow = 2;
    static constexpr int32_t kPageShown = 1;
    static constexpr int32_t kPageDestroyed = 2;

    PageHost() = default;
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;
    ~PageHost();

    // False, and nothing changes, when the dialog's window or the placeholder does not exist.
    bool Init(Dialog& dialog, uint32_t hostId, uint32_t placeholderId);
    uint32_t HostId() const { return hostId_; }
    // A page from the template, or the caller's page object (kept, not owned). Answers the
    // number of pages (the new page's number), 0 when the host is not bound or a window
    // asked for at once cannot be made.
    int32_t AddPage(uint32_t templateId, uint32_t flags = 0, Dialog* page = nullptr);
    int32_t PageCount() const { return static_cast<int32_t>(pages_.size()); }
    // How many page windows may live; surplus hidden pages go at once.
    void SetLimit(int32_t limit);
    int32_t LivingCount() const;

    // Numbers count from 1. False when there is no such page or its window cannot be made.
    bool Show(int32_t number);
    int32_t Current() const { return current_; }  // -1 for none
    // The page's dialog while its window lives; null otherwise.
    Dialog* PageWindow(int32_t number) const;
    // Destroys every page window and forgets the pages.
    void Free();

private:
    struct Page {
        uint32_t templateId = 0;
        uint32_t flags = 0;
        Dialog* given = nullptr;
        std::unique_ptr<Dialog> made;
        Dialog* Object() const { return given != nullptr ? given : made.get(); }
    };
    bool MakeWindow(int32_t number);
    void DestroyWindow(int32_t number);
    void TrimToLimit();
    void Announce(int32_t code, int32_t number);

    WindowId dialog_ = 0;
    uint32_t hostId_ = 0;
    uint32_t placeholderId_ = 0;
    std::vector<Page> pages_;
    int32_t current_ = -1;
    int32_t limit_ = 0x7FFFFFFF;
};

}  // namespace plat
