// The peer reader's listing: a drawing read by dxflib through its creation callbacks, into the
// same entries as our reader's listing. Polylines of both kinds are listed as POLYLINE;
// attribute definitions, which dxflib does not report, are missing.
#pragma once

#include <string>

#include "tests/dxf/DxfListing.h"

namespace dxftest {

// False when dxflib cannot read the file.
bool ListWithDxflib(const std::string& path, Listing& listing);

}  // namespace dxftest
