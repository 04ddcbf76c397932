// The sheet flags and section 500, each sheet's scale on paper and the area it prints.
#define ZASSERT_SOURCE "Sch/SchPrMgr"
#include "Sch/print/SchPrMgr.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Sch/document/SchDesign.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/Locator.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/files/FileObj.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/view/APort.h"
#include "cmn/view/PrintPort.h"
#include "gen/Assert.h"

namespace {

constexpr size_t kSetupNameShown = 128;

struct PaperSize {
    int32_t width;
    int32_t height;
};

// Codes 0 to 9, width by height in design units.
constexpr PaperSize kPaper[] = {
    {27940000, 21590000},  {43180000, 27940000}, {55880000, 43180000}, {86360000, 55880000},
    {111760000, 86360000}, {29700000, 21000000}, {42000000, 29700000}, {59400000, 42000000},
    {84100000, 59400000},  {118700000, 84100000},
};

// Page A keeps a margin on large workspaces.
constexpr int32_t kMarginWidth = 86360000;
constexpr int32_t kMarginHeight = 55880000;
constexpr double kMargin = 1.05;

// Widens the gathered corners by a rectangle that has a width or a height.
void Widen(GenRect& gathered, const GenRect& rect) {
    // A rectangle without any size would otherwise pull left and bottom down to its point, for an
    // all-zero one to the origin. One side of zero is accepted, so a single straight line still
    // counts.
    if (rect.right - rect.left == 0 && rect.top - rect.bottom == 0) {
        return;
    }
    gathered.left = std::min(gathered.left, rect.left);
    gathered.bottom = std::min(gathered.bottom, rect.bottom);
    gathered.right = std::max(gathered.right, rect.right);
    gathered.top = std::max(gathered.top, rect.top);
}

// The title sheet's drawing joined with its border when it shows one; all zero for neither.
GenRect TitleSheetPrintRect(const TitleSheet& sheet) {
    GenRect rect;
    if (const DrawCollection* block = sheet.GetTitleBlock()) {
        rect = block->GetBounds();
    }
    if (sheet.showBorder != 0) {
        const GenRect border(sheet.origin.x, sheet.origin.y, sheet.origin.x + sheet.frameWidth,
                             sheet.origin.y + sheet.frameHeight);
        // An all-zero rectangle stands for no drawing, so the border is taken alone and not joined
        // with a point at the origin.
        if (rect == GenRect()) {
            rect = border;
        } else {
            rect.Union(border);
        }
    }
    return rect;
}

int32_t TruncWorld(double value) {
    // Converting a double outside the int32_t range is undefined, so it is caught first. The
    // negated test also catches NaN, which fails the comparison and comes out as INT32_MAX.
    if (!(std::fabs(value) < 2147483647.0)) {
        return value < 0 ? INT32_MIN : INT32_MAX;
    }
    return static_cast<int32_t>(std::trunc(value));
}

bool InSheetRange(int32_t number) {
    return number >= SchPrintMgr::kFirstSheet && number <= SchPrintMgr::kLastSheet;
}

}  // namespace

// Every sheet starts out flagged to print; flag 0 is set as well, though no sheet number reaches
// it.
SchPrintMgr::SchPrintMgr() { std::memset(sheetFlags, 1, sizeof sheetFlags); }

SchPrintMgr::~SchPrintMgr() {
    ZASSERT(screenPort == nullptr && screenDisplay == nullptr && printPort == nullptr);
}

void SchPrintMgr::SetSheetFlag(int32_t number, uint8_t value) {
    if (!InSheetRange(number)) {
        ZASSERT_FAILED();
        return;
    }
    sheetFlags[number] = value;
}

uint8_t SchPrintMgr::GetSheetFlag(int32_t number) const {
    if (!InSheetRange(number)) {
        ZASSERT_FAILED();
        return 0;
    }
    return sheetFlags[number];
}

void SchPrintMgr::SetAllSheetFlags(uint8_t value) {
    // The fill starts at index 1 and is 999 bytes long, so it ends on the last element and leaves
    // flag 0 alone.
    std::memset(sheetFlags + kFirstSheet, value, kLastSheet);
}

bool SchPrintMgr::AnySheetFlagged(SchDesign& design) const {
    SheetMgr* sheets = design.GetSheetMgr();
    if (sheets == nullptr) {
        return false;
    }
    for (int32_t i = 0; i <= sheets->LastOrderIndex(); ++i) {
        const Sheet* sheet = sheets->SheetAt(i);
        // The range test comes before the lookup because the sheet's number indexes the array
        // directly.
        if (sheet != nullptr && InSheetRange(sheet->GetNumber()) && sheetFlags[sheet->GetNumber()] != 0) {
            return true;
        }
    }
    return false;
}

bool SchPrintMgr::ReadPrintSettings(FileObj* stream) {
    if (stream == nullptr || !stream->ReadRecord(kRecordType)) {
        return false;
    }
    // These four fields take 1 + 1 + 2 + 8 = 12 bytes and are dropped; with the 100 flags after
    // them they make the 112 bytes of kShortPayload.
    uint8_t ignoredByte = 0;
    int16_t ignoredShort = 0;
    double ignoredDouble = 0;
    if (!stream->GetByte(&ignoredByte) || !stream->GetByte(&ignoredByte) ||
        !stream->GetInt16(&ignoredShort) || !stream->GetDouble(&ignoredDouble)) {
        return false;
    }
    // The flags go into a local buffer first, so a record that ends among them leaves sheetFlags
    // unchanged.
    uint8_t first[kShortFlags];
    for (uint8_t& flag : first) {
        if (!stream->GetByte(&flag)) {
            return false;
        }
    }
    std::memcpy(sheetFlags, first, sizeof first);
    // The first 100 flags say nothing of sheets 100 and up, so those are set to print. A long
    // record replaces them below.
    std::memset(sheetFlags + kShortFlags, 1, kFlagCount - kShortFlags);
    if (!stream->HasBytesLeft()) {
        if (PeekTypeAfterRecord(stream) != kPointRecordType) {
            return true;
        }
        int32_t x = 0;
        int32_t y = 0;
        return stream->ReadRecord(kPointRecordType) && stream->GetInt32(&x) &&
               stream->GetInt32(&y);
    }
    int16_t count = 0;
    if (!stream->GetInt16(&count)) {
        return false;
    }
    // The count is checked but does not steer the loop: 1000 flags are read whatever it says, flag
    // 0 and the first 100 once more included.
    ZASSERT(count >= kFirstSheet && count <= kLastSheet);
    uint8_t all[kFlagCount];
    for (uint8_t& flag : all) {
        if (!stream->GetByte(&flag)) {
            return false;
        }
    }
    std::memcpy(sheetFlags, all, sizeof all);
    return true;
}

bool SchPrintMgr::WritePrintSettings(FileObj* stream, RecordForm form) const {
    // Fixed values fill the 12 bytes that ReadPrintSettings reads and drops; their order and
    // widths must stay in step with it.
    if (stream == nullptr || !stream->BeginRecord(kRecordType) || !stream->PutByte(1) ||
        !stream->PutByte(1) || !stream->PutInt16(0) || !stream->PutDouble(1.0)) {
        return false;
    }
    for (int32_t i = 0; i < kShortFlags; ++i) {
        if (!stream->PutByte(sheetFlags[i])) {
            return false;
        }
    }
    // The long form repeats the first 100 flags: 112 + 2 + 1000 = 1114 bytes, which is
    // kLongPayload.
    if (form == RecordForm::Long) {
        if (!stream->PutInt16(static_cast<int16_t>(kLastSheet))) {
            return false;
        }
        for (uint8_t flag : sheetFlags) {
            if (!stream->PutByte(flag)) {
                return false;
            }
        }
    }
    if (!stream->EndRecord()) {
        return false;
    }
    if (form != RecordForm::ShortWithPoint) {
        return true;
    }
    return stream->BeginRecord(kPointRecordType) && stream->PutInt32(0) && stream->PutInt32(0) &&
           stream->EndRecord();
}

bool SchPrintMgr::PageSizeOf(uint32_t code, int32_t& width, int32_t& height) {
    // The code is unsigned, so a negative page setting cast to it becomes a huge number and fails
    // here too.
    if (code >= std::size(kPaper)) {
        return false;
    }
    width = kPaper[code].width;
    height = kPaper[code].height;
    return true;
}

bool SchPrintMgr::ComputeScale(Sheet& sheet, double& xScale, double& yScale) {
    const SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    if (sheets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const uint32_t code = static_cast<uint32_t>(sheet.printMode);
    if (code == kPageFit) {
        xScale = yScale = 1.0;
        return true;
    }
    if (code == kPageCustom) {
        // Settings come from files: only a finite positive scale prints at it.
        if (!(sheet.printScale > 0.0) || !std::isfinite(sheet.printScale)) {
            ZASSERT_FAILED();
            return false;
        }
        xScale = yScale = sheet.printScale;
        return true;
    }
    int32_t pageWidth = 0;
    int32_t pageHeight = 0;
    const AppRect& workspace = sheets->GetWorkspace();
    // Widening to double before subtracting keeps the difference of two distant int32_t edges from
    // overflowing.
    double width = static_cast<double>(workspace.right) - workspace.left;
    double height = static_cast<double>(workspace.top) - workspace.bottom;
    if (!PageSizeOf(code, pageWidth, pageHeight) || width <= 0 || height <= 0) {
        ZASSERT_FAILED();
        return false;
    }
    // One large side is enough, and both sides then grow. A workspace of 86360000 by 55880000
    // counts as 90678000 by 58674000, so page A gives about 0.308 by 0.368 and not 0.324 by 0.386.
    if (code == kPageA && (width >= kMarginWidth || height >= kMarginHeight)) {
        width *= kMargin;
        height *= kMargin;
    }
    xScale = pageWidth / width;
    yScale = pageHeight / height;
    return true;
}

bool SchPrintMgr::CheckScaleRange(double xScale, double yScale) {
    // Both limits are included, and a NaN factor fails the comparisons and so counts as out of
    // range.
    const bool inRange = xScale >= kMinScale && xScale <= kMaxScale && yScale >= kMinScale &&
                         yScale <= kMaxScale;
    ZASSERT(inRange);
    return inRange;
}

void SchPrintMgr::ComputePrintExtent(Sheet& sheet, GenRect& out) {
    if (printMode == kModeCurrentView) {
        if (screenPort == nullptr) {
            ZASSERT_FAILED();
            out = GenRect();
            return;
        }
        const plat::DevRect& device = screenPort->deviceRect;
        // The corners lie one pixel outside the device rectangle, so what touches its edge is
        // included. Normalize then orders them, whichever way the port's axes run.
        AppPoint a(device.left - 1, device.top - 1);
        AppPoint b(device.right + 1, device.bottom + 1);
        screenPort->DeviceToWorld(a);
        screenPort->DeviceToWorld(b);
        out = GenRect(a.x, a.y, b.x, b.y);
        out.Normalize();
        return;
    }
    // Four zero coordinates mean that no region was set; a region also gives way when printOption2
    // is not zero.
    const bool regionSet =
        sheet.printX1 != 0 || sheet.printY1 != 0 || sheet.printX2 != 0 || sheet.printY2 != 0;
    if (sheet.printOption2 == 0 && regionSet) {
        out = GenRect(sheet.printX1, sheet.printY1, sheet.printX2, sheet.printY2);
        return;
    }
    const SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    if (sheets == nullptr) {
        ZASSERT_FAILED();
        out = GenRect();
        return;
    }
    const AppRect& workspace = sheets->GetWorkspace();
    // The rectangle starts inside out, so the first one widened in sets left and bottom. With a
    // workspace from (0, 0) to (56000000, 34000000), a sheet with nothing to gather keeps these
    // corners, and Normalize turns them into the whole workspace.
    GenRect gathered(workspace.right, workspace.top, 0, 0);
    if (sheet.printOption1 != 0) {
        const TitleSheet* title =
            sheet.GetTitleSheet() != nullptr ? sheet.GetTitleSheet() : design->GetTitleSheet();
        if (title != nullptr) {
            Widen(gathered, TitleSheetPrintRect(*title));
        }
    }
    if (Locator* index = sheet.GetLocator()) {
        // The extent is worked out again before it is read, so the area follows the objects now in
        // the index.
        index->RecomputeExtent();
        Widen(gathered, index->GetExtent());
    }
    gathered.Normalize();
    out = gathered;
}

GenRect SchPrintMgr::TileAtScale(const GenRect& page, double xScale, double yScale) {
    // The subtraction is done in 64 bits so that it cannot overflow. A page 27940000 wide at scale
    // 0.5 covers 55880000 of the design; a result too large for int32_t is saturated by
    // TruncWorld.
    GenRect tile(0, 0, TruncWorld((int64_t{page.right} - page.left) / xScale),
                 TruncWorld((int64_t{page.top} - page.bottom) / yScale));
    tile.Normalize();
    return tile;
}

Sheet* SchPrintMgr::GetSetupSheet() {
    if (setupSheet == nullptr) {
        setupSheet = std::make_unique<Sheet>();
    }
    return setupSheet.get();
}

bool SchPrintMgr::GetSetupSheetName(std::string& out) const {
    if (setupSheet == nullptr) {
        ZASSERT_FAILED();
        out.clear();
        return false;
    }
    out = std::string(setupSheet->NameText()).substr(0, kSetupNameShown);
    return true;
}

// A null design is accepted, so callers can pass CurrentSchDesign() straight in and test only the
// result.
SchPrintMgr* GetSchPrintMgr(SchDesign* design) {
    return design != nullptr ? design->printMgr : nullptr;
}
