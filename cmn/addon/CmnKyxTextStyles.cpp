// The text styles of the design: read, added as copies of another, deleted when unused, and
// modified. A modification is applied to a copy first, so that a refused value changes
// nothing.
#define ZASSERT_SOURCE "cmn/CmnKyxTobj"
#include "cmn/addon/CmnKyxTopicObj.h"

#include <memory>
#include <new>

#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxParameters.h"
#include "cmn/addon/KyxRecords.h"
#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/MorvFont.h"
#include "cmn/text/TTfont.h"
#include "cmn/text/TxtStyle.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Stroke and TrueType heights and widths: 1 mil to 1 inch.
constexpr int32_t kSmallestSize = 2540;
// Both limits count in units of which 2540 make one mil, so a height of 100 mil arrives as 254000
// and passes.
constexpr int32_t kLargestSize = 2540000;

// Both ends belong to the range: 2540 and 2540000 pass, 2539 and 2540001 do not. Zero and negative
// sizes fail at the lower bound.
bool InSizeRange(int32_t value) {
    return value >= kSmallestSize && value <= kLargestSize;
}

// Null when no design is current. FindTextStyle turns that into an error code, so an operation
// that got kDone from it may dereference this result without a test of its own.
StyleMgr* CurrentTextStyles() {
    Design* design = CurrentDesign;
    return design != nullptr ? &design->GetTextStyles() : nullptr;
}

// 0 with the style of the index, or 32124 for a negative index, 32141 for none.
int32_t FindTextStyle(int32_t index, TextStyle** style) {
    *style = nullptr;
    // Tested apart from the upper bound because a negative index has a code of its own.
    if (index < 0) {
        return Kyx::kNegativeStyleIndex;
    }
    StyleMgr* styles = CurrentTextStyles();
    // The manager takes a 16-bit index. Without the upper bound the cast below would wrap, and a
    // request for 65536 would find style 0.
    if (styles == nullptr || index > 0xFFFF) {
        return Kyx::kNotFound;
    }
    *style = dynamic_cast<TextStyle*>(styles->GetByIndex(static_cast<uint16_t>(index)));
    // The cast gives null both for an index that holds nothing and for a style object of another
    // kind, so the two answer alike.
    return *style != nullptr ? Kyx::kDone : Kyx::kNotFound;
}

// A style counts as default by its position or by its name, so one with a default name is
// protected at any index. Deleting and modifying both ask this first.
bool IsDefaultStyle(const TextStyle& style) {
    return style.GetIndex() == 0 || TextStyle::IsDefaultName(style.GetNameText());
}

}  // namespace

// Answers the record of one style. The record joins the answer only when it was filled without
// error, so a failing call leaves the answer block as it was.
int32_t CmnKyxTopicObj::GetTextStyle(const ParameterBlock& arguments, ParameterBlock& answer) {
    int32_t index = 0;
    if (KyxReadInt(arguments, Kyx::kTextStyleIndex, &index) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    TextStyle* style = nullptr;
    if (const int32_t code = FindTextStyle(index, &style); code != Kyx::kDone) {
        return code;
    }
    std::vector<uint8_t> record = KyxNewRecord(KyxLayout(KyxRecord::TextStyle));
    const int32_t code = FillTextStyleRecord(style, record);
    if (code == Kyx::kDone) {
        KyxAddRecord(answer, Kyx::kTextStyleRecord, record);
    }
    return code;
}

// Builds the new style as a copy of the one the index names. Of the request record only the name
// is used; fonts, sizes and flags come from the source style, and a client changes them afterwards
// with ModifyTextStyle.
int32_t CmnKyxTopicObj::AddTextStyle(const ParameterBlock& arguments, ParameterBlock& answer) {
    int32_t index = 0;
    const KyxRecordLayout& layout = KyxLayout(KyxRecord::TextStyle);
    std::vector<uint8_t> request = KyxNewRecord(layout);
    if (KyxReadInt(arguments, Kyx::kTextStyleIndex, &index) != Kyx::kDone ||
        KyxReadRecord(arguments, Kyx::kTextStyleRecord, request) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    TextStyle* source = nullptr;
    if (const int32_t code = FindTextStyle(index, &source); code != Kyx::kDone) {
        return code;
    }
    // FindTextStyle has succeeded, so a current design and its style manager exist here.
    StyleMgr& styles = *CurrentTextStyles();
    const std::string name = KyxStyleName(KyxGetText(request, layout, "name"));
    // The copy is created under a free index, since the source keeps its own. The nothrow form
    // makes a failed allocation come back as null, which is answered as a code instead of an
    // exception.
    std::unique_ptr<TextStyle> copy(new (std::nothrow)
                                        TextStyle(static_cast<int16_t>(styles.FindFreeIndex())));
    if (copy == nullptr) {
        return Kyx::kNoMemory;
    }
    // The name is set after the copying, so that the requested name is the one that stands. On
    // failure the unique_ptr frees the copy, and the manager has not seen it yet.
    if (!source->CopyTo(*copy) || !copy->SetName(name.c_str())) {
        return Kyx::kNotSupported;
    }
    // The manager holds the style from here on, or an equal one of the same name in its
    // place (it then deleted this one).
    StyleObj* added = copy.release();
    if (!styles.AddStyle(added)) {
        // The unique_ptr has already let go, so a style the manager refused has to be freed by
        // hand.
        delete added;
        return Kyx::kNotSupported;
    }
    std::vector<uint8_t> record = KyxNewRecord(layout);
    const int32_t code = FillTextStyleRecord(static_cast<TextStyle*>(added), record);
    KyxAddRecord(answer, Kyx::kTextStyleRecord, record);
    return code;
}

// Removes a style that is neither a default one nor in use; both of those answer kNotSupported and
// leave the manager untouched.
int32_t CmnKyxTopicObj::DeleteTextStyle(const ParameterBlock& arguments, ParameterBlock&) {
    int32_t index = 0;
    if (KyxReadInt(arguments, Kyx::kTextStyleIndex, &index) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    TextStyle* style = nullptr;
    if (const int32_t code = FindTextStyle(index, &style); code != Kyx::kDone) {
        return code;
    }
    if (IsDefaultStyle(*style) || style->IsInUse()) {
        return Kyx::kNotSupported;
    }
    StyleMgr& styles = *CurrentTextStyles();
    // Read before the removal, while the current index still refers to the style being deleted.
    const bool wasCurrent = styles.GetCurrentIndex() == index;
    // RemoveAt hands the style back and the deletion happens here.
    delete styles.RemoveAt(static_cast<uint16_t>(index));
    if (wasCurrent) {
        // Falls back to style 0, which IsDefaultStyle keeps from ever being deleted by this
        // operation.
        styles.SetCurrentByIndex(0);
    }
    return Kyx::kDone;
}

// Runs in three stages: the record is applied to a copy, the design's style is renamed if the name
// differs, then the copy's values are taken over. The style to change is named by the record
// itself, not by a separate index parameter.
int32_t CmnKyxTopicObj::ModifyTextStyle(const ParameterBlock& arguments, ParameterBlock& answer) {
    const KyxRecordLayout& layout = KyxLayout(KyxRecord::TextStyle);
    std::vector<uint8_t> request = KyxNewRecord(layout);
    if (KyxReadRecord(arguments, Kyx::kTextStyleRecord, request) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    TextStyle* style = nullptr;
    const int32_t index = KyxGetInt(request, layout, "style index");
    // A negative index answers kNotFound here, whereas GetTextStyle, AddTextStyle and
    // DeleteTextStyle pass on FindTextStyle's separate code for it.
    if (index < 0 || FindTextStyle(index, &style) != Kyx::kDone) {
        return Kyx::kNotFound;
    }
    if (IsDefaultStyle(*style)) {
        return Kyx::kNotSupported;
    }
    // The copy carries the index of the original, so the duplicate-name check in
    // ApplyTextStyleRecord does not take the original for a rival.
    std::unique_ptr<TextStyle> copy(new (std::nothrow) TextStyle(style->GetIndex()));
    if (copy == nullptr || !style->CopyTo(*copy)) {
        return Kyx::kNoMemory;
    }
    bool changed = false;
    int32_t code = ApplyTextStyleRecord(copy.get(), request, &changed);
    if (code == Kyx::kDone && changed) {
        // Renamed through the manager first, which files its styles by name.
        StyleMgr& styles = *CurrentTextStyles();
        // Held as a string of its own because the renaming changes the style's text, and the old
        // name is needed to undo it.
        const std::string oldName = style->GetNameString();
        if (oldName != copy->GetNameString() &&
            !styles.RenameStyle(oldName.c_str(), copy->GetNameText())) {
            code = Kyx::kStyleRefused;
        } else if (!style->ModifyFrom(*copy)) {
            // Refused by a user of the style: it keeps its old name too.
            if (oldName != style->GetNameString()) {
                styles.RenameStyle(style->GetNameText(), oldName.c_str());
            }
            code = Kyx::kNotSupported;
        }
    }
    // The record is filled from the design's style, not the copy. After a refusal the client
    // therefore reads back the values still in force, along with the error code.
    std::vector<uint8_t> record = KyxNewRecord(layout);
    FillTextStyleRecord(style, record);
    KyxAddRecord(answer, Kyx::kTextStyleRecord, record);
    return code;
}

// Works through name, stroke font, TrueType height and flags in turn and stops at the first
// refusal. Values applied before that stay in the style, which is why the caller must pass a copy
// and drop it on any code but kDone.
int32_t CmnKyxTopicObj::ApplyTextStyleRecord(TextStyle* style, std::span<const uint8_t> record,
                                             bool* changed) {
    const KyxRecordLayout& layout = KyxLayout(KyxRecord::TextStyle);
    *changed = false;
    const std::string name = KyxStyleName(KyxGetText(record, layout, "name"));
    // Letter case is ignored: a record naming "NOTES" for the style "Notes" leaves the name as it
    // is and does not count as a change.
    if (StrCompareNoCase(name.c_str(), style->GetNameText()) != 0) {
        StyleMgr* styles = CurrentTextStyles();
        StyleObj* other = styles != nullptr ? styles->FindByNameNoCase(name.c_str()) : nullptr;
        // Finding the style's own index under that name is no conflict.
        if (other != nullptr && other->GetIndex() != style->GetIndex()) {
            return Kyx::kStyleRefused;
        }
        if (!style->SetName(name.c_str())) {
            ZASSERT_FAILED();
            return Kyx::kStyleRefused;
        }
        *changed = true;
    }
    MorvelFont* stroke = style->GetStrokeFont();
    if (stroke == nullptr) {
        return Kyx::kMissingParameter;
    }
    const int32_t height = KyxGetInt(record, layout, "stroke height");
    // Only a height that differs is checked against the range. A style already holding 2000 can be
    // sent back with 2000, but changing it from 2540 to 2000 is refused.
    if (height != stroke->height) {
        if (!InSizeRange(height)) {
            return Kyx::kStyleRefused;
        }
        stroke->height = height;
        *changed = true;
    }
    const int32_t width = KyxGetInt(record, layout, "stroke width");
    if (width != stroke->GetStrokeWidth()) {
        if (!InSizeRange(width)) {
            return Kyx::kStyleRefused;
        }
        stroke->SetStrokeWidth(width);
        *changed = true;
    }
    // A style without a TrueType font skips the height altogether, so whatever the record holds
    // there is neither checked nor applied.
    if (TTFont* trueType = style->GetTrueTypeFont()) {
        const int32_t trueTypeHeight = KyxGetInt(record, layout, "truetype height");
        if (trueTypeHeight != trueType->height) {
            if (!InSizeRange(trueTypeHeight)) {
                return Kyx::kStyleRefused;
            }
            trueType->SetHeight(trueTypeHeight);
            *changed = true;
        }
    }
    const bool uses = KyxGetInt(record, layout, "uses truetype") != 0;
    const bool shown = KyxGetInt(record, layout, "second display flag") != 0;
    if (uses != style->IsTrueTypeAllowed() || shown != style->IsTrueTypeShown()) {
        // Set makes the Arial font of 125 mil that a style turned to TrueType without one takes.
        const std::string ownName = style->GetNameString();
        const char* second = style->GetSecondNameText();
        // Both names are copied before Set, which would otherwise be handed text belonging to the
        // style it is rewriting. A missing second name is still passed as null, not as an empty
        // string.
        const std::string ownSecond = second != nullptr ? second : "";
        if (!style->Set(ownName.c_str(), second != nullptr ? ownSecond.c_str() : nullptr, stroke,
                        style->GetTrueTypeFont(), uses, shown)) {
            return Kyx::kMissingParameter;
        }
        *changed = true;
    }
    return Kyx::kDone;
}
