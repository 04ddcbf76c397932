// The topic base.
#define ZASSERT_SOURCE "cmn/TopicObj"
#include "cmn/topics/TopicObj.h"

#include <algorithm>
#include <cstring>

#include "gen/GenStr.h"
#include "gen/Assert.h"


namespace {

// Holds a topic's name, its partner and its item lists, and answers lookups in them. Names are
// copied out through caller buffers, and items are found without regard to case. The client items
// are walked with a cursor kept in the object, so FirstClientItem must come before NextClientItem
// and two walks cannot overlap.
int32_t CopyOut(const std::optional<std::string>& text, char* buffer, int32_t length) {
    if (buffer == nullptr || length < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    // One byte is kept for the terminator, so "SCH" into a buffer of 3 gives "SC" and returns 2.
    // An unset text gives an empty string and 0.
    const size_t copied = text ? std::min(text->size(), static_cast<size_t>(length - 1)) : 0;
    if (copied > 0) {
        std::memcpy(buffer, text->data(), copied);
    }
    buffer[copied] = '\0';
    return static_cast<int32_t>(copied);
}

const std::string* FindItem(const std::vector<std::string>& items, const char* name) {
    if (name == nullptr || name[0] == '\0') {
        ZASSERT_FAILED();
        return nullptr;
    }
    for (const std::string& item : items) {
        if (StrCompareNoCase(item.c_str(), name) == 0) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace

bool TopicObj::SetNames(const char* name, const char* partnerService) {
    if (name == nullptr || name[0] == '\0') {
        ZASSERT_FAILED();
        return false;
    }
    name_ = name;
    // An empty partner is stored as none, which keeps the manager from trying to connect the
    // topic.
    if (partnerService != nullptr && partnerService[0] != '\0') {
        partner_ = partnerService;
    } else {
        partner_.reset();
    }
    return true;
}

int32_t TopicObj::GetName(char* buffer, int32_t length) const {
    return CopyOut(name_, buffer, length);
}

int32_t TopicObj::GetPartnerService(char* buffer, int32_t length) const {
    return CopyOut(partner_, buffer, length);
}

bool TopicObj::AddClientItem(const char* name) {
    if (name == nullptr || name[0] == '\0') {
        ZASSERT_FAILED();
        return false;
    }
    // A name already present, in whatever case, is not added again but still counts as success.
    if (FindClientItem(name) == nullptr) {
        clientItems_.emplace_back(name);
    }
    return true;
}

const char* TopicObj::FirstClientItem() {
    clientCursor_ = 0;
    return NextClientItem();
}

const char* TopicObj::NextClientItem() {
    // The cursor stays at the end once null is returned. Adding an item may move the strings, so a
    // returned pointer should not be kept across AddClientItem.
    return clientCursor_ < clientItems_.size() ? clientItems_[clientCursor_++].c_str() : nullptr;
}

const std::string* TopicObj::FindServedItem(const char* name) const {
    return FindItem(servedItems_, name);
}

const std::string* TopicObj::FindClientItem(const char* name) const {
    return FindItem(clientItems_, name);
}

bool TopicObj::HasServedItem(const char* name) const {
    return FindServedItem(name) != nullptr;
}
