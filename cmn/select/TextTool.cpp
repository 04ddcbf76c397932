// The text tool's preview, and placing the text a replaced tool's dialog still holds.
#define ZASSERT_SOURCE "cmn/TextTool"

#include "cmn/select/TextTool.h"

#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/database/StyleObj.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/APort.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"

namespace {

// Shows the text about to be placed as an exclusive-or drawing on the current port, where a second
// identical drawing erases the first. ShowPreview loads the values from the text dialog, or from
// defaults without one, and draws; HidePreview draws the same values again. The values must
// therefore stay unchanged while the preview is shown. Two further methods serve every tool with a
// text dialog and turn its pending text into a placement.
constexpr uint32_t kDefaultText = 25050;
// White flips every colour bit: 0x123456 becomes 0xEDCBA9, and a second drawing gives 0x123456
// again.
constexpr plat::Colour kPreviewColour = 0xFFFFFF;
constexpr int32_t kDefaultRotation = 0;

int32_t gLastJustification = 0;

// The text dialog a tool works with: the text tool's, or a tool dialog that is one.
TextDialog* TextDialogOf(const Tool& tool) {
    // A text tool keeps its dialog in a field of its own, so it is asked before the general tool
    // dialog.
    if (const auto* text = dynamic_cast<const TextTool*>(&tool)) {
        return text->GetTextDialog();
    }
    return dynamic_cast<TextDialog*>(tool.GetDialog());
}

}  // namespace

TextTool::TextTool() {
    kind = kTextKind;
}

TextTool::~TextTool() {
    // The dialog is not owned and can outlive the tool, so it has to forget its owner here.
    if (textDialog_ != nullptr) {
        textDialog_->DetachOwner();
    }
}

void TextTool::OnTextDialogGone(TextDialog* gone) {
    // A late notice from a dialog already replaced must not clear the newer one.
    if (gone == textDialog_) {
        textDialog_ = nullptr;
    }
}

int32_t TextTool::LastJustification() {
    return gLastJustification;
}

void TextTool::SetLastJustification(int32_t code) {
    gLastJustification = code;
}

void TextTool::XorDraw() {
    APort* port = CurrentPort;
    const int32_t rop = port->rop;
    port->SetRop(APort::kRopXor);
    preview_.Draw(1, static_cast<int32_t>(kPreviewColour));
    port->SetRop(rop);
}

bool TextTool::ShowPreview(bool withLocation) {
    if (previewShown_ != 0) {
        return true;
    }
    APort* port = CurrentPort;
    ZASSERT(port != nullptr);
    // A failed start leaves the shown flag at 0, so a later call can try again.
    if (port == nullptr || !port->BeginDraw()) {
        return false;
    }
    if (textDialog_ != nullptr) {
        LoadFromDialog(withLocation);
    } else {
        LoadDefaults();
    }
    XorDraw();
    preview_.UpdateBounds();
    port->EndDraw();
    previewShown_ = 1;
    return true;
}

bool TextTool::HidePreview() {
    if (previewShown_ == 0) {
        return true;
    }
    APort* port = CurrentPort;
    ZASSERT(port != nullptr);
    if (port == nullptr || !port->BeginDraw()) {
        return false;
    }
    // Nothing is reloaded here: the erasing pass must match what was drawn.
    XorDraw();
    port->EndDraw();
    previewShown_ = 0;
    return true;
}

void TextTool::LoadFromDialog(bool withLocation) {
    if (textDialog_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (withLocation) {
        preview_.SetLocation(textDialog_->Preview().GetLocation());
    }
    preview_.SetStyleIndex(textDialog_->GetStyleChoice());
    preview_.SetJustification(textDialog_->GetJustificationChoice(), false);
    const int32_t flipped = textDialog_->GetFlippedChoice();
    // The choice -1 is mapped to 2, since the cast alone would turn it into 255.
    preview_.SetFlipped(flipped == -1 ? 2 : static_cast<uint8_t>(flipped));
    preview_.SetRotation(textDialog_->rotation);
    preview_.SetLayer(textDialog_->layer);
}

void TextTool::LoadDefaults() {
    Design* design = CurrentDesign;
    if (design == nullptr || design->layerMgr == nullptr || GetConfigMgr() == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    preview_.SetText(LoadResString(kDefaultText).c_str());
    const StyleObj* style = design->GetTextStyles().GetCurrent();
    preview_.SetStyleIndex(style != nullptr ? style->GetIndex() : 0);
    // The value -1 leaves the preview's justification as it is.
    if (gLastJustification != -1) {
        preview_.SetJustification(gLastJustification, true);
    }
    preview_.SetRotation(kDefaultRotation);
    const int32_t layer = design->layerMgr->GetCurrentLayerNumber();
    ZASSERT(design->layerMgr->GetLayer(layer) != nullptr);
    preview_.SetLayer(static_cast<int16_t>(layer));
}

bool Tool::HasPendingText() const {
    const TextDialog* textDialog = TextDialogOf(*this);
    return textDialog != nullptr && !textDialog->IsStringEmpty();
}

void Tool::PlaceFromDialog() {
    TextDialog* textDialog = TextDialogOf(*this);
    if (textDialog == nullptr || !textDialog->PlaceText()) {
        return;
    }
    ZASSERT(TheViewMgr != nullptr);
    // No mouse event lies behind this release: the state is set by hand first, and the point is a
    // plain (0, 0).
    state = 1;
    OnLButtonUp(AppPoint(0, 0), true);
}
