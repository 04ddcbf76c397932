// The metafile port: recording objects into a picture with its maker description.
#include "cmn/view/MetaPort.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "cmn/view/DisplayMgr.h"
#include "gen/Assert.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/WinMetafile.h"

namespace {

// Records drawing into a metafile held in memory, in the enhanced or the older Windows format.
// BeginDraw creates the recording device, SetPictureArea, called while drawing, sets the scaling,
// and the outermost EndDraw closes the device and keeps the bytes until they are taken or a new
// recording starts. dc_ merely points at the device that metaDc_ or winDc_ owns.
constexpr int32_t kPictureMargin = 10000;  // 0.1 mm past the bottom and right edges

// Added in 64 bits and held at the int32_t limits, so the margin cannot wrap a coordinate near the
// maximum round to a negative one.
int32_t AddSaturated(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + b;
    return sum > INT32_MAX ? INT32_MAX : (sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum));
}

}  // namespace

MetaPort::MetaPort(PortWindow* w, bool isEnhanced) : APort(w, kKindWindow), enhanced(isEnhanced) {}

MetaPort::~MetaPort() {
    // Destroyed in the middle of a recording: dc_ is cleared because the device it points at goes
    // with this object.
    if (nesting_ != 0) {
        ZASSERT_FAILED();
        nesting_ = 0;
        dc_ = nullptr;
    }
}

// Gives the maker, a zero byte, the height and width, and two closing zero bytes, as enhanced
// metafile descriptions end. Height comes first: left 0, bottom 0, right 300, top 200 gives "200
// 300". The differences are taken in 64 bits, as two int32_t edges can lie further apart than an
// int32_t holds.
std::string MetaPort::MakeDescription(const GenRect& picture) {
    const int64_t height = std::llabs(int64_t{picture.bottom} - picture.top);
    const int64_t width = std::llabs(int64_t{picture.left} - picture.right);
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, "%" PRId64 " %" PRId64, height, width);
    std::string description = kPictureMaker;
    description.push_back('\0');
    description += numbers;
    description.push_back('\0');
    description.push_back('\0');
    return description;
}

bool MetaPort::BeginDraw() {
    // Only the outermost call creates a device; nested calls just raise the count that EndDraw
    // lowers.
    if (nesting_++ > 0) {
        return true;
    }
    ZASSERT(dc_ == nullptr);
    // A picture still held from an earlier recording goes.
    winMetafile_.clear();
    hasWin_ = false;
    if (!enhanced) {
        winDc_ = std::make_unique<plat::WinMetafileDc>();
        dc_ = winDc_.get();
        SelectStockObjects();
        return true;
    }
    GenRect picture = pictureRect;
    // An all-zero rectangle means no area was set, so the bounds of the selection are used.
    if (picture.left == 0 && picture.bottom == 0 && picture.right == 0 && picture.top == 0) {
        if (!GetPortHooks().GetSelectionBounds(picture)) {
            ZASSERT_FAILED();
            picture = GenRect();
        }
    }
    metaDc_ = std::make_unique<plat::MetafileDc>(MakeDescription(picture));
    dc_ = metaDc_.get();
    enhMetafile_.clear();
    hasEnh_ = false;
    SelectStockObjects();
    return true;
}

// Needs a recording in progress. The area is first converted with the existing mapping just to get
// its proportions; then the new windows are set and it is converted again for the window origin
// and extent.
bool MetaPort::SetPictureArea(const GenRect& world) {
    ZASSERT(IsDrawing());
    ZASSERT(dc_ != nullptr);
    isMapped = true;
    plat::DevRect device;
    if (!RectToDevice(world, device)) {
        ZASSERT_FAILED();
    }
    int64_t w = device.Width();
    const int64_t h = device.Height();
    // A picture no wider than nothing still gets one pixel: the scaling divides by the width.
    if (w == 0) {
        ZASSERT_FAILED();
        w = 1;
    }
    int64_t t = 30 * w;
    const double ratio = static_cast<double>(h) / static_cast<double>(w);
    int64_t v = static_cast<int64_t>(ratio * static_cast<double>(t));
    // Halves the width until both sides fit in 0 to 32767, working out the height from the ratio
    // each time. A device area of 2000 by 1000 starts at 60000 by 30000 and ends at 30000 by
    // 15000; one of 100 by 50 stays at 3000 by 1500.
    while (t != (t & 32767) || v != (v & 32767)) {
        t /= 2;
        v = static_cast<int64_t>(ratio * static_cast<double>(t));
        if (t < 0 || v < 0) {
            ZASSERT_FAILED();
            break;
        }
    }
    pictureWidth = static_cast<int32_t>(std::clamp<int64_t>(t, 0, 32767));
    pictureHeight = static_cast<int32_t>(std::clamp<int64_t>(v, 0, 32767));
    SetDeviceWindow(1, 1, pictureWidth + 1, pictureHeight + 1);
    SetWorldWindow(world.left, AddSaturated(world.bottom, kPictureMargin),
                   AddSaturated(world.right, kPictureMargin), world.top, true);
    if (!RectToDevice(world, pictureDeviceRect)) {
        ZASSERT_FAILED();
    }
    if (dc_ != nullptr) {
        if (!dc_->SetWindowOrg(pictureDeviceRect.left, pictureDeviceRect.top)) {
            ZASSERT_FAILED();
        }
        dc_->SetWindowExt(static_cast<int32_t>(pictureDeviceRect.Width()),
                          static_cast<int32_t>(pictureDeviceRect.Height()));
    }
    // The older picture is painted in the background first: it has no transparency.
    if (!enhanced && dc_ != nullptr) {
        ZASSERT(TheDisplayMgr != nullptr);
        const plat::Colour background =
            TheDisplayMgr != nullptr ? TheDisplayMgr->BackgroundColor() : 0x000000;
        // The previous pen and brush are kept and put back after the fill, so the recording goes
        // on with the stock objects.
        const plat::Pen pen = dc_->SetPen(plat::Pen{plat::PenStyle::Solid, 1, background});
        const plat::Brush brush =
            dc_->SetBrush(plat::Brush{plat::BrushStyle::Solid, plat::Hatch::Horizontal, background});
        dc_->Rectangle(pictureDeviceRect.left, pictureDeviceRect.top, pictureDeviceRect.right,
                       pictureDeviceRect.bottom);
        dc_->SetPen(pen);
        dc_->SetBrush(brush);
    }
    return true;
}

void MetaPort::EndDraw() {
    if (nesting_ == 0) {
        ZASSERT_FAILED();
        return;
    }
    if (--nesting_ > 0) {
        return;
    }
    if (dc_ == nullptr || (metaDc_ == nullptr && winDc_ == nullptr)) {
        ZASSERT_FAILED();
        dc_ = nullptr;
        return;
    }
    // The stock objects go back while dc_ still points at a live device; closing and releasing it
    // come after.
    RestoreStockObjects();
    if (winDc_ != nullptr) {
        winMetafile_ = winDc_->Close();
        hasWin_ = !winMetafile_.empty();
        ZASSERT(hasWin_);
    } else {
        ZASSERT(!hasEnh_);
        enhMetafile_ = metaDc_->Close();
        hasEnh_ = !enhMetafile_.empty();
        ZASSERT(hasEnh_);
    }
    dc_ = nullptr;
    metaDc_.reset();
    winDc_.reset();
    ReleaseCaches();
}

// The bytes are moved out, so a picture can be taken once; a second call returns an empty vector.
std::vector<uint8_t> MetaPort::TakeEnhMetaFile() {
    hasEnh_ = false;
    return std::move(enhMetafile_);
}

std::vector<uint8_t> MetaPort::TakeWinMetaFile() {
    hasWin_ = false;
    return std::move(winMetafile_);
}

// Answers with the display's resolution, not that of the recording device; on failure the value is
// 0.
bool MetaPort::GetPixelsPerInchX(int32_t& value) {
    int32_t x = 0;
    int32_t y = 0;
    if (!plat::GetDisplayPixelsPerInch(x, y)) {
        value = 0;
        return false;
    }
    value = x;
    return true;
}

bool MetaPort::GetPixelsPerInchY(int32_t& value) {
    int32_t x = 0;
    int32_t y = 0;
    if (!plat::GetDisplayPixelsPerInch(x, y)) {
        value = 0;
        return false;
    }
    value = y;
    return true;
}
