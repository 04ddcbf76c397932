// The schematic's engineering-change manager: the record operations, which leave out every
// component that is not of type Normal, and the look-ups the change orders share.
#define ZASSERT_SOURCE "Sch/SchEcMgr"

#include "Sch/eco/SchEcMgr.h"

#include <new>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoEvent.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/shell/LibraryTable.h"
#include "etc/LibFile.h"
#include "etc/LibraryFiles.h"
#include "gen/Assert.h"

// Turns names into nets, components, symbols and library entries, and decides what becomes of a
// change that is to be recorded. A change to a component that is not Normal is answered with true,
// so the caller goes on as if it had been recorded. For Normal components the base manager makes
// the record while logging is on. With logging off, renames and attribute changes still go out as
// events, while net-node changes are dropped. The net and component look-ups start from the design
// on each call and keep no pointer between calls.
bool SchEcMgr::Given(std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
        if (text == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
    }
    return true;
}

// The design holds its net manager under a base type, so the cast gives null for an absent manager
// as well as for one of another kind. Callers have to test the result.
SchNetMgr* SchEcMgr::NetManager() const {
    Design* design = GetDesign();
    return design != nullptr ? dynamic_cast<SchNetMgr*>(design->netMgr) : nullptr;
}

SheetMgr* SchEcMgr::SheetManager() const {
    auto* design = dynamic_cast<SchDesign*>(GetDesign());
    return design != nullptr ? design->GetSheetMgr() : nullptr;
}

// An empty name counts as no name and gives null without an assertion, so reporting the failure is
// left to the caller.
SchNet* SchEcMgr::FindNet(const char* name) const {
    SchNetMgr* nets = NetManager();
    if (nets == nullptr || name == nullptr || *name == '\0') {
        return nullptr;
    }
    return dynamic_cast<SchNet*>(nets->FindNet(name));
}

CmpInst* SchEcMgr::FindComponent(const char* refDes) const {
    SchNetMgr* nets = NetManager();
    if (nets == nullptr || refDes == nullptr || *refDes == '\0') {
        return nullptr;
    }
    return nets->FindComponentByName(refDes);
}

// Searches the component's symbols in the net manager's order and stops at the first one with the
// pin. The caller may pass null for shown; when no symbol matches, shown is left unwritten, so
// read it only after a non-null result.
Symbol* SchEcMgr::FindSymbolShowing(CmpInst& component, const char* pin, Pin** shown) const {
    SchNetMgr* nets = NetManager();
    if (nets == nullptr) {
        return nullptr;
    }
    for (Symbol* symbol : nets->SymbolsOfComponent(component.GetIndex())) {
        if (Pin* found = symbol->FindPinByDesignator(pin)) {
            if (shown != nullptr) {
                *shown = found;
            }
            return symbol;
        }
    }
    return nullptr;
}

std::string SchEcMgr::LibraryHolding(const char* libraryName) {
    for (int32_t slot = 0; slot < LibraryTable::kSlots; ++slot) {
        LibFile* library = LibraryFileAt(slot);
        // A slot counts only with both an open library and a non-empty table entry. If slots 2 and
        // 5 both hold the component, the entry of slot 2 is returned.
        if (library != nullptr && !LibraryTable::At(slot).empty() &&
            library->HasRecord(LibFile::kComponent, libraryName)) {
            return LibraryTable::At(slot);
        }
    }
    return {};
}

// A missing component raises the assertion and then counts as not Normal, so the record operations
// skip it and still answer true.
bool SchEcMgr::IsNormalComponent(const char* refDes) const {
    const CmpInst* component = FindComponent(refDes);
    if (component == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return component->componentType == Symbol::kNormal;
}

bool SchEcMgr::NotifyOnly(DesignChangeEvent* event) {
    if (event == nullptr) {
        return false;
    }
    Post(event);
    return true;
}

// --- record operations ---

bool SchEcMgr::RecordWasIs(const char* oldRefDes, const char* newRefDes, bool undo) {
    // The look-up uses the new designator, so the component must already carry it when the rename
    // is recorded.
    if (!IsNormalComponent(newRefDes)) {
        return true;
    }
    if (IsLogging()) {
        return EcoMgr::RecordWasIs(oldRefDes, newRefDes, undo);
    }
    auto* event = new (std::nothrow) WasIsEvent;
    // Deleting a null event is harmless, so one branch covers both a failed allocation and a
    // failed Init.
    if (event == nullptr || !event->Init(oldRefDes, newRefDes)) {
        delete event;
        return false;
    }
    return NotifyOnly(event);
}

bool SchEcMgr::RecordNetNodeAdd(const char* net, const char* refDes, const char* pin, bool undo) {
    // Logging is tested first: with it off the component is not looked up, and a missing one
    // raises no assertion here.
    if (!IsLogging() || !IsNormalComponent(refDes)) {
        return true;
    }
    return EcoMgr::RecordNetNodeAdd(net, refDes, pin, undo);
}

bool SchEcMgr::RecordNetNodeDelete(const char* net, const char* refDes, const char* pin,
                                   bool undo) {
    if (!IsLogging() || !IsNormalComponent(refDes)) {
        return true;
    }
    return EcoMgr::RecordNetNodeDelete(net, refDes, pin, undo);
}

bool SchEcMgr::RecordCompAttrAdd(const char* refDes, const Attr* attr, bool undo) {
    if (!IsNormalComponent(refDes)) {
        return true;
    }
    if (IsLogging()) {
        return EcoMgr::RecordCompAttrAdd(refDes, attr, undo);
    }
    auto* event = new (std::nothrow) AttrAddEvent;
    // The owner kind tells observers that the name is a reference designator and not a net name.
    if (event == nullptr || !event->Init(kEcoOwnerComponent, refDes, attr)) {
        delete event;
        return false;
    }
    return NotifyOnly(event);
}

bool SchEcMgr::RecordCompAttrModify(const char* refDes, const Attr* attr, bool undo) {
    if (!IsNormalComponent(refDes)) {
        return true;
    }
    if (IsLogging()) {
        return EcoMgr::RecordCompAttrModify(refDes, attr, undo);
    }
    auto* event = new (std::nothrow) AttrModifyEvent;
    if (event == nullptr || !event->Init(kEcoOwnerComponent, refDes, attr)) {
        delete event;
        return false;
    }
    return NotifyOnly(event);
}

bool SchEcMgr::RecordCompAttrDelete(const char* refDes, const char* attrName, bool undo) {
    if (!IsNormalComponent(refDes)) {
        return true;
    }
    if (IsLogging()) {
        return EcoMgr::RecordCompAttrDelete(refDes, attrName, undo);
    }
    auto* event = new (std::nothrow) AttrDeleteEvent;
    if (event == nullptr || !event->Init(kEcoOwnerComponent, refDes, attrName)) {
        delete event;
        return false;
    }
    return NotifyOnly(event);
}
