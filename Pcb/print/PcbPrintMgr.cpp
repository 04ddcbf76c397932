// The print manager's set of items and section 700.
#define ZASSERT_SOURCE "Pcb/PcbPrintMgr"
#include "Pcb/print/PcbPrintMgr.h"

#include <strings.h>

#include "Pcb/print/PrintItem.h"
#include "cmn/files/FileObj.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/view/PrintPort.h"
#include "gen/Assert.h"

namespace {

// Keeps the print items as members of the inherited indexed set and carries them to and from
// section 700. Every walk runs from FirstIndex to below GetCount and steps over empty slots. Read
// and Write mirror each other: the size record, the items, then the end record. The work item
// stands outside the set, is owned on its own and holds the region that the region methods
// exchange.
constexpr size_t kCompareLength = 40;

}  // namespace

PcbPrintMgr::PcbPrintMgr() {
    InitWithBuckets(kBuckets, false);
}

PcbPrintMgr::~PcbPrintMgr() {
    // A job must be closed before the manager goes: an open printer port or a saved port or
    // display manager trips this.
    ZASSERT(printerPort_ == nullptr && savedPort == nullptr && savedDisplayMgr == nullptr);
}

std::vector<PrintItem*> PcbPrintMgr::Items() {
    std::vector<PrintItem*> items;
    for (int32_t i = FirstIndex(); i < GetCount(); ++i) {
        if (PrintItem* item = GetItem(static_cast<uint16_t>(i))) {
            items.push_back(item);
        }
    }
    return items;
}

int32_t PcbPrintMgr::FirstIndex() const {
    return AllowsIndexZero() ? 0 : 1;
}

PrintItem* PcbPrintMgr::GetItem(uint16_t index) {
    return static_cast<PrintItem*>(GetByIndex(index));
}

PrintItem* PcbPrintMgr::FindItemNoCase(const char* name) {
    if (name == nullptr || *name == '\0') {
        ZASSERT_FAILED();
        return nullptr;
    }
    for (int32_t i = FirstIndex(); i < GetCount(); ++i) {
        PrintItem* item = GetItem(static_cast<uint16_t>(i));
        // Names that agree in their first 40 characters count as equal, and the lowest index wins.
        if (item != nullptr && item->GetNameText() != nullptr &&
            strncasecmp(item->GetNameText(), name, kCompareLength) == 0) {
            return item;
        }
    }
    return nullptr;
}

bool PcbPrintMgr::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (CountMembers() != 0 && !Clear(false)) {
        return false;
    }
    if (!stream->ReadRecord(kSizeRecord) || !stream->GetInt32(&jobDrillSymbolSize)) {
        return false;
    }
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        if (stream->GetRecordType() == FileObj::kListEnd) {
            return true;
        }
        if (stream->GetRecordType() != PrintItem::kRecordType) {
            return false;
        }
        auto item = std::make_unique<PrintItem>();
        // The item is read before it joins the set, and the unique_ptr still destroys it when one
        // of these steps fails; release follows only a successful Add.
        if (!item->AllocateFlags() || !item->Read(stream) || !Add(item.get())) {
            return false;
        }
        item.release();
    }
}

bool PcbPrintMgr::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Read asks for this record first, so it is written even for an empty set.
    if (!stream->BeginRecord(kSizeRecord) || !stream->PutInt32(jobDrillSymbolSize) ||
        !stream->EndRecord()) {
        return false;
    }
    for (int32_t i = FirstIndex(); i < GetCount(); ++i) {
        PrintItem* item = GetItem(static_cast<uint16_t>(i));
        if (item != nullptr && !item->Write(stream)) {
            return false;
        }
    }
    return stream->WriteEndRecord();
}

void PcbPrintMgr::GetRegion(AppRect& out) const {
    out = workItem != nullptr ? workItem->region : AppRect();
}

void PcbPrintMgr::SetRegion(int32_t left, int32_t bottom, int32_t right, int32_t top) {
    if (workItem == nullptr) {
        return;
    }
    workItem->region.left = left;
    workItem->region.bottom = bottom;
    workItem->region.right = right;
    workItem->region.top = top;
}

void PcbPrintMgr::SetWorkItem(PrintItem* item) {
    // The previous work item is destroyed here, so pointers from GetWorkItem end with it.
    workItem.reset(item);
}
