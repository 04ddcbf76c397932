// Writes the table of the ODB++ standard font that every job carries, as C++ source:
//   odb_font_generator HERSHEY.jhf OUTPUT.cpp
// Our own drawing of the 94 printable characters on the font's 0.302 inch cell, from the
// simplex glyphs of a Hershey font: each glyph's polylines are placed on the cell and cut back
// to straight strokes (the vertex whose removal moves its polyline least goes first) until
// the font holds 446 strokes. "-" and "." are the font's fixed strokes.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kFirst = '!';
constexpr int kLast = '~';
constexpr int kTotalStrokes = 446;
// A Hershey unit on the cell, in millionths of an inch, and the baseline (Hershey y 9).
constexpr double kUnit = 1000000.0 / 90.0;
constexpr double kBaseline = -80000.0;

struct Point {
    int x;
    int y;
};
using Polyline = std::vector<Point>;

struct Glyph {
    std::vector<Polyline> lines;
};

// The records of a .jhf file: a 5-character number, a 3-character vertex count, then pairs of
// characters offset by 'R'; the first pair holds the margins, " R" lifts the pen. Records may
// run over several lines.
bool ReadFont(const char* path, std::vector<Glyph>& glyphs) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::string line;
    std::string record;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        record += line;
        if (record.size() < 8) {
            continue;
        }
        const int count = std::atoi(record.substr(5, 3).c_str());
        if (count < 1 || record.size() < 8 + 2 * static_cast<size_t>(count)) {
            continue;
        }
        Glyph glyph;
        Polyline current;
        for (int k = 1; k < count; ++k) {
            const char a = record[8 + 2 * k];
            const char b = record[9 + 2 * k];
            if (a == ' ' && b == 'R') {
                if (!current.empty()) {
                    glyph.lines.push_back(current);
                }
                current.clear();
            } else {
                current.push_back({a - 'R', b - 'R'});
            }
        }
        if (!current.empty()) {
            glyph.lines.push_back(current);
        }
        glyphs.push_back(glyph);
        record.clear();
    }
    return true;
}

int Strokes(const Polyline& line) {
    return line.size() > 1 ? static_cast<int>(line.size()) - 1 : 1;
}

bool IsClosed(const Polyline& line) {
    return line.size() > 2 && line.front().x == line.back().x && line.front().y == line.back().y;
}

// How far the vertex lies from the stroke that would replace it and its two neighbours.
double RemovalCost(const Polyline& line, size_t i) {
    const Point& a = line[i - 1];
    const Point& p = line[i];
    const Point& b = line[i + 1];
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (length == 0.0) {
        return std::hypot(p.x - a.x, p.y - a.y);
    }
    return std::fabs(dx * (a.y - p.y) - dy * (a.x - p.x)) / length;
}

// Closed outlines keep a triangle, open ones their two ends.
bool CanLoseVertex(const Polyline& line) {
    return line.size() > (IsClosed(line) ? 4u : 2u);
}

void Reduce(std::vector<Glyph*>& glyphs, int target) {
    int total = 0;
    for (const Glyph* g : glyphs) {
        for (const Polyline& line : g->lines) {
            total += Strokes(line);
        }
    }
    while (total > target) {
        double best = std::numeric_limits<double>::max();
        Polyline* bestLine = nullptr;
        size_t bestVertex = 0;
        for (Glyph* g : glyphs) {
            for (Polyline& line : g->lines) {
                if (!CanLoseVertex(line)) {
                    continue;
                }
                for (size_t i = 1; i + 1 < line.size(); ++i) {
                    const double cost = RemovalCost(line, i);
                    if (cost < best) {
                        best = cost;
                        bestLine = &line;
                        bestVertex = i;
                    }
                }
            }
        }
        if (bestLine == nullptr) {
            break;
        }
        bestLine->erase(bestLine->begin() + static_cast<std::ptrdiff_t>(bestVertex));
        --total;
    }
}

long CellX(int x) {
    return std::lround(x * kUnit);
}

long CellY(int y) {
    return std::lround((9 - y) * kUnit + kBaseline);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: odb_font_generator HERSHEY.jhf OUTPUT.cpp\n");
        return 2;
    }
    std::vector<Glyph> font;
    if (!ReadFont(argv[1], font) || font.size() < static_cast<size_t>(kLast - ' ' + 1)) {
        std::fprintf(stderr, "odb_font_generator: %s holds no printable character set\n", argv[1]);
        return 1;
    }
    // Record 0 is the blank.
    std::vector<Glyph> glyphs(font.begin() + 1, font.begin() + (kLast - ' ' + 1));
    std::vector<Glyph*> drawn;
    for (int c = kFirst; c <= kLast; ++c) {
        if (c != '-' && c != '.') {
            drawn.push_back(&glyphs[static_cast<size_t>(c - kFirst)]);
        }
    }
    Reduce(drawn, kTotalStrokes - 2);

    struct Stroke {
        long x1, y1, x2, y2;
    };
    std::vector<std::vector<Stroke>> strokes(glyphs.size());
    for (int c = kFirst; c <= kLast; ++c) {
        std::vector<Stroke>& out = strokes[static_cast<size_t>(c - kFirst)];
        if (c == '-') {
            out.push_back({-100000, 50000, 100000, 50000});
            continue;
        }
        if (c == '.') {
            out.push_back({25000, -75000, 25000, -75000});
            continue;
        }
        for (const Polyline& line : glyphs[static_cast<size_t>(c - kFirst)].lines) {
            if (line.size() == 1) {
                out.push_back({CellX(line[0].x), CellY(line[0].y), CellX(line[0].x),
                               CellY(line[0].y)});
            }
            for (size_t i = 1; i < line.size(); ++i) {
                out.push_back({CellX(line[i - 1].x), CellY(line[i - 1].y), CellX(line[i].x),
                               CellY(line[i].y)});
            }
        }
    }

    std::ostringstream text;
    text << "// Generated by odb_font_generator from the Hershey simplex glyphs; not edited.\n"
         << "#include \"Pcb/odb/OdbStandardFont.h\"\n\n"
         << "const OdbFontStroke kOdbFontStrokes[] = {\n";
    int total = 0;
    std::ostringstream glyphTable;
    for (int c = kFirst; c <= kLast; ++c) {
        const std::vector<Stroke>& list = strokes[static_cast<size_t>(c - kFirst)];
        glyphTable << "    {" << total << ", " << list.size() << "},\n";
        for (const Stroke& s : list) {
            text << "    {" << s.x1 << ", " << s.y1 << ", " << s.x2 << ", " << s.y2 << "},\n";
        }
        total += static_cast<int>(list.size());
    }
    text << "};\n\nconst OdbFontGlyph kOdbFontGlyphs[kOdbFontGlyphCount] = {\n"
         << glyphTable.str() << "};\n\nconst int32_t kOdbFontStrokeCount = " << total << ";\n";
    if (total != kTotalStrokes) {
        std::fprintf(stderr, "odb_font_generator: %d strokes instead of %d\n", total, kTotalStrokes);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << text.str();
    return out ? 0 : 1;
}
