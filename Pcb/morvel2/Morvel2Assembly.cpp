// The components of an older text board put together after the parse: the library component
// each record matches or makes, its pads numbered by their pins, its attributes, and the
// pattern handed to the board; then the nets' placeholder nodes become the pads.
#define ZASSERT_SOURCE "Pcb/Morvel2Components"
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/morvel2/Morvel2Components.h"
#include "Pcb/morvel2/Morvel2Objects.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/attributes/Attr.h"
#include "cmn/dialogs/CancelDlg.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "etc/CmpPin.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"
#include "gen/GenFile.h"
#include "gen/GenStr.h"

namespace {

constexpr uint32_t kAssemblingText = 8555;
constexpr uint32_t kComponentFailed = 5588;
constexpr size_t kStatusTextSize = 60;
constexpr size_t kMaxPrefix = 5;
constexpr size_t kMaxLibraryName = 30;

std::string Folded(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

// The board's library components by attached pattern name, each list in set order.
using LibraryIndex = std::unordered_map<std::string, std::vector<Cmponent*>>;

LibraryIndex IndexLibrary(PcbNetMgr& nets) {
    LibraryIndex index;
    for (int32_t i = 1; i < nets.GetLibComponentSlotCount(); ++i) {
        if (Cmponent* component = nets.GetLibComponent(i)) {
            index[Folded(component->GetAttachedPatternNameString())].push_back(component);
        }
    }
    return index;
}

// What a record's pattern is matched by: its component type, else its pattern name.
std::string MatchKey(const Pattern& pattern) {
    const std::optional<std::string> type = pattern.GetCompTypeAttr();
    return type.has_value() && !type->empty() ? *type : pattern.GetPatternNameString();
}

// The same pins, whatever order each side holds them in and whatever their letter case.
bool SamePins(const Morvel2ComponentRecord& record, const Cmponent& component) {
    if (static_cast<int32_t>(record.pins.size()) != component.GetPinCount()) {
        return false;
    }
    std::vector<std::string> theirs;
    for (int32_t i = 0; i < component.GetPinCount(); ++i) {
        const char* designator = component.GetPin(i)->GetDesignator();
        theirs.push_back(designator != nullptr ? designator : "");
    }
    std::sort(theirs.begin(), theirs.end(), [](const std::string& a, const std::string& b) {
        return StrCompareNoCase(a.c_str(), b.c_str()) < 0;
    });
    for (size_t i = 0; i < theirs.size(); ++i) {
        if (StrCompareNoCase(theirs[i].c_str(), record.pins[i].name.c_str()) != 0) {
            return false;
        }
    }
    return true;
}

Cmponent* MatchLibComponent(const LibraryIndex& index, const Morvel2ComponentRecord& record) {
    const auto it = index.find(Folded(MatchKey(*record.pattern)));
    if (it == index.end()) {
        return nullptr;
    }
    for (Cmponent* component : it->second) {
        if (SamePins(record, *component)) {
            return component;
        }
    }
    return nullptr;
}

// The pins in natural order of their designators (2 before 10); a pin goes before the first
// that sorts after it.
bool SortLibComponentPins(Cmponent& component) {
    std::vector<std::unique_ptr<CmpPin>> sorted;
    while (component.GetPinCount() > 0) {
        std::unique_ptr<CmpPin> pin(component.RemovePinAt(component.GetPinCount() - 1));
        const auto at = std::find_if(sorted.begin(), sorted.end(), [&](const auto& other) {
            return StrCompareNumeric(other->GetDesignator(), pin->GetDesignator()) > 0;
        });
        sorted.insert(at, std::move(pin));
    }
    for (std::unique_ptr<CmpPin>& pin : sorted) {
        if (!component.AddPin(pin.get())) {
            return false;
        }
        pin.release();
    }
    return true;
}

// A library component of the record's pins, named by its component type or pattern name, or
// "[n]" when that name is taken; null when it cannot be made.
Cmponent* CreateLibComponent(Morvel2Import& import, PcbNetMgr& nets,
                             const Morvel2ComponentRecord& record) {
    const Pattern& pattern = *record.pattern;
    const uint16_t index = nets.GetFreeLibComponentIndex();
    const std::string patternName = pattern.GetPatternNameString();
    const std::optional<std::string> refDes = pattern.GetRefDes();
    if (index == 0xFFFF || index > INT16_MAX || patternName.empty() || !refDes.has_value()) {
        return nullptr;
    }
    auto component = std::make_unique<Cmponent>(static_cast<int16_t>(index));
    if (!component->AttachPattern(patternName.c_str(), pattern.GetPadCount())) {
        return nullptr;
    }
    size_t letters = 0;
    while (letters < refDes->size() && letters < kMaxPrefix &&
           std::isalpha(static_cast<unsigned char>((*refDes)[letters])) != 0) {
        ++letters;
    }
    component->SetRefDesPrefix(refDes->substr(0, letters).c_str());
    for (const Morvel2PinEntry& entry : record.pins) {
        auto pin = std::make_unique<CmpPin>();
        pin->SetDesignator(entry.name.c_str());
        pin->SetPinType(0);
        if (!component->AddPin(pin.get())) {
            return nullptr;
        }
        pin.release();
    }
    if (!SortLibComponentPins(*component)) {
        return nullptr;
    }
    std::string name = MatchKey(pattern);
    if (nets.FindLibComponent(name.c_str()) != nullptr) {
        name = "[" + std::to_string(++import.libraryNames) + "]";
    }
    if (name.size() > kMaxLibraryName || nets.FindLibComponent(name.c_str()) != nullptr ||
        !component->SetName(name.c_str()) || !nets.AddLibComponent(component.get())) {
        return nullptr;
    }
    return component.release();
}

// Each pad's pin number is the place of its pin among the component's pins, from 1.
bool NumberPatternPins(const Morvel2ComponentRecord& record, const Cmponent& component) {
    std::unordered_map<std::string, int32_t> pinOf;
    for (int32_t i = 0; i < component.GetPinCount(); ++i) {
        const char* designator = component.GetPin(i)->GetDesignator();
        pinOf.emplace(Folded(designator != nullptr ? designator : ""), i + 1);
    }
    const int32_t pads = record.pattern->GetPadCount();
    for (const Morvel2PinEntry& entry : record.pins) {
        const bool held = entry.padPosition >= 1 && entry.padPosition <= pads;
        PadVia* pad = held ? record.pattern->GetPadAt(entry.padPosition - 1) : nullptr;
        const auto it = pinOf.find(Folded(entry.name));
        if (pad == nullptr || it == pinOf.end()) {
            return false;
        }
        pad->padNumber = static_cast<int16_t>(it->second);
    }
    return true;
}

// A pattern without a component type shows none; it gets the pattern name, hidden.
bool CompleteTypeAttr(Pattern& pattern) {
    const std::string patternName = pattern.GetPatternNameString();
    if (Attr* type = pattern.GetAttrById(Pattern::Attr14527)) {
        if (type->GetValue().empty()) {
            type->SetVisibility(DrawObj::kHidden);
            return type->SetValue(patternName.c_str());
        }
        return true;
    }
    const Attr* refDes = pattern.GetAttrById(Pattern::Attr14526);
    std::unique_ptr<Attr> copy(refDes != nullptr ? static_cast<Attr*>(refDes->Clone()) : nullptr);
    if (copy == nullptr ||
        !copy->SetName(LoadResString(static_cast<uint32_t>(Pattern::Attr14527)).c_str()) ||
        !copy->SetValue(patternName.c_str())) {
        return false;
    }
    copy->SetVisibility(DrawObj::kHidden);
    if (!pattern.AddAttr(copy.get())) {
        return false;
    }
    copy.release();
    return true;
}

// The record's pattern onto the board; false after box 5588, the pattern deleted.
bool AssembleRecord(Morvel2Import& import, PcbNetMgr& nets, LibraryIndex& library,
                    Morvel2ComponentRecord& record) {
    Pattern& pattern = *record.pattern;
    const std::string patternName = pattern.GetPatternNameString();
    auto fail = [&] {
        ErrorBox(kButtonsOk, kComponentFailed, import.BoxOwner(), patternName);
        record.pattern.reset();
        return false;
    };
    // A component number that no component statement named has neither name nor designator.
    if ((pattern.GetPadCount() > 0 &&
         static_cast<int32_t>(record.pins.size()) != pattern.GetPadCount()) ||
        patternName.empty() || !pattern.GetRefDes().has_value()) {
        return fail();
    }
    Cmponent* component = MatchLibComponent(library, record);
    if (component == nullptr) {
        component = CreateLibComponent(import, nets, record);
        if (component == nullptr) {
            return fail();
        }
        library[Folded(component->GetAttachedPatternNameString())].push_back(component);
    }
    if (!NumberPatternPins(record, *component)) {
        return fail();
    }
    // From here the pads are connected by the placeholder nodes of their nets.
    for (PadVia* pad : pattern.Pads()) {
        pad->componentIndex = component->GetIndex();
        pad->SetNetIndex(0);
    }
    pattern.SetComponentIndex(component->GetIndex());
    if ((pattern.GetItemCount() > 0 && !pattern.ConvertSpecialTexts()) ||
        !CompleteTypeAttr(pattern)) {
        return fail();
    }
    pattern.UpdateBounds();
    if (!nets.AddObject(&pattern)) {
        return fail();
    }
    record.pattern.release();
    return true;
}

}  // namespace

bool Morvel2AssembleComponents(Morvel2Import& import) {
    PcbNetMgr* nets = import.design.GetPcbNetMgr();
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    CancelDlg* dialog = import.progress.get();
    if (dialog != nullptr) {
        char name[GenFile::kMaxComponent] = {};
        GenFile::GetFileName(import.inputName.c_str(), name, sizeof name);
        char text[kStatusTextSize];
        std::snprintf(text, sizeof text, "%s: %s", name, LoadResString(kAssemblingText).c_str());
        dialog->SetStatusText(text);
    }
    if (!CreatePlaneNet(import, kMorvel2PowerPlane) ||
        !CreatePlaneNet(import, kMorvel2GroundPlane)) {
        return false;
    }
    LibraryIndex library = IndexLibrary(*nets);
    for (const std::unique_ptr<Morvel2ComponentRecord>& record : import.components) {
        if (dialog != nullptr && (!dialog->IsCancelled() || dialog->Cancelled())) {
            import.cancelled = true;
            return false;
        }
        if (!AssembleRecord(import, *nets, library, *record)) {
            return false;
        }
    }
    if (!nets->ResolveAllTempNodes(dialog, true)) {
        if (dialog != nullptr && dialog->Cancelled()) {
            import.cancelled = true;
        } else {
            // A node naming a pin its component no longer has: said like a component that
            // cannot be built.
            ErrorBox(kButtonsOk, kComponentFailed, import.BoxOwner(), "");
        }
        return false;
    }
    return true;
}
