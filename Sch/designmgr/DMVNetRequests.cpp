// The nets of a list's selection, collected and selected.
#include "Sch/designmgr/DMVNetRequests.h"

#include "Sch/designmgr/DesignManagerViewUtils.h"
#include "cmn/designmgr/DMVRequest.h"

// Turns net names into design objects, either to answer a collecting request or to change the
// selection.
bool CollectNetsForRequest(DMVRequest& request, const std::vector<std::string>& netNames) {
    if (request.kind != DMVRequest::kSelectObjects && request.kind != DMVRequest::kShowObjects) {
        return false;
    }
    // The kind alone does not prove the request's type, so the cast is checked before its vector
    // is used.
    auto* collect = dynamic_cast<DMVCollectRequest*>(&request);
    if (collect == nullptr || collect->objects == nullptr) {
        return false;
    }
    // The vector may already hold objects: 3 before and 3 after means nothing was found, and the
    // request travels on.
    const size_t before = collect->objects->size();
    if (request.kind == DMVRequest::kSelectObjects) {
        DMVCollectNetObjectsByName(netNames, *collect->objects);
    } else {
        DMVCollectNetMembersByName(netNames, *collect->objects);
    }
    return collect->objects->size() > before;
}

void SelectNetObjects(const std::vector<std::string>& netNames, bool select) {
    std::vector<DrawObj*> objects;
    DMVCollectNetObjectsByName(netNames, objects);
    if (select) {
        DMVSelectObjects(objects);
    } else {
        DMVDeselectObjects(objects);
    }
}
