// Print items: record 38 in its older and newer forms, the layer list and its check against
// the board's layers.
#define ZASSERT_SOURCE "Pcb/PrintItem"
#include "Pcb/print/PrintItem.h"

#include <algorithm>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Loads, saves and queries one print setup whose layer list keeps its order. Read and Write follow
// the same field sequence: flags tell which layers are on, a list after them gives their order,
// and the output item's own records come last. The layer queries, the copy and Write first run
// ValidateLayers, which cuts the stored list to the layers of the current board, so even asking a
// question can shorten the item's list for good. SetLayer changes the list without that check.
constexpr uint8_t kDrawOrderRecord = 173;
constexpr int16_t kListEnd = -1;

// Stops at the first byte that fails, so earlier bytes of the group may already be in the stream.
bool PutBytes(FileObj* stream, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) {
        if (!stream->PutByte(b)) {
            return false;
        }
    }
    return true;
}

}  // namespace

PrintItem::PrintItem() = default;

PrintItem::~PrintItem() = default;

// Without a layer manager the list stays as it is after the assertion, so a missing board does not
// empty it.
void PrintItem::ValidateLayers() {
    PcbLayerMgr* mgr = CurrentPcbLayerMgr();
    if (mgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    std::vector<int32_t> kept;
    kept.reserve(layers.size());
    for (int32_t number : layers) {
        if (mgr->GetPcbLayer(number) != nullptr) {
            kept.push_back(number);
        }
    }
    if (kept.size() != layers.size()) {
        layers = std::move(kept);
    }
}

void PrintItem::GetLayerList(std::vector<int32_t>& out) {
    ValidateLayers();
    out = layers;
}

// The bits carry no print order: the list 5, 2 gives the same set as 2, 5.
std::unique_ptr<BitArray> PrintItem::GetLayerBits() {
    ValidateLayers();
    auto bits = std::make_unique<BitArray>(kLayerBits);
    if (!bits->Allocate()) {
        ZASSERT_FAILED();
        return nullptr;
    }
    for (int32_t number : layers) {
        // The set has indexes 0 to 999, so a number such as 1000 is left out rather than set past
        // its end.
        if (number >= 0 && number < kLayerBits) {
            bits->Set(number);
        }
    }
    return bits;
}

bool PrintItem::HasLayer(int32_t layer) {
    ValidateLayers();
    return std::find(layers.begin(), layers.end(), layer) != layers.end();
}

void PrintItem::SetLayer(int32_t layer, bool on) {
    const auto it = std::find(layers.begin(), layers.end(), layer);
    if (on && it == layers.end()) {
        layers.push_back(layer);
    } else if (!on && it != layers.end()) {
        layers.erase(it);
    }
}

void PrintItem::SetLayersFromBits(const BitArray& bits) {
    layers.clear();
    for (int32_t i = 1; i < bits.GetBitCount(); ++i) {
        if (bits.Test(i)) {
            layers.push_back(i);
        }
    }
    ValidateLayers();
}

void PrintItem::SetLayerList(const std::vector<int32_t>& list) {
    layers = list;
    ValidateLayers();
}

// Flags go by position, the first byte standing for layer 1: bytes 1, 0, 1 give the list 1, 3. The
// list is emptied first, so a later flag block replaces an earlier one instead of adding to it.
bool PrintItem::ReadLayerFlags(FileObj* stream, int32_t count) {
    layers.clear();
    uint8_t flag = 0;
    for (int32_t number = 1; number <= count; ++number) {
        if (!stream->GetByte(&flag)) {
            return false;
        }
        if (flag != 0) {
            SetLayer(number, true);
        }
    }
    return true;
}

bool PrintItem::ReadLayerOrder(FileObj* stream) {
    layers.clear();
    int16_t number = 0;
    // Each value takes two bytes of the record, so the loop ends with the record.
    while (stream->GetInt16(&number)) {
        if (number == kListEnd) {
            return true;
        }
        layers.push_back(number);
    }
    // The record ended before the closing -1, which fails the read; the numbers taken so far stay
    // in the list.
    return false;
}

// Fields are filled as they are read and nothing is rolled back, so after false the item may hold
// a mix of old and new values.
bool PrintItem::Read(FileObj* stream) {
    if (!IsOwnRecord(stream, kRecordType)) {
        return false;
    }
    if (!stream->GetByte(&rotate) || !stream->GetByte(&outlineDisplay) ||
        !stream->GetByte(&printCutouts) || !stream->GetDouble(&scale) ||
        !stream->GetDouble(&factorX) || !stream->GetDouble(&factorY) ||
        !ReadLayerFlags(stream, kOldLayerFlags)) {
        return false;
    }
    // Written as negated ranges so that a NaN, for which these comparisons are false, is refused
    // as well.
    if (!(scale >= kMinScale && scale <= kMaxScale) || !(factorX > 0.0 && factorX <= kMaxFactor) ||
        !(factorY > 0.0 && factorY <= kMaxFactor)) {
        return false;
    }
    // Older records end at any of the fields that follow; what they lack takes its default.
    auto optionalByte = [stream](uint8_t& field, uint8_t absent) {
        if (!stream->GetByte(&field)) {
            field = absent;
        }
    };
    optionalByte(printGluePoints, 0);
    optionalByte(printPickPoints, 0);
    optionalByte(fitToPage, 0);
    optionalByte(wholeExtents, 1);
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    // All four numbers count or none: a record that ends after left and right gets the default
    // region, not half of one.
    if (stream->GetInt32(&left) && stream->GetInt32(&right) && stream->GetInt32(&top) &&
        stream->GetInt32(&bottom)) {
        region.left = left;
        region.bottom = bottom;
        region.right = right;
        region.top = top;
    } else {
        region = AppRect();
    }
    // A record without its own text setting takes the outline setting read earlier, so this must
    // come after outlineDisplay.
    optionalByte(textDisplay, outlineDisplay);
    // These 999 flags replace the 99 read above, and the ordered list further down replaces both.
    // A record that ends earlier keeps the last list it did supply.
    if (stream->HasBytesLeft() && !ReadLayerFlags(stream, kLayerFlags)) {
        return false;
    }
    uint8_t testPoints = 0;
    optionalByte(testPoints, 0);
    if (stream->HasBytesLeft() && !ReadLayerOrder(stream)) {
        return false;
    }
    if (stream->PeekType() == kDrawOrderRecord) {
        // The viewer keeps no draw order; the block is read and dropped.
        if (!stream->ReadRecord(kDrawOrderRecord) || !SkipDrawOrder(stream)) {
            return false;
        }
    }
    if (!stream->ReadRecord(OutputItem::kRecordType) || !OutputItem::Read(stream)) {
        return false;
    }
    // Held back until the output item has been read, because the option bit belongs to that base
    // part.
    if (testPoints == 1) {
        SetFlag(kTestPoints, true);
    }
    return true;
}

bool PrintItem::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!stream->BeginRecord(kRecordType) ||
        !PutBytes(stream, {rotate, outlineDisplay, printCutouts}) || !stream->PutDouble(scale) ||
        !stream->PutDouble(factorX) || !stream->PutDouble(factorY)) {
        return false;
    }
    // The old flags go out as zeros to keep the positions Read expects; the 999 flags below carry
    // the layers.
    for (int32_t i = 0; i < kOldLayerFlags; ++i) {
        if (!stream->PutByte(0)) {
            return false;
        }
    }
    if (!PutBytes(stream, {printGluePoints, printPickPoints, fitToPage, wholeExtents}) ||
        !stream->PutInt32(region.left) || !stream->PutInt32(region.right) ||
        !stream->PutInt32(region.top) || !stream->PutInt32(region.bottom) ||
        !stream->PutByte(textDisplay)) {
        return false;
    }
    // Cut before both blocks are written, so that flags and order name the same layers. The list
    // 3, 1 gives flags 1, 0, 1 followed by zeros, and the order block 3, 1, -1.
    ValidateLayers();
    for (int32_t number = 1; number <= kLayerFlags; ++number) {
        const bool on = std::find(layers.begin(), layers.end(), number) != layers.end();
        if (!stream->PutByte(on ? 1 : 0)) {
            return false;
        }
    }
    // Fills the position Read takes as testPoints; with 0 there, Read does not set the option bit
    // from this record.
    if (!stream->PutByte(0)) {
        return false;
    }
    for (int32_t number : layers) {
        if (!stream->PutInt16(static_cast<int16_t>(number))) {
            return false;
        }
    }
    // The record is closed before the output item writes its own, which Read looks for after this
    // one.
    return stream->PutInt16(kListEnd) && stream->EndRecord() && OutputItem::Write(stream);
}

// Cuts this item's own list too, not just the copy. The fields are already in the target when the
// base copy runs, so false does not mean an unchanged target.
bool PrintItem::CopyTo(PrintItem& target) {
    target.rotate = rotate;
    target.outlineDisplay = outlineDisplay;
    target.textDisplay = textDisplay;
    target.printCutouts = printCutouts;
    target.printGluePoints = printGluePoints;
    target.printPickPoints = printPickPoints;
    target.scale = scale;
    target.factorX = factorX;
    target.factorY = factorY;
    ValidateLayers();
    target.layers = layers;
    target.fitToPage = fitToPage;
    target.wholeExtents = wholeExtents;
    target.region = region;
    return OutputItem::CopyTo(target);
}

void PrintItem::WriteMacro() {
    ShellHooks& hooks = GetShellHooks();
    if (hooks.IsMacroRecording()) {
        hooks.MacroWriteCommand(LoadResString(kStrMacroItem) + ";");
        hooks.MacroEndLine();
    }
}
