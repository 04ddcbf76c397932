// The dim percentage typed on a design manager's button bar.
#include "cmn/designmgr/DimPercent.h"

#include "cmn/shell/ErrorBx.h"

// Turns typed text into a whole percentage, with -1 as the mark for bad input that ReadDimPercent
// changes into an error box and an empty result.
int32_t ParseDimPercent(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return 0;
    }
    const size_t last = text.find_last_not_of(" \t");
    int32_t value = 0;
    for (size_t i = first; i <= last; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
        // Checking after each digit keeps value at 1009 or less, so a long run of digits cannot
        // overflow.
        if (value > 100) {
            return -1;
        }
    }
    return value;
}

std::optional<int32_t> ReadDimPercent(const std::string& text, uint32_t badMessageId) {
    const int32_t value = ParseDimPercent(text);
    if (value < 0) {
        ::ErrorBox(kButtonsOk, badMessageId);
        return std::nullopt;
    }
    return value;
}
