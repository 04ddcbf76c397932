// The library component's text design form.
#define ZASSERT_SOURCE "etc/Cmponent"
#include <string>

#include "cmn/attributes/AttrMgr.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextFormWriter.h"
#include "etc/CmpPin.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"

namespace {

// Writes a component as nested parenthesised blocks in a fixed order: header, pins, attached
// symbols, pattern with its pad map, then attributes. The longer WriteAscii does the work, and the
// shorter one passes the component's own name as the original name. Each write is tested, and the
// first failure returns false with the text written so far left in the writer and its blocks still
// open. Type and view codes index the word tables, so the order of the words must follow the
// codes.
constexpr const char* kTypeWords[] = {"NORMAL", "POWER", "SHEETCONNECTOR", "MODULE", "LINK"};
// Indexed by pinType: 4 gives BIDIRECTIONAL and 10 gives POWER. The table must reach as far as
// CmpPin::kMaxPinType.
constexpr const char* kPinTypeWords[] = {"UNKNOWN", "PASSIVE",  "INPUT",    "OUTPUT",
                                         "BIDIRECTIONAL", "OPENH", "OPENL", "PASSIVEH",
                                         "PASSIVEL", "THREESTATE", "POWER"};
// Runs in the same order as the three flags in the tables array of WriteAscii.
constexpr const char* kAltWords[] = {"NORMAL", "IEEE", "DEMORGAN"};

// The caller makes sure that the designator is not null. A missing pin name is allowed and simply
// drops its clause.
bool WritePin(ReportWriter* writer, const CmpPin& pin) {
    const char* name = pin.GetPinName();
    // A type out of range is written as UNKNOWN, which keeps the index inside the table.
    const int32_t type = pin.pinType >= 0 && pin.pinType <= CmpPin::kMaxPinType ? pin.pinType : 0;
    return WriteTextKeyword(writer, "(COMPPIN") &&
           writer->WriteText((TextQuoted(pin.GetDesignator()) + " ").c_str()) &&
           (name == nullptr || WriteTextStringClause(writer, "(PINNAME", name)) &&
           WriteTextClause(writer, "(PARTNUM", pin.partNumber) &&
           WriteTextClause(writer, "(SYMPINNUM", pin.symbolPinNumber) &&
           WriteTextClause(writer, "(GATEEQ", pin.gateEquivalence) &&
           WriteTextClause(writer, "(PINEQ", pin.pinEquivalence) &&
           WriteTextWordClause(writer, "(PINTYPE", kPinTypeWords[type]) && writer->WriteText(")\n");
}

}  // namespace

bool Cmponent::WriteAscii(ReportWriter* writer) {
    // The board keeps one component under each original name: both names are its own.
    return WriteAscii(writer, GetNameString());
}

bool Cmponent::WriteAscii(ReportWriter* writer, const std::string& originalName) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string name = GetNameString();
    char prefixText[kPrefixSize + 1] = {};
    GetRefDesPrefix(prefixText, sizeof prefixText);
    bool normal = false;
    bool ieee = false;
    bool demorgan = false;
    // When no view is set this turns the normal view on first, so writing can change the
    // component.
    GetPartTextFlags(normal, ieee, demorgan);
    const int32_t type = componentType >= 0 && componentType <= 4 ? componentType : 0;
    // The chain runs left to right, so the order of the tests is the order of the text.
    // SOURCELIBRARY is left out when there is no library name. The ALTS group is closed by its
    // literal parenthesis, while the blocks need EndTextBlock.
    if (!BeginTextBlock(writer, "(COMPDEF", TextQuoted(name)) ||
        !WriteTextStringClause(writer, "(ORIGINALNAME", originalName) || !writer->WriteText("\n") ||
        !BeginTextBlock(writer, "(COMPHEADER", "") ||
        (!libraryName.empty() && !WriteTextStringClause(writer, "(SOURCELIBRARY", libraryName)) ||
        !WriteTextWordClause(writer, "(COMPTYPE", kTypeWords[type]) ||
        !WriteTextClause(writer, "(NUMPINS", GetPinCount()) ||
        !WriteTextClause(writer, "(NUMPARTS", partCount) ||
        !WriteTextWordClause(writer, "(COMPOSITION", homogeneous ? "HOMOGENEOUS" : "HETEROGENEOUS") ||
        !writer->WriteText("\n") || !WriteTextKeyword(writer, "(ALTS") ||
        !WriteTextBoolClause(writer, "(IEEEALT", ieee) ||
        !WriteTextBoolClause(writer, "(DEMORGANALT", demorgan) || !writer->WriteText(") ") ||
        !WriteTextStringClause(writer, "(REFDESPREFIX", prefixText) ||
        !WriteTextWordClause(writer, "(NUMTYPE", alphanumeric ? "ALPHABETIC" : "NUMERIC") ||
        !writer->WriteText("\n") || !EndTextBlock(writer)) {
        return false;
    }
    for (int32_t i = 0; i < GetPinCount(); ++i) {
        const CmpPin* pin = GetPin(i);
        // A pin without a designator fails the export, since the pad map refers to pins by
        // designator.
        if (pin == nullptr || pin->GetDesignator() == nullptr || !WritePin(writer, *pin)) {
            return false;
        }
    }
    const bool tables[3] = {normal, ieee, demorgan};
    // Parts count from 1 and tables from 0. Two parts with the normal and IEEE views give part 1
    // NORMAL, part 1 IEEE, part 2 NORMAL, part 2 IEEE.
    for (int32_t part = 1; part <= partCount; ++part) {
        for (int32_t table = 0; table < 3; ++table) {
            char symbol[kMaxLongName + 1] = {};
            // A part without a name in a view is skipped and is no error.
            if (!tables[table] || GetPartText(part, table, symbol, sizeof symbol) <= 0) {
                continue;
            }
            if (!WriteTextKeyword(writer, "(ATTACHEDSYMBOL") ||
                !WriteTextClause(writer, "(PARTNUM", part) ||
                !WriteTextWordClause(writer, "(ALTTYPE", kAltWords[table]) ||
                !WriteTextStringClause(writer, "(SYMBOLNAME", symbol) || !writer->WriteText(")\n")) {
                return false;
            }
        }
    }
    const std::string patternName = GetAttachedPatternNameString();
    if (!patternName.empty()) {
        // The number is fixed at 1 because a component holds at most one pattern. NUMPADS counts
        // all pads, also those left out below: four pads with one unconnected give NUMPADS 4 and
        // three rows.
        if (!BeginTextBlock(writer, "(ATTACHEDPATTERN", "") ||
            !WriteTextClause(writer, "(PATTERNNUM", 1) ||
            !WriteTextStringClause(writer, "(PATTERNNAME", patternName) ||
            !WriteTextClause(writer, "(NUMPADS", GetPadCount()) || !writer->WriteText("\n") ||
            !BeginTextBlock(writer, "(PADPINMAP", "")) {
            return false;
        }
        for (int32_t pad = 0; pad < GetPadCount(); ++pad) {
            const CmpPin* pin = GetPin(GetPinOfPad(pad));
            // A pad without a pin is what the reader makes of a pad the map leaves out.
            if (pin == nullptr || pin->GetDesignator() == nullptr) {
                continue;
            }
            // Pad indices start at 0 but pad numbers at 1, so index 0 is written as PADNUM 1.
            if (!WriteTextClause(writer, "(PADNUM", pad + 1) ||
                !WriteTextStringClause(writer, "(COMPPINREF", pin->GetDesignator()) ||
                !writer->WriteText("\n")) {
                return false;
            }
        }
        // The first closes PADPINMAP, the second ATTACHEDPATTERN.
        if (!EndTextBlock(writer) || !EndTextBlock(writer)) {
            return false;
        }
    }
    // A component without an attribute list is complete too; the last EndTextBlock closes COMPDEF.
    return (attrs == nullptr || attrs->WriteAscii(writer, nullptr)) && EndTextBlock(writer);
}
