// The texts of an attribute the older database import makes.
#include "Pcb/import/PcbMdAttrText.h"

#include <charconv>
#include <cstdio>

#include "cmn/attributes/Attr.h"

bool SetAttrNameAndValue(Attr& attr, const char* name, const char* value) {
    // A text without a style keeps its bounds: the style goes back once both texts are in.
    const int32_t style = attr.GetStyleIndex();
    attr.SetStyleIndex(MorvelText::kNoStyle);
    const bool set = attr.SetName(name) && attr.SetValue(value);
    attr.SetStyleIndex(style);
    return set;
}

void WriteWholeNumber(double value, char* buffer, size_t size) {
    if (size == 0) {
        return;
    }
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + size - 1, value, std::chars_format::fixed, 0);
    if (written.ec == std::errc()) {
        *written.ptr = '\0';
    } else {
        std::snprintf(buffer, size, "%.0lf", value);
    }
}
