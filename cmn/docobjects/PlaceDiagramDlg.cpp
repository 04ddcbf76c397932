// The diagram properties dialog, filled and locked for viewing.
#include "cmn/docobjects/PlaceDiagramDlg.h"

#include "cmn/docobjects/Diagram.h"
#include "cmn/docobjects/DocDialogRules.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"

namespace {
// Shows a diagram prototype's values, or a set of starting values when there is no prototype, and
// then locks the fields, the radio buttons and the style list. Values on which the selected
// diagrams disagree arrive as markers and leave their control blank. Initialisation does all the
// filling, and afterwards the command handler does nothing but close the dialog.
constexpr uint32_t kDiagramPropertiesTitle = 13278;
}  // namespace

PlaceDiagramDlg::PlaceDiagramDlg(Diagram* diagram, int32_t mode, plat::Window* parent)
    : ADialog(kTemplateId, parent), diagram_(diagram), mode_(mode) {}

PlaceDiagramDlg::~PlaceDiagramDlg() = default;

bool PlaceDiagramDlg::OnInitControls() {
    if (diagram_ != nullptr) {
        FillDocStyleCombo(*this, kTextStyle, diagram_->textStyleIndex, true);
        if (mode_ == kModeProperties) {
            SetTitle(LoadResString(kDiagramPropertiesTitle).c_str());
        }
        ShowUnlessMixed(*this, kTitle, diagram_->title);
        ShowUnlessMixed(*this, kCaption, diagram_->caption);
        SetItemText(kScale, ScaleFieldText(diagram_->scale).c_str());
        // A width of -1 stands for no common value, and converting it would show a false measure,
        // so the field stays empty.
        if (diagram_->lineWidth != -1) {
            SetItemText(kLineWidth,
                        UnitsToCString(diagram_->lineWidth, kUnitDisplay, false).c_str());
        }
        // Style 1 checks the cross section button and style 2 the bars button; with another value
        // neither is checked. The two ids are consecutive, as the first and last of the group's
        // range.
        if (diagram_->style == 1 || diagram_->style == 2) {
            CheckRadioButton(diagram_->style == 1 ? kCrossSection : kBars, kCrossSection, kBars);
        }
        EnableItem(kDiagramList, false);
    } else {
        FillDocStyleCombo(*this, kTextStyle, -1, true);
        ComboSetCurSel(kTextStyle, 0);
        // With no diagram the title comes from the list's current entry, and the width is 10 mils
        // converted to display units.
        SetItemText(kTitle, ListGetCaretTextString(kDiagramList).c_str());
        CheckRadioButton(kCrossSection, kCrossSection, kBars);
        SetItemText(kScale, "1.0");
        SetItemText(kLineWidth, UnitsToCString(MilsToUnits(10), kUnitDisplay, false).c_str());
    }
    EditLimitText(kTitle, 256);
    EditLimitText(kCaption, 256);
    EnableItem(kStyleButton, false);
    ShowItem(kStyleButton, false);
    for (const uint32_t id : {kScale, kLineWidth, kTitle, kCaption}) {
        EditSetReadOnly(id, true);
    }
    for (const uint32_t id : {kCrossSection, kBars, kTextStyle}) {
        EnableItem(id, false);
    }
    ShowOnlyClose(*this, plat::kIdOk, plat::kIdCancel);
    return true;
}

bool PlaceDiagramDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    // Other commands return false, which leaves them unhandled here.
    if (id == plat::kIdOk || id == plat::kIdCancel) {
        EndModal(0);
        return true;
    }
    return false;
}
