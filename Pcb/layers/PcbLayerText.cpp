// The board layer's text design form.
#include <string>

#include "Pcb/layers/PcbLayer.h"
#include "cmn/database/Design.h"
#include "cmn/database/SetMgr.h"
#include "cmn/database/SetObj.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextFormWriter.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"

namespace {

// Writes one board layer as a text block: its number, type and bias words, the net name of a
// plane, six clearances, then its title sheet and drill symbol reference. Clauses go out in a
// fixed order and the first failed write ends the method with false, by which time part of the
// block may be written.
constexpr const char* kTypeWords[] = {"SIGNAL", "PLANE", "NONSIGNAL"};
constexpr const char* kBiasWords[] = {"AUTOBIAS", "HORIZBIAS", "VERTBIAS"};
// Paired by position with kClearanceIds, so both tables must keep the same order and length of
// six.
constexpr const char* kClearanceOpeners[6] = {
    "(PADTOPADCLEARANCE", "(PADTOLINECLEARANCE", "(LINETOLINECLEARANCE",
    "(VIATOPADCLEARANCE", "(VIATOLINECLEARANCE", "(VIATOVIACLEARANCE"};

// An index outside 1 to 0x7FFF, or one with no net, gives an empty string, which makes the caller
// leave out the net clause.
std::string NetName(int32_t index) {
    Design* design = CurrentDesign;
    if (design == nullptr || design->netMgr == nullptr || index <= 0 || index > 0x7FFF) {
        return std::string();
    }
    const SetObj* net = design->netMgr->GetByIndex(static_cast<uint16_t>(index));
    return net != nullptr ? net->GetNameString() : std::string();
}

}  // namespace

// The type indexes kTypeWords, so it is checked before anything is written.
bool PcbLayer::WriteAscii(ReportWriter* writer) const {
    if (writer == nullptr || type_ < kSignal || type_ > kNonSignal) {
        return false;
    }
    // An out-of-range bias doesn't fail the write: a stored 7 becomes 0 and is written as
    // AUTOBIAS.
    const int32_t bias = bias_ >= 0 && bias_ <= 2 ? bias_ : 0;
    if (!BeginTextBlock(writer, "(LAYERDEF", TextQuoted(name_)) ||
        !WriteTextClause(writer, "(LAYERNUM", GetNumber()) ||
        !WriteTextWordClause(writer, "(LAYERTYPE", kTypeWords[type_]) ||
        !WriteTextWordClause(writer, "(LAYERBIAS", kBiasWords[bias])) {
        return false;
    }
    // A plane without a net names none; the net stands in the netlist before the design.
    const std::string plane = IsPlane() ? NetName(planeNet_) : std::string();
    if (!plane.empty() && !WriteTextStringClause(writer, "(NETNAMEREF", plane)) {
        return false;
    }
    for (int32_t i = 0; i < 6; ++i) {
        if (!WriteTextMeasureClause(writer, kClearanceOpeners[i], GetRuleValue(kClearanceIds[i]))) {
            return false;
        }
    }
    if (!writer->WriteText("\n")) {
        return false;
    }
    if (GetTitleSheet() != nullptr && !GetTitleSheet()->WriteAscii(writer)) {
        return false;
    }
    if (!drillSymConfig_.empty() &&
        (!WriteTextStringClause(writer, "(DRILLSYMDISPLAYCONFIGREF", drillSymConfig_) ||
         !writer->WriteText("\n"))) {
        return false;
    }
    return EndTextBlock(writer);
}
