// Our reader beside the peers: drawings that ezdxf writes read with the kinds, counts, layers,
// coordinates and texts ezdxf reads back, and every drawing reads as dxflib reads it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "bench/generators/DxfModel.h"
#include "cmn/dxf/DxfReader.h"
#include "tests/dxf/DxfListing.h"
#include "tests/dxf/DxflibListing.h"

namespace dxftest {
namespace {

namespace fs = std::filesystem;

// Absolute, in drawing units: it allows for rounding in the text form of a number but not for a
// changed digit of ordinary size.
constexpr double kTolerance = 1e-9;

// Reads the bytes unchanged. A file that can't be opened gives an empty string, not an error, so
// callers must check that something was read.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Ours as dxflib lists it: one kind of polyline, no attribute definitions.
Listing AsDxflibSees(const Listing& ours) {
    Listing out;
    // Each entry is copied, so that renaming it leaves the caller's listing untouched for other
    // comparisons. The order stays the same, as CompareListings needs it.
    for (ListedEntity e : ours) {
        if (e.kind == "ATTDEF") {
            continue;
        }
        if (e.kind == "LWPOLYLINE") {
            e.kind = "POLYLINE";
        }
        out.push_back(e);
    }
    return out;
}

class DxfPeerTest : public ::testing::Test {
protected:
    DxfPeerTest() {
        // The process id keeps test programs that run at the same time out of each other's files.
        folder = fs::temp_directory_path() / ("zentor-dxf-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    ~DxfPeerTest() override {
        std::error_code ec;
        // The form with an error code doesn't throw, which a destructor must not do; a folder that
        // can't be removed is left behind.
        fs::remove_all(folder, ec);
    }

    void ExpectDxflibAgrees(const fs::path& drawing, const Listing& ours) {
        Listing theirs;
        // Ends only this helper when dxflib fails to read the file; the calling test goes on to
        // its next drawing.
        ASSERT_TRUE(ListWithDxflib(drawing.string(), theirs)) << drawing;
        // The last argument leaves texts out, and with them the block names of inserts.
        EXPECT_EQ(CompareListings(AsDxflibSees(ours), theirs, kTolerance, false), "") << drawing;
    }

    fs::path folder;
};

TEST_F(DxfPeerTest, DrawingsThatEzdxfWritesReadAsEzdxfAndDxflibReadThem) {
    // The script gets the folder as its argument and leaves two files there for each drawing, the
    // .dxf itself and a .txt listing of what ezdxf reads back.
    const std::string command = "/usr/bin/python3 '" ZENTOR_SOURCE_DIR "/tests/dxf/ezdxf_drawings.py' '" +
                                folder.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << "the drawings need Debian's python3-ezdxf";
    for (const char* name : {"r12", "r2000", "r2018"}) {
        SCOPED_TRACE(name);
        const fs::path drawing = folder / (std::string(name) + ".dxf");
        DxfReader reader;
        ASSERT_TRUE(reader.Read(drawing.string())) << reader.GetError();
        const Listing ours = ListDrawing(reader);
        const Listing expected = ParseListing(ReadText(folder / (std::string(name) + ".txt")));
        // A missing or short listing would make the comparison say little, so more than twenty
        // entries are required first.
        ASSERT_GT(expected.size(), 20u);
        EXPECT_EQ(CompareListings(ours, expected, kTolerance, true), "");
        ExpectDxflibAgrees(drawing, ours);
    }
}

TEST_F(DxfPeerTest, GeneratedDrawingsReadAsDxflibReadsThem) {
    for (dxfgen::DxfVersion version : {dxfgen::DxfVersion::kR12, dxfgen::DxfVersion::kR2000}) {
        const dxfgen::GeneratedDrawing drawing = dxfgen::MakeDrawing({500, 3, version});
        const fs::path path = folder / "generated.dxf";
        // The stream is a temporary, so the file is written out and closed before the reader opens
        // it. The second version overwrites the first.
        std::ofstream(path, std::ios::binary) << drawing.bytes;
        DxfReader reader;
        ASSERT_TRUE(reader.Read(path.string())) << reader.GetError();
        // The generator's own count catches entities that both readers would drop.
        EXPECT_EQ(reader.Entities().entities.size(), static_cast<size_t>(drawing.entities));
        ExpectDxflibAgrees(path, ListDrawing(reader));
    }
}

}  // namespace
}  // namespace dxftest
