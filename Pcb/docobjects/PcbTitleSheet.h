// The board's title sheet: drawn in the colour of the current layer's entry 2.
#pragma once

#include "cmn/docobjects/TitleSheet.h"

class PcbTitleSheet : public TitleSheet {
public:
    PcbTitleSheet();
    ~PcbTitleSheet() override;

    bool Read(FileObj* stream) override;
    plat::Colour GetColor() override;
};
