// What the two lists of pads share, the component pads list and the net nodes list: the keys of
// the master list's chosen rows whose pads they show, and their pads found by "%s-%s" key.
#pragma once

#include <string>
#include <vector>

#include "Pcb/designmgr/DMVBoardList.h"

class PadVia;

class DMVPadsList : public DMVBoardList {
public:
    explicit DMVPadsList(Kind kind) : DMVBoardList(kind) {}

    // Reloads only when the master's keys changed, or when forced.
    void ShowRowsFor(const std::vector<std::string>& keys, bool force) override;

    PadVia* FindPadByKey(const std::string& key);
    std::vector<PadVia*> GetSelectedPads();
    // The pads of the selected rows get the style chosen in the pad sheet, once the user
    // confirms; the rows follow through the pads' property events.
    void ChangePadStyle();

protected:
    std::vector<std::string> masterKeys;
};
