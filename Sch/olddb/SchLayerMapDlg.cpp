// The layer map dialog of an older schematic database import and its saved choices.
#define ZASSERT_SOURCE "Sch/SchLayerMapDlg"
#include "Sch/olddb/SchLayerMapDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "cmn/interchange/WrafLymp.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "gen/GenStr.h"

namespace {

constexpr const char* kLayerUsedText = "USED";
constexpr const char* kLayerIgnoredText = "IGNORED";
constexpr int32_t kLayerLayerChoicesSectionMax = 31;
constexpr int32_t kLayerChoiceValueMax = 127;

std::string LayerChoiceKey(int32_t index) {
    return LoadResString(SchLayerMapDlg::kKey) + std::to_string(index);
}

// "name,number": the name and the number, which is read as atoi reads it but kept within a
// 32-bit value; none without a comma.
std::optional<std::pair<std::string, int32_t>> SplitLayerChoice(const std::string& value) {
    // The first comma divides the value: "TOP,1" gives TOP and 1. Text that does not begin with a
    // number after the comma gives 0.
    const size_t comma = value.find(',');
    if (comma == std::string::npos) {
        return std::nullopt;
    }
    const std::string number = value.substr(comma + 1);
    // Parsed in 64 bits and then clamped, so "TOP,9999999999" gives 2147483647 instead of a
    // wrapped value.
    const long long parsed = std::strtoll(number.c_str(), nullptr, 10);
    const int32_t flag = static_cast<int32_t>(std::clamp<long long>(
        parsed, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    return std::make_pair(value.substr(0, comma), flag);
}

// The caller has to keep the returned scope in a local while it reads or writes keys, as the
// section applies only during the scope's life. Without a settings file there is none.
std::optional<IniSectionScope> LayerChoicesSection(IniFile* ini) {
    if (ini == nullptr) {
        return std::nullopt;
    }
    std::string section = LoadResString(SchLayerMapDlg::kSection);
    if (section.size() > static_cast<size_t>(kLayerLayerChoicesSectionMax)) {
        section.resize(static_cast<size_t>(kLayerLayerChoicesSectionMax));
    }
    return std::optional<IniSectionScope>(std::in_place, *ini, section.c_str());
}

}  // namespace

// The map is held by reference and changed in place while the dialog is open, so it must outlive
// the dialog.
SchLayerMapDlg::SchLayerMapDlg(WrafLymp& map, plat::Window* parent)
    : ADialog(kTemplateId, parent), map_(map) {}

// Choices are matched by layer name and not by key number, so they also fit a map whose layers
// come in another order. Layers without a saved choice keep the flag they have.
void SchLayerMapDlg::LoadChoices(WrafLymp& map) {
    IniFile* ini = TheIniFile;
    const std::optional<IniSectionScope> scope = LayerChoicesSection(ini);
    if (!scope) {
        return;
    }
    for (int32_t i = 0; i < kMaxSavedKeys; ++i) {
        char value[kLayerChoiceValueMax + 1] = {};
        // An absent or empty key is skipped and does not end the loop, so gaps in the numbering do
        // no harm.
        if (ini->GetString(LayerChoiceKey(i).c_str(), value, sizeof value, "") == 0) {
            continue;
        }
        const auto choice = SplitLayerChoice(value);
        const int32_t row = choice ? map.RowOfName(choice->first.c_str()) : -1;
        // Checked against used itself, which may be shorter than the rows.
        if (row >= 0 && static_cast<size_t>(row) < map.used.size()) {
            map.used[static_cast<size_t>(row)] = choice->second;
        }
    }
}

void SchLayerMapDlg::SaveChoices(const WrafLymp& map) {
    IniFile* ini = TheIniFile;
    const std::optional<IniSectionScope> scope = LayerChoicesSection(ini);
    if (!scope) {
        return;
    }
    // The old keys go first: after a map of 10 layers, saving one of 4 would otherwise leave keys
    // 4 to 9 to be read back next time.
    for (int32_t i = 0; i < kMaxSavedKeys; ++i) {
        ini->DeleteKey(LayerChoiceKey(i).c_str());
    }
    const auto& rows = map.Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        char value[64];
        std::snprintf(value, sizeof value, "%s,%d", rows[i].name.c_str(),
                      i < map.used.size() ? map.used[i] : 0);
        ini->WriteString(LayerChoiceKey(static_cast<int32_t>(i)).c_str(), value);
    }
}

bool SchLayerMapDlg::OnInitControls() {
    // The saved choices must be in the map before Fill, which shows the map's flags.
    LoadChoices(map_);
    Fill();
    return true;
}

// Rebuilds both controls from the map and tries to keep the chosen symbol layer. One list line is
// added for each row in order, and SetSelectedRows and Accept rely on line and row numbers being
// the same.
void SchLayerMapDlg::Fill() {
    // The current choice is read before the resets below, which would lose it.
    const bool remembers = ComboGetCount(kSymbolLayer) > 0;
    const std::string remembered = remembers ? ComboGetCurSelText(kSymbolLayer) : std::string();
    int32_t previous = -1;
    if (!ComboGetCurSel(kSymbolLayer, &previous)) {
        previous = -1;
    }
    ListReset(kLayers);
    ComboReset(kSymbolLayer);
    const int32_t stops[] = {40, 80, 100};
    ListSetTabStops(kLayers, 3, stops);

    int32_t chosen = -1;
    int32_t comboCount = 0;
    const auto& rows = map_.Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool used = i < map_.used.size() && map_.used[i] > 0;
        // Accept reads the state back from the text after the tab, so this format and its parsing
        // must change together.
        const std::string line = rows[i].name + "\t" + (used ? kLayerUsedText : kLayerIgnoredText);
        ListAddString(kLayers, line.c_str(), nullptr);
        if (!used) {
            continue;
        }
        ComboAddString(kSymbolLayer, rows[i].name.c_str(), nullptr);
        // The first fill looks for the map's selected layer by number; later ones look for the
        // name that stood in the combo box.
        const bool match =
            filled_ ? rows[i].name == remembered : rows[i].number == map_.selectedLayer;
        if (match && chosen < 0) {
            // The position counts used layers only, not rows: with A ignored and B and C used, C
            // is 1.
            chosen = comboCount;
        }
        ++comboCount;
    }
    // When the chosen layer has just been ignored, the choice stays near its old position:
    // position 2 with two entries left becomes 1.
    if (chosen < 0 && previous >= 0 && comboCount > 0) {
        chosen = std::min(previous, comboCount - 1);
    }
    if (chosen >= 0) {
        ComboSetCurSel(kSymbolLayer, chosen);
    }
    filled_ = true;
}

void SchLayerMapDlg::SetSelectedRows(int32_t used) {
    const int32_t count = ListGetCount(kLayers);
    // All flags are set before Fill, which resets the list and with it the selection being read
    // here.
    for (int32_t line = 0; line < count && static_cast<size_t>(line) < map_.used.size(); ++line) {
        if (ListIsSelected(kLayers, line) > 0) {
            map_.used[static_cast<size_t>(line)] = used;
        }
    }
    Fill();
}

void SchLayerMapDlg::Accept() {
    const int32_t count = ListGetCount(kLayers);
    for (int32_t line = 0; line < count && static_cast<size_t>(line) < map_.used.size(); ++line) {
        std::string text;
        ListGetTextString(kLayers, line, text);
        const size_t tab = text.find('\t');
        const std::string state = tab == std::string::npos ? std::string() : text.substr(tab + 1);
        // A line without a tab has an empty state and counts as ignored.
        map_.used[static_cast<size_t>(line)] = StrCompareNoCase(state.c_str(), kLayerUsedText) == 0;
    }
    const std::string symbolLayer = ComboGetCurSelText(kSymbolLayer);
    // With no used layer to choose from, the symbol layer becomes 0.
    map_.selectedLayer = symbolLayer.empty() ? 0 : map_.NumberOfName(symbolLayer.c_str());
    SaveChoices(map_);
}

bool SchLayerMapDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    (void)code;
    (void)extra;
    switch (id) {
        case kIgnore:
            SetSelectedRows(0);
            return true;
        case kUse:
            SetSelectedRows(1);
            return true;
        case kSelectNone:
            ListSelectRange(kLayers, false, 0, ListGetCount(kLayers) - 1);
            return true;
        case kSelectAll:
            ListSelectRange(kLayers, true, 0, ListGetCount(kLayers) - 1);
            return true;
        case kDefaults:
            map_.ApplyDefaultUse();
            Fill();
            return true;
        case plat::kIdOk:
            // Accept reads the controls, so it has to run before the dialog ends. Cancel skips it,
            // and nothing is saved to the settings.
            Accept();
            EndModal(1);
            return true;
        case plat::kIdCancel:
            EndModal(0);
            return true;
        default:
            return false;
    }
}
