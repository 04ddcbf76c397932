// make_wraf PATH RECORDS [SEED]: generated interchange text of about RECORDS records of every
// kind (board mode), as tests and benches read it.
// make_wraf seeds FOLDER DICTIONARY: the seeds of the interchange records fuzz target (its first
// byte picks the top record and the mode, the rest is the record's text after its keyword)
// and its dictionary of every keyword text.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/benches/BoardTools.h"
#include "bench/generators/WrafGenerator.h"
#include "bench/generators/WrafWriter.h"
#include "cmn/shell/WinUtil.h"

namespace {

std::string TextOf(std::vector<std::unique_ptr<Wraf_Obj>>& trees, const WrafLayerMap& layers,
                   int32_t mode) {
    WrafWriter writer(&layers, mode);
    for (auto& tree : trees) {
        writer.Write(*tree);
    }
    return writer.TakeText();
}

int WriteSeeds(const std::filesystem::path& folder, const std::filesystem::path& dictionary) {
    std::filesystem::create_directories(folder);
    const WrafLayerMap layers = WrafTreeGenerator::MakeLayerMap();
    const std::vector<int32_t>& kinds = WrafTreeGenerator::TopKinds();
    uint32_t seed = 1;
    for (int32_t mode = 0; mode < 2; ++mode) {
        for (size_t k = 0; k < kinds.size(); ++k) {
            for (const int32_t size : {3, 20}) {
                WrafTreeGenerator generator(seed++, mode);
                std::vector<std::unique_ptr<Wraf_Obj>> trees;
                trees.push_back(generator.Generate(kinds[k], size));
                const std::string text = TextOf(trees, layers, mode);
                // The body follows the record's opener and keyword.
                const std::string opener = "{" + LoadResString(static_cast<uint32_t>(kinds[k]));
                const size_t at = text.find(opener);
                if (at == std::string::npos) {
                    std::fprintf(stderr, "make_wraf: no record %d in its text\n", kinds[k]);
                    return 1;
                }
                const char pick = static_cast<char>(k + kinds.size() * static_cast<size_t>(mode));
                const std::string name = std::to_string(kinds[k]) + (mode == 0 ? "-board-" : "-schematic-") +
                                         std::to_string(size) + ".txt";
                std::ofstream(folder / name, std::ios::binary)
                    << pick << text.substr(at + opener.size()) << '\n';
            }
        }
    }
    std::ofstream dict(dictionary);
    dict << "# Every keyword text of the interchange records, made by make_wraf.\n";
    for (const uint32_t* id = WrafKeyword::kAll; *id != 0; ++id) {
        dict << "k" << *id << "=\"" << LoadResString(*id) << "\"\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto resources = boardgen::LoadBoardResourcesFor("make_wraf");
    if (resources == nullptr) {
        return 1;
    }
    if (argc == 4 && std::string(argv[1]) == "seeds") {
        return WriteSeeds(argv[2], argv[3]);
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_wraf PATH RECORDS [SEED] | make_wraf seeds FOLDER DICTIONARY\n");
        return 2;
    }
    const int32_t records = std::max(1, std::atoi(argv[2]));
    const auto seed = static_cast<uint32_t>(argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 1);
    const WrafLayerMap layers = WrafTreeGenerator::MakeLayerMap();
    WrafTreeGenerator generator(seed, kWrafBoardMode);
    std::vector<std::unique_ptr<Wraf_Obj>> trees = generator.GenerateMany(records);
    std::ofstream(argv[1]) << TextOf(trees, layers, kWrafBoardMode);
    return 0;
}
