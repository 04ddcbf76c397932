// Text design import benchmark: board designs of about 25, 50 and 100 MB made by repeating a
// block of board objects (pads, vias, lines, arcs, texts, polygons, comments) are written to a
// file, then scanned to their end and parsed against the grammar. One line per size (the rates
// in MB/s by the clock and by processor time) and a digest of the tokens and of the parse
// results, so that two runs can be compared for speed and for identical output.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Pcb/ascii/AsciiImport.h"
#include "Pcb/ascii/AsciiKeywordMap.h"
#include "Pcb/ascii/AsciiScan.h"
#include "Pcb/ascii/AsciiTokens.h"
#include "Pcb/ascii/TextImportState.h"
#include "Pcb/document/PcbDesign.h"
#include "bench/BenchSupport.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/ContextMgr.h"

namespace {

class NullLog : public ReportWriter {
public:
    bool WriteText(const char* text) override { return text != nullptr; }
};

// One block of objects; the numbers change from block to block.
std::string Block(int64_t i) {
    const std::string n = std::to_string(i % 100000);
    const std::string x = std::to_string(i % 9973) + "." + std::to_string(i % 10);
    std::string text;
    text += "    (PAD (PADNUM 1) (PADSTYLEREF \"P:EX60Y60D38A\") (PT " + x + " -" + n + ")";
    text += " (ROTATION 90) (NETNAMEREF \"NET" + n + "\") (DEFAULTPINDES \"1\"))\r\n";
    text += "    (VIA (VIASTYLEREF \"V:18\") (PT " + n + " " + x + ") (NETNAMEREF \"GND\"))\r\n";
    text += "    (LINE (PT 100 " + n + ") (PT 300.25 " + n + ") (WIDTH 10)";
    text += " (NETNAMEREF \"NET" + n + "\"))\r\n";
    text += "    (ARC (PT " + x + " 100) (RADIUS 50) (STARTANGLE 0) (SWEEPANGLE 90)";
    text += " (WIDTH 8 MIL))\r\n";
    text += "    (TEXT (PT 10 20) \"R" + n + "\" (TEXTSTYLEREF \"(Default)\") (ROTATION 180)";
    text += " (JUSTIFY CENTER))\r\n";
    text += "    (PCBPOLY (PT 0 0) (PT 100 0) (PT 100 " + n + ") (PT 0 100)";
    text += " (NETNAMEREF \"GND\"))\r\n";
    text += "    ; block " + n + "\r\n";
    return text;
}

// Writes a design of at least the size in bytes; answers the size written.
int64_t WriteDesign(const std::filesystem::path& path, int64_t size) {
    std::ofstream out(path, std::ios::binary);
    std::string text =
        "OMBRIX_ASCII \"bench.pcb\"\r\n(ASCIIHEADER (ASCIIVERSION 3 5) (FILEUNITS MIL))\r\n"
        "(PCBDESIGN \"bench\"\r\n  (PCBDESIGNHEADER (WORKSPACESIZE 10000 10000) (GRIDDFNS) "
        "(DESIGNINFO))\r\n  (MULTILAYER\r\n";
    int64_t written = 0;
    for (int64_t i = 0; written + static_cast<int64_t>(text.size()) < size; ++i) {
        text += Block(i);
        if (text.size() > (1u << 20)) {
            out << text;
            written += static_cast<int64_t>(text.size());
            text.clear();
        }
    }
    text += "  ))\r\n";
    out << text;
    written += static_cast<int64_t>(text.size());
    return written;
}

// Every token with its value, to the end.
uint64_t Scan(const std::filesystem::path& path, int64_t* tokens) {
    TextImportState& state = TheTextImport();
    state.Reset();
    state.log = std::make_unique<NullLog>();
    BuildTextKeywordTable();
    bench::Digest digest;
    *tokens = 0;
    if (OpenTextInput(path.c_str())) {
        for (;;) {
            TextValue value{};
            const int32_t token = LexTextToken(&value);
            digest.Add(token);
            if (token == kTokenString) {
                digest.Add(static_cast<int64_t>(value.text->size()));
                delete value.text;
            } else if (token == kTokenInteger || token == kTokenReal) {
                digest.Add(static_cast<int64_t>(value.real * 4));
            }
            if (token <= kTokenCancel) {
                break;
            }
            ++*tokens;
        }
        digest.Add(CurrentTextLine());
    }
    CleanupTextImport();
    return digest.Value();
}

}  // namespace

int main() {
    PcbDesign design;
    CurrentDesign = &design;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "ascii_bench_design.pcb";
    bench::Digest all;
    for (const int64_t megabytes : {25, 50, 100}) {
        const int64_t bytes = WriteDesign(path, megabytes << 20);
        const double mb = static_cast<double>(bytes) / (1 << 20);
        int64_t tokens = 0;
        uint64_t scanDigest = 0;
        double scanCpu = 0.0;
        const double scanMs = bench::Millis(
            [&] { scanCpu = bench::CpuMillis([&] { scanDigest = Scan(path, &tokens); }); });
        int32_t result = -1;
        int32_t errors = -1;
        double parseCpu = 0.0;
        const double parseMs = bench::Millis([&] {
            parseCpu = bench::CpuMillis([&] {
                result =
                    ParseTextDesignFromFile(path.c_str(), std::make_unique<NullLog>(), &errors);
            });
        });
        std::printf("%6.1f MB, %" PRId64
                    " tokens: scan %7.1f ms, %6.1f MB/s (cpu %6.1f MB/s); "
                    "parse %7.1f ms, %6.1f MB/s (cpu %6.1f MB/s); result %d, %d errors\n",
                    mb, tokens, scanMs, mb * 1000.0 / scanMs, mb * 1000.0 / scanCpu, parseMs,
                    mb * 1000.0 / parseMs, mb * 1000.0 / parseCpu, result, errors);
        all.Add(static_cast<int64_t>(scanDigest));
        all.Add(result);
        all.Add(errors);
        all.Add(design.solderMaskSwell);
    }
    std::filesystem::remove(path);
    std::printf("digest %016" PRIx64 "\n", all.Value());
    return 0;
}
