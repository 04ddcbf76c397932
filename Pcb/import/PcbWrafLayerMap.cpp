// The board's layer map of an older database import: rows from the database's layer names,
// the default mapping by keyword number, and the rows' board layers made or found on the
// current board.
#define ZASSERT_SOURCE "Pcb/WrafLymp"
#include "Pcb/import/PcbWrafLayerMap.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/interchange/WrafObj4.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"
#include "gen/GenFile.h"
#include "gen/GenStr.h"

namespace {

// Builds one row per database layer name and decides which board layer receives it. The rows and
// info_ are parallel, matched by index, and InitFromLayers fills both before the default mapping
// runs. That mapping tries its rules in a fixed order: excluded numbers, the fixed table, plane
// rows, then inner layers recognised by name. It can add layers to the current board and remove
// them, so its result depends on what the board holds and on the order of the rows. A target of 0
// marks a row as unmapped.
constexpr int32_t kNoPair = 126;

// Rows of these old layers stay unmapped in any case.
bool AlwaysUnmapped(int32_t n) {
    return n == 11521 || n == 11522 || (n >= 11537 && n <= 11544);
}

// The rows of the other way of describing pads stay unmapped: primitives when apertures are
// read, flashes when primitives are.
bool UnmappedByOption(int32_t n, bool apertures) {
    // Both arrays have six entries and therefore one type, which lets the conditional below bind a
    // reference to either. Adding a number to just one of them stops this from compiling.
    static constexpr int32_t kPrimitive[] = {11509, 11511, 11515, 11519, 11535, 11536};
    static constexpr int32_t kFlash[] = {11510, 11512, 11516, 11520, 11551, 11552};
    const auto& list = apertures ? kPrimitive : kFlash;
    return std::find(std::begin(list), std::end(list), n) != std::end(list);
}

// The fixed board layer of an old layer number; -1 for none.
int32_t FixedBoardLayer(int32_t n) {
    // A number found here is mapped without a look at the row's name: 11526 goes to layer 3.
    // Numbers not listed give -1 and pass on to the plane and inner-layer rules.
    static constexpr struct {
        int32_t number;
        int32_t layer;
    } kFixed[] = {
        {11509, 1},  {11510, 1},  {11529, 1},  {11535, 1},  {11551, 1},  {11553, 1},
        {11511, 2},  {11512, 2},  {11530, 2},  {11536, 2},  {11552, 2},  {11554, 2},
        {11526, 3},  {11499, 6},  {11500, 6},  {11528, 6},  {11545, 6},  {11547, 6},
        {11549, 6},  {11546, 7},  {11548, 7},  {11550, 7},  {11502, 10}, {11556, 10},
        {11557, 11},
    };
    for (const auto& entry : kFixed) {
        if (entry.number == n) {
            return entry.layer;
        }
    }
    return -1;
}

// UnmappedByOption has already taken out two of these four: 11515 and 11519 get this far when
// apertures are off, 11516 and 11520 when they are on.
bool IsPlaneRow(int32_t n) {
    return n == 11515 || n == 11516 || n == 11519 || n == 11520;
}

// The assertion does not replace the callers' own null checks, since the pointer is returned
// either way.
PcbLayerMgr* BoardLayers() {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    ZASSERT(layers != nullptr);
    return layers;
}

}  // namespace

// Accepts the three-character prefix in any case, followed by one to nine digits and nothing else.
// n is written only on success.
bool PcbWrafLayerMap::InnerLayerNumber(const std::string& name, int32_t& n) {
    if (ResStrCompareNoCaseN(PcbWrafLayerMap::kInnerPrefix, name.c_str(), 3) != 0 ||
        name.size() <= 3 || name.size() > 12) {
        return false;
    }
    for (size_t i = 3; i < name.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(name[i])) == 0) {
            return false;
        }
    }
    // Nine digits at most reach this point, so the largest value, 999999999, fits an int32_t.
    n = static_cast<int32_t>(std::strtol(name.c_str() + 3, nullptr, 10));
    return true;
}

std::string PcbWrafLayerMap::UnmappedText() {
    return LoadResString(kUnmappedText).substr(0, WrafLayerMapRow::kMaxBoardLayerName);
}

// The comparison ignores case and the lowest matching keyword wins. A third name that is no
// keyword gets 3, a number outside the keyword range, so ApplyDefault judges that row by its name.
int32_t PcbWrafLayerMap::KeywordNumberOf(const std::string& name, int32_t position) {
    for (int32_t id = kFirstLayerKeyword; id <= kLastLayerKeyword; ++id) {
        if (ResStrCompareNoCase(static_cast<uint32_t>(id), name.c_str()) == 0) {
            return id;
        }
    }
    return position;
}

bool PcbWrafLayerMap::InitFromLayers(const Wraf_Lyrstr* names, const Wraf_Lyrphid* pairs,
                                     const char* path) {
    if (CurrentPcbDesign() == nullptr || BoardLayers() == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (names == nullptr) {
        return false;
    }
    const std::string unmapped = UnmappedText();
    std::vector<WrafLayerMapRow> rows;
    // The failure returns all come before this, so a failed call leaves the earlier rows, info_
    // and valid untouched.
    info_.clear();
    rows.reserve(names->entries.size());
    for (size_t i = 0; i < names->entries.size(); ++i) {
        WrafLayerMapRow row;
        row.name = names->entries[i].name.substr(0, WrafLayerMapRow::kMaxName);
        row.number = KeywordNumberOf(row.name, static_cast<int32_t>(i) + 1);
        row.boardLayerName = unmapped;
        PcbLayerMapRowInfo info;
        const auto index = static_cast<int32_t>(i);
        // The row at index 126 never gets the signal flag, whatever the pairs say.
        if (pairs != nullptr && index != kNoPair) {
            for (const WrafLayerPair& pair : pairs->entries) {
                // A layer is marked as signal by an entry that pairs it with itself. The index
                // here counts from 0, unlike the row number, which falls back to a position
                // counted from 1.
                if (pair.layer == index && pair.first == index && pair.second == index) {
                    info.signal = true;
                    break;
                }
            }
        }
        rows.push_back(std::move(row));
        info_.push_back(info);
    }
    // The rows have to be in place before ApplyDefaults, which goes through RowCount and writes to
    // info_ at the same indices.
    SetRows(std::move(rows));
    valid = true;
    ApplyDefaults();
    crossReferenceName.clear();
    if (path != nullptr) {
        char changed[GenFile::kMaxPath] = {};
        StrCopyBounded(changed, path, sizeof changed);
        GenFile::ChangeExtension(changed, sizeof changed, ".FIL");
        crossReferenceName = changed;
    }
    return valid;
}

// Goes in row order, because a layer made for one row can be found by name for a later one.
void PcbWrafLayerMap::ApplyDefaults() {
    for (size_t i = 0; i < RowCount(); ++i) {
        ApplyDefault(i);
    }
}

// Gives a row its default target; the first rule that fits decides. It also works on a row mapped
// before, as the plane and inner-layer rules read the board name the row carries at the time.
void PcbWrafLayerMap::ApplyDefault(size_t i) {
    PcbLayerMgr* layers = BoardLayers();
    if (layers == nullptr || i >= RowCount()) {
        return;
    }
    const int32_t n = Row(i).number;
    if (AlwaysUnmapped(n) || UnmappedByOption(n, apertureOption)) {
        Unmap(i);
        return;
    }
    WrafLayerMapRow& row = MutableRows()[i];
    if (const int32_t fixed = FixedBoardLayer(n); fixed >= 0) {
        // Top and bottom are forced to signal; other fixed layers keep the type the row already
        // has. The direction below follows from this, being taken from the board only for signal
        // rows.
        if (fixed == PcbLayerMgr::kTop || fixed == PcbLayerMgr::kBottom) {
            info_[i].type = PcbLayer::kSignal;
        }
        const PcbLayer* layer = layers->GetPcbLayer(fixed);
        row.target = fixed;
        row.boardLayerName = layer != nullptr ? layer->GetNameString() : FixedLayerName(fixed);
        info_[i].direction =
            info_[i].type == PcbLayer::kSignal && layer != nullptr ? layer->GetBias() : 0;
        return;
    }
    const std::string unmapped = UnmappedText();
    if (IsPlaneRow(n)) {
        // Straight after InitFromLayers the board name is the unmapped text, so normally no plane
        // is made. Once the row bears another name, the layer of that name is used, or created as
        // a plane.
        PcbLayer* layer = layers->FindByName(row.boardLayerName);
        if (layer == nullptr && row.boardLayerName != unmapped) {
            layer = CreateLayer(row.boardLayerName, PcbLayer::kPlane, kLastUserLayer);
        }
        if (layer == nullptr) {
            Unmap(i);
        } else {
            MapTo(i, *layer);
        }
        return;
    }
    int32_t inner = 0;
    if (!InnerLayerNumber(row.name, inner)) {
        Unmap(i);
        return;
    }
    // The user layer the row named so far goes first. If it bears the row's own name, the lookup
    // below misses it and a new signal layer takes its place.
    RemoveUserLayerNamed(row.boardLayerName);
    PcbLayer* layer = layers->FindByName(row.name);
    // Numbers from 1000 up create nothing; such a row is mapped only if the board already has a
    // layer of its name.
    if (layer == nullptr && inner < 1000) {
        layer = CreateLayer(row.name, PcbLayer::kSignal, kLastUserLayer);
    }
    if (layer != nullptr) {
        MapTo(i, *layer);
    }
}

int32_t PcbWrafLayerMap::RowOfName(const std::string& name) const {
    for (size_t i = 0; i < RowCount(); ++i) {
        if (StrCompareNoCase(Row(i).name.c_str(), name.c_str()) == 0) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void PcbWrafLayerMap::Unmap(size_t i) {
    WrafLayerMapRow& row = MutableRows()[i];
    row.boardLayerName = UnmappedText();
    row.target = 0;
}

void PcbWrafLayerMap::UnmapAsFree(size_t i) {
    Unmap(i);
    info_[i].type = info_[i].signal ? PcbLayer::kSignal : PcbLayer::kNonSignal;
    info_[i].direction = 0;
}

void PcbWrafLayerMap::MapTo(size_t i, const PcbLayer& layer) {
    SetRow(i, layer.GetNameString(), layer.GetNumber(), layer.GetType(), layer.GetBias());
}

void PcbWrafLayerMap::SetRow(size_t i, const std::string& boardName, int32_t number,
                             int32_t type, int32_t direction) {
    WrafLayerMapRow& row = MutableRows()[i];
    row.boardLayerName = boardName.substr(0, WrafLayerMapRow::kMaxBoardLayerName);
    row.target = number;
    info_[i].type = type;
    info_[i].direction = direction;
}

std::vector<int32_t> PcbWrafLayerMap::BarrierNumbers() const {
    std::vector<int32_t> numbers;
    for (const WrafLayerMapRow& row : Rows()) {
        if (row.name.size() >= 3 && StrCompareNoCase(row.name.substr(0, 3).c_str(), "BAR") == 0) {
            numbers.push_back(row.number);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Takes the lowest free number: with 12 and 13 in use, the layer gets 14. If setup or the board
// refuses it there, the result is null and no further number is tried.
PcbLayer* PcbWrafLayerMap::CreateLayer(const std::string& name, int32_t type, int32_t last) {
    PcbLayerMgr* layers = BoardLayers();
    if (layers == nullptr) {
        return nullptr;
    }
    for (int32_t number = kFirstUserLayer; number <= last; ++number) {
        if (layers->GetPcbLayer(number) != nullptr) {
            continue;
        }
        auto layer = std::make_unique<PcbLayer>(type, true, number);
        if (!layer->Setup(layers->GetWorkspace(), name.c_str()) || !layers->AddLayer(layer.get())) {
            return nullptr;
        }
        // Ownership is given up only after AddLayer has succeeded; on the refusal path above, the
        // unique_ptr deletes the layer.
        return layer.release();
    }
    return nullptr;
}

void PcbWrafLayerMap::RemoveUserLayerNamed(const std::string& name) {
    PcbLayerMgr* layers = BoardLayers();
    PcbLayer* layer = layers != nullptr ? layers->FindByName(name) : nullptr;
    // The fixed layers stay even when one of them bears the name.
    if (layer != nullptr && layer->GetNumber() >= PcbLayerMgr::kFixedLayerCount) {
        layers->RemoveLayer(layer->GetNumber());
    }
}
