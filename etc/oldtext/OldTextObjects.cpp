// The older text format's texts, attributes and lines, as any design holds them.
#include "etc/oldtext/OldTextObjects.h"

#include <cstdio>
#include <memory>
#include <string>

#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelLibUnits.h"

namespace {

// Creates texts, attributes and lines from the older format's numbers, finding or adding the text
// styles they need in the current design. Text and attribute creation share one path: get a style
// index, build the object, then place it by a packed code whose low four bits give the rotation
// and next four the justification. A style index of -1 stops creation with null. Objects returned
// belong to the caller, while a line is filled in place.
constexpr uint32_t kLargeAttributeStyle = 2893;
constexpr uint32_t kSmallAttributeStyle = 2894;
constexpr uint32_t kAttributeWithoutName = 5360;
constexpr size_t kMaxStyleName = 20;
constexpr int32_t kLargeShiftMils = 4;
constexpr int32_t kSmallShiftMils = 2;

// The style of the name in the current design, added with the sizes when it is not there yet.
int32_t FindOrAddStyle(const std::string& name, double heightMils, double strokeMils) {
    Design* design = CurrentDesign;
    if (design == nullptr || name.empty() || name.size() > kMaxStyleName) {
        return -1;
    }
    StyleMgr& styles = design->GetTextStyles();
    // A style found by name is reused as it is; the sizes passed in matter only when the style is
    // added.
    if (SetObj* found = styles.FindByName(name.c_str())) {
        return found->GetIndex();
    }
    if (!AddQualityTextStyle(styles, name.c_str(), name.c_str(), heightMils, strokeMils)) {
        return -1;
    }
    // Adding reports only success or failure, so the index is read by a second lookup.
    SetObj* added = styles.FindByName(name.c_str());
    return added != nullptr ? added->GetIndex() : -1;
}

// The anchor moved by the shift along the rotation: down at 0, right at 90, up at 180 and left
// at 270 degrees.
AppPoint Shifted(int32_t x, int32_t y, int32_t rotation, int32_t shiftMils) {
    const int32_t shift = MilsToUnits(shiftMils);
    switch (rotation) {
        case 900:
            return AppPoint(x + shift, y);
        case 1800:
            return AppPoint(x, y + shift);
        case 2700:
            return AppPoint(x - shift, y);
        default:
            return AppPoint(x, y - shift);
    }
}

void Place(MorvelText& text, int32_t x, int32_t y, int32_t code, int32_t shiftMils) {
    // The rotation is decoded first because it also sets the direction of the shift. The bounds
    // are updated last, once justification, location and rotation are all in place.
    const int32_t rotation = OldTextRotation(code);
    text.SetJustification(OldTextJustification(code), true);
    text.SetLocation(Shifted(x, y, rotation, shiftMils));
    text.SetRotation(rotation);
    text.UpdateBounds();
}

}  // namespace

// Swaps two 2-bit fields: bits 4 and 5 of the code become bits 2 and 3 of the result, and bits 6
// and 7 become bits 0 and 1. So 0x90 is 0x80 (2) plus 0x10 (4), giving 6. A code with both bits of
// either field set, such as 0x30 or 0xC0, gives 0.
int32_t OldTextJustification(int32_t code) {
    switch (code & 0xF0) {
        case 0x10:
            return 4;
        case 0x20:
            return 8;
        case 0x40:
            return 1;
        case 0x50:
            return 5;
        case 0x60:
            return 9;
        case 0x80:
            return 2;
        case 0x90:
            return 6;
        case 0xA0:
            return 10;
        default:
            return 0;
    }
}

// Angles are in tenths of a degree. Code 0x91 gives 900 here and justification 6 above; low values
// from 4 up count as unrotated.
int32_t OldTextRotation(int32_t code) {
    switch (code & 0x0F) {
        case 1:
            return 900;
        case 2:
            return 1800;
        case 3:
            return 2700;
        default:
            return 0;
    }
}

// The sizes form the name, so equal sizes share one style: 64 and 10 give "T:H64W10". The fixed
// letters take 4 of the 20 characters allowed, leaving 16 for both numbers.
int32_t MakeTextStyle(int32_t heightMils, int32_t widthMils) {
    char name[64];
    std::snprintf(name, sizeof name, "T:H%dW%d", heightMils, widthMils);
    return FindOrAddStyle(name, heightMils, widthMils);
}

// The names come from string resources; one that is empty or longer than 20 characters gives -1
// instead of a style.
int32_t MakeAttributeStyle(bool large) {
    return large ? FindOrAddStyle(LoadResString(kLargeAttributeStyle), 137, 14)
                 : FindOrAddStyle(LoadResString(kSmallAttributeStyle), 91, 9);
}

bool IsLargeAttributeType(int64_t type) {
    return type == 3 || type == 4 || type == 8 || type == 9 || type == 16 || type == 18;
}

MorvelText* CreateText(const char* text, int32_t sizeMils, int32_t strokeMils, int32_t x,
                       int32_t y, int32_t code) {
    // Multiplies before dividing to keep precision in whole numbers: size 42 gives 1344 / 21 = 64.
    // The shift passed to Place is then 64 * 7 / 32 = 14 mils, a third of the size before
    // rounding.
    const int32_t height = sizeMils * 32 / 21;
    const int32_t style = MakeTextStyle(height, strokeMils);
    if (text == nullptr || style < 0) {
        return nullptr;
    }
    auto object = std::make_unique<MorvelText>(style);
    if (!object->SetText(text)) {
        return nullptr;
    }
    Place(*object, x, y, code, height * 7 / 32);
    return object.release();
}

// A missing name is reported and refused, but a missing value becomes an empty string. If the name
// or value cannot be set, the unfinished attribute is freed on return.
Attr* CreateAttributeText(const char* name, const char* value, bool large, int32_t x, int32_t y,
                          int32_t code) {
    if (name == nullptr) {
        ErrorBox(kButtonsOk, kAttributeWithoutName);
        return nullptr;
    }
    const int32_t style = MakeAttributeStyle(large);
    if (style < 0) {
        return nullptr;
    }
    auto attr = std::make_unique<Attr>(style);
    if (!attr->AssignName(name) || !attr->SetValue(value != nullptr ? value : "")) {
        return nullptr;
    }
    Place(*attr, x, y, code, large ? kLargeShiftMils : kSmallShiftMils);
    return attr.release();
}

void CreateLine(Line& line, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t pen,
                int32_t wide) {
    // Width is 20 mils when wide is exactly 1, else 10. Pens other than 1 and 2 become 0, so pen 3
    // with wide 0 gives a 10 mil line with pen 0.
    line.SetCoords(x1, y1, x2, y2, MilsToUnits(wide == 1 ? 20 : 10), pen == 1 || pen == 2 ? pen : 0);
    line.UpdateBounds();
}
