// The full pad and via style dialog: every layer entry of one style, from a private copy of
// the style, with the selected entry's shape. The viewer only shows it.
#pragma once

#include <cstdint>
#include <memory>

#include "cmn/dialogs/ADialog.h"

// Declares a dialog that lists the entries of one pad or via style and shows the one selected. The
// template id is the caller's choice, while the title and the shape list follow the kind of the
// style itself. OnInitControls has to succeed before the other methods have a copy to show.
class PadViaStyle;

class PadViaStyleComplexDlg : public ADialog {
public:
    static constexpr uint32_t kPadTemplate = 509;
    static constexpr uint32_t kViaTemplate = 563;
    // Controls beside those the simple dialog shares.
    static constexpr uint32_t kName = 2782;
    static constexpr uint32_t kHole = 2191;
    static constexpr uint32_t kHoleLabel = 2779;
    static constexpr uint32_t kPlated = 3275;
    static constexpr uint32_t kGlobalSwell = 3056;
    static constexpr uint32_t kLocalSwell = 2192;
    static constexpr uint32_t kLocalSwellLabel = 2781;
    static constexpr uint32_t kOffsetX = 2195;
    static constexpr uint32_t kOffsetXLabel = 2786;
    static constexpr uint32_t kOffsetY = 2196;
    static constexpr uint32_t kOffsetYLabel = 2787;
    static constexpr uint32_t kEntries = 2305;
    static constexpr uint32_t kLayer = 2039;
    static constexpr uint32_t kLayerLabel = 2780;
    static constexpr uint32_t kShape = 2040;
    static constexpr uint32_t kShapeLabel = 2783;
    static constexpr uint32_t kWidth = 2194;
    static constexpr uint32_t kWidthLabel = 2785;
    static constexpr uint32_t kHeight = 2190;
    static constexpr uint32_t kHeightLabel = 2778;
    static constexpr uint32_t kSpokes = 2193;
    static constexpr uint32_t kSpokesLabel = 2784;
    static constexpr uint32_t kNoPourConnect = 3392;
    // OnInitControls disables and hides these three buttons.
    static constexpr uint32_t kAddButton = 2472;
    static constexpr uint32_t kChangeButton = 2474;
    static constexpr uint32_t kRemoveButton = 2473;

    // The style is borrowed: it is neither changed nor deleted here.
    PadViaStyleComplexDlg(uint32_t templateId, PadViaStyle* style, plat::Window* parent);
    ~PadViaStyleComplexDlg() override;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    // Needs copy_ to be set; false makes OnInitControls close the dialog.
    bool FillLists();
    void ShowEntry();

    // Read while the dialog opens; after that the copy is used.
    PadViaStyle* style_;
    // Null until OnInitControls, after a failed opening and once the dialog is closing.
    std::unique_ptr<PadViaStyle> copy_;
};
