/*
 * Packs an ellipse's size and drawing flags into one integer and finds or creates its entry.
 */
#include "platform/graphics/KeptEllipses.h"

namespace plat {

KeptEllipse& KeptEllipses::Entry(int32_t width, int32_t height, bool outline, bool fill,
                                 bool winding, bool& made) {
    // Each side has eight bits, so values above 255 would spill into neighbouring fields.
    const uint32_t key = static_cast<uint32_t>(width) | static_cast<uint32_t>(height) << 8 |
                         (outline ? 1u : 0u) << 16 | (fill ? 1u : 0u) << 17 |
                         (winding ? 1u : 0u) << 18;
    const auto [at, inserted] = entries_.try_emplace(key);
    made = inserted;
    return at->second;
}

}  // namespace plat
