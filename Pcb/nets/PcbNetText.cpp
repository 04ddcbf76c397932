// The board net's text design form.
#include <cstdio>
#include <string>

#include "Pcb/nets/PcbNet.h"
#include "cmn/docobjects/DocAsciiText.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "gen/Assert.h"

namespace {

// Both the name and the value of the clause are keywords. The chain stops at the first write that
// fails.
bool WriteClause(ReportWriter* writer, uint32_t keyword, uint32_t value) {
    return WriteAsciiKeyword(writer, keyword) && WriteAsciiKeyword(writer, value) &&
           writer->WriteText(") ");
}

bool WriteColourClause(ReportWriter* writer, uint32_t keyword, plat::Colour colour) {
    // The colour is plain hexadecimal without leading zeros: 255 gives "ff". Eight digits at most,
    // the quotes, the closing bracket, the space and the terminator take 13 of the 16 bytes.
    char text[16];
    std::snprintf(text, sizeof text, "\"%x\") ", static_cast<unsigned>(colour));
    return WriteAsciiKeyword(writer, keyword) && writer->WriteText(text);
}

}  // namespace

bool PcbNet::WriteAscii(ReportWriter* writer) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string name = GetNameText() != nullptr ? GetNameText() : "";
    if (!WriteAsciiKeyword(writer, kw::kNet) ||
        !writer->WriteText((QuotedText(name) + " ").c_str())) {
        return false;
    }
    // Each display bit stands on its own, so that a shown net keeps its marked state.
    if ((displayFlags & kConnectionsShown) == 0 &&
        !WriteClause(writer, kw::kIsVisible, kw::kFalse)) {
        return false;
    }
    if ((displayFlags & kConnectionsMarked) != 0 &&
        !WriteClause(writer, kw::kIsVisibleOnDrag, kw::kTrue)) {
        return false;
    }
    // The plane colour has a meaning only for a net that holds planes.
    if (planeCount > 0 && !WriteColourClause(writer, kw::kPlaneColor, planeColour)) {
        return false;
    }
    if (HasNetColor() && !WriteColourClause(writer, kw::kNetColor, ownColour)) {
        return false;
    }
    // The netlist is indented by two, and the indent is taken back before the net's bracket
    // closes. An earlier failure leaves the clause open.
    return writer->WriteText("\n") && writer->AdjustIndent(2) && WriteNetlist(writer, false) &&
           writer->AdjustIndent(-2) && writer->WriteText(")\n");
}
