// The router design file's lines through the report writer.
#include "Pcb/dsn/DSNOutput.h"

#include "Pcb/dsn/DSNExporter.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/reports/RptWritr.h"

void DSNOutput::Text(const std::string& text) {
    if (writer_ != nullptr) {
        writer_->WriteText(text.c_str());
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

std::string DSNOutput::Point(const AppPoint& point) {
    return Length(point.x) + " " + Length(point.y);
}

std::string DSNOutput::Length(int64_t units) {
    return DSNExporter::FormatMm(static_cast<double>(units) * 0.00001);
}
