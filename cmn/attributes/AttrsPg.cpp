// The attribute page: the grid of names and values, the open button, and the pending
// deletions, additions and edits that OK keeps and Cancel undoes.
#include "cmn/attributes/AttrsPg.h"

#include <algorithm>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/AttrProp.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListView.h"

namespace {

// Shows the attributes of an AttrMgr in a grid and applies additions, deletions and edits to that
// list at once, noting them in added_, deleted_ and edited_. OK runs Confirm, which settles the
// deletions and drops the notes; Cancel runs Revert, which works through them against the list.
// Grid rows carry text alone, so SelectedAttr goes back to the list by the row's name. A change to
// the list therefore has to be followed by FillGrid.
constexpr uint32_t kPageRemoveMarker = 2027;
constexpr uint32_t kPageSeveralValues = 2037;
constexpr uint32_t kNameTaken = 5105;
constexpr uint32_t kDeleteQuestion = 5404;
constexpr uint32_t kCannotOpen = 6104;
constexpr int32_t kDocumentAttr = 14537;
// A row shows the first 21 characters of a name.
constexpr size_t kRowNameLimit = 21;
constexpr int32_t kOpenButtonOffset = 5;

}  // namespace

AttrPropertyPage::AttrPropertyPage(MorvelPropertySheet* sheet, AttrMgr* list,
                                   AttrPageOptions options, std::string heading)
    : MorvelPropertyPage(sheet), list_(list), options_(options), heading_(std::move(heading)) {}

// Deletions not confirmed go back to the list rather than be lost.
AttrPropertyPage::~AttrPropertyPage() {
    // Without a list the pending attributes are deleted along with the vector. After Confirm or
    // Revert the vector is empty and the loop has nothing to do.
    if (list_ == nullptr) {
        return;
    }
    for (auto& attr : deleted_) {
        list_->Add(attr.release());
    }
}

bool AttrPropertyPage::IsListed(const Attr& attr, const std::string& removeMarker) const {
    // Tested first, so an attribute marked for removal stays hidden even when showAll is set.
    if (attr.GetValue() == removeMarker) {
        return false;
    }
    if (!attr.IsSpecialTextAttr() || options_.showAll != 0) {
        return true;
    }
    return attr.IsValueAttr() && options_.showValueAttr != 0;
}

void AttrPropertyPage::FillGrid() {
    auto* grid = ItemAs<plat::ListView>(kGrid);
    if (grid == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The columns are made on the first fill and kept by later ones.
    if (grid->ColumnCount() == 0) {
        // The template's text holds the column titles, "name|value"; the value column takes
        // the width the name column leaves.
        const std::string& titles = grid->Text();
        const size_t bar = titles.find('|');
        const int32_t width = grid->ClientRect().Width();
        // The name column gets two fifths and the value column the remainder, so rounding loses no
        // pixel: a width of 501 splits into 200 and 301.
        const int32_t nameWidth = width * 2 / 5;
        // Without a bar in the text, find returns npos, substr takes the whole text as the name
        // title, and the value title stays empty.
        grid->InsertColumn(0, {titles.substr(0, bar), plat::ListView::Align::Left, nameWidth});
        grid->InsertColumn(1, {bar != std::string::npos ? titles.substr(bar + 1) : std::string(),
                               plat::ListView::Align::Left, width - nameWidth});
    }
    // Redrawing stays off until the matching call at the end, so a return added in between would
    // leave the grid frozen.
    SetItemRedraw(kGrid, false);
    grid->DeleteAllItems();
    const std::string several = LoadResString(kPageSeveralValues);
    const std::string remove = LoadResString(kPageRemoveMarker);
    if (list_ != nullptr) {
        for (Attr* attr = list_->First(); attr != nullptr; attr = list_->Next()) {
            if (!IsListed(*attr, remove)) {
                continue;
            }
            std::string name = attr->GetName();
            name.resize(std::min(name.size(), kRowNameLimit));
            const int32_t row = grid->InsertItem(grid->Count(), name);
            // The placeholder for several differing values is shown as an empty cell, as the
            // attribute dialog does.
            const std::string value = attr->GetValue();
            grid->SetItemText(row, 1, value == several ? std::string() : value);
        }
    }
    SetItemRedraw(kGrid, true);
}

bool AttrPropertyPage::OnInitPage() {
    const bool headed = !heading_.empty();
    if (headed) {
        SetItemText(kHeading, heading_.c_str());
    }
    ShowItem(kHeadingFrame, headed);
    ShowItem(kHeading, headed);
    FillGrid();
    UpdateOpenButton();
    // The three buttons are disabled as well as hidden; OnControlCommand still answers their ids.
    for (const uint32_t id : {kAdd, kDelete, kEdit}) {
        EnableItem(id, false);
        ShowItem(id, false);
    }
    MoveItemToBottom(kOpen, kOpenButtonOffset);
    return true;
}

Attr* AttrPropertyPage::SelectedAttr() const {
    const auto* grid = ItemAs<plat::ListView>(kGrid);
    if (grid == nullptr || list_ == nullptr) {
        return nullptr;
    }
    // With several rows selected, the first one counts.
    const std::vector<int32_t> rows = grid->SelectedItems();
    if (rows.empty()) {
        return nullptr;
    }
    return list_->FindByName(grid->ItemText(rows.front(), 0).c_str());
}

void AttrPropertyPage::UpdateOpenButton() {
    const Attr* attr = SelectedAttr();
    // Attribute 14537 and user-defined attributes can be opened; having no selection, or no list,
    // disables the button.
    EnableItem(kOpen, attr != nullptr && (attr->HasId(kDocumentAttr) || attr->IsUserDefined()));
}

void AttrPropertyPage::OpenSelectedValue() {
    const Attr* attr = SelectedAttr();
    if (attr == nullptr) {
        return;
    }
    if (!GetShellHooks().OpenWithShell(attr->GetValue())) {
        ErrorBox(kButtonsOk, kCannotOpen, GetSheet());
    }
}

void AttrPropertyPage::AddAttr() {
    if (list_ == nullptr) {
        return;
    }
    // The page owns the new attribute until the list takes it, so cancelling the dialog or a name
    // clash deletes it on return.
    auto attr = std::make_unique<Attr>(0);
    attr->SetVisibility(DrawObj::kHidden);
    AttrPropertyDlg dialog(attr.get(), AttrPropertyDlg::kModeNew, options_.dialogOption, 0,
                           GetSheet());
    if (!ADialog::IsConfirmed(dialog.RunModal())) {
        return;
    }
    if (list_->FindLike(*attr) != nullptr) {
        ErrorBox(kButtonsOk, kNameTaken, GetSheet(), attr->GetName());
        return;
    }
    // The pointer is noted before release, which empties the unique_ptr.
    added_.push_back(attr.get());
    list_->Add(attr.release());
    FillGrid();
}

void AttrPropertyPage::DeleteSelected() {
    Attr* attr = SelectedAttr();
    if (attr == nullptr ||
        WarningBox(kButtonsYesNo, kDeleteQuestion, GetSheet(), attr->GetName()) != kAnswerOkYes) {
        return;
    }
    // Ownership moves from the list to deleted_. An attribute added on this page keeps its entry
    // in added_ as well, which Revert relies on.
    deleted_.emplace_back(list_->Remove(attr));
    FillGrid();
    if (const auto* grid = ItemAs<plat::ListView>(kGrid); grid != nullptr && grid->Count() == 0) {
        EnableItem(kDelete, false);
        EnableItem(kEdit, false);
    }
}

void AttrPropertyPage::EditSelected() {
    Attr* attr = SelectedAttr();
    if (attr == nullptr) {
        return;
    }
    // The copy has to be taken before the dialog opens, while the attribute still has its old
    // state. If no copy can be made, the edit is not started; if the dialog is not confirmed, the
    // copy is dropped.
    std::unique_ptr<Attr> before(static_cast<Attr*>(attr->Clone()));
    if (!before) {
        return;
    }
    AttrPropertyDlg dialog(attr, AttrPropertyDlg::kModeEdit, options_.dialogOption, 0, GetSheet());
    if (!ADialog::IsConfirmed(dialog.RunModal())) {
        return;
    }
    FillGrid();
    edited_.emplace_back(attr, std::move(before));
}

void AttrPropertyPage::Confirm() {
    const std::string remove = LoadResString(kPageRemoveMarker);
    for (auto& attr : deleted_) {
        // In a group edit the attribute returns to the list with the marker as its value, and
        // release leaves an empty slot behind. Otherwise it stays in deleted_ and is destroyed by
        // the clear below.
        if (options_.groupEdit != 0 && list_ != nullptr) {
            // ApplyChanges removes it from every object of the group.
            attr->SetValue(remove.c_str());
            list_->Add(attr.release());
        }
    }
    deleted_.clear();
    added_.clear();
    edited_.clear();
}

void AttrPropertyPage::Revert() {
    // Edits first: an edited attribute may be one the user added.
    for (auto& [attr, before] : edited_) {
        // The target is alive here whether it is in the list or waiting in deleted_, because
        // neither has been touched yet.
        before->CopyTo(*attr);
    }
    if (list_ != nullptr) {
        // Deletions go back before additions are taken out. An attribute that was added and then
        // deleted is in both vectors: this loop returns it to the list, and the next one removes
        // and deletes it once.
        for (auto& attr : deleted_) {
            list_->Add(attr.release());
        }
        for (Attr* attr : added_) {
            // Remove hands the attribute back to the caller, so it must be deleted here.
            delete list_->Remove(attr);
        }
    }
    // Empties the slots left by release, so the destructor does not add anything a second time.
    deleted_.clear();
    added_.clear();
    edited_.clear();
}

void AttrPropertyPage::SetList(AttrMgr* list) {
    if (list_ != nullptr && list != nullptr) {
        for (auto& pending : deleted_) {
            // If the new list has a like attribute, that one is taken out and waits in place of
            // the old one; otherwise a clone waits. Either way, a later Cancel has something to
            // add to the new list. The search and the clone need the old attribute, so they come
            // before its release.
            Attr* like = list->FindLike(*pending);
            std::unique_ptr<Attr> carried(like != nullptr ? list->Remove(like)
                                                          : static_cast<Attr*>(pending->Clone()));
            list_->Add(pending.release());
            pending = std::move(carried);
        }
        // A clone that could not be made leaves a null entry. It is dropped here because Confirm
        // and later calls of this method dereference the entries, and PendingDeletionCount counts
        // them.
        std::erase(deleted_, nullptr);
    }
    list_ = list;
    MorvelPropertySheet* sheet = GetSheet();
    // The grid is refilled at once if the page is the one on show; otherwise just the list pointer
    // changes, and OnInitPage fills the grid when it runs.
    if (sheet != nullptr && sheet->Exists() && sheet->GetCurrentPage() == this) {
        FillGrid();
        UpdateOpenButton();
    }
}

bool AttrPropertyPage::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case plat::kIdOk:
            Confirm();
            return true;
        case plat::kIdCancel:
            Revert();
            return true;
        case kGrid:
            // A changed selection arrives as an item change, and the open button depends on the
            // selected row.
            if (code == plat::kNotifyListViewItemChanged) {
                UpdateOpenButton();
            }
            return true;
        case kOpen:
            OpenSelectedValue();
            return true;
        case kAdd:
            AddAttr();
            return true;
        case kDelete:
            DeleteSelected();
            return true;
        case kEdit:
            EditSelected();
            return true;
        default:
            // Id 0 is reported as handled although nothing is done for it; other unknown ids are
            // left to the caller.
            return id == 0;
    }
}
