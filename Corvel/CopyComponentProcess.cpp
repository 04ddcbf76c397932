// The component copy between two library files.
#include "Corvel/CopyComponentProcess.h"

#include <cstring>

#include "Pcb/objects/Pattern.h"
#include "Sch/objects/Symbol.h"
#include "etc/Cmponent.h"
#include "etc/IsamFile.h"
#include "etc/LibFile.h"
#include "etc/PadPinMap.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Copies one component record, its attached pattern and the symbols its parts name between two
// library files, as a single update of the destination. Run either copies at once or, when the
// destination holds the name already, compares the two sides first; both paths end in
// CopyToDestination. The steps share key_, the two libraries and error_, where the first failure
// makes Ready refuse later steps. They read their records again by key, so the component must be
// in the destination before its pattern and symbols are checked there.
bool SameNameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && StrCompareNoCase(a.c_str(), b.c_str()) == 0;
}

// A reader's code for the source or the destination side of a comparison.
int16_t SidedCode(int16_t raw, bool source) {
    // The readers answer without knowing the side, so a shared code is split here: 19 becomes 21
    // for the source and 20 for the destination. Codes without a sided pair, such as 10, pass
    // through unchanged.
    switch (raw) {
        case CopyComponentProcess::kNoComponent:
            return source ? CopyComponentProcess::kNoSourceComponent
                          : CopyComponentProcess::kNoDestinationComponent;
        case CopyComponentProcess::kComponentUnreadable:
            return source ? CopyComponentProcess::kSourceComponentUnreadable
                          : CopyComponentProcess::kDestinationComponentUnreadable;
        case CopyComponentProcess::kNoSymbolName:
            return source ? CopyComponentProcess::kSourceNoSymbolName
                          : CopyComponentProcess::kDestinationNoSymbolName;
        case CopyComponentProcess::kNoSymbol:
            return source ? CopyComponentProcess::kSourceNoSymbol
                          : CopyComponentProcess::kDestinationNoSymbol;
        case CopyComponentProcess::kSymbolUnreadable:
            return source ? CopyComponentProcess::kSourceSymbolUnreadable
                          : CopyComponentProcess::kDestinationSymbolUnreadable;
        default:
            return raw;
    }
}

}  // namespace

CopyComponentProcess::CopyComponentProcess() = default;

CopyComponentProcess::~CopyComponentProcess() {
    for (std::unique_ptr<LibFile>* library : {&source_, &destination_}) {
        if (*library != nullptr) {
            const bool closed = (*library)->Close();
            ZASSERT(closed);
            library->reset();
        }
    }
}

// Returns false whatever the code, so a step can fail and leave with one return. The first code
// wins: after kPatternNamesDiffer, a later Fail(kComponentsDiffer) still leaves 29 in error_.
bool CopyComponentProcess::Fail(int16_t code) {
    if (error_ == kNone) {
        error_ = code;
    }
    return false;
}

// Guards the entry of a step. error_ is never put back to kNone, so an object that has failed
// refuses a later Run as well.
bool CopyComponentProcess::Ready() const {
    ZASSERT(error_ == kNone);
    return error_ == kNone;
}

LibFile* CopyComponentProcess::Library(Side side) const {
    return side == Side::kSource ? source_.get() : destination_.get();
}

bool CopyComponentProcess::Run(const std::string& name, const std::string& source,
                               const std::string& destination) {
    ZASSERT(!name.empty());
    ZASSERT(name.size() <= static_cast<size_t>(kMaxNameLength));
    ZASSERT(!source.empty() && !destination.empty());
    if (!Ready()) {
        return false;
    }
    // A longer name would be cut to a key that names another component.
    if (name.empty() || name.size() > static_cast<size_t>(kMaxNameLength)) {
        return Fail(kSourceComponentUnreadable);
    }
    name_ = name;
    // key_ has 32 bytes: a name of 31 characters fills indexes 0 to 30 and its terminator takes
    // index 31, which is why the length is tested first.
    std::memcpy(key_, name.data(), name.size());
    key_[name.size()] = '\0';
    OpenLibraries(source, destination);
    // A library that did not open holds nothing.
    if (!source_->IsOpen() || !source_->HasRecord(LibFile::kComponent, key_)) {
        return Fail(kSourceComponentUnreadable);
    }
    // One update of the destination for the whole copy, undone when any step fails.
    IsamControlBlock* target = destination_->GetControlBlock();
    if (target == nullptr || IsamBeginUpdate(target) != kIsamOk) {
        return Fail(kComponentCopyFailed);
    }
    bool copied = false;
    if (!destination_->HasRecord(LibFile::kComponent, key_)) {
        copied = CopyToDestination();
    } else {
        copied = CompareComponents() && CheckPattern(source_.get()) &&
                 CheckPattern(destination_.get()) && CheckLibrary(source_.get()) &&
                 CheckLibrary(destination_.get()) && CompareSymbols() && CopyToDestination();
    }
    // Reached on success and failure alike, so the update begun above is always ended; the second
    // argument chooses between keeping and undoing it. A failed end after a good copy becomes
    // kComponentCopyFailed, while after a failed copy the step's own code stands.
    const bool committed = IsamEndUpdate(target, copied && error_ == kNone) == kIsamOk;
    if (copied && !committed) {
        return Fail(kComponentCopyFailed);
    }
    return copied && error_ == kNone;
}

void CopyComponentProcess::OpenLibraries(const std::string& source,
                                         const std::string& destination) {
    // Both objects are made even when a file does not open, so Run can ask source_ and
    // destination_ without a null test.
    source_ = std::make_unique<LibFile>();
    const bool sourceOpen = source_->Open(source.c_str(), LibFile::kRead);
    ZASSERT(sourceOpen);
    destination_ = std::make_unique<LibFile>();
    const bool destinationOpen = destination_->Open(destination.c_str(), LibFile::kReadWrite);
    ZASSERT(destinationOpen);
}

int16_t CopyComponentProcess::ReadComponent(LibFile* library, Cmponent& component) {
    if (!library->IsOpen() || !library->HasRecord(LibFile::kComponent, key_)) {
        return kNoComponent;
    }
    return library->SeekRecord(LibFile::kComponent, key_, &component) ? kNone
                                                                       : kComponentUnreadable;
}

// Follows the component record to its pattern in the same library, so the code may concern either
// record: 1 or 4 for the component, 7 when it names no pattern, 10 or 13 for the pattern itself.
int16_t CopyComponentProcess::ReadPattern(LibFile* library, Pattern& pattern) {
    Cmponent component;
    const int16_t read = ReadComponent(library, component);
    if (read != kNone) {
        return read;
    }
    char name[kMaxNameLength + 1] = {};
    if (component.GetAttachedPatternName(name, sizeof name) == 0) {
        return kNoAttachedPattern;
    }
    if (!library->HasRecord(LibFile::kPattern, name)) {
        return kNoPattern;
    }
    return library->SeekRecord(LibFile::kPattern, name, &pattern) ? kNone : kPatternUnreadable;
}

// name is filled before the symbol is looked up, so it holds the wanted name even when the answer
// is kNoSymbol or kSymbolUnreadable.
int16_t CopyComponentProcess::ReadSymbol(LibFile* library, int32_t part, int32_t view,
                                         Symbol& symbol, std::string& name) {
    Cmponent component;
    const int16_t read = ReadComponent(library, component);
    if (read != kNone) {
        return read;
    }
    name = PartText(component, part, view);
    if (name.empty()) {
        return kNoSymbolName;
    }
    if (!library->HasRecord(LibFile::kSymbol, name.c_str())) {
        return kNoSymbol;
    }
    return library->SeekRecord(LibFile::kSymbol, name.c_str(), &symbol) ? kNone
                                                                        : kSymbolUnreadable;
}

bool CopyComponentProcess::CheckPattern(LibFile* library) {
    if (!Ready()) {
        return false;
    }
    Cmponent component;
    const int16_t read = ReadComponent(library, component);
    if (read != kNone) {
        return Fail(read);
    }
    // A component without a pattern has none to check.
    if (component.GetAttachedPatternNameString().empty()) {
        return true;
    }
    Pattern pattern;
    const int16_t readPattern = ReadPattern(library, pattern);
    // Only its pads are counted: the styles read with it go.
    pattern.FreeStyleRefs();
    // A pattern the destination lacks is copied with the component, not checked.
    if (readPattern == kNoPattern && library == destination_.get()) {
        return true;
    }
    if (readPattern != kNone) {
        return Fail(readPattern);
    }
    // Spare pads are allowed, missing ones are not: with 14 pins, 14 or 16 pads pass and 13 give
    // kPatternTooSmall.
    if (pattern.GetPadCount() < component.GetPinCount()) {
        return Fail(kPatternTooSmall);
    }
    return true;
}

bool CopyComponentProcess::ReadSourceComponent(Cmponent& component) {
    const int16_t read = ReadComponent(source_.get(), component);
    return read == kNone || Fail(kSourceComponentUnreadable);
}

bool CopyComponentProcess::CompareComponents() {
    if (!Ready()) {
        return false;
    }
    Cmponent source;
    Cmponent destination;
    if (!ReadSourceComponent(source)) {
        return false;
    }
    if (ReadComponent(destination_.get(), destination) != kNone) {
        return Fail(kDestinationComponentUnreadable);
    }
    const std::string sourcePattern = source.GetAttachedPatternNameString();
    const std::string destinationPattern = destination.GetAttachedPatternNameString();
    // Tested before the full comparison, so a different attached pattern is reported as 29 rather
    // than as the general 25.
    if (!SameNameNoCase(sourcePattern, destinationPattern)) {
        return Fail(kPatternNamesDiffer);
    }
    if (!source.IsSameAs(&destination)) {
        return Fail(kComponentsDiffer);
    }
    // Each copy is owned here and freed on return. Two components without a map agree and one map
    // against none differs; past that test a source map implies a destination map, so HasSameMap
    // gets a non-null pointer.
    const std::unique_ptr<PadPinMap> sourceMap(source.CopyActivePadPinMap());
    const std::unique_ptr<PadPinMap> destinationMap(destination.CopyActivePadPinMap());
    if ((sourceMap == nullptr) != (destinationMap == nullptr)) {
        return Fail(kPadMapsDiffer);
    }
    if (sourceMap != nullptr && !sourceMap->HasSameMap(destinationMap.get())) {
        return Fail(kPadMapsDiffer);
    }
    return true;
}

bool CopyComponentProcess::ForEachSourceSymbol(const SymbolStep& step) {
    if (!Ready()) {
        return false;
    }
    Cmponent source;
    if (!ReadSourceComponent(source)) {
        return false;
    }
    // Parts count from 1 and views from 0. A component of two unlike parts gives six calls, (1,0)
    // to (2,2); a homogeneous one gives three. A false step ends the walk without a code, so the
    // step has to call Fail itself.
    for (int32_t part = 1; part <= PartsOf(source); ++part) {
        for (int32_t view = 0; view < kViewCount; ++view) {
            if (!step(part, view, PartText(source, part, view))) {
                return false;
            }
        }
    }
    return true;
}

bool CopyComponentProcess::CompareSymbols() {
    return ForEachSourceSymbol([this](int32_t part, int32_t view, const std::string& name) {
        if (name.empty()) {
            return Fail(kSourceNoSymbolName);
        }
        // A symbol the destination lacks is copied later, not compared.
        return !destination_->HasRecord(LibFile::kSymbol, name.c_str()) ||
               CompareSymbol(part, view);
    });
}

// Each side's symbol is found through its own component record, so the destination must already
// hold the component. That is so when Run compares, and in CopySymbols because the component is
// copied first.
bool CopyComponentProcess::CompareSymbol(int32_t part, int32_t view) {
    if (!Ready()) {
        return false;
    }
    Symbol source;
    Symbol destination;
    std::string sourceName;
    std::string destinationName;
    const int16_t fromSource = ReadSymbol(source_.get(), part, view, source, sourceName);
    if (fromSource != kNone) {
        return Fail(SidedCode(fromSource, true));
    }
    const int16_t fromDestination =
        ReadSymbol(destination_.get(), part, view, destination, destinationName);
    if (fromDestination != kNone) {
        return Fail(SidedCode(fromDestination, false));
    }
    // The destination's component may name another symbol at this part and view even though its
    // library holds one under the source's name. That is 30, told apart from equal names with
    // different contents, 32.
    if (StrCompareNoCase(sourceName.c_str(), destinationName.c_str()) != 0) {
        return Fail(kSymbolNamesDiffer);
    }
    if (!source.IsSameAs(&destination)) {
        return Fail(kSymbolsDiffer);
    }
    return true;
}

bool CopyComponentProcess::CopyToDestination() {
    if (!Ready()) {
        return false;
    }
    if (!source_->HasRecord(LibFile::kComponent, key_)) {
        return Fail(kNoSourceComponent);
    }
    // A component the destination already holds passed every check: it is kept as it is.
    if (!destination_->HasRecord(LibFile::kComponent, key_) &&
        !source_->CopyRecord(LibFile::kComponent, key_, *destination_, nullptr)) {
        return Fail(kComponentCopyFailed);
    }
    // The order matters: both steps can read the component back from the destination, so its
    // record has to be there before either runs.
    return CheckDestination() && CopySymbols();
}

bool CopyComponentProcess::CheckDestination() {
    if (!Ready()) {
        return false;
    }
    Cmponent source;
    if (!ReadSourceComponent(source)) {
        return false;
    }
    const std::string pattern = source.GetAttachedPatternNameString();
    if (pattern.empty()) {
        return true;
    }
    // The pattern is copied when just the source holds it and accepted as absent when neither
    // does. A pattern the destination already has is kept and checked against the pin count.
    if (!destination_->HasRecord(LibFile::kPattern, pattern.c_str())) {
        if (source_->HasRecord(LibFile::kPattern, pattern.c_str()) &&
            !source_->CopyRecord(LibFile::kPattern, pattern.c_str(), *destination_, nullptr)) {
            return Fail(kPatternCopyFailed);
        }
        return true;
    }
    if (!CheckPattern(source_.get()) || !CheckPattern(destination_.get())) {
        // Set directly, because Fail would keep the code CheckPattern has just stored. Whatever
        // stopped either check is answered here as 26.
        error_ = kPatternTooSmall;
        return false;
    }
    return true;
}

bool CopyComponentProcess::CopySymbols() {
    return ForEachSourceSymbol([this](int32_t part, int32_t view, const std::string& name) {
        if (name.empty()) {
            return true;
        }
        // A symbol used by several parts or views is copied at its first turn. At the next one the
        // destination holds it, so it is compared with the source instead of being copied again.
        if (destination_->HasRecord(LibFile::kSymbol, name.c_str())) {
            return CompareSymbol(part, view);
        }
        // Neither library holding it is no failure.
        return !source_->HasRecord(LibFile::kSymbol, name.c_str()) ||
               source_->CopyRecord(LibFile::kSymbol, name.c_str(), *destination_, nullptr) ||
               Fail(kSymbolCopyFailed);
    });
}

int32_t CopyComponentProcess::PartsOf(const Cmponent& component) {
    return component.IsHomogeneous() ? 1 : component.GetPartCount();
}

std::string CopyComponentProcess::PartText(const Cmponent& component, int32_t part,
                                           int32_t view) {
    // Zeroed first, so when GetPartText writes nothing the result is an empty string, which
    // callers take as no symbol named.
    char name[kMaxNameLength + 1] = {};
    component.GetPartText(part, view, name, sizeof name);
    return name;
}
