// Components and symbols from the open component libraries, and the last load's error.
#define ZASSERT_SOURCE "Sch/SchLib"
#include "Sch/library/SchLibLoad.h"

#include <cstdint>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/LibraryTable.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibFiles.h"
#include "etc/LibFile.h"
#include "etc/LibraryFiles.h"
#include "gen/Assert.h"
#include "gen/BitArray.h"
#include "gen/GenStr.h"

namespace {

struct LibraryError {
    int32_t code = 0;
    std::string text;
};

LibraryError& LastError() {
    static LibraryError error;
    return error;
}

void ClearError() {
    LastError() = LibraryError();
}

// The head formatted with the name, then the reason; cut to what the error text keeps.
void SetError(int32_t code, uint32_t head, const char* name, uint32_t reason,
              int32_t reasonArgument = 0) {
    const std::string headFormat = LoadResString(head);
    const MessageArg headArgs[] = {MessageArg(name != nullptr ? name : "")};
    std::string text = FormatMessage(headFormat.c_str(), headArgs);
    const std::string reasonFormat = LoadResString(reason);
    const MessageArg reasonArgs[] = {MessageArg(reasonArgument)};
    text += FormatMessage(reasonFormat.c_str(), reasonArgs);
    if (text.size() > static_cast<size_t>(kSchLibMaxErrorText)) {
        text.resize(kSchLibMaxErrorText);
    }
    LastError() = LibraryError{code, std::move(text)};
}

// An empty library name matches every library; else its full path or its file name does.
bool LibraryMatches(const std::string& path, const char* libraryName) {
    if (libraryName == nullptr || *libraryName == '\0') {
        return true;
    }
    return StrCompareNoCase(path.c_str(), libraryName) == 0 ||
           StrCompareNoCase(FileNameOfPath(path).c_str(), libraryName) == 0;
}

// The first matching open library, in table order, that holds a record of the kind and name.
LibFile* FindLibraryWith(int32_t kind, const char* name, const char* libraryName) {
    for (int32_t slot = 0; slot < LibraryTable::kSlots; ++slot) {
        LibFile* library = LibraryFileAt(slot);
        if (library != nullptr && LibraryMatches(LibraryTable::At(slot), libraryName) &&
            library->HasRecord(kind, name)) {
            return library;
        }
    }
    return nullptr;
}

SchNetMgr* DesignNets() {
    SchDesign* design = CurrentSchDesign();
    return design != nullptr ? design->GetSchNetMgr() : nullptr;
}

// A component of the design made from the library component; null when there is none.
CmpInst* DesignComponentOf(const char* libraryComponentName) {
    SchNetMgr* nets = DesignNets();
    return nets != nullptr && libraryComponentName != nullptr && *libraryComponentName != '\0'
               ? nets->FirstComponent(libraryComponentName)
               : nullptr;
}

// Pin numbers 1 to the pin count, each once: what every stored symbol must have.
bool PinNumbersAreDense(const Symbol& symbol) {
    BitArray used(Symbol::kMaxPinNumber + 1);
    if (!used.Allocate()) {
        return false;
    }
    for (const Pin* pin : symbol.Pins()) {
        const int32_t number = pin->GetPinNumber();
        if (number < 0 || number > Symbol::kMaxPinNumber || used.Test(number)) {
            return false;
        }
        used.Set(number);
    }
    return symbol.CheckPinNumbers(used, false);
}

// The first pin number the component lacks for the part, 0 when every pin has its own. A pin
// left on a net by the library is taken off it.
int32_t FirstMissingPin(Symbol& symbol, const CmpInst& component, int32_t part) {
    for (Pin* pin : symbol.Pins()) {
        if (pin->GetNetIndex() != 0) {
            ZASSERT_FAILED();
            pin->SetNetIndex(0);
        }
        const int32_t number = pin->GetPinNumber();
        if (number < 1 || number > component.GetPinCount() ||
            component.FindPartPin(part, number, true) == nullptr) {
            return number;
        }
    }
    return 0;
}

// A placed symbol of the design's component that the new one must match in pin count: the
// first of a homogeneous component, else the one of the same part.
const Symbol* SymbolToMatch(const CmpInst& placed, int32_t part) {
    const std::vector<Symbol*> symbols = placed.NewSymbolList(true);
    if (placed.IsHomogeneous()) {
        return symbols.empty() ? nullptr : symbols.front();
    }
    for (const Symbol* s : symbols) {
        if (s->GetPartNumber() == part) {
            return s;
        }
    }
    return nullptr;
}

}  // namespace

bool SchLibLoadComponent(const char* libraryComponentName, const char* libraryName,
                         const char* newReference, std::unique_ptr<CmpInst>& out,
                         bool checkAgainstDesign) {
    ClearError();
    const char* name = libraryComponentName != nullptr ? libraryComponentName : "";
    if (out != nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    auto instance = std::make_unique<CmpInst>();
    if (!instance->InitPartFlags()) {
        SetError(kSchLibCreateFailed, kSchLibComponentHead, name, kSchLibCreateFailed);
        return false;
    }
    LibFile* library = FindLibraryWith(LibFile::kComponent, name, libraryName);
    if (library == nullptr || !library->SeekRecord(LibFile::kComponent, name, instance.get())) {
        SetError(kSchLibComponentNotRead, kSchLibComponentHead, name, kSchLibComponentNotRead);
        return false;
    }
    if (checkAgainstDesign) {
        if (CmpInst* present = DesignComponentOf(name);
            present != nullptr && !instance->IsSameAs(present)) {
            const int32_t code = instance->lastCompareCode;
            SetError(code, kSchLibComponentHead, name, static_cast<uint32_t>(code));
            return false;
        }
    }
    // The id is the design's next free one: without a design's net manager, or with its table
    // full, there is none, and a component without an id cannot be filed.
    SchNetMgr* nets = DesignNets();
    ZASSERT(nets != nullptr);
    const int32_t id = nets != nullptr ? nets->FindFreeComponentId() : 0;
    if (id < 1 || id > INT16_MAX) {
        SetError(kSchLibCreateFailed, kSchLibComponentHead, name, kSchLibCreateFailed);
        return false;
    }
    instance->SetName(newReference != nullptr ? newReference : "");
    instance->SetOriginalName(name);
    instance->SetLongName(FileNameOfPath(library->GetPathString()).c_str());
    instance->SetIndex(static_cast<int16_t>(id));
    out = std::move(instance);
    return true;
}

bool SchLibLoadSymbol(const char* symbolName, int32_t partNumber, const char* libraryName,
                      const CmpInst& component, std::unique_ptr<Symbol>& out, bool showError,
                      bool checkAgainstDesign) {
    ClearError();
    const char* name = symbolName != nullptr ? symbolName : "";
    if (out != nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const auto fail = [&](int32_t code, uint32_t reason, int32_t argument = 0) {
        SetError(code, kSchLibSymbolHead, name, reason, argument);
        if (showError) {
            ErrorBoxText(kButtonsOk, code, LastError().text.c_str());
        }
        return false;
    };
    LibFile* library = FindLibraryWith(LibFile::kSymbol, name, libraryName);
    if (library == nullptr) {
        return fail(kSchLibSymbolNotRead, kSchLibSymbolNotRead);
    }
    auto symbol = std::make_unique<Symbol>(component.GetIndex());
    if (!library->SeekRecord(LibFile::kSymbol, name, symbol.get())) {
        return fail(kSchLibSymbolNotRead, kSchLibSymbolNotRead);
    }
    if (!PinNumbersAreDense(*symbol)) {
        return fail(kSchLibCreateFailed, kSchLibCreateFailed);
    }
    symbol->SetComponentId(component.GetIndex());
    symbol->SetSymbolName(name);
    symbol->SetPartNumber(partNumber);
    if (AttrMgr* attributes = component.GetAttrMgr()) {
        for (Attr* a = attributes->First(); a != nullptr; a = attributes->Next()) {
            symbol->MergeAttribute(*a);
        }
    }
    if (const int32_t missing = FirstMissingPin(*symbol, component, partNumber); missing != 0) {
        return fail(kSchLibPinMissing, kSchLibPinMissing, missing);
    }
    if (checkAgainstDesign) {
        const CmpInst* placed = DesignComponentOf(component.GetOriginalNameString().c_str());
        const Symbol* match = placed != nullptr ? SymbolToMatch(*placed, partNumber) : nullptr;
        if (match != nullptr && !symbol->HasSamePinCount(*match)) {
            return fail(kSchLibSymbolPinCount, kSchLibSymbolPinCount);
        }
    }
    out = std::move(symbol);
    return true;
}

int32_t SchLibGetLastErrorCode() {
    return LastError().code;
}

std::string SchLibCopyLastErrorText() {
    return LastError().text;
}
