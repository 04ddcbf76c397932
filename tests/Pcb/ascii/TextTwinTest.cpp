// The binary and the text twin of the example board open, as the viewer opens files, to the
// same board; a board opened from its binary file, saved as text and opened again is that
// board once more.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "Pcb/ascii/TextDesignWriter.h"
#include "Pcb/document/PcbDesign.h"
#include "bench/generators/BoardDigest.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/generators/BoardWriter.h"
#include "cmn/docobjects/Dimensin.h"
#include "cmn/docobjects/DimensionMgr.h"
#include "cmn/database/MorvelObj.h"
#include "tests/Pcb/ascii/AsciiFixture.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/cmn/fixtures/DialogFixture.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

namespace fs = std::filesystem;

using Parts = std::map<std::string, uint64_t>;

// The import builds everything both twins hold, so every part is compared.
const std::set<int32_t> kNotImported = {};
const std::set<std::string> kPartsNotImported = {};

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path Examples() {
    return fs::path(ZENTOR_TEST_DATA) / ".." / ".." / "examples";
}

class TextTwinTest : public dlgtest::DialogTest {
protected:
    TextTwinTest()
        : DialogTest(dlgtest::ShippedResources("Brasca")),
          folder_(fs::path(::testing::TempDir()) / ("text_twin_" + std::to_string(::getpid()))),
          previousFolder_(fs::current_path()) {
        fonts_.finder.SetFontFolder(test::BuiltFontFolder().string().c_str());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // An import's error log goes to the current folder.
        fs::current_path(folder_);
    }
    ~TextTwinTest() override {
        fs::current_path(previousFolder_);
        fs::remove_all(folder_);
    }

    // The board the document's open makes of the file, with the parts of its digest.
    Parts Opened(const fs::path& path, PcbDesign& design) {
        test::ScopedCurrentContext context(nullptr, nullptr, &design);
        const bool opened = design.OnOpenDocument(path.string());
        std::string log;
        const fs::path errors = fs::path(path.stem().string() + ".ERR");
        if (fs::exists(errors)) {
            std::ifstream in(errors);
            std::ostringstream text;
            text << in.rdbuf();
            log = text.str();
        }
        EXPECT_TRUE(opened) << path << "\n" << log.substr(0, 2000);
        EXPECT_EQ(boxes.Count(), 0u) << path;
        Parts parts = opened ? boardgen::DesignDigestParts(design, kNotImported) : Parts{};
        for (const std::string& name : kPartsNotImported) {
            parts.erase(name);
        }
        return parts;
    }

    static void ExpectSameBoard(const Parts& a, const Parts& b) {
        ASSERT_FALSE(a.empty());
        for (const auto& [name, digest] : a) {
            const auto other = b.find(name);
            ASSERT_NE(other, b.end()) << name << " only on one side";
            EXPECT_EQ(digest, other->second) << name << " differ";
        }
        for (const auto& entry : b) {
            EXPECT_EQ(a.count(entry.first), 1u) << entry.first << " only on one side";
        }
    }

    fs::path Folder() const { return folder_; }

    test::FontScope fonts_;
    boardtest::ScopedRuleNames ruleNames_;
    test::ScriptedMessageBoxes boxes{plat::MessageAnswer::No};

private:
    fs::path folder_;
    fs::path previousFolder_;
};

TEST_F(TextTwinTest, TheExamplesTwinsOpenToTheSameBoardAndASaveAsTextKeepsIt) {
    const fs::path binary = Examples() / "generated.pcb";
    const fs::path text = Examples() / "generated.txt";
    ASSERT_TRUE(fs::exists(binary)) << binary;
    ASSERT_TRUE(fs::exists(text)) << text;
    PcbDesign fromBinary;
    const Parts binaryParts = Opened(binary, fromBinary);
    // The example has objects of the kinds both sides build, lines and patterns among them.
    EXPECT_EQ(binaryParts.count("line objects"), 1u);
    EXPECT_EQ(binaryParts.count("pattern objects"), 1u);
    PcbDesign fromText;
    ExpectSameBoard(binaryParts, Opened(text, fromText));

    const fs::path saved = Folder() / "saved.txt";
    {
        test::ScopedCurrentContext context(nullptr, nullptr, &fromBinary);
        ASSERT_TRUE(SaveTextDesign(fromBinary, saved.string()));
    }
    PcbDesign again;
    ExpectSameBoard(binaryParts, Opened(saved, again));

    // A board opened from a text file and saved as text, opened and saved again (under the same
    // name), gives the same bytes.
    const fs::path first = Folder() / "first" / "board.txt";
    const fs::path second = Folder() / "second" / "board.txt";
    fs::create_directories(first.parent_path());
    fs::create_directories(second.parent_path());
    {
        test::ScopedCurrentContext context(nullptr, nullptr, &again);
        ASSERT_TRUE(SaveTextDesign(again, first.string()));
    }
    PcbDesign reopened;
    ExpectSameBoard(binaryParts, Opened(first, reopened));
    {
        test::ScopedCurrentContext context(nullptr, nullptr, &reopened);
        ASSERT_TRUE(SaveTextDesign(reopened, second.string()));
    }
    const std::string firstBytes = ReadBytes(first);
    const std::string secondBytes = ReadBytes(second);
    ASSERT_FALSE(firstBytes.empty());
    if (firstBytes != secondBytes) {
        size_t at = 0;
        while (at < firstBytes.size() && at < secondBytes.size() && firstBytes[at] == secondBytes[at]) {
            ++at;
        }
        const size_t from = at > 200 ? at - 200 : 0;
        ADD_FAILURE() << "the second save differs at byte " << at << ":\n"
                      << firstBytes.substr(from, 400) << "\n----\n" << secondBytes.substr(from, 400);
    }
}

// A dimension and the lines it measures: the links come back from both twins, attached.
TEST_F(TextTwinTest, MeasuredObjectsKeepTheirDimensionsInBothTwins) {
    const std::string line = "(LINE (PT 100 70) (PT 100 100) (DIMENSIONREF 0 0)) "
                             "(LINE (PT 300 70) (PT 300 100) (DIMENSIONREF 0 1)) ";
    const std::string dimension =
        "(DIMENSION (DIMSTYLE DIM_POINT_TO_POINT) (PT 100 70) (ROTATION 0) (ISFLIPPED FALSE) "
        "(DIMORIENT DIM_HORIZONTAL) (DIMTEXTORIENT DIM_HORIZONTAL) (DIMPRECISION 2) "
        "(DIMDISPLAYUNITS TRUE) (DIMUNITS DIM_UNITS_MIL) (DIMLINEWIDTH 2540) "
        "(DIMLEADERSTYLE DIM_LEADER_STYLE_TEXT) (DIMLEADERSIZE 0) (DIMCENTERSIZE 0) "
        "(DIMPLUSLINEARTOL 0) (DIMMINUSLINEARTOL 0) (DIMPLUSDEGTOL 0) (DIMMINUSDEGTOL 0) "
        "(DIMSHOWTOLERANCE FALSE) (DIMSHOWDIASYMBOL FALSE) (DIMDIMLINEGRAPHICS) "
        "(DIMEXTLINEGRAPHICS) (DIMTEXTGRAPHICS) (DIMPOINTS (PT 100 70) (PT 300 70) (PT 200 50)) "
        "(DIMENSIONID 0) (DIMENSIONOFFSETS (PT 0 0) (PT 0 0)))";
    const fs::path text = Folder() / "links.txt";
    {
        std::ofstream out(text, std::ios::binary);
        out << asciitest::kHeader
            << "(LIBRARY \"l\") (NETLIST \"n\") (PCBDESIGN \"b\" (PCBDESIGNHEADER "
               "(WORKSPACESIZE 1000 1000) (GRIDDFNS) (DESIGNINFO)) (MULTILAYER) (LAYERCONTENTS "
               "(LAYERNUMREF 1) "
            << line << dimension << "))";
    }
    auto measured = [](PcbDesign& design) {
        Dimension* d = design.dimensionMgr->At(0);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->ReferenceCount(), 2);
        EXPECT_NE(d->GetReferenceAt(0), nullptr);
        EXPECT_NE(d->GetReferenceAt(1), nullptr);
    };
    PcbDesign fromText;
    const Parts textParts = Opened(text, fromText);
    measured(fromText);
    const fs::path binary = Folder() / "links.pcb";
    {
        test::ScopedCurrentContext context(nullptr, nullptr, &fromText);
        ASSERT_TRUE(boardgen::WriteBoardFile(fromText, binary.string()));
    }
    PcbDesign fromBinary;
    ExpectSameBoard(textParts, Opened(binary, fromBinary));
    measured(fromBinary);
}

// A generated board with its documentation objects: the binary file and its text twin, both
// written by the objects' own writers, open to the same tables and design view.
TEST_F(TextTwinTest, TablesAndDesignViewsOpenAlikeFromBothTwins) {
    boardgen::Options options;
    options.objects = 60;
    options.seed = 7;
    options.documentation = true;
    options.fontFolder = (test::BuiltResourceFolder() / "fonts").string();
    // Objects store their serial numbers, which count on through the process.
    MorvelObj::ResetSerialCounter();
    std::string error;
    const fs::path binary = Folder() / "docs.pcb";
    const fs::path text = Folder() / "docs.txt";
    // The board lives on through the opens: its environment holds the attribute registry,
    // which the last one to go empties.
    const auto board = boardgen::GeneratedBoard::Make(options, &error);
    ASSERT_NE(board, nullptr) << error;
    ASSERT_TRUE(board->Write(binary.string(), true));
    ASSERT_TRUE(board->WriteText(text.string()));
    PcbDesign fromBinary;
    const Parts binaryParts = Opened(binary, fromBinary);
    EXPECT_EQ(binaryParts.count("table objects"), 1u);
    EXPECT_EQ(binaryParts.count("design view objects"), 1u);
    PcbDesign fromText;
    ExpectSameBoard(binaryParts, Opened(text, fromText));
}

}  // namespace
