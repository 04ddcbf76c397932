// The drill table: counting the board's holes, its columns and symbol cells, editing several
// tables at once, record 0x6E and its block of the text design format.
#define ZASSERT_SOURCE "Pcb/DrillSymTbl"
#include "Pcb/drill/DrillSymTbl.h"

#include <algorithm>
#include <memory>
#include <new>

#include "Pcb/docobjects/PcbPlaceTableDlg.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/drill/DrillSym.h"
#include "Pcb/drill/DrlSyMgr.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/docobjects/DocSelection.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvFont.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/AString.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"
#include "gen/GenStr.h"

namespace {

constexpr uint32_t kSizeHeadingInches = 17516;
constexpr uint32_t kSizeHeadingMm = 17517;
constexpr uint32_t kSymbolHeading = 17518;
constexpr uint32_t kCountHeading = 17519;
constexpr uint32_t kPlatedHeading = 17520;
constexpr uint32_t kYes = 2047;
constexpr uint32_t kNo = 2048;
constexpr uint32_t kMixedTitle = 25001;
constexpr uint32_t kUnassignedHole = 5579;
// Keywords of the table's block in the text design format.
constexpr uint32_t kDrillTableKey = 20599;
constexpr uint32_t kUserColumnKey = 20600;
constexpr uint32_t kColumnWidthKey = 20601;
constexpr uint32_t kCellKey = 20602;
constexpr uint32_t kColumnNameKey = 20606;
constexpr uint32_t kUnitsKey = 10314;
constexpr uint32_t kPrecisionKey = 10073;
constexpr uint32_t kInchKey = 10401;
constexpr uint32_t kMmKey = 10409;
constexpr uint32_t kCloseLine = 10566;
constexpr uint32_t kNewLine = 10567;
constexpr uint32_t kClose = 10569;
// A file's texts are read into buffers of this size.
constexpr int32_t kTextBuffer = 4096;
// Column widths the layout takes: below 2000 letters.
constexpr int32_t kMaxWidth = DrawTable::kMaxMinimumWidth - 1;

std::string Resource(uint32_t id) {
    return AString::LoadResString(id);
}

// A quoted text of the text design format, its special characters escaped.
std::string Quoted(const std::string& text) {
    return "\"" + EscapeCString(text.c_str()) + "\"";
}

bool ReadText(FileObj* stream, std::string& out) {
    char buffer[kTextBuffer];
    if (stream->NextStringLength() < 0 || stream->GetString(buffer, sizeof buffer) < 0) {
        return false;
    }
    out = buffer;
    return true;
}

// Whether two tables' user columns count as the same: as many columns, and pairwise by
// position equal names and, for equal names, equal cells as far as both lists go.
bool SameUserColumns(const std::vector<DrillSymTbl::UserColumn>& a,
                     const std::vector<DrillSymTbl::UserColumn>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name) {
            return false;
        }
        const size_t cells = std::min(a[i].cells.size(), b[i].cells.size());
        for (size_t j = 0; j < cells; ++j) {
            if (a[i].cells[j] != b[i].cells[j]) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

DrillSymTbl::DrillSymTbl() : DrawTable("DEFAULT TABLE") {
    tableType = kDrillTable;
}

DrillSymTbl::~DrillSymTbl() = default;

void DrillSymTbl::SetContents(std::vector<HoleLine>& holeLines,
                              std::vector<UserColumn>& userColumns) {
    holeLines_ = std::move(holeLines);
    userColumns_ = std::move(userColumns);
    holeLines.clear();
    userColumns.clear();
}

void DrillSymTbl::CopyUserColumns(std::vector<UserColumn>& out) const {
    ZASSERT(out.empty());
    out.insert(out.end(), userColumns_.begin(), userColumns_.end());
}

// --- rebuilding ---

void DrillSymTbl::CountHole(const DrawObj* object, bool& report) {
    const auto* padVia = dynamic_cast<const PadVia*>(object);
    if (padVia == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const int32_t diameter = padVia->GetHoleDiameter();
    if (diameter == 0) {
        return;
    }
    const uint8_t plated = padVia->GetStylePlated() != 0 ? 1 : 0;
    for (HoleLine& line : holeLines_) {
        if (line.symbol->Matches(diameter, plated)) {
            ++line.count;
            return;
        }
    }
    DrillSymMgr* symbols = CurrentDrillSymMgr();
    const DrillSymbol* symbol = symbols != nullptr ? symbols->FindSymbol(diameter, plated) : nullptr;
    if (symbol == nullptr) {
        if (report) {
            ErrorBox(kButtonsOk, kUnassignedHole, nullptr);
            report = false;
        }
        return;
    }
    // By diameter, and plated before not plated at equal diameters.
    const auto before = std::find_if(holeLines_.begin(), holeLines_.end(), [&](const HoleLine& l) {
        return l.symbol->holeSize > diameter ||
               (l.symbol->holeSize == diameter && l.symbol->plated == 0 && plated == 1);
    });
    holeLines_.insert(before, HoleLine{symbol, 1});
}

void DrillSymTbl::CollectHoleLines() {
    holeLines_.clear();
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr || design->GetDrillSymMgr() == nullptr || design->layerMgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    Layer* multiLayer = design->layerMgr->GetLayer(0);
    Locator* index = multiLayer != nullptr ? multiLayer->GetLocator() : nullptr;
    if (index == nullptr) {
        return;
    }
    bool report = true;
    LocIter it(index);
    for (DrawObj* object = it.StartAll(); object != nullptr; object = it.Next()) {
        const int32_t kind = object->GetKind();
        if (kind == ObjKind::kPad || kind == ObjKind::kVia) {
            CountHole(object, report);
        } else if (kind == ObjKind::kPattern) {
            std::vector<PadVia*> pads;
            GetBoardComponentHooks().GetPatternPads(reinterpret_cast<const Pattern*>(object),
                                                    pads);
            for (const PadVia* pad : pads) {
                if (pad == nullptr) {
                    ZASSERT_FAILED();
                    continue;
                }
                CountHole(pad, report);
            }
        }
    }
}

bool DrillSymTbl::Fill() {
    Clear();
    InsertColumn(Resource(unit == kMillimetres ? kSizeHeadingMm : kSizeHeadingInches).c_str(), -1,
                 false);
    InsertColumn(Resource(kSymbolHeading).c_str(), -1, false);
    InsertColumn(Resource(kCountHeading).c_str(), -1, false);
    InsertColumn(Resource(kPlatedHeading).c_str(), -1, false);
    CollectHoleLines();
    const std::string yes = Resource(kYes);
    const std::string no = Resource(kNo);
    const int32_t lines = static_cast<int32_t>(holeLines_.size());
    for (int32_t i = 0; i < lines; ++i) {
        const DrillSymbol& symbol = *holeLines_[static_cast<size_t>(i)].symbol;
        char size[64] = "";
        if (!UnitsToTextEx(symbol.holeSize, size, sizeof size, unit, false, precision, true)) {
            size[0] = '\0';
        }
        SetCell(kSizeColumn, i, size);
        SetCell(kSymbolColumn, i, symbol.GetNameString().c_str());
        SetCell(kCountColumn, i, std::to_string(holeLines_[static_cast<size_t>(i)].count).c_str());
        SetCell(kPlatedColumn, i, symbol.plated != 0 ? yes.c_str() : no.c_str());
    }
    for (const UserColumn& user : userColumns_) {
        const int32_t column = InsertColumn(user.name.c_str(), -1, false);
        SetColumnFormat(column, std::clamp(user.width, 0, kMaxWidth), -1);
        const int32_t shown = std::min<int32_t>(lines, static_cast<int32_t>(user.cells.size()));
        for (int32_t i = 0; i < shown; ++i) {
            SetCell(column, i, user.cells[static_cast<size_t>(i)].c_str());
        }
    }
    const bool laidOut = Layout();
    SetLayer(layer);
    return laidOut;
}

int32_t DrillSymTbl::StrokeWidth() const {
    MorvelText probe(textStyleIndex < 0 ? 0 : textStyleIndex);
    if (const TextStyle* style = probe.GetTextStyle()) {
        if (const MorvelFont* stroke = style->GetStrokeFont()) {
            return stroke->GetStrokeWidth();
        }
    }
    return 0;
}

void DrillSymTbl::AddCentredText(const std::string& text, const AppRect& box) {
    MorvelText t(textStyleIndex < 0 ? 0 : textStyleIndex);
    t.SetLayer(layer);
    t.SetPlacement(AppPoint(Clamp32((int64_t{box.left} + box.right) / 2),
                            Clamp32((int64_t{box.bottom} + box.top) / 2)),
                   0, 5, 0);
    t.SetRightReading(0);
    t.SetText(text.c_str());
    t.UpdateBounds();
    AddChild(t);
}

void DrillSymTbl::AddSymbolChildren(const TableCell& cell, const DrillSymbol& symbol) {
    const int64_t h = int64_t{cell.box.top} - cell.box.bottom;
    const AppPoint centre(Clamp32((int64_t{cell.box.left} + cell.box.right) / 2),
                          Clamp32((int64_t{cell.box.bottom} + cell.box.top) / 2));
    if (h / 2 < 1) {
        ZASSERT_FAILED();
        return;
    }
    DrillSymbolShape shape;
    if (!DescribeDrillSymbol(symbol.GetIndex(), centre, Clamp32(h / 2), shape)) {
        return;
    }
    if (shape.letter != 0) {
        AddCentredText(std::string(1, shape.letter), cell.box);
        return;
    }
    const int32_t w = StrokeWidth();
    if (shape.circle) {
        std::unique_ptr<MorvelArc> arc(
            MorvelArc::MorvelArcFromArc(centre.x, centre.y, shape.radius, 0, 3600, w));
        if (arc != nullptr) {
            arc->SetLayer(layer);
            AddChild(*arc);
        }
    }
    for (const std::vector<AppPoint>& path : shape.paths) {
        for (size_t i = 1; i < path.size(); ++i) {
            Line segment(w, Line::kPenContinuous);
            segment.SetCoords(path[i - 1].x, path[i - 1].y, path[i].x, path[i].y, w,
                              Line::kPenContinuous);
            segment.SetLayer(layer);
            AddChild(segment);
        }
    }
}

bool DrillSymTbl::HandleCell(TableCell& cell) {
    if (cell.row < 0 || cell.column >= kFixedColumns || cell.column < 0) {
        return false;
    }
    if (!cell.placing) {
        // The symbol column takes its width from its heading, its heights from the others.
        if (cell.column == kSymbolColumn) {
            cell.box = AppRect();
            return true;
        }
        return false;
    }
    if (cell.column != kSymbolColumn) {
        AddCentredText(cell.text, cell.box);
        return true;
    }
    if (cell.row < static_cast<int32_t>(holeLines_.size())) {
        AddSymbolChildren(cell, *holeLines_[static_cast<size_t>(cell.row)].symbol);
    }
    return true;
}

// --- copies and editing ---

DrawObj* DrillSymTbl::Clone() const {
    auto* copy = new (std::nothrow) DrillSymTbl();
    if (copy == nullptr) {
        return nullptr;
    }
    CopyFrom(*copy);
    copy->unit = unit;
    copy->precision = precision;
    copy->columnsDiffer = columnsDiffer;
    copy->holeLines_ = holeLines_;
    copy->userColumns_ = userColumns_;
    return copy;
}

DrillSymTbl* DrillSymTbl::BuildPrototype(MorvelCollection* selection) {
    const std::vector<DrawObj*> objects = SelectedObjects(selection);
    if (objects.empty() || dynamic_cast<const DrillSymTbl*>(objects[0]) == nullptr) {
        return nullptr;
    }
    auto* prototype = static_cast<DrillSymTbl*>(objects[0]->Clone());
    if (prototype == nullptr) {
        return nullptr;
    }
    const std::string mixed = Resource(kMixedTitle);
    bool same = true;
    for (const DrawObj* object : objects) {
        const auto* other = dynamic_cast<const DrillSymTbl*>(object);
        if (other == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        if (other->title != prototype->title) {
            prototype->title = mixed;
        }
        if (other->textStyleIndex != prototype->textStyleIndex) {
            prototype->textStyleIndex = kMixed;
        }
        if (other->lineWidth != prototype->lineWidth) {
            prototype->lineWidth = kMixed;
        }
        if (other->unit != prototype->unit) {
            prototype->unit = kMixed;
        }
        if (other->precision != prototype->precision) {
            prototype->precision = kMixed;
        }
        same = same && SameUserColumns(other->userColumns_, prototype->userColumns_);
    }
    prototype->columnsDiffer = same ? 0 : 1;
    return prototype;
}

DrawObj* DrillSymTbl::EditProperties(bool edit, MorvelCollection* selection, int32_t flag) {
    if (!edit) {
        return nullptr;
    }
    ZASSERT(flag == 0);
    DrillSymTbl* prototype = BuildPrototype(selection);
    if (prototype == nullptr) {
        return nullptr;
    }
    DrillTableSettings settings;
    settings.unit = prototype->unit;
    settings.precision = prototype->precision;
    for (const UserColumn& column : prototype->userColumns_) {
        settings.columns.push_back({column.name, column.cells, column.width});
    }
    PcbPlaceTableDlg dialog(prototype, PlaceTableDlg::kModeProperties,
                            prototype->columnsDiffer == 0, nullptr, &settings);
    if (ADialog::IsConfirmed(dialog.RunModal())) {
        return prototype;
    }
    delete prototype;
    return nullptr;
}

bool DrillSymTbl::ApplyPrototype(const DrawObj* prototype) {
    const auto* p = dynamic_cast<const DrillSymTbl*>(prototype);
    if (p == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The table's own properties, then the columns, then the rebuild with them.
    Clear();
    if (AString(p->title).Differs(AString(Resource(kMixedTitle)))) {
        title = p->title;
    }
    if (p->textStyleIndex != kMixed) {
        textStyleIndex = p->textStyleIndex;
    }
    if (p->lineWidth != kMixed) {
        lineWidth = p->lineWidth;
    }
    if (p->columnsDiffer == 0) {
        const std::string mixedFirst = Resource(kMixedTitle).substr(0, 1);
        for (size_t i = 0; i < p->userColumns_.size(); ++i) {
            const UserColumn& from = p->userColumns_[i];
            if (i >= userColumns_.size()) {
                userColumns_.push_back(from);
                continue;
            }
            UserColumn& own = userColumns_[i];
            if (from.name.substr(0, 1) != mixedFirst) {
                own.name = from.name;
            }
            if (from.width != kMixed) {
                own.width = from.width;
            }
            for (size_t j = 0; j < from.cells.size(); ++j) {
                if (j >= own.cells.size()) {
                    own.cells.push_back(from.cells[j]);
                } else if (from.cells[j] != kUnchangedCell) {
                    own.cells[j] = from.cells[j];
                }
            }
        }
        userColumns_.resize(p->userColumns_.size());
    }
    if (p->unit != kMixed) {
        unit = p->unit;
    }
    if (p->precision != kMixed) {
        precision = p->precision;
    }
    columnsDiffer = 0;
    Fill();
    UpdateBounds();
    SetLayer(layer);
    return true;
}

// --- records ---

bool DrillSymTbl::Read(FileObj* stream) {
    if (stream == nullptr || !stream->AtRecordStart()) {
        ZASSERT_FAILED();
        return false;
    }
    if (stream->GetRecordType() != kRecordType) {
        return false;
    }
    int32_t storedUnit = 0;
    int32_t count = 0;
    if (!stream->GetInt32(&storedUnit) || !stream->GetInt32(&count) || count < 0) {
        return false;
    }
    unit = storedUnit;
    for (int32_t i = 0; i < count; ++i) {
        UserColumn column;
        int32_t cells = 0;
        if (!ReadText(stream, column.name) || !stream->GetInt32(&column.width) ||
            !stream->GetInt32(&cells) || cells < 0) {
            return false;
        }
        for (int32_t j = 0; j < cells; ++j) {
            std::string text;
            if (!ReadText(stream, text)) {
                return false;
            }
            column.cells.push_back(std::move(text));
        }
        userColumns_.push_back(std::move(column));
    }
    if (stream->HasBytesLeft()) {
        int16_t stored = 0;
        if (!stream->GetInt16(&stored)) {
            return false;
        }
        precision = stored;
    }
    return stream->ReadRecord(DrawTable::kRecordType) && DrawTable::Read(stream);
}

bool DrillSymTbl::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    bool ok = stream->BeginRecord(kRecordType) && stream->PutInt32(unit) &&
              stream->PutInt32(static_cast<int32_t>(userColumns_.size()));
    for (const UserColumn& column : userColumns_) {
        ok = ok && stream->PutString(column.name.c_str()) && stream->PutInt32(column.width) &&
             stream->PutInt32(static_cast<int32_t>(column.cells.size()));
        for (const std::string& cell : column.cells) {
            ok = ok && stream->PutString(cell.c_str());
        }
    }
    ok = ok && stream->PutInt16(static_cast<int16_t>(precision)) && stream->EndRecord();
    return ok && DrawTable::Write(stream);
}

bool DrillSymTbl::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!DrawTable::WriteAscii(writer, origin)) {
        return false;
    }
    auto key = [&](uint32_t id) { return WriteAsciiKeyword(writer, id); };
    auto text = [&](const std::string& t) { return writer->WriteText(t.c_str()); };
    auto indent = [&](int32_t by) { return writer->AdjustIndent(by); };
    bool ok = key(kDrillTableKey) && key(kNewLine) && indent(2) && key(kUnitsKey) &&
              key(unit == kInches ? kInchKey : kMmKey) && key(kCloseLine);
    // The reader takes 3 when the precision is absent.
    if (ok && precision != kDefaultPrecision) {
        ok = key(kPrecisionKey) && text(std::to_string(precision)) && key(kCloseLine);
    }
    for (const UserColumn& column : userColumns_) {
        ok = ok && key(kUserColumnKey) && key(kNewLine) && indent(2) && key(kColumnNameKey) &&
             text(" " + Quoted(column.name)) && key(kCloseLine) && key(kColumnWidthKey) &&
             text(" " + std::to_string(column.width)) && key(kCloseLine);
        for (const std::string& cell : column.cells) {
            ok = ok && key(kCellKey) && text(" " + Quoted(cell)) && key(kCloseLine);
        }
        ok = ok && indent(-2) && key(kCloseLine);
    }
    return ok && key(kNewLine) && indent(-2) && key(kClose) && key(kNewLine) && indent(-2) &&
           key(kClose) && key(kNewLine);
}
