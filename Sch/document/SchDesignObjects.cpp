// The drawing objects of a binary schematic filed into the design: old title blocks become the
// design's title sheet, ports take their names from their nets, and files of older versions
// get their text styles and symbols brought up to date as they are read.
#define ZASSERT_SOURCE "Sch/SchDesign"
#include <memory>
#include <optional>
#include <string>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/dialogs/CancelDlg.h"
#include "Sch/docobjects/SchTitleSheet.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TTfont.h"
#include "cmn/text/TxtStyle.h"
#include "gen/Assert.h"

namespace {

// The attribute that marks an old title block, and where its file name is cut.
constexpr uint32_t kTitleBlockAttribute = 2800;
constexpr size_t kMaxTitleFileName = 260;
constexpr double kLastVersionWithoutPortStyle = 2.9;
constexpr double kLastVersionWithoutSymbolRegistration = 11.8;
constexpr double kFirstVersionWithComponentIds = 13.0;
// User text styles began here in files without the port name style, which takes this slot.
constexpr int16_t kPortStyleIndex = 4;
constexpr int16_t kPortStyleFontSource = 3;

bool IsTextKind(int32_t kind) {
    return kind == ObjKind::kText || kind == ObjKind::kAttr || kind == ObjKind::kField;
}

void ShiftStyleOf(DrawObj* obj) {
    auto* text = dynamic_cast<MorvelText*>(obj);
    if (text != nullptr && text->GetStyleIndex() >= kPortStyleIndex) {
        text->SetStyleIndex(text->GetStyleIndex() + 1);
    }
}

// A zero-length line or a zero-radius arc is left out of the design without failing the read.
bool IsDegenerate(DrawObj* obj) {
    if (obj->GetKind() == ObjKind::kLine) {
        const auto* line = dynamic_cast<const Line*>(obj);
        return line != nullptr && line->StartPoint() == line->EndPoint();
    }
    if (obj->GetKind() == ObjKind::kArc) {
        const auto* arc = dynamic_cast<const MorvelArc*>(obj);
        return arc != nullptr && arc->GetAppArc().GetRadius() == 0;
    }
    return false;
}

// The file name an old title block carries in its marking attribute; none for any other
// symbol.
std::optional<std::string> TitleBlockFileName(const Symbol& symbol) {
    if (symbol.GetLayer() != 0) {
        return std::nullopt;
    }
    const Attr* attr = symbol.FindAttributeByName(LoadResString(kTitleBlockAttribute).c_str());
    if (attr == nullptr) {
        return std::nullopt;
    }
    std::string name = attr->GetValue();
    if (name.size() > kMaxTitleFileName) {
        name.resize(kMaxTitleFileName);
    }
    return name;
}

}  // namespace

int32_t SchDesign::ReadObjects(FileObj* stream, CancelDlg* dialog, double version) {
    SchNetMgr* nets = GetSchNetMgr();
    if (stream == nullptr || nets == nullptr) {
        ZASSERT_FAILED();
        return kReadFailed;
    }
    ObjectList objects;
    if (ReadObjectList(stream, objects) != kReadLoaded) {
        return kReadFailed;
    }
    for (std::unique_ptr<DrawObj>& slot : objects) {
        std::unique_ptr<DrawObj> obj = std::move(slot);
        const int32_t kind = obj->GetKind();
        if (kind == ObjKind::kSymbol) {
            auto& symbol = static_cast<Symbol&>(*obj);
            const std::optional<std::string> titleFile = TitleBlockFileName(symbol);
            if (titleFile.has_value()) {
                if (version <= kLastVersionWithoutPortStyle) {
                    ShiftTextStyleIndexes(&symbol);
                }
                TakeTitleBlock(symbol, *titleFile);
                continue;
            }
        }
        if (kind == ObjKind::kPort) {
            auto& port = static_cast<SchPort&>(*obj);
            // The name comes from the net, which must be there.
            if ((port.GetNetIndex() != 0 && nets->GetNet(port.GetNetIndex()) == nullptr) ||
                !port.SetNetAndStyle(port.GetNetIndex(), -1)) {
                return kReadFailed;
            }
            port.SetNetAll(port.GetNetIndex());
        }
        if (version <= kLastVersionWithoutPortStyle) {
            ShiftTextStyleIndexes(obj.get());
        }
        if (kind == ObjKind::kSymbol) {
            auto& symbol = static_cast<Symbol&>(*obj);
            // A symbol of a component the file does not hold cannot be placed.
            CmpInst* component = nets->FindComponentById(symbol.GetComponentId());
            if (component == nullptr) {
                return kReadFailed;
            }
            if (version <= kLastVersionWithoutSymbolRegistration) {
                symbol.RefreshComponentAttributes();
            }
            if (version < kFirstVersionWithComponentIds) {
                symbol.SetComponentId(symbol.GetComponentId());
            }
        }
        if (IsDegenerate(obj.get())) {
            continue;
        }
        // Filing puts a symbol's part in use and its pins into the nets they name.
        if (!nets->InsertObject(obj.get())) {
            return kReadFailed;
        }
        obj.release();
        if (PollCancelled(dialog)) {
            return kReadCancelled;
        }
    }
    return kReadLoaded;
}

void SchDesign::TakeTitleBlock(Symbol& symbol, const std::string& fileName) {
    auto sheet = std::make_unique<SchTitleSheet>();
    sheet->SetName(fileName);
    auto drawing = std::make_unique<DrawCollection>();
    SchTitleSheet::AddSymbolMembers(symbol, *drawing);
    sheet->SetTitleBlock(drawing.release());
    SetTitleSheet(sheet.release());
}

bool SchDesign::AddPortNameStyle() {
    for (int32_t n = textStyles.GetCount() - 1; n >= kPortStyleIndex; --n) {
        SetObj* style = textStyles.RemoveAt(static_cast<uint16_t>(n));
        if (style == nullptr) {
            continue;
        }
        style->SetIndex(static_cast<int16_t>(n + 1));
        if (!textStyles.SetMgr::Add(style)) {
            delete style;
            return false;
        }
    }
    const auto* source = dynamic_cast<TextStyle*>(textStyles.GetByIndex(kPortStyleFontSource));
    if (source == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    auto port = std::make_unique<TextStyle>(kPortStyleIndex);
    if (!port->Set("(PortStyle)", "Port Name style", source->GetTrueTypeFont(),
                   source->GetStrokeFont(), source->IsTrueTypeAllowed(),
                   source->IsTrueTypeShown()) ||
        !textStyles.SetMgr::Add(port.get())) {
        return false;
    }
    port.release();
    return true;
}

void SchDesign::ShiftTextStyleIndexes(DrawObj* object) {
    if (object == nullptr) {
        return;
    }
    if (IsTextKind(object->GetKind())) {
        ShiftStyleOf(object);
        return;
    }
    if (object->GetKind() != ObjKind::kSymbol) {
        return;
    }
    auto& symbol = static_cast<Symbol&>(*object);
    if (AttrMgr* attrs = symbol.GetAttributes()) {
        for (Attr* attr = attrs->First(); attr != nullptr; attr = attrs->Next()) {
            ShiftStyleOf(attr);
        }
    }
    for (DrawObj* child : symbol.Graphics()) {
        if (IsTextKind(child->GetKind())) {
            ShiftStyleOf(child);
        }
    }
}
