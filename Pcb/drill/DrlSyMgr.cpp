// The drill symbol manager: symbols, hole searches, configurations and section 800.
#define ZASSERT_SOURCE "Pcb/DrlSyMgr"
#include "Pcb/drill/DrlSyMgr.h"

#include <new>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drill/DrillSym.h"
#include "Pcb/objects/PadStyle.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"
#include "gen/Dbcs.h"

// Keeps a fixed series of drill symbols in the inherited set and named display configurations in a
// map ordered by this comparison, under which names that differ only in case are one key. Symbols
// are found by walking the set for a hole size and plating. Configurations are copied in and out
// through one filter, so the map and its copies share no objects. Files hold the symbol records
// first, then the configurations, then an end record. Reading fills symbols that already exist, so
// CreateDefaultSymbols has to run before Read.
bool ConfigNameLess::operator()(const std::string& a, const std::string& b) const {
    return DbcsCompareNoCase(a.c_str(), b.c_str()) < 0;
}

// Skips null, unnamed and invalid configurations and the name reserved for "no configuration".
// Entries already in the target stay: with "Top" there, "TOP" is not copied. The null test comes
// first because the validity test uses the pointer.
void CopyUsableConfigs(const DrillConfigMap& from, DrillConfigMap& to) {
    for (const auto& [name, config] : from) {
        if (config == nullptr || name.empty() || ResStrCompareNoCase(DrillSymMgr::kNoConfigName,
                                                                     name.c_str()) == 0 ||
            to.count(name) != 0 || !config->IsValid()) {
            continue;
        }
        auto copy = std::make_unique<DrillSymbolDisplayConfig>(*config);
        to.emplace(name, std::move(copy));
    }
}

DrillSymMgr::DrillSymMgr() = default;

DrillSymMgr::~DrillSymMgr() {
    configs_.clear();
}

// Adds the symbols in index order, which makes a symbol's index its place in the set. On a failure
// the symbols added so far stay in the set.
bool DrillSymMgr::CreateDefaultSymbols() {
    if (!Init(true)) {
        return false;
    }
    for (int16_t index = 0; index < DrillSymbol::kSymbolCount; ++index) {
        auto symbol = std::unique_ptr<DrillSymbol>(new (std::nothrow) DrillSymbol(index));
        if (symbol == nullptr) {
            return false;
        }
        char name[DrillSymbol::kMaxName + 1];
        // A missing name resource does not stop the creation at once; the symbol is tried with an
        // empty name.
        if (!LoadStringToBuffer(DrillSymbolNameId(index), name, sizeof name)) {
            ZASSERT_FAILED();
            name[0] = '\0';
        }
        if (!symbol->SetName(name) || !Add(symbol.get())) {
            return false;
        }
        // Only after a successful Add does the set hold the symbol; until then the smart pointer
        // deletes it on each early return.
        symbol.release();
    }
    return true;
}

DrillSymbol* DrillSymMgr::GetSymbol(int32_t index) {
    // The range is tested before the cast to 16 bits, where -1 would turn into 65535 and 65536
    // into 0.
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return static_cast<DrillSymbol*>(GetByIndex(static_cast<uint16_t>(index)));
}

// Does not look for another symbol with the same hole; a caller that wants one symbol per hole
// clears the old one first.
void DrillSymMgr::SetSymbolHole(int16_t index, int32_t holeSize, uint8_t plated) {
    if (DrillSymbol* symbol = GetSymbol(index)) {
        symbol->Assign(holeSize, plated);
    }
}

DrillSymbol* DrillSymMgr::FindSymbol(int32_t holeSize, uint8_t plated) {
    for (int32_t i = 0; i < GetCount(); ++i) {
        DrillSymbol* symbol = GetSymbol(i);
        if (symbol != nullptr && symbol->Matches(holeSize, plated)) {
            return symbol;
        }
    }
    return nullptr;
}

// Counts only symbols that exist: if index 1 were empty, the symbol at index 2 would have ordinal
// 1. This suits lists that skip empty places, where the index would point one line too far.
int32_t DrillSymMgr::OrdinalOfHole(int32_t holeSize, uint8_t plated) {
    ZASSERT(GetCount() > 0);
    int32_t ordinal = 0;
    for (int32_t i = 0; i < GetCount(); ++i) {
        DrillSymbol* symbol = GetSymbol(i);
        if (symbol == nullptr) {
            continue;
        }
        if (symbol->Matches(holeSize, plated)) {
            return ordinal;
        }
        ++ordinal;
    }
    return -1;
}

void DrillSymMgr::DrawSymbolForHole(int32_t holeSize, uint8_t plated, int32_t size,
                                    const AppPoint& centre, plat::Colour colour) {
    if (const DrillSymbol* symbol = FindSymbol(holeSize, plated)) {
        symbol->Draw(centre, size, colour);
    }
}

bool DrillSymMgr::CheckHolesAssigned(PcbDesign& design) {
    for (StyleMgr* set : {&design.GetPadStyles(), &design.GetViaStyles()}) {
        for (int32_t i = 0; i < set->GetCount(); ++i) {
            auto* style = static_cast<PadViaStyle*>(set->GetByIndex(static_cast<uint16_t>(i)));
            // Styles that drill nothing or are not in use need no symbol.
            if (style == nullptr || style->GetHoleDiameter() <= 0 || !style->IsInUse()) {
                continue;
            }
            if (FindSymbol(style->GetHoleDiameter(), style->IsPlated() ? 1 : 0) == nullptr) {
                // One message covers the whole check, as the search ends at the first hole without
                // a symbol.
                ErrorBox(kButtonsOk, kUnassignedHoleMessage, nullptr);
                return false;
            }
        }
    }
    return true;
}

// The map keeps ownership; the pointer is no longer valid once AssignConfigs has replaced the
// configurations.
DrillSymbolDisplayConfig* DrillSymMgr::FindConfig(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    const auto it = configs_.find(name);
    return it != configs_.end() ? it->second.get() : nullptr;
}

bool DrillSymMgr::AddConfig(std::unique_ptr<DrillSymbolDisplayConfig>& config) {
    if (config == nullptr || !config->IsValid() || configs_.count(config->GetName()) != 0) {
        return false;
    }
    // The name is copied before the move, as the caller's pointer is empty afterwards and can no
    // longer give it.
    const std::string name = config->GetName();
    configs_.emplace(name, std::move(config));
    return true;
}

void DrillSymMgr::CopyConfigsTo(DrillConfigMap& map) const {
    ZASSERT(map.empty());
    CopyUsableConfigs(configs_, map);
}

void DrillSymMgr::AssignConfigs(const DrillConfigMap& map) {
    // The old entries go first, since the filter would otherwise keep them in place of new ones
    // with the same name. For that reason the map passed in must not be this manager's own, as
    // returned by GetConfigs.
    configs_.clear();
    CopyUsableConfigs(map, configs_);
}

// Changes take effect record by record, so after a failure the symbols and configurations read
// until then remain.
bool DrillSymMgr::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    int32_t next = 0;
    while (stream->PeekType() == DrillSymbol::kRecordType) {
        DrillSymbol* symbol = nullptr;
        // Moves on to the next symbol that exists. Fewer records than symbols leave the rest
        // untouched; one record too many finds no symbol and fails the read.
        while (next < GetCount() && symbol == nullptr) {
            symbol = GetSymbol(next++);
        }
        if (symbol == nullptr || !stream->ReadRecord(DrillSymbol::kRecordType) ||
            !symbol->Read(stream)) {
            return false;
        }
    }
    while (stream->PeekType() == DrillSymbolDisplayConfig::kRecordType) {
        auto config = std::make_unique<DrillSymbolDisplayConfig>();
        if (!stream->ReadRecord(DrillSymbolDisplayConfig::kRecordType) || !config->Read(stream)) {
            return false;
        }
        // The result is not needed: a refused configuration stays in the local pointer and is
        // deleted at the end of the pass.
        AddConfig(config);
    }
    return stream->ReadRecord(FileObj::kListEnd);
}

bool DrillSymMgr::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Missing symbols get no record, which matches Read, where they are passed over as well.
    for (int32_t i = 0; i < GetCount(); ++i) {
        DrillSymbol* symbol = GetSymbol(i);
        if (symbol != nullptr && !symbol->Write(stream)) {
            return false;
        }
    }
    for (const auto& [name, config] : configs_) {
        // Used without a null test because AddConfig and CopyUsableConfigs let no null pointer
        // into the map.
        if (!config->Write(stream)) {
            return false;
        }
    }
    return stream->WriteEndRecord();
}
