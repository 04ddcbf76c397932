// The Gerber manager's table of collected aperture keys.
#define ZASSERT_SOURCE "Pcb/GrbrMgr"
#include "Pcb/cam/GrbrMgr.h"

bool GerberMgr::AddKey(const std::string& key, const PolyShape* polygon) {
    if (keyTable.count(key) != 0) {
        return false;
    }
    keyTable.emplace(key, polygon != nullptr ? std::make_unique<PolyShape>(*polygon) : nullptr);
    keyList.insert(key);
    return true;
}

void GerberMgr::ClearKeys() {
    keyTable.clear();
    keyList.clear();
    seenWidths.clear();
    padRecords.clear();
}

const PolyShape* GerberMgr::GetKeyPolyShape(const std::string& key) const {
    const auto it = keyTable.find(key);
    return it != keyTable.end() ? it->second.get() : nullptr;
}
