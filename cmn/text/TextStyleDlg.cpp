// The text style dialog: the copy of the style, its two fonts and which controls stay
// usable.
#define ZASSERT_SOURCE "cmn/TxtStyle"
#include "cmn/text/TextStyleDlg.h"

#include <string>

#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/FontFndr.h"
#include "cmn/text/MorvFont.h"
#include "cmn/text/TTfont.h"
#include "cmn/text/TxtStyle.h"
#include "gen/Assert.h"

namespace {

// Shows one text style through a private copy, so that nothing done in the dialog reaches the
// caller's style. OnInitControls makes the copy, fills the stroke and TrueType controls from it,
// lets EnableParts set their state by the style's name and switches, and then locks the editable
// ones. The Show methods and EnableParts read the copy without testing it, so they may run only
// once it exists. OK and Cancel both drop it and close.
constexpr uint32_t kNormalWeightText = 8401;
constexpr uint32_t kBoldWeightText = 8402;

// The labels and controls of the TrueType part and of the switches.
constexpr uint32_t kTrueTypePart[] = {1586, 1591, 1399, 1592, 1401, 1593,
                                      1081, 1201, 1585, 1274, 1275};

std::string WeightText(int32_t weight) {
    // Only 400 and 700 have a word in the resources; another weight is shown as its number, so 600
    // gives "600".
    if (weight == 400) {
        return LoadResString(kNormalWeightText);
    }
    if (weight == 700) {
        return LoadResString(kBoldWeightText);
    }
    return std::to_string(weight);
}

}  // namespace

TextStyleDlg::TextStyleDlg(TextStyle* style, plat::Window* parent)
    : ADialog(kTemplateId, parent), style_(style) {
    ZASSERT(style != nullptr && style->GetKind() == ObjKind::kTextStyle);
}

// Defined here because the header only declares TextStyle, and deleting the copy needs the
// complete type.
TextStyleDlg::~TextStyleDlg() = default;

bool TextStyleDlg::OnInitControls() {
    if (style_ != nullptr) {
        copy_ = std::make_unique<TextStyle>(style_->GetIndex());
        if (!style_->CopyTo(*copy_)) {
            ZASSERT_FAILED();
            copy_.reset();
        }
    }
    // Without a style, or when copying failed, the dialog still opens, with its controls unfilled
    // but locked.
    if (copy_) {
        SetItemText(kName, copy_->GetNameString().c_str());
        const bool hasTrueType = copy_->GetTrueTypeFont() != nullptr;
        CheckButton(kTrueTypeAllowed, hasTrueType && copy_->IsTrueTypeAllowed());
        CheckRadioButton(hasTrueType && copy_->IsTrueTypeShown() ? kTrueTypeShown : kStrokeShown,
                         kStrokeShown, kTrueTypeShown);
        ShowStrokeFont();
        if (hasTrueType) {
            ShowTrueTypeFont();
        }
        // Must run before the locking below. For a style that is not a default one it enables the
        // stroke face box and, with TrueType allowed, the font button and both radio buttons,
        // which the loops then disable again.
        EnableParts();
    }
    // Whatever the style, the dialog only shows it.
    for (const uint32_t id : {kStrokeHeight, kStrokeWidth, kTrueTypeHeight}) {
        EditSetReadOnly(id, true);
    }
    for (const uint32_t id : {kStrokeShown, kTrueTypeShown, kTrueTypeAllowed, kTrueTypeItalic,
                              kStrokeFace, kTrueTypeFontButton}) {
        EnableItem(id, false);
    }
    ShowCloseButtonOnly();
    return true;
}

void TextStyleDlg::ShowStrokeFont() {
    const MorvelFont* stroke = copy_->GetStrokeFont();
    // The stroke slot can hold a font of another kind; the stroke controls then stay unfilled.
    if (stroke == nullptr || stroke->kind != MorvelFont::kKindStroke) {
        ZASSERT_FAILED();
        return;
    }
    SetItemText(kStrokeHeight, DialogLengthText(stroke->height, true).c_str());
    SetItemText(kStrokeWidth, DialogLengthText(stroke->GetStrokeWidth(), true).c_str());
    ComboReset(kStrokeFace);
    if (FontFinder* finder = GetEnvFontFinder()) {
        FontFinder::Entry entry;
        for (bool more = finder->FirstFont(entry); more; more = finder->NextFont(entry)) {
            if (entry.kind == MorvelFont::kKindStroke && entry.one == 1) {
                ComboAddString(kStrokeFace, entry.name, nullptr);
            }
        }
    }
    char face[MorvelFont::kFaceSize + 1] = {};
    stroke->GetName(face, sizeof face);
    // Works only after the box has been filled; without a font finder there is no entry to select.
    ComboSelectExact(kStrokeFace, -1, face, nullptr);
}

void TextStyleDlg::ShowTrueTypeFont() {
    const TTFont* trueType = copy_->GetTrueTypeFont();
    SetItemText(kTrueTypeFace, trueType->Face());
    SetItemText(kTrueTypeWeight, WeightText(trueType->weight).c_str());
    CheckButton(kTrueTypeItalic, trueType->italic != 0);
    SetItemText(kTrueTypeHeight, DialogLengthText(trueType->height, true).c_str());
}

void TextStyleDlg::EnableParts() {
    // A default style returns early, so the labels of the TrueType part keep the state the
    // template gave them.
    if (TextStyle::IsDefaultName(copy_->GetNameString().c_str())) {
        for (const uint32_t id : {kStrokeHeight, kStrokeWidth, kTrueTypeHeight}) {
            EditSetReadOnly(id, true);
        }
        for (const uint32_t id :
             {kStrokeFace, kTrueTypeAllowed, kTrueTypeItalic, kTrueTypeFontButton}) {
            EnableItem(id, false);
        }
        return;
    }
    for (const uint32_t id : {kStrokeHeight, kStrokeWidth, kStrokeFace}) {
        EnableItem(id, true);
    }
    for (const uint32_t id : kTrueTypePart) {
        EnableItem(id, copy_->IsTrueTypeAllowed());
    }
}

bool TextStyleDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id == plat::kIdOk || id == plat::kIdCancel) {
        // Both buttons end with 0, so the caller cannot tell them apart and has no change to
        // apply.
        copy_.reset();
        EndModal(0);
    }
    return true;
}
