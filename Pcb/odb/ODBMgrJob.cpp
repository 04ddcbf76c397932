// The job-level files of an ODB++ run: the standard font, the matrix and the step header.
#define ZASSERT_SOURCE "Pcb/ODBMgr"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Pcb/odb/ODBMgr.h"
#include "Pcb/odb/OdbStandardFont.h"
#include "cmn/reports/RptWritr.h"

namespace {

// Millionths of an inch with six decimals.
std::string Micro(int32_t value) {
    char text[24];
    // Widened before the absolute value is taken, so the lowest int32_t has one too.
    const long long magnitude = std::llabs(static_cast<long long>(value));
    // The sign is printed apart from the digits, since a whole part of 0 would lose it: -302000
    // has the parts 0 and 302000 and comes out as "-0.302000".
    std::snprintf(text, sizeof text, "%s%lld.%06lld", value < 0 ? "-" : "", magnitude / 1000000,
                  magnitude % 1000000);
    return text;
}

}  // namespace

// Builds the whole font in one string and hands it to the writer with a single Put. When the file
// can't be opened, nothing is built.
void ODBMgr::WriteStandardFont() {
    if (!OpenJobFile(jobPath_ + "fonts/standard")) {
        return;
    }
    std::string text =
        "# This is the standard ODB++ font file.\n"
        "# This file needs to be distributed with each ODB++ job.\n\n\n"
        "XSIZE  0.302000\nYSIZE  0.302000\nOFFSET 0.000000\n\n\n";
    for (int32_t i = 0; i < kOdbFontGlyphCount; ++i) {
        text += "CHAR ";
        // The character comes from the glyph's place in the table alone, so the table must stay in
        // character order without gaps.
        text += static_cast<char>(kOdbFontFirstChar + i);
        text += '\n';
        const OdbFontGlyph& glyph = kOdbFontGlyphs[i];
        // A glyph is a run in the shared stroke table: first 10 and count 3 take strokes 10, 11
        // and 12. A count of 0 leaves an empty CHAR block.
        for (int32_t s = glyph.first; s < glyph.first + glyph.count; ++s) {
            const OdbFontStroke& stroke = kOdbFontStrokes[s];
            text += "LINE " + Micro(stroke.x1) + " " + Micro(stroke.y1) + " " + Micro(stroke.x2) +
                    " " + Micro(stroke.y2) + " P R 0.012000\n";
        }
        text += "ECHAR\n\n";
    }
    Put(text);
    CloseJobFile();
}

void ODBMgr::WriteMatrix() {
    if (!OpenJobFile(jobPath_ + "matrix/matrix")) {
        return;
    }
    // One KEY=VALUE line of a record, indented.
    auto indented = [this](std::string_view key, std::string_view value) {
        std::string line(key);
        line += '=';
        line += value;
        // The indent holds for this one line and is put back to column 1, so that the braces and
        // the next record start at the margin.
        fileWriter_->SetIndentColumn(5);
        PutLine(line);
        fileWriter_->SetIndentColumn(1);
    };
    PutLine("STEP {");
    indented("COL", "1");
    // The step's name has to match the "steps/pcbdata" folder that the step header, profile and
    // netlist are written to.
    indented("NAME", "pcbdata");
    Put("}\n\n\n");
    int32_t row = 0;
    for (const auto& layer : layers_) {
        if (!layer->selected) {
            continue;
        }
        PutLine("LAYER {");
        // Rows count the selected layers only, from 1 and without gaps: with the second of three
        // layers unselected, the others get rows 1 and 2.
        indented("ROW", std::to_string(++row));
        indented("CONTEXT", layer->ContextWord());
        indented("TYPE", ODBLayer::TypeWord(layer->GetLayerType()));
        indented("NAME", OdbName(layer->GetName()));
        indented("OLD_NAME", "");
        indented("POLARITY", layer->PolarityWord());
        // An empty start or end layer is written as an empty value and doesn't go through OdbName.
        indented("START_NAME",
                 layer->GetStartLayer().empty() ? std::string() : OdbName(layer->GetStartLayer()));
        indented("END_NAME",
                 layer->GetEndLayer().empty() ? std::string() : OdbName(layer->GetEndLayer()));
        Put("}\n\n\n");
    }
    CloseJobFile();
}

void ODBMgr::WriteStepHeader() {
    if (!OpenJobFile(jobPath_ + "steps/pcbdata/stephdr")) {
        return;
    }
    // Fixed text: no value here comes from the design.
    Put("X_DATUM=0\nY_DATUM=0\n\nTOP_ACTIVE=0\nBOTTOM_ACTIVE=0\nRIGHT_ACTIVE=0\nLEFT_ACTIVE=0\n"
        "ONLINE_DRC_NAME=\nONLINE_DRC_MODE=DISABLED\nONLINE_DRC_STAT=RED\nONLINE_DRC_TIME=0\n"
        "ONLINE_DRC_BEEP_VOL=2\nONLINE_DRC_BEEP_TONE=500\nONLINE_NET_MODE=DISABLED\n"
        "ONLINE_NET_STAT=RED\nONLINE_NET_TIME=0\nONLINE_NET_BEEP_VOL=2\n"
        "ONLINE_NET_BEEP_TONE=1000\n");
    CloseJobFile();
}
