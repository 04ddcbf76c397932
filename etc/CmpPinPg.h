// The component pins page: one row per pad of the attached pattern (or per pin without one)
// with the pin's designator, part, symbol pin, name, equivalences and type.
#pragma once

#include <cstdint>

#include "cmn/dialogs/MorvelPropertyPage.h"

class Cmponent;

class ComponentPinPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 211;
    static constexpr uint32_t kPins = 1106;

    explicit ComponentPinPage(MorvelPropertySheet* sheet);

    bool OnInitPage() override;

protected:
    virtual void LoadComponent() {}

    Cmponent* component_ = nullptr;
};
