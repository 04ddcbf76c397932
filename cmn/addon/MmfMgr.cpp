// The add-on channel's registry and requests.
#define ZASSERT_SOURCE "cmn/MmfMgr"
#include "cmn/addon/MmfMgr.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "cmn/addon/MmfObj.h"
#include "platform/ipc/LittleEndian.h"
#include "gen/GenStr.h"
#include "gen/Assert.h"


namespace {

// Of the name at the start of an attached block, so many characters are compared.
constexpr size_t kNameCompared = 99;

}  // namespace

MmfMgr& TheMmfMgr() {
    static MmfMgr registry;
    return registry;
}

// The viewers unregister their endpoints as they end; a program that leaves through exit()
// (Qt's end when the display goes away) never ends its endpoints' owners, and they are still
// registered here. Their views and handles go with the process: the handle table may be gone
// already while statics end.
MmfMgr::~MmfMgr() = default;

bool MmfMgr::Register(MmfObj* endpoint) {
    if (endpoint == nullptr || !endpoint->Name() || endpoint->Name()->empty()) {
        ZASSERT_FAILED();
        return false;
    }
    if (FindByName(endpoint->Name()->c_str()) != nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    auto entry = std::make_unique<MmfEntry>();
    entry->endpoint = endpoint;
    entries_.push_back(std::move(entry));
    return true;
}

bool MmfMgr::Unregister(MmfObj* endpoint) {
    if (endpoint == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!endpoint->Name()) {
        return false;
    }
    MmfEntry* entry = FindByName(endpoint->Name()->c_str());
    if (entry == nullptr) {
        return false;
    }
    // A view still attached goes with the entry: the program is ending.
    Release(*entry);
    std::erase_if(entries_, [entry](const auto& owned) { return owned.get() == entry; });
    return true;
}

MmfEntry* MmfMgr::FindByName(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        ZASSERT_FAILED();
        return nullptr;
    }
    const size_t length = std::strlen(name);
    for (const std::unique_ptr<MmfEntry>& entry : entries_) {
        if (entry->endpoint == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        const std::optional<std::string>& named = entry->endpoint->Name();
        if (named && named->size() == length && StrCompareNoCase(named->c_str(), name) == 0) {
            return entry.get();
        }
    }
    return nullptr;
}

MmfEntry* MmfMgr::FindByHandle(plat::BlockHandle handle) {
    if (handle == 0) {
        return nullptr;
    }
    for (const std::unique_ptr<MmfEntry>& entry : entries_) {
        if (entry->mapping == handle) {
            return entry.get();
        }
    }
    return nullptr;
}

void MmfMgr::Release(MmfEntry& entry) {
    plat::UnmapBlockView(entry.view, plat::BlockViewSize());
    if (entry.mapping != 0) {
        plat::CloseBlockHandle(entry.mapping);
    }
    entry.view = nullptr;
    entry.mapping = 0;
}

int64_t MmfMgr::OnAppMessage(uint64_t operation, int64_t handle) {
    switch (operation) {
        case kAttach:
            return Attach(handle);
        case kDetach:
            return Detach(handle);
        case kCall:
            return Call(handle);
        default:
            return kBadOperation;
    }
}

int64_t MmfMgr::Attach(plat::BlockHandle handle) {
    if (handle == 0) {
        return kNoHandle;
    }
    const size_t size = plat::BlockViewSize();
    auto* view = static_cast<uint8_t*>(plat::MapBlockView(handle, size));
    if (view == nullptr) {
        return kMapFailed;
    }
    char name[kNameCompared + 1] = {};
    for (size_t i = 0; i < kNameCompared && view[i] != 0; ++i) {
        name[i] = static_cast<char>(view[i]);
    }
    MmfEntry* entry = name[0] != '\0' ? FindByName(name) : nullptr;
    if (entry == nullptr) {
        plat::UnmapBlockView(view, size);
        // A block attached already (its name is the tick count now) stays with its entry.
        if (FindByHandle(handle) == nullptr) {
            plat::CloseBlockHandle(handle);
        }
        return kNoEndpoint;
    }
    if (entry->mapping != 0) {
        if (!entry->endpoint->CanReattach()) {
            plat::UnmapBlockView(view, size);
            if (handle == entry->mapping) {
                return kAttachedAlready;
            }
            plat::CloseBlockHandle(handle);
            return kBusy;
        }
        // The earlier client is not told; its next call finds no attachment.
        plat::UnmapBlockView(entry->view, size);
        if (entry->mapping != handle) {
            plat::CloseBlockHandle(entry->mapping);
        }
        entry->mapping = handle;
        entry->view = view;
        entry->endpoint->OnReattach();
    } else {
        entry->mapping = handle;
        entry->view = view;
    }
    plat::PutLittle<int32_t>(view, static_cast<int32_t>(plat::TickCount()));
    return kDone;
}

int64_t MmfMgr::Detach(plat::BlockHandle handle) {
    MmfEntry* entry = FindByHandle(handle);
    if (entry == nullptr) {
        return kNotAttached;
    }
    Release(*entry);
    return kDone;
}

int64_t MmfMgr::Call(plat::BlockHandle handle) {
    MmfEntry* entry = FindByHandle(handle);
    if (entry == nullptr || entry->view == nullptr) {
        return kNotAttached;
    }
    uint8_t* view = entry->view;
    const int64_t size = static_cast<int64_t>(plat::BlockViewSize());
    // The client writes the block: each length is read once and held against the view.
    const int64_t nameField = plat::GetLittle<int32_t>(view);
    if (nameField < 1 || nameField > size - 8) {
        return kCallFailed;
    }
    const uint8_t* nameStart = view + 4;
    const void* nameEnd = std::memchr(nameStart, 0, static_cast<size_t>(nameField));
    if (nameEnd == nullptr) {
        return kCallFailed;
    }
    const std::string function(reinterpret_cast<const char*>(nameStart),
                               static_cast<const uint8_t*>(nameEnd) - nameStart);
    const int64_t argumentSize = plat::GetLittle<int32_t>(view + nameField + 4);
    if (argumentSize < 0 || argumentSize > size - nameField - 8) {
        return kCallFailed;
    }
    int32_t answerSize = 0;
    const int32_t capacity = static_cast<int32_t>(size - 4);
    if (!entry->endpoint->Call(function.c_str(), view + nameField + 8,
                               static_cast<int32_t>(argumentSize), view + 4, capacity,
                               &answerSize) ||
        answerSize < 0 || answerSize > capacity) {
        return kCallFailed;
    }
    // The call may have run the loop; the entry may have gone meanwhile.
    if (FindByHandle(handle) != entry) {
        return kNotAttached;
    }
    plat::PutLittle<int32_t>(view, answerSize);
    return kDone;
}

void MmfMgr::OnClientGone(const std::vector<plat::BlockHandle>& handles) {
    for (plat::BlockHandle handle : handles) {
        if (MmfEntry* entry = FindByHandle(handle)) {
            Release(*entry);
            entry->endpoint->OnClientGone();
        }
    }
}
