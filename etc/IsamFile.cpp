// Stub bodies until the engine lands.
#include "etc/IsamFile.h"

#include "platform/system/LockedFile.h"

struct IsamCursor {};
struct IsamOpenFile {};

IsamControlBlock::IsamControlBlock() = default;
IsamControlBlock::~IsamControlBlock() = default;

int32_t IsamCreate(IsamControlBlock*, const char*, char, int32_t, const IsamKeyDescriptor*) { return kIsamNotOpen; }
int32_t IsamOpen(IsamControlBlock*, const char*, char, int32_t, const IsamKeyDescriptor*) { return kIsamNotOpen; }
int32_t IsamClose(IsamControlBlock*) { return kIsamNotOpen; }
int32_t IsamFindKey(IsamControlBlock*, int32_t, const void*, int32_t, void*, int32_t) { return kIsamNotOpen; }
int32_t IsamFirstKey(IsamControlBlock*, int32_t, void*, int32_t) { return kIsamNotOpen; }
int32_t IsamNextKey(IsamControlBlock*, int32_t, void*, int32_t) { return kIsamNotOpen; }
int32_t IsamReadCurrent(IsamControlBlock*, int32_t, void*, int32_t) { return kIsamNotOpen; }
int32_t IsamWriteEntry(IsamControlBlock*, int32_t, const void*, int32_t, const void*, int32_t) { return kIsamNotOpen; }
int32_t IsamInsertEntry(IsamControlBlock*, int32_t, const void*, int32_t, const void*, int32_t) { return kIsamNotOpen; }
int32_t IsamDeleteCurrent(IsamControlBlock*, int32_t) { return kIsamNotOpen; }
int32_t IsamDeleteKey(IsamControlBlock*, int32_t, const void*, int32_t) { return kIsamNotOpen; }
int32_t IsamReadHeader(IsamControlBlock*, void*, int32_t) { return kIsamNotOpen; }
int32_t IsamWriteHeader(IsamControlBlock*, const void*, int32_t) { return kIsamNotOpen; }
int32_t IsamNextNumber(IsamControlBlock*) { return kIsamNotOpen; }
int32_t IsamLockKey(IsamControlBlock*, int32_t) { return kIsamNotOpen; }
int32_t IsamUnlockKey(IsamControlBlock*, int32_t) { return kIsamNotOpen; }
int32_t IsamBeginUpdate(IsamControlBlock*) { return kIsamNotOpen; }
int32_t IsamEndUpdate(IsamControlBlock*, bool) { return kIsamNotOpen; }
IsamCheckReport IsamCheck(IsamControlBlock*) { IsamCheckReport r; r.result = kIsamNotOpen; return r; }
IsamCheckReport IsamCheckFile(const char*) { IsamCheckReport r; r.result = kIsamNotOpen; return r; }
void SetIsamHook(IsamHook, void*) {  }
void ResetIsamCache() {  }
int64_t IsamBlockReads() { return 0; }
