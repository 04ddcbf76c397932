// The design document core: construction and teardown of the shared managers, opening of
// binary design files, the design-information record, update nesting, the GUID, default
// styles, the current tool and the macro recorder's relative origin.
#include "cmn/database/Design.h"

#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <new>
#include <random>
#include <unordered_map>

#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/Field.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/database/RecordFactory.h"
#include "cmn/docobjects/Diagram.h"
#include "cmn/docobjects/DrawTable.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/files/DsgnFile.h"
#include "cmn/files/FileObj.h"
#include "cmn/reports/ReportMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/T3Font.h"
#include "cmn/text/TTfont.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/variants/Variant.h"
#include "cmn/variants/VariantsMgr.h"
#include "cmn/view/GridMngr.h"
#include "cmn/view/Tool.h"
#include "gen/Assert.h"

namespace {

DesignHooks gDefaultHooks;
DesignHooks* gHooks = nullptr;

// Byte order of the class-id text: a little-endian 32-bit group, two 16-bit groups, then the
// last eight bytes as they lie.
constexpr int kGuidTextOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool ParseGuid(const std::string& text, uint8_t out[16]) {
    static constexpr char kPattern[] = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    if (text.size() != sizeof kPattern - 1) {
        return false;
    }
    uint8_t bytes[16] = {};
    int digit = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (kPattern[i] != 'X') {
            if (text[i] != kPattern[i]) {
                return false;
            }
            continue;
        }
        int v = HexValue(text[i]);
        if (v < 0) {
            return false;
        }
        uint8_t& b = bytes[kGuidTextOrder[digit / 2]];
        b = static_cast<uint8_t>((b << 4) | v);
        ++digit;
    }
    std::memcpy(out, bytes, 16);
    return true;
}

int32_t SaturatedDifference(int32_t a, int32_t b) {
    int64_t d = int64_t{a} - b;
    if (d > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (d < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(d);
}

}  // namespace

GridMngr* DesignHooks::CreateGridMngr(Design* design) {
    return new GridMngr();
}

void DesignHooks::DeleteGridMngr(GridMngr* mgr) {
    delete mgr;
}

bool DesignHooks::IsToolActive(Tool* tool) {
    return tool->IsActive();
}

int32_t DesignHooks::GetToolMode(Tool* tool) {
    return tool->GetState();
}

void DesignHooks::RebuildTable(DrawObj* table) {
    if (auto* t = dynamic_cast<DrawTable*>(table)) {
        t->Fill();
    }
}

void DesignHooks::RegenerateDiagram(DrawObj* diagram) {
    if (auto* d = dynamic_cast<Diagram*>(diagram)) {
        d->DeleteMembers();
        d->Regenerate(nullptr);
    }
}

void DesignHooks::RefreshTitleSheet(Layer* layer) {
    if (layer != nullptr && layer->GetTitleSheet() != nullptr) {
        layer->GetTitleSheet()->RefreshFields(nullptr);
    }
}

DesignHooks* SetDesignHooks(DesignHooks* hooks) {
    DesignHooks* old = gHooks;
    gHooks = hooks;
    return old;
}

DesignHooks& GetDesignHooks() {
    return gHooks != nullptr ? *gHooks : gDefaultHooks;
}

// --- ObjectIdMap ---

struct ObjectIdMap::Index {
    std::unordered_map<int32_t, DrawObj*> first;
};

ObjectIdMap::ObjectIdMap(uint32_t bucketCount) : bucketCount_(bucketCount == 0 ? 1 : bucketCount) {
    ZASSERT(bucketCount != 0);
}

ObjectIdMap::~ObjectIdMap() = default;

bool ObjectIdMap::Add(int32_t savedSerial, DrawObj* obj) {
    try {
        entries_.push_back({savedSerial, obj});
    } catch (const std::bad_alloc&) {
        return false;
    }
    ++count_;
    return true;
}

DrawObj* ObjectIdMap::Find(int32_t savedSerial) const {
    try {
        if (index_ == nullptr) {
            index_ = std::make_unique<Index>();
        }
        for (; indexed_ < entries_.size(); ++indexed_) {
            index_->first.emplace(entries_[indexed_].key, entries_[indexed_].obj);
        }
    } catch (const std::bad_alloc&) {
        // Without room for the index the pairs are searched in their order.
        for (const Entry& e : entries_) {
            if (e.key == savedSerial) {
                return e.obj;
            }
        }
        return nullptr;
    }
    const auto it = index_->first.find(savedSerial);
    return it != index_->first.end() ? it->second : nullptr;
}

// --- Design ---

Design::Design() : creationTime(static_cast<int32_t>(std::time(nullptr))) {
    DesignHooks& hooks = GetDesignHooks();
    gridMngr = hooks.CreateGridMngr(this);
    fieldMgr = hooks.CreateFieldMgr(this);
    observerMgr = hooks.CreateObserverMgr(this);
}

Design::~Design() {
    ZASSERT(selectTool == nullptr);
    ZASSERT(layerMgr == nullptr);
    ZASSERT(netMgr == nullptr);
    ZASSERT(dimensionMgr == nullptr);
    ZASSERT(roomMgr == nullptr);
    ZASSERT(ecoMgr == nullptr);
    ZASSERT(viewCount == 0);
    ZASSERT(exchangeChannel == nullptr);
    DesignHooks& hooks = GetDesignHooks();
    hooks.DeleteObserverMgr(observerMgr);
    observerMgr = nullptr;
    delete attrMgr;
    attrMgr = nullptr;
    hooks.DeleteNetClassMgr(netClassMgr);
    netClassMgr = nullptr;
    if (CurrentDesign == this) {
        CurrentDesign = nullptr;
    }
    hooks.DeleteFieldMgr(fieldMgr);
    fieldMgr = nullptr;
    hooks.DeleteGridMngr(gridMngr);
    gridMngr = nullptr;
    // The document made them with its other managers; they go with the design.
    delete variantsMgr;
    variantsMgr = nullptr;
    delete reportMgr;
    reportMgr = nullptr;
}

void Design::SetDefaults() {
    workspaceWidth = kDefaultWorkspace;
    workspaceHeight = kDefaultWorkspace;
    ecoFormat = 0;
    boardOption = 1;
}

uint8_t Design::SetModified() {
    SetModifiedFlag(true);
    changed = 1;
    uint8_t previous = needsNewGuid;
    needsNewGuid = 1;
    return previous;
}

bool Design::CreateObjectForRecord(FileObj* stream, DrawObj** objOut) {
    if (objOut == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    *objOut = nullptr;
    const RecordFactory* factory = GetRecordFactory();
    if (stream == nullptr || factory == nullptr) {
        return false;
    }
    if (!stream->ReadRecord(FileObj::kAnyType)) {
        // The end of the data ends the list; damage does not.
        return stream->GetReadStatus() == FileObj::ReadStatus::EndOfData;
    }
    if (stream->GetRecordType() == FileObj::kListEnd) {
        return true;
    }
    std::unique_ptr<DrawObj> obj = factory->Make(stream->GetRecordType(), false);
    if (obj == nullptr || !obj->Read(stream)) {
        return false;
    }
    *objOut = obj.release();
    return true;
}

void Design::OnChangedViewList() {
    viewCount = static_cast<int32_t>(Views().size());
    ADesign::OnChangedViewList();
}

void Design::OnChangedViewList(int32_t views) {
    viewCount = views;
}

bool Design::OpenDesignFile(const char* path, std::unique_ptr<DesignFile>* fileOut,
                            FileHeader* header, uint8_t sig1, uint8_t sig2) {
    return OpenDesignFileLayouts(path, fileOut, header, sig1, sig2);
}

bool Design::ReadDesignInfo(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    bool ok = stream->ReadRecord(kDesignInfoRecord);
    offsetMethod = 1;
    // A record of another type was consumed too; its bytes are not design information.
    if (ok) {
        static constexpr uint32_t kFieldIds[5] = {8008, 8005, 8001, 8003, 8006};
        DesignHooks& hooks = GetDesignHooks();
        for (uint32_t id : kFieldIds) {
            if (!stream->HasBytesLeft()) {
                break;
            }
            char text[120];
            if (stream->NextStringLength() < 0 || stream->GetString(text, sizeof text) < 0) {
                return false;
            }
            if (text[0] != '\0') {
                hooks.SetFieldValue(fieldMgr, id, text);
            }
        }
        if (stream->HasBytesLeft()) {
            uint8_t method = 0;
            if (!stream->GetByte(&method)) {
                return false;
            }
            offsetMethod = method != 0 ? 1 : 0;
        }
        if (stream->HasBytesLeft()) {
            uint8_t dropped = 0;
            if (!stream->GetByte(&dropped)) {
                return false;
            }
        }
        if (stream->HasBytesLeft()) {
            ZASSERT_FAILED();
        }
    }
    if (ok && stream->PeekType() == kFieldTableRecord) {
        if (!stream->ReadRecord(kFieldTableRecord)) {
            return false;
        }
        return GetDesignHooks().ReadFieldTable(fieldMgr, stream);
    }
    return ok;
}

AttrMgr* Design::GetAttrMgr() const {
    ZASSERT(attrMgr != nullptr);
    return attrMgr;
}

int32_t Design::GetPathName(char* buffer, int32_t length) const {
    if (buffer == nullptr || length <= 0) {
        ZASSERT_FAILED();
        return 0;
    }
    const std::string& path = GetDocumentPath();
    size_t n = std::min(path.size(), static_cast<size_t>(length - 1));
    std::memcpy(buffer, path.data(), n);
    buffer[n] = '\0';
    return static_cast<int32_t>(n);
}

void Design::FlushObservers() {
    if (observerMgr != nullptr) {
        GetDesignHooks().FlushObservers(observerMgr);
    }
}

void Design::SetObserversEnabled(bool flag) {
    if (observerMgr != nullptr) {
        observerMgr->SetEnabled(flag);
    }
}

void Design::ResetObservers() {
    if (observerMgr == nullptr) {
        return;
    }
    auto* event = new (std::nothrow) ResetObserverEvent();
    if (event == nullptr) {
        ZASSERT_FAILED();
    } else {
        observerMgr->Notify(event);
    }
    observerMgr->Flush();
}

void Design::NewGuid() {
    std::random_device source;
    for (int i = 0; i < 16; i += 4) {
        uint32_t r = source();
        std::memcpy(guid + i, &r, 4);
    }
    // Version 4 (random), variant 1, as the platform's generator makes them.
    guid[7] = static_cast<uint8_t>((guid[7] & 0x0F) | 0x40);
    guid[8] = static_cast<uint8_t>((guid[8] & 0x3F) | 0x80);
    needsNewGuid = 0;
}

std::string Design::GetGuidString() {
    if (IsModified() && needsNewGuid != 0 && guidRenewal != 0) {
        NewGuid();
    }
    bool unset = true;
    for (uint8_t b : guid) {
        unset = unset && b == 0xCD;
    }
    uint8_t shown[16] = {};
    if (!unset) {
        std::memcpy(shown, guid, 16);
    }
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    char text[40];
    int pos = 0;
    text[pos++] = '{';
    for (int digit = 0; digit < 16; ++digit) {
        if (digit == 4 || digit == 6 || digit == 8 || digit == 10) {
            text[pos++] = '-';
        }
        const uint8_t byte = shown[kGuidTextOrder[digit]];
        text[pos++] = kHexDigits[byte >> 4];
        text[pos++] = kHexDigits[byte & 0x0F];
    }
    text[pos++] = '}';
    text[pos] = '\0';
    return text;
}

void Design::SetGuidFromString(const std::string& text) {
    if (text.empty() || !ParseGuid(text, guid)) {
        NewGuid();
    }
}

void Design::SetGuidBytes(const uint8_t bytes[16]) {
    std::memcpy(guid, bytes, 16);
}

MorvelFont* Design::CreateQualityFont() {
    auto font = std::make_unique<Morvel3Font>();
    if (!font->Select("QUALITY", 3, MilsToUnits(100), MilsToUnits(10), 400, 0)) {
        return nullptr;
    }
    return font.release();
}

namespace {

// A style of index 0 set up from the fonts (cloned); one given a TrueType font shows it. Null
// when it cannot be set up.
TextStyle* MakeTextStyle(const char* name, const char* description, const MorvelFont* stroke,
                         const MorvelFont* trueType) {
    auto style = std::make_unique<TextStyle>(0);
    const bool shown = trueType != nullptr;
    if (!style->Set(name, description, trueType, stroke, shown, shown)) {
        return nullptr;
    }
    return style.release();
}

}  // namespace

bool Design::CreateDefaultStyles() {
    DesignHooks& hooks = GetDesignHooks();
    const std::unique_ptr<MorvelFont> font(CreateQualityFont());
    if (!font) {
        return false;
    }
    StyleObj* style =
        MakeTextStyle(LoadResString(2171).c_str(), "Default text style", font.get(), nullptr);
    if (style == nullptr || !textStyles.InitWithDefault(style)) {
        delete style;
        return false;
    }
    StyleObj* fallback = MakeTextStyle("(DefAuLT)", "DefAuLT text style", font.get(), nullptr);
    if (fallback == nullptr || !fallbackStyles.InitWithDefault(fallback)) {
        delete fallback;
        return false;
    }

    if (attrMgr != nullptr) {
        ZASSERT_FAILED();
    } else {
        attrMgr = new (std::nothrow) AttrMgr();
        if (attrMgr == nullptr) {
            return false;
        }
    }
    if (netClassMgr != nullptr) {
        ZASSERT_FAILED();
    } else {
        netClassMgr = hooks.CreateNetClassMgr(this, kNetClassBuckets);
        if (netClassMgr == nullptr) {
            return false;
        }
    }
    ZASSERT(hooks.GetFirstFreeNetClassIndex(netClassMgr) >= 1);
    return true;
}

bool Design::AddDefaultTrueTypeStyle() {
    const std::unique_ptr<MorvelFont> stroke(CreateQualityFont());
    auto trueType = std::make_unique<TTFont>();
    if (!stroke || !trueType->Select("Arial", 1, 317500, 19843, 400, 0)) {
        GetDesignHooks().ErrorBox(5139);
        return false;
    }
    char name[21] = {};
    char description[25] = {};
    LoadStringToBuffer(2371, name, sizeof name);
    LoadStringToBuffer(2372, description, sizeof description);
    StyleObj* style = MakeTextStyle(name, description, stroke.get(), trueType.get());
    if (style == nullptr) {
        return false;
    }
    if (!textStyles.AddStyle(style)) {
        delete style;
        return false;
    }
    return true;
}

Tool* Design::SetCurrentTool(Tool* tool, int32_t id) {
    ZASSERT(tool != nullptr);
    ZASSERT(id >= 1);
    Tool* previous = currentTool;
    DesignHooks& hooks = GetDesignHooks();
    currentTool = tool;
    if (selectTool != nullptr && tool == selectTool) {
        hooks.ResumeSelectTool(selectTool);
    } else if (selectTool != nullptr && previous == selectTool) {
        hooks.SuspendSelectTool(selectTool);
    }
    currentToolId = id;
    return previous;
}

bool Design::IsCurrentToolActive() {
    return currentTool != nullptr && GetDesignHooks().IsToolActive(currentTool);
}

bool Design::IsSelectToolMode() {
    if (currentTool == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    int32_t mode = GetDesignHooks().GetToolMode(currentTool);
    switch (mode) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 12:
        case 15:
        case 18:
            return true;
        case 0:
        case 8:
        case 9:
        case 10:
        case 11:
        case 13:
        case 14:
        case 16:
        case 17:
        case 19:
            return false;
        default:
            ZASSERT_FAILED();
            return true;
    }
}

void Design::SetRelativeOrigin(const AppPoint& point) {
    if (GetDesignHooks().GetMacroState() == 1) {
        relativeOrigin = point;
        relativeOriginSet = 1;
    } else {
        relativeOriginSet = 0;
    }
}

bool Design::RecordRelativePoint(const AppPoint& point) {
    if (relativeOriginSet == 0) {
        return false;
    }
    DesignHooks& hooks = GetDesignHooks();
    hooks.MacroWriteCommand(LoadResString(7025).c_str());
    std::string x = LoadResString(7003) +
                    UnitsToCString(SaturatedDifference(point.x, relativeOrigin.x), 4, true);
    hooks.MacroWriteCommand(x.c_str());
    std::string y = LoadResString(7004) +
                    UnitsToCString(SaturatedDifference(point.y, relativeOrigin.y), 4, true);
    hooks.MacroWriteCommand(y.c_str());
    return hooks.MacroEndLine();
}

bool Design::RefreshDocumentationObjects(bool selectedOnly, bool askFirst) {
    DesignHooks& hooks = GetDesignHooks();
    ZASSERT(hooks.HasMainWindow());
    ZASSERT(layerMgr != nullptr);
    ZASSERT(netMgr != nullptr);
    if (layerMgr == nullptr) {
        return false;
    }
    if (askFirst && hooks.WarningBox(5149) != 1) {
        return true;
    }

    std::vector<DrawObj*> candidates;
    if (selectedOnly) {
        std::vector<DrawObj*> selection;
        hooks.GetSelection(selectTool, selection);
        for (DrawObj* obj : selection) {
            const int32_t kind = obj != nullptr ? obj->GetKind() : 0;
            if (kind == ObjKind::kDrawTable || kind == ObjKind::kDiagram ||
                kind == ObjKind::kDesignView) {
                candidates.push_back(obj);
            }
        }
    } else {
        static constexpr int32_t kKinds[] = {ObjKind::kDrawTable, ObjKind::kDiagram,
                                             ObjKind::kDesignView, ObjKind::kField, 0};
        for (Layer* layer : layerMgr->GetLayers()) {
            if (layer == nullptr) {
                continue;
            }
            if (layer->GetLocator() != nullptr) {
                LocIter it(layer->GetLocator());
                for (DrawObj* obj = it.StartAll(kKinds); obj != nullptr; obj = it.Next()) {
                    candidates.push_back(obj);
                }
            }
            hooks.RefreshTitleSheet(layer);
        }
    }
    hooks.ClearSelection(selectTool);

    const AppRect& ws = layerMgr->GetWorkspace();
    while (!candidates.empty()) {
        DrawObj* old = candidates.back();
        candidates.pop_back();
        DrawObj* copy = old->Clone();
        if (copy == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        copy->SetSelected(old->IsSelected());
        const int32_t kind = copy->GetKind();
        switch (kind) {
            case ObjKind::kDrawTable:
                hooks.RebuildTable(copy);
                break;
            case ObjKind::kDiagram:
                hooks.RegenerateDiagram(copy);
                break;
            case ObjKind::kDesignView:
                copy->UpdateBounds();
                break;
            case ObjKind::kField:
                if (auto* field = dynamic_cast<Field*>(copy)) {
                    field->Refresh();
                }
                break;
            default:
                ZASSERT_FAILED();
                break;
        }
        const AppRect& b = copy->GetBounds();
        if (b.left > ws.left && b.right < ws.right && b.bottom > ws.bottom && b.top < ws.top) {
            // The old object goes only once the copy stands in its place: an object still
            // filed in a layer's index is never deleted.
            if (!hooks.AddObjectToDesign(netMgr, copy)) {
                ZASSERT_FAILED();
                delete copy;
                continue;
            }
            if (!hooks.RemoveObjectFromDesign(netMgr, old)) {
                ZASSERT_FAILED();
                if (hooks.RemoveObjectFromDesign(netMgr, copy)) {
                    delete copy;
                }
                continue;
            }
            if (old->IsSelected() && !hooks.Deselect(selectTool, old)) {
                ZASSERT_FAILED();
            }
            if (copy->IsSelected() && !hooks.Select(selectTool, copy)) {
                ZASSERT_FAILED();
            }
            hooks.UpdateSelectionFrame(selectTool);
            delete old;
        } else {
            if (kind == ObjKind::kDrawTable || kind == ObjKind::kDiagram) {
                hooks.ErrorBoxName(19103, old->GetNameString().c_str());
            }
            delete copy;
        }
    }
    hooks.ClearUndoHistory();
    hooks.RedrawAllViews();
    return true;
}

bool Design::HasViewObjects() {
    if (layerMgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    static constexpr int32_t kKinds[] = {ObjKind::kDrawMetaFile, ObjKind::kDetail,
                                         ObjKind::kDesignView, 0};
    for (Layer* layer : layerMgr->GetLayers()) {
        if (layer != nullptr && layer->GetLocator() != nullptr) {
            LocIter it(layer->GetLocator());
            if (it.StartAll(kKinds) != nullptr) {
                return true;
            }
        }
    }
    return false;
}

// --- DesignUpdateGuard ---

DesignUpdateGuard::DesignUpdateGuard(Design* design) : design_(design) {
    ZASSERT(design != nullptr);
    Begin();
}

void DesignUpdateGuard::Begin() {
    if (!armed_ && design_ != nullptr) {
        design_->BeginUpdate();
        armed_ = true;
    }
}

void DesignUpdateGuard::End() {
    if (armed_ && design_ != nullptr) {
        design_->EndUpdate();
        armed_ = false;
    }
}
