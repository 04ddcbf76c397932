// A small board for the design manager tests: components of a room and outside it, nets in
// a class and outside it, the board display settings current, and the board's design manager
// view made headless with its lists attached.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Pcb/designmgr/DesignManagerView.h"
#include "Pcb/designmgr/DesignPanels.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/view/PcbDisplayMgr.h"
#include "platform/framework/HeadlessBackend.h"
#include "tests/Pcb/fixtures/ReportBoardFixture.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace dmvtest {

class DesignManagerBoard : public boardtest::ReportBoard {
protected:
    DesignManagerBoard() {
        previousDisplay_ = TheDisplayMgr;
        TheDisplayMgr = &display;
        // The change records and the rule tables of net edits need the board's attributes
        // and rules manager.
        EXPECT_TRUE(design.CreateManagers());
        const Cmponent* res = Define("RES");
        for (const char* name : {"R2", "R10", "R1", "C10"}) {
            parts.push_back(Place(name, res, name[0] == 'R' ? "10K" : "1U"));
        }
        room = AddRoom("POWER", {});
        room->SetComponents({"R1", "R2", "GONE"});
        vcc = &AddNet("VCC");
        gnd = &AddNet("GND");
        sig = &AddNet("SIG");
    }
    ~DesignManagerBoard() override {
        DesignPanels::Drop(&design);
        TheDisplayMgr = previousDisplay_;
        AString::ResetSwitches();
    }

    DesignManagerView& View() {
        if (DesignManagerView* view = DesignPanels::Find(&design)) {
            return *view;
        }
        return *DesignPanels::Refresh(&design, nullptr);
    }
    static std::vector<std::string> Keys(DMVListControl& list) {
        std::vector<std::string> keys;
        for (const DMVRow& row : list.GetRows()) {
            keys.push_back(row.empty() ? std::string()
                                       : row[static_cast<size_t>(list.KeyColumn())]);
        }
        return keys;
    }
    static int32_t Row(DMVListControl& list, const std::string& key) { return list.FindRow(key); }

    test::ScopedBuiltResourceModule resources{"Brasca"};
    plat::HeadlessBackend backend;
    PcbDisplayMgr display;
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
    test::ScriptedMessageBoxes boxes;
    std::vector<Pattern*> parts;
    Room* room = nullptr;
    PcbNet* vcc = nullptr;
    PcbNet* gnd = nullptr;
    PcbNet* sig = nullptr;

private:
    DisplayMgr* previousDisplay_ = nullptr;
};

}  // namespace dmvtest
