// The text of a router design file as the sections hand it to a report writer: lines and
// pieces of lines, blocks that open a nesting level one column further in and close it back
// at their own margin, and vertex lists in pairs.
#pragma once

#include <cstdint>
#include <string>

class AppPoly;
class AppPoint;
class PagedReportWriter;

class DSNOutput {
public:
    // Writes nothing until a writer is attached.
    DSNOutput() = default;
    explicit DSNOutput(PagedReportWriter* writer) : writer_(writer) {}

    void Attach(PagedReportWriter* writer) { writer_ = writer; }
    PagedReportWriter* Writer() const { return writer_; }

    // The text as it stands: each line feed ends a line, the rest stays on the current line.
    void Text(const std::string& text);
    // The text and a line feed.
    void Line(const std::string& text);
    // The opening line of a block, then one level in.
    void Begin(const std::string& opening);
    // Back one level, then the closing line ")".
    void End();
    // A block of lines at once, as Begin, Line for each inner line and End would write them:
    // the text holds the opening line, each inner line with one space before it and ")", each
    // ended by a line feed. False, with nothing written, when a line of at most longest
    // characters could reach the wrap width there: the caller writes the block line by line.
    bool Block(const std::string& text, size_t longest);
    // One line one level in.
    void Nested(const std::string& line);
    // Moves the margin by levels; never left of column 1.
    void Raise(int32_t by);
    // The column the next character takes (1 at the start of a line).
    int32_t Column() const;

    // Every vertex as "x y " (millimetres), with a line feed after each perLine-th pair but
    // the last; the caller ends the last line.
    void PolygonPoints(const AppPoly& polygon, int32_t perLine);
    // A block of vertices: its opening line, the vertices one level in at four pairs a line
    // (a closed path ends with the first vertex again), and its closing line.
    void PointBlock(const std::string& opening, const AppPoly& points, bool closed = false);
    // "x y" of a point in millimetres.
    static std::string Point(const AppPoint& point);
    // A database length in millimetres.
    static std::string Length(int64_t units);
    // The same after what out holds.
    static void AppendPoint(std::string& out, const AppPoint& point);
    static void AppendLength(std::string& out, int64_t units);

private:
    PagedReportWriter* writer_ = nullptr;
    // A line with its line feed, as it goes to the writer.
    std::string line_;
};
