// The schematic's text design file: header, library, netlist and design block, in the file's
// order.
#include "Sch/ascii/SchTextWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "Sch/ascii/SchTextSymbolWriter.h"
#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/PowerTbl.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "Sch/tables/NetIndexTbl.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/FieldMgr.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/Locator.h"
#include "cmn/docobjects/DocAsciiText.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextDesignParts.h"
#include "cmn/files/TextDesignStream.h"
#include "cmn/files/TextFormWriter.h"
#include "cmn/files/TextVariantWriter.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/text/TxtStyle.h"
#include "etc/ascii/TextReportWriter.h"

namespace {

// The sheets in their display order, then any the order leaves out.
std::vector<Sheet*> OrderedSheets(SheetMgr& sheets) {
    std::vector<Sheet*> ordered;
    for (int32_t index = 1; index <= sheets.LastOrderIndex(); ++index) {
        if (Sheet* sheet = sheets.SheetAt(index); sheet != nullptr && sheet->IsOpen()) {
            ordered.push_back(sheet);
        }
    }
    for (int32_t number = 1; number <= SheetMgr::kMaxSheet; ++number) {
        Sheet* sheet = sheets.GetSheet(number);
        if (sheet != nullptr && sheet->IsOpen() &&
            std::find(ordered.begin(), ordered.end(), sheet) == ordered.end()) {
            ordered.push_back(sheet);
        }
    }
    return ordered;
}

std::vector<DrawObj*> SheetObjects(const Sheet& sheet) {
    std::vector<DrawObj*> objects;
    // The format has no construct for a group: a collection's members stand on the sheet.
    const std::function<void(DrawObj*)> take = [&](DrawObj* obj) {
        if (obj->GetKind() == ObjKind::kDrawCollection) {
            for (DrawObj* member : static_cast<DrawCollection*>(obj)->GetMembers()) {
                take(member);
            }
        } else {
            objects.push_back(obj);
        }
    };
    if (const Locator* index = sheet.GetLocator()) {
        index->GetTree().ForEachObject([&](DrawObj* obj) { take(obj); });
        objects.insert(objects.end(), index->GetSideList().begin(), index->GetSideList().end());
    }
    return objects;
}

// The kinds a sheet's object list holds; pictures and board objects have no place there, and a
// collection goes in as its members.
bool IsSheetObjectKind(int32_t kind) {
    switch (kind) {
        case ObjKind::kAttr:
        case ObjKind::kBus:
        case ObjKind::kBusEntry:
        case ObjKind::kField:
        case ObjKind::kIeeeSymbol:
        case ObjKind::kInfoPoint:
        case ObjKind::kJunction:
        case ObjKind::kLine:
        case ObjKind::kPin:
        case ObjKind::kPort:
        case ObjKind::kRefPoint:
        case ObjKind::kSymbol:
        case ObjKind::kDrawTable:
        case ObjKind::kArc:
        case ObjKind::kPoly:
        case ObjKind::kText:
        case ObjKind::kWire:
        case ObjKind::kCrossReference:
            return true;
        default:
            return false;
    }
}

template <typename Member, typename Fn>
bool ForEachMember(SetMgr& set, Fn&& fn) {
    for (int32_t i = set.AllowsIndexZero() ? 0 : 1; i <= 0xFFFF && i < set.GetCount(); ++i) {
        if (auto* member = dynamic_cast<Member*>(set.GetByIndex(static_cast<uint16_t>(i)))) {
            if (!fn(*member)) {
                return false;
            }
        }
    }
    return true;
}

// The bus entries of a sheet by the point where their wire meets them. A bus entry is made
// again when a wire reaching the bus is filed, so a wire that ends at an entry is written as
// the wire that reached the bus, its end style the entry's legs.
class BusEntryEnds {
public:
    explicit BusEntryEnds(const std::vector<DrawObj*>& objects) {
        for (DrawObj* obj : objects) {
            if (obj->GetKind() == ObjKind::kBusEntry) {
                const auto* entry = static_cast<const ChicFoot*>(obj);
                AppPoint wirePoint;
                entry->GetWirePoint(wirePoint);
                byWirePoint_.emplace(std::make_tuple(wirePoint.x, wirePoint.y, entry->GetNetIndex()),
                                     entry);
            }
        }
    }

    // The wire as it reached the bus, or null for a wire that ends at no entry.
    std::unique_ptr<Wire> ReachingBus(const Wire& wire) const {
        if (byWirePoint_.empty()) {
            return nullptr;
        }
        const ChicFoot* atStart = Find(wire.StartPoint(), wire.GetNetIndex());
        const ChicFoot* atEnd = atStart == nullptr ? Find(wire.EndPoint(), wire.GetNetIndex()) : nullptr;
        if (atStart == nullptr && atEnd == nullptr) {
            return nullptr;
        }
        std::unique_ptr<Wire> reaching(static_cast<Wire*>(wire.Clone()));
        if (reaching == nullptr) {
            return nullptr;
        }
        if (atStart != nullptr) {
            reaching->SetFirstEnd(atStart->GetLocation());
            reaching->SetFirstEndStyle(atStart->GetLegs());
        } else {
            reaching->SetSecondEnd(atEnd->GetLocation());
            reaching->SetSecondEndStyle(atEnd->GetLegs());
        }
        return reaching;
    }

private:
    const ChicFoot* Find(const AppPoint& p, int32_t net) const {
        const auto found = byWirePoint_.find(std::make_tuple(p.x, p.y, net));
        return found != byWirePoint_.end() ? found->second : nullptr;
    }

    std::map<std::tuple<int32_t, int32_t, int32_t>, const ChicFoot*> byWirePoint_;
};

class SchTextFile {
public:
    SchTextFile(SchDesign& design, ReportWriter* writer, std::string name)
        : design_(design), writer_(writer), name_(std::move(name)) {}

    bool Write() {
        sheetMgr_ = design_.GetSheetMgr();
        netMgr_ = design_.GetSchNetMgr();
        if (writer_ == nullptr || sheetMgr_ == nullptr || netMgr_ == nullptr) {
            return false;
        }
        sheets_ = OrderedSheets(*sheetMgr_);
        for (CmpInst* c = netMgr_->FirstComponent(nullptr); c != nullptr;
             c = netMgr_->NextComponent(nullptr)) {
            components_.push_back(c);
        }
        // Instances are numbered in the order they are read.
        std::sort(components_.begin(), components_.end(),
                  [](const CmpInst* a, const CmpInst* b) { return a->GetIndex() < b->GetIndex(); });
        return CollectSymbols() &&
               WriteTextFileHeader(design_, writer_, name_, units_.FileUnitWord()) &&
               WriteLibrary() && WriteNetlist() && WriteDesignBlock();
    }

private:
    // Definitions are named in the order their symbols come: by sheet, then by component,
    // part and place, whatever order the sheet's index holds them in.
    bool CollectSymbols() {
        for (Sheet* sheet : sheets_) {
            std::vector<std::tuple<std::string, int32_t, int32_t, int32_t, int32_t, const Symbol*>> placed;
            for (DrawObj* obj : SheetObjects(*sheet)) {
                if (obj->GetKind() != ObjKind::kSymbol) {
                    continue;
                }
                const auto* symbol = static_cast<const Symbol*>(obj);
                // A symbol without its component instance cannot be placed again.
                if (const CmpInst* component = symbol->GetComponent()) {
                    placed.emplace_back(component->GetNameString(), symbol->GetPartNumber(),
                                        symbol->GetAlternate(), symbol->GetOrigin().x,
                                        symbol->GetOrigin().y, symbol);
                }
            }
            std::sort(placed.begin(), placed.end());
            for (const auto& entry : placed) {
                if (!symbols_.AddPlacedSymbol(*std::get<5>(entry))) {
                    return false;
                }
            }
        }
        return true;
    }

    bool WriteLibrary() {
        if (!BeginTextBlock(writer_, "(LIBRARY", TextQuoted(name_)) ||
            !ForEachMember<TextStyle>(design_.GetTextStyles(), [&](TextStyle& style) {
                return style.WriteTextForm(writer_, nullptr);
            }) ||
            !symbols_.WriteDefinitions(writer_)) {
            return false;
        }
        // Each instance defines itself: the instances of one library component may differ.
        for (CmpInst* component : components_) {
            const std::string original = component->HasOriginalName()
                                             ? component->GetOriginalNameString()
                                             : component->GetNameString();
            if (!WriteComponentDefinition(*component, original)) {
                return false;
            }
        }
        return EndTextBlock(writer_);
    }

    // The instance's value attribute stays out where its COMPVALUE is written: the reader makes
    // that attribute from the COMPVALUE, and a definition holding it too would read back as a
    // component the next file writes differently.
    bool WriteComponentDefinition(CmpInst& component, const std::string& original) {
        char value[CmpInst::kMaxValueText + 1] = {};
        bool hasValue = false;
        component.GetValueText(value, sizeof value, &hasValue);
        Attr* standard = component.FindAttrById(Attr::kValueId);
        if (!hasValue || value[0] == '\0' || standard == nullptr) {
            return component.WriteAscii(writer_, original);
        }
        CmpInst copy;
        Attr* copied = nullptr;
        if (!component.CopyTo(copy) || (copied = copy.FindAttrById(Attr::kValueId)) == nullptr ||
            !copy.Cmponent::RemoveAttr(copied)) {
            return false;
        }
        delete copied;
        return copy.WriteAscii(writer_, original);
    }

    bool WriteComponentInstance(CmpInst& component) {
        char value[CmpInst::kMaxValueText + 1] = {};
        bool hasValue = false;
        component.GetValueText(value, sizeof value, &hasValue);
        return WriteTextKeyword(writer_, "(COMPINST") &&
               writer_->WriteText((TextQuoted(component.GetNameString()) + " ").c_str()) &&
               WriteTextStringClause(writer_, "(COMPREF", component.GetNameString()) &&
               (!hasValue || value[0] == '\0' || WriteTextStringClause(writer_, "(COMPVALUE", value)) &&
               writer_->WriteText(")\n");
    }

    static constexpr const char* kNodeOpener = "(NODE ";

    // What follows the opener in the node lines of the net's common pins, as the net's
    // netlist writes them.
    static std::set<std::string> CommonPinNodeNames(SchNet& net) {
        std::set<std::string> names;
        ForEachNetNode(net, [&](DrawObj& node) {
            if (node.GetKind() == ObjKind::kPin && static_cast<Pin&>(node).IsCommonPin()) {
                char component[256] = {};
                char pin[256] = {};
                net.GetNodeComponentName(&node, component, sizeof component);
                net.GetNodePinName(&node, pin, sizeof pin);
                names.insert(QuotedText(component) + " " + QuotedText(pin) + ")\n");
            }
            return true;
        });
        return names;
    }

    // A pin the net holds twice (a hidden power pin, also kept by name) is one node of it. The
    // nodes go in the order the net holds them, which a read keeps and which a net index
    // table's sheet list follows (a sheet's connector zones in node order). Common pins go
    // first, in the order of their names: a read joins a common pin's other instances in front
    // of the net, so their place is not kept, and in name order a net read back writes the
    // same bytes.
    bool WriteNet(SchNet& net) {
        TextDesignStream text;
        if (!net.WriteNetlist(&text, 0, false)) {
            return false;
        }
        const std::set<std::string> commonNames = CommonPinNodeNames(net);
        std::set<std::string> commonNodes;
        std::set<std::string> written;
        std::string nodes;
        std::string before;
        std::string after;
        bool inNodes = false;
        const std::string& all = text.Text();
        for (size_t start = 0; start < all.size();) {
            const size_t end = std::min(all.find('\n', start), all.size());
            const std::string line = all.substr(start, end - start + 1);
            const size_t opener = line.find(kNodeOpener);
            if (opener == std::string::npos) {
                (inNodes ? after : before) += line;
            } else if (commonNames.count(line.substr(opener + std::strlen(kNodeOpener))) != 0) {
                inNodes = true;
                commonNodes.insert(line);
            } else {
                inNodes = true;
                if (written.insert(line).second) {
                    nodes += line;
                }
            }
            start = end + 1;
        }
        for (const std::string& common : commonNodes) {
            before += common;
        }
        return writer_->WriteText((before + nodes + after).c_str());
    }

    bool WriteNetlist() {
        if (!BeginTextBlock(writer_, "(NETLIST", TextQuoted(name_))) {
            return false;
        }
        // A design without attributes writes no block: an empty one would empty the list of
        // the design it is read into.
        TextDesignStream globals;
        if (AttrMgr* attributes = design_.GetAttrMgr();
            attributes != nullptr && !attributes->WriteAscii(&globals, nullptr)) {
            return false;
        }
        if (!globals.Text().empty() &&
            (!BeginTextBlock(writer_, "(GLOBALATTRS", "") ||
             !writer_->WriteText(globals.Text().c_str()) || !EndTextBlock(writer_))) {
            return false;
        }
        for (CmpInst* component : components_) {
            if (!WriteComponentInstance(*component)) {
                return false;
            }
        }
        // Nets are numbered in the order they are read.
        if (!ForEachMember<SchNet>(*netMgr_, [&](SchNet& net) { return WriteNet(net); })) {
            return false;
        }
        if (NetClassMgr* classes = design_.netClassMgr) {
            if (!ForEachMember<NetClass>(*classes, [&](NetClass& c) { return c.WriteAscii(writer_); }) ||
                !classes->WriteClassToClassAscii(writer_)) {
                return false;
            }
        }
        return WriteTextVariants(design_, writer_) && EndTextBlock(writer_);
    }

    bool WriteDesignHeader() {
        const AppRect& workspace = sheetMgr_->GetWorkspace();
        const struct {
            const char* opener;
            int32_t value;
        } sizes[] = {
            {"(REFPOINTSIZE", design_.refPointSize},
            {"(INFOPOINTSIZE", design_.infoPointSize},
            {"(JUNCTIONSIZE", design_.junctionSize},
            {"(REFPOINTSIZEPRINT", design_.refPointPrintSize},
            {"(INFOPOINTSIZEPRINT", design_.infoPointPrintSize},
            {"(JUNCTIONSIZEPRINT", design_.junctionPrintSize},
        };
        if (!BeginTextBlock(writer_, "(SCHDESIGNHEADER", "") ||
            !WriteTextClause(writer_, "(WORKSPACESIZE",
                             TextMeasure(workspace.right - workspace.left) + " " +
                                 TextMeasure(workspace.top - workspace.bottom)) ||
            !writer_->WriteText("\n") || !WriteTextGridDefinitions(design_, writer_) ||
            !WriteTextDesignInfo(design_, writer_)) {
            return false;
        }
        for (const auto& size : sizes) {
            if (!WriteTextMeasureClause(writer_, size.opener, size.value)) {
                return false;
            }
        }
        return writer_->WriteText("\n") && EndTextBlock(writer_);
    }

    // A power table's own text form gives its two flags in the words of the user interface;
    // the reader takes TRUE and FALSE there, so the file gets those.
    static bool WritePowerTable(PowerTbl& table, ReportWriter* writer) {
        auto key = [&](uint32_t id) { return WriteAsciiKeyword(writer, id); };
        auto indent = [&](int32_t n) { return writer->AdjustIndent(n); };
        bool ok = table.DrawTable::WriteAscii(writer, nullptr) && key(20603) && key(10567) &&
                  indent(2) && key(20604) &&
                  writer->WriteText(table.hiddenOnly == 1 ? " FALSE" : " TRUE") && key(10566) &&
                  key(20605) && writer->WriteText(table.allComponents == 1 ? " TRUE" : " FALSE");
        if (ok && table.allComponents == 0) {
            ok = key(10567) && indent(2) && key(10272) &&
                 ReportPrintf(writer, " \"%s\"", {table.filter}) && key(10566) && indent(-2);
        }
        return ok && key(10566) && indent(-2) && key(10566) && indent(-2) && key(10569) &&
               key(10567);
    }

    // A net index table's own text form is empty; the file carries its column groups and its
    // this-sheet-only flag.
    static bool WriteNetIndexTable(NetIndexTbl& table, ReportWriter* writer) {
        return table.DrawTable::WriteAscii(writer, nullptr) &&
               (table.columnGroups == 1 ||
                WriteTextClause(writer, "(NUMMAJORCOLUMNS", table.columnGroups)) &&
               (table.thisSheetOnly == 0 || WriteTextBoolClause(writer, "(SHEETONLYNETS", true)) &&
               writer->AdjustIndent(-2) && WriteAsciiKeyword(writer, 10569) &&
               WriteAsciiKeyword(writer, 10567);
    }

    // One object's construct, as text of its own.
    bool RenderObject(DrawObj& obj, std::string& text) {
        TextDesignStream out;
        auto* power = dynamic_cast<PowerTbl*>(&obj);
        auto* netIndex = dynamic_cast<NetIndexTbl*>(&obj);
        const bool ok = obj.GetKind() == ObjKind::kSymbol
                            ? symbols_.WritePlaced(static_cast<const Symbol&>(obj), &out)
                        : power != nullptr    ? WritePowerTable(*power, &out)
                        : netIndex != nullptr ? WriteNetIndexTable(*netIndex, &out)
                                              : obj.WriteAscii(&out, nullptr);
        text = out.Text();
        // Each object on lines of its own.
        if (!text.empty() && text.back() != '\n') {
            text += '\n';
        }
        return ok;
    }

    // The objects in an order that depends on what they are, not on how they were filed, so
    // that a schematic read back writes the same bytes. Buses come first, by bus net, since
    // the reader numbers bus nets as their buses appear.
    bool WriteSheetObjects(const Sheet& sheet) {
        std::vector<std::tuple<int32_t, int32_t, std::string>> entries;
        const std::vector<DrawObj*> objects = SheetObjects(sheet);
        const BusEntryEnds busEntries(objects);
        for (DrawObj* obj : objects) {
            if (!IsSheetObjectKind(obj->GetKind()) ||
                (obj->GetKind() == ObjKind::kSymbol &&
                 static_cast<const Symbol*>(obj)->GetComponent() == nullptr)) {
                continue;
            }
            std::string text;
            const std::unique_ptr<Wire> reaching =
                obj->GetKind() == ObjKind::kWire ? busEntries.ReachingBus(static_cast<Wire&>(*obj))
                                                 : nullptr;
            if (!RenderObject(reaching != nullptr ? *reaching : *obj, text)) {
                return false;
            }
            const bool bus = obj->GetKind() == ObjKind::kBus;
            entries.emplace_back(bus ? 0 : 1, bus ? obj->GetNetIndex() : 0, std::move(text));
        }
        std::sort(entries.begin(), entries.end());
        for (const auto& entry : entries) {
            if (!writer_->WriteText(std::get<2>(entry).c_str())) {
                return false;
            }
        }
        return true;
    }

    bool WritePageSize(int32_t mode) {
        static const char* const kPageWords[10] = {"SIZE_A",  "SIZE_B",  "SIZE_C",  "SIZE_D",
                                                   "SIZE_E",  "SIZE_A4", "SIZE_A3", "SIZE_A2",
                                                   "SIZE_A1", "SIZE_A0"};
        if (mode >= 0 && mode < 10) {
            return WriteTextWordClause(writer_, "(PAGESIZE", kPageWords[mode]);
        }
        if (mode == 10) {
            // Scale to fit stands alone: the page size's own parenthesis closes it.
            return WriteTextKeyword(writer_, "(PAGESIZE") &&
                   WriteTextKeyword(writer_, "(SCALETOFITPAGE") && writer_->WriteText(") ");
        }
        return mode != 11 || WriteTextWordClause(writer_, "(PAGESIZE", "USER");
    }

    bool WritePrintSettings(const Sheet& sheet, int32_t orderIndex) {
        char scale[40];
        std::snprintf(scale, sizeof scale, "%.17g", sheet.printScale);
        if (std::string(scale).find_first_of("eEin") != std::string::npos) {
            std::snprintf(scale, sizeof scale, "%.6f", sheet.printScale);
        }
        const bool region = sheet.printX1 != 0 || sheet.printY1 != 0 || sheet.printX2 != 0 ||
                            sheet.printY2 != 0;
        return WriteTextBoolClause(writer_, "(DRAWBORDER", sheet.printOption1 != 0) &&
               WriteTextBoolClause(writer_, "(ENTIREDESIGN", sheet.printOption2 != 0) &&
               WriteTextBoolClause(writer_, "(ISROTATED", sheet.printOption3 != 0) &&
               WritePageSize(sheet.printMode) &&
               WriteTextClause(writer_, "(SCALEFACTOR", std::string(scale)) &&
               WriteTextClause(writer_, "(OFFSET", TextMeasure(sheet.printOffsetX) + " " +
                                                       TextMeasure(sheet.printOffsetY)) &&
               (!region ||
                (WriteTextKeyword(writer_, "(PRINTREGION") &&
                 WriteTextPoint(writer_, sheet.printX1, sheet.printY1) &&
                 WriteTextPoint(writer_, sheet.printX2, sheet.printY2) && writer_->WriteText(") "))) &&
               (orderIndex <= 0 || WriteTextClause(writer_, "(SHEETORDERNUM", orderIndex)) &&
               writer_->WriteText("\n");
    }

    bool WriteSheet(const Sheet& sheet) {
        const int32_t number = sheet.GetNumber();
        const int16_t orderIndex = sheetMgr_->IndexOfSheetNumber(number);
        const FieldMgr* fields = design_.fieldMgr;
        const int32_t fieldSet = fields != nullptr ? fields->GetLayerFieldSet(number) : -1;
        const std::string fieldSetName =
            fields != nullptr && fieldSet > 0 && fieldSet < fields->SetCount()
                ? fields->GetFieldSets().GetSetName(fieldSet)
                : std::string();
        const TitleSheet* title = sheet.GetTitleSheet();
        return BeginTextBlock(writer_, "(SHEET", TextQuoted(sheet.NameText())) &&
               WriteTextClause(writer_, "(SHEETNUM", number) && writer_->WriteText("\n") &&
               (title == nullptr || title->WriteAscii(writer_)) &&
               (fieldSetName.empty() ||
                (WriteTextStringClause(writer_, "(FIELDSETREF", fieldSetName) &&
                 writer_->WriteText("\n"))) &&
               WriteSheetObjects(sheet) && WritePrintSettings(sheet, orderIndex) &&
               EndTextBlock(writer_);
    }

    bool WriteProgramState() {
        const Sheet* current = sheetMgr_->GetCurrentSheet();
        const bool logging = design_.ecoMgr != nullptr && design_.ecoMgr->IsLogging();
        return BeginTextBlock(writer_, "(PROGRAMSTATE", "") &&
               WriteTextKeyword(writer_, "(LAYERSTATE") && WriteTextKeyword(writer_, "(CURRENTLAYER") &&
               WriteTextClause(writer_, "(LAYERNUMREF", current != nullptr ? current->GetNumber() : 1) &&
               writer_->WriteText("))\n") && WriteTextGridState(design_.gridMngr, writer_, false) &&
               WriteTextKeyword(writer_, "(ECOSTATE") &&
               WriteTextBoolClause(writer_, "(ECORECORDING", logging) && writer_->WriteText(")\n") &&
               WriteTextCurrentStyle(design_.GetTextStyles(), "(CURRENTTEXTSTYLE", writer_) &&
               EndTextBlock(writer_);
    }

    bool WriteDesignBlock() {
        if (!BeginTextBlock(writer_, "(SCHEMATICDESIGN", TextQuoted(name_)) || !WriteDesignHeader() ||
            (design_.titleSheet != nullptr && !design_.titleSheet->WriteAscii(writer_))) {
            return false;
        }
        for (const Sheet* sheet : sheets_) {
            if (!WriteSheet(*sheet)) {
                return false;
            }
        }
        return WriteSchematicPrintSettings() && WriteProgramState() &&
               WriteTextReportSettings(design_.reportMgr, writer_) && EndTextBlock(writer_);
    }

    // The sheets marked for printing; reading it back clears the flags of every other sheet.
    bool WriteSchematicPrintSettings() {
        const SchPrintMgr* print = design_.printMgr;
        if (print == nullptr) {
            return true;
        }
        if (!BeginTextBlock(writer_, "(SCHEMATICPRINTSETTINGS", "") ||
            !WriteTextKeyword(writer_, "(SHEETLIST")) {
            return false;
        }
        for (const Sheet* sheet : sheets_) {
            const int32_t number = sheet->GetNumber();
            if (number >= SchPrintMgr::kFirstSheet && number <= SchPrintMgr::kLastSheet &&
                print->sheetFlags[number] != 0 && !WriteTextClause(writer_, "(SHEETREF", number)) {
                return false;
            }
        }
        return writer_->WriteText(")\n") && EndTextBlock(writer_);
    }

    SchDesign& design_;
    ReportWriter* writer_;
    const std::string name_;
    ScopedTextUnits units_;
    ScopedTextNetNames<SchDisplayHooks> netNames_;
    SheetMgr* sheetMgr_ = nullptr;
    SchNetMgr* netMgr_ = nullptr;
    std::vector<Sheet*> sheets_;
    std::vector<CmpInst*> components_;
    SchTextSymbolWriter symbols_;
};

}  // namespace

bool WriteSchTextDesign(SchDesign& design, ReportWriter* writer, const std::string& fileName) {
    const std::string name = !fileName.empty() ? fileName : TextFileBaseName(design.GetPathString());
    return SchTextFile(design, writer, name).Write();
}

bool SaveSchTextDesign(SchDesign& design, const std::string& path, int64_t* bytes) {
    const auto write = [&](ReportWriter* writer, const std::string& name) {
        return WriteSchTextDesign(design, writer, name);
    };
    return SaveTextDesignFile(path, write, bytes);
}
