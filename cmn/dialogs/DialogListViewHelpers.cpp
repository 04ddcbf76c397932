// Control helpers by id: list views.
#define ZASSERT_SOURCE "cmn/ADialog"
#include <algorithm>

#include "cmn/dialogs/DialogItemHelpers.h"
#include "cmn/dialogs/DialogNaturalOrder.h"
#include "gen/Assert.h"
#include "platform/framework/ListView.h"

namespace {

plat::ListView::Align AlignOfFormat(int32_t format) {
    switch (format & 3) {
        case 1:
            return plat::ListView::Align::Right;
        case 2:
            return plat::ListView::Align::Center;
        default:
            return plat::ListView::Align::Left;
    }
}

}  // namespace

void DialogItemHelpers::ListViewAddExStyle(uint32_t id, uint32_t styles) {
    if (plat::ListView* view = RequiredListView(id)) {
        view->AddExtendedStyle(styles);
    }
}

void DialogItemHelpers::ListViewInsertColumn(uint32_t id, int32_t column, const char* title,
                                             int32_t format, int32_t width, int32_t subItem) {
    ZASSERT(title != nullptr);
    plat::ListView* view = RequiredListView(id);
    if (view == nullptr || title == nullptr) {
        return;
    }
    // Every column shows the sub-item of its own index, so the sub-item needs no setting.
    (void)subItem;
    plat::ListView::Column entry{title, AlignOfFormat(format)};
    if (width != -1) {
        entry.width = width;
    }
    view->InsertColumn(column, std::move(entry));
}

int32_t DialogItemHelpers::ListViewInsertItem(uint32_t id, const char* text, int32_t* indexOut,
                                              bool sorted) {
    ZASSERT(text != nullptr);
    plat::ListView* view = RequiredListView(id);
    if (view == nullptr || text == nullptr) {
        return 0;
    }
    const int32_t at =
        sorted ? NaturalInsertPosition(
                     view->Count(), [view](int32_t item) { return view->ItemText(item, 0); }, text)
               : view->Count();
    const int32_t index = view->InsertItem(at, text);
    if (index < 0) {
        return 0;
    }
    if (indexOut != nullptr) {
        *indexOut = index;
    }
    return 1;
}

std::string DialogItemHelpers::ListViewGetItemText(uint32_t id, int32_t item,
                                                   int32_t subItem) const {
    const plat::ListView* view = RequiredListView(id);
    return view != nullptr ? view->ItemText(item, subItem) : std::string();
}

int32_t DialogItemHelpers::ListViewGetItemTextBuf(uint32_t id, int32_t item, int32_t subItem,
                                                  char* buffer, int32_t size) const {
    return CopyText(ListViewGetItemText(id, item, subItem), buffer, size);
}

void DialogItemHelpers::ListViewSetItemText(uint32_t id, int32_t item, int32_t subItem,
                                            const char* text) {
    ZASSERT(text != nullptr);
    plat::ListView* view = RequiredListView(id);
    if (view == nullptr || text == nullptr) {
        return;
    }
    // The owner supplies the texts of an owner-data list.
    ZASSERT(!view->HasStyle(plat::style::kOwnerData));
    view->SetItemText(item, subItem, text);
}

int32_t DialogItemHelpers::ListViewFindItem(uint32_t id, int32_t start, const char* text,
                                            int32_t* indexOut, bool exact) const {
    ZASSERT(text != nullptr);
    const plat::ListView* view = RequiredListView(id);
    if (view == nullptr || text == nullptr) {
        return 0;
    }
    const int32_t found = view->FindItem(start, text, exact);
    if (found < 0) {
        return 0;
    }
    if (indexOut != nullptr) {
        *indexOut = found;
    }
    return 1;
}

int32_t DialogItemHelpers::ListViewGetCount(uint32_t id) const {
    const plat::ListView* view = RequiredListView(id);
    return view != nullptr ? view->Count() : 0;
}

int32_t DialogItemHelpers::ListViewGetFocusedItem(uint32_t id) const {
    const plat::ListView* view = RequiredListView(id);
    return view != nullptr ? view->FocusedItem() : -1;
}

bool DialogItemHelpers::ListViewIsSelected(uint32_t id, int32_t item) const {
    const plat::ListView* view = RequiredListView(id);
    return view != nullptr && view->IsSelected(item);
}

int32_t DialogItemHelpers::ListViewGetSelCount(uint32_t id) const {
    const plat::ListView* view = RequiredListView(id);
    return view != nullptr ? view->SelectedCount() : 0;
}

int32_t DialogItemHelpers::ListViewGetSelItems(uint32_t id, int32_t capacity,
                                               int32_t* indexes) const {
    ZASSERT(indexes != nullptr);
    const plat::ListView* view = RequiredListView(id);
    if (view == nullptr) {
        return 0;
    }
    const std::vector<int32_t> selected = view->SelectedItems();
    const int32_t count = static_cast<int32_t>(selected.size());
    ZASSERT(capacity >= count);
    if (indexes != nullptr) {
        std::copy_n(selected.begin(), std::clamp(capacity, 0, count), indexes);
    }
    return count;
}

bool DialogItemHelpers::ListViewSelectItem(uint32_t id, bool select, int32_t item) {
    plat::ListView* view = RequiredListView(id);
    if (view == nullptr) {
        return false;
    }
    ZASSERT(item >= 0 && item < view->Count());
    return view->SetSelected(item, select);
}

bool DialogItemHelpers::ListViewSelectRange(uint32_t id, bool select, int32_t first, int32_t last) {
    plat::ListView* view = RequiredListView(id);
    bool answer = false;
    for (int32_t item = first; view != nullptr && item <= last; ++item) {
        answer = view->SetSelected(item, select);
    }
    return answer;
}

bool DialogItemHelpers::ListViewScrollToItem(uint32_t id, int32_t item) {
    plat::ListView* view = RequiredListView(id);
    if (view == nullptr || item < 0 || item >= view->Count()) {
        return false;
    }
    view->Scroll(view->ItemHeight() * (item - view->TopIndex()));
    return true;
}

void DialogItemHelpers::ListViewDeleteAll(uint32_t id) {
    if (plat::ListView* view = RequiredListView(id)) {
        view->DeleteAllItems();
    }
}
