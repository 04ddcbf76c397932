// The detail properties dialog, filled and locked for viewing.
#include "cmn/docobjects/PlaceDetailDlg.h"

#include "cmn/docobjects/Detail.h"
#include "cmn/docobjects/DocDialogRules.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AFilenameString.h"
#include "cmn/util/AString.h"

namespace {
// Fills the controls once from the detail prototype, or with defaults when there is none, and then
// locks them so that the values can be read but not edited. The prototype is held by a plain
// pointer and read during initialisation, so it must still exist at that point. The mode affects
// the window title alone, and just when a prototype is given.
constexpr uint32_t kPropertiesTitle = 13279;
constexpr uint32_t kNoFile = 15502;
}  // namespace

PlaceDetailDlg::PlaceDetailDlg(Detail* detail, int32_t mode, plat::Window* parent)
    : ADialog(kTemplateId, parent), detail_(detail), mode_(mode) {}

PlaceDetailDlg::~PlaceDetailDlg() = default;

bool PlaceDetailDlg::OnInitControls() {
    if (detail_ != nullptr) {
        FillDocStyleCombo(*this, kTextStyle, detail_->textStyleIndex, false);
        if (mode_ == kModeProperties) {
            SetTitle(LoadResString(kPropertiesTitle).c_str());
        }
        ShowUnlessMixed(*this, kTitle, detail_->title);
        ShowUnlessMixed(*this, kCaption, detail_->caption);
        SetItemText(kScale, ScaleFieldText(detail_->scale).c_str());
        // The member keeps the full name, while the shortened form below goes to the control
        // alone.
        fileName = detail_->sourceFile;
        if (!AString(fileName).Compare(AString::LoadResString(kMixedMarker))) {
            const AFilenameString shortened =
                AFilenameString(fileName).CompactToLength(kFileNameWidth);
            SetItemText(kFileName, shortened.c_str());
        }
        EnableItem(kStyleButton, false);
    } else {
        // Without a detail there is no style index to show, so -1 is passed and the first entry is
        // selected explicitly.
        FillDocStyleCombo(*this, kTextStyle, -1, true);
        ComboSetCurSel(kTextStyle, 0);
        fileName.clear();
        SetItemText(kScale, "1.0");
        SetItemTextById(kFileName, kNoFile);
    }
    EditLimitText(kTitle, 256);
    EditLimitText(kCaption, 256);
    for (const uint32_t id : {kBrowse, kStyleButton}) {
        EnableItem(id, false);
        ShowItem(id, false);
    }
    ShowItem(kPlace, false);
    ShowOnlyClose(*this, plat::kIdOk, kCancel);
    // Read-only instead of disabled, so that a long text can still be scrolled and selected.
    for (const uint32_t id : {kScale, kTitle, kCaption}) {
        EditSetReadOnly(id, true);
    }
    EnableItem(kTextStyle, false);
    return true;
}

bool PlaceDetailDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    // The place button is hidden during initialisation, yet its id closes the dialog like the
    // others.
    if (id == plat::kIdOk || id == plat::kIdCancel || id == kPlace || id == kCancel) {
        EndModal(0);
        return true;
    }
    return false;
}
