// The value forms the grammar's rules build.
#include "etc/ascii/AsciiValues.h"

#include <new>

#include "etc/ascii/AsciiLists.h"
#include "etc/ascii/TextImportState.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/BitArray.h"

int32_t TextFileUnit() {
    return TheTextImport().fileUnit;
}

AppPoint* MakeTextPoint(int32_t x, int32_t y) {
    AppPoint* point = new (std::nothrow) AppPoint(x, y);
    if (point == nullptr) {
        ReportTextOutOfMemory();
    }
    return point;
}

AppPoly* AppendTextPoint(AppPoly* points, AppPoint* point) {
    return points == nullptr ? NewPolyWithPoint(point) : AppendPointToPoly(points, point);
}

BitArray* AddTextLayer(BitArray* layers, int32_t layer) {
    std::unique_ptr<BitArray> owned(layers);
    if (layer < 0 || layer >= kTextLayerCount) {
        TextImportError(kTextLayerOutOfRange, layer);
        return nullptr;
    }
    if (owned == nullptr) {
        owned.reset(new (std::nothrow) BitArray(kTextLayerCount));
        if (owned == nullptr || !owned->Allocate()) {
            ReportTextOutOfMemory();
            return nullptr;
        }
    }
    owned->Set(layer);
    return owned.release();
}

TextStringList* TextStringListOf(std::string* text) {
    return ValueListOf(text);
}

TextStringList* AppendToTextStringList(TextStringList* list, std::string* text) {
    return AppendToValueList(list, text);
}

void CheckTextInstanceName(const std::string& name) {
    if (!IsValidName(kNameDesignator, name.c_str())) {
        TextImportWarning(kTextBadInstanceName, name.c_str());
    }
}

uint32_t TextColour(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        i += 2;
    }
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') {
            digit = (c | 0x20) - 'a' + 10;
        } else {
            break;
        }
        if (value <= UINT32_MAX) {
            value = value * 16 + static_cast<uint64_t>(digit);
        }
    }
    if (value > UINT32_MAX) {
        TextImportWarning(kTextHexTooLarge);
        return UINT32_MAX;
    }
    return static_cast<uint32_t>(value);
}
