// The parts of a text design file that every design writes alike.
#include "cmn/files/TextDesignParts.h"

#include "cmn/attributes/FieldMgr.h"
#include "cmn/attributes/FieldReg.h"
#include "cmn/database/Design.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/database/StyleObj.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextDesignStream.h"
#include "cmn/files/TextFormWriter.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/GridMngr.h"

// Writes the stretches of a text design file that do not depend on the kind of design, and handles
// saving the file as a whole. A save hands the open stream to the caller's function, which sends
// its output through the clause and block helpers, and commits only if that function succeeds.
// Writers chain their steps with && and stop at the first failure, which can leave a block half
// written, so a false result has to reach the save, which then drops the file. The units object
// has to outlive the writing, because it changes the shared configuration and puts it back when
// destroyed.
ScopedTextUnits::ScopedTextUnits() : config_(GetConfigMgr()), saved_(kUnitMil) {
    // With no configuration installed, a private one is made the global one, so code that asks for
    // the display unit finds mil.
    if (config_ == nullptr) {
        own_ = std::make_unique<ConfigMgr>();
        own_->m_nDisplayUnits = kUnitMil;
        SetConfigMgr(own_.get());
        config_ = own_.get();
    }
    // Read again after the branch above, so the destructor has the right unit to put back in both
    // cases.
    saved_ = config_->m_nDisplayUnits;
    // Only a unit the format lacks is replaced: cm becomes mm, and any other becomes mil. Mil,
    // inch and mm stay as they are.
    if (saved_ != kUnitMil && saved_ != kUnitInch && saved_ != kUnitMm) {
        config_->m_nDisplayUnits = saved_ == kUnitCm ? kUnitMm : kUnitMil;
    }
}

ScopedTextUnits::~ScopedTextUnits() {
    // The unit is put back while the configuration still exists; a private one is then uninstalled
    // before the own_ member frees it, so the global pointer does not dangle.
    config_->m_nDisplayUnits = saved_;
    if (own_ != nullptr) {
        SetConfigMgr(nullptr);
    }
}

// Reads the unit in force at the time of the call. The constructor leaves just mil, inch or mm, so
// the default case stands for mil.
const char* ScopedTextUnits::FileUnitWord() const {
    switch (config_->m_nDisplayUnits) {
        case kUnitInch:
            return "IN";
        case kUnitMm:
            return "MM";
        default:
            return "MIL";
    }
}

bool SaveTextDesignFile(const std::string& path,
                        const std::function<bool(ReportWriter*, const std::string&)>& write,
                        int64_t* bytes) {
    TextDesignStream stream;
    if (!stream.OpenFile(path)) {
        return false;
    }
    // The function gets the base name, not the full path. If it fails, the temporary file is
    // dropped and whatever stood at the path stays.
    if (!write(&stream, TextFileBaseName(path))) {
        stream.Abandon();
        return false;
    }
    const int64_t total = stream.BytesWritten();
    if (!stream.Commit()) {
        return false;
    }
    // Set only after a successful commit; on failure the caller's variable keeps its old value.
    if (bytes != nullptr) {
        *bytes = total;
    }
    return true;
}

// Both kinds of slash count as separators, so "a/b\c.txt" gives "c.txt". A path that ends in a
// slash gives an empty name.
std::string TextFileBaseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteTextFileHeader(Design& design, ReportWriter* writer, const std::string& name,
                         const char* unitWord) {
    // An empty GUID leaves its clause out and does not fail the header. The unit word must be a
    // known keyword, or the header fails at that clause.
    const std::string guid = design.GetGuidString();
    return WriteTextKeyword(writer, "OMBRIX_ASCII") &&
           writer->WriteText((" " + TextQuoted(name) + "\n").c_str()) &&
           BeginTextBlock(writer, "(ASCIIHEADER", "") &&
           WriteTextClause(writer, "(ASCIIVERSION", std::string("3 0")) &&
           WriteTextWordClause(writer, "(FILEUNITS", unitWord) &&
           (guid.empty() || WriteTextStringClause(writer, "(GUIDSTRING", guid)) &&
           writer->WriteText("\n") && EndTextBlock(writer);
}

namespace {

bool WriteFieldDefinition(ReportWriter* writer, const std::string& name, const std::string& value) {
    return WriteTextKeyword(writer, "(FIELDDEF") &&
           writer->WriteText((TextQuoted(name) + " " + TextQuoted(value) + ")\n").c_str());
}

}  // namespace

bool WriteTextDesignInfo(Design& design, ReportWriter* writer) {
    if (!BeginTextBlock(writer, "(DESIGNINFO", "")) {
        return false;
    }
    // Without a field manager the block is still written, just empty.
    if (const FieldMgr* fields = design.fieldMgr) {
        const FieldTable& table = fields->GetFieldTable();
        for (int32_t set = 0; set < fields->SetCount(); ++set) {
            if (!BeginTextBlock(writer, "(FIELDSET", TextQuoted(fields->GetFieldSets().GetSetName(set)))) {
                return false;
            }
            // The manager's set count may exceed what the table holds for either sort of field, so
            // each is checked before its values are fetched. A set without values still gets its
            // block.
            if (set < table.SetCount()) {
                for (const auto& [kind, value] : table.GetKindValues(set)) {
                    const std::string name = GetFieldKindName(kind);
                    // A field kind with an empty value or no name is skipped, whereas the user
                    // fields below are written even when their value is empty.
                    if (!value.empty() && !name.empty() && !WriteFieldDefinition(writer, name, value)) {
                        return false;
                    }
                }
            }
            if (set < table.UserSetCount()) {
                for (const auto& [name, value] : table.GetUserValues(set)) {
                    if (!WriteFieldDefinition(writer, name, value)) {
                        return false;
                    }
                }
            }
            if (!EndTextBlock(writer)) {
                return false;
            }
        }
    }
    return EndTextBlock(writer);
}

bool WriteTextGridDefinitions(Design& design, ReportWriter* writer) {
    if (!BeginTextBlock(writer, "(GRIDDFNS", "")) {
        return false;
    }
    // May be null; the tests below then skip both the origin and the grids, leaving an empty
    // block.
    const GridMngr* grids = design.gridMngr;
    // The relative origin goes first, as the reader takes it; the default is left out.
    if (grids != nullptr && !(grids->GetRelativeOrigin() == AppPoint())) {
        if (!writer->WriteText("(RELORIGIN ") || !grids->GetRelativeOrigin().Report(writer, nullptr) ||
            !writer->WriteText(")\n")) {
            return false;
        }
    }
    for (int32_t i = 0; grids != nullptr && i < grids->GetGridCount(); ++i) {
        const GridMngr::Grid* grid = grids->GetGrid(i);
        // An empty slot is passed over without failing the write.
        if (grid == nullptr) {
            continue;
        }
        if (!WriteTextStringClause(writer, "(GRID", GridMngr::FormatGridString(*grid, true)) ||
            !writer->WriteText("\n")) {
            return false;
        }
    }
    return EndTextBlock(writer);
}

// Gathers the values first, then writes them as clauses on a single line. Without a manager the
// two current grids are written as empty quoted strings, which still count as values, the flags
// are FALSE and both via clauses are left out.
bool WriteTextGridState(const GridMngr* grids, ReportWriter* writer, bool withViaGrid) {
    std::string absolute;
    std::string relative;
    std::string via;
    const char* viaVisibility = nullptr;
    if (grids != nullptr) {
        grids->GetAbsoluteGridText(absolute);
        grids->GetRelativeGridText(relative);
        // The via grid may not resolve to a grid; via then stays empty and its clause is omitted.
        const GridMngr::Grid* grid = withViaGrid ? grids->GetGrid(grids->GetViaGrid()) : nullptr;
        if (grid != nullptr) {
            GridMngr::FormatGrid(*grid, via, false);
        }
        static const char* const kVisibility[3] = {"SHOW", "SHOW_AT_PLOWING", "HIDE"};
        const int32_t option = grids->GetGridOption();
        // The option indexes the table, so it is range-checked first: 1 gives SHOW_AT_PLOWING,
        // while 3 or -1 gives null and the clause is left out.
        viaVisibility = withViaGrid && option >= 0 && option < 3 ? kVisibility[option] : nullptr;
    }
    return WriteTextKeyword(writer, "(GRIDSTATE") &&
           WriteTextStringClause(writer, "(CURRENTABSGRID", absolute) &&
           WriteTextStringClause(writer, "(CURRENTRELGRID", relative) &&
           (via.empty() || WriteTextStringClause(writer, "(CURRENTVIAGRID", via)) &&
           WriteTextBoolClause(writer, "(ISABSOLUTEGRID",
                               grids != nullptr && grids->IsAbsoluteMode()) &&
           WriteTextBoolClause(writer, "(ISDOTTEDGRID", grids != nullptr && grids->IsDotted()) &&
           WriteTextBoolClause(writer, "(ISVISIBLEGRID", grids != nullptr && grids->IsVisible()) &&
           WriteTextBoolClause(writer, "(ISPROMPTFORREL",
                               grids != nullptr && grids->IsPromptForOrigin()) &&
           (viaVisibility == nullptr ||
            WriteTextWordClause(writer, "(VIAGRIDVISIBILITY", viaVisibility)) &&
           writer->WriteText(")\n");
}

bool WriteTextCurrentStyle(StyleMgr& styles, const char* opener, ReportWriter* writer) {
    // The index is tested before the style is fetched, so a negative one counts as no current
    // style. That answers true, since having nothing to write is no failure.
    StyleObj* current = styles.GetCurrentIndex() >= 0 ? styles.GetCurrent() : nullptr;
    if (current == nullptr) {
        return true;
    }
    return WriteTextStringClause(writer, opener, current->GetNameString()) &&
           writer->WriteText("\n");
}
