// Technology item streams: record blocks over a compound-file stream.
#define ZASSERT_SOURCE "cmn/TechItemHeader"

#include "cmn/techtemplates/TechnologyItemStream.h"

#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <ctime>

#include "cmn/techtemplates/TechnologyItemHeader.h"
#include "cmn/techtemplates/TechnologyTemplate.h"
#include "gen/Assert.h"

namespace {

// Carries the records of one template item over a compound-file stream: a 16-byte class id, then
// the record blocks of FileObj. ReadBlock and WriteBlock move whole blocks and share one buffer
// and blockPosition_, which is -1 while no block is current. Writing starts with WriteItem, goes
// on with the caller's records and must end with Finish, since Close stores nothing. Reading
// starts with ReadItem, which takes in the id and the header.
constexpr uint32_t kClassIdSize = 16;

}  // namespace

TechnologyItemStream::TechnologyItemStream(std::shared_ptr<plat::Stream> element,
                                           int16_t recordBufferSize)
    : element_(std::move(element)) {
    ZASSERT(element_ != nullptr);
    if (recordBufferSize < 1) {
        ZASSERT_FAILED();
        recordBufferSize = kRecordBufferSize;
    }
    SetBuffers(recordBufferSize, kBlockSize);
    const bool writable =
        element_ != nullptr && (element_->GetMode() & plat::kStorageReadWrite) != 0;
    mode_ = writable ? kReadWrite : kRead;
    blockPosition_ = -1;
}

bool TechnologyItemStream::ReadBlock() {
    if (element_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    uint32_t done = 0;
    if (plat::StorageFailed(element_->Read(blockBuffer_.get(), kBlockSize, &done)) ||
        done == 0) {
        return false;
    }
    // The last block is stored only up to its end marker; what was not stored ends it too.
    if (done < static_cast<uint32_t>(kBlockSize)) {
        // If 100 bytes came back, positions 100 to 4095 are filled with the marker, so bytes of
        // the previous block are not taken for records.
        std::memset(blockBuffer_.get() + done, kEndOfBlock, kBlockSize - done);
    }
    blockPosition_ = 0;
    return true;
}

bool TechnologyItemStream::WriteBlock() {
    // Nothing is pending at 0 or -1; that is a success, and no empty block is stored.
    if (blockPosition_ <= 0) {
        return true;
    }
    if (element_ == nullptr || blockPosition_ >= blockSize_) {
        ZASSERT_FAILED();
        return false;
    }
    // The marker takes one byte of the block, which is why a position at the very end is refused
    // above.
    blockBuffer_[blockPosition_] = kEndOfBlock;
    uint32_t done = 0;
    const bool ok = !plat::StorageFailed(element_->Write(blockBuffer_.get(), kBlockSize, &done)) &&
                    done == static_cast<uint32_t>(kBlockSize);
    std::memset(blockBuffer_.get(), 0, kBlockSize);
    blockPosition_ = 0;
    return ok;
}

bool TechnologyItemStream::Finish() {
    if (element_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    bool ok = true;
    if (blockPosition_ > 0 && blockPosition_ < blockSize_) {
        blockBuffer_[blockPosition_] = kEndOfBlock;
        // The marker is counted too: with 100 bytes pending, 101 are stored, and ReadBlock
        // supplies the rest of the block again.
        const auto count = static_cast<uint32_t>(blockPosition_ + 1);
        uint32_t done = 0;
        ok = !plat::StorageFailed(element_->Write(blockBuffer_.get(), count, &done)) &&
             done == count;
        std::memset(blockBuffer_.get(), 0, kBlockSize);
    }
    mode_ = kClosed;
    blockPosition_ = -1;
    return ok;
}

bool TechnologyItemStream::ReadItem(int32_t /*kind*/, TechnologyItemHeader& header) {
    if (element_ == nullptr || plat::StorageFailed(element_->Seek(0, 0, nullptr))) {
        return false;
    }
    uint8_t id[kClassIdSize];
    uint32_t done = 0;
    if (plat::StorageFailed(element_->Read(id, kClassIdSize, &done)) || done != kClassIdSize) {
        return false;
    }
    blockPosition_ = -1;
    return ReadRecord(TechnologyItemHeader::kItemRecordType) && header.Read(this);
}

bool TechnologyItemStream::WriteItem(int32_t kind, TechnologyItemHeader& header) {
    // The old contents go first, so a shorter new item leaves no tail of the longer old one behind
    // it.
    if (element_ == nullptr || plat::StorageFailed(element_->SetSize(0)) ||
        plat::StorageFailed(element_->Seek(0, 0, nullptr))) {
        return false;
    }
    const plat::ClassId id = TechnologyTemplate::ClassIdOfKind(kind);
    uint32_t done = 0;
    if (plat::StorageFailed(element_->Write(id.data(), kClassIdSize, &done)) ||
        done != kClassIdSize) {
        return false;
    }
    // The caller's header is changed here: writer, write time and block size are set, while the
    // stamp fields stay as the caller filled them.
    header.writer = CurrentUserName();
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &header.writeTime);
    header.blockSize = recordCapacity_;
    return header.Write(this);
}

std::string TechnologyItemStream::CurrentUserName() {
    char buffer[256] = {};
    // The login name comes first. It can be missing, for instance without a controlling terminal;
    // the account of the real user id then gives the name, and without that the result is empty.
    if (::getlogin_r(buffer, sizeof buffer) == 0 && buffer[0] != '\0') {
        return buffer;
    }
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_name) {
        return entry->pw_name;
    }
    return std::string();
}
