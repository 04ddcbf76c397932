// What a design manager panel asks its lists: a kind, and for some kinds an answer slot. The
// kinds 0 (the objects to select) and 1 (the objects to highlight or zoom to) are common to
// every panel; each program's lists give further kinds their meaning.
#pragma once

#include <cstdint>
#include <vector>

class DMVListControl;
class DrawObj;

struct DMVRequest {
    explicit DMVRequest(int32_t requestKind) : kind(requestKind) {}
    virtual ~DMVRequest() = default;

    static constexpr int32_t kSelectObjects = 0;
    static constexpr int32_t kShowObjects = 1;

    int32_t kind;
};

// Answered by one list, the one the kind identifies: itself (null until a list sets it).
struct DMVObjectRequest : DMVRequest {
    using DMVRequest::DMVRequest;
    DMVListControl* answer = nullptr;
};

// Answered by every list that has objects of the kind: they append to the caller's vector.
struct DMVCollectRequest : DMVRequest {
    DMVCollectRequest(int32_t requestKind, std::vector<DrawObj*>* into)
        : DMVRequest(requestKind), objects(into) {}
    std::vector<DrawObj*>* objects;
};
