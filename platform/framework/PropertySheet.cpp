// Property sheets and pages.
#include "platform/framework/PropertySheet.h"

#include <algorithm>

#include "platform/framework/ControlNotify.h"
#include "platform/framework/TabControl.h"
#include "platform/resources/ResourceModule.h"

namespace plat {
namespace {
// Lays out and runs a tabbed dialog. Each AddPage rebuilds the template from the pages known so
// far; OnInitDialog then hands them to the host and activates the starting one. Tab clicks and
// SetActivePage both end in Activate, while OK and the Apply button share Apply. shown_ records
// which pages were activated, so a page that was not opened gets neither OnApply nor OnReset.
constexpr int32_t kMargin = 7;
constexpr int32_t kTabHeight = 14;
constexpr int32_t kButtonWidth = 50;
constexpr int32_t kButtonHeight = 14;
constexpr int32_t kButtonGap = 4;

const DialogTemplate* PageTemplate(uint32_t templateId) {
    const ResourceModule* module = CurrentResourceModule();
    return module != nullptr ? module->FindDialog(templateId) : nullptr;
}
}  // namespace

PropertyPage::~PropertyPage() {
    DestroyUnmapped();
}

void PropertyPage::SetModified(bool modified) {
    modified_ = modified;
    if (sheet_ != nullptr) {
        sheet_->PageChanged();
    }
}

PropertySheet::PropertySheet(std::string caption)
    : Dialog(DialogTemplate{}, 0), caption_(std::move(caption)) {
    BuildTemplate();
}

PropertySheet::~PropertySheet() {
    host_.Free();
    // Pages may outlive the sheet; clearing the link keeps a later SetModified from calling into a
    // destroyed one. The loop writes to each page, so the pages must still exist at this point.
    for (PropertyPage* page : pages_) {
        page->sheet_ = nullptr;
    }
    DestroyUnmapped();
}

void PropertySheet::AddPage(PropertyPage* page) {
    // The template is used to build the window, so a page offered once the window exists is
    // ignored without a report.
    if (page == nullptr || Exists()) {
        return;
    }
    page->sheet_ = this;
    pages_.push_back(page);
    BuildTemplate();
}

PropertyPage* PropertySheet::Page(int32_t index) const {
    return index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

void PropertySheet::BuildTemplate() {
    // The page area is as large as the largest page.
    int32_t width = 212;
    int32_t height = 120;
    for (PropertyPage* page : pages_) {
        // A page whose template is not found leaves the size as it is, at least 212 by 120.
        if (const DialogTemplate* found = PageTemplate(page->TemplateId())) {
            width = std::max(width, found->rect.width);
            height = std::max(height, found->rect.height);
        }
    }
    DialogTemplate sheet;
    sheet.caption = caption_;
    sheet.style = dialogstyle::kCenter;
    // With the smallest page area, 212 by 120, the page starts at 21, the buttons at 21 + 120 + 7
    // = 148, and the sheet measures 226 by 169.
    const int32_t pageTop = kMargin + kTabHeight;
    const int32_t buttonsTop = pageTop + height + kMargin;
    sheet.rect = DialogRect{0, 0, width + 2 * kMargin, buttonsTop + kButtonHeight + kMargin};
    std::string titles;
    for (size_t i = 0; i < pages_.size(); ++i) {
        const DialogTemplate* found = PageTemplate(pages_[i]->TemplateId());
        // A page without a template still adds an empty title, which keeps tab indexes equal to
        // page indexes.
        titles += (i > 0 ? "|" : "") + (found != nullptr ? found->caption : std::string());
    }
    sheet.controls.push_back(ControlTemplate{
        ControlKind::Tabs, kTabsId, DialogRect{kMargin, kMargin, width, kTabHeight + height},
        titles, style::kTabStop});
    sheet.controls.push_back(ControlTemplate{ControlKind::Static,
                                             kPageAreaId,
                                             DialogRect{kMargin, pageTop, width, height},
                                             {},
                                             style::kHidden});
    const uint32_t ids[] = {kIdOk, kIdCancel, kApplyId};
    const char* texts[] = {"OK", "Cancel", "&Apply"};
    for (int32_t i = 0; i < 3; ++i) {
        // Places the buttons from the right edge: in a sheet 226 wide they start at 61, 115 and
        // 169, and the last ends at 219, one margin short of the edge.
        const int32_t x =
            sheet.rect.width - kMargin - (3 - i) * kButtonWidth - (2 - i) * kButtonGap;
        uint64_t buttonStyle = style::kTabStop;
        buttonStyle |= i == 0 ? style::kDefault : 0;
        buttonStyle |= i == 2 ? style::kDisabled : 0;
        sheet.controls.push_back(ControlTemplate{
            ControlKind::PushButton, ids[i], DialogRect{x, buttonsTop, kButtonWidth, kButtonHeight},
            texts[i], buttonStyle});
    }
    SetTemplate(std::move(sheet));
}

bool PropertySheet::OnInitDialog() {
    // Starts afresh for this run. With active_ at -1, ActivePage is null and no page is asked to
    // be left.
    shown_.assign(pages_.size(), false);
    active_ = -1;
    if (!host_.Init(*this, kPageAreaId, kPageAreaId)) {
        return false;
    }
    for (PropertyPage* page : pages_) {
        host_.AddPage(page->TemplateId(), 0, page);
    }
    if (!pages_.empty()) {
        // The check for pages above matters here: without any, clamp's upper bound would be -1,
        // below its lower one.
        Activate(std::clamp(startPage_, 0, PageCount() - 1));
    }
    return true;
}

bool PropertySheet::Activate(int32_t index) {
    PropertyPage* page = Page(index);
    // The host is asked for index + 1, so page 0 is its number 1. If it cannot show the page,
    // active_ and the tab stay unchanged.
    if (page == nullptr || !host_.Show(index + 1)) {
        return false;
    }
    // Set before the tab is selected, so that a change notification from Select finds the tab
    // equal to active_ and does not switch again.
    active_ = index;
    shown_[static_cast<size_t>(index)] = true;
    if (auto* tabs = GetControlAs<TabControl>(kTabsId)) {
        tabs->Select(index);
    }
    page->OnSetActive();
    return true;
}

bool PropertySheet::SetActivePage(int32_t index) {
    if (Page(index) == nullptr) {
        return false;
    }
    if (!Exists()) {
        // Without a window there is nothing to activate; the index waits for OnInitDialog.
        startPage_ = index;
        return true;
    }
    if (index == active_) {
        return true;
    }
    if (PropertyPage* current = ActivePage(); current != nullptr && !current->OnKillActive()) {
        return false;
    }
    return Activate(index);
}

bool PropertySheet::Apply() {
    if (PropertyPage* current = ActivePage(); current != nullptr && !current->OnKillActive()) {
        return false;
    }
    for (size_t i = 0; i < pages_.size(); ++i) {
        // Pages apply in index order and the first refusal stops the loop; those before it have
        // already taken their changes.
        if (i < shown_.size() && shown_[i] && !pages_[i]->OnApply()) {
            return false;
        }
    }
    // Recomputed from the pages' flags, so the Apply button stays on if an overridden OnApply left
    // its page modified.
    PageChanged();
    return true;
}

void PropertySheet::PageChanged() {
    const bool any = std::any_of(pages_.begin(), pages_.end(),
                                 [](const PropertyPage* p) { return p->IsModified(); });
    if (Control* apply = GetControl(kApplyId)) {
        apply->Enable(any);
    }
}

int64_t PropertySheet::OnCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id == kTabsId) {
        auto* tabs = GetControlAs<TabControl>(kTabsId);
        if (code == kNotifyTabSelChanged && tabs != nullptr && tabs->Selected() != active_) {
            const int32_t wanted = tabs->Selected();
            // The page refusing to be left puts the tab back.
            if (!SetActivePage(wanted)) {
                tabs->Select(active_);
            }
        }
        return 1;
    }
    if (id == kPageAreaId) {
        return 1;  // the page host's announcements
    }
    if (id == kApplyId && code == kNotifyClicked) {
        Apply();
        return 1;
    }
    return Dialog::OnCommand(id, code, extra);
}

void PropertySheet::OnOK() {
    if (Apply()) {
        host_.Free();
        EndDialog(kIdOk);
    }
}

void PropertySheet::OnCancel() {
    // Only the active page can refuse the cancel, and it is asked before any page is reset.
    if (PropertyPage* current = ActivePage(); current != nullptr && !current->OnQueryCancel()) {
        return;
    }
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (i < shown_.size() && shown_[i]) {
            pages_[i]->OnReset();
        }
    }
    host_.Free();
    EndDialog(kIdCancel);
}

}  // namespace plat
