// The Gerber settings checks of a text design file.
#include "Pcb/ascii/TextGerberChecks.h"

#include <memory>
#include <vector>

#include "etc/ascii/TextImportState.h"

// AddTextAperture asks this first, before it tests the D code or builds the shape. Other shapes
// pass with or without a polygon.
bool CheckTextAperture(int32_t shape, bool hasPolygon, int32_t dCode) {
    if (shape == kTextPolygonAperture && !hasPolygon) {
        TextImportError(kTextApertureRefused, dCode);
        return false;
    }
    return true;
}

bool JoinTextMnemonic(std::initializer_list<std::string*> strings, std::string** joined) {
    std::vector<std::unique_ptr<std::string>> owned;
    // All strings are owned before any is checked, so a refusal frees the later ones too.
    for (std::string* text : strings) {
        owned.emplace_back(text);
    }
    *joined = nullptr;
    auto result = std::make_unique<std::string>();
    bool any = false;
    for (const auto& text : owned) {
        if (text == nullptr) {
            continue;
        }
        if (text->size() >= kTextMnemonicLimit) {
            TextImportError(kTextMnemonicTooLong, static_cast<int32_t>(kTextMnemonicLimit));
            return false;
        }
        // An empty string still counts as a line, so "" and "A" give a line feed followed by A;
        // only null is skipped.
        if (any) {
            *result += '\n';
        }
        *result += *text;
        any = true;
    }
    if (any) {
        *joined = result.release();
    }
    return true;
}
