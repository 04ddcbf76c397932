// Highlighting through the add-on interface: the object a record names takes a highlight
// colour (or loses it) through the highlight tool, which is told no cross-probing topic, and
// the refreshed record is the answer. Every function marks the design changed first.
#define ZASSERT_SOURCE "cmn/CmnKyxTobj"
#include "cmn/addon/CmnKyxTopicObj.h"

#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxParameters.h"
#include "cmn/addon/KyxRecords.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/docobjects/Detail.h"
#include "cmn/docobjects/DrawTable.h"
#include "cmn/drawobjects/DrawMetaFile.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/drawobjects/VPointObj.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/MorvText.h"
#include "cmn/view/HighlightTool.h"

namespace {

// The highest highlight colour index; 0 is none.
constexpr int32_t kHighestColour = 20;

// The objects each pair of functions takes: the one kind its record describes.
bool IsArc(const DrawObj* o) { return dynamic_cast<const MorvelArc*>(o) != nullptr; }
bool IsLine(const DrawObj* o) { return dynamic_cast<const Line*>(o) != nullptr; }
// Text, attributes and fields all pass the cast to MorvelText, so the kind is what tells the three
// apart. The object is dereferenced for it, so the caller must have ruled out null.
bool IsText(const DrawObj* o) { return o->GetKind() == ObjKind::kText && dynamic_cast<const MorvelText*>(o); }
bool IsAttribute(const DrawObj* o) { return o->GetKind() == ObjKind::kAttr && dynamic_cast<const MorvelText*>(o); }
bool IsField(const DrawObj* o) { return o->GetKind() == ObjKind::kField && dynamic_cast<const MorvelText*>(o); }
bool IsPoint(const DrawObj* o) { return dynamic_cast<const VPointObj*>(o) != nullptr; }
bool IsTable(const DrawObj* o) { return dynamic_cast<const DrawTable*>(o) != nullptr; }
bool IsMetafile(const DrawObj* o) { return dynamic_cast<const DrawMetaFile*>(o) != nullptr; }
// Needs both the kind and the class to match; like the other tests that ask for the kind, it must
// not be given null.
bool IsDetail(const DrawObj* o) {
    return o->GetKind() == ObjKind::kDetail && dynamic_cast<const Detail*>(o) != nullptr;
}

}  // namespace

// Does nothing without a current design. Callers run it before they read their arguments, so a
// request that is then turned down has marked the design as well.
void CmnKyxTopicObj::MarkDesignChanged() {
    if (Design* design = CurrentDesign) {
        design->SetModifiedFlag(true);
        design->MarkChanged();
    }
}

// Writes the colour only when it answers kDone; on a missing or out-of-range value the caller's
// variable keeps what it held.
int32_t CmnKyxTopicObj::ReadHighlightColour(const ParameterBlock& arguments, uint8_t* colour) {
    int32_t value = 0;
    if (KyxReadInt(arguments, Kyx::kHighlightColour, &value) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    // The range is tested on the full integer, before the cast to eight bits: 256 would otherwise
    // wrap to 0 and pass for no colour. 0 and 20 are accepted, -1 and 21 are not.
    if (value < 0 || value > kHighestColour) {
        return Kyx::kBadHighlightColour;
    }
    *colour = static_cast<uint8_t>(value);
    return Kyx::kDone;
}

// Shared body of the highlight and unhighlight functions for drawing objects. The object id comes
// from the caller's record, the object must pass accepts, and the colour is read last, so a bad id
// is reported ahead of a bad colour. The tool is called only when all of these checks have passed,
// and filler then rewrites the same record for the answer.
int32_t CmnKyxTopicObj::HighlightRecordObject(const ParameterBlock& arguments,
                                              ParameterBlock& answer,
                                              const KyxRecordLayout& layout, ObjectFiller filler,
                                              bool (*accepts)(const DrawObj*), bool readColour,
                                              int32_t wrongKind, HighlightTopicObj* partner) {
    MarkDesignChanged();
    // The buffer has to be created from the layout first: KyxReadRecord fills it, and the object
    // id is then looked up in it by field name.
    std::vector<uint8_t> record = KyxNewRecord(layout);
    if (KyxReadRecord(arguments, layout.parameterId, record) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    DrawObj* object = FindObjectById(0, KyxGetInt(record, layout, "object id"));
    if (object == nullptr) {
        return Kyx::kNotFound;
    }
    // A record of one kind is never filled from an object of another.
    if (!accepts(object)) {
        return wrongKind;
    }
    uint8_t colour = 0;
    // When unhighlighting, the colour stays 0, which is no highlight, and a colour parameter is
    // neither needed nor looked at.
    if (readColour) {
        if (const int32_t code = ReadHighlightColour(arguments, &colour); code != Kyx::kDone) {
            return code;
        }
    }
    if (!HighlightTool().HighlightObject(object, colour, partner)) {
        return Kyx::kHighlightRefused;
    }
    // Runs after the highlight so that the record describes the object as it is now. The record
    // joins the answer only on kDone; any other code goes back without one.
    const int32_t code = (this->*filler)(object, record);
    if (code == Kyx::kDone) {
        KyxAddRecord(answer, layout.parameterId, record);
    }
    return code;
}

// Defines both functions for one kind; they differ only in the flag that says whether a colour is
// read. An object of the wrong kind answers kNotFound, just as an unknown id does. The partner
// argument is left to its default.
#define KYX_HIGHLIGHT_PAIR(Kind, RecordName, Filler, Accepts)                                 \
    int32_t CmnKyxTopicObj::Highlight##Kind(const ParameterBlock& arguments,                  \
                                            ParameterBlock& answer) {                         \
        return HighlightRecordObject(arguments, answer, KyxLayout(KyxRecord::RecordName),     \
                                     &CmnKyxTopicObj::Filler, Accepts, true, Kyx::kNotFound); \
    }                                                                                         \
    int32_t CmnKyxTopicObj::UnHighlight##Kind(const ParameterBlock& arguments,                \
                                              ParameterBlock& answer) {                       \
        return HighlightRecordObject(arguments, answer, KyxLayout(KyxRecord::RecordName),     \
                                     &CmnKyxTopicObj::Filler, Accepts, false, Kyx::kNotFound);\
    }

// The arguments are the function suffix, the KyxRecord name, the filler and the test. Suffix and
// record name need not match, as MetaFile and Metafile show. Attributes go through
// FillAttributeRecordOf because a filler here must take a DrawObj.
KYX_HIGHLIGHT_PAIR(Arc, Arc, FillArcRecord, IsArc)
KYX_HIGHLIGHT_PAIR(Attribute, Attribute, FillAttributeRecordOf, IsAttribute)
KYX_HIGHLIGHT_PAIR(Detail, Detail, FillDetailRecord, IsDetail)
KYX_HIGHLIGHT_PAIR(Field, Field, FillFieldRecord, IsField)
KYX_HIGHLIGHT_PAIR(Line, Line, FillLineRecord, IsLine)
KYX_HIGHLIGHT_PAIR(MetaFile, Metafile, FillMetafileRecord, IsMetafile)
KYX_HIGHLIGHT_PAIR(Point, Point, FillPointRecord, IsPoint)
KYX_HIGHLIGHT_PAIR(Text, Text, FillTextRecord, IsText)
KYX_HIGHLIGHT_PAIR(Table, Table, FillTableRecord, IsTable)

#undef KYX_HIGHLIGHT_PAIR

int32_t CmnKyxTopicObj::HighlightNetRecord(const ParameterBlock& arguments,
                                           ParameterBlock& answer, bool readColour) {
    // Follows the same steps as HighlightRecordObject, but a net is found through the net manager
    // and filled by FillNetRecord, so it has a body of its own.
    MarkDesignChanged();
    const KyxRecordLayout& layout = KyxLayout(KyxRecord::Net);
    std::vector<uint8_t> record = KyxNewRecord(layout);
    if (KyxReadRecord(arguments, Kyx::kNetRecord, record) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    // The net manager is not asked for ids that name no net.
    const int32_t id = KyxGetInt(record, layout, "net id");
    // An id of 0 or below answers kBadNetId; a positive id without a net, or a missing design or
    // manager, answers kNotFound.
    if (id <= 0) {
        return Kyx::kBadNetId;
    }
    Design* design = CurrentDesign;
    Net* net = design != nullptr && design->netMgr != nullptr ? design->netMgr->GetNet(id) : nullptr;
    if (net == nullptr) {
        return Kyx::kNotFound;
    }
    uint8_t colour = 0;
    if (readColour) {
        if (const int32_t code = ReadHighlightColour(arguments, &colour); code != Kyx::kDone) {
            return code;
        }
    }
    if (!HighlightTool().HighlightNet(net, colour, nullptr)) {
        return Kyx::kHighlightRefused;
    }
    // Unlike HighlightRecordObject, this adds the record whatever the filler answers, and passes
    // the filler's code on.
    const int32_t code = FillNetRecord(net, record);
    KyxAddRecord(answer, Kyx::kNetRecord, record);
    return code;
}

int32_t CmnKyxTopicObj::HighlightNet(const ParameterBlock& arguments, ParameterBlock& answer) {
    return HighlightNetRecord(arguments, answer, true);
}

int32_t CmnKyxTopicObj::UnHighlightNet(const ParameterBlock& arguments, ParameterBlock& answer) {
    return HighlightNetRecord(arguments, answer, false);
}

// Reads no parameter and adds nothing to the answer; it answers kDone without a result from the
// tool.
int32_t CmnKyxTopicObj::UnHighlightAll(const ParameterBlock&, ParameterBlock&) {
    MarkDesignChanged();
    HighlightTool().UnhighlightAll(nullptr);
    return Kyx::kDone;
}

// Gives FillAttributeRecord the signature of an object filler. IsAttribute has only established a
// MorvelText, so the cast to Attr is tested here, and a failed cast answers kNotFound.
int32_t CmnKyxTopicObj::FillAttributeRecordOf(DrawObj* object, std::span<uint8_t> record) {
    auto* attr = dynamic_cast<Attr*>(object);
    return attr != nullptr ? FillAttributeRecord(attr, record) : Kyx::kNotFound;
}
