// What the schematic print jobs draw with: the variant and the excluded symbols of the print
// display settings, a sheet's objects in a tile in the order the sheet's index gives them, and
// the cells of several sheets on one page.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/attributes/Field.h"
#include "gen/GenRect.h"
#include "platform/graphics/Dc.h"

class DrawObj;
class SchDesign;
class Sheet;
class Variant;

// The variant the print display settings name and the symbols they leave out.
struct SchPrintVariant {
    Variant* variant = nullptr;
    FieldVariant fieldVariant;
    std::vector<DrawObj*> excluded;
    int32_t mode = 1;
    // Whether the object is in the excluded list.
    bool IsExcluded(const DrawObj* obj) const;
};

// Fills the variant from the current print display settings and the design's variants.
void CollectPrintVariant(SchDesign& design, SchPrintVariant& out);

// Draws one object of a sheet as a print job does: an excluded symbol is skipped (mode
// non-zero) or shaded first (mode 0), a highlighted wire or bus gets its fill, a field its
// variant value, a symbol its variant entry; a symbol whose component is missing is drawn
// plainly. False when the object was skipped.
bool DrawPrintedObject(DrawObj* obj, const SchPrintVariant& variant);

// The grid of several sheets on one page.
struct OnePageGrid {
    int32_t rows = 1;
    int32_t columns = 1;
    bool byRows = true;

    // k, the smallest power of two at least the count, gives rows, columns and fill order;
    // more than 128 sheets is one cell filled by rows.
    static OnePageGrid ForCount(size_t count);
    // The device rectangle of the index-th sheet on a page of the size (integer cells).
    plat::DevRect Cell(size_t index, int32_t pageWidth, int32_t pageHeight) const;
};
