// The print output dialog behind the print command: the design's print items with their
// selection and order, what to print (the items over their areas, the area the view shows or
// the view as displayed), the fit-to-page switch, the minimum line width and the printer; it
// prints, previews or opens the print setup. Its command-line print runs without showing it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class PcbPrintMgr;
class PrintItem;

class PrintFileDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 488;
    static constexpr uint32_t kItems = 2314;
    static constexpr uint32_t kSelectAll = 2495;
    static constexpr uint32_t kClearAll = 2492;
    static constexpr uint32_t kMoveUp = 2498;
    static constexpr uint32_t kMoveDown = 2499;
    static constexpr uint32_t kSetup = 2496;
    static constexpr uint32_t kDrillSymbols = 2503;
    static constexpr uint32_t kOptions = 2493;
    static constexpr uint32_t kViewArea = 3221;
    static constexpr uint32_t kAsDisplayed = 3496;
    static constexpr uint32_t kCheckMode = 3130;
    static constexpr uint32_t kFitAll = 3222;
    static constexpr uint32_t kLineWidthEdit = 3586;
    static constexpr uint32_t kLineWidthSpin = 3587;
    static constexpr uint32_t kPrinterSetup = 3741;
    static constexpr uint32_t kPrinterName = 3742;
    static constexpr uint32_t kPrint = 2494;
    static constexpr uint32_t kPreview = 2497;
    // The close button (the dialog has no cancel button).
    static constexpr uint32_t kClose = plat::kIdOk;
    // Messages and texts.
    static constexpr uint32_t kMsgNoItems = 5575;
    static constexpr uint32_t kMsgNoneSelected = 5577;
    static constexpr uint32_t kMsgBadLineWidth = 55286;
    static constexpr uint32_t kMsgUnknownVariants = 55296;
    static constexpr uint32_t kStrDisplayedItem = 55809;
    static constexpr uint32_t kStrAllItems = 16144;
    static constexpr uint32_t kStrMarkedItems = 16143;
    static constexpr int32_t kMaxLineWidth = 100;
    // A command line names at most this many items.
    static constexpr size_t kMaxCommandLineNames = 50;

    // With setupOnOpen the print setup opens at once, in its region-pick return mode.
    explicit PrintFileDlg(bool setupOnOpen = false, plat::Window* parent = nullptr);
    ~PrintFileDlg() override;

    // Refills the item list from the manager, in index order; unnamed items are not listed.
    void FillItemList();
    // Each entry's selection into its own item's selection bit, and the print mode.
    void StoreSelection();
    // False, after message 55296 naming them, when selected items name unknown variants.
    bool CheckVariants();
    // Adds the temporary item that prints the view as displayed; false when it cannot.
    bool MakeDisplayedItem();
    void UpdateOrderButtons();
    // Prints the items the choice names (16144 every item, 16143 the marked ones, else
    // names separated by commas) without showing the dialog; true when the output was written.
    bool PrintFromCommandLine(const std::string& itemChoice);
    // Why the last command-line print wrote nothing; empty after a print.
    const std::string& GetFailureReason() const { return failure_; }

    // The items in list order, as the list shows them.
    const std::vector<PrintItem*>& ListedItems() const { return listed_; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void UpdateEnabledStates();
    void MoveCaretItem(int32_t direction);
    void OpenSetup();
    // Prints or previews what the dialog chooses: whether the print wrote its output or the
    // preview opened.
    bool OnPrint(bool preview);
    // The selected items printed or previewed; false after a message.
    bool PrintSelected(bool preview);
    bool RunJob(bool preview);
    // The line width the spin shows; false when it is not a number from 1 to 100.
    bool ReadLineWidth(int32_t& width);
    void DeleteDisplayedItem();
    void Fail(std::string reason);

    bool setupOnOpen_;
    std::vector<PrintItem*> listed_;
    std::string failure_;
};

// The design's print manager; null without a board.
PcbPrintMgr* CurrentPrintMgr();
