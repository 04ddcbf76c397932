// The schematic line's own operations over the line's.
#include "Sch/objects/SchLine.h"

#include <new>

#include "Sch/objects/Prototype.h"
#include "Sch/objects/SchObjectHooks.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Adds matching, merging, property editing, a text form and a popup menu to the plain line.
// Templates tie the editing parts together: a width or coordinate of -1 and the pen style
// kPenMixed stand for "any" or "differs". MakeMatchAll starts a template with all of them set,
// MergeIntoTemplate sets them where lines disagree, and SelectIfMatching reads width and style
// that way. EditProperties returns either a new template or the environment's prototype, so
// ownership depends on the path taken.
constexpr int32_t kTenMils = 25400;

}  // namespace

SchLine::SchLine() : SchLine(1, kPenContinuous) {}

SchLine::SchLine(int32_t width, int32_t penStyle) : Line(width, penStyle) {}

SchLine::~SchLine() = default;

bool SchLine::CopyTo(SchLine& target) const {
    return Line::CopyTo(target);
}

SchLine* SchLine::MakeMatchAll() {
    auto* t = new (std::nothrow) SchLine();
    if (t != nullptr) {
        t->width = -1;
        t->style = kPenMixed;
        t->start = AppPoint(-1, -1);
        t->end = AppPoint(-1, -1);
    }
    return t;
}

// Only width and pen style are compared; the end points play no part. A template with width -1 and
// a dashed pen selects dashed lines of every width. A line that does not match keeps its selected
// state, so earlier selections are not cleared.
void SchLine::SelectIfMatching(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kLine) {
        ZASSERT_FAILED();
        return;
    }
    const auto* t = static_cast<const Line*>(prototype);
    if ((t->GetWidth() == -1 || t->GetWidth() == width) &&
        (t->GetPenStyle() == kPenMixed || t->GetPenStyle() == GetPenStyle())) {
        selected = 1;
    }
}

DrawObj* SchLine::Clone() const {
    auto* copy = new (std::nothrow) SchLine();
    // A copy that fails part way is deleted, so the caller gets a whole line or null.
    if (copy != nullptr && !CopyTo(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

bool SchLine::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!WriteAsciiKeyword(writer, 10182) || !start.Report(writer, origin) ||
        !end.Report(writer, origin)) {
        return false;
    }
    // A width of 25400 units is left out of the text, as is a continuous pen below, so both act as
    // the form's defaults.
    if (width != kTenMils) {
        char text[30];
        if (!WriteAsciiKeyword(writer, 10329) ||
            UnitsToDesignText(width, text, sizeof text, false, false) == nullptr ||
            !writer->WriteText(text) || !writer->WriteText(") ")) {
            return false;
        }
    }
    const int32_t pen = GetPenStyle();
    if (pen != kPenContinuous) {
        uint32_t word = 0;
        if (pen == kPenDashed) {
            word = 10363;
        } else if (pen == kPenDotted) {
            word = 10375;
        } else {
            // A style with no word, such as kPenMixed, trips the assertion, but the style entry is
            // still written, without a word.
            ZASSERT_FAILED();
        }
        if (!WriteAsciiKeyword(writer, 10293) || (word != 0 && !WriteAsciiKeyword(writer, word)) ||
            !writer->WriteText(") ")) {
            return false;
        }
    }
    return writer->WriteText(")");
}

APopupMenu* SchLine::GetPopupMenu() {
    std::vector<uint32_t> ids = {2163, 2164, 2040, 2165, 2039, 2044, 2045};
    if (GetSchToolHooks().ToolMode() == 1) {
        ids.push_back(17871);
    }
    ids.push_back(2046);
    // Only a pointer is passed to CreateObjectMenu, with no count, so the closing 0 marks the end
    // of the list and must stay last.
    ids.push_back(0);
    DrawObjShellHooks* shell = GetDrawObjShellHooks();
    return shell != nullptr ? shell->CreateObjectMenu(ids.data()) : nullptr;
}

SchLine* SchLine::MergeIntoTemplate(const std::vector<DrawObj*>& lines, double* totalLength) {
    if (lines.empty() || lines.front() == nullptr || lines.front()->GetKind() != ObjKind::kLine) {
        return nullptr;
    }
    // The first line must clone as a SchLine; the later ones are read only as Line. The caller
    // owns the result.
    auto* t = static_cast<SchLine*>(lines.front()->Clone());
    if (t == nullptr) {
        return nullptr;
    }
    double total = static_cast<const Line*>(lines.front())->Length();
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i] == nullptr || lines[i]->GetKind() != ObjKind::kLine) {
            delete t;
            return nullptr;
        }
        const auto& l = *static_cast<const Line*>(lines[i]);
        if (l.GetWidth() != t->width) {
            t->width = -1;
        }
        if (t->GetPenStyle() != kPenMixed && l.GetPenStyle() != t->GetPenStyle()) {
            t->SetPenStyle(kPenMixed);
        }
        AppPoint s;
        AppPoint e;
        l.GetEndPoints(s, e);
        // Each coordinate is compared by itself. Lines (0,0)-(10,0) and (0,5)-(10,5) give start
        // (0,-1) and end (10,-1), so the shared x values survive. A coordinate already at -1 stays
        // there, whatever later lines hold.
        if (s.x != t->start.x) t->start.x = -1;
        if (s.y != t->start.y) t->start.y = -1;
        if (e.x != t->end.x) t->end.x = -1;
        if (e.y != t->end.y) t->end.y = -1;
        total += l.Length();
    }
    // The total is handed out only on success; on a null result the caller's variable is
    // untouched.
    if (totalLength != nullptr) {
        *totalLength = total;
    }
    return t;
}

DrawObj* SchLine::EditProperties(bool several, MorvelCollection* selection, int32_t flag) {
    SchToolHooks& tools = GetSchToolHooks();
    // The merged template is new: it is deleted here on cancel and belongs to the caller
    // otherwise.
    if (several) {
        std::vector<DrawObj*> list;
        tools.GetSelection(list);
        double total = 0;
        SchLine* t = MergeIntoTemplate(list, &total);
        if (t == nullptr) {
            return nullptr;
        }
        if (!tools.RunLineDialog(t, true, total)) {
            delete t;
            return nullptr;
        }
        Line::RecordMacroSettings(t->width, t->GetPenStyle(), true);
        return t;
    }
    // On first use this is a match-all line, so the dialog starts with width -1 and a mixed pen.
    auto* prototype = static_cast<SchLine*>(
        EnvironmentPrototype(ObjKind::kLine, []() -> DrawObj* { return MakeMatchAll(); }));
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kLine) {
        ZASSERT(prototype == nullptr);
        return nullptr;
    }
    // The dialog works on the held prototype itself, not on a copy. Cancelling skips the macro
    // record but still returns the prototype, which the caller must not delete.
    if (tools.RunLineDialog(prototype, false, 0)) {
        Line::RecordMacroSettings(prototype->width, prototype->GetPenStyle(), false);
    }
    return prototype;
}
