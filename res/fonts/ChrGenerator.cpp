// Writes a stroke font file (.chr) from a Hershey vector font (.jhf): codes 32 to 126 from the
// Hershey glyphs, and a few symbols of the upper half (degree, diameter, plus-minus) drawn here.
// Usage: ChrGenerator <input.jhf> <output.chr> <font name>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Builds the complete font in memory and writes it to disk at the end. A table of glyphs indexed
// by character code minus 32 is shared by all steps: ReadHershey fills codes 32 to 126, AddSymbols
// then sets three upper codes, and main encodes each glyph's pen moves into 16-bit words while
// noting where each glyph starts. Those offsets and the widths go out as tables between the font
// header and the stroke data. Coordinates are relative to the glyph's left margin and the
// baseline, with y growing upwards.
struct Op {
    int op;  // 2 move, 3 draw
    int x;
    int y;
};

struct Glyph {
    // Tells a blank glyph from a missing one: a space has no ops but is present and has a width.
    bool present = false;
    int width = 0;
    std::vector<Op> ops;
};

constexpr int kFirst = 32;
constexpr int kCount = 224;  // 32 .. 255
// Hershey rows: capitals from -12 to the baseline at 9, descenders to 16.
constexpr int kBaseline = 9;
// Follows from the rows above: 9 - (-12) = 21 for capitals, and 9 - 16 = -7 for descenders.
constexpr int kCapHeight = 21;
constexpr int kDescender = -7;

bool ReadHershey(const std::string& path, std::vector<Glyph>& glyphs) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "cannot open " << path << "\n";
        return false;
    }
    std::string line;
    int code = kFirst;
    while (std::getline(in, line) && code < 127) {
        // The substr(8) below throws on a line shorter than 8 characters, so such lines are
        // skipped without using up a code.
        if (line.size() < 8)
            continue;
        // The five columns before the count are ignored; a glyph's code comes only from its
        // position in the file.
        const int pairs = std::atoi(line.substr(5, 3).c_str());
        std::string data = line.substr(8);
        // A long glyph may continue on further lines.
        while (static_cast<int>(data.size()) < pairs * 2) {
            std::string more;
            if (!std::getline(in, more))
                return false;
            data += more;
        }
        // The count includes the margin pair, so even a blank glyph has at least one; atoi yields
        // 0 for text that is no number.
        if (pairs < 1)
            return false;
        Glyph& g = glyphs[code - kFirst];
        // Margins "JZ" give left = -8 and right = 8, so the width is 16 and every x is shifted by
        // 8 to start from the left margin.
        const int left = data[0] - 'R';
        const int right = data[1] - 'R';
        g.present = true;
        g.width = right - left;
        bool penUp = true;
        for (int i = 1; i < pairs; ++i) {
            const char cx = data[2 * i];
            const char cy = data[2 * i + 1];
            if (cx == ' ' && cy == 'R') {
                penUp = true;
                continue;
            }
            const int x = (cx - 'R') - left;
            // Hershey rows grow downwards, so the sign is turned: 'F' is row -12 and becomes 9 +
            // 12 = 21.
            const int y = kBaseline - (cy - 'R');
            g.ops.push_back({penUp ? 2 : 3, x, y});
            penUp = false;
        }
        ++code;
    }
    // A file that ends before all 95 codes are filled counts as a failure.
    return code == 127;
}

// Appends 13 points for 12 sides; the last one rounds to the same place as the first, which closes
// the outline.
void AddCircle(Glyph& g, int cx, int cy, int r) {
    const int steps = 12;
    for (int i = 0; i <= steps; ++i) {
        const double a = 2.0 * M_PI * i / steps;
        g.ops.push_back({i == 0 ? 2 : 3, cx + static_cast<int>(std::lround(r * std::cos(a))),
                         cy + static_cast<int>(std::lround(r * std::sin(a)))});
    }
}

void AddSymbols(std::vector<Glyph>& glyphs) {
    Glyph& degree = glyphs[248 - kFirst];
    degree.present = true;
    degree.width = 14;
    AddCircle(degree, 7, 17, 4);

    Glyph& diameter = glyphs[237 - kFirst];
    diameter.present = true;
    diameter.width = 22;
    AddCircle(diameter, 11, 7, 7);
    diameter.ops.push_back({2, 3, -1});
    diameter.ops.push_back({3, 19, 15});

    Glyph& plusMinus = glyphs[241 - kFirst];
    plusMinus.present = true;
    plusMinus.width = 26;
    plusMinus.ops.push_back({2, 13, 18});
    plusMinus.ops.push_back({3, 13, 4});
    plusMinus.ops.push_back({2, 4, 11});
    plusMinus.ops.push_back({3, 22, 11});
    plusMinus.ops.push_back({2, 4, 0});
    plusMinus.ops.push_back({3, 22, 0});
}

// Each coordinate keeps seven bits in two's complement, and the top bit of each byte carries half
// of the op: bit 1 with x, bit 0 with y. Drawing (3) to x 5, y -1 gives the bytes 0x85 and 0xFF,
// so the word is 0xFF85.
uint16_t Word(int op, int x, int y) {
    const uint16_t ux = static_cast<uint16_t>(x & 0x7F) | ((op & 2) ? 0x80 : 0);
    const uint16_t uy = static_cast<uint16_t>(y & 0x7F) | ((op & 1) ? 0x80 : 0);
    return static_cast<uint16_t>(ux | (uy << 8));
}

void Put16(std::vector<uint8_t>& out, int v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: ChrGenerator input.jhf output.chr NAME\n";
        return 2;
    }
    std::vector<Glyph> glyphs(kCount);
    if (!ReadHershey(argv[1], glyphs)) {
        std::cerr << "bad Hershey font " << argv[1] << "\n";
        return 1;
    }
    AddSymbols(glyphs);

    // Stroke definitions. The first code sits at offset 0; every other present glyph has a
    // non-zero offset, and each glyph ends with a move to its advance so that its last
    // polyline is closed off before the next one starts.
    std::vector<uint8_t> strokes;
    std::vector<int> offsets(kCount, 0);
    for (int i = 0; i < kCount; ++i) {
        Glyph& g = glyphs[i];
        if (!g.present)
            continue;
        for (const Op& o : g.ops) {
            // Word keeps seven bits of a coordinate, so 64 would come out the same as -64.
            if (o.x < -64 || o.x > 63 || o.y < -64 || o.y > 63 || g.width > 127) {
                std::cerr << "glyph " << (i + kFirst) << " out of range\n";
                return 1;
            }
        }
        offsets[i] = static_cast<int>(strokes.size());
        // Offset 0 is also what absent codes keep in the table. A space without ops still takes
        // two words, so the glyph after it starts at 4.
        if (i != 0 && offsets[i] == 0) {
            return 1;
        }
        for (const Op& o : g.ops)
            Put16(strokes, Word(o.op, o.x, o.y));
        Put16(strokes, Word(2, g.width, 0));
        Put16(strokes, Word(0, 0, 0));
        // Keeps every offset within the 16 bits that Put16 writes, and non-negative even when read
        // as a signed number.
        if (strokes.size() > 0x7FFF) {
            std::cerr << "stroke data too large\n";
            return 1;
        }
    }

    std::vector<uint8_t> out;
    std::string text = std::string("PK\b\bBGI Stroked Font V1.1 - ") + argv[3] +
                       " from the Hershey fonts, see NOTICE\r\n";
    out.assign(text.begin(), text.end());
    out.push_back(0x1A);
    Put16(out, 128);
    // Pads the text block so that the font header starts at byte 128, the position just written.
    out.resize(128, 0);
    // Font header.
    out.push_back('+');
    Put16(out, kCount);
    out.push_back(0);
    out.push_back(static_cast<uint8_t>(kFirst));
    // Where the strokes start, counted from the '+': 16 header bytes, two per code for the offsets
    // and one per code for the widths, 688 in all. Adding a header byte means changing this sum.
    Put16(out, 16 + 3 * kCount);
    out.push_back(0);
    out.push_back(static_cast<uint8_t>(kCapHeight));
    out.push_back(0);
    out.push_back(static_cast<uint8_t>(kDescender & 0xFF));
    std::string name(argv[3]);
    // The name field is exactly four characters: shorter names are padded with blanks, longer ones
    // cut.
    name.resize(4, ' ');
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
    for (int i = 0; i < kCount; ++i)
        Put16(out, offsets[i]);
    for (int i = 0; i < kCount; ++i)
        out.push_back(static_cast<uint8_t>(glyphs[i].present ? glyphs[i].width : 0));
    out.insert(out.end(), strokes.begin(), strokes.end());

    std::ofstream file(argv[2], std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
