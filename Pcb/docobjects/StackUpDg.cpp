// The layer stack-up diagram: its record 112, regeneration and the drawing built from the
// board's layer stack.
#include "Pcb/docobjects/StackUpDg.h"

#include <new>
#include <string>
#include <vector>

#include "Pcb/docobjects/PcbPlaceDiagramDlg.h"
#include "cmn/database/Design.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/docobjects/BoardDocHooks.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/view/ACursor.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Builds a layer stack-up drawing out of lines and texts from the board's stack entries, and
// leaves storing, copying and the first part of editing to the base class. Regenerate discards the
// old members and has BuildDrawing run its stages in a fixed order, first in local coordinates,
// then scaled and moved to the origin. One rectangle, noted, carries the latest bounds between
// stages, so reordering the drawing calls shifts whatever is placed next. Sums are done in 64
// bits, and At clamps them to 32-bit coordinates.
AppPoint At(int64_t x, int64_t y) {
    return AppPoint(Clamp32(x), Clamp32(y));
}

// Drops the fraction towards zero, so -2.7 becomes -2.
int64_t Trunc(double v) {
    return static_cast<int64_t>(v);
}

// An empty part leaves two spaces and no comma: name "Top", material "Copper", no thickness and
// dielectric "4.5" give "Top, Copper  , 4.5".
std::string LabelPart(const std::string& value) {
    return value.empty() ? "  " : ", " + value;
}

}  // namespace

StackUpDg::StackUpDg() : Diagram("LAYER STACKUP DIAGRAM") {}

StackUpDg::~StackUpDg() = default;

// The caller owns the copy. Null means that allocation or CopyTo failed, and a half-copied object
// is deleted first.
DrawObj* StackUpDg::Clone() const {
    auto* copy = new (std::nothrow) StackUpDg();
    if (copy != nullptr && !CopyTo(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

bool StackUpDg::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    if (stream->GetRecordType() != kRecordType) {
        return false;
    }
    // The diagram's own record holds no fields, as Write begins and ends it at once. The data
    // follow in a Diagram record, so that one must be read in before the base class takes over.
    return stream->ReadRecord(Diagram::kRecordType) && Diagram::Read(stream);
}

bool StackUpDg::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return stream->BeginRecord(kRecordType) && stream->EndRecord() && Diagram::Write(stream);
}

// The old members go first, so a failed build leaves the diagram empty. The wait cursor is ended
// before the result is tested, which covers the failing path too. A layer below 1 is not passed on
// to the members.
bool StackUpDg::Regenerate(const DrawMetaFile*) {
    DeleteMembers();
    BeginWaitCursor();
    const bool built = BuildDrawing();
    EndWaitCursor();
    if (!built) {
        return false;
    }
    return layer < 1 || TakeLayer(layer);
}

bool StackUpDg::BuildDrawing() {
    const Design* design = CurrentDesign;
    if (design == nullptr || design->layerMgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int64_t u = horizontalUnit;
    const int64_t r = verticalUnit;
    const int64_t h = lineWidth;
    AppRect noted;
    Line working(lineWidth, Line::kPenContinuous);
    working.SetLayer(layer);
    // Draws one segment with the shared working line and returns its bounds, which stage 2 uses to
    // attach leaders to the line just drawn.
    auto line = [&](const AppPoint& a, const AppPoint& b, int64_t width) {
        const auto w = static_cast<int32_t>(width);
        working.SetWidth(w);
        working.SetPoints(a, b, w);
        working.UpdateBounds();
        AddMember(&working, true);
        return working.GetBounds();
    };

    // 1. Labels, the bottom entry last.
    BoardDocHooks& board = GetBoardDocHooks();
    MorvelText label(0);
    label.SetLayer(layer);
    bool hasMaterial = false, hasThickness = false, hasDielectric = false;
    std::vector<AppPoint> labelEnds;
    int32_t shown = 0;
    int64_t y = 0;
    // The highest index is placed at y = 0 and y grows from there, so entry 0 ends up on top and
    // noted finally holds the topmost label's bounds. Skipped entries take no height and are not
    // counted in shown.
    for (int32_t index = board.GetStackEntryCount() - 1; index >= 0; --index) {
        StackEntry entry;
        if (!board.GetStackEntry(index, entry) || entry.shown == 0) {
            continue;
        }
        ++shown;
        hasMaterial = hasMaterial || !entry.material.empty();
        hasThickness = hasThickness || !entry.thickness.empty();
        hasDielectric = hasDielectric || !entry.dielectric.empty();
        const std::string text = entry.name + LabelPart(entry.material) +
                                 LabelPart(entry.thickness) + LabelPart(entry.dielectric);
        // The label is laid out twice: the first pass only measures its height, the second places
        // it half that height above y.
        label.SetJustification(0, true);
        label.SetLocation(At(0, y));
        label.SetText(text.c_str());
        label.UpdateBounds();
        const AppRect first = label.GetBounds();
        const int64_t height = int64_t{first.top} - first.bottom;
        label.SetLocation(At(0, y + height / 2));
        label.SetJustification(4, false);
        label.UpdateBounds();
        noted = label.GetBounds();
        AddMember(&label, true);
        const int64_t mid = (int64_t{noted.bottom} + noted.top) / 2;
        if (style == kBarsStyle) {
            const int64_t a = noted.left - r / 2;
            const int64_t b = a - 10 * u;
            const int64_t top = mid + r / 4;
            const int64_t bottom = top - r / 2;
            // The bar is 10 * u long and r / 2 high. Its left end is a zigzag instead of a
            // straight edge: with r = 100 it runs from the top corner to 50 left of b, across to
            // 50 right of b, then to the bottom corner.
            const AppPoint c = At(b + r / 2, (top + bottom) / 2);
            const AppPoint d = At(c.x - r, c.y);
            line(At(b, top), At(a, top), h);
            line(At(a, top), At(a, bottom), h);
            line(At(a, bottom), At(b, bottom), h);
            line(c, d, h);
            line(d, At(b, top), h);
            line(c, At(b, bottom), h);
            y += height > r ? height : r;
        } else {
            const AppPoint end = At(noted.left - u / 2 - u, mid);
            line(At(noted.left, mid), end, h / 2);
            labelEnds.push_back(end);
            y += height;
        }
    }

    // 2. The cross-section with the layer leaders.
    if (style != kBarsStyle) {
        UpdateBounds();
        const int64_t x0 = noted.left;
        const int64_t b0 = noted.bottom;
        const int64_t t0 = noted.top;
        const int64_t labelHeight = t0 - b0;
        const int64_t n = shown;
        // f is the distance from labels to cross-section in label heights: 7 below 20 entries,
        // then n / 3, which is 10 for 30 entries.
        int64_t f = 7;
        int64_t base = t0 / 2;
        if (n >= 20) {
            f = n / 3;
            base = Trunc(double(t0) * 2.0 / 3.0);
        }
        const int64_t mx = x0 - f * labelHeight;
        const AppPoint o = At(mx - 8 * u, base);
        noted = line(o, At(mx, base), h);
        AppPoint t = At(noted.right + u / 20 + h / 2, (int64_t{noted.bottom} + noted.top) / 2);
        const AppPoint v = At(t.x + u / 2, t.y);
        line(t, v, h / 2);
        // Entry 0 is the leader of the base line; the loop below appends one more per layer, from
        // the top down.
        std::vector<AppPoint> leaderEnds{v};
        AppPoint uPoint = At(mx, base + r / 3);
        AppPoint p = At(o.x + r / 3, base + r / 3);
        line(o, p, h / 2);
        AppPoint g = p;
        const AppPoint q = At(Trunc(mx - 6.8 * u), base + r + 25400);
        AppPoint e = uPoint;
        AppPoint w;
        AppPoint s;
        int64_t fan = 1;
        const int64_t half = n / 2;
        // Each pass draws a layer's horizontal line and joins its ends to the previous ones; in
        // the first pass both joins have no length. The left end p steps outwards for the first
        // half of the layers and back afterwards. For 4 layers the leaders are 1, 2, 2 and 1 times
        // u / 2 long.
        for (int64_t k = 1; k <= n; ++k) {
            line(e, uPoint, h);
            noted = line(uPoint, p, h);
            line(g, p, h);
            e.y = uPoint.y;
            g = p;
            uPoint.y = Clamp32(int64_t{uPoint.y} - r / 3);
            p.y = Clamp32(int64_t{p.y} - r / 3);
            t.y = Clamp32((int64_t{noted.bottom} + noted.top) / 2);
            AppPoint z;
            if (k <= half) {
                p.x = Clamp32(int64_t{p.x} - r / 3);
                z.x = Clamp32(t.x + (u / 2) * fan);
                ++fan;
                if (k == half) {
                    w = p;
                    s = w;
                }
            } else if (k == half + 1 && n % 2 == 0) {
                p.x = Clamp32(int64_t{p.x} + r / 3);
                --fan;
                z.x = Clamp32(t.x + (u / 2) * fan);
            } else if (k == half + 1) {
                p.x = Clamp32(int64_t{p.x} + 2 * (r / 3));
                z.x = Clamp32(t.x + (u / 2) * fan);
                --fan;
            } else {
                p.x = Clamp32(int64_t{p.x} + r / 3);
                --fan;
                z.x = Clamp32(t.x + (u / 2) * fan);
                if (k == n) {
                    s = At(int64_t{p.x} - r / 3, int64_t{p.y} + r / 3);
                }
            }
            z.y = t.y;
            line(t, z, h / 2);
            leaderEnds.push_back(z);
        }
        line(q, o, h);
        line(s, At(mx - 9 * u, Trunc(p.y - 0.5 * r)), h);
        size_t i = 0;
        size_t j = leaderEnds.size() - 1;
        // Labels were collected from the bottom up and leaders from the top down, so the two lists
        // are walked in opposite directions: for 4 layers, labels 0 to 3 meet leaders 4 to 1.
        // Stopping at 0 leaves the base line's leader without a label.
        while (i < labelEnds.size() && j > 0) {
            line(labelEnds[i], leaderEnds[j], h / 2);
            ++i;
            --j;
        }
    }

    // 3. Scaling about the pivot; texts take the diagram's style.
    const double px = noted.left + double(h / 2);
    const double py = noted.bottom + double(h / 4);
    auto map = [&](const AppPoint& a) {
        return AppPoint(TruncToCoord(px + scale * (a.x - px)),
                        TruncToCoord(py + scale * (a.y - py)));
    };
    for (DrawObj* member : members) {
        const int32_t kind = member->GetKind();
        if (kind == ObjKind::kLine) {
            auto* l = static_cast<Line*>(member);
            // Only the end points are scaled; the line keeps its width.
            l->SetPoints(map(l->StartPoint()), map(l->EndPoint()), l->GetWidth());
        } else if (kind >= ObjKind::kText && kind <= ObjKind::kField) {
            auto* text = static_cast<MorvelText*>(member);
            // Rows were spaced by the label built with 0, so this style changes the text but not
            // the distance between rows.
            text->SetStyleIndex(textStyleIndex);
            text->UpdateBounds();
            text->SetLocation(map(text->GetLocation()));
        } else {
            ZASSERT_FAILED();
            continue;
        }
        member->UpdateBounds();
    }

    // 4. The drawing's lower-left corner on the origin.
    auto moveToOrigin = [this] {
        UpdateBounds();
        const AppPoint offset =
            At(int64_t{origin.x} - bounds.left, int64_t{origin.y} - bounds.bottom);
        if (Translate(offset, 0)) {
            origin = AppPoint(bounds.left, bounds.bottom);
        }
    };
    moveToOrigin();

    // 5. Title with its legend, underline and caption under the drawing.
    const int64_t width = int64_t{bounds.right} - bounds.left;
    std::string heading;
    if (hasMaterial && hasThickness && hasDielectric) {
        heading = title + " - " + LoadResString(21655);
    } else {
        auto word = [](bool flag, uint32_t id) {
            return flag ? ", " + LoadResString(id) : std::string(" ");
        };
        // A property that no shown entry has adds a single space in place of its comma and word.
        heading = title + " - " + LoadResString(21687) + word(hasMaterial, 21688) +
                  word(hasThickness, 21689) + word(hasDielectric, 21690);
    }
    // Returns a text whose lower-left corner is at 0, 0, so a later Translate offset is directly
    // its position. A negative style index falls back to 0.
    auto normalised = [this](const std::string& text, int32_t justification) {
        MorvelText t(textStyleIndex < 0 ? 0 : textStyleIndex);
        t.SetLayer(layer);
        t.SetText(text.c_str());
        t.SetJustification(justification, false);
        t.UpdateBounds();
        const AppRect box = t.GetBounds();
        t.Translate(At(-int64_t{box.left}, -int64_t{box.bottom}), 0);
        return t;
    };
    MorvelText titleText = normalised(heading, 1);
    MorvelText captionText = normalised(caption, 0);
    const int64_t tw = int64_t{titleText.GetBounds().right} - titleText.GetBounds().left;
    const int64_t th = int64_t{titleText.GetBounds().top} - titleText.GetBounds().bottom;
    const int64_t ch = int64_t{captionText.GetBounds().top} - captionText.GetBounds().bottom;
    int64_t below = 0;
    // Tests the title because the heading is never empty. With width 1000 and tw 400 the text runs
    // from 300 to 700; a title wider than the drawing starts at a negative x.
    if (!title.empty()) {
        titleText.Translate(At((width - tw) / 2, -th), 0);
        AddMember(&titleText, true);
        Line underline(static_cast<int32_t>(h / 2), Line::kPenContinuous);
        underline.SetLayer(layer);
        underline.SetPoints(At((width - tw) / 2, -(th + h / 2)),
                            At((width + tw) / 2, -(th + h / 2)), static_cast<int32_t>(h / 2));
        AddMember(&underline, true);
        below = th + h / 2;
    }
    if (!caption.empty()) {
        // The caption starts at the heading's left edge. Without a title, below is 0 and the
        // caption moves up by the title's height and underline.
        captionText.Translate(At((width - tw) / 2, -(below + ch)), 0);
        AddMember(&captionText, true);
    }
    // Title and caption can extend the bounds, so everything is shifted once more to bring the
    // lower-left corner back to the origin.
    moveToOrigin();
    return true;
}

// The prototype from the base class is owned here: it passes to the caller when the dialog is
// confirmed and is deleted otherwise. The cast relies on the base returning a Diagram.
DrawObj* StackUpDg::EditProperties(bool fromSelection, MorvelCollection* selection, int32_t flags) {
    DrawObj* prototype = Diagram::EditProperties(fromSelection, selection, flags);
    if (prototype == nullptr) {
        return nullptr;
    }
    PcbPlaceDiagramDlg dialog(static_cast<Diagram*>(prototype), PlaceDiagramDlg::kModeProperties,
                              nullptr);
    if (ADialog::IsConfirmed(dialog.RunModal())) {
        return prototype;
    }
    delete prototype;
    return nullptr;
}
