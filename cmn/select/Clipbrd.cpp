// The clipboard transport.
#define ZASSERT_SOURCE "cmn/Clipbrd"

#include "cmn/select/Clipbrd.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/DragDrop.h"

namespace {

// Moves blocks of records between the stream buffers and one growable memory block, and that
// memory to and from the system clipboard. Open picks the direction, ReadBlock or WriteBlock
// advances offset_ as blocks pass, and Close or Discard ends the stream through Reset, which
// restores the closed state that Open demands. Init has to come first, since Open refuses without
// the buffers. A reader holds the system clipboard open for the whole stream, while a writer opens
// it only inside Close.
constexpr int32_t kFormatNameBuffer = 80;

Clipboard* gClipboard = nullptr;

}  // namespace

// Hands back the previous pointer so that a caller can put it back later; neither object is
// deleted here.
Clipboard* SetTheClipboard(Clipboard* clipboard) {
    Clipboard* previous = gClipboard;
    gClipboard = clipboard;
    return previous;
}

Clipboard* TheClipboard() {
    return gClipboard;
}

Clipboard::Clipboard() = default;

// Destroying an open write stream closes it, which places its records on the clipboard; call
// Discard first if they must not go there. The global pointer is cleared only while it still names
// this object, so a clipboard installed since then stays.
Clipboard::~Clipboard() {
    if (hasMemory_) {
        Close();
        ZASSERT(!hasMemory_);
    }
    if (gClipboard == this) {
        gClipboard = nullptr;
    }
}

bool Clipboard::Init(uint32_t stringId) {
    char name[kFormatNameBuffer] = {};
    if (!LoadStringToBuffer(stringId, name, kFormatNameBuffer) || name[0] == '\0') {
        ZASSERT_FAILED();
    } else {
        format_ = plat::RegisterClipboardFormat(name);
        ZASSERT(format_ != 0);
    }
    // The result tells only of the buffers. When the name could not be loaded format_ stays 0, and
    // then the private format is reported as unavailable and opening for reading fails.
    return SetBuffers(kRecordCapacity, kBlockSize);
}

bool Clipboard::IsFormatAvailable() {
    plat::ClipboardService& service = plat::TheClipboardService();
    if (!service.Open(0)) {
        return false;
    }
    ZASSERT(format_ != 0);
    const bool available = format_ != 0 && service.HasFormat(format_);
    service.Close();
    return available;
}

bool Clipboard::IsFormatAvailable(uint32_t format) {
    plat::ClipboardService& service = plat::TheClipboardService();
    // A clipboard that cannot be opened just now is answered like one without the format.
    if (!service.Open(0)) {
        return false;
    }
    const bool available = service.HasFormat(format);
    service.Close();
    return available;
}

bool Clipboard::Open(const char* name, int32_t mode) {
    if (hasMemory_ || mode_ != kClosed) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(name == nullptr);
    if (blockBuffer_ == nullptr || recordBuffer_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    switch (mode) {
        case kRead: {
            plat::ClipboardService& service = plat::TheClipboardService();
            if (!service.Open(0)) {
                return false;
            }
            if (format_ == 0 || !service.GetData(format_, memory_)) {
                memory_.clear();
                // clipboardOpen_ is not set yet, so no later Close or Discard would release the
                // clipboard; it has to happen here.
                service.Close();
                return false;
            }
            clipboardOpen_ = true;
            break;
        }
        case kWrite:
            try {
                memory_.assign(static_cast<size_t>(kMemoryStep), 0);
            } catch (const std::bad_alloc&) {
                memory_.clear();
                return false;
            }
            break;
        default:
            ZASSERT_FAILED();
            return false;
    }
    hasMemory_ = true;
    offset_ = 0;
    // WriteBlock takes any position up to 0 as nothing to write, so a stream closed straight after
    // opening adds no block.
    blockPosition_ = -1;
    recordCursor_ = 0;
    recordLength_ = 0;
    mode_ = mode;
    ClearDamage();
    return true;
}

bool Clipboard::ReadBlock() {
    if (!hasMemory_) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t size = GetMemorySize();
    // The end of the data is an ordinary false without an assertion, unlike a call on a closed
    // stream.
    if (offset_ < 0 || offset_ >= size) {
        return false;
    }
    // The last block may be short: 10000 bytes are read as 4096, 4096 and 1808, and the remaining
    // 2288 bytes of the buffer are filled below.
    const int32_t count = std::min<int32_t>(kBlockSize, size - offset_);
    std::memcpy(blockBuffer_.get(), memory_.data() + offset_, static_cast<size_t>(count));
    // Data from another program may end inside a block: the rest of the buffer must not read
    // as the records of the block before.
    std::memset(blockBuffer_.get() + count, kEndOfBlock, static_cast<size_t>(kBlockSize - count));
    offset_ += count;
    blockPosition_ = 0;
    return true;
}

bool Clipboard::GrowMemory() {
    try {
        memory_.resize(memory_.size() + static_cast<size_t>(kMemoryStep), 0);
    } catch (const std::bad_alloc&) {
        ErrorBox(kButtonsOk, kOutOfMemoryMessage);
        return false;
    }
    return true;
}

bool Clipboard::WriteBlock() {
    if (!hasMemory_) {
        ZASSERT_FAILED();
        return false;
    }
    if (blockPosition_ <= 0) {
        return true;
    }
    // The end mark needs a byte of its own, so a block carries at most 4095 bytes of records.
    if (blockPosition_ >= kBlockSize) {
        ZASSERT_FAILED();
        return false;
    }
    blockBuffer_[blockPosition_] = kEndOfBlock;
    // Memory grows as soon as no more than one block of room is left. With the first 16384 bytes,
    // the blocks at 0, 4096 and 8192 fit as they are; at 12288 exactly 4096 remain, so the memory
    // becomes 32768 before the copy.
    if (GetMemorySize() - offset_ <= kBlockSize && !GrowMemory()) {
        return false;
    }
    std::memcpy(memory_.data() + offset_, blockBuffer_.get(), static_cast<size_t>(kBlockSize));
    // Without this, leftovers of the block just written would travel in the unused tail of a
    // shorter next one.
    std::memset(blockBuffer_.get(), 0, static_cast<size_t>(kBlockSize));
    offset_ += kBlockSize;
    blockPosition_ = 0;
    return true;
}

// Tries at 0, 500, 1000 and so on up to 60000 ms of waiting, 121 attempts in all, and blocks the
// caller while it sleeps.
bool Clipboard::OpenForPlacing() {
    plat::ClipboardService& service = plat::TheClipboardService();
    for (int32_t waited = 0;; waited += kRetryMs) {
        if (service.Open(0)) {
            return true;
        }
        if (waited >= kRetryLimitMs) {
            return false;
        }
        plat::Sleep(kRetryMs);
    }
}

bool Clipboard::Close() {
    if (!hasMemory_) {
        ZASSERT_FAILED();
        ZASSERT(mode_ == kClosed);
        return false;
    }
    plat::ClipboardService& service = plat::TheClipboardService();
    switch (mode_) {
        case kRead:
            if (clipboardOpen_) {
                service.Close();
            }
            break;
        case kWrite:
            // The last, partly filled block is still in the buffer and has to reach the memory
            // before that is cut to offset_ and handed over.
            WriteBlock();
            if (OpenForPlacing()) {
                // Emptying has to precede both SetData calls, or it would drop what they place.
                service.Empty();
                ZASSERT(format_ != 0);
                // Only the written blocks travel: what follows them in the memory means nothing.
                memory_.resize(static_cast<size_t>(std::max(offset_, 0)));
                service.SetData(format_, std::move(memory_));
                if (hasEnhMetafile_) {
                    service.SetData(plat::kClipboardEnhMetafile, std::move(enhMetafile_));
                }
                service.Close();
            } else {
                ZASSERT_FAILED();
            }
            break;
        default:
            ZASSERT_FAILED();
            break;
    }
    ZASSERT(blockBuffer_ != nullptr && recordBuffer_ != nullptr);
    Reset();
    return true;
}

void Clipboard::Discard() {
    if (mode_ == kRead && clipboardOpen_) {
        plat::TheClipboardService().Close();
    }
    Reset();
}

// The buffers and format_ are kept, so the object can be opened again without another Init.
// Clearing also gives memory_ and enhMetafile_ a known state after Close has moved them away.
void Clipboard::Reset() {
    memory_.clear();
    memory_.shrink_to_fit();
    hasMemory_ = false;
    clipboardOpen_ = false;
    offset_ = -1;
    blockPosition_ = 0;
    mode_ = kClosed;
    hasPicture_ = false;
    enhMetafile_.clear();
    hasEnhMetafile_ = false;
}

bool Clipboard::AttachMetafilePicture(std::vector<uint8_t> metafile, int32_t, int32_t) {
    ZASSERT(!metafile.empty());
    ZASSERT(mode_ != kClosed);
    ZASSERT(!hasPicture_);
    // The bytes and extents are dropped; the flag serves to catch a second picture in the same
    // stream.
    hasPicture_ = true;
    return true;
}

bool Clipboard::AttachEnhMetafile(std::vector<uint8_t> metafile) {
    // A later call replaces the earlier metafile. It is placed only when a write stream closes,
    // and Reset drops it with the stream.
    enhMetafile_ = std::move(metafile);
    hasEnhMetafile_ = true;
    return true;
}
