// The program's seams.
#include "Pcb/app/ProgramHooks.h"

#include <string>

#include "Pcb/document/BoardDesignHooks.h"
#include "Pcb/pours/PourBoardHooks.h"
#include "cmn/database/Design.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/AssertionCallback.h"
#include "cmn/shell/Environment.h"
#include "cmn/view/CurrentDisplayHooks.h"
#include "cmn/view/PortHooks.h"

namespace {

class EnvironmentPortHooks : public PortHooks {
public:
    bool GetMinPrintedLineWidth(int32_t& pixels) override {
        if (TheEnvironment == nullptr) {
            return false;
        }
        pixels = TheEnvironment->GetMinPrintedLineWidth();
        return true;
    }
    bool GetSelectionBounds(GenRect& bounds) override { return GetCurrentSelectionBounds(bounds); }
    void HideCursorFeedback() override { HideCurrentCursorFeedback(); }
};

std::string DesignPath(const Design* design) {
    return design != nullptr ? design->GetPathString() : std::string();
}

}  // namespace

ProgramHooks::ProgramHooks()
    : portHooks_(std::make_unique<EnvironmentPortHooks>()),
      pourHooks_(std::make_unique<PourBoardHooks>()),
      displayHooks_(std::make_unique<CurrentDisplayHooks>()) {
    // The selection's design hooks pass on to the board's, so the board's go in first.
    InstallBoardDesignHooks();
    selectionHooks_ = std::make_unique<SelectionSeams>();
    previousPortHooks_ = SetPortHooks(portHooks_.get());
    previousPourHooks_ = SetBoardPourHooks(pourHooks_.get());
    previousDisplayHooks_ = SetDisplayMgrHooks(displayHooks_.get());
    SetDesignPathNameQuery(DesignPath);
}

ProgramHooks::~ProgramHooks() {
    SetDesignPathNameQuery(nullptr);
    SetDisplayMgrHooks(previousDisplayHooks_);
    SetBoardPourHooks(previousPourHooks_);
    SetPortHooks(previousPortHooks_);
}
