// The aperture keys a board needs: one three-line text (mils, millimetres, database units) per
// distinct flash, draw width and stroke width, gathered over the text styles and every layer
// into the Gerber manager's key table for the aperture reports.
#define ZASSERT_SOURCE "Pcb/GrbrMgr"
#include "Pcb/cam/GrbrMgr.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/dialogs/CancelDlg.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/Environment.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/IniFile.h"
#include "cmn/text/MorvFont.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/AString.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Formats key texts and gathers them into keyTable. The text itself identifies an aperture: the
// table drops duplicates by it and FindApertureForKey compares by it, so a change to a word, a cut
// length or a number format makes stored assignments miss. CollectApertureKeys clears the table,
// takes the text styles first and then the objects layer by layer, while seenWidths and padRecords
// spare repeated work. MakeObjectKey answers for a single object with the same formatting and
// leaves the table alone.
constexpr uint32_t kDrawWord = 2519;
constexpr uint32_t kPadWord = 2517;
constexpr uint32_t kViaWord = 2518;
constexpr uint32_t kPadKeyFormat = 10699;
constexpr uint32_t kStrokeKeyFormat = 10700;
// The shape word of each pad shape code; direct and no-connect shapes have none.
constexpr std::array<uint32_t, PadShape::kCount> kShapeWords = {
    2500, 2501, 2502, 2503, 2504, 2505, 2506, 2507, 2508, 0, 0, 2509, 2510};
// Vias may use shape codes up to no-connect, pads up to mounting hole; MakePadKey checks a code
// against the limit for its kind.
constexpr int32_t kMaxViaShape = PadShape::kNoConnect;
constexpr int32_t kMaxPadShape = PadShape::kMountingHole;
constexpr int32_t kLines = 3;

// The cut, 9 or 4 characters in the callers, bounds the word's share of a key, which has to stay
// below StoreKey's limit.
std::string Word(uint32_t id, size_t length) {
    return AString::LoadResString(id).substr(0, length);
}

// A length as one line of a key gives it: mils with their default decimals, millimetres with
// two, database units.
std::string Length(int32_t value, int32_t line) {
    char text[64] = "";
    bool ok = false;
    switch (line) {
        case 0:
            ok = UnitsToText(value, text, sizeof text, kUnitMil, true);
            break;
        case 1:
            ok = UnitsToTextEx(value, text, sizeof text, kUnitMm, true, 2, true);
            break;
        default:
            ok = UnitsToText(value, text, sizeof text, kUnitApp, true);
            break;
    }
    // A length that cannot be formatted becomes an empty text, so the key still has its three
    // lines.
    return ok ? std::string(text) : std::string();
}

// The lines joined by line feeds into the caller's buffer. A key must stay shorter than the
// line splitter's limit: a longer one is an internal error and is cut there.
int32_t StoreKey(const std::string& key, char* buffer, int32_t size) {
    // The buffer must hold kTextLimit bytes even for a short key, so whether a call is accepted
    // depends on the buffer and not on the length of the key.
    if (buffer == nullptr || size < GerberMgr::kTextLimit) {
        ZASSERT_FAILED();
        if (buffer != nullptr && size > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    size_t length = key.size();
    if (length >= static_cast<size_t>(GerberMgr::kTextLimit)) {
        ZASSERT_FAILED();
        length = GerberMgr::kTextLimit - 1;
    }
    std::memcpy(buffer, key.data(), length);
    buffer[length] = '\0';
    return static_cast<int32_t>(length);
}

// Three lines of a format over a word and one length.
std::string WordAndLength(const char* format, const std::string& word, int32_t value) {
    // Three lines take two line feeds, with none at the end. For "%s %s" each line is the word, a
    // space and the width in that line's unit.
    std::string key;
    for (int32_t line = 0; line < kLines; ++line) {
        const std::string length = Length(value, line);
        const MessageArg args[] = {word, length};
        key += (line > 0 ? "\n" : "") + FormatMessage(format, args);
    }
    return key;
}

// 0, 1 or 255 from the object's two side bits.
uint8_t FlipState(const DrawObj& obj) {
    // Only the low two bits count: 0 gives 0, 1 and 3 give 1, and 2 gives 255. PadKeyOnLayer just
    // tests for zero, but the value is also part of a PadRecord.
    const uint8_t side = obj.GetFlipped() & 3;
    return side == 2 ? 255 : side != 0 ? 1 : 0;
}

// Angles are in tenths of a degree: 300 becomes 1500, and 2700 gives -900, which wraps to 2700.
// Adding one turn is enough for inputs up to 5400.
int32_t Mirror180(int32_t rotation) {
    const int32_t turned = 1800 - rotation;
    return turned < 0 ? turned + 3600 : turned;
}

}  // namespace

// Mixes in the same five values that CollectPad puts into a record. The style counts by its
// address, so a record has a meaning only while that style exists.
size_t GerberMgr::PadRecordHash::operator()(const PadRecord& r) const {
    size_t h = std::hash<const void*>()(r.style);
    for (const int32_t v : {r.rotation, r.net, int32_t{r.flip}, int32_t{r.isPad}}) {
        h = h * 1000003u ^ std::hash<int32_t>()(v);
    }
    return h;
}

// False for a text already in the table, which then keeps the polygon it has. The table stores its
// own copy of the polygon, so a caller may pass a local one, as CollectPad does. keyList gets the
// same text, to stay in step with the table.
bool GerberMgr::AddKey(const std::string& key, const PolyShape* polygon) {
    if (keyTable.count(key) != 0) {
        return false;
    }
    keyTable.emplace(key, polygon != nullptr ? std::make_unique<PolyShape>(*polygon) : nullptr);
    keyList.insert(key);
    return true;
}

// This also frees the polygon copies, so pointers obtained from GetKeyPolyShape are invalid
// afterwards.
void GerberMgr::ClearKeys() {
    keyTable.clear();
    keyList.clear();
    seenWidths.clear();
    padRecords.clear();
}

// Null means either an unknown key or a key without a polygon. The table keeps ownership of the
// result.
const PolyShape* GerberMgr::GetKeyPolyShape(const std::string& key) const {
    const auto it = keyTable.find(key);
    return it != keyTable.end() ? it->second.get() : nullptr;
}

// --- key texts ---

int32_t GerberMgr::MakeWidthKey(int32_t width, char* buffer, int32_t size) {
    // Lines, arcs, pours and planes share this form, so objects of equal width get equal keys.
    return StoreKey(WordAndLength("%s %s", Word(kDrawWord, 9), width), buffer, size);
}

// Without a stroke font the width is 0 and a key is still made; CollectTextStyles skips such font
// pairs before it calls this.
int32_t GerberMgr::MakeStrokeTextKey(const TextFontPair& fonts, char* buffer, int32_t size) {
    const int32_t width = fonts.stroke != nullptr ? fonts.stroke->GetStrokeWidth() : 0;
    return StoreKey(WordAndLength(AString::LoadResString(kStrokeKeyFormat).c_str(),
                                  Word(kDrawWord, 9), width),
                    buffer, size);
}

// The assertions in here do not end the call: a key is still built, and a shape that has no word
// leaves that part of the text empty.
int32_t GerberMgr::MakePadKey(const PadShapeParams& params, bool isPad, char* buffer,
                              int32_t size, int32_t rotation) {
    const int32_t limit = isPad ? kMaxPadShape : kMaxViaShape;
    if (params.width == 0 || params.height == 0 || params.shape < 0 || params.shape > limit) {
        ZASSERT_FAILED();
    }
    std::string shapeWord;
    if (params.shape >= 0 && params.shape < PadShape::kCount &&
        kShapeWords[static_cast<size_t>(params.shape)] != 0) {
        shapeWord = Word(kShapeWords[static_cast<size_t>(params.shape)], 4);
    } else {
        ZASSERT_FAILED();
    }
    const std::string kindWord = Word(isPad ? kPadWord : kViaWord, 4);
    // One slot of the format has two meanings: the spoke width for thermal shapes, the hole
    // diameter for the others.
    const int32_t third = PadShape::IsThermal(params.shape) ? params.spokeWidth
                                                            : params.holeDiameter;
    const std::string format = AString::LoadResString(kPadKeyFormat);
    std::string key;
    for (int32_t line = 0; line < kLines; ++line) {
        const std::string w = Length(params.width, line);
        const std::string h = Length(params.height, line);
        const std::string t = Length(third, line);
        const std::string x = Length(params.holeOffsetX, line);
        const std::string y = Length(params.holeOffsetY, line);
        // The rotation is divided into degrees, so 450 becomes 45.0. It is the same on all three
        // lines, while the lengths change their unit from line to line.
        const MessageArg args[] = {kindWord, shapeWord, w, h, t, rotation / 10.0, x, y};
        key += (line > 0 ? "\n" : "") + FormatMessage(format.c_str(), args);
    }
    // Polygons of equal width and height can differ in outline, so a signature follows the third
    // line to tell them apart. SplitLines hands it back in its last buffer.
    if (params.shape == PadShape::kPolygon) {
        std::string signature;
        PadViaStyle::MakePolygonSignature(params, signature);
        key += "\n" + signature;
    }
    return StoreKey(key, buffer, size);
}

// The key of a pad or via on one layer: false when it has none there.
bool GerberMgr::PadKeyOnLayer(const PadVia& pad, const PadViaStyle& style, const PcbLayer& layer,
                              uint8_t flip, char* buffer, int32_t size, PolyShape& polygon,
                              bool* isPolygon) {
    // Only pads are mirrored; a via keeps its layer whatever its side bits are. A flipped pad
    // takes its shape from the mirror layer, while the plane, connection and hole tests below ask
    // about the real layer.
    const bool mirrored = pad.IsPad() && flip != 0;
    PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    const int32_t number = mirrored && layers != nullptr ? layers->GetMirrorLayer(layer.GetNumber())
                                                         : layer.GetNumber();
    PadShapeParams params;
    if (!style.GetLayerShape(number, params)) {
        return false;
    }
    // A pad connected to the plane keeps its own shape, as does one without a hole. For the rest
    // the clearance takes its place, and where the hole stops the zero sizes end the call further
    // down without a key.
    if (layer.IsPlane() && params.holeDiameter > 0 && !pad.IsConnectedToPlane(&layer)) {
        // The plane shows the clearance around the hole, or nothing where the hole stops.
        style.GetPlaneClearance(number, params);
        params.holeOffsetX = params.holeOffsetY = 0;
        if (!pad.IsHoleThroughLayer(layer.GetNumber())) {
            params.width = params.height = 0;
        }
    }
    if (params.shape == PadShape::kDirect) {
        if (params.width == 0 && params.height == 0) {
            return false;
        }
        ZASSERT_FAILED();
    }
    if (params.width == 0 || params.height == 0) {
        return false;
    }
    int32_t rotation = pad.rotation;
    if (params.shape == PadShape::kPolygon) {
        // This must run before the mirroring below, which changes both the rotation and the sign
        // of the hole offset passed here.
        params.polygon.Rotate(rotation, params.holeOffsetX, params.holeOffsetY);
    }
    // A hole offset of (5, 8) becomes (5, -8) and a rotation of 450 becomes 1350. A polygon needs
    // its outline and its own rotation mirrored too, since MakePadKey takes the signature from
    // these parameters.
    if (mirrored) {
        params.holeOffsetY = -params.holeOffsetY;
        rotation = Mirror180(rotation);
        if (params.shape == PadShape::kPolygon) {
            params.polygon.rotation = static_cast<int16_t>(Mirror180(params.polygon.rotation));
            params.polygon.Outline().MirrorAboutX(AppPoint(0, 0));
        }
    }
    // Copied after turning and mirroring, so the caller gets the polygon as it lies on this layer.
    // MakeObjectKey passes null because it needs just the text.
    if (isPolygon != nullptr) {
        *isPolygon = params.shape == PadShape::kPolygon;
        if (*isPolygon) {
            params.polygon.CopyTo(polygon);
        }
    }
    return MakePadKey(params, pad.IsPad(), buffer, size, rotation) > 0;
}

// --- the key of one object ---

int32_t GerberMgr::MakeTextKey(const DrawObj& obj, char* buffer, int32_t size) {
    const auto* text = dynamic_cast<const MorvelText*>(&obj);
    const TextStyle* style = text != nullptr ? text->GetTextStyle() : nullptr;
    if (style == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    // TrueType text is plotted as polygons, which need no aperture of their own.
    if (style->IsTrueTypeShown() && (IsWindowsNT() || (obj.GetFlipped() & 3) == 0)) {
        // The result is the width key for 0, not an empty text. When IsWindowsNT is false, flipped
        // text misses this branch and gets the key of its stroke font.
        return MakeWidthKey(0, buffer, size);
    }
    TextFontPair fonts;
    if (!style->GetFonts(fonts)) {
        ZASSERT_FAILED();
        return 0;
    }
    return MakeStrokeTextKey(fonts, buffer, size);
}

// Returns the length of the key, or 0 with an empty buffer when the object has none. The buffer is
// emptied before the kind is examined, so the early returns leave no stale text in it.
int32_t GerberMgr::MakeObjectKey(const DrawObj* obj, int32_t layerNumber, char* buffer,
                                 int32_t size) {
    if (buffer == nullptr || size < kTextLimit) {
        ZASSERT_FAILED();
        if (buffer != nullptr && size > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    buffer[0] = '\0';
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    ApertureKeyHooks& hooks = GetApertureKeyHooks();
    int32_t width = 0;
    switch (obj->GetKind()) {
        case ObjKind::kPad:
        case ObjKind::kVia: {
            const auto* pad = dynamic_cast<const PadVia*>(obj);
            const PadViaStyle* style = pad != nullptr ? pad->GetStyle() : nullptr;
            PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
            const auto* layer = layers != nullptr
                                    ? dynamic_cast<const PcbLayer*>(layers->GetLayer(layerNumber))
                                    : nullptr;
            if (style == nullptr || layer == nullptr) {
                ZASSERT_FAILED();
                return 0;
            }
            PolyShape polygon;
            // A pad without a shape on this layer is an ordinary case, so it gives 0 without an
            // assertion.
            if (!PadKeyOnLayer(*pad, *style, *layer, FlipState(*pad), buffer, size, polygon,
                               nullptr)) {
                buffer[0] = '\0';
                return 0;
            }
            return static_cast<int32_t>(std::strlen(buffer));
        }
        // Kinds never plotted with an aperture of their own (12 is an older kind code).
        case 12:
        case ObjKind::kRefPoint:
        case ObjKind::kLineKeepout:
        case ObjKind::kPolyKeepout:
        case ObjKind::kPolyCutout:
        // Tables and diagrams have no single key, yet CollectObject gathers widths from them.
        case ObjKind::kDrawTable:
        case ObjKind::kDrawMetaFile:
        case ObjKind::kDiagram:
        case ObjKind::kDetail:
        case ObjKind::kPcbRoom:
        case ObjKind::kDesignView:
        case ObjKind::kTestPoint:
            return 0;
        case ObjKind::kText:
        case ObjKind::kAttr:
        case ObjKind::kField:
            return MakeTextKey(*obj, buffer, size);
        case ObjKind::kLine:
            if (const auto* line = dynamic_cast<const Line*>(obj)) {
                width = line->GetWidth();
            }
            break;
        case ObjKind::kArc:
            if (const auto* arc = dynamic_cast<const MorvelArc*>(obj)) {
                width = arc->GetWidth();
            }
            break;
        case ObjKind::kCopperPour: {
            int32_t padSpoke = 0;
            int32_t viaSpoke = 0;
            // Only the line width forms the pour's key; the spoke widths are fetched because the
            // call demands them. CollectObject gathers all three.
            hooks.GetCopperPourWidths(obj, width, padSpoke, viaSpoke);
            break;
        }
        case ObjKind::kPlane:
            width = hooks.GetPlaneLineWidth(obj);
            break;
        default:
            ZASSERT_FAILED();
            return 0;
    }
    return MakeWidthKey(width, buffer, size);
}

// --- collecting ---

void GerberMgr::CollectWidth(int32_t width) {
    // The insert tests and records in one step, so a width is formatted once per gathering. Widths
    // of 0 or less are dropped here, which lets callers pass on what they got without a test.
    if (width <= 0 || !seenWidths.insert(width).second) {
        return;
    }
    char key[kTextLimit];
    // A width new to seenWidths is expected to give a new text: widths that round alike in mils or
    // millimetres still differ in the line of database units.
    if (MakeWidthKey(width, key, sizeof key) > 0 && !AddKey(key, nullptr)) {
        ZASSERT_FAILED();
    }
}

// The first pad or via with a given style, rotation, net, side and kind is tried on the layers of
// the walk below. A later one like it returns at once or, on a net with nodes, is tried on plane
// layers only, because the connection to a plane is asked of the pad itself.
void GerberMgr::CollectPad(const PadVia& pad) {
    const PadViaStyle* style = pad.GetStyle();
    PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    if (style == nullptr || layers == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const PadRecord record{style, pad.rotation, pad.GetNetIndex(), FlipState(pad),
                           static_cast<uint8_t>(pad.IsPad() ? 1 : 0)};
    bool planesOnly = false;
    if (padRecords.count(record) != 0) {
        // Pads of a net with nodes may connect to a plane where their like did not.
        if (record.net == 0 || !GetApertureKeyHooks().NetHasNodes(record.net)) {
            return;
        }
        planesOnly = true;
    }
    bool added = false;
    Layer* layer = layers->FirstLayer();
    // The layer that FirstLayer returns just starts the walk and is not examined. NextLayer takes
    // no position, so the manager holds it, and nothing inside the loop may start another walk.
    for (layer = layer != nullptr ? layers->NextLayer() : nullptr; layer != nullptr;
         layer = layers->NextLayer()) {
        const auto* board = dynamic_cast<const PcbLayer*>(layer);
        if (board == nullptr || (planesOnly && !board->IsPlane())) {
            continue;
        }
        char key[kTextLimit];
        PolyShape polygon;
        bool isPolygon = false;
        // A key already in the table is no error here, unlike in CollectWidth: different pads, or
        // one pad on several layers, can give the same text.
        if (!PadKeyOnLayer(pad, *style, *board, record.flip, key, sizeof key, polygon,
                           &isPolygon) ||
            keyTable.count(key) != 0) {
            continue;
        }
        AddKey(key, isPolygon ? &polygon : nullptr);
        added = true;
    }
    if (added || !planesOnly) {
        padRecords.insert(record);
    }
}

// Text, attributes and fields end in the default case, since CollectTextStyles covers their stroke
// widths by style. Compound objects are split by the hooks and their parts come back through this
// method, so a compound part is split in turn.
void GerberMgr::CollectObject(DrawObj* obj) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    ApertureKeyHooks& hooks = GetApertureKeyHooks();
    switch (obj->GetKind()) {
        case ObjKind::kPad:
        case ObjKind::kVia:
            if (const auto* pad = dynamic_cast<const PadVia*>(obj)) {
                CollectPad(*pad);
            }
            return;
        case ObjKind::kLine:
            if (const auto* line = dynamic_cast<const Line*>(obj)) {
                CollectWidth(line->GetWidth());
            }
            return;
        case ObjKind::kArc:
            if (const auto* arc = dynamic_cast<const MorvelArc*>(obj)) {
                CollectWidth(arc->GetWidth());
            }
            return;
        case ObjKind::kCopperPour: {
            int32_t line = 0;
            int32_t padSpoke = 0;
            int32_t viaSpoke = 0;
            // A false result adds nothing. After a true one, widths still at 0 are dropped by
            // CollectWidth.
            if (hooks.GetCopperPourWidths(obj, line, padSpoke, viaSpoke)) {
                CollectWidth(line);
                CollectWidth(padSpoke);
                CollectWidth(viaSpoke);
            }
            return;
        }
        case ObjKind::kDiagram: {
            const int32_t width = hooks.GetDiagramLineWidth(obj);
            CollectWidth(width);
            // The halving is in integers: 10 adds 10 and 5, while 1 adds only 1 because its half
            // is 0.
            CollectWidth(width / 2);
            return;
        }
        case ObjKind::kPattern:
        case ObjKind::kPcbDimension:
        case ObjKind::kDrawTable: {
            std::vector<DrawObj*> parts;
            hooks.GetParts(obj, parts);
            for (DrawObj* part : parts) {
                CollectObject(part);
            }
            return;
        }
        default:
            return;
    }
}

// Uses the design without a test; CollectApertureKeys has checked it before the call.
void GerberMgr::CollectTextStyles() {
    StyleMgr& styles = design->GetTextStyles();
    for (int32_t i = 0; i < styles.GetCount(); ++i) {
        const auto* style = dynamic_cast<const TextStyle*>(styles.GetByIndex(static_cast<uint16_t>(i)));
        if (style == nullptr || !style->IsInUse()) {
            continue;
        }
        TextFontPair fonts;
        // Pairs without a stroke font are skipped, and so are those with their shown flag set
        // under Windows NT, in line with the TrueType test in MakeTextKey.
        if (!style->GetFonts(fonts) || (fonts.shown && IsWindowsNT()) || fonts.stroke == nullptr) {
            continue;
        }
        const int32_t width = fonts.stroke->GetStrokeWidth();
        // seenWidths is shared with CollectWidth. A width found here gets its key in the stroke
        // format, and a line of the same width adds no second key later.
        if (width <= 0 || !seenWidths.insert(width).second) {
            continue;
        }
        char key[kTextLimit];
        if (MakeStrokeTextKey(fonts, key, sizeof key) > 0 && !AddKey(key, nullptr)) {
            ZASSERT_FAILED();
        }
    }
}

bool GerberMgr::CollectApertureKeys(plat::Window* parent) {
    PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    plat::Window* owner = parent != nullptr ? parent : TheMainFrame;
    const std::string title = TheEnvironment != nullptr ? TheEnvironment->GetProductName() : "";
    CancelDlg cancel(owner, title.c_str(),
                     AString::LoadResString(kCollectingText).substr(0, 127).c_str(), true, true);
    ClearKeys();
    // This must follow the clearing, which empties seenWidths, and come before the objects, so
    // that a width used by both gets the stroke format.
    CollectTextStyles();
    ApertureKeyHooks& hooks = GetApertureKeyHooks();
    for (int32_t number = 0; number < kLayerBits; ++number) {
        Layer* layer = layers->GetLayer(number);
        if (layer == nullptr) {
            continue;
        }
        // A layer without a locator is passed over whole, its title sheet included.
        Locator* index = layer->GetLocator();
        if (index == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        LocIter it(index);
        for (DrawObj* obj = it.StartAll(); obj != nullptr; obj = it.Next()) {
            if (!cancel.IsCancelled() || cancel.Cancelled()) {
                seenWidths.clear();
                padRecords.clear();
                return false;
            }
            CollectObject(obj);
        }
        int32_t sheetWidth = 0;
        bool named = false;
        std::vector<DrawObj*> items;
        // The sheet's line width is gathered whenever the hook reports a sheet. Its items count
        // only when it is named, and of those just lines, arcs and tables.
        if (hooks.GetTitleSheet(layer, sheetWidth, named, items)) {
            CollectWidth(sheetWidth);
            for (DrawObj* item : named ? items : std::vector<DrawObj*>{}) {
                const int32_t kind = item != nullptr ? item->GetKind() : -1;
                if (kind == ObjKind::kLine || kind == ObjKind::kArc || kind == ObjKind::kDrawTable) {
                    CollectObject(item);
                }
            }
        }
    }
    // Both sets serve a single gathering. padRecords holds addresses of styles, which must not be
    // kept beyond the life of those styles.
    seenWidths.clear();
    padRecords.clear();
    collected = 1;
    // Reached only after the walk over the layers has ended, so the conversion runs with the key
    // table filled.
    ConvertOldAssignments();
    return true;
}
