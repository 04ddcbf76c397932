// The layers sheet: the layers page and the layer order dialog's neighbours, opened by the
// layers command. It reopens on the page last shown while the program runs.
#pragma once

#include "cmn/dialogs/MorvelPropertySheet.h"

class LayersPropertySheet : public MorvelPropertySheet {
public:
    static constexpr uint32_t kTemplateId = 639;

    explicit LayersPropertySheet(plat::Window* parent = nullptr);

protected:
    bool OnInitControls() override;
};
