// The net index table: its record, its copy and its layout.
#define ZASSERT_SOURCE "Sch/NetIndexTbl"
#include "Sch/tables/NetIndexTbl.h"

#include <new>

#include "cmn/files/FileObj.h"
#include "gen/Assert.h"

NetIndexTbl::NetIndexTbl() : DrawTable("DEFAULT TABLE") {
    tableType = kNetIndexTable;
}

bool NetIndexTbl::Fill() {
    return Layout();
}

DrawObj* NetIndexTbl::Clone() const {
    auto* copy = new (std::nothrow) NetIndexTbl();
    if (copy == nullptr) {
        return nullptr;
    }
    CopyFrom(*copy);
    copy->columnGroups = columnGroups;
    copy->groupsVary = groupsVary;
    copy->thisSheetOnly = thisSheetOnly;
    copy->thisSheetOnlyVaries = thisSheetOnlyVaries;
    return copy;
}

DrawObj* NetIndexTbl::EditProperties(bool, MorvelCollection*, int32_t) {
    return nullptr;
}

// Left out of the text form, which goes on without it.
bool NetIndexTbl::WriteAscii(ReportWriter*, const AppPoint*) {
    return true;
}

bool NetIndexTbl::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    if (stream->GetRecordType() != kRecordType) {
        return false;
    }
    // Both settings are optional: older tables stored neither or only the groups.
    if (stream->HasBytesLeft()) {
        int16_t groups = 0;
        if (!stream->GetInt16(&groups)) {
            return false;
        }
        columnGroups = groups;
    }
    if (stream->HasBytesLeft()) {
        uint8_t flag = 0;
        if (!stream->GetByte(&flag)) {
            return false;
        }
        thisSheetOnly = flag == 1 ? 1 : 0;
    }
    return stream->ReadRecord(DrawTable::kRecordType) && DrawTable::Read(stream);
}

bool NetIndexTbl::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return stream->BeginRecord(kRecordType) &&
           stream->PutInt16(static_cast<int16_t>(columnGroups)) &&
           stream->PutByte(thisSheetOnly == 1 ? 1 : 0) && stream->EndRecord() &&
           DrawTable::Write(stream);
}
