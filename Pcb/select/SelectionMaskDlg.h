// The selection mask sheet of the board viewer: the block selection page and the single
// selection page. It remembers for the run of the program which page was shown last (also
// after Cancel), has no Apply button, and Alt+B and Alt+S go to the pages.
#pragma once

#include <cstdint>
#include <string>

#include "Pcb/select/SelectionMaskPages.h"
#include "platform/framework/PropertySheet.h"

// The pages outlive the sheet, which lets go of them as it goes.
struct SelectionMaskPageSet {
    BlockSelectionPage blockPage_;
    SingleSelectionPage singlePage_;
};

class SelectionMaskDlg : private SelectionMaskPageSet, public plat::PropertySheet {
public:
    SelectionMaskDlg(std::string caption, plat::Window* parent, int32_t pageIndex);
    ~SelectionMaskDlg() override;

    int32_t PageIndex() const { return pageIndex_; }
    BlockSelectionPage& BlockPage() { return blockPage_; }
    SingleSelectionPage& SinglePage() { return singlePage_; }

    // The page the sheet opens on next (0 when the program starts).
    static int32_t& RememberedPage();

protected:
    bool OnInitDialog() override;
    bool PreTranslateMessage(const plat::Message& message) override;
    int64_t HandleMessage(const plat::Message& message) override;

private:
    int32_t pageIndex_;
};

// The board frame's selection mask command: runs the sheet over the parent on the page shown
// last and keeps the page it closed on.
bool RunSelectionMask(plat::Window* parent);
