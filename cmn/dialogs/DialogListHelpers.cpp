// Control helpers by id: list boxes.
#define ZASSERT_SOURCE "cmn/ADialog"
#include <algorithm>

#include "cmn/dialogs/DialogItemHelpers.h"
#include "cmn/dialogs/DialogNaturalOrder.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelSList.h"
#include "gen/Assert.h"
#include "platform/framework/ListBox.h"

bool DialogItemHelpers::ListAddString(uint32_t id, const char* text, int32_t* indexOut) {
    return AddItem(ItemAs<plat::ListBox>(id), text, indexOut);
}

bool DialogItemHelpers::ListAddStrings(uint32_t id, MorvelSList& texts) {
    void* item = nullptr;
    for (bool more = texts.First(&item); more; more = texts.Next(&item)) {
        if (!ListAddString(id, static_cast<const char*>(item), nullptr)) {
            return false;
        }
    }
    return true;
}

bool DialogItemHelpers::ListInsertString(uint32_t id, int32_t index, const char* text,
                                         int32_t* indexOut) {
    return InsertItem(ItemAs<plat::ListBox>(id), index, text, indexOut);
}

bool DialogItemHelpers::ListInsertStringById(uint32_t id, int32_t index, uint32_t stringId,
                                             int32_t* indexOut) {
    return ListInsertString(id, index, LoadResString(stringId).c_str(), indexOut);
}

bool DialogItemHelpers::ListDeleteString(uint32_t id, int32_t index, int32_t* countOut) {
    auto* list = ItemAs<plat::ListBox>(id);
    return list != nullptr && StoreAnswer(list->DeleteString(index), countOut);
}

bool DialogItemHelpers::ListFindString(uint32_t id, int32_t start, const char* text,
                                       int32_t* indexOut) const {
    return FindItem(ItemAs<plat::ListBox>(id), start, text, false, indexOut);
}

bool DialogItemHelpers::ListFindExact(uint32_t id, int32_t start, const char* text,
                                      int32_t* indexOut) const {
    return FindItem(ItemAs<plat::ListBox>(id), start, text, true, indexOut);
}

bool DialogItemHelpers::ListSelectString(uint32_t id, int32_t start, const char* text,
                                         int32_t* indexOut) {
    ZASSERT(text != nullptr);
    auto* list = ItemAs<plat::ListBox>(id);
    if (list == nullptr || text == nullptr) {
        return false;
    }
    return StoreAnswer(list->SelectString(start, text), indexOut);
}

int32_t DialogItemHelpers::ListGetCount(uint32_t id) const {
    const auto* list = ItemAs<plat::ListBox>(id);
    return list != nullptr ? list->Count() : 0;
}

int32_t DialogItemHelpers::ListGetCaretIndex(uint32_t id) const {
    int32_t index = -1;
    if (!ListGetCaret(id, &index)) {
        ZASSERT_FAILED();
        return -1;
    }
    return index;
}

bool DialogItemHelpers::ListGetCaret(uint32_t id, int32_t* indexOut) const {
    ZASSERT(indexOut != nullptr);
    const auto* list = ItemAs<plat::ListBox>(id);
    return list != nullptr && StoreAnswer(list->CaretIndex(), indexOut);
}

bool DialogItemHelpers::ListGetCaretText(uint32_t id, char* buffer, int32_t size) const {
    const auto* list = ItemAs<plat::ListBox>(id);
    if (list == nullptr || list->CaretIndex() < 0) {
        return false;
    }
    CopyText(list->ItemText(list->CaretIndex()), buffer, size);
    return buffer != nullptr;
}

std::string DialogItemHelpers::ListGetCaretTextString(uint32_t id) const {
    const auto* list = ItemAs<plat::ListBox>(id);
    if (list == nullptr || list->CaretIndex() < 0) {
        return {};
    }
    return ShortItemText(list->ItemText(list->CaretIndex()));
}

bool DialogItemHelpers::ListGetText(uint32_t id, int32_t index, char* buffer, int32_t size,
                                    int32_t* lengthOut) const {
    std::string text;
    if (!ListGetTextString(id, index, text)) {
        return false;
    }
    CopyText(text, buffer, size);
    if (lengthOut != nullptr) {
        *lengthOut = static_cast<int32_t>(text.size());
    }
    return buffer != nullptr;
}

bool DialogItemHelpers::ListGetTextLength(uint32_t id, int32_t index, int32_t* lengthOut) const {
    ZASSERT(lengthOut != nullptr);
    std::string text;
    if (lengthOut == nullptr || !ListGetTextString(id, index, text)) {
        return false;
    }
    *lengthOut = static_cast<int32_t>(text.size());
    return true;
}

bool DialogItemHelpers::ListGetTextString(uint32_t id, int32_t index, std::string& text) const {
    const auto* list = ItemAs<plat::ListBox>(id);
    if (list == nullptr || index < 0 || index >= list->Count()) {
        return false;
    }
    text = list->ItemText(index);
    return true;
}

int32_t DialogItemHelpers::ListIsSelected(uint32_t id, int32_t index) const {
    const auto* list = ItemAs<plat::ListBox>(id);
    return list != nullptr && list->IsSelected(index) ? 1 : 0;
}

bool DialogItemHelpers::ListHasSelection(uint32_t id) const {
    const auto* list = ItemAs<plat::ListBox>(id);
    return list != nullptr && !list->IsMultipleSelection() && list->CurSel() >= 0;
}

int32_t DialogItemHelpers::ListGetSelCount(uint32_t id) const {
    const auto* list = ItemAs<plat::ListBox>(id);
    return list != nullptr && list->IsMultipleSelection() ? list->SelCount() : 0;
}

int32_t DialogItemHelpers::ListGetSelItems(uint32_t id, int32_t maximum, int32_t* indexes) const {
    ZASSERT(indexes != nullptr);
    const auto* list = ItemAs<plat::ListBox>(id);
    if (list == nullptr || indexes == nullptr || !list->IsMultipleSelection() || maximum < 0) {
        return 0;
    }
    const std::vector<int32_t> selected = list->SelectedItems();
    const int32_t count = std::min(static_cast<int32_t>(selected.size()), maximum);
    std::copy_n(selected.begin(), count, indexes);
    return count;
}

bool DialogItemHelpers::ListSetCurSel(uint32_t id, int32_t index) {
    auto* list = ItemAs<plat::ListBox>(id);
    return list != nullptr && list->SetCurSel(index);
}

int32_t DialogItemHelpers::ListGetCurSel(uint32_t id) const {
    const auto* list = ItemAs<plat::ListBox>(id);
    return list != nullptr ? list->CurSel() : -1;
}

bool DialogItemHelpers::ListSetSel(uint32_t id, bool select, int32_t index) {
    auto* list = ItemAs<plat::ListBox>(id);
    return list != nullptr && list->SetSel(index, select);
}

bool DialogItemHelpers::ListSelectRange(uint32_t id, bool select, int32_t first, int32_t last) {
    auto* list = ItemAs<plat::ListBox>(id);
    return list != nullptr && list->SelectRange(first, last, select);
}

int32_t DialogItemHelpers::ListGetTopIndex(uint32_t id) const {
    const auto* list = ItemAs<plat::ListBox>(id);
    return list != nullptr ? list->TopIndex() : 0;
}

bool DialogItemHelpers::ListSetTopIndex(uint32_t id, int32_t index) {
    auto* list = ItemAs<plat::ListBox>(id);
    return list != nullptr && list->SetTopIndex(index);
}

bool DialogItemHelpers::ListSetHorizontalExtent(uint32_t id, int32_t pixels) {
    auto* list = ItemAs<plat::ListBox>(id);
    if (list == nullptr) {
        return false;
    }
    list->SetHorizontalExtent(pixels);
    return true;
}

bool DialogItemHelpers::ListSetTabStops(uint32_t id, int32_t count, const int32_t* stops) {
    auto* list = ItemAs<plat::ListBox>(id);
    if (list == nullptr || count < 0 || (count > 0 && stops == nullptr)) {
        return false;
    }
    list->SetTabStops(std::vector<int32_t>(stops, stops + count));
    return true;
}

void DialogItemHelpers::ListReset(uint32_t id) {
    if (auto* list = ItemAs<plat::ListBox>(id)) {
        list->ResetContent();
    }
}

void DialogItemHelpers::MakeListNaturalSorted(uint32_t id) {
    // Check lists are list boxes too.
    auto* list = ItemAs<plat::ListBox>(id);
    if (list == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    KeepNaturalOrder(*list);
}
