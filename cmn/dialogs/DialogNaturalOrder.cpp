// Natural-order placement of box and list view items.
#include "cmn/dialogs/DialogNaturalOrder.h"

#include "gen/GenStr.h"
#include "platform/framework/ItemControl.h"

int32_t NaturalInsertPosition(int32_t count, const std::function<std::string(int32_t)>& itemText,
                              std::string_view text) {
    const std::string key(text);
    int32_t lo = 0;
    int32_t hi = count - 1;
    int32_t mid = 0;
    bool after = false;
    while (lo <= hi) {
        mid = lo + (hi - lo) / 2;
        // Whole texts: items longer than any fixed buffer still compare by all they hold.
        const int32_t order = StrCompareNumericNoCase(key.c_str(), itemText(mid).c_str());
        if (order == 0) {
            return mid;
        }
        after = order > 0;
        if (after) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return after ? mid + 1 : mid;
}

void KeepNaturalOrder(plat::ItemControl& box) {
    box.SetAddPlacement([](const plat::ItemControl& items, std::string_view text) {
        return NaturalInsertPosition(
            items.Count(), [&items](int32_t index) { return items.ItemText(index); }, text);
    });
}
