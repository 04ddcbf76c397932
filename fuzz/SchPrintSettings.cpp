// Section 500 and a sheet's print settings from the same bytes: the bytes as a record stream
// read by the print manager, then the first of them as a sheet's print settings and the
// workspace, whose scale, printed area and tiles at that scale are worked out as a print job
// does. Every input must end: the tiles stop at their bound.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "bench/benches/MemoryBlockStream.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/print/PrintTiles.h"
#include "cmn/shell/ContextMgr.h"
#include "fuzz/SchematicScene.h"

namespace {

// Little-endian fields taken in turn; zero past the end.
class Fields {
public:
    Fields(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    template <typename T>
    T Take() {
        T value{};
        uint8_t bytes[sizeof(T)] = {};
        for (uint8_t& b : bytes) {
            b = at_ < size_ ? data_[at_] : 0;
            ++at_;
        }
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// An 11 by 8.5 inch page, as the printer gives it.
const GenRect kPage(0, 0, 27940000, 21590000);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::SchematicScene scene;
    SchDesign design;
    CurrentDesign = &design;
    if (!design.OnNewDocument() || design.printMgr == nullptr) {
        std::abort();
    }
    SchPrintMgr& print = *design.printMgr;
    {
        bench::MemoryBlockStream in(std::vector<uint8_t>(data, data + size));
        print.ReadPrintSettings(&in);
    }
    Fields fields(data, size);
    Sheet& sheet = *design.GetSheetMgr()->GetSheet(1);
    sheet.printOption1 = fields.Take<uint8_t>();
    sheet.printOption2 = fields.Take<uint8_t>();
    sheet.printOption3 = fields.Take<uint8_t>();
    sheet.printMode = fields.Take<int16_t>();
    sheet.printOffsetX = fields.Take<int32_t>();
    sheet.printOffsetY = fields.Take<int32_t>();
    sheet.printX1 = fields.Take<int32_t>();
    sheet.printY1 = fields.Take<int32_t>();
    sheet.printX2 = fields.Take<int32_t>();
    sheet.printY2 = fields.Take<int32_t>();
    sheet.printScale = fields.Take<double>();
    const int32_t width = fields.Take<int32_t>();
    const int32_t height = fields.Take<int32_t>();
    design.GetSheetMgr()->SetWorkspace(AppRect(AppRect::kCorners, 0, 0, width, height));
    print.fitAll = 0;
    double xScale = 1.0;
    double yScale = 1.0;
    GenRect extent;
    print.ComputePrintExtent(sheet, extent);
    if (print.ComputeScale(sheet, xScale, yScale)) {
        if (!(xScale > 0.0) || !(yScale > 0.0) || !std::isfinite(xScale) ||
            !std::isfinite(yScale)) {
            std::abort();  // a scale the jobs would divide by
        }
        const GenRect tile = SchPrintMgr::TileAtScale(kPage, xScale, yScale);
        PrintTiles tiles(extent, tile.right - tile.left, tile.top - tile.bottom, xScale, yScale,
                         AppPoint(sheet.printOffsetX, sheet.printOffsetY));
        GenRect at = tiles.First();
        int64_t count = 1;
        while (tiles.Next(at)) {
            if (++count > PrintTiles::kMaxTiles) {
                std::abort();  // the bound did not hold
            }
        }
    }
    CurrentDesign = nullptr;
    return 0;
}
