// The Gerber settings checks of a text design file.
#include "Pcb/ascii/TextGerberChecks.h"

#include <memory>
#include <vector>

#include "Pcb/ascii/TextImportState.h"

bool CheckTextAperture(int32_t shape, bool hasPolygon) {
    if (shape == kTextPolygonAperture && !hasPolygon) {
        TextImportError(kTextApertureRefused);
        return false;
    }
    return true;
}

bool CheckTextMnemonic(std::initializer_list<std::string*> strings) {
    std::vector<std::unique_ptr<std::string>> owned;
    for (std::string* text : strings) {
        owned.emplace_back(text);
    }
    for (const auto& text : owned) {
        if (text != nullptr && text->size() >= kTextMnemonicLimit) {
            TextImportError(kTextMnemonicTooLong, static_cast<int32_t>(kTextMnemonicLimit));
            return false;
        }
    }
    return true;
}
