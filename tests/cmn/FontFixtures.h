// A small stroke font file written in memory, and a scope that gives the program a font
// finder and a stroke font manager over a folder of its own.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "cmn/FontFndr.h"
#include "cmn/T3FntMgr.h"
#include "cmn/T3Font.h"
#include "platform/system/ProgramPath.h"

namespace test {

struct ChrGlyph {
    int width = 0;
    // op (2 move, 3 draw), x, y; empty gives the code a stroke offset of 0.
    std::vector<std::array<int, 3>> ops;
};

// first: code of the first glyph; the glyphs follow in code order.
inline std::vector<uint8_t> MakeChr(int first, const std::vector<ChrGlyph>& glyphs, int cap = 8,
                                    int descender = -2) {
    auto put16 = [](std::vector<uint8_t>& out, int v) {
        out.push_back(static_cast<uint8_t>(v & 0xFF));
        out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    };
    auto word = [](int op, int x, int y) {
        return (x & 0x7F) | ((op & 2) ? 0x80 : 0) | (((y & 0x7F) | ((op & 1) ? 0x80 : 0)) << 8);
    };
    std::vector<uint8_t> strokes;
    std::vector<int> offsets;
    // A leading end word keeps offset 0 free for the codes without strokes.
    put16(strokes, 0);
    for (const ChrGlyph& g : glyphs) {
        if (g.ops.empty()) {
            offsets.push_back(0);
            continue;
        }
        offsets.push_back(static_cast<int>(strokes.size()));
        for (const auto& o : g.ops) {
            put16(strokes, word(o[0], o[1], o[2]));
        }
        put16(strokes, 0);
    }
    std::vector<uint8_t> out = {'P', 'K', 8, 8, 0x1A};
    put16(out, 128);
    out.resize(128, 0);
    const int count = static_cast<int>(glyphs.size());
    out.push_back('+');
    put16(out, count);
    out.push_back(0);
    out.push_back(static_cast<uint8_t>(first));
    put16(out, 16 + 3 * count);
    out.push_back(0);
    out.push_back(static_cast<uint8_t>(cap));
    out.push_back(0);
    out.push_back(static_cast<uint8_t>(descender & 0xFF));
    out.insert(out.end(), {'T', 'E', 'S', 'T', 0});
    for (int o : offsets) {
        put16(out, o);
    }
    for (const ChrGlyph& g : glyphs) {
        out.push_back(static_cast<uint8_t>(g.width & 0xFF));
    }
    out.insert(out.end(), strokes.begin(), strokes.end());
    return out;
}

// "A" a caret without a closing move, "B" an upright, "C" a flat bar, "D" no strokes.
inline std::vector<uint8_t> MakeTestChr() {
    return MakeChr('A', {{10, {{2, 0, 0}, {3, 4, 8}, {3, 8, 0}}},
                         {4, {{2, 0, 0}, {3, 0, 8}}},
                         {8, {{2, 0, 0}, {3, 6, 0}}},
                         {5, {}}});
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A fresh font folder and program folder, with the environment's finder and manager.
class FontScope {
public:
    FontScope() {
        static int serial = 0;
        root = std::filesystem::temp_directory_path() /
               ("zentor-fonts-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fonts = root / "fonts";
        program = root / "program";
        std::filesystem::create_directories(fonts);
        std::filesystem::create_directories(program);
        FontFinder::SetProgramFolderForTest(program.string().c_str());
        finder.SetFontFolder(fonts.string().c_str());
        SetEnvFontFinder(&finder);
        SetEnvStrokeFontMgr(&mgr);
        Morvel3Font::ResetFallbackWarnings();
    }
    ~FontScope() {
        SetEnvStrokeFontMgr(nullptr);
        SetEnvFontFinder(nullptr);
        FontFinder::SetProgramFolderForTest(nullptr);
        Morvel3Font::ResetFallbackWarnings();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

    std::filesystem::path root;
    std::filesystem::path fonts;
    std::filesystem::path program;
    FontFinder finder;
    Morvel3FontMgr mgr;
};

// The stroke fonts the build generates, beside the test program's build tree.
inline std::filesystem::path BuiltFontFolder() {
    return std::filesystem::path(plat::ProgramFolder()) / ".." / ".." / "res" / "fonts";
}

}  // namespace test
