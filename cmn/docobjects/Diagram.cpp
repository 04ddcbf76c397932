// The diagram: record 111, copying, the text form and the properties prototype.
#include "cmn/docobjects/Diagram.h"

#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/docobjects/DocAsciiText.h"
#include "cmn/docobjects/DocDialogRules.h"
#include "cmn/docobjects/DocSelection.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/AString.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {


}  // namespace

// Keeps what a diagram adds to its detail (a name, a style and a line width) through saving,
// copying, text output and property editing. Read and Write deal with the diagram's own record
// first and then hand the stream to Detail, so the two must keep the same order. EditProperties
// folds a selection into one prototype, marking values that differ, and ApplyPrototype skips those
// marks; both must agree on what each mark is. Regenerate and Clone fail here, so a concrete
// diagram has to override them before either property method can do its work.
Diagram::Diagram(const char* diagramName) : name(diagramName != nullptr ? diagramName : "") {
    SetKind(ObjKind::kDiagram);
}

Diagram::~Diagram() = default;

bool Diagram::Regenerate(const DrawMetaFile*) {
    ZASSERT_FAILED();
    return false;
}

// CopyDetailTo carries the detail's part, and the three assignments add the diagram's own fields.
// A new field has to be added here, or copies silently keep the target's old value.
bool Diagram::CopyTo(Diagram& other) const {
    CopyDetailTo(other);
    other.name = name;
    other.style = style;
    other.lineWidth = lineWidth;
    return true;
}

// Takes any value, including the -1 that EditProperties uses for differing styles. Nothing is
// redrawn until Regenerate runs.
bool Diagram::SetStyle(int32_t value) {
    style = value;
    return true;
}

DrawObj* Diagram::Clone() const {
    ZASSERT_FAILED();
    return nullptr;
}

bool Diagram::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    ZASSERT(GetKind() == ObjKind::kDiagram);
    bool ok = stream->GetRecordType() == kRecordType;
    if (ok) {
        // The record holds the style in 16 bits, so it is read through a short and then widened.
        int16_t s = 0;
        ok = stream->GetStringValue(&name) && stream->GetInt16(&s);
        style = s;
        // The width is optional: a record that ends after the style leaves lineWidth as it was,
        // 25400 in a new diagram.
        if (ok && stream->HasBytesLeft()) {
            int32_t width = 0;
            ok = stream->GetInt32(&width);
            lineWidth = width;
        }
    }
    // The detail part is read even if the own record failed, but the answer is true only when both
    // succeed.
    const bool part = stream->ReadRecord(Detail::kRecordType) && Detail::Read(stream);
    return ok && part;
}

bool Diagram::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return stream->BeginRecord(kRecordType) && stream->PutString(name.c_str()) &&
           stream->PutInt16(static_cast<int16_t>(style)) && stream->PutInt32(lineWidth) &&
           stream->EndRecord() && Detail::Write(stream);
}

bool Diagram::WriteAscii(ReportWriter* writer, const AppPoint* at) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    char length[60];
    auto key = [&](uint32_t id) { return WriteAsciiKeyword(writer, id); };
    auto text = [&](const std::string& t) { return writer->WriteText(t.c_str()); };
    // All lengths share one buffer, which works because each is written out before the next is
    // formatted.
    auto len = [&](int32_t v) {
        return UnitsToDesignText(v, length, sizeof length, false, false) != nullptr &&
               writer->WriteText(length);
    };
    const std::string styleName = TextStyleName(textStyleIndex, 30);
    // The chain stops at the first failed write. The two indents of 2 are taken back by the two of
    // -2 at the end, so a new nested block needs its own pair.
    bool ok = key(20613) && key(10567) && writer->AdjustIndent(2) && key(20614) && key(10567) &&
              origin.Report(writer, at) && key(10567) && key(10119) &&
              len(Clamp32(int64_t{bounds.right} - bounds.left)) && text(" ") &&
              len(Clamp32(int64_t{bounds.top} - bounds.bottom)) && text(") ") && key(10567);
    // The scale is left out when it is exactly 1.0.
    if (ok && scale != 1.0) {
        ok = key(10564) && ReportDouble(writer, "%lf ", scale) && text(")") && key(10567);
    }
    return ok && key(10329) && len(lineWidth) && key(10566) && key(20606) &&
           text(" " + QuotedText(title)) && key(10566) && key(20611) && text(" " + QuotedText(caption)) &&
           key(10566) && key(10302) && text(QuotedText(styleName)) && text(") ") && key(10567) &&
           key(20615) && key(10567) && writer->AdjustIndent(2) && key(20616) &&
           ReportInt(writer, " %d ", style) && key(10566) && writer->AdjustIndent(-2) &&
           key(10566) && writer->AdjustIndent(-2) && key(10566);
}

DrawObj* Diagram::EditProperties(bool fromSelection, MorvelCollection* selection, int32_t flags) {
    ZASSERT(GetKind() == ObjKind::kDiagram);
    ZASSERT(flags == 0);
    if (!fromSelection) {
        return nullptr;
    }
    const std::vector<DrawObj*> objects = SelectedObjects(selection);
    if (objects.empty() || objects[0]->GetKind() != GetKind()) {
        return nullptr;
    }
    // The prototype is a clone, so the marks set below do not touch the selected diagrams.
    auto* prototype = static_cast<Diagram*>(objects[0]->Clone());
    if (prototype == nullptr) {
        return nullptr;
    }
    const AString mixed = AString::LoadResString(kMixedMarker);
    for (size_t i = 1; i < objects.size(); ++i) {
        if (objects[i]->GetKind() != ObjKind::kDiagram) {
            ZASSERT_FAILED();
            continue;
        }
        const auto* other = static_cast<const Diagram*>(objects[i]);
        if (AString(other->title).Differs(AString(prototype->title))) {
            prototype->title = mixed;
        }
        if (AString(other->caption).Differs(AString(prototype->caption))) {
            prototype->caption = mixed;
        }
        // Styles 2, 2 and 5 give -1, and a later 2 cannot undo it.
        if (other->textStyleIndex != prototype->textStyleIndex) {
            prototype->textStyleIndex = -1;
        }
        if (other->style != prototype->style) {
            prototype->SetStyle(-1);
        }
        // Here 0.0 marks differing scales, and once it is set no further comparison is needed.
        if (prototype->scale != 0.0 && other->scale != prototype->scale) {
            prototype->SetScale(0.0);
        }
        if (other->lineWidth != prototype->lineWidth) {
            prototype->lineWidth = -1;
        }
    }
    return prototype;
}

bool Diagram::ApplyPrototype(const DrawObj* prototype) {
    // A wrong prototype changes nothing, yet the answer is still true.
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kDiagram) {
        ZASSERT_FAILED();
        return true;
    }
    const auto* p = static_cast<const Diagram*>(prototype);
    const AString mixed = AString::LoadResString(kMixedMarker);
    // A title equal to the mixed marker means the selection differed, so this diagram keeps its
    // own.
    if (AString(p->title).Differs(mixed)) {
        title = p->title;
    }
    if (AString(p->caption).Differs(mixed)) {
        caption = p->caption;
    }
    if (p->textStyleIndex != -1) {
        textStyleIndex = p->textStyleIndex;
    }
    if (p->style != -1) {
        style = p->style;
    }
    if (p->scale != 0.0) {
        SetScale(p->scale);
    }
    if (p->lineWidth != -1) {
        lineWidth = p->lineWidth;
    }
    // Virtual call: the concrete diagram redraws its members from the values just taken, so it
    // must come after them.
    Regenerate(nullptr);
    // The diagram then goes to the design's current layer, whatever layer it was on before.
    if (const Design* design = CurrentDesign; design != nullptr && design->layerMgr != nullptr) {
        SetLayer(static_cast<int16_t>(design->layerMgr->GetCurrentLayerNumber()));
    }
    return true;
}
