// lepton_to_text SCHEMATIC OUT [--sym DIR]... [--library DIR]: converts a gEDA/Lepton schematic,
// with the sheets below it and the symbols it uses, into a schematic text design file, and
// prints what it converted, what the format could not hold and what it changed to fit.
// Exit status 0 when the file was written, 1 when it could not be, 2 for a bad command line.
#include <cstdio>
#include <string>

#include "bench/peers/LeptonConverter.h"

int main(int argc, char** argv) {
    lepton::ConvertOptions options;
    std::string in;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--sym" || a == "--library") && i + 1 < argc) {
            (a == "--sym" ? options.symbolFolders.emplace_back() : options.library) = argv[++i];
        } else if (in.empty()) {
            in = a;
        } else if (out.empty()) {
            out = a;
        } else {
            in.clear();
            break;
        }
    }
    if (in.empty() || out.empty()) {
        std::fprintf(stderr, "usage: lepton_to_text SCHEMATIC OUT [--sym DIR]... [--library DIR]\n");
        return 2;
    }
    lepton::ConvertReport report;
    std::string error;
    if (!lepton::ConvertLeptonSchematic(in, out, options, &report, &error)) {
        std::fprintf(stderr, "lepton_to_text: %s\n", error.c_str());
        return 1;
    }
    std::printf("converted %s into %s\n", in.c_str(), out.c_str());
    for (const std::string& line : report.Lines()) {
        std::printf("%s\n", line.c_str());
    }
    return 0;
}
