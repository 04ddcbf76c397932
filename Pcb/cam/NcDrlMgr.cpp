// The NC drill manager: settings, defaults from the settings file, section 1000, tool lookups
// and the drill span test.
#define ZASSERT_SOURCE "Pcb/NcDrlMgr"
#include "Pcb/cam/NcDrlMgr.h"

#include <cctype>
#include <cstdio>
#include <memory>

#include "Pcb/cam/GrbrCamq.h"
#include "Pcb/cam/NcdTasgn.h"
#include "Pcb/cam/NcdTool.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/files/BitVectr.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/IniFile.h"
#include "gen/Assert.h"

namespace {

// Keeps the drill settings, tools, tool assignments and CAM queue of a board, and moves them to
// and from the binary stream. Init has to run before Read, which refuses to work on uninitialised
// sets. Write puts out the settings record, the reserved-tool bits and then the three lists, each
// with its own end record, followed by one more end record; Read follows the same sequence, so a
// change to one needs the same change in the other. Reading replaces what the sets held. The
// lookups at the end work on the loaded data and leave it unchanged.
bool EmptyDrillSet(SetMgr& set) {
    return set.CountMembers() == 0 || set.Clear(false);
}

// Empty slots are skipped and leave no trace in the stream. The end record is written even for a
// set without members, because the reading side expects one after each list.
template <class Member>
bool WriteDrillMembers(SetMgr& set, FileObj* stream) {
    for (int32_t i = 0; i < set.GetCount(); ++i) {
        SetObj* member = set.GetByIndex(static_cast<uint16_t>(i));
        if (member != nullptr && !static_cast<Member*>(member)->Write(stream)) {
            return false;
        }
    }
    return stream->WriteEndRecord();
}

// Reads members of one record type until another record, then the list end.
template <class Member>
bool ReadMembers(SetMgr& set, FileObj* stream, uint8_t type) {
    if (!EmptyDrillSet(set)) {
        return false;
    }
    // Peeking leaves a record of another type unread, so the loop can stop in front of it and the
    // list-end read below still finds it.
    while (stream->PeekType() == type) {
        auto member = std::make_unique<Member>();
        if (!stream->ReadRecord(type) || !member->Read(stream) || !set.Add(member.get())) {
            return false;
        }
        // The set holds the member from here on. Without the release the unique_ptr would delete
        // an object that is still in the set; on the failing path above it frees the member
        // instead.
        member.release();
    }
    return stream->ReadRecord(FileObj::kListEnd);
}

}  // namespace

NcDrillMgr::NcDrillMgr(PcbDesign* design) : design(design) {}

NcDrillMgr::~NcDrillMgr() = default;

// Sets and bits that are already set up are left alone, so a second call only replaces the path.
// The path is stored as given, without the upper-casing and the modified mark of SetOutputPath.
bool NcDrillMgr::Init(const char* designFolder) {
    outputPath = designFolder != nullptr ? designFolder : "";
    for (SetMgr* set : {&camQueue, &tools, &toolAssignments, &unused}) {
        if (!set->IsInitialised() && !set->Init(true)) {
            return false;
        }
    }
    return reservedTools.IsAllocated() || reservedTools.Allocate();
}

void NcDrillMgr::LoadDefaults() {
    if (TheIniFile == nullptr) {
        return;
    }
    char text[256] = "";
    if (TheIniFile->GetStringById(kFormatsKey, text, sizeof text, "") > 0) {
        // Each number is judged by itself, and a bad one leaves its setting as it was. For "2,5,1"
        // numberFormat becomes 2, codeFormat is kept because 5 is above 2, and zeroFormat becomes
        // 1. For "2,x" the scan stops after one number and only numberFormat changes.
        int32_t values[3] = {-1, -1, -1};
        const int found = std::sscanf(text, "%d,%d,%d", &values[0], &values[1], &values[2]);
        if (found >= 1 && values[0] >= 0 && values[0] <= 3) {
            numberFormat = values[0];
        }
        if (found >= 2 && values[1] >= 0 && values[1] <= 2) {
            codeFormat = values[1];
        }
        if (found >= 3 && values[2] >= 0 && values[2] <= 2) {
            zeroFormat = values[2];
        }
    }
    text[0] = '\0';
    int32_t log = -1;
    if (TheIniFile->GetStringById(kViewLogKey, text, sizeof text, "") > 0 &&
        std::sscanf(text, "%d", &log) == 1 && (log == 0 || log == 1)) {
        viewLog = static_cast<uint8_t>(log);
    }
}

bool NcDrillMgr::SetOutputPath(const char* path) {
    std::string upper = path != nullptr ? path : "";
    for (char& c : upper) {
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a signed char gives for bytes above 127.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // The cut to 259 characters keeps the path within the buffer Read uses, which has one more
    // place for the terminator. It comes before the comparison, so the text compared is the text
    // that will be stored.
    if (upper.size() > static_cast<size_t>(kMaxPath)) {
        upper.resize(kMaxPath);
    }
    if (upper != outputPath && design != nullptr) {
        design->SetModified();
    }
    outputPath = upper;
    return true;
}

bool NcDrillMgr::Read(FileObj* stream) {
    if (stream == nullptr || !tools.IsInitialised()) {
        ZASSERT_FAILED();
        return false;
    }
    if (!stream->ReadRecord(FileObj::kAnyType) || stream->GetRecordType() != kSettingsRecord) {
        return false;
    }
    // The formats are 16-bit in the record but 32-bit in the class, so they pass through this
    // array. They are assigned only after both flag bytes have been read as well.
    int16_t formats[3] = {0, 0, 0};
    for (int16_t& value : formats) {
        if (!stream->GetInt16(&value)) {
            return false;
        }
    }
    if (!stream->GetByte(&viewLog) || !stream->GetByte(&autoClear)) {
        return false;
    }
    numberFormat = formats[0];
    codeFormat = formats[1];
    zeroFormat = formats[2];
    char path[kMaxPath + 1] = "";
    // A record that ends after the flags is accepted and gives an empty path.
    if (stream->HasBytesLeft() &&
        (stream->NextStringLength() < 0 || stream->GetString(path, sizeof path) < 0)) {
        return false;
    }
    outputPath = path;
    if (!stream->ReadRecord(kBitArrayRecordType) || !ReadBitArray(reservedTools, stream)) {
        return false;
    }
    // One bit per tool number, whatever size the file gave the set.
    reservedTools.Resize(kToolBits);
    return ReadMembers<ToolDfn>(tools, stream, ToolDfn::kRecordType) &&
           ReadMembers<ToolAssn>(toolAssignments, stream, ToolAssn::kRecordType) &&
           ReadCamQueue(stream) && stream->ReadRecord(FileObj::kListEnd);
}

// Works like ReadMembers, but a queue entry needs its own Init, which can fail, before it can be
// read.
bool NcDrillMgr::ReadCamQueue(FileObj* stream) {
    if (!EmptyDrillSet(camQueue)) {
        return false;
    }
    while (stream->PeekType() == CamQueueEntry::kRecordType) {
        auto entry = std::make_unique<CamQueueEntry>();
        if (!entry->Init() || !stream->ReadRecord(CamQueueEntry::kRecordType) ||
            !entry->Read(stream) || !camQueue.Add(entry.get())) {
            return false;
        }
        entry.release();
    }
    return stream->ReadRecord(FileObj::kListEnd);
}

bool NcDrillMgr::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!stream->BeginRecord(kSettingsRecord) ||
        !stream->PutInt16(static_cast<int16_t>(numberFormat)) ||
        !stream->PutInt16(static_cast<int16_t>(codeFormat)) ||
        !stream->PutInt16(static_cast<int16_t>(zeroFormat)) || !stream->PutByte(viewLog) ||
        !stream->PutByte(autoClear) || !stream->PutString(outputPath.c_str()) ||
        !stream->EndRecord() || !WriteBitArray(reservedTools, stream)) {
        return false;
    }
    return WriteDrillMembers<ToolDfn>(tools, stream) &&
           WriteDrillMembers<ToolAssn>(toolAssignments, stream) &&
           WriteDrillMembers<CamQueueEntry>(camQueue, stream) && stream->WriteEndRecord();
}

// The diameter must be equal to the unit, with no tolerance. False means either that nothing
// matched or that the copy into the result failed.
bool NcDrillMgr::FindToolAssignment(int32_t holeDiameter, uint8_t plated, ToolAssn& result) {
    for (int32_t i = 0; i < toolAssignments.GetCount(); ++i) {
        auto* assignment =
            static_cast<ToolAssn*>(toolAssignments.GetByIndex(static_cast<uint16_t>(i)));
        if (assignment != nullptr && assignment->holeDiameter == holeDiameter &&
            assignment->plated == plated) {
            return assignment->CopyTo(result);
        }
    }
    return false;
}

int32_t NcDrillMgr::FirstFreeToolNumber() const {
    if (!reservedTools.IsAllocated()) {
        ZASSERT_FAILED();
        return 0;
    }
    // Bit 0 is passed over because 0 is the answer for "none free". With 1, 2 and 4 reserved the
    // result is 3.
    for (int32_t number = 1; number < kToolBits; ++number) {
        if (!reservedTools.Test(number)) {
            return number;
        }
    }
    return 0;
}

// The hole and the set must agree in both directions on each layer tested. With signal layers 1 to
// 4 and the set {1, 2}, a hole through 1 and 2 matches, while one through 1 to 3 fails at layer 3
// and one through 1 alone fails at layer 2. An object without a hole never matches.
bool NcDrillMgr::DrillSpanMatchesLayers(const PadVia& object, const BitArray& layers) {
    if (object.GetStyle() == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (object.GetHoleDiameter() <= 0) {
        return false;
    }
    const PcbLayerMgr* layerMgr = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    if (layerMgr == nullptr || layerMgr->GetLayers().empty()) {
        ZASSERT_FAILED();
        return false;
    }
    for (const Layer* base : layerMgr->GetLayers()) {
        const auto* layer = static_cast<const PcbLayer*>(base);
        const int32_t number = layer->GetNumber();
        if (number == PcbLayerMgr::kMultiLayer || layer->IsNonSignal()) {
            continue;
        }
        // An unallocated set counts as empty, and a layer number beyond its size as not in it;
        // both tests must precede Test.
        const bool inSet =
            layers.IsAllocated() && number < layers.GetBitCount() && layers.Test(number);
        if (inSet != object.IsDrilledOnLayer(number)) {
            return false;
        }
    }
    return true;
}
