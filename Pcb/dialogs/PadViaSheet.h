// What the free pad sheet and the via sheet share: the object's own page and the net page of
// its net (selection mode only), the net tab disabled without a net, and a sheet that only
// shows (OK hidden, Cancel closes it).
#pragma once

#include <cstdint>
#include <memory>

#include "cmn/dialogs/MorvelPropertySheet.h"

class PadVia;
class PcbNetPropertyPage;

class PadViaPropertySheet : public MorvelPropertySheet {
public:
    static constexpr uint32_t kCannotOpen = 5139;

    PcbNetPropertyPage* GetNetPage() const;

protected:
    PadViaPropertySheet(uint32_t templateId, PadVia* obj, bool selection, bool netPageDisabled,
                        plat::Window* parent);
    // The object's own page, told of the net page it takes the net name from.
    virtual std::unique_ptr<MorvelPropertyPage> MakeObjectPage(PcbNetPropertyPage* netPage) = 0;
    virtual uint32_t ObjectPageTemplate() const = 0;
    bool OnInitControls() override;

    PadVia* object;
    bool selection;

private:
    bool netPageDisabled;
};
