// The part that list boxes and combo boxes share: their items (texts with data, sorted when
// the style says), added, removed and searched by index, prefix or whole text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/framework/Control.h"
#include "platform/framework/ItemList.h"

namespace plat {

class ItemControl : public Control {
public:
    // Where AddString puts a text, for a box that keeps its own order (natural order); the
    // answer is clamped to the items. Without one the sort style decides.
    using AddPlacement = std::function<int32_t(const ItemControl& box, std::string_view text)>;
    void SetAddPlacement(AddPlacement placement) { placement_ = std::move(placement); }

    int32_t AddString(std::string text);
    int32_t InsertString(int32_t index, std::string text);  // -1 appends; -1 on a bad index
    int32_t DeleteString(int32_t index);                    // the count left, -1 for a bad index
    void ResetContent();
    int32_t Count() const { return items_.Count(); }
    std::string ItemText(int32_t index) const;  // empty for a bad index
    int64_t ItemData(int32_t index) const;
    bool SetItemData(int32_t index, int64_t data);

    // From the item after start (-1: the top), going on from the top; -1 for none.
    int32_t FindString(int32_t start, std::string_view prefix) const;
    int32_t FindStringExact(int32_t start, std::string_view text) const;

protected:
    ItemControl(ControlKind kind, uint32_t id, uint64_t style) : Control(kind, id, style) {}
    // The items changed; the derived box moves its selection along.
    virtual void ItemInserted(int32_t index) {}
    virtual void ItemRemoved(int32_t index) {}
    virtual void ItemsCleared() {}

    ItemList items_;

private:
    AddPlacement placement_;
};

}  // namespace plat
