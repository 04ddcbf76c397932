// A scene for the older design database: the board viewer's resource module, a temporary
// folder for database files, generated databases with the records they convert to, and the
// conversion of a file as an import runs it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/generators/OldDbWriter.h"
#include "bench/generators/WrafWriter.h"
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

namespace test {

// The empty database of a flavour with rows made in memory.
class OldDbMemoryTest : public OldDbTest {
protected:
    explicit OldDbMemoryTest(int32_t flavour = kMdFlavourBoard) { Flavour(flavour); }

    void Flavour(int32_t flavour) {
        EXPECT_NE(md_set_flavour(flavour), nullptr);
        MdCurrentRotation() = 0;
        MdCurrentFlip() = false;
        layers = OldDbIdentityLayerMap();
        WrafState().layerMap = &layers;
    }

    MdDefinitionRow* NewDefinition(int32_t& index) {
        void* row = nullptr;
        EXPECT_EQ(md_table_alloc_row(MdTable::Definitions, index, row), 0);
        return static_cast<MdDefinitionRow*>(row);
    }
    // An instance of a new definition at origin (0, 0).
    MdInstanceRow* NewInstance(MdDefinitionRow** definition = nullptr) {
        int32_t d = 0;
        MdDefinitionRow* def = NewDefinition(d);
        def->originX = def->originY = 0;
        int32_t index = 0;
        void* row = nullptr;
        EXPECT_EQ(md_table_alloc_row(MdTable::Instances, index, row), 0);
        auto* instance = static_cast<MdInstanceRow*>(row);
        instance->definition = d;
        if (definition != nullptr) {
            *definition = def;
        }
        return instance;
    }
    MdInstanceRow* Design() {
        MdInstanceRow* design = nullptr;
        EXPECT_EQ(md_instance(0, design), 0);
        return design;
    }
};

// Pairs of a text, appended.
inline void AddText(std::vector<MdPair>& pairs, const std::string& text, size_t limit = 0) {
    const std::vector<MdPair> packed = OldDbText(text, limit);
    pairs.insert(pairs.end(), packed.begin(), packed.end());
}

}  // namespace test
