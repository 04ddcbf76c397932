// Listings of DXF drawings to compare readers by: one entry per entity with its kind, layer,
// numbers and text, the drawing's entities first, then each block after a "BLOCK" entry (the
// layout blocks "*..." and "$..." left out); read
// from the text lines of a listing, or made from what our reader read.
#pragma once

#include <string>
#include <vector>

class DxfReader;

namespace dxftest {

struct ListedEntity {
    std::string kind;
    std::string layer;
    std::vector<double> numbers;
    std::string text;
};
using Listing = std::vector<ListedEntity>;

// Lines "KIND|layer|numbers|text"; a block starts at "BLOCK|name".
Listing ParseListing(const std::string& text);
// What the reader holds, in the listing's words.
Listing ListDrawing(const DxfReader& reader);
// The first difference of two listings (numbers within the tolerance); empty when they agree.
std::string CompareListings(const Listing& ours, const Listing& theirs, double tolerance,
                            bool compareTexts);

}  // namespace dxftest
