// What the schematic print jobs draw with: the variant and the excluded symbols of the print
// display settings, a sheet's objects in a tile in the order the sheet's index gives them, and
// the cells of several sheets on one page.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/attributes/Field.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/print/PrintTiles.h"
#include "gen/GenRect.h"
#include "platform/graphics/Dc.h"

class APort;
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

// The printer's margins: a quarter inch of paper on every side that no sheet is drawn on.
inline constexpr int32_t kPrinterMarginsPerInch = 4;

// The part of a page of the size (device pixels) inside the printer's margins.
plat::DevRect PrintableArea(int32_t pageWidth, int32_t pageHeight, int32_t pixelsPerInchX,
                            int32_t pixelsPerInchY);
// The port mapped to the device area, its world the same area in design units from (0, 0),
// unturned and keeping its aspect.
void MapPrintableArea(APort& port, const plat::DevRect& area, int32_t pixelsPerInchX,
                      int32_t pixelsPerInchY);
// Whether a sheet's page lies landscape: its extent as it lies on paper, turned when the sheet
// is rotated, is wider than tall.
bool PrintsLandscape(const GenRect& extent, bool rotated);
// The port mapped so that the extent, grown by 2 device pixels on every side, fills its device
// rectangle as far as its aspect allows, centred; turned by a quarter when rotated.
void MapFitted(APort& port, const GenRect& extent, bool rotated);
// The tiles of an extent at the scales on the port's page, and the port mapped to the first;
// turned by a quarter when rotated.
PrintTiles MapFirstTile(APort& port, const GenRect& extent, double xScale, double yScale,
                        bool rotated, const AppPoint& offset);
// Whether a sheet that would print in tiles at its scales prints fitted on one page instead:
// its extent at those scales is no larger than the paper (the whole page, in design units, as
// it lies), so it was drawn for this paper, and tiles would cut it into a page less a strip and
// slivers of frame. A sheet that one tile holds keeps its scale, a larger one its tiles. The
// port holds the page's printable area and keeps it.
bool PrintsFittedOnItsPaper(APort& port, const GenRect& extent, double xScale, double yScale,
                            bool rotated, const AppPoint& offset, int32_t paperWidth,
                            int32_t paperHeight);
