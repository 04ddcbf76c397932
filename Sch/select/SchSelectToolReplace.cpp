// Replacing the selected symbols' components by another library component: the new symbols
// built in the old ones' places with their attributes, the components swapped in the netlist,
// and the report of pins that went or changed nets.
#define ZASSERT_SOURCE "Sch/SchSelTl"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "Sch/document/SchDesign.h"
#include "Sch/library/SchLibLoad.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "Sch/select/SchSelectTool.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/reports/RptWritr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/APort.h"
#include "cmn/view/HighlightTool.h"
#include "gen/Assert.h"

namespace {

constexpr uint32_t kUnknownValue = 8024;
constexpr uint32_t kSeveralValues = 2037;
constexpr int32_t kReportWidth = 79;

// The clone's attributes onto the new symbol, where they stood on the old one: a value the
// library symbol defines for an attribute of the same name wins.
bool CarryAttributes(const Symbol& clone, Symbol& target) {
    const AttrMgr* attrs = clone.GetAttributes();
    if (attrs == nullptr) {
        return true;
    }
    const AppPoint offset(-clone.GetOrigin().x, -clone.GetOrigin().y);
    bool ok = true;
    for (Attr* attr : attrs->Attributes()) {
        const std::string name = attr->GetName().substr(0, 21);
        std::optional<std::string> value;
        if (Attr* own = target.FindAttributeByName(name.c_str())) {
            value = own->GetValue().substr(0, 2000);
            delete target.RemoveAttributeByName(name.c_str());
        }
        auto* copy = dynamic_cast<Attr*>(attr->Clone());
        if (copy == nullptr) {
            return false;
        }
        if (value) {
            copy->SetValue(value->c_str());
        }
        copy->Translate(offset, 0);
        ok = target.AddAttribute(copy) && ok;
    }
    return ok;
}

// Whether the bounds reach the workspace's border or beyond on any side.
bool ReachesBorder(const AppRect& box, const AppRect& workspace) {
    return workspace.left >= box.left || workspace.bottom >= box.bottom ||
           box.right >= workspace.right || box.top >= workspace.top;
}

// Takes the component out of the netlist and deletes it; false when the netlist keeps it (a
// part of it is still placed).
bool DropTemporaryComponent(SchNetMgr& nets, CmpInst* component) {
    const int32_t id = component->GetIndex();
    if (!nets.RemoveComponent(component) || nets.FindComponentById(id) == component) {
        return false;
    }
    delete component;
    return true;
}

// The report's file beside the design; a design without a file writes it in the current
// folder, under the bare name.
std::string PinReportPath() {
    const std::string name = LoadResString(SchSelectTool::kPinReportFile);
    const std::string design = CurrentDesign != nullptr ? CurrentDesign->GetPathString() : "";
    if (design.empty()) {
        return name;
    }
    return (std::filesystem::path(design).parent_path() / name).string();
}

}  // namespace

bool SchSelectTool::IsOtherComponent(DrawObj* object, DrawObj* edited) {
    if (object == nullptr || edited == nullptr || object->GetKind() != kSymbolKind ||
        edited->GetKind() != kSymbolKind) {
        ZASSERT_FAILED();
        return false;
    }
    return replaceRequested_ != 0;
}

bool SchSelectTool::ReplaceComponentSymbols(CmpInst* oldComponent, const char* reference,
                                            CmpInst* newComponent,
                                            std::vector<Symbol*>& oldSymbols,
                                            std::vector<Symbol*>& newSymbols) {
    SchNetMgr* nets = CurrentSchNetMgr();
    SheetMgr* sheets = CurrentSheets();
    if (oldComponent == nullptr || reference == nullptr || newComponent == nullptr ||
        nets == nullptr || sheets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t oldId = oldComponent->GetIndex();
    const int32_t oldParts = oldComponent->GetPartCount();
    const std::string libraryComponent = newComponent->GetOriginalNameString().substr(0, 31);
    const bool letters = !newComponent->alphanumeric;
    // The walk changes no component id, so the index's list stays as it is.
    const std::vector<Symbol*> placed = nets->SymbolsOfComponent(oldId);
    for (Symbol* old : placed) {
        oldSymbols.push_back(old);
        const int32_t part = old->GetPartNumber();
        if (newComponent->GetPartCount() < part) {
            continue;
        }
        const std::string name =
            oldParts < 2 ? std::string(reference) : MakePartRef(reference, part, letters).substr(0, 31);
        int32_t alternate = old->GetAlternate();
        if (alternate < 0 || alternate >= newComponent->GetTableCount()) {
            alternate = 0;
        }
        char symbolName[32] = {};
        newComponent->GetPartText(part, alternate, symbolName, sizeof symbolName);
        if (symbolName[0] == '\0') {
            continue;
        }
        std::unique_ptr<Symbol> built;
        if (!GetSchToolHooks().LoadLibrarySymbol(*newComponent, symbolName, part, built) ||
            built == nullptr) {
            ErrorBox(kButtonsOk, kReplacementRefused, nullptr, libraryComponent.c_str(),
                     SchLibCopyLastErrorText().c_str());
            return false;
        }
        std::unique_ptr<Symbol> clone(old->CloneDetached());
        if (clone == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        const AppPoint origin = old->GetOrigin();
        if (old->GetFlipped() != 0) {
            clone->Flip(&origin, 0);
        }
        const int32_t rotation = old->GetRotation();
        if (rotation != 0) {
            clone->Rotate((3600 - rotation) % 3600, &origin, 0);
        }
        if (!CarryAttributes(*clone, *built)) {
            ZASSERT_FAILED();
        }
        clone.reset();
        built->SetName(name.c_str());
        built->SetTypeName(libraryComponent.c_str());
        built->SetAlternate(alternate);
        built->Translate(AppPoint(origin.x - built->GetOrigin().x, origin.y - built->GetOrigin().y), 0);
        built->SetPartNumber(part);
        built->SetLayer(old->GetLayer());
        if (rotation != 0) {
            built->Rotate(rotation, &origin, 0);
        }
        if (old->GetFlipped() != 0) {
            built->Flip(&origin, 0);
        }
        built->UpdateBounds();
        if (ReachesBorder(built->GetBounds(), sheets->GetWorkspace())) {
            char where[256] = {};
            std::snprintf(where, sizeof where, LoadResString(kReplacementOutside).c_str(),
                          name.c_str());
            ErrorBox(kButtonsOk, kReplacementRefused, nullptr, libraryComponent.c_str(), where);
            return false;
        }
        newSymbols.push_back(built.release());
    }
    return true;
}

bool SchSelectTool::ReplaceComponent(DrawObj* edited) {
    SchNetMgr* nets = CurrentSchNetMgr();
    Design* design = CurrentDesignOf();
    auto* prototype = dynamic_cast<Symbol*>(edited);
    DrawObj* first = selection_.First();
    if (nets == nullptr || design == nullptr || prototype == nullptr || replaceLibrary_.empty() ||
        first == nullptr || first->GetKind() != kSymbolKind ||
        static_cast<Symbol*>(first)->GetComponentId() == prototype->GetComponentId()) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string unknown = LoadResString(kUnknownValue);
    const std::string several = LoadResString(kSeveralValues);
    DesignUpdateGuard batch(design);
    // Recording goes back to what it was on every way out.
    EcoMgr* eco = design->ecoMgr;
    const bool recordingWas = eco != nullptr && eco->IsRecording();
    EcoRecordingPause recordingOff(eco);
    ResetPickCycle();
    APort* port = CurrentPort;
    const bool drawing = port != nullptr && port->BeginDraw();
    nets->BeginBatch();
    const std::set<std::string> ids = ReleaseSelectionComponents();
    const std::optional<std::string> newLibraryName = prototype->GetTypeName();
    bool ok = newLibraryName.has_value();
    if (!ok) {
        ZASSERT_FAILED();
    }
    const std::string newValue = prototype->GetValue().value_or("");
    std::vector<Replacement> replacements;
    std::vector<Symbol*> oldSymbols;
    std::vector<Symbol*> newSymbols;
    bool setValue = false;
    bool powerToPower = false;
    for (const std::string& id : ids) {
        if (!ok) {
            break;
        }
        CmpInst* oldComponent = nets->FindComponentById(std::stoi(id));
        if (oldComponent == nullptr || oldComponent->GetNameString().empty()) {
            ZASSERT_FAILED();
            ok = false;
            break;
        }
        const std::string reference = oldComponent->GetNameString().substr(0, 31);
        // The loaded component stands in the netlist beside the old one until they swap, so
        // it needs a reference of its own meanwhile.
        std::string temporary = reference;
        if (!nets->MakeUniqueComponentNameUnderscore(temporary)) {
            continue;
        }
        std::unique_ptr<CmpInst> loadedOwn;
        if (!SchLibLoadComponent(newLibraryName->c_str(), replaceLibrary_.c_str(),
                                 temporary.c_str(), loadedOwn, true) ||
            loadedOwn == nullptr) {
            ErrorBox(kButtonsOk, kReplacementRefused, nullptr, newLibraryName->c_str(),
                     SchLibCopyLastErrorText().c_str());
            continue;
        }
        CmpInst* loaded = loadedOwn.get();
        if (!nets->AddComponent(loaded, false, false, nullptr, false)) {
            ZASSERT_FAILED();
            ok = false;
            break;
        }
        loadedOwn.release();
        replacements.push_back({oldComponent, loaded, reference, newSymbols.size(), 0});
        powerToPower = oldComponent->componentType == Symbol::kPower &&
                       loaded->componentType == Symbol::kPower;
        if (!ReplaceComponentSymbols(oldComponent, reference.c_str(), loaded, oldSymbols,
                                     newSymbols)) {
            replacements.back().endSymbol = newSymbols.size();
            ok = false;
            break;
        }
        replacements.back().endSymbol = newSymbols.size();
        if (!setValue && !newValue.empty() && newValue != unknown && newValue != several &&
            (newSymbols.empty() || newSymbols.front()->GetValue().value_or("") != newValue)) {
            setValue = true;
        }
        if (setValue) {
            for (Symbol* built : newSymbols) {
                built->SetValue(newValue.c_str());
            }
            loaded->SetValueText(newValue.c_str());
        }
    }
    std::vector<ReplacedSymbol> records;
    if (ok) {
        records = RemoveReplacedSymbols(*nets, oldSymbols);
        ok = SwapInReplacements(*nets, eco, recordingWas, replacements, newSymbols,
                                *newLibraryName, setValue);
        if (ok && !powerToPower && eco != nullptr) {
            eco->SetRecording(false);
        }
    }
    if (ok) {
        FileReplacementSymbols(*nets, newSymbols);
    } else {
        for (Symbol* built : newSymbols) {
            delete built;
        }
        // The loaded components that did not take an old one's place leave the netlist.
        for (const Replacement& r : replacements) {
            if (r.loaded != nullptr) {
                DropTemporaryComponent(*nets, r.loaded);
            }
        }
    }
    newSymbols.clear();
    UpdateSelectionFrame();
    if (drawing) {
        port->EndDraw();
    }
    nets->ValidateDirty();
    nets->EndBatch(!ok);
    if (ok) {
        if (eco != nullptr) {
            eco->SetRecording(recordingWas);
        }
        WritePinReport(records, newLibraryName.value_or(""));
    }
    return ok;
}

std::set<std::string> SchSelectTool::ReleaseSelectionComponents() {
    std::set<std::string> ids;
    DrawObj* object = nullptr;
    DrawObj* owner = nullptr;
    while (selection_.PopFirst(object, owner)) {
        if (!object->IsSelected()) {
            ZASSERT_FAILED();
        }
        object->SetSelected(false);
        InvalidateObject(object);
        PostSelectionChanged(object);
        if (object->GetKind() == kSymbolKind) {
            ids.insert(std::to_string(static_cast<Symbol*>(object)->GetComponentId()));
        }
    }
    return ids;
}

std::vector<SchSelectTool::ReplacedSymbol> SchSelectTool::RemoveReplacedSymbols(
    SchNetMgr& nets, const std::vector<Symbol*>& oldSymbols) {
    std::vector<ReplacedSymbol> records;
    const int32_t current = CurrentSheetNumber();
    for (Symbol* old : oldSymbols) {
        ReplacedSymbol record;
        char name[31] = {};
        old->GetName(name, sizeof name, 0);
        record.name = name;
        record.sheet = old->GetLayer();
        for (Pin* pin : old->Pins()) {
            char designator[31] = {};
            pin->GetDesignator(designator, sizeof designator);
            record.pins.emplace_back(designator, pin->GetNetIndex());
        }
        records.push_back(std::move(record));
        if (old->GetLayer() == current) {
            old->Erase();
        }
        if (!nets.RemoveObject(old, true, 1, 1, true)) {
            ZASSERT_FAILED();
        }
    }
    return records;
}

bool SchSelectTool::SwapInReplacements(SchNetMgr& nets, EcoMgr* eco, bool recordingWas,
                                       std::vector<Replacement>& replacements,
                                       std::vector<Symbol*>& newSymbols,
                                       const std::string& newLibraryName, bool setValue) {
    const std::string newType = newLibraryName.substr(0, 31);
    for (Replacement& r : replacements) {
        auto instance = std::make_unique<CmpInst>();
        if (!r.loaded->CopyTo(*instance)) {
            ZASSERT_FAILED();
            return false;
        }
        if (eco != nullptr) {
            eco->SetRecording(false);
        }
        const std::string oldType = r.old->GetOriginalNameString().substr(0, 31);
        // The loaded component is kept out of the netlist; the old one goes for good.
        if (!DropTemporaryComponent(nets, r.loaded)) {
            ZASSERT_FAILED();
            return false;
        }
        r.loaded = nullptr;
        if (!DropTemporaryComponent(nets, r.old)) {
            ZASSERT_FAILED();
            return false;
        }
        r.old = nullptr;
        instance->SetName(r.reference.c_str());
        instance->InitPartFlags();
        CmpInst* made = instance.get();
        if (!nets.AddComponent(made, false, false, nullptr, false)) {
            ZASSERT_FAILED();
            return false;
        }
        instance.release();
        if (eco != nullptr) {
            eco->SetRecording(recordingWas);
        }
        for (size_t n = r.firstSymbol; n < r.endSymbol; ++n) {
            newSymbols[n]->SetComponentId(made->GetIndex());
        }
        if (made->componentType == Symbol::kNormal && eco != nullptr &&
            !eco->RecordCompReplace(r.reference.c_str(), oldType.c_str(), newType.c_str(),
                                    nets.IsUndoGroupOpen())) {
            ZASSERT_FAILED();
            return false;
        }
        Attr* value = setValue && r.firstSymbol < r.endSymbol
                          ? newSymbols[r.firstSymbol]->FindAttribute(Attr::kValueId)
                          : nullptr;
        if (value != nullptr && eco != nullptr &&
            !eco->RecordCompAttrModify(r.reference.c_str(), value, true)) {
            ZASSERT_FAILED();
            return false;
        }
    }
    return true;
}

void SchSelectTool::FileReplacementSymbols(SchNetMgr& nets, std::vector<Symbol*>& newSymbols) {
    const int32_t current = CurrentSheetNumber();
    for (Symbol* built : newSymbols) {
        CmpInst* component =
            built->GetComponentId() >= 1 ? nets.FindComponentById(built->GetComponentId()) : nullptr;
        if (component == nullptr) {
            ZASSERT_FAILED();
            delete built;
            continue;
        }
        if (component->GetPartCount() > 1) {
            built->SetName(MakePartRef(component->GetNameString().c_str(), built->GetPartNumber(),
                                       !component->alphanumeric)
                               .substr(0, 31)
                               .c_str());
        }
        built->UpdateBounds();
        if (!nets.AddObject(built, false, true)) {
            ZASSERT_FAILED();
            delete built;
            continue;
        }
        if (built->GetLayer() == current) {
            built->SetSelected(true);
            selection_.Add(built, nullptr);
            DrawObjectNow(built);
            PostSelectionChanged(built);
        }
    }
}

void SchSelectTool::WritePinReport(const std::vector<ReplacedSymbol>& records,
                                   const std::string& libraryName) {
    SchNetMgr* nets = CurrentSchNetMgr();
    SheetMgr* sheets = CurrentSheets();
    if (nets == nullptr || sheets == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    pinReport_.clear();
    for (const ReplacedSymbol& record : records) {
        Sheet* sheet = dynamic_cast<Sheet*>(sheets->GetLayer(record.sheet));
        if (sheet == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        const std::string sheetName = sheet->GetNameString().substr(0, 31);
        Symbol* replacement = nets->FindSymbol(record.name.c_str());
        if (replacement == nullptr) {
            const MessageArg args[] = {MessageArg(record.name.c_str()),
                                       MessageArg(sheetName.c_str())};
            pinReport_.push_back(FormatMessage(LoadResString(kPinReportSymbolGone).c_str(), args));
            continue;
        }
        for (const auto& [designator, netIndex] : record.pins) {
            Pin* pin = replacement->FindPinByDesignator(designator.c_str());
            const uint32_t line = pin == nullptr                    ? kPinReportPinGone
                                  : pin->GetNetIndex() != netIndex ? kPinReportOtherNet
                                                                   : 0;
            if (line != 0) {
                const MessageArg args[] = {MessageArg(designator.c_str()),
                                           MessageArg(record.name.c_str()),
                                           MessageArg(sheetName.c_str())};
                pinReport_.push_back(FormatMessage(LoadResString(line).c_str(), args));
            }
        }
    }
    if (pinReport_.empty()) {
        return;
    }
    const std::string path = PinReportPath();
    PagedReportWriter report;
    report.SetLineWidth(kReportWidth);
    if (!report.Open(path.c_str(), PagedReportWriter::kModeCreate,
                     LoadResString(kPinReportTitle).c_str(), true)) {
        ZASSERT_FAILED();
        return;
    }
    bool written = report.WriteText((LoadResString(kPinReportTitle) + ":\n").c_str());
    for (const std::string& line : pinReport_) {
        written = written && report.WriteText((line + "\n").c_str());
    }
    if (!written || !report.Close(false)) {
        report.ReportFileError(nullptr);
        return;
    }
    if (OfferFileBox(kSeverityInfo, kButtonsYesNo, kPinReportQuestion, nullptr,
                     report.GetPathString(), libraryName.c_str()) == kAnswerOkYes) {
        report.ShowFile();
    }
}
