// The port property sheet: the port page with a preview, and the net page of the port's net,
// over a template that stands for the selected ports or for the defaults of new ones. It only
// shows: OK is hidden and Cancel closes it.
#pragma once

#include <cstdint>

#include "cmn/dialogs/MorvelPropertySheet.h"

class MorvelPropertyPage;
class SchPort;

class PortPsht : public MorvelPropertySheet {
public:
    static constexpr uint32_t kTemplateId = 626;
    static constexpr uint32_t kDefaultsTitle = 2804;
    static constexpr int32_t kNetTab = 1;

    // The template stays the caller's; editSelection is set when it stands for selected ports.
    PortPsht(plat::Window* parent, SchPort* prototype, bool editSelection);

    SchPort* GetPrototype() const { return prototype_; }
    bool IsEditSelection() const { return editSelection_; }
    MorvelPropertyPage* GetNetPage() const { return netPage_; }

protected:
    bool OnInitControls() override;

private:
    SchPort* prototype_;
    bool editSelection_;
    MorvelPropertyPage* netPage_ = nullptr;
};
