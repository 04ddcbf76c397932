// Collection colours from the display services the drawing objects use; without any, the
// display seam's own defaults.
#include "cmn/view/DisplayDrawCollectionHooks.h"

#include "cmn/attributes/Field.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/variants/Variant.h"

namespace {

DisplayMgrHooks& Display() {
    static DisplayMgrHooks defaults;
    DisplayMgrHooks* installed = GetDisplayMgrHooks();
    return installed != nullptr ? *installed : defaults;
}

}  // namespace

int32_t DisplayDrawCollectionHooks::SelectionColor() {
    return static_cast<int32_t>(Display().SelectionColor());
}

int32_t DisplayDrawCollectionHooks::HighlightColor(uint8_t number) {
    return static_cast<int32_t>(Display().PaletteColor(number));
}

bool DisplayDrawCollectionHooks::ShowsFixedObjects() {
    return Display().ShowsFixedObjects();
}

int32_t DisplayDrawCollectionHooks::FixedColor() {
    return static_cast<int32_t>(Display().FixedColor());
}

void DisplayDrawCollectionHooks::DrawFieldForVariant(DrawObj* field, Variant* variant,
                                                     int32_t plain, int32_t color) {
    if (field == nullptr) {
        return;
    }
    // Only the variant fields change with the variant; the others keep the collection's colour.
    auto* shown = dynamic_cast<Field*>(field);
    if (shown == nullptr || variant == nullptr ||
        (shown->GetFieldKind() != Field::kVariantName &&
         shown->GetFieldKind() != Field::kVariantDescription)) {
        field->Draw(plain, color);
        return;
    }
    const FieldVariant values{variant->GetName(), variant->GetDescription()};
    shown->DrawForVariant(&values);
}
