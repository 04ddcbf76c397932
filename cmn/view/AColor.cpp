// The standard colour list.
#include "cmn/view/AColor.h"

#include "gen/Assert.h"

namespace {

// Packs red, green and blue into the low three bytes and steps a colour through a fixed table.
// Both step methods first look up the nearest entry, so a colour outside the table jumps to a
// neighbour of that entry, and later steps follow the table's order.
constexpr plat::Colour Rgb(uint32_t r, uint32_t g, uint32_t b) {
    return r | (g << 8) | (b << 16);
}

// The entries must stay distinct: if entry 5 repeated entry 3, a step on from 5 would find 3 and
// go back to 4.
constexpr plat::Colour kStandardColors[AColor::kStandardCount] = {
    Rgb(0, 0, 0),       Rgb(128, 0, 0),     Rgb(0, 128, 0),     Rgb(128, 128, 0),
    Rgb(0, 0, 128),     Rgb(128, 0, 128),   Rgb(0, 128, 128),   Rgb(192, 192, 192),
    Rgb(128, 128, 128), Rgb(255, 0, 0),     Rgb(0, 255, 0),     Rgb(255, 255, 0),
    Rgb(0, 0, 255),     Rgb(255, 0, 255),   Rgb(0, 255, 255),   Rgb(255, 255, 255),
    Rgb(192, 220, 192), Rgb(166, 202, 240), Rgb(255, 251, 240), Rgb(160, 160, 164),
};

int32_t Channel(plat::Colour colour, int32_t shift) {
    return static_cast<int32_t>((colour >> shift) & 0xFF);
}

}  // namespace

plat::Colour AColor::StandardColor(int32_t index) {
    if (index < 0 || index >= kStandardCount) {
        ZASSERT_FAILED();
        return 0;
    }
    return kStandardColors[index];
}

int32_t AColor::NearestStandardIndex() const {
    int32_t best = 0;
    int64_t bestDistance = INT64_MAX;
    for (int32_t i = 0; i < kStandardCount; ++i) {
        int64_t distance = 0;
        for (const int32_t shift : {0, 8, 16}) {
            const int64_t d = Channel(value, shift) - Channel(kStandardColors[i], shift);
            distance += d * d;
        }
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void AColor::NextStandardColor() {
    value = kStandardColors[(NearestStandardIndex() + 1) % kStandardCount];
}

void AColor::PreviousStandardColor() {
    // Adding the count keeps the dividend from going negative: from entry 0, (0 + 20 - 1) % 20 is
    // 19, while -1 % 20 would be -1.
    value = kStandardColors[(NearestStandardIndex() + kStandardCount - 1) % kStandardCount];
}
