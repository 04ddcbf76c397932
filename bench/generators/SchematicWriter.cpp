// The binary schematic file writer: sheets (100), text styles (200), components (300),
// design settings (400), design attributes (450), print settings (500), nets (600), bus nets
// (650), design information (700), objects (800), changes (900), grids (1000), net classes
// (1300), class-to-class rules (1400), report definitions (1500), the point and junction
// sizes and variants (1600).
#include "bench/generators/SchematicWriter.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/SchLine.h"
#include "Sch/objects/Symbol.h"
#include "Sch/print/SchPrMgr.h"
#include "Sch/sheets/SheetMgr.h"
#include "bench/generators/SchematicModel.h"
#include "bench/benches/SectionWriters.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/database/SetObj.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/files/DsgnFile.h"
#include "cmn/files/FileHdr.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/reports/ReportMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/variants/VariantsMgr.h"
#include "cmn/view/GridMngr.h"

namespace schgen {
namespace {

// The largest value an int16_t holds; both file writers pass it for the two buffer sizes.
constexpr int16_t kBlockSize = 32767;
// The name of the TrueType style every design is given (a resource string).
constexpr uint32_t kTrueTypeStyleName = 2371;
constexpr uint8_t kSheetMgrRecord = 45;
constexpr uint8_t kSheetRecord = 46;
constexpr uint8_t kDisplayOrderRecord = 83;
constexpr uint8_t kDesignSettingsRecord = 92;
constexpr uint8_t kPrintSettingsRecord = 70;
constexpr uint8_t kChangeLoggingRecord = 61;
constexpr uint8_t kBusNetRecord = 68;
constexpr uint8_t kPointSizesRecord = 0x94;
constexpr int32_t kPrintFlags = 100;
// Index of the port name style. Where a file leaves that style out, each higher index drops by
// one, so 5 is written as 4. WriteTextStyles, WriteDesignSettings and StyleShift each apply this
// to their own part and must stay in step, or texts would name the wrong style.
constexpr int16_t kPortStyle = 4;
constexpr uint32_t kTitleBlockAttribute = 2800;

// Record 45, the workspace, the display order and one record 46 per sheet, each followed by
// the sheet's title sheet when it has one.
bool WriteSheets(SchematicModel& m, FileObj& s, bool printSettings) {
    // Each step hangs on ok, so after the first failed write nothing more goes into the file and
    // the failure reaches the caller.
    bool ok = s.BeginRecord(kSheetMgrRecord) && s.PutByte(1) && s.PutInt16(1) && s.EndRecord() &&
              m.DrawingArea().Write(&s) && s.BeginRecord(kDisplayOrderRecord);
    // The position counts from 0 in the order of the model's list, apart from the sheet's own
    // number: sheets 1, 2 and 3 in that order give the pairs (0, 1), (1, 2) and (2, 3).
    int16_t order = 0;
    for (const auto& sheet : m.Sheets()) {
        ok = ok && s.PutInt16(order++) && s.PutInt16(sheet.number);
    }
    ok = ok && s.EndRecord();
    for (const auto& sheet : m.Sheets()) {
        // The plain layout writes the struct's default values. The other layouts take them from
        // the sheet number, as WritePrintRecord does for its flags, so the two sections agree
        // about a sheet.
        const GeneratedSheetPrint p =
            printSettings ? GeneratedPrintOf(sheet.number) : GeneratedSheetPrint{};
        // The offset, then the region as x1, x2, y2, y1.
        ok = ok && s.BeginRecord(kSheetRecord) && s.PutInt16(sheet.number) && s.PutByte(1) &&
             s.PutString(sheet.name.c_str()) && s.PutByte(p.title) && s.PutByte(p.whole) &&
             s.PutByte(p.rotated) && s.PutInt16(p.pageSize) && s.PutInt32(p.offsetX) &&
             s.PutInt32(p.offsetY) && s.PutInt32(p.x1) && s.PutInt32(p.x2) && s.PutInt32(p.y2) &&
             s.PutInt32(p.y1) && s.PutDouble(p.scale) && s.PutInt32(0) && s.EndRecord();
        const TitleSheet* title = sheet.layer != nullptr ? sheet.layer->GetTitleSheet() : nullptr;
        ok = ok && (title == nullptr || title->Write(&s));
    }
    return ok && s.WriteEndRecord();
}

// Files of 2.9 and older had no port name style: their user styles start at 4. Files of 11.82
// and older had no TrueType style, which their reader adds.
bool WriteTextStyles(SchematicModel& m, FileObj& s, bool withoutPortStyle, bool withoutTrueType) {
    // First and Next keep their place in the manager, so nothing inside the loop may start another
    // walk over the styles.
    StyleMgr& styles = m.GetTextStyles();
    const std::string trueType = LoadResString(kTrueTypeStyleName);
    for (SetObj* style = styles.First(); style != nullptr; style = styles.Next()) {
        const int16_t index = style->GetIndex();
        // The port name style is known by its index, the TrueType style by its name, since that
        // one has no fixed index here.
        if ((withoutPortStyle && index == kPortStyle) ||
            (withoutTrueType && style->GetNameString() == trueType)) {
            continue;
        }
        const bool shifted = withoutPortStyle && index > kPortStyle;
        if (shifted) {
            // The index is changed on the model's own style just for the write. With the port name
            // style left out, style 5 goes out as 4 and style 6 as 5, which closes the gap.
            style->SetIndex(static_cast<int16_t>(index - 1));
        }
        const bool ok = style->Write(&s);
        // Put back before the result is looked at, so that a failed write does not leave the model
        // renumbered and the walk goes on from an unchanged style.
        style->SetIndex(index);
        if (!ok) {
            return false;
        }
    }
    return s.WriteEndRecord();
}

bool WriteComponents(SchematicModel& m, FileObj& s) {
    for (const auto& [id, component] : m.Components()) {
        if (!component->Write(&s)) {
            return false;
        }
    }
    // The end record closes the list even when there are no components.
    return s.WriteEndRecord();
}

// Record 92 with the current style, the title sheet when there is one (older files kept it
// as a title block among the objects), the end record.
bool WriteDesignSettings(SchematicModel& m, FileObj& s, bool withoutPortStyle,
                         bool titleSheet) {
    // The current style is an index into the list just written, so it follows the same
    // renumbering: 6 becomes 5 when the port name style is missing.
    int32_t current = m.GetTextStyles().GetCurrentIndex();
    if (withoutPortStyle && current > kPortStyle) {
        --current;
    }
    return s.BeginRecord(kDesignSettingsRecord) && s.PutInt32(current) && s.EndRecord() &&
           (!titleSheet || m.titleSheet == nullptr || m.titleSheet->Write(&s)) && s.WriteEndRecord();
}

// Record 70 in a form the print manager writes, every third sheet unmarked.
bool WritePrintRecord(SchematicModel& m, FileObj& s, SchematicLayout::PrintSettings form) {
    // A manager made for this one record, so the flags cleared below leave the model untouched.
    // Sheets not cleared keep the manager's initial flag.
    SchPrintMgr print;
    for (const auto& sheet : m.Sheets()) {
        // Sheets numbered below the manager's first sheet are passed over. Of the rest, those
        // whose number divides by three, such as 3, 6 and 9, have their flag cleared.
        if (sheet.number >= SchPrintMgr::kFirstSheet && !GeneratedPrintOf(sheet.number).printed) {
            print.SetSheetFlag(sheet.number, 0);
        }
    }
    using Form = SchPrintMgr::RecordForm;
    // Whatever is neither Long nor ShortWithPoint comes out as Short. Plain does not get this far,
    // as WriteSchematicSections sends it to WritePrintSettings.
    const Form record = form == SchematicLayout::PrintSettings::Long ? Form::Long
                        : form == SchematicLayout::PrintSettings::ShortWithPoint
                            ? Form::ShortWithPoint
                            : Form::Short;
    return print.WritePrintSettings(&s, record);
}

// Record 70: two option bytes, the print mode, the scale and the flags of sheets 0 to 99.
bool WritePrintSettings(FileObj& s) {
    bool ok = s.BeginRecord(kPrintSettingsRecord) && s.PutByte(0) && s.PutByte(1) &&
              s.PutInt16(0) && s.PutDouble(1.0);
    // The loop must run exactly kPrintFlags times, because the record holds no count of its flags.
    // Each one is 1, so all sheets are marked.
    for (int32_t i = 0; i < kPrintFlags; ++i) {
        ok = ok && s.PutByte(1);
    }
    // The section is this one record, so no closing end record follows it, unlike the sections
    // that hold lists.
    return ok && s.EndRecord();
}

bool WriteNets(SchematicModel& m, FileObj& s) {
    for (const auto& [id, net] : m.Nets()) {
        if (!net->Write(&s)) {
            return false;
        }
    }
    return s.WriteEndRecord();
}

// Each bus net: an empty record 68 and its set member record.
bool WriteBusNets(SchematicModel& m, FileObj& s) {
    for (const auto& bus : m.BusNets()) {
        // A temporary set member carries the bus's index and name into the file. It must be named
        // before it is written, and a refused name ends the section as a failed write does.
        SetObj member(bus.index);
        if (!member.SetName(bus.name.c_str()) || !s.BeginRecord(kBusNetRecord) ||
            !s.EndRecord() || !member.Write(&s)) {
            return false;
        }
    }
    return s.WriteEndRecord();
}

bool WriteDesignInfo(FileObj& s) {
    // Both section writers call this, so a change here alters the files made from a model and
    // those made from a design alike.
    bool ok = s.BeginRecord(Design::kDesignInfoRecord);
    for (int32_t i = 0; i < 5; ++i) {
        ok = ok && s.PutString("");
    }
    return ok && s.PutByte(1) && s.PutByte(0) && s.EndRecord();
}

// The texts, attributes and fields that name a style, the symbols' among them.
template <class Fn>
void ForEachStyledText(SchematicModel& m, Fn fn) {
    // The kind is tested before each cast, because static_cast checks nothing at run time. A kind
    // added to these tests must therefore be a class derived from MorvelText.
    auto visit = [&](DrawObj* obj) {
        const int32_t kind = obj->GetKind();
        if (kind == ObjKind::kText || kind == ObjKind::kAttr || kind == ObjKind::kField) {
            fn(static_cast<MorvelText&>(*obj));
        } else if (kind == ObjKind::kSymbol) {
            auto* symbol = static_cast<Symbol*>(obj);
            if (AttrMgr* attrs = symbol->GetAttributes()) {
                // A symbol's attributes and graphics hang on the symbol and are reached through
                // it. Each text should come to fn once: StyleShift would lower one met twice by
                // two.
                for (Attr* a : attrs->Attributes()) {
                    fn(*a);
                }
            }
            for (DrawObj* g : symbol->Graphics()) {
                const int32_t k = g->GetKind();
                if (k == ObjKind::kText || k == ObjKind::kAttr || k == ObjKind::kField) {
                    fn(static_cast<MorvelText&>(*g));
                }
            }
        }
    };
    // The same tree and side list that WriteObjects goes through, so the texts of each object
    // written there have been visited.
    for (const auto& sheet : m.Sheets()) {
        const Locator* index = sheet.layer->GetLocator();
        index->GetTree().ForEachObject(visit);
        for (DrawObj* obj : index->GetSideList()) {
            visit(obj);
        }
    }
}

// The style references above the port name style one lower while the older objects are
// written, back after.
class StyleShift {
public:
    StyleShift(SchematicModel& m, bool on) {
        if (!on) {
            return;
        }
        ForEachStyledText(m, [&](MorvelText& t) {
            // Only the texts changed here are remembered. Afterwards a lowered 5 and an untouched
            // 4 both read 4, so the destructor could not tell by the index which ones to raise
            // again.
            if (t.GetStyleIndex() > kPortStyle) {
                t.SetStyleIndex(t.GetStyleIndex() - 1);
                shifted_.push_back(&t);
            }
        });
    }
    ~StyleShift() {
        for (MorvelText* t : shifted_) {
            t->SetStyleIndex(t->GetStyleIndex() + 1);
        }
    }
    // A copy would hold the same list, and each of the two destructors would raise the styles by
    // one.
    StyleShift(const StyleShift&) = delete;
    StyleShift& operator=(const StyleShift&) = delete;

private:
    // Pointers to texts the model holds; none of them may be deleted while the shift is alive, as
    // the destructor writes through them.
    std::vector<MorvelText*> shifted_;
};

// The title block of an older file: a symbol on sheet 0 whose attribute of string 2800 names
// the title sheet, its frame as its body.
std::unique_ptr<Symbol> MakeTitleBlock(SchematicModel& m) {
    const std::string attributeName = LoadResString(kTitleBlockAttribute);
    if (attributeName.empty()) {
        // Without the name the block could not be told from other symbols, so WriteObjects takes
        // the null as a failure.
        return nullptr;
    }
    auto symbol = std::make_unique<Symbol>(0);
    symbol->SetLayer(0);
    const AppRect area = m.DrawingArea();
    // 100 mil at 2540 units to the mil. The frame runs from one inset above the area's bottom to
    // four, so it is 300 mil high, and it keeps one inset from either side.
    const int32_t inset = 254000;
    const AppPoint c[4] = {AppPoint(area.left + inset, area.bottom + inset),
                           AppPoint(area.right - inset, area.bottom + inset),
                           AppPoint(area.right - inset, area.bottom + 4 * inset),
                           AppPoint(area.left + inset, area.bottom + 4 * inset)};
    // Corner to corner round the frame; the remainder brings the fourth line from c[3] back to
    // c[0] and closes it.
    for (int i = 0; i < 4; ++i) {
        auto* line = new SchLine(25400, Line::kPenContinuous);
        line->SetPoints(c[i], c[(i + 1) % 4], 25400);
        line->SetLayer(0);
        line->UpdateBounds();
        symbol->AddGraphic(line);
    }
    auto* name = new Attr(2);
    name->SetName(attributeName.c_str());
    name->SetValue(kOlderTitleSheetName);
    name->SetLocation(c[0]);
    name->SetLayer(0);
    symbol->AddAttribute(name);
    symbol->SetOrigin(c[0]);
    // Last, when the frame, the attribute and the origin are all in place, so that the bounds take
    // account of them.
    symbol->UpdateBounds();
    return symbol;
}

// Sheet by sheet, each index in its own order; an older file's title block first.
bool WriteObjects(SchematicModel& m, FileObj& s, bool titleBlock) {
    bool ok = true;
    if (titleBlock) {
        // Made for this write alone and freed at the end of the scope. It is not filed on any
        // sheet, so the model does not change and StyleShift does not see its attribute.
        const std::unique_ptr<Symbol> block = MakeTitleBlock(m);
        ok = block != nullptr && block->Write(&s);
    }
    for (const auto& sheet : m.Sheets()) {
        const Locator* index = sheet.layer->GetLocator();
        // The walk over the tree has no way to stop early, so after a failure the test of ok turns
        // the remaining calls into no-ops.
        auto write = [&](DrawObj* obj) { ok = ok && obj->Write(&s); };
        index->GetTree().ForEachObject(write);
        for (DrawObj* obj : index->GetSideList()) {
            write(obj);
        }
    }
    return ok && s.WriteEndRecord();
}

bool WriteGrids(FileObj& s) {
    // A new manager with the values Init gives it, not one taken from the model. The design writer
    // falls back on it when the design has no grid manager.
    GridMngr grids;
    return grids.Init(true) && grids.Write(&s);
}

// Six int32: reference point, info point and junction sizes on the screen, then on paper.
bool WritePointSizes(SchematicModel& m, FileObj& s) {
    return s.BeginRecord(kPointSizesRecord) && s.PutInt32(m.refPointSize) &&
           s.PutInt32(m.infoPointSize) && s.PutInt32(m.junctionSize) &&
           s.PutInt32(m.refPointPrintSize) && s.PutInt32(m.infoPointPrintSize) &&
           s.PutInt32(m.junctionPrintSize) && s.EndRecord();
}

// The optional sections after the grids, as far as the layout goes.
bool WriteTail(SchematicModel& m, FileObj& s, int16_t last) {
    // Stands in when the model has no net class manager, so the sections are still written, with
    // no classes. It must outlive the reference below. The sections build up: a last of 1400
    // writes 1300 and 1400, and one below 1300 writes nothing and succeeds.
    NetClassMgr noClasses;
    NetClassMgr& classes = m.netClassMgr != nullptr ? *m.netClassMgr : noClasses;
    if (last >= 1300 &&
        !(bench::WriteSectionMarker(s, 1300) && bench::WriteNetClasses(classes, s))) {
        return false;
    }
    if (last >= 1400 &&
        !(bench::WriteSectionMarker(s, 1400) && bench::WriteClassToClass(classes, s))) {
        return false;
    }
    if (last >= 1500) {
        ReportMgr defaults;
        const ReportMgr& reports = m.reportMgr != nullptr ? *m.reportMgr : defaults;
        // The point sizes belong to section 1500: they follow the reports directly, with no marker
        // of their own.
        if (!bench::WriteSectionMarker(s, 1500) || !reports.Write(&s) || !WritePointSizes(m, s)) {
            return false;
        }
    }
    if (last >= 1600) {
        // Without a variants manager the section holds no variants.
        return bench::WriteSectionMarker(s, 1600) &&
               (m.variantsMgr != nullptr
                    ? m.variantsMgr->Write(&s)
                    : s.BeginRecord(VariantsMgr::kSectionRecord) && s.PutInt16(0) && s.EndRecord());
    }
    return true;
}

// Section 900: the design's ECO logging switch (off without a manager).
uint8_t ChangeLoggingFlag(const SchematicModel& m) {
    return m.ecoMgr != nullptr && m.ecoMgr->IsLogging() ? 1 : 0;
}

}  // namespace

// Depends on nothing but the number, so separate calls for one sheet agree. Sheet 1 gets the
// title, no rotation, page size 1, scale 0.75 and the offsets 254000 and 127000.
GeneratedSheetPrint GeneratedPrintOf(int16_t sheetNumber) {
    constexpr int32_t kMil = 2540;
    GeneratedSheetPrint p;
    const int32_t n = sheetNumber;
    p.title = n % 5 == 4 ? 0 : 1;
    p.rotated = n % 2 == 0 ? 1 : 0;
    p.pageSize = static_cast<int16_t>(n % 12);
    p.scale = 0.5 + 0.25 * (n % 5);
    p.offsetX = (n % 3) * 100 * kMil;
    p.offsetY = (n % 4) * 50 * kMil;
    // Sheets 1, 4, 7 and so on. The others keep the struct's default region and whole-sheet flag.
    if (n % 3 == 1) {
        // A region; on every other such sheet its corners come the wrong way round, and on
        // those whose whole-sheet flag is off it is what prints.
        p.whole = n % 2 == 1 ? 0 : 1;
        // The low corner lies at 1000 mil and the high one between 4000 and 4900, so a is below b
        // for each sheet. For sheet 1, a is 2540000 and b is 4100 mil, or 10414000.
        const int32_t a = 1000 * kMil;
        const int32_t b = (4000 + 100 * (n % 10)) * kMil;
        // Only the x values change places; y1 stays the lower. Among the sheets with a region this
        // takes in 1, 13 and 25, which are odd and so have the whole-sheet flag off too.
        const bool swapped = n % 4 == 1;
        p.x1 = swapped ? b : a;
        p.x2 = swapped ? a : b;
        p.y1 = a;
        p.y2 = b;
    }
    // A sheet with a region leaves a remainder of 1, so it is always among the printed ones.
    p.printed = n % 3 != 0;
    return p;
}

bool WriteSchematicSections(SchematicModel& m, FileObj& s, const SchematicLayout& layout) {
    // The version is compared as a number. Text that atof cannot read gives 0.0 and so counts as
    // the oldest form. Version 11.82 has the port name style but no TrueType style and still a
    // title block; 13.0 has both styles and the title sheet in section 400.
    const double version = std::atof(layout.version.c_str());
    const bool withoutPortStyle = version <= 2.9;
    const bool withoutTrueType = version <= 11.82;
    const bool titleBlock = version < 13.0;
    // Must be a named local: its destructor runs after the return expression below has been
    // evaluated, hence after the objects are written. An unnamed temporary would raise the styles
    // again at once.
    const StyleShift shift(m, withoutPortStyle);
    const bool printSettings = layout.print != SchematicLayout::PrintSettings::Plain;
    bool ok = bench::WriteSectionMarker(s, 100) && WriteSheets(m, s, printSettings) &&
              bench::WriteSectionMarker(s, 200) &&
              WriteTextStyles(m, s, withoutPortStyle, withoutTrueType) &&
              bench::WriteSectionMarker(s, 300) && WriteComponents(m, s) &&
              bench::WriteSectionMarker(s, 400) && WriteDesignSettings(m, s, withoutPortStyle, !titleBlock);
    // Without an attribute manager the marker is left out as well, whereas the sections around it
    // are marked even when their lists are empty.
    if (ok && m.HasAttrMgr()) {
        ok = bench::WriteSectionMarker(s, 450) && m.GetAttrMgr()->Write(&s);
    }
    return ok && bench::WriteSectionMarker(s, 500) &&
           (printSettings ? WritePrintRecord(m, s, layout.print) : WritePrintSettings(s)) &&
           bench::WriteSectionMarker(s, 600) && WriteNets(m, s) &&
           bench::WriteSectionMarker(s, 650) && WriteBusNets(m, s) &&
           bench::WriteSectionMarker(s, 700) && WriteDesignInfo(s) &&
           bench::WriteSectionMarker(s, 800) && WriteObjects(m, s, titleBlock) &&
           bench::WriteSectionMarker(s, 900) && s.BeginRecord(kChangeLoggingRecord) &&
           s.PutByte(ChangeLoggingFlag(m)) && s.EndRecord() && bench::WriteSectionMarker(s, 1000) && WriteGrids(s) &&
           WriteTail(m, s, layout.lastSection);
}

bool WriteSchematicFile(SchematicModel& m, const std::string& path,
                        const SchematicLayout& layout) {
    FileHeader header;
    header.SetFields(layout.fileType, "Selvane", layout.version.c_str(), layout.formatVersion,
                     "12/17/26");
    header.SetGuid(m.GetGuidString().c_str());
    DesignFile file;
    // Compression is settled with the buffers before the file is opened, and the block signature
    // goes in ahead of the header.
    if (!file.SetBuffers(kBlockSize, kBlockSize, layout.compressed) ||
        !file.Open(path.c_str(), FileObj::kWrite) || !file.PutBlockSignature('I', 'I', 2, 4)) {
        return false;
    }
    const bool ok = header.Write(&file) && WriteSchematicSections(m, file, layout);
    // Close comes first so that it runs even when a section has failed; with the operands the
    // other way round the && would skip it. A failed close makes the result false too. A file
    // begun before a failure is left on disk.
    return file.Close() && ok;
}

bool WriteSchematicFile(SchematicModel& m, const std::string& path, bool compressed) {
    // Apart from compression, everything is as SchematicLayout sets it by default.
    SchematicLayout layout;
    layout.compressed = compressed;
    return WriteSchematicFile(m, path, layout);
}

// A schematic design as the same sections, each of its managers' members written by its own
// writer: what a schematic holds after changes made to it in memory.
bool WriteSchematicDesignSections(SchDesign& d, FileObj& s) {
    SheetMgr* sheets = d.GetSheetMgr();
    SchNetMgr* nets = d.GetSchNetMgr();
    // Tested before the first write, so a design without either manager puts no section into the
    // file.
    if (sheets == nullptr || nets == nullptr) {
        return false;
    }
    bool ok = bench::WriteSectionMarker(s, 100) && sheets->Write(&s) &&
              bench::WriteSectionMarker(s, 200);
    StyleMgr& styles = d.GetTextStyles();
    // The body overwrites ok, so the loop has to test it first; otherwise a later style written
    // well would hide an earlier failure. The loops over components, nets and bus nets follow the
    // same rule.
    for (SetObj* style = styles.First(); ok && style != nullptr; style = styles.Next()) {
        ok = style->Write(&s);
    }
    ok = ok && s.WriteEndRecord() && bench::WriteSectionMarker(s, 300);
    for (CmpInst* c = nets->FirstComponent(nullptr); ok && c != nullptr;
         c = nets->NextComponent(nullptr)) {
        ok = c->Write(&s);
    }
    ok = ok && s.WriteEndRecord() && bench::WriteSectionMarker(s, 400) &&
         s.BeginRecord(kDesignSettingsRecord) && s.PutInt32(styles.GetCurrentIndex()) &&
         s.EndRecord() && (d.titleSheet == nullptr || d.titleSheet->Write(&s)) &&
         s.WriteEndRecord();
    if (ok && d.HasAttrMgr()) {
        ok = bench::WriteSectionMarker(s, 450) && d.GetAttrMgr()->Write(&s);
    }
    // The plain record with all sheets marked; it takes nothing from the design.
    ok = ok && bench::WriteSectionMarker(s, 500) && WritePrintSettings(s) &&
         bench::WriteSectionMarker(s, 600);
    for (SetObj* net = nets->First(); ok && net != nullptr; net = nets->Next()) {
        ok = net->Write(&s);
    }
    ok = ok && s.WriteEndRecord() && bench::WriteSectionMarker(s, 650);
    for (BusNet* bus = nets->FirstBusNet(); ok && bus != nullptr; bus = nets->NextBusNet()) {
        SetObj member(bus->GetIndex());
        ok = member.SetName(bus->GetNameString().c_str()) && s.BeginRecord(kBusNetRecord) &&
             s.EndRecord() && member.Write(&s);
    }
    ok = ok && s.WriteEndRecord() && bench::WriteSectionMarker(s, 700) && WriteDesignInfo(s) &&
         bench::WriteSectionMarker(s, 800);
    for (Layer* layer : sheets->GetLayers()) {
        const Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
        // Empty places in the layer list and layers without an index hold nothing to write and are
        // passed over.
        if (index == nullptr) {
            continue;
        }
        auto write = [&](DrawObj* obj) { ok = ok && obj->Write(&s); };
        index->GetTree().ForEachObject(write);
        for (DrawObj* obj : index->GetSideList()) {
            write(obj);
        }
    }
    const bool logging = d.ecoMgr != nullptr && d.ecoMgr->IsLogging();
    // The sections end with the grids at 1000; unlike WriteSchematicSections, this does not go on
    // to WriteTail.
    return ok && s.WriteEndRecord() && bench::WriteSectionMarker(s, 900) &&
           s.BeginRecord(kChangeLoggingRecord) && s.PutByte(logging ? 1 : 0) && s.EndRecord() &&
           bench::WriteSectionMarker(s, 1000) &&
           (d.gridMngr != nullptr ? d.gridMngr->Write(&s) : WriteGrids(s));
}

bool WriteSchematicDesignFile(SchDesign& design, const std::string& path) {
    FileHeader header;
    // The version has to fit the form of the sections: styles under their own indexes, the title
    // sheet in section 400 and no title block among the objects, as WriteSchematicSections writes
    // them from 13.0 on.
    header.SetFields(400, "Selvane", "13.0", 5, "12/17/26");
    header.SetGuid(design.GetGuidString().c_str());
    DesignFile file;
    if (!file.SetBuffers(kBlockSize, kBlockSize, true) || !file.Open(path.c_str(), FileObj::kWrite) ||
        !file.PutBlockSignature('I', 'I', 2, 4)) {
        return false;
    }
    const bool ok = header.Write(&file) && WriteSchematicDesignSections(design, file);
    return file.Close() && ok;
}

}  // namespace schgen
