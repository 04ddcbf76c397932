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
