// Feeds arbitrary bytes to the stroke font file loader and walks what it accepted.
#include <cstddef>
#include <cstdint>

#include "cmn/text/FontData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StrokeFontData font;
    if (!font.LoadBytes(data, size)) {
        return 0;
    }
    int32_t sum = 0;
    for (int32_t code = 0; code < StrokeFontData::kCodes; ++code) {
        int32_t count = 0;
        if (const StrokeOp* ops = font.GetOps(code, count)) {
            for (int32_t i = 0; i < count; ++i) {
                sum += ops[i].x + ops[i].y + ops[i].op;
            }
        }
        if (font.InRange(code)) {
            sum += font.Width(code);
        }
    }
    return sum == 0x7FFFFFFF ? 1 : 0;
}
