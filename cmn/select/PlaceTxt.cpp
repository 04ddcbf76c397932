// The text dialog's values applied to the text it places.
#define ZASSERT_SOURCE "cmn/PlaceTxt"

#include "cmn/database/Design.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/database/StyleObj.h"
#include "cmn/select/TextTool.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/text/TextDlg.h"
#include "cmn/view/Tool.h"
#include "gen/Assert.h"

namespace {

constexpr uint32_t kStyleList = 1913;
constexpr uint32_t kFlipped = 1920;
constexpr uint32_t kEmptyTextMessage = 5032;

// The justification of each button from 1903 to 1911.
constexpr int32_t kButtonCodes[9] = {8, 4, 0, 9, 5, 1, 10, 6, 2};
constexpr uint32_t kFirstButton = 1903;

}  // namespace

int32_t TextDialog::GetStyleChoice() const {
    const std::string name = ComboGetCurSelText(kStyleList);
    Design* design = CurrentDesign;
    if (!name.empty() && design != nullptr) {
        if (const StyleObj* style = design->GetTextStyles().FindByNameNoCase(name.c_str())) {
            return style->GetIndex();
        }
    }
    return preview_.GetStyleIndex();
}

int32_t TextDialog::GetJustificationChoice() const {
    for (uint32_t i = 0; i < 9; ++i) {
        if (IsButtonChecked(kFirstButton + i) == 1) {
            return kButtonCodes[i];
        }
    }
    return -1;
}

int32_t TextDialog::GetFlippedChoice() const {
    const int32_t state = IsButtonChecked(kFlipped);
    return state == 2 ? -1 : state;
}

bool TextDialog::PlaceText() {
    Tool* tool = dynamic_cast<Tool*>(owner_);
    if (text_ == nullptr || tool == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const bool adding = mode_ == kModePlace;
    std::string text = GetItemText(kString).substr(0, kMaxString);
    if (adding && text.empty()) {
        return false;
    }
    if (view_ != CurrentView) {
        return false;
    }
    const std::string styleName = ComboGetCurSelText(kStyleList);
    Design* design = CurrentDesign;
    if (!styleName.empty() && design != nullptr) {
        StyleMgr& styles = design->GetTextStyles();
        if (const StyleObj* style = styles.FindByNameNoCase(styleName.c_str())) {
            text_->SetStyleIndex(style->GetIndex());
            if (adding) {
                styles.SetCurrentByIndex(static_cast<int16_t>(style->GetIndex()));
            }
        }
    }
    text_->SetLocation(preview_.GetLocation());
    text_->SetRotation(rotation);
    const int32_t flippedNow = (text_->GetFlipped() & 3) == 2 ? -1 : (text_->GetFlipped() & 1);
    if (GetFlippedChoice() != flippedNow) {
        text_->Flip(nullptr, 0);
    }
    const int32_t code = GetJustificationChoice();
    if (code != -1) {
        text_->SetJustification(code, false);
    } else if (text_->GetJustification() != MorvelText::kNoJustification) {
        ZASSERT_FAILED();
        return false;
    }
    text = GetItemText(kString).substr(0, kMaxString);
    if (text.empty()) {
        if (adding) {
            ErrorBox(kButtonsOk, kEmptyTextMessage, this);
            FocusItem(kString);
            return false;
        }
    } else {
        text_->SetText(text.c_str());
    }
    text_->UpdateBounds();
    if (adding && text_->GetJustification() != MorvelText::kNoJustification) {
        TextTool::SetLastJustification(text_->GetJustification());
    }
    tool->SetState(8);
    // The end of the placing step: the marker goes and the dialog's text is emptied.
    rubber_.reset();
    preview_.SetText("");
    SetItemText(kString, "");
    return view_ == CurrentView;
}
