// The symbol sheet's component pins page: the pins of the component of the sheet's symbol.
#pragma once

#include "etc/CmpPinPg.h"

class SchComponentPinPage : public ComponentPinPage {
public:
    explicit SchComponentPinPage(MorvelPropertySheet* sheet);

protected:
    void LoadComponent() override;
};
