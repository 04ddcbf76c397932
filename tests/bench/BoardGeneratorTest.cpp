// The board generator: the same seed writes the same bytes, the file is a compressed board
// file with its sections in reading order, a small board holds every kind, and the digest
// sees what a reader must bring back, whatever order the objects are held in.
#include "bench/generators/BoardGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <vector>

#include "Pcb/document/BoardFileReaders.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourImage.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/DsgnFile.h"
#include "cmn/files/FileHdr.h"
#include "bench/generators/BoardWriter.h"
#include "bench/generators/GeneratedDocObjects.h"
#include "cmn/shell/ContextMgr.h"
#include "tests/bench/GeneratedBoards.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using Bytes = std::vector<char>;

// Builds boards in memory, writes them to temporary files and reads them back, then compares raw
// bytes, a digest of the whole design or a census of its objects. The fixture's helpers make an
// unrouted or a finished board, fetch the bytes a write produced and gather the objects filed in
// the layers' locators. A test that reads a file into a second design makes that design the
// current one for the read. The resource module is a fixture member, so it is up before a test's
// first board and outlives the boards local to the test.
class BoardGeneratorTest : public ::testing::Test {
protected:
    std::unique_ptr<boardgen::GeneratedBoard> Make(int32_t objects, uint32_t seed = 1,
                                                   int32_t signalLayers = 4) {
        return test::MakeGeneratedBoard(objects, seed, signalLayers);
    }

    // Writes to a temporary path and returns the file's raw content. A failed write is recorded
    // without ending the test, and the result may then be empty, so a caller comparing two results
    // should also check that one of them holds something.
    static Bytes Written(boardgen::GeneratedBoard& board) {
        test::TempPath path(".pcb");
        EXPECT_TRUE(board.Write(path.str()));
        // Binary mode stops the stream from converting line ends on Windows, which would alter
        // compressed data.
        std::ifstream in(path.str(), std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Every object filed on the board's layers.
    static std::vector<DrawObj*> Objects(PcbDesign& design) {
        std::vector<DrawObj*> out;
        for (Layer* layer : design.GetPcbLayerMgr()->GetLayers()) {
            // A layer may have no locator, and then it has no filed objects to visit.
            if (layer->GetLocator() != nullptr) {
                layer->GetLocator()->GetTree().ForEachObject([&](DrawObj* o) { out.push_back(o); });
            }
        }
        return out;
    }

    // Goes through Options because the shorter Make has no way to ask for a finished board; the
    // signal layer count stays at the default of Options.
    std::unique_ptr<boardgen::GeneratedBoard> MakeFinished(int32_t objects, uint32_t seed) {
        boardgen::Options options;
        options.objects = objects;
        options.seed = seed;
        options.finished = true;
        return test::MakeGeneratedBoard(options);
    }

    test::ScopedBuiltResourceModule resources{"Brasca"};
};

TEST_F(BoardGeneratorTest, SameSeedWritesTheSameBytesAnotherSeedOthers) {
    auto a = Make(120, 7);
    // The second board is made while the first still exists, so equal bytes also show that the
    // generator's output does not depend on an earlier board of the same process.
    auto b = Make(120, 7);
    auto c = Make(120, 8);
    ASSERT_TRUE(a && b && c);
    const Bytes first = Written(*a);
    // Two empty files would compare equal below, so the content is checked first.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, Written(*b));
    EXPECT_NE(first, Written(*c));
    EXPECT_EQ(boardgen::DesignDigest(a->Design()), boardgen::DesignDigest(b->Design()));
    EXPECT_NE(boardgen::DesignDigest(a->Design()), boardgen::DesignDigest(c->Design()));
}

TEST_F(BoardGeneratorTest, FileIsACompressedBoardWithItsSectionsInReadingOrder) {
    auto board = Make(300);
    ASSERT_TRUE(board);
    test::TempPath path(".pcb");
    ASSERT_TRUE(board->Write(path.str()));

    std::unique_ptr<DesignFile> file;
    FileHeader header;
    DesignFileLayout layout{};
    ASSERT_TRUE(OpenDesignFileLayouts(path.c_str(), &file, &header, 'I', 'I', &layout));
    EXPECT_EQ(DesignFileLayout::kCompressed32767, layout);
    EXPECT_EQ(100, header.GetFileType());
    EXPECT_LE(header.GetFormatVersion(), 6);
    std::vector<int32_t> sections;
    int64_t records = 0;
    // Takes records of any type, so the count covers markers and data alike. A marker whose code
    // cannot be read adds nothing to the list, and the comparison of the order then fails.
    while (file->ReadRecord(FileObj::kAnyType)) {
        ++records;
        int16_t code = 0;
        if (file->GetRecordType() == FileObj::kSectionMarker && file->GetInt16(&code)) {
            sections.push_back(code);
        }
    }
    // The loop stops whenever ReadRecord returns false, whatever the cause; the status and the
    // damage flag tell a file read to its end from one that broke off.
    EXPECT_EQ(FileObj::ReadStatus::EndOfData, file->GetReadStatus());
    EXPECT_FALSE(file->IsDamaged());
    // The order is not numeric: 1050 follows 1300. Comparing whole lists makes a missing, repeated
    // or swapped section fail.
    const std::vector<int32_t> order = {100, 200,  300,  400,  500,  600,  700,  800, 900,
                                        1000, 1100, 1200, 1300, 1050, 1500, 1700, 1800,
                                        1900, 1950};
    EXPECT_EQ(order, sections);
    // A loose floor of about one record for each object asked for; the 19 section markers are
    // included in the count.
    EXPECT_GT(records, 300);
}

TEST_F(BoardGeneratorTest, BoardHoldsTheObjectsAskedForOfEveryKind) {
    for (const int32_t objects : {10, 400, 3000}) {
        SCOPED_TRACE(objects);
        auto board = Make(objects);
        ASSERT_TRUE(board);
        // The documentation objects come on top of the number asked for, so a request for 10 gives
        // 10 + kDocumentationObjects in all.
        EXPECT_EQ(objects + boardgen::kDocumentationObjects,
                  boardgen::TakeCensus(board->Design()).total);
    }
    auto board = Make(400);
    ASSERT_TRUE(board);
    const boardgen::Census census = boardgen::TakeCensus(board->Design());
    std::set<int32_t> kinds;
    for (const auto& [key, count] : census.objects) {
        // The census counts by a compound key whose first part is the kind; the set folds the
        // entries of one kind into one.
        kinds.insert(key.first);
    }
    const std::set<int32_t> expected = {
        ObjKind::kPad,         ObjKind::kVia,         ObjKind::kLine,    ObjKind::kArc,
        ObjKind::kFromTo,
        ObjKind::kCopperPour,  ObjKind::kText,        ObjKind::kPattern, ObjKind::kLineKeepout,
        ObjKind::kPolyKeepout, ObjKind::kPlane,       ObjKind::kPcbDimension,
        ObjKind::kPcbRoom,     ObjKind::kDrawTable,   ObjKind::kDesignView};
    // Equal sets are required, so a kind the generator newly adds fails here just as a missing one
    // does, until the expected list names it.
    EXPECT_EQ(expected, kinds);
    EXPECT_EQ(2, census.classes);
    EXPECT_EQ(1, census.classToClassRules);
    EXPECT_GT(census.netRules, 0);
    EXPECT_EQ(3, census.libraryComponents);
    EXPECT_NE(nullptr, board->Design().GetPcbLayerMgr()->GetLayer(PcbLayerMgr::kTopAssy)->GetTitleSheet());
    for (DrawObj* obj : Objects(board->Design())) {
        if (obj->GetKind() == ObjKind::kCopperPour) {
            const auto* pour = static_cast<CopperPour*>(obj);
            // The fill is asserted before the image is used to count its islands.
            ASSERT_TRUE(pour->HasFill());
            EXPECT_EQ(2, pour->GetImage()->GetIslandCount()) << "cut in two by its trace";
        }
    }
}

TEST_F(BoardGeneratorTest, SignalLayersFromTwoToEight) {
    for (const int32_t layers : {2, 8}) {
        auto board = Make(50, 1, layers);
        ASSERT_TRUE(board);
        int32_t signal = 0;
        int32_t planes = 0;
        for (Layer* layer : board->Design().GetPcbLayerMgr()->GetLayers()) {
            const int32_t type = static_cast<PcbLayer*>(layer)->GetType();
            // Only layers with a positive number count as signal layers here; the comparison adds
            // 0 or 1 to the sum.
            signal += layer->GetNumber() > 0 && type == PcbLayer::kSignal;
            planes += type == PcbLayer::kPlane;
        }
        EXPECT_EQ(layers, signal);
        // The plane is extra to the layers asked for: a request for 2 gives 2 signal layers and 1
        // plane, a request for 8 gives 8 and 1.
        EXPECT_EQ(1, planes);
    }
}

TEST_F(BoardGeneratorTest, DigestSeesCoordinatesAndStylesButNotTheFilingOrder) {
    auto board = Make(200);
    ASSERT_TRUE(board);
    PcbDesign& design = board->Design();
    // The reference for every check below. Each change to the board is undone before the next one,
    // so a differing digest can be put down to a single change.
    const uint64_t before = boardgen::DesignDigest(design);
    Line* line = nullptr;
    PadVia* via = nullptr;
    for (DrawObj* obj : Objects(design)) {
        // The first line and the first via found are enough; the kind is checked before each cast
        // because static_cast does not check it.
        if (line == nullptr && obj->GetKind() == ObjKind::kLine) {
            line = static_cast<Line*>(obj);
        } else if (via == nullptr && obj->GetKind() == ObjKind::kVia) {
            via = static_cast<PadVia*>(obj);
        }
    }
    ASSERT_TRUE(line != nullptr && via != nullptr);

    // Taken out and filed again, the line goes last in its cell: same board, same digest.
    Locator& index = *design.GetPcbLayerMgr()->GetLayer(line->GetLayer())->GetLocator();
    ASSERT_TRUE(index.Remove(line));
    ASSERT_TRUE(index.Insert(line));
    EXPECT_EQ(before, boardgen::DesignDigest(design));

    const AppPoint start = line->StartPoint();
    // Moves one end by a single unit and keeps the width, so the digest has to notice the smallest
    // step in a coordinate.
    line->SetPoints(AppPoint(start.x + 1, start.y), line->EndPoint(), line->GetWidth());
    EXPECT_NE(before, boardgen::DesignDigest(design));
    line->SetPoints(start, line->EndPoint(), line->GetWidth());
    // With the old points back the digest is the old one again: it depends on the values held, not
    // on how often they were set.
    EXPECT_EQ(before, boardgen::DesignDigest(design));

    const uint16_t style = via->GetStyleIndex();
    // The sum is computed as an int, hence the cast back to the index's 16 bits.
    via->SetStyleIndex(static_cast<uint16_t>(style + 1));
    EXPECT_NE(before, boardgen::DesignDigest(design));
    via->SetStyleIndex(style);
}

TEST_F(BoardGeneratorTest, OpenedBoardHoldsWhatTheGeneratorMade) {
    for (const int32_t objects : {10, 400, 3000}) {
        SCOPED_TRACE(objects);
        auto board = Make(objects, 5);
        ASSERT_TRUE(board);
        test::TempPath path(".pcb");
        ASSERT_TRUE(board->Write(path.str()));
        PcbDesign opened;
        Design* previous = CurrentDesign;
        // The current design is a global, so the one being opened is put in its place for the read
        // and the previous one is restored at the end of each pass.
        CurrentDesign = &opened;
        ASSERT_TRUE(opened.OnOpenDocument(path.str()));
        // Every object with its kind, layer, net, style and coordinates, the nets' connection
        // lines, the layers, styles, nets with their classes, classes and rules.
        EXPECT_EQ(boardgen::DesignDigest(opened), boardgen::DesignDigest(board->Design()));
        const boardgen::Census made = boardgen::TakeCensus(board->Design());
        const boardgen::Census read = boardgen::TakeCensus(opened);
        // An unequal digest says only that something differs; the census shows which kinds,
        // components or rooms are off.
        EXPECT_EQ(read.objects, made.objects);
        EXPECT_EQ(read.libraryComponents, made.libraryComponents);
        EXPECT_EQ(read.roomNames, made.roomNames);
        CurrentDesign = previous;
    }
}

// The board net manager with its whole rebuilds counted, and whether a reader was still
// filling the board at the first.
class CountingNets : public PcbNetMgr {
public:
    void RebuildAll() override {
        // The increment yields the old count, so only the first call, which sees 0, records
        // whether loading was still going on; later calls keep that answer. It is read before the
        // base class rebuilds. For example, a first call during loading stores true, and a second
        // one after loading leaves it true.
        loadingAtRebuild = rebuilds++ == 0 ? !loadingDone : loadingAtRebuild;
        PcbNetMgr::RebuildAll();
    }
    int32_t rebuilds = 0;
    bool loadingAtRebuild = false;
};

TEST_F(BoardGeneratorTest, AVersionThreeBoardAddsItsConnectedPoursLastAndRebuildsOnce) {
    auto board = Make(400, 5);
    ASSERT_TRUE(board);
    const boardgen::Census made = boardgen::TakeCensus(board->Design());
    // The same board and the same sections are written under both versions, so a difference in how
    // the nets are rebuilt comes from the version in the header alone.
    for (const char* version : {"3.0", "15.0"}) {
        SCOPED_TRACE(version);
        test::TempPath path(".pcb");
        FileHeader header;
        header.SetFields(100, "Brasca", version, 6, "12/17/26");
        ASSERT_TRUE(test::WriteDesignFile(path.str(), DesignFileLayout::kCompressed32767, header,
                                          [&](FileObj& s) {
                                              return boardgen::WriteBoardSections(board->Design(),
                                                                                  s);
                                          }));
        PcbDesign opened;
        test::ScopedCurrentContext current(nullptr, nullptr, &opened);
        auto* nets = new CountingNets();
        nets->InitLibComponents(1009, false);
        // The counting manager is in place before the other managers are created and the file is
        // read, so rebuilds the reader asks for through the design's net manager are counted.
        opened.netMgr = nets;
        ASSERT_TRUE(opened.CreateDefaultTextStyles());
        ASSERT_TRUE(opened.CreateManagers());
        ASSERT_EQ(opened.ReadBinaryDesign(path.c_str()), PcbDesign::kReadLoaded);
        // True for "3.0" and false for "15.0", whose first character is '1'.
        const bool older = version[0] == '3';
        // The connected pours of a file up to 3.05 join after every other object, with one
        // rebuild of the nets while the reader still fills the board.
        EXPECT_EQ(nets->rebuilds, older ? 1 : 0);
        // Without any rebuild the flag keeps its initial false, which is what the newer version
        // expects.
        EXPECT_EQ(nets->loadingAtRebuild, older);
        EXPECT_TRUE(nets->loadingDone);
        EXPECT_EQ(nets->GetPours().size(), board->Design().GetPcbNetMgr()->GetPours().size());
        // Called only after the rebuild count has been checked, so that it cannot affect that
        // count, and before the census that compares connection lines.
        nets->RebuildAfterLoad();
        const boardgen::Census read = boardgen::TakeCensus(opened);
        EXPECT_EQ(read.objects, made.objects);
        EXPECT_EQ(read.connectionLines, made.connectionLines);
    }
}

}  // namespace

// A finished board joins each net's pads with copper that touches no other net's; an unrouted
// one leaves every net a set of connection lines.
TEST_F(BoardGeneratorTest, FinishedBoardRoutesItsNetsWithoutShortsTheUnroutedOneDoesNot) {
    for (const uint32_t seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        auto finished = MakeFinished(2000, seed);
        auto unrouted = Make(2000, seed);
        ASSERT_TRUE(finished && unrouted);
        PcbDesign& design = finished->Design();
        const boardgen::Census census = boardgen::TakeCensus(design);
        EXPECT_EQ(2000 + boardgen::kDocumentationObjects, census.total);
        int64_t joins = 0;
        auto* nets = design.GetPcbNetMgr();
        for (int32_t k = 1; k <= census.nets; ++k) {
            const PcbNet* net = nets->GetPcbNet(k);
            // Joining n nodes takes n - 1 connections: a net of 5 nodes adds 4, while a net of one
            // node, or a number without a net, adds none.
            joins += net != nullptr && net->GetNodeCount() > 1 ? net->GetNodeCount() - 1 : 0;
        }
        EXPECT_GT(joins, 200);
        // At most one connection in twenty may be left open: with 400 joins, up to 20 connection
        // lines pass. Multiplying avoids the rounding of an integer division.
        EXPECT_LE(census.connectionLines * 20, joins);
        EXPECT_GT(boardgen::TakeCensus(unrouted->Design()).connectionLines, 2000);

        // Copper of two nets: no overlap of bounds on a layer they share (through pads and
        // vias are on every signal layer, the surface pads on Top).
        struct Copper {
            int32_t net;
            int32_t layer;  // -1: every signal layer
            AppRect bounds;
        };
        std::vector<Copper> copper;
        for (DrawObj* obj : Objects(design)) {
            // Traces of nets numbered 2 or lower are left out; vias and pattern pads below are
            // taken whatever their net.
            if (obj->GetKind() == ObjKind::kLine && obj->GetNetIndex() > 2) {
                copper.push_back({obj->GetNetIndex(), obj->GetLayer(), obj->GetBounds()});
            } else if (obj->GetKind() == ObjKind::kVia) {
                copper.push_back({obj->GetNetIndex(), -1, obj->GetBounds()});
            } else if (obj->GetKind() == ObjKind::kPattern) {
                const auto* pattern = static_cast<Pattern*>(obj);
                const bool surface = pattern->GetPatternNameString() == "SO14";
                // Pads are reached through their pattern, which also decides whether they count on
                // Top alone or on every signal layer.
                for (PadVia* pad : pattern->Pads()) {
                    copper.push_back({pad->GetNetIndex(), surface ? PcbLayerMgr::kTop : -1,
                                      pad->GetBounds()});
                }
            }
        }
        // The comparisons are strict, so rectangles that merely share an edge do not overlap: with
        // a.right and b.left both 10, 10 > 10 is false. Top is the larger y value. Bounds can
        // overlap where the copper itself does not, so the test is stricter than a true check for
        // shorts.
        auto overlap = [](const AppRect& a, const AppRect& b) {
            return std::min(a.right, b.right) > std::max(a.left, b.left) &&
                   std::min(a.top, b.top) > std::max(a.bottom, b.bottom);
        };
        int32_t shorts = 0;
        for (size_t i = 0; i < copper.size(); ++i) {
            // Starting at i + 1 visits each pair once and never pairs an item with itself.
            for (size_t j = i + 1; j < copper.size(); ++j) {
                const Copper& a = copper[i];
                const Copper& b = copper[j];
                if (a.net != b.net && (a.layer < 0 || b.layer < 0 || a.layer == b.layer) &&
                    overlap(a.bounds, b.bounds)) {
                    ++shorts;
                }
            }
        }
        EXPECT_EQ(0, shorts);
        // An empty list would also give zero shorts, so this makes sure there was enough copper to
        // compare.
        EXPECT_GT(copper.size(), 600u);
    }
    auto a = MakeFinished(500, 3);
    const Bytes first = Written(*a);
    // Here the first board is destroyed before the second is made, the opposite of the seed test
    // above, and the bytes must still agree.
    a.reset();
    auto b = MakeFinished(500, 3);
    EXPECT_EQ(first, Written(*b));
}
