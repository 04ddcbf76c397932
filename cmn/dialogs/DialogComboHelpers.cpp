// Control helpers by id: combo boxes.
#define ZASSERT_SOURCE "cmn/ADialog"
#include <algorithm>

#include "cmn/dialogs/DialogItemHelpers.h"
#include "cmn/dialogs/DialogNaturalOrder.h"
#include "gen/Assert.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/EditControl.h"

bool DialogItemHelpers::ComboAddString(uint32_t id, const char* text, int32_t* indexOut) {
    return AddItem(ItemAs<plat::ComboBox>(id), text, indexOut);
}

bool DialogItemHelpers::ComboInsertString(uint32_t id, int32_t index, const char* text,
                                          int32_t* indexOut) {
    return InsertItem(ItemAs<plat::ComboBox>(id), index, text, indexOut);
}

bool DialogItemHelpers::ComboFindString(uint32_t id, int32_t start, const char* text,
                                        int32_t* indexOut) const {
    return FindItem(ItemAs<plat::ComboBox>(id), start, text, false, indexOut);
}

bool DialogItemHelpers::ComboFindExact(uint32_t id, int32_t start, const char* text,
                                       int32_t* indexOut) const {
    return FindItem(ItemAs<plat::ComboBox>(id), start, text, true, indexOut);
}

bool DialogItemHelpers::ComboSelectString(uint32_t id, int32_t start, const char* text,
                                          int32_t* indexOut) {
    ZASSERT(text != nullptr);
    auto* combo = ItemAs<plat::ComboBox>(id);
    if (combo == nullptr || text == nullptr) {
        return false;
    }
    return StoreAnswer(combo->SelectString(start, text), indexOut);
}

bool DialogItemHelpers::ComboSelectExact(uint32_t id, int32_t start, const char* text,
                                         int32_t* indexOut) {
    int32_t found = -1;
    if (!ComboFindExact(id, start, text, &found) || !ComboSetCurSel(id, found)) {
        return false;
    }
    return StoreAnswer(found, indexOut);
}

bool DialogItemHelpers::ComboSetCurSel(uint32_t id, int32_t index) {
    auto* combo = ItemAs<plat::ComboBox>(id);
    return combo != nullptr && combo->SetCurSel(index);
}

bool DialogItemHelpers::ComboGetCurSel(uint32_t id, int32_t* indexOut) const {
    ZASSERT(indexOut != nullptr);
    const auto* combo = ItemAs<plat::ComboBox>(id);
    return combo != nullptr && StoreAnswer(combo->CurSel(), indexOut);
}

int32_t DialogItemHelpers::ComboGetCurSelIndex(uint32_t id) const {
    int32_t index = -1;
    if (!ComboGetCurSel(id, &index)) {
        ZASSERT_FAILED();
        return -1;
    }
    return index;
}

int32_t DialogItemHelpers::ComboGetCount(uint32_t id) const {
    const auto* combo = ItemAs<plat::ComboBox>(id);
    return combo != nullptr ? combo->Count() : 0;
}

bool DialogItemHelpers::ComboGetItemText(uint32_t id, int32_t index, char* buffer, int32_t size,
                                         int32_t* lengthOut) const {
    const auto* combo = ItemAs<plat::ComboBox>(id);
    if (combo == nullptr || index < 0 || index >= combo->Count()) {
        return false;
    }
    const std::string text = combo->ItemText(index);
    CopyText(text, buffer, size);
    if (lengthOut != nullptr) {
        *lengthOut = static_cast<int32_t>(text.size());
    }
    return buffer != nullptr;
}

bool DialogItemHelpers::ComboGetItemTextLength(uint32_t id, int32_t index,
                                               int32_t* lengthOut) const {
    ZASSERT(lengthOut != nullptr);
    const auto* combo = ItemAs<plat::ComboBox>(id);
    if (combo == nullptr || index < 0 || index >= combo->Count() || lengthOut == nullptr) {
        return false;
    }
    *lengthOut = static_cast<int32_t>(combo->ItemText(index).size());
    return true;
}

bool DialogItemHelpers::ComboGetCurSelTextBuf(uint32_t id, char* buffer, int32_t size) const {
    const auto* combo = ItemAs<plat::ComboBox>(id);
    if (combo == nullptr || combo->CurSel() < 0) {
        return false;
    }
    CopyText(combo->ItemText(combo->CurSel()), buffer, size);
    return buffer != nullptr;
}

std::string DialogItemHelpers::ComboGetCurSelText(uint32_t id) const {
    const auto* combo = ItemAs<plat::ComboBox>(id);
    if (combo == nullptr || combo->CurSel() < 0) {
        return {};
    }
    return ShortItemText(combo->ItemText(combo->CurSel()));
}

int32_t DialogItemHelpers::ComboLimitText(uint32_t id, int32_t maximum) {
    const auto* combo = ItemAs<plat::ComboBox>(id);
    plat::EditControl* edit = combo != nullptr ? combo->EditPart() : nullptr;
    if (edit == nullptr) {
        return 0;
    }
    edit->SetLimit(static_cast<size_t>(std::max(maximum, 0)));
    return 1;
}

void DialogItemHelpers::ComboReset(uint32_t id) {
    if (auto* combo = ItemAs<plat::ComboBox>(id)) {
        combo->ResetContent();
    }
}

bool DialogItemHelpers::ComboSetUpperCase(uint32_t id, bool upperCase) {
    const auto* combo = ItemAs<plat::ComboBox>(id);
    if (plat::EditControl* edit = combo != nullptr ? combo->EditPart() : nullptr) {
        edit->SetStyle(plat::style::kUpperCase, upperCase);
    }
    return true;
}

void DialogItemHelpers::MakeComboNaturalSorted(uint32_t id) {
    auto* combo = ItemAs<plat::ComboBox>(id);
    if (combo == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    KeepNaturalOrder(*combo);
}
