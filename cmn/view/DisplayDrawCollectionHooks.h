// What drawing collections (tables, details, title sheets) draw with: the selection, highlight
// and fixed colours of the installed display services, and variant fields shown with the
// variant's name and description.
#pragma once

#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/util/ScopedSeam.h"

class DisplayDrawCollectionHooks : public DrawCollectionHooks {
public:
    int32_t SelectionColor() override;
    int32_t HighlightColor(uint8_t number) override;
    bool ShowsFixedObjects() override;
    int32_t FixedColor() override;
    // A member other than a variant name or description field is drawn as it is.
    void DrawFieldForVariant(DrawObj* field, Variant* variant, int32_t plain,
                             int32_t color) override;
};

// Installs them for its lifetime and puts back what was there before.
class ScopedDrawCollectionHooks : public ScopedSeam<SetDrawCollectionHooks> {
public:
    ScopedDrawCollectionHooks() : ScopedSeam(std::make_unique<DisplayDrawCollectionHooks>()) {}
};
