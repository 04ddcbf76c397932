// What the net classes list and the nets list do alike with the nets of their selection:
// answer the panel's collecting requests and select or deselect the nets' objects.
#pragma once

#include <string>
#include <vector>

struct DMVRequest;

// For a collecting request of kind 0 the nets' objects are appended, of kind 1 all their
// members; true when anything was appended, which ends the request there.
bool CollectNetsForRequest(DMVRequest& request, const std::vector<std::string>& netNames);
// The nets' objects added to the design selection, or taken out of it.
void SelectNetObjects(const std::vector<std::string>& netNames, bool select);
