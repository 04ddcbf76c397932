// The picture drawing object: its records, natural size and scale, file loading, and the
// one-colour playing of its records into the current port.
#include "cmn/drawobjects/DrawMetaFile.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/drawobjects/Handle.h"
#include "platform/graphics/WinMetafile.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "cmn/view/MetaPort.h"
#include "gen/Assert.h"

namespace {

// Keeps a picture as raw bytes together with its parsed form, and plays that form into the current
// port in a single colour. Bytes arrive through LoadFile or Read, and both hand them to
// SetPictureBits, on whose result sizing and playing depend. Draw picks the colour and the device
// rectangle, then Play filters the records one by one, recolouring them and, in a rotated port,
// turning them. Moving and resizing go through BeginMove, MoveBy and EndMove in that order, with
// the corner handles kept in the current design and not in the object. The colour hooks and the
// window extent are shared by all pictures, so playing is not reentrant.
PictureColourHooks gDefaultColours;
PictureColourHooks* gColours = nullptr;

// Looked up again at each Draw, so newly installed hooks take effect with the next drawing.
PictureColourHooks& Colours() {
    return gColours != nullptr ? *gColours : gDefaultColours;
}

constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF" at byte 40
constexpr size_t kMaxPictureFile = size_t{64} << 20;
constexpr int32_t kDragInset = 25400;  // 10 mil
constexpr char kPlaceholder[] = "{Picture}";

// The remainder in C++ keeps the sign of the dividend, so a negative angle needs one full turn
// added: -900 gives 2700, and 3600 gives 0.
int32_t Mod3600(int32_t a) {
    const int32_t m = a % 3600;
    return m < 0 ? m + 3600 : m;
}

bool IsOneOf(uint32_t type, std::initializer_list<uint32_t> list) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

// Both ends belong to the range.
bool InRange(uint32_t type, uint32_t first, uint32_t last) {
    return type >= first && type <= last;
}

// Types played as they are while the port is not turned.
bool PlaysUnchanged(uint32_t t) {
    return IsOneOf(t, {1, 9, 10, 11, 12, 14, 15, 17, 18, 19, 21, 22, 28, 57, 58, 70, 82, 95}) ||
           InRange(t, 31, 40);
}

// Types that draw with the current pen or brush and are played in the object's colour.
bool PlaysInColour(uint32_t t) {
    // No type may stand both here and in PlaysUnchanged: Play asks that list first, so the type
    // would lose its colouring.
    return IsOneOf(t, {3, 4, 27, 86, 87}) || InRange(t, 41, 47) || InRange(t, 53, 56);
}

// Types played unchanged in a turned port.
bool TurnedUnchanged(uint32_t t) {
    // Asked only from the default branch of the switch in Play, so a type that has its own case
    // there never gets this far.
    return IsOneOf(t, {1, 10, 21, 22, 25, 40, 57, 58, 70, 75}) || InRange(t, 11, 14) ||
           InRange(t, 17, 19) || InRange(t, 28, 37) || InRange(t, 48, 52);
}

// A quarter turn clockwise about the centre of the picture's window extent.
struct Turn {
    // Half the window extent, which makes (hx, hy) the centre of the turn. With y growing
    // downwards and an extent of 200 by 100, the centre is (100, 50) and the top middle point
    // (100, 0) goes to (150, 50), the right side.
    int32_t hx = 0;
    int32_t hy = 0;
    plat::DevPoint Point(const plat::DevPoint& p) const {
        return plat::DevPoint{hx + hy - p.y, p.x + hy - hx};
    }
    // Turns two opposite corners and does not sort them. With the centre (100, 50), the rectangle
    // 0, 0, 200, 100 becomes left 150, top -50, right 50, bottom 150, so left may exceed right in
    // the result.
    plat::DevRect Rect(const plat::DevRect& r) const {
        const plat::DevPoint a = Point({r.left, r.top});
        const plat::DevPoint b = Point({r.right, r.bottom});
        return plat::DevRect{a.x, a.y, b.x, b.y};
    }
};

// The window extent of the picture being played: one picture plays at a time.
plat::DevPoint gWindowExtent{1, 1};

}  // namespace

// Null brings the default colours back. The answer is null when the defaults were in use, so a
// caller can pass it back in later to restore the earlier state. Only the pointer is kept: the
// hooks must live as long as they are installed.
PictureColourHooks* SetPictureColourHooks(PictureColourHooks* hooks) {
    PictureColourHooks* previous = gColours;
    gColours = hooks;
    return previous;
}

DrawMetaFile::DrawMetaFile() {
    kind = ObjKind::kDrawMetaFile;
}

// Copies the bytes and the parsed picture, so a clone needs no parsing. The start size and limits
// of a resize are left out, because BeginMove sets them before they are used.
DrawMetaFile::DrawMetaFile(const DrawMetaFile& other)
    : DrawObj(other),
      anchorMode(other.anchorMode),
      scale(other.scale),
      aspectRatio(other.aspectRatio),
      bits_(other.bits_),
      picture_(other.picture_),
      valid_(other.valid_) {}

DrawMetaFile::~DrawMetaFile() = default;

// --- Picture ---

bool DrawMetaFile::SetPictureBits(const uint8_t* bits, size_t size) {
    // An empty picture drops the old one completely, so that bits_, picture_ and valid_ never
    // describe different pictures.
    if (bits == nullptr || size == 0) {
        ZASSERT_FAILED();
        bits_.clear();
        picture_ = plat::Metafile();
        valid_ = false;
        return false;
    }
    // The bytes stay even when parsing fails: Write then still stores them as they came, while
    // valid_ keeps GetNaturalSize from using them. The source must not point into bits_ itself, as
    // assign replaces that storage.
    bits_.assign(bits, bits + size);
    picture_ = plat::Metafile();
    valid_ = plat::Metafile::Parse(bits_.data(), bits_.size(), picture_);
    if (!valid_) {
        picture_ = plat::Metafile();
    }
    return valid_;
}

// Width and height are left untouched when the answer is false.
bool DrawMetaFile::GetNaturalSize(int32_t& width, int32_t& height) const {
    if (!valid_) {
        return false;
    }
    const std::string& description = picture_.Description();
    const size_t nul = description.find('\0');
    // A description that starts with kPictureMaker and a null character carries the exact size
    // after it, height first: "500 1000" means width 1000 and height 500. This size wins over the
    // frame, and the numbers are clamped because they come from the picture's data.
    if (nul != std::string::npos && description.compare(0, nul, kPictureMaker) == 0) {
        const std::string numbers = description.substr(nul + 1);
        int64_t h = 0;
        int64_t w = 0;
        if (std::sscanf(numbers.c_str(), "%" SCNd64 " %" SCNd64, &h, &w) == 2) {
            width = static_cast<int32_t>(std::clamp<int64_t>(w, INT32_MIN, INT32_MAX));
            height = static_cast<int32_t>(std::clamp<int64_t>(h, INT32_MIN, INT32_MAX));
            return true;
        }
    }
    // The frame counts hundredths of a millimetre, so a width of 2540 is 25.4 mm before MmToUnits.
    // The subtraction is done in double and cannot overflow.
    const plat::DevRect& frame = picture_.Frame();
    width = MmToUnits((static_cast<double>(frame.right) - frame.left) / 100.0);
    height = MmToUnits((static_cast<double>(frame.bottom) - frame.top) / 100.0);
    return true;
}

// The lower left corner stays where it is and the right and top edges move. Besides the bounds
// this also renews aspectRatio, which BeginMove and EndMove rely on. Without a valid picture
// nothing changes.
bool DrawMetaFile::FitNaturalSize() {
    int32_t w = 0;
    int32_t h = 0;
    if (!GetNaturalSize(w, h)) {
        return false;
    }
    const int32_t x0 = bounds.left;
    const int32_t y0 = bounds.bottom;
    AppRect r;
    r.left = x0;
    r.bottom = y0;
    r.right = RoundToCoord(static_cast<double>(x0) + w);
    r.top = RoundToCoord(static_cast<double>(y0) + h);
    r.Normalize();
    bounds = r;
    const double rw = std::abs(static_cast<double>(bounds.right) - bounds.left);
    const double rh = std::abs(static_cast<double>(bounds.top) - bounds.bottom);
    // A picture without height keeps the former ratio, which avoids a division by zero.
    if (rh > 0) {
        aspectRatio = rw / rh;
    }
    return true;
}

bool DrawMetaFile::SetScale(double s) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(s > 0)) {
        ZASSERT_FAILED();
        return false;
    }
    // The centre has to be taken before FitNaturalSize, which holds the lower left corner and so
    // shifts the centre. Scaling starts from the natural size and not from the present one, so
    // calling this twice with 0.5 gives half size and not a quarter.
    const double cx = (static_cast<double>(bounds.left) + bounds.right) / 2;
    const double cy = (static_cast<double>(bounds.bottom) + bounds.top) / 2;
    const AppPoint c(TruncToCoord(cx), TruncToCoord(cy));
    FitNaturalSize();
    const int32_t sw = TruncToCoord(s * (static_cast<double>(bounds.right) - bounds.left));
    const int32_t sh = TruncToCoord(s * (static_cast<double>(bounds.top) - bounds.bottom));
    AppRect r;
    // Half the size is truncated towards zero, and the far edge is then built from the near one,
    // so the full size survives when it is odd. Around centre 0 a width of 501 gives left -250 and
    // right 251.
    r.left = TruncToCoord(c.x + std::trunc(-0.5 * sw));
    r.bottom = TruncToCoord(c.y + std::trunc(-0.5 * sh));
    r.right = TruncToCoord(static_cast<double>(r.left) + sw);
    r.top = TruncToCoord(static_cast<double>(r.bottom) + sh);
    r.Normalize();
    bounds = r;
    scale = s;
    return true;
}

bool DrawMetaFile::LoadFile(const char* name) {
    bool ok = false;
    if (name != nullptr) {
        std::ifstream in(name, std::ios::binary);
        if (in) {
            in.seekg(0, std::ios::end);
            const std::streamoff size = in.tellg();
            in.seekg(0, std::ios::beg);
            // A failed tellg answers -1 and is refused here together with empty files. The upper
            // limit is checked before the buffer is allocated.
            if (size > 0 && static_cast<size_t>(size) <= kMaxPictureFile) {
                std::vector<uint8_t> bytes(static_cast<size_t>(size));
                if (in.read(reinterpret_cast<char*>(bytes.data()), size)) {
                    // Bytes 40 to 43 are read lowest first, which needs at least 44 bytes; a
                    // shorter file gets signature 0 and goes to the converter. The top byte is
                    // widened to unsigned first, since shifting it by 24 as an int could reach the
                    // sign bit.
                    const uint32_t signature =
                        size >= 44 ? bytes[40] | (bytes[41] << 8) | (bytes[42] << 16) |
                                         (uint32_t{bytes[43]} << 24)
                                   : 0;
                    std::vector<uint8_t> converted;
                    if (signature == kEmfSignature) {
                        SetPictureBits(bytes.data(), bytes.size());
                        ok = CheckRecords();
                    } else if (plat::ConvertWinMetafile(bytes.data(), bytes.size(), converted)) {
                        // The older format drawn again as an enhanced picture.
                        SetPictureBits(converted.data(), converted.size());
                        ok = CheckRecords();
                    }
                }
            }
        }
    }
    FitNaturalSize();
    return ok;
}

// --- Records ---

bool DrawMetaFile::Read(FileObj* stream) {
    // The caller has already made the picture record current; this method reads on from its
    // fields.
    if (stream == nullptr || stream->GetRecordType() != kPictureRecord) {
        return false;
    }
    int32_t byteSize = 0;
    int32_t wordCount = 0;
    if (!stream->GetInt32(&byteSize) || !stream->GetInt32(&wordCount)) {
        return false;
    }
    double s = 1.0;
    // The scale is optional: a record that ends after the two counts leaves it at 1.0.
    if (stream->HasBytesLeft() && !stream->GetDouble(&s)) {
        return false;
    }
    if (stream->PeekType() == kBaseRecord) {
        if (!stream->ReadRecord(kBaseRecord) || !DrawObj::Read(stream)) {
            return false;
        }
    } else if (!stream->ReadRecord(FileObj::kAnyType)) {
        return false;
    }
    // The two counts must agree: 5 bytes need 2 words. The sum is made in 64 bits because byteSize
    // may be close to the 32-bit limit. After this check wordCount cannot be negative, which the
    // conversion to size_t below depends on.
    if (byteSize < 0 || int64_t{wordCount} != (int64_t{byteSize} + 3) / 4) {
        ZASSERT_FAILED();
        return false;
    }
    // One word less than the capacity holds, in step with Write: a capacity of 1024 bytes gives
    // 255 words per record. Both sides must use the same figure, or the reader looks for the next
    // record at the wrong word.
    const int32_t perRecord = stream->GetRecordCapacity() / 4 - 1;
    if (perRecord <= 0 || !stream->ReadRecord(kPictureDataRecord)) {
        return false;
    }
    std::vector<uint8_t> bytes;
    // Reserves at most 1 MiB in advance, so a false count in a damaged file cannot force a huge
    // allocation; beyond that the vector grows with the data really read.
    bytes.reserve(std::min<size_t>(size_t(wordCount) * 4, size_t{1} << 20));
    int32_t inRecord = 0;
    for (int32_t i = 0; i < wordCount; ++i) {
        if (inRecord == perRecord) {
            if (!stream->ReadRecord(kPictureDataRecord)) {
                return false;
            }
            inRecord = 0;
        }
        uint32_t word = 0;
        if (!stream->GetUInt32(&word)) {
            return false;
        }
        // The lowest byte of the word comes first, the same order in which Write packs them.
        for (int32_t b = 0; b < 4; ++b) {
            bytes.push_back(static_cast<uint8_t>(word >> (8 * b)));
        }
        ++inRecord;
    }
    // A last record that is exactly full is followed by an empty one, which must be consumed here
    // so that the stream stands at the right place for the next object.
    if (inRecord == perRecord && !stream->ReadRecord(kPictureDataRecord)) {
        return false;
    }
    // Cuts off the padding of the last word: 5 bytes arrive as 2 words, and 3 of the 8 bytes are
    // dropped. Scale and picture are replaced only from here on, so a read that fails earlier
    // leaves both as they were.
    bytes.resize(static_cast<size_t>(byteSize));
    scale = s;
    SetPictureBits(bytes.data(), bytes.size());
    return CheckRecords();
}

bool DrawMetaFile::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Leaves room for the + 3 in the rounding below, which would otherwise overflow.
    if (bits_.size() > static_cast<size_t>(INT32_MAX) - 3) {
        return false;
    }
    const int32_t byteSize = static_cast<int32_t>(bits_.size());
    const int32_t wordCount = (byteSize + 3) / 4;
    bool ok = stream->BeginRecord(kPictureRecord) && stream->PutInt32(byteSize) &&
              stream->PutInt32(wordCount) && stream->PutDouble(scale) && stream->EndRecord();
    ok = ok && DrawObj::Write(stream);
    const int32_t perRecord = stream->GetRecordCapacity() / 4 - 1;
    ok = ok && perRecord > 0 && stream->BeginRecord(kPictureDataRecord);
    int32_t inRecord = 0;
    for (int32_t i = 0; ok && i < wordCount; ++i) {
        if (inRecord == perRecord) {
            ok = stream->EndRecord() && stream->BeginRecord(kPictureDataRecord);
            inRecord = 0;
        }
        uint32_t word = 0;
        for (int32_t b = 0; b < 4; ++b) {
            const size_t at = static_cast<size_t>(i) * 4 + b;
            // Places past the end of the bytes stay zero and fill up the last word.
            if (at < bits_.size()) {
                word |= uint32_t{bits_[at]} << (8 * b);
            }
        }
        ok = ok && stream->PutUInt32(word);
        ++inRecord;
    }
    ok = ok && stream->EndRecord();
    // Marks the end when the last data record is full: with 255 words per record, 510 words make
    // two full records and an empty third, while 300 words make only two records. An empty picture
    // has its one empty record already and gets no other.
    if (ok && inRecord == perRecord) {
        ok = stream->BeginRecord(kPictureDataRecord) && stream->EndRecord();
    }
    return ok;
}

// --- Geometry ---

bool DrawMetaFile::HitTestRect(const AppRect& r) const {
    // Edges that merely touch count as a hit. Both rectangles are taken to be normalised, with
    // left not above right and bottom not above top.
    return r.left <= bounds.right && r.right >= bounds.left && r.bottom <= bounds.top &&
           r.top >= bounds.bottom;
}

bool DrawMetaFile::ContainsPoint(const AppPoint& p) const {
    return bounds.ContainsPoint(p);
}

DrawObj* DrawMetaFile::Clone() const {
    ZASSERT(!bits_.empty());
    return new DrawMetaFile(*this);
}

// Anchor 0 is the centre. Anchors 1 to 4 run from the upper left corner by way of the upper right
// and lower right to the lower left, the order in which CreateHandles appends its handles and
// ResizedRect picks its corner. All three must change together.
bool DrawMetaFile::GetReferencePoint(AppPoint& p) const {
    switch (anchorMode) {
        case 0:
            p = AppPoint(TruncToCoord((static_cast<double>(bounds.left) + bounds.right) / 2),
                         TruncToCoord((static_cast<double>(bounds.bottom) + bounds.top) / 2));
            return true;
        case 1:
            p = AppPoint(bounds.left, bounds.top);
            return true;
        case 2:
            p = AppPoint(bounds.right, bounds.top);
            return true;
        case 3:
            p = AppPoint(bounds.right, bounds.bottom);
            return true;
        case 4:
            p = AppPoint(bounds.left, bounds.bottom);
            return true;
        default:
            ZASSERT_FAILED();
            return false;
    }
}

// Stores the edges as given, without sorting them.
void DrawMetaFile::SetRect(int32_t left, int32_t bottom, int32_t right, int32_t top) {
    bounds.left = left;
    bounds.bottom = bottom;
    bounds.right = right;
    bounds.top = top;
}

// The sums are made in double, as adding two 32-bit coordinates could overflow before TruncToCoord
// brings them back. Nothing is redrawn and the workspace is not consulted.
bool DrawMetaFile::Translate(const AppPoint& offset, int32_t flag) {
    bounds.left = TruncToCoord(static_cast<double>(bounds.left) + offset.x);
    bounds.right = TruncToCoord(static_cast<double>(bounds.right) + offset.x);
    bounds.bottom = TruncToCoord(static_cast<double>(bounds.bottom) + offset.y);
    bounds.top = TruncToCoord(static_cast<double>(bounds.top) + offset.y);
    return true;
}

namespace {

// The offset that takes one point onto the other.
AppPoint Towards(const AppPoint& from, const AppPoint& to) {
    return AppPoint(TruncToCoord(static_cast<double>(to.x) - from.x),
                    TruncToCoord(static_cast<double>(to.y) - from.y));
}

}  // namespace

bool DrawMetaFile::BeginDrag(const AppPoint& p) {
    AppPoint ref;
    GetReferencePoint(ref);
    // Brings the reference point under the pointer. The dragging flag is set before Draw, which
    // then draws the frame and not the picture.
    Translate(Towards(ref, p), 0);
    dragging = 1;
    Draw(0, 0);
    return true;
}

bool DrawMetaFile::DragTo(const AppPoint& p) {
    // Has to come before Translate: the frame is removed by drawing it again in exactly the same
    // place.
    Erase();
    AppPoint ref;
    GetReferencePoint(ref);
    Translate(Towards(ref, p), 0);
    Draw(0, 0);
    return true;
}

bool DrawMetaFile::EndDrag(const AppPoint& p) {
    // Must run while dragging is still set. With the flag cleared, Erase would invalidate the area
    // and not take away the frame.
    Erase();
    AppPoint ref;
    GetReferencePoint(ref);
    Translate(Towards(ref, p), 0);
    dragging = 0;
    return true;
}

// --- Edit handles and resizing ---

bool DrawMetaFile::OwnsHandles() const {
    // A design holds one set of handles for all its objects; the serial number tells whose it is,
    // and 0 stands for nobody.
    const Design* design = CurrentDesign;
    return design != nullptr && design->editHandles != nullptr && design->editHandleOwner == serial;
}

bool DrawMetaFile::CreateHandles() {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(design->editHandles == nullptr);
    if (design->editHandles == nullptr) {
        design->editHandles = new MorvelArray();
    }
    const AppPoint corners[4] = {
        AppPoint(bounds.left, bounds.top), AppPoint(bounds.right, bounds.top),
        AppPoint(bounds.right, bounds.bottom), AppPoint(bounds.left, bounds.bottom)};
    ZASSERT(design->editHandleOwner == 0);
    design->editHandleOwner = serial;
    // The design's array holds the handles by pointer until DeleteHandles frees them. If an append
    // fails, that method removes those already there, so no partial set remains.
    for (const AppPoint& c : corners) {
        if (!design->editHandles->Append(new Handle(c))) {
            DeleteHandles();
            return false;
        }
    }
    return true;
}

bool DrawMetaFile::DeleteHandles() {
    Design* design = CurrentDesign;
    if (design == nullptr || design->editHandles == nullptr) {
        return false;
    }
    void* item = nullptr;
    // Empties the array before deleting it, because the handles are freed one by one here.
    // Clearing the owner then lets CreateHandles start anew. False means there was nothing to
    // delete.
    while ((item = design->editHandles->PopLast()) != nullptr) {
        delete static_cast<Handle*>(item);
    }
    delete design->editHandles;
    design->editHandles = nullptr;
    design->editHandleOwner = 0;
    return true;
}

// Answers 1 to 4 for a corner, the same numbers as anchorMode, and 0 for no hit or for handles
// that belong to another object. Where handles overlap, the first in corner order wins.
int32_t DrawMetaFile::HandleIndexAt(const AppPoint& p) const {
    if (!OwnsHandles()) {
        return 0;
    }
    const MorvelArray* handles = CurrentDesign->editHandles;
    for (int32_t i = 0; i < handles->GetCount(); ++i) {
        void* item = nullptr;
        if (handles->GetAt(i, &item) && item != nullptr &&
            static_cast<Handle*>(item)->Contains(p)) {
            return i + 1;
        }
    }
    return 0;
}

// In spite of its name this changes the design: true creates the handles, false deletes them, and
// the answer tells whether that succeeded.
bool DrawMetaFile::CanEditHandles(bool show) {
    return show ? CreateHandles() : DeleteHandles();
}

void DrawMetaFile::ShowHandles() {
    if (!OwnsHandles()) {
        return;
    }
    const MorvelArray* handles = CurrentDesign->editHandles;
    for (int32_t i = 0; i < handles->GetCount(); ++i) {
        void* item = nullptr;
        if (handles->GetAt(i, &item) && item != nullptr) {
            static_cast<Handle*>(item)->Draw();
        }
    }
}

void DrawMetaFile::HideHandles() {
    ShowHandles();
}

bool DrawMetaFile::HandleAt(const AppPoint& p) {
    return HandleIndexAt(p) != 0;
}

namespace {

// The workspace of the current design; a design without a layer manager has no bounds.
AppRect Workspace() {
    const Design* design = CurrentDesign;
    ZASSERT(design != nullptr && design->layerMgr != nullptr);
    if (design == nullptr || design->layerMgr == nullptr) {
        return AppRect(AppRect::kCorners, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    }
    return design->layerMgr->GetWorkspace();
}

// Subtracts in double, since the distance between two extreme coordinates does not fit in 32 bits.
int32_t Width(const GenRect& r) {
    return TruncToCoord(static_cast<double>(r.right) - r.left);
}
int32_t Height(const GenRect& r) {
    return TruncToCoord(static_cast<double>(r.top) - r.bottom);
}

}  // namespace

bool DrawMetaFile::BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    // Decides what the whole gesture does: 1 to 4 resizes by that corner, 0 moves the picture.
    anchorMode = HandleIndexAt(point);
    ZASSERT(aspectRatio != 0);
    dragAnchor = point;
    startWidth = Width(bounds);
    startHeight = Height(bounds);
    const AppRect kept = bounds;
    // Used to measure the natural size, after which the bounds are put back. The renewed
    // aspectRatio stays, so a resize follows the natural proportions and not those of the present
    // rectangle.
    FitNaturalSize();
    const int32_t naturalWidth = Width(bounds);
    const int32_t naturalHeight = Height(bounds);
    bounds = kept;
    const AppRect ws = Workspace();
    const int64_t wsWidth = int64_t{ws.right} - ws.left;
    const int64_t wsHeight = int64_t{ws.top} - ws.bottom;
    // The smaller of the workspace and 100 times the natural size. With a space of 50000, a
    // natural size of 1000 gives 50000 and one of 100 gives 10000. Comparing in 64 bits and
    // clamping last covers a workspace as wide as the whole coordinate range.
    auto largest = [](int64_t space, int32_t natural) {
        const int64_t l = space / 100 < natural ? space : int64_t{natural} * 100;
        return static_cast<int32_t>(std::clamp<int64_t>(l, 0, INT32_MAX));
    };
    widthLimits[0] = naturalWidth / 10;
    widthLimits[1] = largest(wsWidth, naturalWidth);
    heightLimits[0] = naturalHeight / 10;
    heightLimits[1] = largest(wsHeight, naturalHeight);
    ZASSERT(dragging == 0);
    dragging = 1;
    return true;
}

// Works out the rectangle without touching the object, so MoveBy and EndMove can refuse it; r is
// filled in even when the answer is false. A move adds the offset to the current bounds, which
// makes it the step since the last call, while a resize measures p from dragAnchor.
bool DrawMetaFile::ResizedRect(const AppPoint& p, const AppPoint& offset, AppRect& r) const {
    r = bounds;
    if (anchorMode < 1 || anchorMode > 4) {
        // No corner: a move by the offset, inside the workspace only.
        r.left = TruncToCoord(static_cast<double>(r.left) + offset.x);
        r.right = TruncToCoord(static_cast<double>(r.right) + offset.x);
        r.bottom = TruncToCoord(static_cast<double>(r.bottom) + offset.y);
        r.top = TruncToCoord(static_cast<double>(r.top) + offset.y);
        const AppRect ws = Workspace();
        // The comparisons are strict: a rectangle that touches the edge of the workspace is
        // refused.
        return r.left > ws.left && r.right < ws.right && r.bottom > ws.bottom && r.top < ws.top;
    }
    double dx = static_cast<double>(p.x) - dragAnchor.x;
    double dy = static_cast<double>(p.y) - dragAnchor.y;
    if (aspectRatio != 0) {
        // The larger pointer movement leads and the other is derived from the ratio. Upper left
        // corner, start 200 by 100, ratio 2: dx -20 with dy 5 gives dy = 220 / 2 - 100 = 10, so
        // the picture becomes 220 by 110.
        if (std::abs(dx) > std::abs(dy)) {
            dy = std::trunc((startWidth - dx) / aspectRatio - startHeight);
        } else {
            dx = std::trunc((startHeight - dy) * aspectRatio - startWidth);
        }
    }
    const int32_t x = TruncToCoord(dragAnchor.x + dx);
    const int32_t y = TruncToCoord(dragAnchor.y + dy);
    switch (anchorMode) {
        case 1:
            r.left = x;
            r.top = y;
            break;
        case 2:
            r.right = x;
            r.top = y;
            break;
        case 3:
            r.right = x;
            r.bottom = y;
            break;
        default:
            r.left = x;
            r.bottom = y;
            break;
    }
    const int64_t w = std::abs(int64_t{r.right} - r.left);
    const int64_t h = std::abs(int64_t{r.top} - r.bottom);
    return w >= widthLimits[0] && w <= widthLimits[1] && h >= heightLimits[0] &&
           h <= heightLimits[1];
}

bool DrawMetaFile::MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    AppRect r;
    // A refused step leaves the bounds at the last accepted rectangle, and the gesture goes on.
    if (!ResizedRect(point, offset, r)) {
        return false;
    }
    bounds = r;
    return true;
}

bool DrawMetaFile::EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    AppRect r;
    const bool accepted = ResizedRect(point, offset, r);
    const AppRect kept = bounds;
    FitNaturalSize();
    const int32_t naturalWidth = Width(bounds);
    // Either way the bounds measured with are replaced: by the final rectangle, or by the one
    // MoveBy accepted last.
    bounds = accepted ? r : kept;
    // The scale follows from the width alone: 1500 against a natural 1000 gives 1.5. A natural
    // width of 0 leaves the old scale.
    if (naturalWidth != 0) {
        scale = std::abs(static_cast<double>(bounds.right) - bounds.left) /
                std::abs(static_cast<double>(naturalWidth));
    }
    // Makes the centre the reference point again for a later drag.
    anchorMode = 0;
    dragging = 0;
    return accepted;
}

// --- Drawing ---

void DrawMetaFile::Erase() {
    if (visibility == 0 || bits_.empty()) {
        return;
    }
    // The frame is drawn in XOR mode, so drawing it a second time restores what lay beneath.
    // Otherwise the area is only invalidated.
    if (dragging != 0) {
        Draw(0, 0);
        return;
    }
    Invalidate(false);
}

void DrawMetaFile::Draw(int32_t plain, int32_t color) {
    if (visibility == 0 || bits_.empty()) {
        return;
    }
    APort* port = CurrentPort;
    if (port == nullptr || !port->IsDrawing()) {
        ZASSERT_FAILED();
        return;
    }
    if (dragging != 0) {
        // The port is shared, so its drawing mode is noted here and put back after the frame.
        const int32_t rop = port->rop;
        port->SelectPen(APort::kPenSolid, 1, 0xFFFFFF);
        port->SetRop(APort::kRopXor);
        port->DrawRect(GenRect(TruncToCoord(static_cast<double>(bounds.left) + kDragInset),
                               TruncToCoord(static_cast<double>(bounds.bottom) + kDragInset),
                               TruncToCoord(static_cast<double>(bounds.right) - kDragInset),
                               TruncToCoord(static_cast<double>(bounds.top) - kDragInset)));
        port->SetRop(rop);
        return;
    }
    PictureColourHooks& colours = Colours();
    bool merge = false;
    plat::Colour colour = 0;
    // The first match wins: the caller's plain colour, selection, highlight, the override for
    // fixed objects, then the layer. Merge drawing is considered only for a layer colour that is
    // not dimmed, so the other colours appear unmixed.
    if (plain != 0) {
        colour = static_cast<plat::Colour>(color);
    } else if (selected != 0) {
        colour = colours.SelectionColour();
    } else if (highlight != 0) {
        colour = colours.PaletteColour(highlight);
    } else if ((fixed & 3) != 0 && colours.UseOverrideColour()) {
        colour = colours.OverrideColour();
    } else {
        colour = colours.LayerColour(layer);
        if (colours.IsDimming()) {
            colour = colours.DimColour(colour);
        } else {
            merge = colours.IsMergeDrawing();
        }
    }
    plat::DevRect r;
    if (!port->RectToDevice(bounds, r)) {
        ZASSERT_FAILED();
        return;
    }
    if (port->mirror) {
        // A mirrored picture would read backwards: its place is marked with a text instead.
        const AppPoint c(TruncToCoord((static_cast<double>(bounds.left) + bounds.right) / 2),
                         TruncToCoord((static_cast<double>(bounds.bottom) + bounds.top) / 2));
        port->SelectPen(APort::kPenSolid, 0, colour);
        port->DrawText(kPlaceholder, GenRect(c.x, c.y, c.x, c.y), 0, false, 5);
        return;
    }
    // Exchanges width and height around the same centre, to match the records that Play turns.
    // From 0, 0, 100, 40 the centre is (50, 20) and the result is 30, -30, 70, 70. The far edges
    // are built from the near ones, which keeps odd sizes exact.
    if (port->rotate) {
        const int64_t cx = (int64_t{r.left} + r.right) / 2;
        const int64_t cy = (int64_t{r.top} + r.bottom) / 2;
        const int64_t w = r.Width();
        const int64_t h = r.Height();
        r = plat::DevRect{static_cast<int32_t>(cx - h / 2), static_cast<int32_t>(cy - w / 2),
                          static_cast<int32_t>(cx - h / 2 + h),
                          static_cast<int32_t>(cy - w / 2 + w)};
    }
    const plat::DevRect target{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    if (port->GetDc() == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const int32_t rop = port->rop;
    if (merge) {
        port->SetRop(APort::kRopMerge);
    }
    Play(*port, target, colour);
    if (merge) {
        port->SetRop(rop);
    }
}

void DrawMetaFile::Play(APort& port, const plat::DevRect& target, plat::Colour colour) {
    const bool turned = port.rotate;
    // Starts each picture afresh, so that the extent of the one played before does not shift its
    // turn.
    gWindowExtent = plat::DevPoint{1, 1};
    auto filter = [&](plat::MetaRecord& rec, plat::RecordPlayer& player) -> plat::PlayAction {
        // Asked before every record, so a long picture can be broken off; what has been played by
        // then stays on the port.
        if (PollUserAbort()) {
            return plat::PlayAction::Stop;
        }
        const uint32_t t = rec.type;
        if (!turned) {
            if (PlaysUnchanged(t)) {
                return plat::PlayAction::Play;
            }
            if (PlaysInColour(t)) {
                // Only the colours of the current pen and brush are exchanged; their other
                // properties stay. The record is played here, between setting and restoring, and
                // Skip then keeps the player from playing it a second time.
                plat::Dc& dev = player.Device();
                const plat::Pen pen = dev.GetPen();
                const plat::Brush brush = dev.GetBrush();
                plat::Pen p = pen;
                p.colour = colour;
                plat::Brush b = brush;
                b.colour = colour;
                dev.SetPen(p);
                dev.SetBrush(b);
                player.Play(rec);
                dev.SetPen(pen);
                dev.SetBrush(brush);
                return plat::PlayAction::Skip;
            }
            if (t == plat::emr::kTextOutA || t == plat::emr::kTextOutW) {
                player.Device().SetTextColour(colour);
                return plat::PlayAction::Play;
            }
            return plat::PlayAction::Skip;
        }
        // Built anew for each record, because the extent may have changed since the last one.
        // Records that come before the extent record turn about (0, 0), as half of 1 is 0.
        const Turn turn{gWindowExtent.x / 2, gWindowExtent.y / 2};
        auto turnPoints = [&] {
            for (plat::DevPoint& p : rec.points) {
                p = turn.Point(p);
            }
        };
        switch (t) {
            case plat::emr::kSetWindowExt:
                if (!rec.points.empty()) {
                    // Noted for the records that follow; this record itself is played unchanged.
                    gWindowExtent = rec.points[0];
                }
                return plat::PlayAction::Play;
            case plat::emr::kCreatePen:
            case plat::emr::kCreateBrush:
            case plat::emr::kSetTextColour:
                // In a turned port the colour is put into pens, brushes and text colour as they
                // are created or set, so the drawing records need no exchange of their own.
                rec.colour = colour;
                return plat::PlayAction::Play;
            case plat::emr::kCreateFont:
                // Angles of fonts are in tenths of a degree counted counterclockwise, so a
                // clockwise quarter turn subtracts 900: level text at 0 becomes 2700.
                rec.font.escapement = Mod3600(rec.font.escapement - 900);
                rec.font.orientation = Mod3600(rec.font.orientation - 900);
                return plat::PlayAction::Play;
            case plat::emr::kMoveTo:
            case plat::emr::kLineTo:
                turnPoints();
                return plat::PlayAction::Play;
            case plat::emr::kSetPixel:
            case plat::emr::kFloodFill:
                turnPoints();
                rec.colour = colour;
                return plat::PlayAction::Play;
            case plat::emr::kEllipse:
            case plat::emr::kRectangle:
                rec.rect = turn.Rect(rec.rect);
                return plat::PlayAction::Play;
            case plat::emr::kRoundRect:  // the corner size is kept
                rec.rect = turn.Rect(rec.rect);
                return plat::PlayAction::Play;
            case plat::emr::kArc:
            case plat::emr::kChord:
            case plat::emr::kPie:
            case plat::emr::kArcTo:
            case plat::emr::kPolygon:
            case plat::emr::kPolyline:
            case plat::emr::kPolyDraw:
            case plat::emr::kPolygon16:
            case plat::emr::kPolyline16:
                rec.rect = turn.Rect(rec.rect);
                turnPoints();
                return plat::PlayAction::Play;
            case plat::emr::kAngleArc:
                turnPoints();
                // The start angle is in whole degrees. Adding 360 before the remainder keeps small
                // angles from going negative: 45 becomes 315, and 0 becomes 270.
                rec.reals[0] = static_cast<float>(std::fmod(rec.reals[0] - 90.0 + 360.0, 360.0));
                return plat::PlayAction::Play;
            case plat::emr::kTextOutA:
            case plat::emr::kTextOutW:
                rec.rect = turn.Rect(rec.rect);
                rec.textRect = turn.Rect(rec.textRect);
                turnPoints();
                return plat::PlayAction::Play;
            default:
                return TurnedUnchanged(t) ? plat::PlayAction::Play : plat::PlayAction::Skip;
        }
    };
    // The filter refers to locals of this method, which is sound because the records are played
    // before the call returns.
    plat::PlayMetafile(picture_, *port.GetDc(), target, filter);
}
