// The record-type table of a document's object readers.
#define ZASSERT_SOURCE "cmn/RecordFactory"
#include "cmn/database/RecordFactory.h"

#include "cmn/database/DrawObj.h"
#include "gen/Assert.h"

bool RecordFactory::Register(uint8_t type, Maker maker, Scope scope) {
    if (maker == nullptr || entries_[type].maker != nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    entries_[type] = Entry{maker, scope};
    return true;
}

bool RecordFactory::Knows(uint8_t type, bool listReader) const {
    const Entry& entry = entries_[type];
    return entry.maker != nullptr && (listReader || entry.scope == Scope::kAll);
}

std::unique_ptr<DrawObj> RecordFactory::Make(uint8_t type, bool listReader) const {
    return Knows(type, listReader) ? entries_[type].maker() : nullptr;
}
