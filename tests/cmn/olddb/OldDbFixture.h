// A scene for the older design database: the board viewer's resource module, a temporary
// folder for database files, generated databases with the records they convert to, and the
// conversion of a file as an import runs it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/OldDbWriter.h"
#include "bench/WrafWriter.h"
#include "cmn/olddb/MdConvert.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace test {

class OldDbTest : public testing::Test {
protected:
    OldDbTest() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("olddb-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(folder_);
    }
    ~OldDbTest() override {
        md_shutdown();
        ResetWrafState();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    std::string WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes) {
        const std::string path = PathOf(name);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return path;
    }

    // A generated database written to the folder, with what it converts to.
    std::string Generated(uint32_t seed, int32_t objects, OldDbTree& expected,
                          int32_t flavour = kMdFlavourBoard, OldDbWriter* into = nullptr) {
        OldDbWriter writer(flavour);
        OldDbGenerator(seed, flavour).Generate(objects, writer, expected);
        md_shutdown();
        const std::string path = PathOf("generated-" + std::to_string(seed) + ".db");
        EXPECT_TRUE(writer.Write(path));
        if (into != nullptr) {
            *into = std::move(writer);
        }
        return path;
    }

    // Opens the file as an import does, with every layer row mapped to itself.
    int32_t Open(WrafReader& reader, const std::string& path, int32_t flavour = kMdFlavourBoard) {
        const int32_t opened = reader.OpenOldDatabase(path.c_str(), flavour);
        layers = OldDbIdentityLayerMap();
        WrafState().layerMap = &layers;
        return opened;
    }

    // The text form of a record, for messages.
    std::string TextOf(Wraf_Obj& record) {
        WrafWriter writer(&layers, kWrafBoardMode);
        writer.Write(record);
        return writer.TakeText();
    }

    ScopedBuiltResourceModule resources{"Brasca"};
    WrafLayerMap layers;

private:
    static inline int counter_ = 0;
    std::filesystem::path folder_;
};

}  // namespace test
