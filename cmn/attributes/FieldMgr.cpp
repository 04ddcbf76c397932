// The field manager and its section of the binary design file.
#include "cmn/attributes/FieldMgr.h"

#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

// Keeps the set names, the field values and two note tables in parallel, so that one index means
// the same set in each of them. AddSet and RemoveSet therefore change them together, and Read
// checks afterwards that their counts still agree. A layer stores the index of its set, which
// GetLayerFieldSet returns.
FieldMgr::FieldMgr() {
    Reset();
}

void FieldMgr::Reset() {
    fieldSets_ = FieldSet();
    fieldTable_ = FieldTable();
    notes0_ = NoteTable(0);
    notes1_ = NoteTable(1);
    // The first set must get index 0, because GetLayerFieldSet falls back to 0 when there is no
    // design or no such layer.
    const int32_t first = AddSet();
    ZASSERT(first == 0);
    fieldSets_.SetSetName(first, LoadResString(2171));
}

int32_t FieldMgr::AddSet() {
    const int32_t index = fieldSets_.AddSet();
    fieldTable_.AddSet(index);
    notes0_.AddList(index);
    notes1_.AddList(index);
    return index;
}

void FieldMgr::RemoveSet(int32_t index) {
    if (index < 0 || index >= SetCount()) {
        ZASSERT_FAILED();
        return;
    }
    fieldSets_.RemoveSet(index);
    fieldTable_.RemoveSet(index);
    notes0_.RemoveList(index);
    notes1_.RemoveList(index);
}

bool FieldMgr::FieldExists(const std::string& name, int32_t index) const {
    ZASSERT(!name.empty());
    return fieldTable_.HasField(name, index);
}

int32_t FieldMgr::GetLayerFieldSet(int32_t layerNumber) const {
    if (CurrentDesign == nullptr || CurrentDesign->layerMgr == nullptr) {
        return 0;
    }
    Layer* layer = CurrentDesign->layerMgr->GetLayer(layerNumber);
    return layer == nullptr ? 0 : layer->GetValue();
}

bool FieldMgr::InStep() const {
    const int32_t n = fieldSets_.Count();
    return n >= 1 && fieldTable_.SetCount() == n && fieldTable_.UserSetCount() == n &&
           notes0_.ListCount() == n && notes1_.ListCount() == n;
}

bool FieldMgr::ReadParts(FileObj* stream) {
    if (!stream->ReadRecord(FieldSet::kRecordType) || !fieldSets_.Read(stream)) {
        return false;
    }
    if (!fieldTable_.Read(stream)) {
        return false;
    }
    // Both note tables use the same record type, so only their order in the file tells them apart.
    if (!stream->ReadRecord(NoteTable::kRecordType) || !notes0_.Read(stream)) {
        return false;
    }
    return stream->ReadRecord(NoteTable::kRecordType) && notes1_.Read(stream);
}

bool FieldMgr::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    ZASSERT(stream->GetRecordType() == kSectionRecord);
    const bool ok = ReadParts(stream);
    // This is tested even after a failed read, since a partial one can leave the counts unequal.
    // Unequal tables are replaced by the single default set; if the counts agree, what was read
    // stays and the result still reports the failure.
    if (!InStep()) {
        Reset();
        return false;
    }
    return ok;
}
