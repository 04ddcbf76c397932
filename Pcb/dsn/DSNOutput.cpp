// The router design file's lines through the report writer.
#include "Pcb/dsn/DSNOutput.h"

#include <algorithm>

#include "Pcb/dsn/DSNExporter.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/reports/RptWritr.h"

void DSNOutput::Text(const std::string& text) {
    if (writer_ != nullptr) {
        writer_->WriteText(text.data(), text.size());
    }
}

void DSNOutput::Line(const std::string& text) {
    if (writer_ != nullptr) {
        line_.assign(text);
        line_ += '\n';
        writer_->WriteText(line_.data(), line_.size());
    }
}

void DSNOutput::Begin(const std::string& opening) {
    Line(opening);
    Raise(1);
}

void DSNOutput::End() {
    Raise(-1);
    Line(")");
}

bool DSNOutput::Block(const std::string& text, size_t longest) {
    if (writer_ == nullptr || writer_->column != 1 ||
        static_cast<size_t>(writer_->GetIndentColumn()) + longest + 2 >=
            static_cast<size_t>(writer_->GetLineWidth())) {
        return false;
    }
    // The writer brings each line to the block's margin; the inner lines' own space takes them
    // one level in, as Raise would.
    writer_->WriteText(text.data(), text.size());
    return true;
}

void DSNOutput::Nested(const std::string& line) {
    Raise(1);
    Line(line);
    Raise(-1);
}

void DSNOutput::Raise(int32_t by) {
    if (writer_ != nullptr && writer_->GetIndentColumn() + by >= 1) {
        writer_->SetIndentColumn(writer_->GetIndentColumn() + by);
    }
}

int32_t DSNOutput::Column() const {
    return writer_ != nullptr ? writer_->column : 1;
}

void DSNOutput::PolygonPoints(const AppPoly& polygon, int32_t perLine) {
    const int32_t count = polygon.GetCount();
    std::string text;
    for (int32_t i = 0; i < count; ++i) {
        text += Point(polygon[i]);
        text += ' ';
        if (perLine > 0 && (i + 1) % perLine == 0 && i + 1 < count) {
            text += '\n';
            Text(text);
            text.clear();
        }
    }
    Text(text);
}

void DSNOutput::PointBlock(const std::string& opening, const AppPoly& points, bool closed) {
    Begin(opening);
    PolygonPoints(points, 4);
    Text(closed && points.GetCount() > 0 ? Point(points[0]) + "\n" : std::string("\n"));
    End();
}

std::string DSNOutput::Point(const AppPoint& point) {
    std::string text;
    AppendPoint(text, point);
    return text;
}

std::string DSNOutput::Length(int64_t units) {
    std::string text;
    AppendLength(text, units);
    return text;
}

void DSNOutput::AppendPoint(std::string& out, const AppPoint& point) {
    AppendLength(out, point.x);
    out += ' ';
    AppendLength(out, point.y);
}

void DSNOutput::AppendLength(std::string& out, int64_t units) {
    // A database length has five decimals in millimetres exactly, so its digits come from the
    // integer itself, as the number format would round them.
    const uint64_t magnitude = units < 0 ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
    // The sign, the whole millimetres (at most 20 digits), the point and the decimals.
    char text[32];
    char* end = text + sizeof text;
    char* at = end;
    uint64_t fraction = magnitude % 100000;
    char digits[5];
    for (int i = 4; i >= 0; --i, fraction /= 10) {
        digits[i] = static_cast<char>('0' + fraction % 10);
    }
    int decimals = 5;
    while (decimals > 1 && digits[decimals - 1] == '0') {
        --decimals;
    }
    at -= decimals;
    std::copy(digits, digits + decimals, at);
    *--at = '.';
    uint64_t whole = magnitude / 100000;
    do {
        *--at = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (units < 0) {
        *--at = '-';
    }
    out.append(at, static_cast<size_t>(end - at));
}
