// Point lists and the out-of-memory report of the import's collections.
#include "etc/ascii/AsciiLists.h"

#include <new>

#include "etc/ascii/TextImportState.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/database/DrawObj.h"
#include "etc/Cmponent.h"

// Builds point lists from raw pointers whose ownership passes in with the call, and empties the
// import's lookup tables. Each failure in building a list is reported as out of memory and gives
// null, with the inputs already freed.
void ReportTextOutOfMemory() {
    TextImportError(kTextOutOfMemory);
}

AppPoly* NewPolyWithPoint(AppPoint* point) {
    std::unique_ptr<AppPoint> owned(point);
    std::unique_ptr<AppPoly> poly(new (std::nothrow) AppPoly());
    // A null point takes the same failure path as a failed allocation.
    if (poly == nullptr || owned == nullptr || !poly->Append(*owned)) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    return poly.release();
}

AppPoly* AppendPointToPoly(AppPoly* poly, AppPoint* point) {
    std::unique_ptr<AppPoly> owned(poly);
    std::unique_ptr<AppPoint> vertex(point);
    if (owned == nullptr) {
        return NewPolyWithPoint(vertex.release());
    }
    if (vertex == nullptr || !owned->Append(*vertex)) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    return owned.release();
}

// Defined here, where the component and drawing object types are complete, as deleting the tables'
// entries requires.
TextImportTables::TextImportTables() = default;
TextImportTables::~TextImportTables() = default;

void TextImportTables::Clear() {
    componentDefinitions.reset();
    patternDefinitions.reset();
    componentNames.reset();
    instances.reset();
    instanceValues.reset();
    instanceAttrs.reset();
    foundNets = TextKeyTable<Net>();
    // These two pointers own nothing and are reset so that no later comparison uses a definition
    // deleted above.
    agreedDefinition = nullptr;
    agreedLibrary = nullptr;
}
