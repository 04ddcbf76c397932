// The older text board reader's outer layer: the file's test, the board made ready for it, the
// order of the parse and the assembly, and what is left over afterwards.
#define ZASSERT_SOURCE "Pcb/File2rdr"
#include "Pcb/morvel2/File2rdr.h"

#include <strings.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/morvel2/Morvel2Components.h"
#include "Pcb/morvel2/Morvel2Parse.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/Locator.h"
#include "cmn/files/FirstLine.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/Prompt.h"
#include "cmn/shell/StatusLine.h"
#include "cmn/shell/StrayCharacterBox.h"
#include "cmn/util/MorvelLibFiles.h"
#include "cmn/util/MorvelLibUnits.h"

namespace {

constexpr uint32_t kNotPrepared = 5604;
constexpr int32_t kPreparationDetail = 1025;
constexpr double kWorkspaceMils = 32000.0;
// One read of the test takes this many characters of a line.
constexpr int kLineRead = 512;

bool IsLineBlank(char c) {
    return c == ' ' || c == '\t';
}

// The layers that a component's graphics are on: they are no board layer's objects, but the
// component needs its layers as much.
std::set<int32_t> LayersOfComponents(PcbNetMgr& nets) {
    std::set<int32_t> used;
    for (DrawObj* obj = nets.FirstComponent(); obj != nullptr; obj = nets.NextComponent()) {
        if (const auto* pattern = dynamic_cast<const Pattern*>(obj)) {
            for (const DrawObj* item : pattern->Items()) {
                used.insert(item->GetLayer());
            }
        }
    }
    return used;
}

}  // namespace

bool IsOlderTextDesign(const char* path) {
    const std::optional<std::string> line = firstline::FirstSignificantLine(path, kLineRead);
    // The whole word: "VERSAILLES" is no version line.
    if (!line || strncasecmp(line->c_str(), "VERSION", 7) != 0) {
        return false;
    }
    const char after = line->size() > 7 ? (*line)[7] : '\0';
    return after == '\0' || IsLineBlank(after) || after == '\r' || after == '\n' ||
           after == '=' || after == ':';
}

bool PrepareOlderTextImport(Morvel2Import& import) {
    PcbDesign& design = import.design;
    PcbLayerMgr* layers = design.GetPcbLayerMgr();
    if (layers == nullptr) {
        return false;
    }
    // Each set keeps its default style, which every set needs; the file brings the rest.
    for (StyleMgr* styles :
         {&design.GetPadStyles(), &design.GetViaStyles(), &design.GetTextStyles()}) {
        if (styles->IsInitialised()) {
            styles->Clear(true);
        }
    }
    const int32_t side = MilsToUnits(kWorkspaceMils);
    if (!layers->SetWorkspace(AppRect(AppRect::kCorners, 0, 0, side, side))) {
        return false;
    }
    if (ConfigMgr* config = GetConfigMgr()) {
        config->m_bModified = 1;
    }
    if (!layers->ResetForOlderTextImport()) {
        return false;
    }
    // Without a main window there is no cancel dialog, and the import runs without one.
    Morvel2BeginImport(import);
    return true;
}

void RemoveEmptyImportLayers(PcbDesign& design) {
    PcbLayerMgr* layers = design.GetPcbLayerMgr();
    PcbNetMgr* nets = design.GetPcbNetMgr();
    if (layers == nullptr || nets == nullptr) {
        return;
    }
    const std::set<int32_t> componentLayers = LayersOfComponents(*nets);
    std::vector<int32_t> empty;
    for (Layer* each : layers->GetLayers()) {
        auto* layer = static_cast<PcbLayer*>(each);
        const Locator* index = layer->GetLocator();
        const bool holdsNothing =
            index == nullptr || (index->GetObjectCount() == 0 && index->GetSideList().empty());
        if (layer->GetNumber() >= PcbLayerMgr::kFixedLayerCount && holdsNothing &&
            !(layer->IsPlane() && layer->GetPlaneNet() != 0) &&
            componentLayers.count(layer->GetNumber()) == 0) {
            empty.push_back(layer->GetNumber());
        }
    }
    for (const int32_t number : empty) {
        layers->RemoveLayer(number);
    }
}

int32_t ImportOlderTextDesign(const char* path) {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr || path == nullptr || !IsReadableFile(path, false) ||
        !IsOlderTextDesign(path)) {
        return kOlderTextFailed;
    }
    Morvel2Import import(*design);
    import.inputName = path;
    if (!import.scanner.Open(path)) {
        return kOlderTextFailed;
    }
    import.scanner.onStrayCharacter = [&import](char c, int64_t count) {
        ShowStrayCharacters(import.BoxOwner(), c, count, import.scanner.LineNumber());
    };
    if (!PrepareOlderTextImport(import)) {
        ErrorBox(kButtonsOk, kNotPrepared, import.BoxOwner(), kPreparationDetail);
        return kOlderTextFailed;
    }
    if (CurrentPromptBar != nullptr) {
        CurrentPromptBar->Clear();
    }
    if (Morvel2ParseFile(import) != 0 || !Morvel2AssembleComponents(import)) {
        Morvel2EndImport(import);
        return import.cancelled ? kOlderTextCancelled : kOlderTextFailed;
    }
    RemoveEmptyImportLayers(*design);
    if (CurrentStatusLine != nullptr) {
        CurrentStatusLine->ClearText();
    }
    Morvel2EndImport(import);
    Morvel2ReportSummary(import);
    return kOlderTextImported;
}
