// The text design file: header, library, netlist and board, in the file's order.
#include "Pcb/ascii/TextDesignWriter.h"

#include <map>
#include <memory>
#include <vector>

#include "Pcb/ascii/TextBoardWriter.h"
#include "cmn/files/TextVariantWriter.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/BoardDisplayHooks.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextDesignParts.h"
#include "cmn/files/TextFormWriter.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/TxtStyle.h"
#include "etc/Cmponent.h"
#include "gen/GenFile.h"

namespace {

// Writes a board design as nested text blocks through one ReportWriter, and the first write that
// fails ends the whole chain with false. WriteTextDesign collects the placed patterns once and
// hands the same list to the library, which draws one definition per name from it, and to the
// netlist, which draws the component instances from it. SaveTextDesign wraps WriteTextDesign in a
// callback for SaveTextDesignFile, which deals with the file on disk. TextTwinPath stands apart
// and works on the path string alone.
bool WriteStyles(StyleMgr& styles, ReportWriter* writer) {
    // By index, not through the set's cursor, which the objects' writers may move.
    for (int32_t i = styles.AllowsIndexZero() ? 0 : 1; i <= 0xFFFF && i < styles.GetCount(); ++i) {
        // The loop's bound of 0xFFFF keeps this cast from wrapping round to a low index.
        StyleObj* style = dynamic_cast<StyleObj*>(styles.GetByIndex(static_cast<uint16_t>(i)));
        if (style == nullptr) {
            continue;
        }
        // A style that is neither a text style nor a pad or via style writes nothing and counts as
        // a success.
        bool ok = true;
        if (auto* text = dynamic_cast<TextStyle*>(style)) {
            ok = text->WriteTextForm(writer, nullptr);
        } else if (auto* padVia = dynamic_cast<PadViaStyle*>(style)) {
            ok = padVia->WriteAscii(writer);
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

// One definition per pattern name, from the first pattern placed under it.
std::vector<Pattern*> DefinitionPatterns(const std::vector<Pattern*>& placed) {
    // The map only remembers which names were seen. The vector keeps the order of placement, which
    // the map, sorted by name, would lose.
    std::map<std::string, Pattern*> byName;
    std::vector<Pattern*> firsts;
    for (Pattern* pattern : placed) {
        // An emplace under a known name changes nothing and answers false, so placements named B,
        // A, B give the definitions B, A.
        if (byName.emplace(pattern->GetDefinitionName(), pattern).second) {
            firsts.push_back(pattern);
        }
    }
    return firsts;
}

bool WriteLibrary(PcbDesign& design, const std::string& name, const std::vector<Pattern*>& placed,
                  ReportWriter* writer) {
    PcbNetMgr* nets = design.GetPcbNetMgr();
    // The operators stop at the first failure, so the block's opening comes first, then the text,
    // pad and via styles in that order.
    if (!BeginTextBlock(writer, "(LIBRARY", TextQuoted(name)) ||
        !WriteStyles(design.GetTextStyles(), writer) || !WriteStyles(design.GetPadStyles(), writer) ||
        !WriteStyles(design.GetViaStyles(), writer)) {
        return false;
    }
    for (Pattern* pattern : DefinitionPatterns(placed)) {
        if (!pattern->WriteDefinitionAscii(writer)) {
            return false;
        }
    }
    // Slots count from 1 and may be empty. Without a net manager the loop does not run, and the
    // library block is still closed below.
    for (int32_t slot = 1; nets != nullptr && slot < nets->GetLibComponentSlotCount(); ++slot) {
        Cmponent* component = nets->GetLibComponent(slot);
        if (component != nullptr && !component->WriteAscii(writer)) {
            return false;
        }
    }
    return EndTextBlock(writer);
}

bool WriteComponentInstance(Pattern& pattern, ReportWriter* writer) {
    const Cmponent* component = pattern.GetComponent();
    const std::optional<std::string> refDes = pattern.GetRefDes();
    // The reader places a pattern only under an instance of a defined component.
    if (component == nullptr || !refDes || refDes->empty()) {
        // Leaving the pattern out is a success, since false would abandon the whole file.
        return true;
    }
    // A missing value and an empty one are treated alike: the COMPVALUE clause is left out for
    // both.
    const std::string value = pattern.GetValueAttr().value_or(std::string());
    return WriteTextKeyword(writer, "(COMPINST") &&
           writer->WriteText((TextQuoted(*refDes) + " ").c_str()) &&
           WriteTextStringClause(writer, "(COMPREF", component->GetNameString()) &&
           WriteTextStringClause(writer, "(ORIGINALNAME", component->GetNameString()) &&
           (value.empty() || WriteTextStringClause(writer, "(COMPVALUE", value)) &&
           WriteTextStringClause(writer, "(PATTERNNAME", pattern.GetPatternNameString()) &&
           writer->WriteText(")\n");
}

bool WriteNetlist(PcbDesign& design, const std::string& name, const std::vector<Pattern*>& placed,
                  ReportWriter* writer) {
    if (!BeginTextBlock(writer, "(NETLIST", TextQuoted(name))) {
        return false;
    }
    AttrMgr* globals = design.GetAttrMgr();
    // The block is opened only when there is at least one global attribute, so an empty
    // GLOBALATTRS never appears.
    if (globals != nullptr && globals->GetCount() > 0 &&
        (!BeginTextBlock(writer, "(GLOBALATTRS", "") || !globals->WriteAscii(writer, nullptr) ||
         !EndTextBlock(writer))) {
        return false;
    }
    for (Pattern* pattern : placed) {
        if (!WriteComponentInstance(*pattern, writer)) {
            return false;
        }
    }
    if (NetMgr* nets = design.netMgr) {
        // Index 0 is visited only when the manager allows it. Slots that hold no PcbNet are
        // skipped.
        for (int32_t i = nets->AllowsIndexZero() ? 0 : 1; i < nets->GetCount(); ++i) {
            auto* net = dynamic_cast<PcbNet*>(nets->GetByIndex(static_cast<uint16_t>(i)));
            if (net != nullptr && !net->WriteAscii(writer)) {
                return false;
            }
        }
    }
    if (NetClassMgr* classes = design.netClassMgr) {
        for (int32_t i = classes->AllowsIndexZero() ? 0 : 1; i < classes->GetCount(); ++i) {
            auto* c = dynamic_cast<NetClass*>(classes->GetByIndex(static_cast<uint16_t>(i)));
            if (c != nullptr && !c->WriteAscii(writer)) {
                return false;
            }
        }
        // The rules between classes come from the manager in one call, after the loop has written
        // each class.
        if (!classes->WriteClassToClassAscii(writer)) {
            return false;
        }
    }
    // The variants belong inside the netlist block, so they are written before it is closed.
    return WriteTextVariants(design, writer) && EndTextBlock(writer);
}

}  // namespace

bool WriteTextDesign(PcbDesign& design, ReportWriter* writer, const std::string& fileName) {
    // Both scopes last until the function returns, early returns included. The units must be set
    // up before the header, which takes its unit word from them.
    ScopedTextUnits units;
    ScopedTextNetNames<BoardDisplayHooks> netNames;
    // Tested before the first write, so a refusal here puts nothing into the writer.
    if (writer == nullptr || design.GetPcbLayerMgr() == nullptr) {
        return false;
    }
    const std::string name = !fileName.empty() ? fileName : TextFileBaseName(design.GetPathString());
    const std::vector<Pattern*> placed = CollectPlacedPatterns(design);
    return WriteTextFileHeader(design, writer, name, units.FileUnitWord()) &&
           WriteLibrary(design, name, placed, writer) && WriteNetlist(design, name, placed, writer) &&
           WriteBoardDesign(design, writer, name);
}

bool SaveTextDesign(PcbDesign& design, const std::string& path, int64_t* bytes) {
    // The callback holds the design by reference, which is enough because it is passed straight to
    // the call below. The name it receives becomes the name the file gives itself.
    const auto write = [&](ReportWriter* writer, const std::string& name) {
        return WriteTextDesign(design, writer, name);
    };
    return SaveTextDesignFile(path, write, bytes);
}

std::string TextTwinPath(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder, not to an extension: "a.b/board" becomes
    // "a.b/board.txt".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path + ".txt";
    }
    // Only the last extension goes: "main.rev2.pcb" becomes "main.rev2.txt".
    return path.substr(0, dot) + ".txt";
}
