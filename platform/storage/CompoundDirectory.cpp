// Walks a compound file's header, allocation table and directory sector chain, every sector
// checked against the file's size, to refuse a hostile directory before libgsf parses it.
#include "platform/storage/CompoundDirectory.h"

#include <algorithm>
#include <vector>

namespace plat {

namespace {

constexpr size_t kHeaderSize = 512;
constexpr uint64_t kDirectoryEntrySize = 128;
constexpr size_t kSectorShiftAt = 0x1E;
constexpr size_t kFatSectorCountAt = 0x2C;
constexpr size_t kDirectoryStartAt = 0x30;
constexpr size_t kDifatStartAt = 0x44;
constexpr size_t kDifatSectorCountAt = 0x48;
constexpr size_t kHeaderDifatAt = 0x4C;
constexpr uint32_t kHeaderDifatSlots = 109;
// The sector sizes libgsf accepts.
constexpr uint32_t kMinSectorShift = 6;
constexpr uint32_t kMaxSectorShift = 30;
constexpr uint32_t kEndOfChain = 0xFFFFFFFEu;
constexpr uint32_t kFreeSector = 0xFFFFFFFFu;

uint32_t Le32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
           (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

uint32_t Le16(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8);
}

// The file as numbered sectors. The first sector follows the header, which fills a whole
// sector when sectors are larger than it.
class SectorFile {
public:
    SectorFile(const uint8_t* bytes, size_t size, uint32_t shift)
        : bytes_(bytes),
          size_(size),
          shift_(shift),
          sectorSize_(uint64_t{1} << shift),
          base_(std::max<uint64_t>(kHeaderSize, sectorSize_)) {}

    uint64_t SectorSize() const { return sectorSize_; }
    uint64_t SectorCount() const { return size_ > base_ ? (size_ - base_) >> shift_ : 0; }
    // Null when the sector does not lie wholly inside the file.
    const uint8_t* Sector(uint32_t index) const {
        return index < SectorCount() ? bytes_ + base_ + (uint64_t{index} << shift_) : nullptr;
    }

private:
    const uint8_t* bytes_;
    uint64_t size_;
    uint32_t shift_;
    uint64_t sectorSize_;
    uint64_t base_;
};

// The allocation table's sectors in order: the header's slots, then the slots of the chain
// of further slot sectors, whose last word links to the next. False when a count or a
// sector lies beyond the file.
bool ReadFatSectors(const SectorFile& file, const uint8_t* header, std::vector<uint32_t>* fat) {
    const uint32_t fatCount = Le32(header + kFatSectorCountAt);
    if (fatCount > file.SectorCount()) {
        return false;
    }
    fat->reserve(fatCount);
    for (uint32_t i = 0; i < std::min(fatCount, kHeaderDifatSlots); ++i) {
        fat->push_back(Le32(header + kHeaderDifatAt + 4 * i));
    }
    const uint64_t slotsPerSector = file.SectorSize() / 4 - 1;
    uint32_t difatSector = Le32(header + kDifatStartAt);
    uint32_t difatLeft = Le32(header + kDifatSectorCountAt);
    // Every pass adds at least one slot, so the loop ends however the chain links.
    for (; difatLeft > 0 && fat->size() < fatCount; --difatLeft) {
        const uint8_t* slots = file.Sector(difatSector);
        if (slots == nullptr) {
            return false;
        }
        for (uint64_t i = 0; i < slotsPerSector && fat->size() < fatCount; ++i) {
            fat->push_back(Le32(slots + 4 * i));
        }
        difatSector = Le32(slots + 4 * slotsPerSector);
    }
    // Table sectors that no slot names hold no chain.
    fat->resize(fatCount, kFreeSector);
    return true;
}

}  // namespace

StorageResult CheckCompoundDirectory(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr || size < kHeaderSize) {
        return kStorageFileCorrupt;
    }
    const uint32_t shift = Le16(bytes + kSectorShiftAt);
    if (shift < kMinSectorShift || shift > kMaxSectorShift) {
        return kStorageFileCorrupt;
    }
    const SectorFile file(bytes, size, shift);
    std::vector<uint32_t> fat;
    if (!ReadFatSectors(file, bytes, &fat)) {
        return kStorageFileCorrupt;
    }
    const uint64_t entriesPerFatSector = file.SectorSize() / 4;
    const uint64_t fatEntries = fat.size() * entriesPerFatSector;
    const uint64_t maxSectors = kMaxDirectoryEntries * kDirectoryEntrySize / file.SectorSize();
    std::vector<bool> seen(file.SectorCount());
    uint64_t length = 0;
    uint32_t sector = Le32(bytes + kDirectoryStartAt);
    while (sector != kEndOfChain) {
        if (sector >= fatEntries || file.Sector(sector) == nullptr || seen[sector]) {
            return kStorageFileCorrupt;
        }
        if (++length > maxSectors) {
            return kStorageTooLarge;
        }
        seen[sector] = true;
        // A free slot names no sector of any file, so a chain through it is refused.
        const uint8_t* entries = file.Sector(fat[sector / entriesPerFatSector]);
        if (entries == nullptr) {
            return kStorageFileCorrupt;
        }
        sector = Le32(entries + 4 * (sector % entriesPerFatSector));
    }
    // Even an empty file has its root entry.
    return length > 0 ? kStorageOk : kStorageFileCorrupt;
}

}  // namespace plat
