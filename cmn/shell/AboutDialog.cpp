// The about box's texts and layout.
#include "cmn/shell/AboutDialog.h"

#include "cmn/shell/Environment.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/SplashCtrl.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

constexpr uint32_t kProductNameText = 1286;
constexpr uint32_t kVersionText = 1287;
constexpr uint32_t kProductNoteText = 1283;
constexpr uint32_t kTranslationLabel = 1555;
constexpr uint32_t kTranslationText = 1556;
constexpr uint32_t kTranslationExtra = 1557;
constexpr uint32_t kFurtherTexts[] = {2019, 1404, 1402, 2020};
constexpr uint32_t kVersionFormat = 2408;
constexpr uint32_t kEdition = 2402;
constexpr uint32_t kVersion = 2401;
constexpr uint32_t kTranslation = 19068;
constexpr int32_t kMarginUnits = 4;

}  // namespace

AboutDialog::AboutDialog() : ADialog(kTemplateId, nullptr) {}

// The picture control is swapped and the texts are set before Layout, which looks the controls up
// by id and moves whichever ones are there by then.
bool AboutDialog::OnInitControls() {
    if (plat::Control* picture = GetControl(kPicture)) {
        auto splash = std::make_unique<SplashCtrl>(picture->Kind(), kPicture, picture->Style());
        splash->SetBitmapId(kPictureBitmap);
        ReplaceControl(kPicture, std::move(splash));
    }
    // Without an environment the title, product name and note are left as they were; the version
    // line still comes from the resource strings.
    if (TheEnvironment == nullptr) {
        ZASSERT_FAILED();
    } else {
        SetText(TheEnvironment->GetProductName());
        SetItemText(kProductNameText, TheEnvironment->GetProductName());
        SetItemText(kProductNoteText, TheEnvironment->GetProductNote());
    }
    const std::string edition = LoadResString(kEdition);
    const std::string version = LoadResString(kVersion);
    const MessageArg args[] = {MessageArg(edition), MessageArg(version)};
    SetItemText(kVersionText, FormatMessage(LoadResString(kVersionFormat).c_str(), args));
    Layout();
    return true;
}

// The bottom edge is passed in and out, so calls stack controls in call order. With a gap of 6 and
// a bottom of 100, a control 20 high goes to 106 and leaves the bottom at 126. A missing control
// leaves the bottom alone and so takes up no gap.
void AboutDialog::PlaceBelow(uint32_t id, int32_t& bottom) const {
    plat::Control* control = GetControl(id);
    if (control == nullptr) {
        return;
    }
    const int32_t height = control->GetRect().Height();
    const int32_t top = bottom + gapY_;
    control->SetRect({marginX_, top, ClientRect().Width() - marginX_, top + height});
    bottom = top + height;
}

void AboutDialog::PlaceTranslation(int32_t& bottom) {
    char translation[256];
    // Without a translation string neither control is shown or moved, and the next text closes up
    // under the product note.
    if (!LoadStringToBuffer(kTranslation, translation, sizeof translation)) {
        return;
    }
    const int32_t top = bottom + gapY_;
    if (plat::Control* label = GetControl(kTranslationLabel)) {
        const plat::Rect r = label->GetRect();
        label->Show(plat::kShowNormal);
        // Label and text share one top edge, so the label does not advance the bottom; only the
        // text does.
        label->SetRect({r.left, top, r.right, top + r.Height()});
    }
    if (plat::Control* text = GetControl(kTranslationText)) {
        const plat::Rect r = text->GetRect();
        text->Show(plat::kShowNormal);
        text->SetText(translation);
        text->SetRect({r.left, top, ClientRect().Width() - marginX_, top + r.Height()});
        bottom = top + r.Height();
    }
    SetItemText(kTranslationExtra, "");
}

// The width has to be settled first, because the placing of the texts reads the client width; the
// height comes last, once the running bottom is known.
void AboutDialog::Layout() {
    // Dialogs here have no border: the client area is the whole window.
    marginX_ = Units().ToPixelsX(kMarginUnits);
    gapY_ = Units().ToPixelsY(kMarginUnits);
    int32_t bottom = 0;
    if (plat::Control* picture = GetControl(kPicture)) {
        const plat::Rect box = GetRect();
        const plat::Rect shown = picture->GetRect();
        // The picture keeps its place on the screen; the box fits around it.
        const int32_t left = box.left + shown.left - marginX_;
        // With the box at 100, the picture at 30 inside it and a margin of 6, the box moves to 124
        // and the picture to 6, still at 130 on the screen. A picture 200 wide makes the box 212
        // wide.
        SetRect({left, box.top, left + shown.Width() + 2 * marginX_, box.bottom});
        picture->SetRect({marginX_, marginX_, marginX_ + shown.Width(), marginX_ + shown.Height()});
        bottom = marginX_ + shown.Height();
    }
    for (uint32_t id : {kProductNameText, kVersionText, kProductNoteText}) {
        PlaceBelow(id, bottom);
    }
    PlaceTranslation(bottom);
    for (uint32_t id : kFurtherTexts) {
        PlaceBelow(id, bottom);
    }
    if (plat::Control* ok = GetControl(plat::kIdOk)) {
        const plat::Rect r = ok->GetRect();
        // Centred: a button 50 wide in a client area of 212 starts at 81.
        const int32_t left = (ClientRect().Width() - r.Width()) / 2;
        const int32_t top = bottom + gapY_;
        ok->SetRect({left, top, left + r.Width(), top + r.Height()});
        bottom = top + r.Height();
    }
    // Read again because fitting the width to the picture may have moved the box since.
    const plat::Rect box = GetRect();
    SetRect({box.left, box.top, box.right, box.top + bottom + gapY_});
}
