// Property sheets: a dialog with a tab per page, the active page's window below the tabs, and
// OK, Cancel and Apply. A page is asked before it is left (kill-active, which may refuse),
// told when it becomes active, and takes part in Apply, OK and Cancel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/Dialog.h"
#include "platform/framework/PageHost.h"

namespace plat {

class PropertySheet;

class PropertyPage : public Dialog {
public:
    explicit PropertyPage(uint32_t templateId) : Dialog(templateId) {}
    ~PropertyPage() override;

    PropertySheet* Sheet() const { return sheet_; }
    // A modified page turns Apply on.
    void SetModified(bool modified = true);
    bool IsModified() const { return modified_; }

    // The page became the active one (its window exists).
    virtual void OnSetActive() {}
    // The page is about to be left, or applied; false keeps it (its input is not valid).
    virtual bool OnKillActive() { return true; }
    // Takes the page's changes; false keeps the sheet open.
    virtual bool OnApply() {
        SetModified(false);
        return true;
    }
    // The sheet was cancelled.
    virtual void OnReset() {}
    // Whether the sheet may be cancelled.
    virtual bool OnQueryCancel() { return true; }

private:
    friend class PropertySheet;
    PropertySheet* sheet_ = nullptr;
    bool modified_ = false;
};

class PropertySheet : public Dialog {
public:
    static constexpr uint32_t kTabsId = 0x3020;
    static constexpr uint32_t kApplyId = 0x3021;
    static constexpr uint32_t kPageAreaId = 0x3022;

    explicit PropertySheet(std::string caption);
    ~PropertySheet() override;

    // Before the sheet runs; the page is not owned. Its tab shows the page template's caption.
    void AddPage(PropertyPage* page);
    int32_t PageCount() const { return static_cast<int32_t>(pages_.size()); }
    PropertyPage* Page(int32_t index) const;
    int32_t ActiveIndex() const { return active_; }
    PropertyPage* ActivePage() const { return Page(active_); }
    // The page at the index becomes active, once the active one agreed to be left.
    bool SetActivePage(int32_t index);
    // Kill-active of the active page, then OnApply of every page shown so far.
    bool Apply();
    void PageChanged();

protected:
    bool OnInitDialog() override;
    int64_t OnCommand(uint32_t id, int32_t code, int64_t extra) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void BuildTemplate();
    bool Activate(int32_t index);

    std::string caption_;
    std::vector<PropertyPage*> pages_;
    std::vector<bool> shown_;
    PageHost host_;
    int32_t active_ = -1;
    int32_t startPage_ = 0;
};

}  // namespace plat
