// The board layer manager: the fixed layers, stack order, mirror pairs, user layers and their
// refusals, missing layers, layer sets, the stack-up list, and the layers section read back
// (with the damage a file can bring).
#include "Pcb/layers/PcbLayerMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Pcb/layers/PcbLayer.h"
#include "Pcb/objects/BoardHooks.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrReg.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using boardtest::Board;

// Exercises the board layer manager through its public calls, from a fresh manager to a damaged
// layers section. Board supplies a design that already has signal layer 12 and plane 13; Add puts
// further layers in, and Stack turns the positions into a list that can be compared. The reading
// tests take their bytes either from a real write or from a writer that puts records together one
// at a time, and both go through ReadSection. PlaneLog receives the plane changes that layers
// report and keeps them as text, in order.
class PlaneLog : public BoardNetHooks {
public:
    bool HasNet(int32_t) override { return true; }
    // Net 3 added on layer 13 is logged as "+3@13" and its removal as "-3@13", so one list shows
    // both the calls and their order.
    void SetPlaneLayer(int32_t net, int32_t layer, bool add) override {
        log.push_back((add ? "+" : "-") + std::to_string(net) + "@" + std::to_string(layer));
    }
    std::vector<std::string> log;
};

// The stack from the top, by layer number.
std::vector<int32_t> Stack(const PcbLayerMgr& layers) {
    std::vector<int32_t> out;
    // Positions count from 1 at the top, and the maximum itself is in use.
    for (int32_t p = 1; p <= layers.GetMaxPosition(); ++p) {
        out.push_back(layers.NumberAtPosition(p));
    }
    return out;
}

std::unique_ptr<PcbLayer> UserLayer(int32_t number, int32_t type, const char* name,
                                    const PcbLayerMgr& layers) {
    auto layer = std::make_unique<PcbLayer>(type, true, number);
    EXPECT_TRUE(layer->Setup(layers.GetWorkspace(), name));
    return layer;
}

bool Add(PcbLayerMgr& layers, int32_t number, int32_t type, const char* name) {
    auto layer = UserLayer(number, type, name, layers);
    // A refused layer still belongs to the unique_ptr and dies with it; an accepted one belongs to
    // the manager and has to be released.
    if (!layers.AddLayer(layer.get())) {
        return false;
    }
    layer.release();
    return true;
}

TEST(PcbLayerMgrTest, ANewManagerHoldsTheFixedLayersInTheirStackWithTheirPairs) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    PcbDesign design;
    PcbLayerMgr& layers = *design.GetPcbLayerMgr();
    const char* names[] = {"Multi",     "Top",       "Bottom",   "Board",
                           "Top Mask",  "Bot Mask",  "Top Silk", "Bot Silk",
                           "Top Paste", "Bot Paste", "Top Assy", "Bot Assy"};
    ASSERT_EQ(layers.GetLayerCount(), 12);
    for (int32_t n = 0; n < 12; ++n) {
        EXPECT_EQ(layers.GetLayerName(n), names[n]);
    }
    EXPECT_EQ(layers.GetCurrentLayerNumber(), 1);
    // Eleven numbers for twelve layers: Multi, number 0, has no place in the stack.
    EXPECT_EQ(Stack(layers), (std::vector<int32_t>{10, 6, 8, 4, 1, 2, 5, 9, 7, 11, 3}));
    for (const auto& [a, b] : {std::pair{1, 2}, {4, 5}, {6, 7}, {8, 9}, {10, 11}}) {
        EXPECT_EQ(layers.GetMirrorLayer(a), b);
        EXPECT_EQ(layers.GetMirrorLayer(b), a);
    }
    // A layer without a partner is its own mirror, so callers get a usable number in either case.
    EXPECT_EQ(layers.GetMirrorLayer(3), 3);
    EXPECT_TRUE(layers.IsSignalLayer(1));
    EXPECT_FALSE(layers.IsSignalLayer(3));
    // Multi cannot be made current, and the refusal leaves the former current layer as it was.
    EXPECT_FALSE(layers.SetCurrentLayer(0));
    EXPECT_EQ(layers.GetCurrentLayerNumber(), 1);
    // Of the fixed layers only the two signal layers get a stack-up entry at first.
    ASSERT_EQ(layers.StackupEntryCount(), 2);
    EXPECT_EQ(layers.GetStackupEntry(0).name, "Top");
    EXPECT_EQ(layers.GetStackupEntry(1).name, "Bottom");
    EXPECT_EQ(layers.GetLayerSetCount(), 4);
    EXPECT_EQ(layers.GetSetCurrentLayer(3), 6);
}

TEST(PcbLayerMgrTest, UserLayersTakeTheirStackPlacesAndLeaveThemAgain) {
    Board board;  // adds signal 12 and plane 13
    PcbLayerMgr& layers = board.Layers();
    // Top is at 5, so the two copper layers take 6 and 7 and push Bottom from 6 to 8.
    EXPECT_EQ(layers.PositionOf(12), 6);
    EXPECT_EQ(layers.PositionOf(13), 7);
    EXPECT_EQ(layers.PositionOf(2), 8);
    ASSERT_TRUE(Add(layers, 14, PcbLayer::kNonSignal, "Notes"));
    // A non-signal layer goes to the very bottom: 11 fixed places, two copper layers, then this
    // one at 14.
    EXPECT_EQ(layers.PositionOf(14), 14);
    EXPECT_EQ(layers.GetMaxPosition(), 14);
    EXPECT_TRUE(layers.RemoveLayer(13));
    EXPECT_TRUE(layers.RemoveLayer(12));
    // The layers below close the gaps: Bottom returns to 6, and Notes moves from 14 to 12.
    EXPECT_EQ(layers.PositionOf(2), 6);
    EXPECT_EQ(layers.PositionOf(14), 12);
    EXPECT_EQ(layers.GetMaxPosition(), 12);
    // Removing a number that is not in use counts as success and changes nothing.
    EXPECT_TRUE(layers.RemoveLayer(99));  // no such layer
    // Adding the layer also put it into the built-in set for non-signal layers; the index found
    // there leads back to number 14.
    EXPECT_EQ(layers.GetSetLayer(PcbLayerMgr::kSetNonSignal,
                                 layers.IndexOfLayerInSet(PcbLayerMgr::kSetNonSignal, 14)),
              14);
    // Removal takes a layer out of the sets too, and a layer that is not a member gives -1.
    EXPECT_EQ(layers.IndexOfLayerInSet(PcbLayerMgr::kSetAll, 12), -1);
}

TEST(PcbLayerMgrTest, AddLayerRefusesParenthesesUsedNamesAndUsedNumbers) {
    Board board;
    PcbLayerMgr& layers = board.Layers();
    struct Case {
        int32_t number;
        const char* name;
        int32_t error;
    };
    // One parenthesis of either kind is enough for a refusal. Names are compared without regard to
    // case, so "top" meets the fixed Top and "INNER" the board's Inner. The last case has a free
    // name but a used number.
    for (const Case c : {Case{20, "In(1)", 5501}, Case{20, "in)", 5501}, Case{20, "top", 5511},
                         Case{20, "INNER", 5511}, Case{12, "Other", 5519}}) {
        auto layer = UserLayer(c.number, PcbLayer::kSignal, c.name, layers);
        EXPECT_FALSE(layers.AddLayer(layer.get())) << c.name;
        EXPECT_EQ(PcbLayerMgr::GetLastLayerError(), c.error) << c.name;
    }
    // Twelve fixed layers and the board's two: none of the five refused layers was kept.
    EXPECT_EQ(layers.GetLayerCount(), 14);
    EXPECT_TRUE(Add(layers, 20, PcbLayer::kSignal, "Inner 2"));
    // A successful add resets the last error, so the code of an earlier refusal does not linger.
    EXPECT_EQ(PcbLayerMgr::GetLastLayerError(), 0);
    // A number of the fixed range raises an assertion as well as a refusal, so the recorder has to
    // exist before the call.
    test::AssertRecorder asserts;
    auto fixed = UserLayer(3, PcbLayer::kSignal, "x", layers);
    EXPECT_FALSE(layers.AddLayer(fixed.get()));
    EXPECT_TRUE(asserts.Raised("Pcb/PcbLayerMgr"));
}

TEST(PcbLayerMgrTest, CopperStaysBetweenTopAndBottomWhenLayersMove) {
    Board board;
    PcbLayerMgr& layers = board.Layers();
    // The second argument is true for up. The copper starts as 1, 12, 13, 2 at positions 5 to 8,
    // and Top and Bottom have to remain its outer layers.
    EXPECT_FALSE(layers.MoveLayerOneStep(12, true));   // directly below Top
    EXPECT_FALSE(layers.MoveLayerOneStep(2, true));    // copper above Bottom
    EXPECT_FALSE(layers.MoveLayerOneStep(13, false));  // directly above Bottom
    EXPECT_TRUE(layers.MoveLayerOneStep(12, false));
    // Index 5 of the list is position 6: layer 13 has changed places with 12.
    EXPECT_EQ(Stack(layers)[5], 13);
    EXPECT_TRUE(layers.MoveLayerOneStep(4, false));  // a mask may go between copper layers
    // The top mask started at 4 and has changed places with Top, which the copper rule allows
    // because a mask is not copper.
    EXPECT_EQ(layers.PositionOf(4), 5);
    EXPECT_TRUE(layers.MoveLayerToPosition(6, 1));
    EXPECT_EQ(layers.NumberAtPosition(1), 6);
}

TEST(PcbLayerMgrTest, PairsMissingLayersAndPlanes) {
    Board board;
    PcbLayerMgr& layers = board.Layers();
    // Takes the very name that the missing layer 40 would get, to force a second choice below.
    ASSERT_TRUE(Add(layers, 14, PcbLayer::kNonSignal, "MissingLayer40"));
    EXPECT_EQ(layers.GetMirrorLayer(12), 12);
    layers.SetLayerPair(12, 13);
    // The new pair replaces the old one on both sides: 12 now mirrors to 14, and 13 falls back to
    // itself.
    layers.SetLayerPair(12, 14);
    EXPECT_EQ(layers.GetMirrorLayer(12), 14);
    EXPECT_EQ(layers.GetMirrorLayer(13), 13);
    EXPECT_TRUE(layers.AddMissingLayers({40, 41}));
    // The plain name is taken, so a suffix is added; 41 finds its name free and needs none.
    EXPECT_EQ(layers.GetLayerName(40), "MissingLayer40_1");
    EXPECT_EQ(layers.GetLayerName(41), "MissingLayer41");
    EXPECT_EQ(layers.GetLayerType(41), PcbLayer::kNonSignal);
    // The result says whether layers were added, so an empty list gives false.
    EXPECT_FALSE(layers.AddMissingLayers({}));

    PlaneLog log;
    // The log is declared first and so outlives scoped, which has been given a pointer to it.
    boardtest::ScopedNets scoped(&log);
    PcbLayer& plane = board.Layer(board.kPlane);
    plane.SetPlaneNet(3);
    // Setting the same net again reports nothing. Changing 3 to 5 reports the removal before the
    // addition, and clearing net 5 reports the last removal, so the calls on the plane leave four
    // entries.
    plane.SetPlaneNet(3);
    plane.SetPlaneNet(5);
    board.Layer(1).SetPlaneNet(5);  // not a plane: nothing
    layers.ClearPlaneNet(5);
    EXPECT_EQ(log.log, (std::vector<std::string>{"+3@13", "-3@13", "+5@13", "-5@13"}));
}

TEST(PcbLayerMgrTest, LayerSetsApplyAndFollowTheText) {
    Board board;
    PcbLayerMgr& layers = board.Layers();
    // Applying a set enables its members, here 3 to 11, and disables the other layers from 1 to
    // 13, the two outer copper layers among them.
    ASSERT_TRUE(layers.ApplyLayerSet(PcbLayerMgr::kSetNonSignal));
    for (int32_t n = 1; n <= 13; ++n) {
        EXPECT_EQ(board.Layer(n).IsEnabled(), n >= 3 && n <= 11) << n;
    }
    // The set carries its own current layer, which becomes the board's.
    EXPECT_EQ(layers.GetCurrentLayerNumber(), 6);
    {
        test::ScriptedMessageBoxes boxes;
        // Index 7 lies past the last set. The message counts sets from 1, hence the 8 looked for
        // in its text.
        EXPECT_FALSE(layers.ApplyLayerSet(7));
        ASSERT_EQ(boxes.Count(), 1U);
        EXPECT_NE(boxes.Last().text.find("8"), std::string::npos);
    }
    // Removing the current layer of a set makes its first member current.
    layers.RemoveLayerFromSet(PcbLayerMgr::kSetNonSignal, 6);
    EXPECT_EQ(layers.GetSetCurrentLayer(PcbLayerMgr::kSetNonSignal), 3);

    // The first number is the current layer, the rest are the members, so the list read back is 1,
    // 2, 12 with 1 only once.
    EXPECT_TRUE(layers.AddLayerSetFromText("Mine,1,1,2,12"));
    // The lookup ignores case, and the new set follows the four built-in ones, which makes its
    // index 4.
    const int32_t row = layers.IndexOfSet("MINE");
    ASSERT_EQ(row, 4);
    std::vector<int16_t> members;
    layers.GetLayerSetLayers(row, members);
    EXPECT_EQ(members, (std::vector<int16_t>{1, 2, 12}));
    EXPECT_EQ(layers.GetSetCurrentLayer(row), 1);
    // A name without any layers is refused, and the set that had this name is gone afterwards.
    EXPECT_FALSE(layers.AddLayerSetFromText("Mine"));
    EXPECT_EQ(layers.IndexOfSet("Mine"), -1);
    // "x" is not a layer number; the text is refused and no half-made set named Other stays
    // behind.
    EXPECT_FALSE(layers.AddLayerSetFromTexts({"Other", "x"}));
    EXPECT_EQ(layers.IndexOfSet("Other"), -1);
}

TEST(PcbLayerMgrTest, StackupEntriesFallIntoStackOrder) {
    Board board;
    PcbLayerMgr& layers = board.Layers();
    // Entries too are found by name without regard to case.
    layers.RemoveStackupEntry("TOP");
    ASSERT_EQ(layers.StackupEntryCount(), 1);
    // The new entries do not go to the end of the list but to where their layers lie: the mask at
    // position 4 and Top at 5 come before Bottom.
    layers.InsertStackupEntriesForNames({"Top Mask", "Top"});
    ASSERT_EQ(layers.StackupEntryCount(), 3);
    EXPECT_EQ(layers.GetStackupEntry(0).name, "Top Mask");
    // Inserted entries start with default texts.
    EXPECT_EQ(layers.GetStackupEntry(0).material, "FR-4");
    EXPECT_EQ(layers.GetStackupEntry(1).name, "Top");
    EXPECT_EQ(layers.GetStackupEntry(1).thickness, "0.7mil");
    EXPECT_EQ(layers.GetStackupEntry(2).name, "Bottom");
    // The first entry cannot move further up.
    EXPECT_FALSE(layers.MoveStackupEntry(0, true));
    layers.RebuildStackupList();
    // Rebuilding takes the copper layers only, signal and plane, so the mask inserted above drops
    // out and Inner and Plane come in.
    EXPECT_EQ(layers.StackupEntryCount(), 4);  // Top, Inner, Plane, Bottom
    // A rebuilt entry carries only its layer's name, not a new entry's texts.
    EXPECT_EQ(layers.GetStackupEntry(0).name, "Top");
    EXPECT_EQ(layers.GetStackupEntry(0).material + layers.GetStackupEntry(0).thickness +
                  layers.GetStackupEntry(0).dielectric,
              "");
}

// --- the layers section ---

std::vector<uint8_t> SectionBytes(PcbLayerMgr& layers) {
    test::MemoryRecordStream stream;
    EXPECT_TRUE(stream.OpenWrite());
    EXPECT_TRUE(layers.Write(&stream));
    EXPECT_TRUE(stream.Close());
    return stream.Bytes();
}

bool ReadSection(const std::vector<uint8_t>& bytes, PcbLayerMgr& into) {
    test::MemoryRecordStream stream;
    // Read begins with a record that has already been fetched, so the first one is read here.
    return stream.OpenRead(bytes) && stream.ReadRecord(FileObj::kAnyType) && into.Read(&stream);
}

TEST(PcbLayerMgrTest, TheLayersSectionReadsBackWhatWasWritten) {
    Board board;
    PcbLayerMgr& layers = board.Layers();
    ASSERT_TRUE(Add(layers, 14, PcbLayer::kNonSignal, "Notes"));
    layers.SetLayerPair(14, 3);  // a user layer at the lowest position, paired with a fixed one
    ASSERT_TRUE(layers.MoveLayerToPosition(14, 15));
    layers.SetCurrentLayer(12);
    layers.SetStackupShown(1, false);
    // Layer 12 stands twice because it is both the current layer and a member.
    layers.AddLayerSetFromText("Mine,12,12,14");
    // From here on the values are chosen to differ from those of a new layer, so that finding them
    // in the other manager proves they were read.
    board.Layer(12).SetBias(2);
    board.Layer(12).SetDrillSymConfig("Symbols");
    board.Layer(5).SetEnabled(false);
    const std::vector<uint8_t> bytes = SectionBytes(layers);

    // Reads into a separate design, so that nothing can be left over from the manager that wrote
    // the section.
    PcbDesign other;
    PcbLayerMgr& read = *other.GetPcbLayerMgr();
    ASSERT_TRUE(ReadSection(bytes, read));
    // Twelve fixed layers, the board's two and Notes; the fixed layers in the file replace those
    // of the new design and do not add to them.
    EXPECT_EQ(read.GetLayerCount(), 15);
    EXPECT_EQ(Stack(read), Stack(layers));
    EXPECT_EQ(read.GetMirrorLayer(14), 3);
    EXPECT_EQ(read.GetMirrorLayer(1), 2);
    EXPECT_EQ(read.GetCurrentLayerNumber(), 12);
    EXPECT_EQ(read.GetLayerType(13), PcbLayer::kPlane);
    EXPECT_EQ(read.GetPcbLayer(12)->GetBias(), 2);
    EXPECT_EQ(read.GetPcbLayer(12)->GetDrillSymConfig(), "Symbols");
    EXPECT_FALSE(read.GetPcbLayer(5)->IsEnabled());
    EXPECT_EQ(read.GetLayerName(14), "Notes");
    ASSERT_EQ(read.StackupEntryCount(), layers.StackupEntryCount());
    EXPECT_FALSE(read.GetStackupEntry(1).shown);
    EXPECT_EQ(read.IndexOfSet("mine"), 4);
    EXPECT_EQ(read.GetSetCurrentLayer(4), 12);
    EXPECT_EQ(read.GetLayerSetCount(), 5);  // the built-in names are reused
    // Writing the read manager again has to give the same bytes, which also covers fields that are
    // not compared one by one above.
    EXPECT_EQ(SectionBytes(read), bytes);
}

// A layers section written record by record.
class SectionWriter {
public:
    SectionWriter() { EXPECT_TRUE(stream.OpenWrite()); }
    void Header(int16_t current) {
        stream.BeginRecord(PcbLayerMgr::kHeaderRecord);
        stream.PutByte(1);
        stream.PutInt16(current);
        stream.EndRecord();
    }
    // Writes a flat run of 16-bit numbers. The positions and pairs records both use them two by
    // two.
    void Shorts(uint8_t type, std::initializer_list<int16_t> values) {
        stream.BeginRecord(type);
        for (const int16_t v : values) {
            stream.PutInt16(v);
        }
        stream.EndRecord();
    }
    // At 2540 units to the mil the default area is 10000 mil on each side.
    void Workspace(int32_t left = 0, int32_t right = 25400000) {
        AppRect area(AppRect::kCorners, left, 0, right, 25400000);
        area.Write(&stream);
    }
    void Layer(int32_t number, int32_t type, const char* name) {
        PcbLayer layer(type, true, number);
        layer.SetLayerName(name);
        EXPECT_TRUE(layer.Write(&stream));
    }
    // The default -1 matches no layer from 0 to 11, so all twelve are written; a number in that
    // range leaves a hole in the file.
    void FixedLayers(int32_t skip = -1) {
        for (int32_t n = 0; n < 12; ++n) {
            if (n != skip) {
                Layer(n, n == 1 || n == 2 ? PcbLayer::kSignal : PcbLayer::kNonSignal,
                      FixedLayerName(n));
            }
        }
    }
    // Type 0 closes the list with the regular end record; any other type puts an empty record of
    // that type in its place.
    std::vector<uint8_t> End(uint8_t type = 0) {
        if (type == 0) {
            stream.WriteEndRecord();
        } else {
            stream.BeginRecord(type);
            stream.EndRecord();
        }
        EXPECT_TRUE(stream.Close());
        return stream.Bytes();
    }
    test::MemoryRecordStream stream;
};

TEST(PcbLayerMgrTest, AFileWithoutPositionsStacksItsUserLayersByNumber) {
    Board board;
    SectionWriter w;
    w.Header(1);
    w.Workspace();
    w.FixedLayers();
    w.Layer(12, PcbLayer::kSignal, "In1");
    w.Layer(13, PcbLayer::kSignal, "In2");
    w.Layer(14, PcbLayer::kNonSignal, "Doc");
    PcbDesign other;
    ASSERT_TRUE(ReadSection(w.End(), *other.GetPcbLayerMgr()));
    // Without stored positions the signal layers 12 and 13 go between Top and Bottom in order of
    // number, and the non-signal layer 14 goes below everything.
    EXPECT_EQ(Stack(*other.GetPcbLayerMgr()),
              (std::vector<int32_t>{10, 6, 8, 4, 1, 12, 13, 2, 5, 9, 7, 11, 3, 14}));
}

TEST(PcbLayerMgrTest, DamagedLayersSectionsAreRefusedOrSettled) {
    Board board;
    PcbDesign other;
    // One manager takes every section in turn, so the last block also shows that refused reads
    // leave it able to read a section that can be settled.
    PcbLayerMgr& read = *other.GetPcbLayerMgr();
    {
        SectionWriter w;  // a layer number past the table
        w.Header(1);
        w.Workspace();
        w.FixedLayers();
        w.Layer(1000, PcbLayer::kSignal, "Far");
        EXPECT_FALSE(ReadSection(w.End(), read));
    }
    {
        SectionWriter w;  // a number read twice
        w.Header(1);
        w.Workspace();
        w.FixedLayers();
        w.Layer(12, PcbLayer::kSignal, "A");
        w.Layer(12, PcbLayer::kSignal, "B");
        EXPECT_FALSE(ReadSection(w.End(), read));
    }
    {
        SectionWriter w;  // a workspace wider than 32 bits can measure
        w.Header(1);
        // The width would be 423755520 + 1874784333 = 2298539853, above the 2147483647 that a
        // signed 32-bit number can hold, although both corners fit.
        w.Workspace(-1874784333, 423755520);
        w.FixedLayers();
        EXPECT_FALSE(ReadSection(w.End(), read));
    }
    {
        SectionWriter w;  // a fixed layer missing
        w.Header(1);
        w.Workspace();
        w.FixedLayers(6);
        EXPECT_FALSE(ReadSection(w.End(), read));
    }
    {
        SectionWriter w;  // the list ends in another record
        w.Header(1);
        w.Workspace();
        w.FixedLayers();
        // Every layer before it was complete, yet a foreign record in place of the end is enough
        // for a refusal.
        EXPECT_FALSE(ReadSection(w.End(0x30), read));
    }
    {
        SectionWriter w;  // a missing current layer; pairs and positions naming nothing
        // No layer has the number 77, so the current layer falls back to Top.
        w.Header(77);
        // Read as layer and position: 1 at 5, 2 at 6, 900 at 3, -4 at 2, 12 at 7. The entries for
        // 900 and -4 name no layer and are dropped.
        w.Shorts(PcbLayerMgr::kPositionsRecord, {1, 5, 2, 6, 900, 3, -4, 2, 12, 7});
        // Layer 55 does not exist, so 12 stays free for the next pair, with 13. The pair of 1200
        // and 1 is dropped too, and Top keeps its fixed partner.
        w.Shorts(PcbLayerMgr::kPairsRecord, {12, 55, 12, 13, 1200, 1});
        w.Workspace();
        w.FixedLayers();
        w.Layer(12, PcbLayer::kSignal, "A");
        w.Layer(13, PcbLayer::kSignal, "B");
        ASSERT_TRUE(ReadSection(w.End(), read));
        EXPECT_EQ(read.GetCurrentLayerNumber(), 1);
        EXPECT_EQ(read.GetMirrorLayer(12), 13);
        EXPECT_EQ(read.GetMirrorLayer(1), 2);
        // One position per layer: the fixed defaults with the file's Top, Bottom and A, ties
        // by number, and B (without a position) at the bottom.
        EXPECT_EQ(Stack(read), (std::vector<int32_t>{10, 6, 8, 4, 1, 2, 5, 12, 9, 7, 11, 3, 13}));
    }
}

TEST(PcbLayerMgrTest, LayerRecordsOfTheOldAndNewForms) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    boardtest::ScopedRuleNames names;
    // Rules are attributes: the design needs its text styles and attribute list.
    test::FontScope fonts;
    fonts.finder.SetFontFolder(test::BuiltFontFolder().string().c_str());
    struct ClassHooks : DesignHooks {
        // The design gets its net class manager through these hooks, so they supply a plain one
        // and delete it again.
        NetClassMgr* CreateNetClassMgr(Design*, uint32_t) override { return new NetClassMgr; }
        void DeleteNetClassMgr(NetClassMgr* mgr) override { delete mgr; }
    } hooks;
    // Installed before the design exists. The block that follows ends before the former hooks
    // return, so the design is both set up and destroyed under these.
    DesignHooks* previousHooks = SetDesignHooks(&hooks);
    {
    PcbDesign design;
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
    ASSERT_TRUE(design.CreateDefaultStyles());
    ASSERT_TRUE(design.CreateManagers());
    // Builds the bytes of one layer record. Both forms share the head and three clearance values;
    // the old form then has the name, the new one two texts and three more values. So values needs
    // three numbers for the old form and six for the new. With attrs a rule list follows the
    // record.
    auto record = [](bool newForm, int32_t number, int32_t type, bool attrs,
                     std::vector<int32_t> values) {
        test::MemoryRecordStream stream;
        EXPECT_TRUE(stream.OpenWrite());
        stream.BeginRecord(PcbLayer::kRecordType);
        stream.PutInt16(static_cast<int16_t>(number));
        stream.PutInt16(static_cast<int16_t>(type));
        stream.PutInt16(0);
        stream.PutInt16(0);
        stream.PutByte(1);
        for (int i = 0; i < 3; ++i) {
            stream.PutInt32(values[static_cast<size_t>(i)]);
        }
        if (newForm) {
            stream.PutString("\x08\x0B");
            stream.PutString("Layer");
            for (int i = 3; i < 6; ++i) {
                stream.PutInt32(values[static_cast<size_t>(i)]);
            }
            stream.EndRecord();
            stream.WriteEndRecord();
        } else {
            stream.PutString("Old");
            stream.EndRecord();
        }
        if (attrs) {
            PcbLayer source(PcbLayer::kSignal, true, 1);
            source.GetRules().Clear(true);
            // After the clear this is the source's only rule, so the list written holds a single
            // clearance of zero.
            source.SetClearanceC(0);
            source.GetRules().Write(&stream);
        }
        EXPECT_TRUE(stream.Close());
        return stream.Bytes();
    };
    const int32_t mil = 2540;
    {
        PcbLayer layer;
        ASSERT_TRUE(boardtest::ReadBack(
            record(false, 12, PcbLayer::kSignal, false, {5 * mil, 6 * mil, 7 * mil}), layer));
        EXPECT_EQ(layer.GetNameString(), "Old");
        // The three old values have to fill six clearances: 5 mil serves A, D and F, 6 mil serves
        // E, and 7 mil is C.
        EXPECT_EQ(layer.GetClearanceA(), 5 * mil);
        EXPECT_EQ(layer.GetClearanceC(), 7 * mil);
        EXPECT_EQ(layer.GetClearanceD(), 5 * mil);
        EXPECT_EQ(layer.GetClearanceE(), 6 * mil);
        EXPECT_EQ(layer.GetClearanceF(), 5 * mil);
        // This record brings no stack-up entry along, so there is none to take.
        EXPECT_FALSE(layer.TakeStackupEntry().has_value());
    }
    {
        PcbLayer layer;  // the new form's values replace the old ones
        ASSERT_TRUE(boardtest::ReadBack(
            record(true, 13, PcbLayer::kPlane, false, {1, 1, 1, 8 * mil, 9 * mil, 10 * mil}),
            layer));
        EXPECT_EQ(layer.GetNameString(), "Layer");
        EXPECT_EQ(layer.GetValue(), 0);
        // C comes from the third of the later values, 10 mil, and F from the first, 8 mil; the
        // leading 1, 1, 1 leave no trace.
        EXPECT_EQ(layer.GetClearanceC(), 10 * mil);
        EXPECT_EQ(layer.GetClearanceF(), 8 * mil);
    }
    {
        PcbLayer silk;  // only layer 6 of the non-signal layers takes the line clearance
        ASSERT_TRUE(boardtest::ReadBack(
            record(false, 6, PcbLayer::kNonSignal, false, {1, 2, 3 * mil}), silk));
        // Of the three values only the third becomes a rule. The same record with number 7 below
        // yields no rule at all.
        EXPECT_EQ(silk.GetRules().GetCount(), 1);
        EXPECT_EQ(silk.GetClearanceC(), 3 * mil);
        PcbLayer other;
        ASSERT_TRUE(boardtest::ReadBack(
            record(false, 7, PcbLayer::kNonSignal, false, {1, 2, 3 * mil}), other));
        EXPECT_EQ(other.GetRules().GetCount(), 0);
    }
    {
        PcbLayer layer;  // a rule list with a zero clearance: 12 mil
        ASSERT_TRUE(
            boardtest::ReadBack(record(false, 12, PcbLayer::kSignal, true, {1, 2, 3}), layer));
        // The rule list takes the place of the record's 1, 2, 3: one rule is left, and its zero is
        // answered with the default.
        EXPECT_EQ(layer.GetRules().GetCount(), 1);
        EXPECT_EQ(layer.GetClearanceC(), PcbLayer::kDefaultClearance);
    }
    {
        // A new board names its default clearance; a board without one (an older file, another
        // program's) gives a layer without its own rule 12 mil, quietly.
        ASSERT_NE(design.GetAttrMgr()->FindById(PcbLayer::kDefaultClearanceId), nullptr);
        // Empties the design's attribute list, so the default clearance checked just above can no
        // longer be found there.
        design.GetAttrMgr()->Clear(true);
        // Counts assertions up to the end of the block; the fallback to 12 mil must raise none.
        test::AssertRecorder recorder;
        PcbLayer bare;
        EXPECT_EQ(bare.GetClearanceA(), PcbLayer::kDefaultClearance);
        // A rule written without a unit counts in the display unit.
        bare.SetClearanceB(mil);
        // The rule exists because SetClearanceB has just made it; only its text is replaced. "7"
        // is taken as 7 mil, which is 17780 units.
        bare.GetRules().FindById(PcbLayer::kClearanceIds[1])->SetValue("7");
        int32_t own = 0;
        EXPECT_TRUE(bare.GetOwnClearance(PcbLayer::kClearanceIds[1], own));
        EXPECT_EQ(own, 7 * mil);
        EXPECT_EQ(bare.GetClearanceB(), 7 * mil);
        // The clearances a layer starts with (a plane: the plane swell) are its rules and
        // travel with its record.
        design.planeSwell = 10 * mil;
        // The constructor takes over the plane swell, so the swell had to be set before this line.
        PcbLayer made(PcbLayer::kPlane, true, 13);
        made.SetLayerName("Inner");
        test::MemoryRecordStream stream;
        ASSERT_TRUE(stream.OpenWrite());
        ASSERT_TRUE(made.Write(&stream));
        ASSERT_TRUE(stream.Close());
        PcbLayer read;
        ASSERT_TRUE(boardtest::ReadBack(stream.Bytes(), read));
        // Each clearance has to arrive as a rule of its own; a value answered from the default
        // would look right without having been stored.
        for (const int32_t id : PcbLayer::kClearanceIds) {
            EXPECT_NE(read.GetRules().FindById(id), nullptr) << id;
        }
        EXPECT_EQ(read.GetClearanceF(), design.planeSwell);
        EXPECT_EQ(recorder.Count(), 0u);
    }
    // Room for three characters and the terminator: "Signal" is cut to "Sig", and the result
    // counts the characters copied, not the length of the full name.
    char name[4];
    PcbLayer named(PcbLayer::kSignal, true, 20);
    named.SetLayerName("Signal");
    EXPECT_EQ(named.GetName(name, sizeof name), 3);
    EXPECT_STREQ(name, "Sig");
    }
    // The design is gone by now, and the local hooks are about to go, so the former ones have to
    // be back before the test returns.
    SetDesignHooks(previousHooks);
}

}  // namespace
