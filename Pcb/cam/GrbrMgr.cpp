// The Gerber manager: settings, its sets, section 900, the key lookup and the line splitter.
#define ZASSERT_SOURCE "Pcb/GrbrMgr"
#include "Pcb/cam/GrbrMgr.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

#include "Pcb/cam/GrbrAper.h"
#include "Pcb/cam/GrbrAsgn.h"
#include "Pcb/cam/GrbrCamq.h"
#include "Pcb/document/PcbDesign.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/files/BitVectr.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "gen/GenFile.h"
#include "gen/GenStr.h"

namespace {

// Keeps the Gerber settings with the sets of apertures, assignments and queue entries, and reads
// and writes them as one run of records. Init has to come first, as it prepares the sets and the
// layer set. The order in the file is settings, layer set, apertures, assignments, queue, with an
// end record after each list. Assignments depend on the apertures, because a D code is the index
// of an aperture in its set. The key hooks are shared by the whole program, and a default object
// answers when none are set.
ApertureKeyHooks gDefaultKeyHooks;
ApertureKeyHooks* gKeyHooks = nullptr;

constexpr int32_t kPathSize = 260;

std::string Trimmed(const char* text) {
    std::string s(text);
    // isspace is defined only for unsigned char values and EOF, so a plain char that is negative
    // must be converted first.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!s.empty() && blank(static_cast<unsigned char>(s.back()))) {
        s.pop_back();
    }
    size_t start = 0;
    while (start < s.size() && blank(static_cast<unsigned char>(s[start]))) {
        ++start;
    }
    return s.substr(start);
}

// Empties a set that has members; false when it cannot be emptied.
bool EmptySet(SetMgr& set) {
    return set.CountMembers() == 0 || set.Clear(false);
}

// Copies a part of a split text into its buffer; false (an internal error) when it does not
// fit.
bool StorePart(const char* from, size_t length, char* buffer, int32_t size) {
    // A null buffer means that the caller does not want this part, which counts as success.
    if (buffer == nullptr) {
        return true;
    }
    // The terminator needs a byte of its own: a size of 10 takes at most 9 characters.
    if (size < 1 || length >= static_cast<size_t>(size)) {
        ZASSERT_FAILED();
        return false;
    }
    std::memcpy(buffer, from, length);
    buffer[length] = '\0';
    return true;
}

template <class Member>
bool WriteMembers(SetMgr& set, FileObj* stream) {
    // Empty indexes are passed over without a trace in the file. The cast holds only if the set
    // contains nothing but objects of type Member.
    for (int32_t i = 0; i < set.GetCount(); ++i) {
        SetObj* member = set.GetByIndex(static_cast<uint16_t>(i));
        if (member != nullptr && !static_cast<Member*>(member)->Write(stream)) {
            return false;
        }
    }
    return stream->WriteEndRecord();
}

}  // namespace

// Returns the hooks set before, possibly null, so that a caller can put them back. Null selects
// the default again. The object is not owned here and must live as long as it is set.
ApertureKeyHooks* SetApertureKeyHooks(ApertureKeyHooks* hooks) {
    ApertureKeyHooks* previous = gKeyHooks;
    gKeyHooks = hooks;
    return previous;
}

ApertureKeyHooks& GetApertureKeyHooks() {
    return gKeyHooks != nullptr ? *gKeyHooks : gDefaultKeyHooks;
}

std::string GetObjectKindName(int32_t kind) {
    return GetKindName(kind);
}

GerberMgr::GerberMgr(PcbDesign* design) : design(design) {}

GerberMgr::~GerberMgr() {
    ClearKeys();
}

// May be called again: sets already initialised and an allocated layer set are left alone, and a
// null path or base name keeps the present value.
bool GerberMgr::Init(const char* path, const char* base) {
    if (path != nullptr) {
        SetOutputPath(path);
    }
    if (base != nullptr) {
        baseName = base;
    }
    for (SetMgr* set : {&camQueue, &apertures, &assignments}) {
        if (!set->IsInitialised() && !set->Init(true)) {
            return false;
        }
    }
    return layerSet.IsAllocated() || layerSet.Allocate();
}

void GerberMgr::SetOutputPath(const char* path) {
    if (path == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    outputPath = Trimmed(path);
}

bool GerberMgr::SplitLines(const char* text, char* line1, int32_t size1, char* line2,
                           int32_t size2, char* line3, int32_t size3, char* rest,
                           int32_t sizeRest) {
    char* buffers[4] = {line1, line2, line3, rest};
    const int32_t sizes[4] = {size1, size2, size3, sizeRest};
    const auto clearAll = [&] {
        for (int32_t i = 0; i < 4; ++i) {
            if (buffers[i] != nullptr && sizes[i] > 0) {
                buffers[i][0] = '\0';
            }
        }
    };
    if (text == nullptr || text[0] == '\0') {
        clearAll();
        return true;
    }
    const size_t length = std::strlen(text);
    if (length >= static_cast<size_t>(kTextLimit)) {
        // A longer text is refused; nothing stale may be read from the buffers afterwards.
        ZASSERT_FAILED();
        clearAll();
        return false;
    }
    // Emptied before the copying, so parts that the text does not reach read as empty. The text
    // must therefore not lie in one of these buffers.
    clearAll();
    const char* part = text;
    for (int32_t i = 0; i < 4; ++i) {
        if (part == nullptr) {
            break;
        }
        // The first three parts end at a line feed and the fourth takes what is left: five lines
        // a, b, c, d, e give a, b, c and then d and e with the line feed between them.
        const char* feed = i < 3 ? std::strchr(part, '\n') : nullptr;
        const size_t n = feed != nullptr ? static_cast<size_t>(feed - part) : std::strlen(part);
        if (!StorePart(part, n, buffers[i], sizes[i])) {
            return false;
        }
        part = feed != nullptr ? feed + 1 : nullptr;
    }
    return true;
}

// True means that an assignment has this key; the aperture is still null if nothing is found at
// its D code. Case is ignored and the first match wins.
bool GerberMgr::FindApertureForKey(const char* key, ApertureDfn*& aperture) {
    aperture = nullptr;
    if (key == nullptr) {
        return false;
    }
    for (int32_t i = 0; i < assignments.GetCount(); ++i) {
        auto* assignment =
            static_cast<ApertureAssignment*>(assignments.GetByIndex(static_cast<uint16_t>(i)));
        if (assignment == nullptr || !assignment->GetKey() ||
            StrCompareNoCase(assignment->GetKey()->c_str(), key) != 0) {
            continue;
        }
        aperture = static_cast<ApertureDfn*>(
            apertures.GetByIndex(static_cast<uint16_t>(assignment->dCode)));
        return true;
    }
    return false;
}

bool GerberMgr::ReadSettings(FileObj* stream) {
    if (!stream->ReadRecord(FileObj::kAnyType)) {
        return false;
    }
    // The type decides which fields are present: drawRotated is missing from the plain record, and
    // drawPolygons is found only in the full one. Options that a record lacks keep their present
    // values.
    const uint8_t type = stream->GetRecordType();
    if (type != kSettingsRecord && type != kSettingsRecordRotated && type != kSettingsRecordFull) {
        return false;
    }
    int16_t storedUnits = 0;
    int16_t storedFormat = 0;
    if (!stream->GetByte(&viewLog) || !stream->GetByte(&g54Option) || !stream->GetByte(&useArcs) ||
        !stream->GetByte(&embedApertures) || !stream->GetByte(&useApertureHoles) ||
        !stream->GetByte(&autoClear)) {
        return false;
    }
    if (type != kSettingsRecord && !stream->GetByte(&drawRotated)) {
        return false;
    }
    if (type == kSettingsRecordFull && !stream->GetByte(&drawPolygons)) {
        return false;
    }
    if (!stream->GetInt16(&storedUnits) || !stream->GetInt16(&storedFormat) ||
        !stream->GetInt32(&autoDrawApertureSize)) {
        return false;
    }
    units = storedUnits;
    numberFormat = storedFormat;
    char path[kPathSize] = "";
    // The path may be missing at the end of the record; outputPath is then emptied.
    if (stream->HasBytesLeft() &&
        (stream->NextStringLength() < 0 || stream->GetString(path, sizeof path) < 0)) {
        return false;
    }
    outputPath = path;
    return true;
}

bool GerberMgr::ReadApertures(FileObj* stream) {
    if (!EmptySet(apertures)) {
        return false;
    }
    for (;;) {
        const uint8_t type = stream->PeekType();
        if (type != ApertureDfn::kRecordPlain && type != ApertureDfn::kRecordRotated &&
            type != ApertureDfn::kRecordFull) {
            break;
        }
        auto aperture = std::make_unique<ApertureDfn>();
        if (!stream->ReadRecord(type) || !aperture->Read(stream)) {
            return false;
        }
        // An aperture without a usable shape is dropped and reading goes on. Assignments that find
        // no aperture at their D code are dropped in turn by ReadAssignments.
        if (!aperture->HasUsableShape()) {
            continue;
        }
        if (!apertures.Add(aperture.get())) {
            return false;
        }
        // Once Add succeeds the set owns the aperture; until then the unique_ptr frees it on an
        // early return.
        aperture.release();
    }
    return stream->ReadRecord(FileObj::kListEnd);
}

bool GerberMgr::ReadAssignments(FileObj* stream) {
    if (!EmptySet(assignments)) {
        return false;
    }
    while (stream->PeekType() == ApertureAssignment::kRecordType) {
        auto assignment = std::make_unique<ApertureAssignment>();
        if (!stream->ReadRecord(ApertureAssignment::kRecordType) || !assignment->Read(stream)) {
            return false;
        }
        // The sign is tested before the cast, since -1 would turn into index 65535. The lookup
        // needs the apertures to be loaded already.
        if (assignment->dCode < 0 ||
            apertures.GetByIndex(static_cast<uint16_t>(assignment->dCode)) == nullptr) {
            continue;
        }
        if (!assignments.Add(assignment.get())) {
            return false;
        }
        assignment.release();
    }
    return stream->ReadRecord(FileObj::kListEnd);
}

bool GerberMgr::ReadCamQueue(FileObj* stream) {
    if (!EmptySet(camQueue)) {
        return false;
    }
    while (stream->PeekType() == CamQueueEntry::kRecordType) {
        auto entry = std::make_unique<CamQueueEntry>();
        // Init comes before Read because it allocates the layer set and the flags of the entry.
        if (!entry->Init() || !stream->ReadRecord(CamQueueEntry::kRecordType) ||
            !entry->Read(stream) || !camQueue.Add(entry.get())) {
            return false;
        }
        entry.release();
    }
    return stream->ReadRecord(FileObj::kListEnd);
}

// The base name is not stored in the records. It is made anew after each successful read, from the
// document's path or else from the untitled name, in upper case.
void GerberMgr::SetBaseNameFromDesign() {
    std::string name;
    char buffer[kPathSize];
    if (design != nullptr && !design->GetDocumentPath().empty() &&
        GenFile::GetBaseName(design->GetDocumentPath().c_str(), buffer, sizeof buffer) != nullptr) {
        name = buffer;
    } else {
        name = LoadResString(kUntitledName);
    }
    ZASSERT(!name.empty());
    for (char& c : name) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    baseName = name;
}

bool GerberMgr::Read(FileObj* stream) {
    if (stream == nullptr || !apertures.IsInitialised()) {
        ZASSERT_FAILED();
        return false;
    }
    if (!ReadSettings(stream) || !stream->ReadRecord(kBitArrayRecordType) ||
        !ReadBitArray(layerSet, stream)) {
        return false;
    }
    // One bit per layer number, whatever size the file gave the set.
    layerSet.Resize(kLayerBits);
    // The order is that of the file, and the chain stops at the first failure; lists read before
    // it stay replaced.
    if (!ReadApertures(stream) || !ReadAssignments(stream) || !ReadCamQueue(stream)) {
        return false;
    }
    SetBaseNameFromDesign();
    return true;
}

bool GerberMgr::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Writes the full record type whatever type was read, with the fields in the order
    // ReadSettings takes them. Units and number format are narrowed to 16 bits.
    if (!stream->BeginRecord(kSettingsRecordFull) || !stream->PutByte(viewLog) ||
        !stream->PutByte(g54Option) || !stream->PutByte(useArcs) ||
        !stream->PutByte(embedApertures) || !stream->PutByte(useApertureHoles) ||
        !stream->PutByte(autoClear) || !stream->PutByte(drawRotated) ||
        !stream->PutByte(drawPolygons) || !stream->PutInt16(static_cast<int16_t>(units)) ||
        !stream->PutInt16(static_cast<int16_t>(numberFormat)) ||
        !stream->PutInt32(autoDrawApertureSize) || !stream->PutString(outputPath.c_str()) ||
        !stream->EndRecord() || !WriteBitArray(layerSet, stream)) {
        return false;
    }
    return WriteMembers<ApertureDfn>(apertures, stream) &&
           WriteMembers<ApertureAssignment>(assignments, stream) &&
           WriteMembers<CamQueueEntry>(camQueue, stream);
}
