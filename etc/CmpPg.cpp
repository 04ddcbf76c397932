// The component page.
#include "etc/CmpPg.h"

#include <cstdio>

#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/util/MorvelLibNames.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"

namespace {

// Fills the component page's controls from the component that a derived page supplies. OnInitPage
// lets LoadComponent set component_, writes the texts and the part list, then calls
// ShowPartSymbols, which OnControlCommand runs again on commands from the part list. The labels
// made by PartLabel link the two: ShowPartSymbols turns the selected label back into a part
// number, so both sides must follow the same alphanumeric flag.
std::string PartLabel(const Cmponent& c, int32_t part) {
    char label[16];
    if (c.alphanumeric) {
        IndexToLabel(part, true, label, sizeof label);
    } else {
        std::snprintf(label, sizeof label, "%d", static_cast<int>(part));
    }
    return label;
}

}  // namespace

ComponentPage::ComponentPage(MorvelPropertySheet* sheet, int32_t firstPart)
    : MorvelPropertyPage(sheet), firstPart_(firstPart) {
    ZASSERT(sheet != nullptr);
}

bool ComponentPage::OnPageCommand() {
    ZASSERT_FAILED();
    return false;
}

// OnInitPage calls this unconditionally, so a derived page needs its own version even when it has
// no text to show; an empty result is accepted there.
std::string ComponentPage::GetExtraText() {
    ZASSERT_FAILED();
    return {};
}

bool ComponentPage::OnInitPage() {
    LoadComponent();
    if (component_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const Cmponent& c = *component_;
    // The names end in an ellipsis when cut; the sheet's tips show them whole.
    if (MorvelPropertySheet* sheet = GetSheet()) {
        for (const uint32_t id : {kName, kPattern, kNormalSymbol}) {
            sheet->MakeEllipsisLabel(id);
        }
    }
    if (!c.GetLongNameString().empty()) {
        SetItemText(kLibrary, c.GetLongNameString().c_str());
    }
    // Starts empty because the base GetComponentName writes nothing to the buffer.
    char name[260] = "";
    GetComponentName(name, sizeof name);
    SetItemText(kName, name);
    const std::string pattern = c.GetAttachedPatternNameString();
    if (!pattern.empty()) {
        SetItemText(kPattern, pattern.c_str());
    }
    SetItemInt(kPartCount, c.GetPartCount(), true);
    if (c.GetPartCount() == 1) {
        EnableItem(kParts, false);
    }
    ComboReset(kParts);
    for (int32_t part = 1; part <= c.GetPartCount(); ++part) {
        ComboAddString(kParts, PartLabel(c, part).c_str(), nullptr);
    }
    // A single-part component, or a firstPart below 1, opens on part 1. List rows count from 0, so
    // part 3 is row 2; a firstPart above the part count selects no row.
    const int32_t first = c.GetPartCount() == 1 || firstPart_ < 1 ? 1 : firstPart_;
    if (first <= c.GetPartCount()) {
        ComboSetCurSel(kParts, first - 1);
    }
    // Has to follow the selection above, since it works from the selected label.
    ShowPartSymbols();
    const std::string extra = GetExtraText();
    EnableItem(kCommand, !extra.empty());
    EnableItem(kExtraText, !extra.empty());
    SetItemText(kExtraText, extra.c_str());
    CheckRadioButton(c.alphanumeric ? kLetters : kNumbers, kLetters, kNumbers);
    CheckRadioButton(c.IsHomogeneous() ? kHomogeneous : kHeterogeneous, kHeterogeneous,
                     kHomogeneous);
    for (const uint32_t id : {kLetters, kNumbers, kHeterogeneous, kHomogeneous, kParts, kCommand}) {
        EnableItem(id, false);
    }
    EditSetReadOnly(kExtraText, true);
    return true;
}

bool ComponentPage::ShowPartSymbols() {
    if (component_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::string label = ComboGetCurSelText(kParts);
    // Without a selected label there is no part to look up, which does not count as a failure.
    if (label.empty()) {
        return true;
    }
    const int32_t part = component_->alphanumeric ? LabelToIndex(label.data())
                                                  : std::atoi(label.c_str());
    bool views[3] = {};
    // Comes before GetPartText because it switches on the normal view when no view flag is set,
    // and GetPartText yields an empty name for a view whose flag is off.
    component_->GetPartTextFlags(views[0], views[1], views[2]);
    const uint32_t ids[3] = {kNormalSymbol, kIeeeSymbol, kDeMorganSymbol};
    for (int32_t table = 0; table < 3; ++table) {
        char name[31];
        if (views[table] && component_->GetPartText(part, table, name, sizeof name) > 0) {
            SetItemText(ids[table], name);
        }
    }
    return true;
}

bool ComponentPage::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case kParts:
            ShowPartSymbols();
            return true;
        case 1:
        case 2:
            return true;
        case kCommand:
            OnPageCommand();
            return true;
        default:
            return false;
    }
}
