// The board layer's record (type 27) and the records that follow it: the rule attributes, the
// title sheet and the drill symbol configuration.
#define ZASSERT_SOURCE "Pcb/PcbLayer"
#include <cstring>
#include <memory>

#include "Pcb/docobjects/PcbTitleSheet.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/objects/BoardHooks.h"
#include "cmn/attributes/Attr.h"
#include "cmn/files/FileObj.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// The marker text that starts the new form of the record.
constexpr char kNewFormMarker[] = "\x08\x0B";

bool GetInt16Field(FileObj* stream, int32_t* out) {
    return stream->GetInt16AsInt(out);
}

}  // namespace

bool PcbLayer::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(GetKind() == ObjKind::kPcbLayer);
    const bool ok = stream->BeginRecord(kRecordType) &&
                    stream->PutInt16(static_cast<int16_t>(number)) &&
                    stream->PutInt16(static_cast<int16_t>(type_)) &&
                    stream->PutInt16(static_cast<int16_t>(bias_)) &&
                    stream->PutInt16(static_cast<int16_t>(planeNet_)) && stream->PutByte(flag) &&
                    stream->PutInt32(0) && stream->PutInt32(0) && stream->PutInt32(0) &&
                    stream->PutString(kNewFormMarker) &&
                    stream->PutString(name_.substr(0, kNameBufferSize - 1).c_str()) &&
                    stream->PutInt32(0) && stream->PutInt32(0) && stream->PutInt32(0) &&
                    stream->PutInt32(value) && stream->EndRecord();
    if (!ok || !stream->WriteEndRecord() || !rules_.Write(stream)) {
        return false;
    }
    if (titleSheet != nullptr && !titleSheet->Write(stream)) {
        return false;
    }
    if (!drillSymConfig_.empty()) {
        return stream->BeginRecord(kDrillConfigRecord) &&
               stream->PutString(drillSymConfig_.c_str()) && stream->EndRecord();
    }
    return true;
}

bool PcbLayer::Read(FileObj* stream) {
    if (!IsOwnRecord(stream, kRecordType)) {
        return false;
    }
    ZASSERT(GetKind() == ObjKind::kPcbLayer);
    int32_t c[6] = {0, 0, 0, 0, 0, 0};
    char text[kNameBufferSize] = {};
    uint8_t enabled = 1;
    bool result = GetInt16Field(stream, &number) && GetInt16Field(stream, &type_) &&
                  GetInt16Field(stream, &bias_) && GetInt16Field(stream, &planeNet_) &&
                  stream->GetByte(&enabled) && stream->GetInt32(&c[0]) && stream->GetInt32(&c[1]) &&
                  stream->GetInt32(&c[2]) && stream->GetString(text, sizeof text) >= 0;
    flag = enabled;
    if (type_ < kSignal || type_ > kNonSignal) {
        // A type the drawing code cannot place: the layer counts as a non-signal layer.
        type_ = kNonSignal;
    }
    if (result && std::strcmp(text, kNewFormMarker) == 0) {
        char name[kNameBufferSize] = {};
        result = stream->GetString(name, sizeof name) >= 0 && stream->GetInt32(&c[3]) &&
                 stream->GetInt32(&c[4]) && stream->GetInt32(&c[5]);
        if (result && stream->HasBytesLeft()) {
            result = stream->GetInt32(&value);
        }
        if (result && stream->HasBytesLeft()) {
            StackupEntry entry;
            uint8_t shown = 0;
            result = stream->GetStringValue(&entry.material) &&
                     stream->GetStringValue(&entry.thickness) &&
                     stream->GetStringValue(&entry.dielectric) && stream->GetByte(&shown);
            if (result) {
                entry.name = name;
                entry.shown = shown == '1';
                readStackup_ = entry;
            }
        }
        // The new form's values replace the old three.
        const int32_t c1 = c[3];
        const int32_t c2 = c[4];
        const int32_t c3 = c[5];
        c[0] = c1;
        c[1] = c2;
        c[2] = c3;
        c[3] = c1;
        c[4] = c2;
        c[5] = c1;
        if (result) {
            result = stream->ReadRecord(FileObj::kListEnd) && name[0] != '\0' && SetLayerName(name);
        }
    } else if (result) {
        c[3] = c[0];
        c[4] = c[1];
        c[5] = c[0];
        result = text[0] != '\0' && SetLayerName(text);
    }
    // The optional records are taken even after a failure, so the stream stays in step.
    if (!ReadOptionalRecords(stream, c)) {
        return false;
    }
    return result;
}

bool PcbLayer::ReadOptionalRecords(FileObj* stream, const int32_t clearances[6]) {
    if (stream->PeekType() == AttrMgr::kRecordType) {
        if (!stream->ReadRecord(AttrMgr::kRecordType) || !rules_.Read(stream)) {
            return false;
        }
        for (const int32_t id : kClearanceIds) {
            Attr* attr = rules_.FindById(id);
            int32_t units = 0;
            if (attr != nullptr &&
                (!TextToUnits(attr->GetValue().c_str(), &units, ConfiguredDisplayUnit()) ||
                 units < 1)) {
                attr->SetValue(UnitsToCString(kDefaultClearance, ConfiguredDisplayUnit(), true).c_str());
            }
        }
    } else if (type_ != kNonSignal) {
        hasStartClearances_ = false;
        SetClearancesQuietly(clearances);
    } else if (number == 6) {
        bool added = false;
        PutRuleText(kClearanceIds[2], UnitsToCString(clearances[2], ConfiguredDisplayUnit(), true), &added);
    }
    if (stream->PeekType() == kTitleSheetRecord) {
        // The sheet reads its own record.
        auto sheet = std::make_unique<PcbTitleSheet>();
        if (!sheet->Read(stream)) {
            return false;
        }
        SetTitleSheet(sheet.release());
    } else {
        SetTitleSheet(nullptr);
    }
    drillSymConfig_.clear();
    if (stream->PeekType() == kDrillConfigRecord) {
        return stream->ReadRecord(kDrillConfigRecord) &&
               stream->GetStringValue(&drillSymConfig_);
    }
    return true;
}
