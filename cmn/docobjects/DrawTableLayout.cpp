// The table's layout: the measuring and placing passes over title, headings and cells, the
// grid lines, the empty-table placeholder and the multi-line measure of cell texts.
#define ZASSERT_SOURCE "cmn/DrawTable"
#include "cmn/docobjects/DrawTable.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "cmn/drawobjects/Line.h"
#include "cmn/text/MorvText.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// The left inset of a data cell's text: 5 mil.
constexpr int32_t kCellInset = 12700;

int32_t Width(const AppRect& r) {
    return Clamp32(int64_t{r.right} - r.left);
}

int32_t Height(const AppRect& r) {
    return Clamp32(int64_t{r.top} - r.bottom);
}

AppPoint At(int64_t x, int64_t y) {
    return AppPoint(Clamp32(x), Clamp32(y));
}

// Sets the text and its bounds: a styled text measures itself as its text is set, so the
// measure is taken again only for a text without a style.
void SetMeasuredText(MorvelText& text, const char* value) {
    text.SetText(value);
    if (text.GetStyleIndex() == MorvelText::kNoStyle) {
        text.UpdateBounds();
    }
}

// Calls the function with each line of the cell text, as SplitCellLines splits them; a text of
// one line without breaks is passed as it stands.
template <class Fn>
void ForEachCellLine(const std::string& text, Fn fn) {
    if (text.find('\n') == std::string::npos) {
        if (!text.empty()) {
            fn(text);
        }
        return;
    }
    for (const std::string& line : DrawTable::SplitCellLines(text)) {
        fn(line);
    }
}

}  // namespace

std::vector<std::string> DrawTable::SplitCellLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t feed = text.find('\n', start);
        if (feed == std::string::npos) {
            if (start < text.size()) {
                lines.push_back(text.substr(start));
            }
            return lines;
        }
        size_t end = feed;
        // A carriage return before the line feed ends the line; the feed then starts the next.
        // Looked for on this line only: a cell of thousands of lines is split in one pass.
        const size_t cr = std::string_view(text).substr(start, feed - start).find('\r');
        size_t next = feed + 1;
        if (cr != std::string_view::npos) {
            end = start + cr;
            next = end + 1;
        }
        lines.push_back(text.substr(start, end - start));
        start = next;
    }
}

AppRect DrawTable::MeasureLines(const std::string& text, const MorvelText& templateText,
                                std::vector<std::unique_ptr<MorvelText>>* lines) {
    int64_t widest = 0;
    int64_t sum = 0;
    if (lines == nullptr) {
        // Measuring only: one working text serves every line.
        MorvelText working(templateText.GetStyleIndex());
        templateText.CopyTo(working);
        working.SetLocation(AppPoint(0, 0));
        ForEachCellLine(text, [&](const std::string& line) {
            SetMeasuredText(working, line.c_str());
            const AppRect& box = working.GetBounds();
            widest = std::max<int64_t>(widest, Width(box));
            sum += Height(box);
        });
        return AppRect(AppRect::kCorners, 0, 0, Clamp32(widest), Clamp32(sum));
    }
    ForEachCellLine(text, [&](const std::string& line) {
        auto working = std::make_unique<MorvelText>(templateText.GetStyleIndex());
        templateText.CopyTo(*working);
        working->SetLocation(AppPoint(0, 0));
        SetMeasuredText(*working, line.c_str());
        const AppRect& box = working->GetBounds();
        const int64_t height = Height(box);
        if (lines != nullptr) {
            working->SetJustification(8, false);
            // Straight, the text's box moves with its anchor.
            if (working->GetRotation() == 0) {
                working->Translate(At(0, -sum), 0);
            } else {
                working->SetLocation(At(0, -sum));
                working->UpdateBounds();
            }
            lines->push_back(std::move(working));
        }
        widest = std::max<int64_t>(widest, Width(box));
        sum += height;
    });
    return AppRect(AppRect::kCorners, 0, 0, Clamp32(widest), Clamp32(sum));
}

bool DrawTable::AddChild(const DrawObj& child) {
    return AddMember(&child, true);
}

void DrawTable::FinishChildren() {
    UpdateBounds();
    if (rotation != 0) {
        const int32_t saved = rotation;
        const AppPoint centre = origin;
        DrawCollection::Rotate(saved, &centre, 0);
        rotation = saved;
    }
    if (flipped != 0) {
        const uint8_t saved = flipped;
        const AppPoint centre = origin;
        DrawCollection::Flip(&centre, 0);
        flipped = saved;
        UpdateBounds();
    }
}

void DrawTable::BuildPlaceholder() {
    MorvelText text(textStyleIndex < 0 ? 0 : textStyleIndex);
    text.SetPlacement(AppPoint(0, 0), 0, 0, 0);
    text.SetLayer(layer);
    text.SetText(("{" + (title.empty() ? name : title) + "}").c_str());
    text.UpdateBounds();
    const AppRect box = text.GetBounds();
    text.Translate(AppPoint(Clamp32(-int64_t{box.left}), Clamp32(-int64_t{box.bottom})), 0);
    Clear();
    AddChild(text);
    FinishChildren();
}

bool DrawTable::Layout() {
    const int64_t p = gridLines ? lineWidth : 0;
    int32_t style = textStyleIndex;
    if (style == -1) {
        ZASSERT_FAILED();
        style = 0;
    }
    MorvelText t(style);
    t.SetPlacement(AppPoint(0, 0), 0, 9, 0);
    t.SetLayer(layer);
    if (rowCount == 0 && (columns.empty() || !LaysOutHeadingsAlone())) {
        BuildPlaceholder();
        return true;
    }
    // A column never holds more cells than the table has rows; the heights cover both.
    size_t rows = static_cast<size_t>(std::max(rowCount, 0));
    for (const TableColumn& column : columns) {
        rows = std::max(rows, column.cells.size());
    }
    std::vector<int64_t> height(rows + 1, 0);
    std::vector<int64_t> width(columns.size(), 0);
    auto measure = [&t](const std::string& text) {
        SetMeasuredText(t, text.c_str());
        return t.GetBounds();
    };
    for (size_t c = 0; c < columns.size(); ++c) {
        int32_t letters = columns[c].minimumWidth;
        if (letters < 0 || letters >= kMaxMinimumWidth) {
            ZASSERT_FAILED();
            letters = std::clamp(letters, 0, kMaxMinimumWidth - 1);
        }
        width[c] = letters > 0 ? Width(measure(std::string(static_cast<size_t>(letters), 'W'))) : 0;
    }

    // Measuring pass. The cells that are drawn are noted, so that the placing pass steps over
    // the empty ones without reading them again.
    std::vector<std::vector<size_t>> filled(columns.size());
    std::vector<TableCell> cells;
    TableCell titleCell{-1, -1, title, AppRect(), this, false};
    int64_t titleWidth = 0;
    // Rows that an empty cell of a table without a cell handler reaches.
    size_t linedRows = 0;
    if (!HandleCell(titleCell)) {
        titleCell.box = measure(title);
        titleWidth = Width(titleCell.box);
    }
    cells.push_back(titleCell);
    for (size_t c = 0; c < columns.size(); ++c) {
        const auto column = static_cast<int32_t>(c);
        TableCell heading{column, -1, columns[c].heading, AppRect(), this, false};
        if (!HandleCell(heading)) {
            t.SetJustification(9, true);
            heading.box = measure(heading.text);
        }
        width[c] = std::max<int64_t>(width[c], Width(heading.box) + p);
        height[0] = std::max<int64_t>(height[0], Height(heading.box) + p);
        cells.push_back(heading);
        // Data cells are measured one at a time: the placing pass gives each its box anew.
        auto measureCell = [&](size_t j, std::string_view text) {
            filled[c].push_back(j);
            TableCell cell{column, static_cast<int32_t>(j), std::string(text), AppRect(), this,
                           false};
            if (!HandleCell(cell) && !cell.text.empty()) {
                t.SetJustification(5, true);
                cell.box = MeasureLines(cell.text, t, nullptr);
            }
            width[c] = std::max<int64_t>(width[c], Width(cell.box) + p);
            height[j + 1] = std::max<int64_t>(height[j + 1], Height(cell.box) + p);
        };
        const TableCells& data = columns[c].cells;
        if (HasCellHandler()) {
            size_t j = 0;
            for (auto cell = data.begin(); cell != data.end(); ++cell) {
                measureCell(j++, cell.View());
            }
            continue;
        }
        // The tables that fill themselves hold cells by the hundred thousand, most of them
        // empty: only the cells with a text are visited. An empty cell is as wide and as high
        // as the grid line; the rows up to the longest such column are given that height after
        // the columns.
        if (!data.empty()) {
            width[c] = std::max<int64_t>(width[c], p);
        }
        linedRows = std::max(linedRows, data.size());
        data.ForEachHeld([&](size_t row, std::string_view text) {
            if (!text.empty()) {
                measureCell(row, text);
            }
        });
    }
    for (size_t j = 0; j < linedRows; ++j) {
        height[j + 1] = std::max<int64_t>(height[j + 1], p);
    }

    // Totals. An empty title reserves no band: the rows end at y = 0 with the borders.
    int64_t total = p + std::accumulate(width.begin(), width.end(), int64_t{0});
    if (titleWidth > total) {
        total = titleWidth + p;
    }
    const int64_t band = title.empty() ? 0 : Height(titleCell.box);
    const int64_t top = band + p + std::accumulate(height.begin(), height.end(), int64_t{0});

    // Placing pass.
    std::vector<int64_t> rowsAbove(rows + 1, 0);
    for (size_t j = 0; j < rows; ++j) {
        rowsAbove[j + 1] = rowsAbove[j] + height[j + 1];
    }
    cells[0].placing = true;
    if (!HandleCell(cells[0])) {
        t.SetJustification(9, true);
        t.SetText(title.c_str());
        t.SetLocation(At(total / 2, top - p / 2));
        t.UpdateBounds();
        AddChild(t);
    }
    size_t next = 1;
    int64_t x = p;
    for (size_t c = 0; c < columns.size(); ++c) {
        int64_t y = top - band - p;
        TableCell& heading = cells[next++];
        heading.placing = true;
        if (heading.box.right == 0) {
            heading.box = AppRect(AppRect::kCorners, Clamp32(x), Clamp32(y - height[0] + p),
                                  Clamp32(x + width[c] + p), Clamp32(y - p));
        }
        if (!HandleCell(heading)) {
            t.SetJustification(5, true);
            t.SetText(heading.text.c_str());
            t.SetLocation(At(x + width[c] / 2, y - height[0] / 2));
            t.UpdateBounds();
            AddChild(t);
        }
        y -= height[0];
        // A cell's top is the rows' top less the heights of the rows above it.
        for (size_t j : filled[c]) {
            const int64_t cellTop = y - rowsAbove[j];
            TableCell cell{static_cast<int32_t>(c),
                           static_cast<int32_t>(j),
                           std::string(columns[c].cells[j]),
                           AppRect(),
                           this,
                           true};
            cell.box = AppRect(AppRect::kCorners, Clamp32(x + p / 2),
                               Clamp32(cellTop - height[j + 1] + p / 2),
                               Clamp32(x + p / 2 + width[c]), Clamp32(cellTop - p / 2));
            if (!HandleCell(cell) && !cell.text.empty()) {
                t.SetJustification(8, true);
                std::vector<std::unique_ptr<MorvelText>> lines;
                MeasureLines(cell.text, t, &lines);
                for (auto& line : lines) {
                    line->Translate(At(x + p + kCellInset, cellTop - p), 0);
                    line->SetLayer(layer);
                    AddChild(*line);
                }
            }
        }
        x += width[c];
    }

    if (gridLines) {
        const auto w = static_cast<int32_t>(p);
        auto line = [&](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
            Line l(w, Line::kPenContinuous);
            l.SetCoords(Clamp32(x1), Clamp32(y1), Clamp32(x2), Clamp32(y2), w,
                        Line::kPenContinuous);
            l.SetLayer(layer);
            AddChild(l);
        };
        if (!title.empty()) {
            line(0, top, total, top);
        }
        int64_t y = top - band - p;
        line(0, y, total, y);
        for (size_t r = 0; r < height.size(); ++r) {
            y -= height[r];
            line(0, y, total, y);
        }
        line(0, 0, 0, top);
        int64_t separator = p;
        for (size_t c = 0; c + 1 < columns.size(); ++c) {
            separator += width[c];
            line(separator, top - band - p, separator, 0);
        }
        line(total, top, total, 0);
    }
    FinishChildren();
    modified = false;
    return true;
}
