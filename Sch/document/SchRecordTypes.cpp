// Objects from their records: the single object of the design interface and the object lists
// of the drawing sections, both through the schematic's record-type table.
#define ZASSERT_SOURCE "Sch/SchDesign"
#include <memory>
#include <new>

#include "Sch/document/SchDesign.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/RecordFactory.h"
#include "cmn/files/FileObj.h"
#include "gen/Assert.h"

namespace {

// The type byte counts as a signed 8-bit value: nothing above 127 names a schematic object.
constexpr uint8_t kHighestType = 127;

std::unique_ptr<DrawObj> MakeForType(const RecordFactory& factory, uint8_t type, bool list) {
    if (type > kHighestType) {
        return nullptr;
    }
    try {
        return factory.Make(type, list);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

bool SchDesign::CreateObjectForRecord(FileObj* stream, DrawObj** objOut) {
    if (objOut == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    *objOut = nullptr;
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!stream->ReadRecord(FileObj::kAnyType)) {
        // The end of the data ends the list; damage does not.
        return stream->GetReadStatus() == FileObj::ReadStatus::EndOfData;
    }
    const uint8_t type = stream->GetRecordType();
    if (type == FileObj::kListEnd) {
        return true;
    }
    std::unique_ptr<DrawObj> obj = MakeForType(*GetRecordFactory(), type, false);
    if (obj == nullptr || !obj->Read(stream)) {
        return false;
    }
    *objOut = obj.release();
    return true;
}

int32_t SchDesign::ReadObjectList(FileObj* stream, ObjectList& objects) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return kReadFailed;
    }
    const RecordFactory& factory = *GetRecordFactory();
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            // A list cut short by the end of the data is complete; a damaged stream is not.
            return stream->GetReadStatus() == FileObj::ReadStatus::EndOfData ? kReadLoaded
                                                                              : kReadFailed;
        }
        const uint8_t type = stream->GetRecordType();
        if (type == FileObj::kListEnd) {
            return kReadLoaded;
        }
        // The object reads its opening record itself, from its first byte.
        ZASSERT(stream->AtRecordStart());
        // A record type no schematic object has: the file is damaged.
        std::unique_ptr<DrawObj> obj = MakeForType(factory, type, true);
        if (obj == nullptr) {
            return kReadFailed;
        }
        if (!obj->Read(stream)) {
            return kReadFailed;
        }
        objects.push_back(std::move(obj));
    }
}
