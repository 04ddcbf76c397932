// The port page of the port sheet.
#define ZASSERT_SOURCE "Sch/PortPsPg"

#include "Sch/dialogs/PortPsPg.h"

#include <array>
#include <string>

#include "Sch/dialogs/PortPsht.h"
#include "Sch/dialogs/SchPageMakers.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/SchPort.h"
#include "cmn/database/StyleObj.h"
#include "cmn/database/Design.h"
#include "cmn/dialogs/AViewer.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/CurText.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Fills the port page from the sheet's prototype and draws a separate preview port beside it.
// OnInitPage creates the preview and its viewer, shows the values, refreshes and then locks the
// inputs. A style control's command leads to RefreshPreview, which copies the controls into the
// preview, fits the viewer and redraws it; OnViewerFit and OnViewerDraw supply the box and the
// drawing. The prototype is only read, and the sheet must already have its net page when
// OnInitPage runs.
constexpr uint32_t kPortPageCannotOpen = 5139;
constexpr size_t kPortNetNameLength = 31;
constexpr size_t kPortStyleNameLength = 22;
constexpr int32_t kPortLocationLength = 10;
constexpr int32_t kPortNumberTextSize = 23;

// The order is tied to kFirstStyle in StyleFromControls, which uses the same index, and to its
// rule that the first four outlines step by eight for two pins.
constexpr std::array<uint32_t, 6> kPortOutlines = {PortPsPg::kBox,         PortPsPg::kPointedLeft,
                                               PortPsPg::kPointedRight, PortPsPg::kPointedBoth,
                                               PortPsPg::kBars,        PortPsPg::kNoOutline};

// The outline button of a valid style.
uint32_t PortOutlineOf(int32_t style) {
    // The reverse of StyleFromControls. In each row the first two styles have one pin and the last
    // two have two pins: 5 and 6 against 13 and 14.
    switch (style) {
        case 3: case 4: case 11: case 12: return PortPsPg::kPointedLeft;
        case 5: case 6: case 13: case 14: return PortPsPg::kPointedRight;
        case 7: case 8: case 15: case 16: return PortPsPg::kPointedBoth;
        case 17: case 18: case 21: case 22: return PortPsPg::kBars;
        case 19: case 20: case 23: case 24: return PortPsPg::kNoOutline;
        // Styles 1, 2, 9 and 10 arrive here.
        default: return PortPsPg::kBox;
    }
}

// Relies on the ids of each group being consecutive: 4282 to 4287 and 4156 to 4161. The mixed
// style box lies outside both and has its own branch in OnControlCommand.
bool IsPortStyleControl(uint32_t id) {
    return (id >= PortPsPg::kOnePin && id <= PortPsPg::kVertical) ||
           (id >= PortPsPg::kBox && id <= PortPsPg::kNoOutline);
}

std::string ClipPortText(std::string text, size_t length) {
    if (text.size() > length) {
        text.resize(length);
    }
    return text;
}

}  // namespace

PortPsPg::PortPsPg(PortPsht* sheet, bool editSelection)
    : MorvelPropertyPage(sheet), editSelection_(editSelection) {
    ZASSERT(sheet != nullptr);
}

PortPsPg::~PortPsPg() = default;

PortPsht* PortPsPg::Sheet() const {
    // The cast holds because the constructor accepts no other kind of sheet.
    return static_cast<PortPsht*>(GetSheet());
}

// Asks the net page first and falls back to the prototype's name. An empty result means no net can
// be named, and CreatePreview then uses the kPreviewName text.
std::string PortPsPg::NetName() const {
    PortPsht* sheet = Sheet();
    if (sheet == nullptr || sheet->GetNetPage() == nullptr) {
        return {};
    }
    std::string name;
    if (!GetSchPageMakers().GetNetPageName(sheet->GetNetPage(), name)) {
        // The net page is empty: the net is the one the template's name shows.
        const SchPort* prototype = sheet->GetPrototype();
        const MorvelText* text = prototype != nullptr ? prototype->NameText() : nullptr;
        if (prototype == nullptr || prototype->GetNetIndex() == -1 || text == nullptr) {
            return {};
        }
        SchNetlistHooks& netlist = GetSchNetlistHooks();
        const int32_t netId = netlist.FindNetByName(text->GetTextString().c_str());
        // Id 0 means that no net has this name.
        if (netId == 0 || !netlist.GetNetName(netId, name)) {
            return {};
        }
    }
    return ClipPortText(name, kPortNetNameLength);
}

// Makes only what is missing. OnLeavePage drops the viewer but keeps the preview port, so opening
// the page again attaches a new viewer to the old port.
bool PortPsPg::CreatePreview() {
    if (CurrentDesign == nullptr || Sheet() == nullptr || Sheet()->GetPrototype() == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (preview_ == nullptr) {
        preview_ = std::make_unique<SchPort>(0, 1, -1, SchPort::kLongPins);
        std::string name = NetName();
        if (name.empty()) {
            name = ClipPortText(LoadResString(kPreviewName), kPortNetNameLength);
            ZASSERT(!name.empty());
        }
        if (!preview_->UpdateNameText(name.c_str(), -1)) {
            // Dropped so that a later call starts afresh instead of finding a port without its
            // name.
            preview_.reset();
            return false;
        }
    }
    if (viewer_ == nullptr) {
        viewer_ = std::make_unique<AViewer>();
        if (!viewer_->Attach(kPreview, GetSheet())) {
            viewer_.reset();
            ErrorBox(0, kPortPageCannotOpen);
            return false;
        }
    }
    return true;
}

int32_t PortPsPg::StyleFromControls() const {
    // Any state but checked counts as two pins here, and as vertical in the next line.
    const int32_t single = IsButtonChecked(kOnePin) == 1 ? 1 : 0;
    const int32_t horizontal = IsButtonChecked(kHorizontal) == 1 ? 1 : 0;
    // Box, pointed left, right and both ends step by two with eight more for two pins; bars
    // and no outline follow with four more for two pins.
    static constexpr std::array<int32_t, 6> kFirstStyle = {1, 3, 5, 7, 17, 19};
    for (size_t i = 0; i < kPortOutlines.size(); ++i) {
        if (IsButtonChecked(kPortOutlines[i]) == 1) {
            const int32_t twoPinStep = i < 4 ? 8 : 4;
            // Pointed right, vertical, two pins gives 5 + 0 + 8 = 13; bars, horizontal, two pins
            // gives 17 + 1 + 4 = 22. Even styles are therefore horizontal, and the highest is 19 +
            // 1 + 4 = 24.
            const int32_t style = kFirstStyle[i] + horizontal + twoPinStep * (1 - single);
            ZASSERT(style <= SchPort::kStyleCount);
            return style;
        }
    }
    // Reached when no outline button is checked.
    return SchPort::kStyleMixed;
}

void PortPsPg::TakeStyleFromControls() {
    if (preview_ == nullptr) {
        return;
    }
    preview_->SetStyle(StyleFromControls());
    preview_->SetPinLength(IsButtonChecked(kLongPins) == 1 ? SchPort::kLongPins
                                                           : SchPort::kShortPins);
    // Runs after style and pin length are set, and keeps the preview's own net index. A mixed
    // style has no single shape, so it is skipped.
    if (preview_->GetStyle() != SchPort::kStyleMixed) {
        preview_->SetNetAndStyle(preview_->GetNetIndex(), -1);
    }
}

void PortPsPg::RefreshPreview() {
    const SchPort* prototype = Sheet() != nullptr ? Sheet()->GetPrototype() : nullptr;
    if (prototype == nullptr || preview_ == nullptr || viewer_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // For a mixed style ShowStyle still checks one pin, vertical and box, which StyleFromControls
    // would read as style 1. Returning here keeps the preview empty.
    if (prototype->GetStyle() == SchPort::kStyleMixed && IsButtonChecked(kMixedStyle) == 1) {
        return;
    }
    // The style must be taken before the fit, because the view box comes from the bounds of the
    // port in its new style.
    TakeStyleFromControls();
    OnViewerFit(kPreview);
    viewer_->Redraw();
}

void PortPsPg::OnViewerFit(uint32_t viewerId) {
    if (viewerId != kPreview || viewer_ == nullptr || preview_ == nullptr) {
        return;
    }
    // A port of mixed styles shows nothing: the viewer keeps an empty box.
    const AppRect box = preview_->GetStyle() != SchPort::kStyleMixed ? preview_->GetBounds()
                                                                     : AppRect();
    viewer_->SetViewRect(box.left, box.bottom, box.right, box.top);
}

void PortPsPg::OnViewerDraw(uint32_t viewerId) {
    if (viewerId != kPreview || preview_ == nullptr) {
        return;
    }
    // Draw is given no drawing target, so a current port must be set before it is called.
    if (CurrentPort == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (preview_->GetStyle() != SchPort::kStyleMixed) {
        preview_->Draw(0, 0);
    }
}

void PortPsPg::ShowStyle(int32_t style, int32_t pinLength) {
    if (style == SchPort::kStyleMixed) {
        // The radio buttons still get a default each, so a choice is already present if the style
        // controls are enabled later.
        CheckButton(kMixedStyle, true);
        CheckRadioButton(kOnePin, kOnePin, kTwoPins);
        CheckRadioButton(kLongPins, kShortPins, kLongPins);
        CheckRadioButton(kVertical, kHorizontal, kVertical);
        CheckRadioButton(kBox, kBox, kNoOutline);
        EnableStyleControls(false);
        return;
    }
    CheckButton(kMixedStyle, false);
    // With one common style there is nothing mixed to return to, so the box is cleared and
    // disabled.
    EnableItem(kMixedStyle, false);
    if (editSelection_) {
        EnableItem(kOnePin, true);
    }
    ZASSERT(style >= 1 && style <= SchPort::kStyleCount);
    // IsDouble is asked only about a style from 1 to 24; any other is shown with one pin.
    const bool valid = style >= 1 && style <= SchPort::kStyleCount;
    CheckRadioButton(valid && SchPort::IsDouble(style) ? kTwoPins : kOnePin, kOnePin, kTwoPins);
    CheckRadioButton(pinLength == SchPort::kLongPins ? kLongPins : kShortPins, kShortPins,
                     kLongPins);
    CheckRadioButton(SchPort::IsVertical(style) ? kVertical : kHorizontal, kHorizontal,
                     kVertical);
    CheckRadioButton(PortOutlineOf(style), kBox, kNoOutline);
}

void PortPsPg::EnableStyleControls(bool enable) {
    for (uint32_t id = kOnePin; id <= kVertical; ++id) {
        EnableItem(id, enable);
    }
    for (const uint32_t id : kPortOutlines) {
        EnableItem(id, enable);
    }
}

// Starts with edit and label disabled, and enables them only for a value that could be shown on an
// unconnected port. A value of -1, or one that cannot be converted, leaves the edit empty.
void PortPsPg::ShowLocation(uint32_t edit, uint32_t label, int32_t value, bool connected) {
    EditLimitText(edit, kPortLocationLength);
    EnableItem(edit, false);
    EnableItem(label, false);
    char text[kPortNumberTextSize] = {};
    const ConfigMgr* config = GetConfigMgr();
    if (value != -1 && config != nullptr &&
        UnitsToText(value, text, kPortNumberTextSize, config->m_nDisplayUnits, false)) {
        SetItemText(edit, text);
        if (!connected) {
            EnableItem(edit, true);
            EnableItem(label, true);
        }
    } else {
        SetItemText(edit, "");
    }
}

bool PortPsPg::OnInitPage() {
    PortPsht* sheet = Sheet();
    SchPort* prototype = sheet != nullptr ? sheet->GetPrototype() : nullptr;
    if (CurrentDesign == nullptr || GetConfigMgr() == nullptr || prototype == nullptr ||
        sheet->GetNetPage() == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Must come before the style is shown, since the mixed case below and RefreshPreview both use
    // preview_.
    if (!CreatePreview()) {
        return false;
    }
    sheet->MakeEllipsisLabel(kNetName);
    SetItemText(kNetName, NetName().c_str());

    const int32_t style = prototype->GetStyle();
    ShowStyle(style, prototype->GetPinLength());
    if (style == SchPort::kStyleMixed) {
        // Set here because RefreshPreview returns early for a mixed prototype and would leave the
        // preview in its initial style.
        preview_->SetStyle(SchPort::kStyleMixed);
        preview_->SetPinLength(SchPort::kShortPins);
    }

    const PortPin* first = prototype->FirstPin();
    const PortPin* second = prototype->SecondPin();
    // One connected pin is enough to keep the location disabled.
    const bool connected =
        (first != nullptr && first->IsConnected()) || (second != nullptr && second->IsConnected());
    ShowLocation(kX, kXLabel, prototype->GetLocation().x, connected);
    ShowLocation(kY, kYLabel, prototype->GetLocation().y, connected);

    CheckButton(kMirrored, prototype->GetFlipped() != 0);
    EnableItem(kMirrored, false);

    char angle[kPortNumberTextSize] = {};
    // A rotation of -1 is shown as an empty text.
    if (prototype->GetRotation() != -1 &&
        AngleToText(angle, prototype->GetRotation(), kPortNumberTextSize, true)) {
        SetItemText(kRotation, angle);
    } else {
        SetItemText(kRotation, "");
    }

    std::string styleName;
    const int32_t styleIndex = prototype->GetTextStyleIndex();
    // Checked before the cast to 16 bits: 65536 would otherwise become 0 and name a different
    // style.
    if (styleIndex >= 0 && styleIndex <= UINT16_MAX) {
        const StyleObj* textStyle =
            static_cast<const StyleObj*>(
                CurrentDesign->GetTextStyles().GetByIndex(static_cast<uint16_t>(styleIndex)));
        if (textStyle != nullptr) {
            styleName = ClipPortText(textStyle->GetNameString(), kPortStyleNameLength);
        }
    }
    SetItemText(kTextStyle, styleName.c_str());

    if (!editSelection_) {
        for (const uint32_t id : {kTextStyleButton, kX, kXLabel, kY, kYLabel}) {
            EnableItem(id, false);
        }
    }
    RefreshPreview();
    // Comes last because ShowStyle and ShowLocation may have enabled some of these inputs.
    LockForViewer();
    return true;
}

bool PortPsPg::OnLeavePage() {
    viewer_.reset();
    return true;
}

void PortPsPg::LockForViewer() {
    for (const uint32_t id : {kX, kY, kMirrored, kMixedStyle}) {
        EnableItem(id, false);
    }
    EnableStyleControls(false);
    EnableItem(kTextStyleButton, false);
    ShowItem(kTextStyleButton, false);
}

void PortPsPg::OpenTextStyleDialog() {
    if (RunCurTextDlgOnStyle(ClipPortText(GetItemText(kTextStyle), kPortStyleNameLength),
                             GetSheet()) == 1) {
        // Only a result of 1 from the text dialog leads to a refresh.
        RefreshPreview();
    }
}

bool PortPsPg::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    if (CurrentDesign == nullptr || Sheet() == nullptr || Sheet()->GetPrototype() == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // This command drops the viewer just as OnLeavePage does.
    if (id == 0 && code == 1) {
        viewer_.reset();
        return true;
    }
    // Reported as handled, but the page itself does nothing for them.
    if (id == plat::kIdOk || id == plat::kIdCancel) {
        return true;
    }
    if (id == kTextStyleButton) {
        OpenTextStyleDialog();
        return true;
    }
    if (id == kMixedStyle) {
        const int32_t state = IsButtonChecked(kMixedStyle);
        // The style controls can be used only while the mixed box is unchecked.
        EnableStyleControls(state == 0);
        // A checked box is handled here, because RefreshPreview does nothing for a mixed prototype
        // while the box is checked. Once it is unchecked, RefreshPreview reads the style from the
        // controls again.
        if (state == 1 && viewer_ != nullptr && preview_ != nullptr) {
            preview_->SetStyle(SchPort::kStyleMixed);
            preview_->SetPinLength(SchPort::kShortPins);
            viewer_->Redraw();
        }
        RefreshPreview();
        return true;
    }
    if (IsPortStyleControl(id)) {
        RefreshPreview();
        return true;
    }
    return false;
}
