// The net index table's layout: its rows spread over side-by-side column groups, each group
// with its own two headings, the title centred over all of them.
#define ZASSERT_SOURCE "Sch/NetIndexTbl"
#include "Sch/tables/NetIndexTbl.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "cmn/drawobjects/Line.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Measures the texts, derives one set of column widths and row heights from them, and then places
// texts and grid lines as children of the table. The column widths are shared by all the groups,
// while each row keeps its own height. Rows are dealt out down one group and then on to the next,
// with y growing upwards, so positions are found by subtracting from the top. Earlier children are
// deleted first and FinishChildren comes last, after the final line is added.
int64_t Width(const AppRect& r) {
    return int64_t{r.right} - r.left;
}

int64_t Height(const AppRect& r) {
    return int64_t{r.top} - r.bottom;
}

AppPoint At(int64_t x, int64_t y) {
    return AppPoint(Clamp32(x), Clamp32(y));
}

// Texts are measured and placed with one space in front.
std::string Spaced(std::string_view text) {
    return std::string(" ").append(text);
}

}  // namespace

bool NetIndexTbl::Layout() {
    int32_t style = textStyleIndex;
    // -1 is the mixed mark of a properties prototype and no real style, so a table that carries it
    // is drawn with style 0.
    if (style == -1) {
        ZASSERT_FAILED();
        style = 0;
    }
    // Without this a second layout would add its texts and lines to those of the first.
    DeleteMembers();
    if (rowCount == 0 || columns.size() < 2) {
        BuildPlaceholder();
        modified = false;
        return true;
    }
    // The line width doubles as cell padding, so a negative one is held to 0 before any sum uses
    // it.
    const int64_t m = std::max(lineWidth, 0);
    // A file or a text form may hold any count; the layout divides by it.
    const int64_t groups = ClampColumnGroups(columnGroups);
    const auto rows = static_cast<size_t>(rowCount);
    const std::array<std::string, 2> headings = {LoadResString(kNetHeading),
                                                 LoadResString(kLaidOutSheetsHeading)};

    MorvelText t(style);
    t.SetPlacement(AppPoint(0, 0), 0, 8, 0);
    t.SetLayer(layer);
    auto measure = [&t](const std::string& text) { return MeasureLines(text, t, nullptr); };

    // Measuring.
    std::array<int64_t, 2> width = {0, 0};
    int64_t headingHeight = 0;
    std::vector<int64_t> height(rows, 0);
    // A column is as wide as the widest of its minimum width in letters W, its heading and its
    // cells, plus one line width. A row's height is the larger of its two cells, so a sheet list
    // broken over several lines makes the whole row taller.
    for (size_t c = 0; c < 2; ++c) {
        int32_t letters = columns[c].minimumWidth;
        if (letters < 0 || letters >= kMaxMinimumWidth) {
            ZASSERT_FAILED();
            letters = std::clamp(letters, 0, kMaxMinimumWidth - 1);
        }
        int64_t widest =
            letters > 0 ? Width(measure(std::string(static_cast<size_t>(letters), 'W'))) : 0;
        const AppRect heading = measure(Spaced(headings[c]));
        widest = std::max(widest, Width(heading));
        headingHeight = std::max(headingHeight, Height(heading) + m);
        const TableCells& cells = columns[c].cells;
        for (size_t j = 0; j < rows && j < cells.size(); ++j) {
            const AppRect box = measure(Spaced(cells[j]));
            widest = std::max(widest, Width(box));
            height[j] = std::max(height[j], Height(box) + m);
        }
        width[c] = widest + m;
    }
    // A row with no text in either cell still gets one line width of height.
    for (int64_t& h : height) {
        h = std::max(h, m);
    }
    const AppRect titleBox = title.empty() ? AppRect() : measure(title);
    const int64_t titleHeight = title.empty() ? 0 : Height(titleBox);

    // A group widens to hold the title even when there are several groups. With m 10, columns of
    // 200 and 300 and a title of 400 it is 510 wide; a title of 600 makes it 610.
    const int64_t group = std::max(m + width[0] + width[1], Width(titleBox) + m);
    const int64_t total = group * groups;
    // With several groups one is added to the quotient so that the rows always fit: 7 rows in 3
    // groups give 7 / 3 + 1 = 3, dealt out as 3, 3 and 1.
    const size_t perGroup = rows / static_cast<size_t>(groups) + (groups > 1 ? 1 : 0);
    int64_t sum = headingHeight;
    for (int64_t h : height) {
        sum += h;
    }
    // With one group this is the full height, which puts the bottom edge of the last row at y 0.
    // With more groups it is that height divided by their count: 1000 over 2 groups gives 500.
    const int64_t top = (m + titleHeight + sum) / groups;
    const int64_t headingTop = top - m - titleHeight;
    const int64_t rowsTop = headingTop - headingHeight;

    // Splits a cell at its line feeds into one text per line and moves each to the cell's corner;
    // the lines already carry their offsets from one another.
    auto addLines = [&](const std::string& text, int64_t x, int64_t y) {
        std::vector<std::unique_ptr<MorvelText>> lines;
        MeasureLines(text, t, &lines);
        for (auto& line : lines) {
            line->Translate(At(x, y), 0);
            line->SetLayer(layer);
            AddChild(*line);
        }
    };
    const auto w = static_cast<int32_t>(m);
    auto line = [&](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        if (!gridLines) {
            return;
        }
        Line l(w, Line::kPenContinuous);
        l.SetCoords(Clamp32(x1), Clamp32(y1), Clamp32(x2), Clamp32(y2), w, Line::kPenContinuous);
        l.SetLayer(layer);
        AddChild(l);
    };

    // Title, then each group's headings and rows.
    if (!title.empty()) {
        t.SetJustification(9, true);
        t.SetText(title.c_str());
        t.SetLocation(At(total / 2, top - m / 2));
        t.UpdateBounds();
        AddChild(t);
    }
    // Groups can end at different heights because row heights differ; the lowest end found becomes
    // the bottom of the outer frame.
    int64_t lowest = rowsTop;
    size_t next = 0;
    // Stops when the rows run out, so a group that would get no rows has no headings either.
    for (int64_t g = 0; g < groups && next < rows; ++g) {
        const int64_t x0 = g * group;
        t.SetJustification(5, true);
        int64_t x = x0;
        for (size_t c = 0; c < 2; ++c) {
            t.SetText(Spaced(headings[c]).c_str());
            t.SetLocation(At(x + width[c] / 2, headingTop - headingHeight / 2));
            t.UpdateBounds();
            AddChild(t);
            x += width[c];
        }
        t.SetJustification(8, true);
        int64_t y = rowsTop;
        for (size_t k = 0; k < perGroup && next < rows; ++k, ++next) {
            // An empty cell draws nothing.
            std::string_view cells[2];
            for (size_t c = 0; c < 2; ++c) {
                // A column may hold fewer cells than there are rows; the missing ones count as
                // empty.
                if (next < columns[c].cells.size()) {
                    cells[c] = columns[c].cells[next];
                }
            }
            if (!cells[0].empty()) {
                addLines(Spaced(cells[0]), x0 + m / 2, y - m / 2);
            }
            if (!cells[1].empty()) {
                addLines(Spaced(cells[1]), x0 + width[0] + m / 2, y - m / 2);
            }
            const int64_t bottom = y - height[next];
            line(x0, y, x0 + group, y);
            line(x0 + width[0], y, x0 + width[0], bottom);
            line(x0 + group, y, x0 + group, bottom);
            // Only the first group draws a left edge, since the right edge of each group is the
            // left edge of the next.
            if (g == 0) {
                line(x0, y, x0, bottom);
            }
            // The divider between the two headings is drawn once per group, along with its first
            // row.
            if (k == 0) {
                line(x0 + width[0], headingTop, x0 + width[0], rowsTop);
            }
            y = bottom;
        }
        // Each row draws the line above it, so the last row of the group needs this one below.
        line(x0, y, x0 + group, y);
        lowest = std::min(lowest, y);
    }
    if (!title.empty()) {
        line(0, top, total, top);
        line(0, top, 0, headingTop);
        line(total, top, total, headingTop);
    }
    // The outer frame spans the full width of all the groups, including those left without rows.
    line(0, headingTop, total, headingTop);
    line(0, headingTop, 0, lowest);
    line(total, headingTop, total, lowest);
    line(0, lowest, total, lowest);
    FinishChildren();
    modified = false;
    return true;
}
