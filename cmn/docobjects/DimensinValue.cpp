// The wording of a dimension's measured value (display units, precision, zero suppression,
// unit names, diameter and radius symbols) and the tolerance decoration beside it.
#define ZASSERT_SOURCE "cmn/Dimensin"
#include "cmn/docobjects/Dimensin.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "cmn/database/Design.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Room for one worded number with its terminator. FormatValue keeps two such buffers, one for each
// unit.
constexpr int32_t kNumberSize = 32;
constexpr uint32_t kSingleUnitStrings = 2275;  // 2275..2278: inch, mil, mm, cm
constexpr uint32_t kDualUnitStrings = 2279;    // 2279..2286
constexpr uint32_t kDualNoUnitsString = 2287;
constexpr uint32_t kDiameterSuffix = 2288;
constexpr uint32_t kRadiusPrefix = 2289;
constexpr char kDiameterSign = static_cast<char>(237);

// The formatter's unit codes (0 mil, 1 inch, 2 mm, 3 cm) of each display-units value: the
// first unit, then the second (-1 for single units).
constexpr int32_t kUnitCodes[12][2] = {{1, -1}, {0, -1}, {2, -1}, {3, -1}, {3, 1}, {3, 0},
                                       {1, 3},  {1, 2},  {0, 3},  {0, 2},  {2, 1}, {2, 0}};

// Copies the worded text, cut to the destination (a text that does not fit is reported).
void CopyCut(const std::string& text, char* dst, int32_t size) {
    // The size must be at least 1, because the last byte is kept for the terminator. A size of 8
    // keeps at most 7 characters.
    ZASSERT(text.size() < static_cast<size_t>(size));
    const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(dst, text.data(), n);
    dst[n] = '\0';
}

}  // namespace

// The number is edited in place, and its buffer needs room for at least two characters because of
// the "0" that may be put back. It works on the bare number, before unit names or symbols are
// added.
void Dimension::ApplyZeroSuppression(char* number) const {
    if (suppressLeadingZeros != 0) {
        StripLeadingZeros(number);
    }
    if (suppressTrailingZeros != 0) {
        StripTrailingZeros(number);
    }
    // Both suppressions take a zero apart completely; a datum's row 0 still shows it.
    if (number[0] == '\0' || std::strcmp(number, "-") == 0) {
        // A lone minus sign can remain from a negative value that rounds to zero, so it is
        // replaced too, and the result carries no sign.
        std::strcpy(number, "0");
    }
}

// The value is worded once for each unit, put into a resource format with the unit names, and then
// given its diameter or radius symbol. Tolerances use the same path with kindSymbols off, so they
// get no symbol. The destination is emptied early, so a later failure leaves an empty string.
bool Dimension::FormatValue(double value, char* dst, int32_t size, bool kindSymbols,
                            bool usePrecision) const {
    if (dst == nullptr || size < 1) {
        ZASSERT_FAILED();
        return false;
    }
    dst[0] = '\0';
    // The range check protects the index into kUnitCodes and the string numbers computed from
    // displayUnits.
    if (displayUnits < 0 || displayUnits > 11) {
        ZASSERT_FAILED();
        return false;
    }
    char numbers[2][kNumberSize] = {};
    // A display value of 6 selects the pair 1 and 3, inch then cm, and gives two numbers. A value
    // of 1 selects 0 and -1, mil alone, and gives one.
    const int32_t* units = kUnitCodes[displayUnits];
    const int32_t count = units[1] < 0 ? 1 : 2;
    for (int32_t i = 0; i < count; ++i) {
        if (!UnitsToTextEx(value, numbers[i], kNumberSize, units[i], false, precision,
                           usePrecision)) {
            return false;
        }
        ApplyZeroSuppression(numbers[i]);
    }
    std::string text;
    if (count == 1 && showUnits == 0) {
        text = numbers[0];
    } else {
        // Single units count from 0 and dual units from 4. Display value 2 loads string 2277, and
        // display value 6 with unit names loads 2279 + 2 = 2281.
        const uint32_t id = count == 1       ? kSingleUnitStrings + displayUnits
                            : showUnits != 0 ? kDualUnitStrings + (displayUnits - 4)
                                             : kDualNoUnitsString;
        const std::string format = LoadResString(id);
        const bool filled = count == 1
                                ? ReportFormat(text, format.c_str(), {numbers[0]})
                                : ReportFormat(text, format.c_str(), {numbers[0], numbers[1]});
        // If the format cannot be filled, the first number alone is used, so the dimension still
        // shows a measurement.
        if (!filled) {
            ZASSERT_FAILED();
            text = numbers[0];
        }
    }
    if (kindSymbols && dimensionKind == kDiameter) {
        // The style decides between the sign character and the worded suffix. With no design or no
        // style index it stays null, which allows the sign if the dimension asks for it.
        const TextStyle* style = nullptr;
        if (Design* design = CurrentDesign) {
            const int32_t index = TextStyleForNewText();
            if (index >= 0) {
                style = dynamic_cast<const TextStyle*>(
                    design->GetTextStyles().GetByIndex(static_cast<uint16_t>(index)));
            }
        }
        if (showDiameterSymbol != 0 && (style == nullptr || !style->IsTrueTypeShown())) {
            text.insert(text.begin(), kDiameterSign);
        } else {
            char suffix[kNumberSize] = {};
            if (!LoadStringToBuffer(kDiameterSuffix, suffix, kNumberSize)) {
                ZASSERT_FAILED();
            }
            text += suffix;
        }
    } else if (kindSymbols && dimensionKind == kRadius) {
        text = LoadResString(kRadiusPrefix) + text;
    }
    // The cut comes after the symbols are added, so the caller's size has to allow for them as
    // well as for the numbers.
    CopyCut(text, dst, size);
    return true;
}

// The style index is stored in the dimension first, because AddToleranceDecoration builds its
// figures with the same index and must match the value text.
bool Dimension::AddValueText(int32_t row, const char* value, const AppPoint& at, bool turned,
                             bool tolerance) {
    textStyleIndex = static_cast<int16_t>(TextStyleForNewText());
    auto* text = new (std::nothrow) MorvelText(textStyleIndex);
    if (text == nullptr) {
        return false;
    }
    text->SetPlacement(at, turned ? 900 : 0, 5, 0);
    text->SetText(value);
    // The bounds must be current before the text joins the row, since the tolerance decoration
    // takes its size and position from the row's bounds.
    text->UpdateBounds();
    if (!AddToTextRow(row, text)) {
        return false;
    }
    return !tolerance || AddToleranceDecoration(row);
}

// The value text must already be in the row: its height sets the size of the signs and its right
// edge their position. With tolerances switched off nothing is added and the call succeeds.
bool Dimension::AddToleranceDecoration(int32_t row) {
    if (showTolerance == 0) {
        return true;
    }
    const bool turned = textOrientation == kVertical;
    const AppRect actual = GetTextRowBounds(row);
    // The centre is fixed before any sign is added. The row grows afterwards, and a pivot taken
    // again would shift the later parts.
    const AppPoint t((int64_t{actual.left} + actual.right) / 2,
                     (int64_t{actual.bottom} + actual.top) / 2);
    // The figure is laid out upright and turned about the value text for turned text.
    auto local = [&](AppRect box) {
        // The text is turned by 900, and another 2700 completes the full circle of 3600. The box
        // thus comes back upright, and place applies the 900 again to the finished points.
        if (turned) {
            box.Rotate90(t, 2700);
        }
        return box;
    };
    auto place = [&](AppPoint p) {
        if (turned) {
            p.Rotate(900, t);
        }
        return p;
    };
    const AppRect b = local(actual);
    // The signs are half as wide as the text is high. For a box from 0 to 100, s is 50, and the
    // vertical stroke stands 25 to the right of x0.
    const int32_t s = (b.top - b.bottom) / 2;
    const int32_t gap = MilsToUnits(10);
    // The sums are made in 64 bits and then clamped, so text near the coordinate limit cannot wrap
    // round to the other side.
    const int32_t x0 = Clamp32(int64_t{b.right} + gap);
    const int32_t mid = Clamp32(int64_t{x0} + s / 2);
    const int32_t x1 = Clamp32(int64_t{x0} + s);
    auto stroke = [&](const AppPoint& a, const AppPoint& c) {
        Line* line = Line::LineFromPoints(place(a), place(c), lineWidth, Line::kPenContinuous);
        return line != nullptr && AddToTextRow(row, line);
    };
    auto value = [&](int32_t tolerance, int32_t centreY, int32_t left) {
        char worded[kValueSize] = {};
        // The absolute value is worded because the signs are drawn as strokes; a minus in the text
        // would repeat them.
        if (!FormatValue(std::abs(static_cast<double>(tolerance)), worded, kValueSize, false,
                         false)) {
            return false;
        }
        auto* text = new (std::nothrow) MorvelText(textStyleIndex);
        if (text == nullptr) {
            return false;
        }
        // The first placement at the origin serves only to measure the width. The text is then
        // centred so that its left edge is one gap past left: with left 200, gap 10 and width 60
        // the centre is 240.
        text->SetPlacement(AppPoint(0, 0), 0, 5, 0);
        text->SetText(worded);
        text->UpdateBounds();
        const int32_t width = text->GetBounds().right - text->GetBounds().left;
        const AppPoint anchor(Clamp32(int64_t{left} + gap + width / 2), centreY);
        text->SetPlacement(place(anchor), turned ? 900 : 0, 5, 0);
        text->UpdateBounds();
        return AddToTextRow(row, text);
    };
    const int32_t cy = (b.bottom + b.top) / 2;
    // Equal tolerances share one figure, with a plus at mid height and a minus on the bottom edge.
    // For a box from 0 to 100 the plus spans 25 to 75 vertically and the minus lies at 0.
    if (plusTolerance == minusTolerance) {
        if (!stroke({x0, cy}, {x1, cy}) ||
            !stroke({mid, Clamp32(int64_t{cy} - s / 2)}, {mid, Clamp32(int64_t{cy} + s / 2)}) ||
            !stroke({x0, b.bottom}, {x1, b.bottom})) {
            return false;
        }
        // The row is measured again so that the figure starts to the right of the signs just
        // added.
        const AppRect box = local(GetTextRowBounds(row));
        return value(plusTolerance, (box.bottom + box.top) / 2, box.right);
    }
    if (!stroke({x0, b.top}, {x1, b.top}) ||
        !stroke({mid, Clamp32(int64_t{b.top} - s / 2)}, {mid, Clamp32(int64_t{b.top} + s / 2)}) ||
        !stroke({x0, b.bottom}, {x1, b.bottom})) {
        return false;
    }
    // One measurement serves both values, so they start at the same left edge even if the first is
    // wider. The plus value is centred on the top edge of the box and the minus value on its
    // bottom edge.
    const AppRect box = local(GetTextRowBounds(row));
    const int32_t height = box.top - box.bottom;
    return value(plusTolerance, box.top, box.right) &&
           value(minusTolerance, Clamp32(int64_t{box.top} - height), box.right);
}
