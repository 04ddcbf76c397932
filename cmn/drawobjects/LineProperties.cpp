// The line's properties operation: the merged prototype of the selected lines, or the block
// filter's line, shown in the line properties dialog.
#define ZASSERT_SOURCE "cmn/Line"
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/ModLine.h"
#include "cmn/drawobjects/PropertiesOperation.h"
#include "gen/Assert.h"

// Runs the properties dialog on one of two lines. Without several, the block filter's line is
// edited in place and returned even when the dialog is cancelled. With several, a clone of the
// first selected line is merged with the others and returned only on confirmation; the caller then
// owns it. The arguments several and single must be opposites, and a confirmed dialog also records
// the macro settings.
Line* Line::EditLineProperties(bool several, MorvelCollection* selection, bool single) {
    if (!several) {
        ZASSERT(single);
        Line* filter = FilterObjectOfKind<Line>(
            ObjKind::kLine, [] { return LineFromCoords(-1, -1, -1, -1, -1, kPenMixed); });
        if (filter == nullptr) {
            return nullptr;
        }
        ModifyLineDlg dialog(filter, false, 0.0);
        if (ADialog::IsConfirmed(dialog.RunModal())) {
            RecordMacroSettings(filter->width, filter->GetPenStyle(), false);
        }
        return filter;
    }
    ZASSERT(!single);
    if (selection == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    const std::vector<Line*> lines = SelectionOfKind<Line>(*selection, ObjKind::kLine);
    if (lines.empty()) {
        return nullptr;
    }
    // Merging overwrites fields, so it works on a copy; the unique_ptr frees it on each early
    // return.
    std::unique_ptr<Line> p(static_cast<Line*>(lines.front()->Clone()));
    if (!p) {
        return nullptr;
    }
    double totalLength = 0.0;
    for (const Line* line : lines) {
        totalLength += line->Length();
        // A mixed field stays mixed: widths 10, 20, 10 turn into -1 at the second line, and the
        // third differs from -1 and sets it again.
        if (line->netIndex != p->netIndex) {
            p->netIndex = -1;
        }
        if (line->width != p->width) {
            p->width = -1;
        }
        if (p->GetPenStyle() != kPenMixed && line->GetPenStyle() != p->GetPenStyle()) {
            p->SetPenStyle(kPenMixed);
        }
        // Each coordinate is merged by itself: starts (100, 200) and (100, 300) leave 100 and -1.
        for (auto [mine, theirs] :
             {std::pair{&p->start.x, line->start.x}, std::pair{&p->start.y, line->start.y},
              std::pair{&p->end.x, line->end.x}, std::pair{&p->end.y, line->end.y}}) {
            if (theirs != *mine) {
                *mine = -1;
            }
        }
        if (line->fixed != p->fixed) {
            p->fixed = kFixedMixed;
        }
    }
    ModifyLineDlg dialog(p.get(), true, totalLength);
    if (!ADialog::IsConfirmed(dialog.RunModal())) {
        return nullptr;
    }
    RecordMacroSettings(p->width, p->GetPenStyle(), true);
    return p.release();
}

DrawObj* Line::EditProperties(bool several, MorvelCollection* selection, int32_t flag) {
    return EditLineProperties(several, selection, flag != 0);
}
