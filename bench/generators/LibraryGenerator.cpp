// The component library generator.
#include "bench/generators/LibraryGenerator.h"

#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <random>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Pattern.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/generators/LibraryRecords.h"
#include "cmn/database/LocIter.h"
#include "cmn/util/MorvelLibFiles.h"
#include "etc/Cmponent.h"
#include "etc/IsamFile.h"
#include "etc/LibFile.h"

namespace libgen {

namespace {

// One of the board's library components with a pattern placed from it.
struct Source {
    Cmponent* component = nullptr;
    Pattern* pattern = nullptr;
};

// Groups the placed patterns by component index. The map is ordered, so the sources come out by
// ascending index. Both pointers refer to objects the design holds, so they are good only while
// the board lives.
std::vector<Source> SourcesOf(PcbDesign& design) {
    auto& nets = *static_cast<PcbNetMgr*>(design.netMgr);
    std::map<int16_t, Source> byIndex;
    PcbLayer* multi = design.GetPcbLayerMgr()->GetPcbLayer(0);
    if (multi != nullptr && multi->GetLocator() != nullptr) {
        static const int32_t kPatterns[] = {ObjKind::kPattern, 0};
        LocIter it(multi->GetLocator());
        for (DrawObj* obj = it.StartAll(kPatterns); obj != nullptr; obj = it.Next()) {
            auto* pattern = static_cast<Pattern*>(obj);
            Source& source = byIndex[pattern->GetComponentIndex()];
            // A new index gets an empty entry from the map, so the first pattern met fills it and
            // later placements of the same component change nothing.
            if (source.pattern == nullptr) {
                source.pattern = pattern;
                source.component = nets.GetLibComponent(pattern->GetComponentIndex());
            }
        }
    }
    std::vector<Source> sources;
    for (const auto& [index, source] : byIndex) {
        // An index without a library component has an entry too; it is dropped here, so callers
        // may use both pointers unchecked.
        if (source.component != nullptr) {
            sources.push_back(source);
        }
    }
    return sources;
}

// Always returns false, so that a caller can report and leave in one statement. A null |error|
// drops the message.
bool Fail(std::string* error, const std::string& what) {
    if (error != nullptr) {
        *error = what + " (errno " + std::to_string(errno) + ")";
    }
    return false;
}

// EndWrite runs only after WriteRecord succeeded; a failure of either gives false.
bool Store(LibFile& library, int32_t kind, const std::string& name, MorvelObj& object) {
    return library.WriteRecord(kind, name.c_str(), &object) && library.EndWrite();
}

// Also the number of view letters SymbolName picks from; the two must stay equal.
constexpr int32_t kViews = 3;

// Names a symbol for every part and view of component i and stores each symbol.
bool StoreSymbols(LibFile& library, int32_t i, Cmponent& component,
                  std::vector<std::string>* names) {
    // A homogeneous component names symbols for part 1 only: with four parts it gets 3 symbols,
    // otherwise 12. A part count below 1 is taken as 1.
    const int32_t parts = component.IsHomogeneous() ? 1 : std::max(component.GetPartCount(), 1);
    if (!component.ResizePartTexts(std::max(component.GetPartCount(), 1), true, true, true)) {
        return false;
    }
    for (int32_t part = 1; part <= parts; ++part) {
        for (int32_t view = 0; view < kViews; ++view) {
            const std::string name = SymbolName(i, part, view);
            librecords::PlainSymbol symbol(name);
            // The name goes into the component in memory only; the caller has to store the
            // component afterwards for its record to hold it.
            if (!component.SetPartText(name.c_str(), part, view) ||
                !Store(library, LibFile::kSymbol, name, symbol)) {
                return false;
            }
            if (names != nullptr) {
                names->push_back(name);
            }
        }
    }
    return true;
}

}  // namespace

// Padded to five digits, so 7 gives CMP00007; larger numbers keep all their digits.
std::string ComponentName(int32_t i) {
    char name[32];
    std::snprintf(name, sizeof name, "CMP%05d", i);
    return name;
}

std::string PatternName(int32_t i) {
    char name[32];
    std::snprintf(name, sizeof name, "PAT%05d", i);
    return name;
}

// Component 7, part 2, view 1 gives SYM00007I2. The remainder keeps the letter index inside the
// string, so view 3 would name view 0's symbol again.
std::string SymbolName(int32_t i, int32_t part, int32_t view) {
    char name[32];
    std::snprintf(name, sizeof name, "SYM%05d%c%d", i, "NID"[view % kViews], part);
    return name;
}

bool WriteLibrary(const std::string& path, const Options& options, Library* written,
                  std::string* error) {
    // Checked before the board is generated, so a refused path costs no work.
    if (FileExists(path.c_str(), true)) {
        return Fail(error, path + " exists");
    }
    boardgen::Options boardOptions;
    boardOptions.objects = 200;
    boardOptions.seed = options.seed;
    boardOptions.fontFolder = options.fontFolder;
    boardOptions.documentation = false;
    std::unique_ptr<boardgen::GeneratedBoard> board =
        boardgen::GeneratedBoard::Make(boardOptions, error);
    if (board == nullptr) {
        return false;
    }
    const std::vector<Source> sources = SourcesOf(board->Design());
    // The draw below divides by the number of sources, which must not be zero.
    if (sources.empty()) {
        return Fail(error, "the board has no placed library components");
    }
    LibFile library;
    if (!library.Open(path.c_str(), FileObj::kReadWrite)) {
        return Fail(error, "cannot create " + path);
    }
    // One outer update for the whole library: one journal and one sync, not one per store.
    if (IsamBeginUpdate(library.GetControlBlock()) != kIsamOk) {
        return Fail(error, "cannot update " + path);
    }
    // The standard fixes this engine's sequence, and a plain remainder replaces a distribution,
    // whose results differ between standard libraries. With 3 sources, a draw of 10 takes source
    // 1.
    std::mt19937 random(options.seed);
    for (int32_t i = 0; i < std::max(options.components, 1); ++i) {
        const Source& source = sources[random() % sources.size()];
        const std::string componentName = ComponentName(i);
        const std::string patternName = PatternName(i);
        // Clones are renamed, never the board's own objects, since one source may be drawn many
        // times.
        std::unique_ptr<Pattern> pattern(source.pattern->CloneDetached());
        std::unique_ptr<SetObj> copy(source.component->Clone());
        auto* component = static_cast<Cmponent*>(copy.get());
        if (pattern == nullptr || component == nullptr || !pattern->SetPatternName(patternName.c_str()) ||
            !pattern->CollectUsedStyles() || !component->SetName(componentName.c_str()) ||
            !component->AttachPattern(patternName.c_str(), component->GetPinCount())) {
            return Fail(error, "cannot make " + componentName);
        }
        // The index counts the board's library components and means nothing in the new file.
        pattern->SetComponentIndex(0);
        // The component goes last because StoreSymbols writes the symbol names into it. Without
        // symbols it keeps the part texts it was cloned with.
        const bool stored =
            Store(library, LibFile::kPattern, patternName, *pattern) &&
            (!options.symbols ||
             StoreSymbols(library, i, *component,
                          written != nullptr ? &written->symbols : nullptr)) &&
            Store(library, LibFile::kComponent, componentName, *component);
        // Comes before the check of |stored|, so that the references are cleared on failure as
        // well.
        pattern->ClearStyleRefs();
        if (!stored) {
            IsamEndUpdate(library.GetControlBlock(), false);
            return Fail(error, "cannot store " + componentName);
        }
        // Added together, so entry i of both lists belongs to component i.
        if (written != nullptr) {
            written->components.push_back(componentName);
            written->patterns.push_back(patternName);
        }
    }
    // Success needs both the outer update ended and the file closed; Close is not tried when
    // ending the update fails.
    if (IsamEndUpdate(library.GetControlBlock(), true) != kIsamOk || !library.Close()) {
        return Fail(error, "cannot close " + path);
    }
    return true;
}

}  // namespace libgen
