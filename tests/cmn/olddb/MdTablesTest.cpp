// Opening older databases: the version and flavour checks, the names of path-named
// definitions, the pruning of empty nets, and the refusal of damaged files, each of which
// leaves the empty default design.
#include <gtest/gtest.h>

#include "cmn/olddb/MdCursors.h"
#include "tests/cmn/olddb/OldDbFixture.h"

namespace {

// Tests opening whole databases and reading their records directly. Each test builds a database in
// a writer, sometimes breaks its links or its encoded bytes, writes it to a file and opens it.
// Most then look at the global tables, where a refused open must leave only the default design;
// two use the lower-level database handle instead and compare what it reads with the file's own
// words or with single reads. Tests that load a design choose the flavour first, since the open
// checks the file against it.
class MdOpenDesign : public test::OldDbTest {
protected:
    // A failed write is recorded without ending the test, and the path is returned all the same,
    // so the open that follows may report a failure too.
    std::string Write(const OldDbWriter& writer, const std::string& name) {
        const std::string path = PathOf(name);
        EXPECT_TRUE(writer.Write(path));
        return path;
    }

    // A definition named by the text, with one instance when `used`.
    int32_t NamedDefinition(OldDbWriter& w, const std::string& name, bool used) {
        const int32_t d = w.AddDefinition();
        // The section opens with the tag that marks a definition's name; the pairs that carry the
        // text follow it.
        OldDbWriter::Section s = {{MdTag::DefinitionName, 0}};
        const std::vector<MdPair> text = OldDbText(name);
        s.insert(s.end(), text.begin(), text.end());
        w.AddHolder(MdOwner::DefinitionName, 0, d, w.Definition(d).nameHolder, {s});
        if (used) {
            // The instance is what makes the definition used, and the shortening of path names on
            // open depends on that.
            w.Instance(w.AddInstance()).definition = d;
        }
        return d;
    }

    // The database holds only the default design.
    void ExpectEmptyDefault() {
        // The one instance is the default design itself, at index 0.
        EXPECT_EQ(md_table_count(MdTable::Instances), 1);
        EXPECT_EQ(md_table_count(MdTable::Nets), 0);
        EXPECT_EQ(md_table_count(MdTable::Pins), 0);
        EXPECT_STREQ(md_database_file_name(), "");
        // A refused open must also give back its file slot, or repeated failures would use up the
        // slots.
        EXPECT_EQ(md_open_slot_count(), 0);
        EXPECT_STREQ(md_layer_rows()[0].name, "PADCOM");
    }
};

TEST_F(MdOpenDesign, VersionsDecideTheOpen) {
    OldDbWriter w(kMdFlavourBoard);
    const std::vector<unsigned char> bytes = w.Encode();
    int32_t version = 0;
    // Cut inside the version record: the version is taken as 209, but the cut file is refused.
    const std::string cut =
        WriteBytes("cut.db", std::vector<unsigned char>(bytes.begin(), bytes.begin() + 322));
    EXPECT_EQ(md_db_version_of(cut.c_str(), version), 0);
    EXPECT_EQ(version, 209);
    ASSERT_NE(md_set_flavour(20), nullptr);
    EXPECT_EQ(md_open_design(cut.c_str()), kMdFailed);
    ExpectEmptyDefault();

    // The same writer is encoded again with another version. Versions outside the accepted range
    // give kMdNone, unlike the cut file above, which gives kMdFailed.
    w.version = 207;
    EXPECT_EQ(md_open_design(Write(w, "207.db").c_str()), kMdNone);
    ExpectEmptyDefault();
    w.version = 300;
    EXPECT_EQ(md_open_design(Write(w, "300.db").c_str()), kMdNone);
    EXPECT_EQ(md_db_version_of(PathOf("missing.db").c_str(), version), kMdNone);
    // A file that cannot be opened resets the version to -1, so the 209 read earlier does not
    // linger.
    EXPECT_EQ(version, -1);
}

TEST_F(MdOpenDesign, PathNamedDefinitionsOfInstancesTakeTheirLastElementOnlyInVersion209) {
    for (const int32_t version : {209, 208}) {
        OldDbWriter w(kMdFlavourBoard, version);
        const int32_t used = NamedDefinition(w, "Lib/Parts/R0805", true);
        const int32_t unused = NamedDefinition(w, "Lib/Parts/C0603", false);
        ASSERT_NE(md_set_flavour(20), nullptr);
        ASSERT_EQ(md_open_design(Write(w, "names.db").c_str()), 0) << version;
        std::string name;
        ASSERT_EQ(md_definition_name(used, name), 0);
        // Version 209 drops the folders and also lowers the case; version 208 keeps the stored
        // text as it is.
        EXPECT_EQ(name, version == 209 ? "r0805" : "Lib/Parts/R0805");
        ASSERT_EQ(md_definition_name(unused, name), 0);
        // No instance uses this definition, so its path stays whole in both versions.
        EXPECT_EQ(name, "Lib/Parts/C0603");
    }
}

TEST_F(MdOpenDesign, ADesignInstanceWithoutDefinitionGetsOneInEitherVersion) {
    for (const int32_t version : {209, 208}) {
        OldDbWriter w(kMdFlavourBoard, version);
        // Instance 0 is the design, and -1 means that it has no definition. The open has to supply
        // one, as the index checked below must not be negative.
        w.Instance(0).definition = -1;
        ASSERT_NE(md_set_flavour(20), nullptr);
        ASSERT_EQ(md_open_design(Write(w, "nodef.db").c_str()), 0) << version;
        MdInstanceRow* design = nullptr;
        ASSERT_EQ(md_instance(0, design), 0);
        EXPECT_GE(design->definition, 0) << version;
    }
}

TEST_F(MdOpenDesign, NetsWithoutPinsAndWithOnlyNetNameTextsArePruned) {
    OldDbWriter w(kMdFlavourBoard);
    // The tag pair comes first and the data pairs after it. All three nets share this section, so
    // only their pins and their other graphics set them apart.
    const OldDbWriter::Section netName = {{MdTag::NetNameText, 0}, {1, 1}, {2, 2}, {0, 100}};
    const int32_t lonely = w.AddNet();
    w.AddHolder(MdOwner::NetGraphics, 3, lonely, w.Net(lonely).graphicsHolder, {netName});
    const int32_t pinned = w.AddNet();
    w.AddHolder(MdOwner::NetGraphics, 3, pinned, w.Net(pinned).graphicsHolder, {netName});
    const int32_t pin = w.AddPin();
    // The link is set from both ends, the net to its first pin and the pin back to its net.
    w.Net(pinned).firstPin = pin;
    w.Pin(pin).net = pinned;
    const int32_t drawn = w.AddNet();
    // This net has no pin either, but its second section carries a tag other than the net name's,
    // which is enough to keep it.
    w.AddHolder(MdOwner::NetGraphics, 3, drawn, w.Net(drawn).graphicsHolder,
                {netName, {{static_cast<int32_t>(0x8000040E), 0}, {5, 5}}});
    ASSERT_NE(md_set_flavour(20), nullptr);
    ASSERT_EQ(md_open_design(Write(w, "nets.db").c_str()), 0);
    MdNetRow* net = nullptr;
    // Pruning does not renumber: the nets that stay are still found under the indices the writer
    // gave them.
    EXPECT_EQ(md_net(lonely, net), kMdNone);
    EXPECT_EQ(md_net(pinned, net), 0);
    EXPECT_EQ(md_net(drawn, net), 0);
}

TEST_F(MdOpenDesign, ASchematicDatabaseOpenedForABoardIsRefusedAndClosed) {
    OldDbWriter w(kMdFlavourSchematic);
    ASSERT_NE(md_set_flavour(20), nullptr);
    // The wrong flavour has a result of its own, so a caller can tell a sound file of the other
    // kind from a damaged one.
    EXPECT_EQ(md_open_design(Write(w, "schematic.db").c_str()), kMdWrongFlavour);
    ExpectEmptyDefault();
}

TEST_F(MdOpenDesign, ChainsLoadSegmentBySegmentWithSerialsAndLinks) {
    OldDbWriter w(kMdFlavourBoard);
    // With two pairs of data to a segment, each of the two sections below fills one segment and
    // the chain needs a link.
    w.segmentPairs = 2;
    const int32_t net = w.AddNet();
    const int32_t holder = w.AddHolder(MdOwner::NetItems, 0, net, w.Net(net).attributeHolder,
                                       {{{MdTag::LastTag - 5, 1}, {1, 1}}, {{MdTag::LastTag - 6, 2}, {2, 2}}});
    ASSERT_NE(md_set_flavour(20), nullptr);
    ASSERT_EQ(md_open_design(Write(w, "two.db").c_str()), 0);
    MdHolderRow* row = nullptr;
    ASSERT_EQ(md_holder(holder, row), 0);
    EXPECT_EQ(row->segmentCount, 2);
    MdPair* first = nullptr;
    // A segment here is five pairs long: its header at 0, the section's tag pair at 1 and the link
    // or end mark at 4.
    ASSERT_EQ(md_chain_pairs(row->firstSegment, 5, first), 0);
    EXPECT_EQ(first[1].second, 1);
    EXPECT_EQ(first[4].first, MdTag::SegmentNext);
    MdPair* second = nullptr;
    // The second half of the link pair is the position of the next segment, and so serves directly
    // as the start of the next read.
    ASSERT_EQ(md_chain_pairs(first[4].second, 5, second), 0);
    EXPECT_EQ(second[1].second, 2);
    EXPECT_EQ(second[4].first, MdTag::SegmentEnd);
    // The end mark names the holder that owns the chain, so a chain can be traced back from its
    // last pair.
    EXPECT_EQ(second[4].second, holder);
}

// Damaged files: each is refused with -99 and leaves the empty default design.
TEST_F(MdOpenDesign, DamagedFilesFailTheOpenAndLeaveTheDefaultDesign) {
    OldDbWriter w(kMdFlavourBoard);
    const int32_t net = w.AddNet();
    w.AddHolder(MdOwner::NetItems, 0, net, w.Net(net).attributeHolder, {{{MdTag::LastTag - 5, 1}}});
    const std::vector<unsigned char> whole = w.Encode();
    const size_t pairsAt = whole.size() - 16 - 4 * 8;  // the chain's four pairs, then kind 11
    // Overwrites one big-endian word, highest byte first: 1000 becomes 00 00 03 E8.
    auto word = [](std::vector<unsigned char>& bytes, size_t at, uint32_t value) {
        for (int32_t i = 0; i < 4; ++i) {
            bytes[at + static_cast<size_t>(i)] = static_cast<unsigned char>(value >> (24 - 8 * i));
        }
    };
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"a segment of two pairs", whole});
    // The second word of a segment's first pair is its length in pairs. It was 4; 2 is too short
    // for a segment, and the 5 of the next case runs past the last pair.
    word(cases.back().bytes, pairsAt + 4, 2);
    cases.push_back({"a segment longer than the pairs left", whole});
    word(cases.back().bytes, pairsAt + 4, 5);
    cases.push_back({"a net count past the file", whole});
    // The counts record starts at 324, after four records of 80 bytes and one of 4.
    word(cases.back().bytes, 324 + MdCountsAt::Nets, 1000);
    cases.push_back({"a negative pin count", whole});
    // All bits set reads as -1 in a signed count.
    word(cases.back().bytes, 324 + MdCountsAt::Pins, 0xFFFFFFFFu);
    cases.push_back({"a count whose offset passes 32 bits", whole});
    // At 32 bytes a holder, 0x7FFFFFFF holders would take 68719476704 bytes, so the place of the
    // kinds behind them no longer fits in 32 bits.
    word(cases.back().bytes, 324 + MdCountsAt::Holders, 0x7FFFFFFFu);
    cases.push_back({"a file cut inside the pairs", std::vector<unsigned char>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(pairsAt + 12))});
    cases.push_back({"a net name of the wrong length", whole});
    // The sum skips the counts, the 908-byte record, 127 records of 24 bytes, one instance, one
    // definition and one holder. It comes to 4476, the first word of the net, which holds its
    // name's length.
    word(cases.back().bytes, 324 + 76 + 908 + 24 * 127 + 44 * 2 + 32, 23);
    for (Case& c : cases) {
        ASSERT_NE(md_set_flavour(20), nullptr);
        EXPECT_EQ(md_open_design(WriteBytes("damaged.db", c.bytes).c_str()), kMdFailed) << c.what;
        ExpectEmptyDefault();
    }
}

// Runs of pairs read as the file's big-endian words say, across cache pages and up to a
// file's end that cuts a pair in two (the cut pair's whole word is kept, nothing after it).
TEST_F(MdOpenDesign, PairRunsReadAsTheirWordsAcrossPagesAndUpToACutEnd) {
    OldDbWriter w(kMdFlavourBoard);
    const int32_t net = w.AddNet();
    OldDbWriter::Section items;
    for (int32_t i = 0; i < 3000; ++i) {
        // The values run from -1000000 to 22749081, so negative numbers and all four bytes of a
        // word are put to use.
        items.push_back({MdTag::LastTag - 5, i * 7919 - 1000000});
    }
    w.AddHolder(MdOwner::NetItems, 0, net, w.Net(net).attributeHolder, {items});
    const std::vector<unsigned char> whole = w.Encode();
    // Decodes from the uncut bytes without the reader under test, so the expected values do not
    // depend on it.
    auto wordAt = [&](size_t at) {
        return static_cast<int32_t>(uint32_t{whole[at]} << 24 | uint32_t{whole[at + 1]} << 16 |
                                    uint32_t{whole[at + 2]} << 8 | uint32_t{whole[at + 3]});
    };
    struct Case {
        const char* what;
        size_t cutBefore;  // bytes left off the end
    };
    // Both cuts take the last 16 bytes, two whole pairs and part of a third. Taking 4 bytes of
    // that pair leaves its first word whole; taking 6 leaves only half of that word.
    for (const Case& c : {Case{"whole", 0}, Case{"cut inside a pair", 16 + 8 * 2 + 4},
                          Case{"cut inside a word", 16 + 8 * 2 + 6}}) {
        std::vector<unsigned char> bytes(whole.begin(),
                                         whole.end() - static_cast<std::ptrdiff_t>(c.cutBefore));
        MdDb* db = nullptr;
        ASSERT_EQ(md_db_open(WriteBytes("pairs.db", bytes).c_str(), MdOpen::Binary, db), kMdOk)
            << c.what;
        // MdCountsAt gives byte offsets into the record, so dividing by 4 turns one into an index
        // of words.
        const int32_t count = db->counts[MdCountsAt::Pairs / 4];
        ASSERT_GT(count, 3000) << c.what;
        // Filled with -1 so that entries the read never reached can be told from those it wrote.
        std::vector<MdPair> read(static_cast<size_t>(count), MdPair{-1, -1});
        const int32_t got = md_db_read(db, MdKind::Pair, 0, count - 1, read.data());
        // Taken after the read, because reading a kind is what resolves its place in the file.
        const size_t at = static_cast<size_t>(db->kinds[MdKind::Pair].fileOffset);
        const size_t wordsThere = (bytes.size() - at) / 4;
        // Only whole pairs are counted. With 7 words there the result would be 3, though the
        // seventh word is still stored in the fourth pair.
        EXPECT_EQ(got, std::min<int32_t>(count, static_cast<int32_t>(wordsThere / 2))) << c.what;
        for (size_t i = 0; i < read.size(); ++i) {
            const size_t word = 2 * i;
            ASSERT_EQ(read[i].first, word < wordsThere ? wordAt(at + 4 * word) : -1) << c.what << i;
            ASSERT_EQ(read[i].second, word + 1 < wordsThere ? wordAt(at + 4 * word + 4) : -1)
                << c.what << i;
        }
        // One pair alone, from the middle of a page further on.
        MdPair one{};
        // Both bounds are inclusive, so 2500 to 2500 is one pair. It lies well before either cut
        // and must read in all three cases.
        ASSERT_EQ(md_db_read(db, MdKind::Pair, 2500, 2500, &one), 1) << c.what;
        EXPECT_EQ(one.first, read[2500].first);
        EXPECT_EQ(one.second, read[2500].second);
        md_db_close(db);
    }
}

// Records read many in one call decode as the same records read one at a time, and a file's
// end that cuts a record ends both reads at the same record.
TEST_F(MdOpenDesign, RecordsReadTogetherDecodeAsEachAloneUpToACutEnd) {
    OldDbWriter w(kMdFlavourBoard);
    for (int32_t i = 0; i < 40; ++i) {
        const int32_t net = w.AddNet();
        const int32_t pin = w.AddPin();
        w.Net(net).firstPin = pin;
        w.Pin(pin).net = net;
        w.AddHolder(MdOwner::NetItems, 0, net, w.Net(net).attributeHolder,
                    {{{MdTag::LastTag - 5, i}}});
    }
    const std::vector<unsigned char> whole = w.Encode();
    // None of the cuts above 0 is a multiple of 4, so each one also splits a word.
    for (const size_t cut : {size_t{0}, size_t{2}, size_t{6}, size_t{30}, size_t{101}}) {
        MdDb* db = nullptr;
        const std::vector<unsigned char> bytes(whole.begin(),
                                               whole.end() - static_cast<std::ptrdiff_t>(cut));
        ASSERT_EQ(md_db_open(WriteBytes("records.db", bytes).c_str(), MdOpen::Binary, db), kMdOk)
            << cut;
        for (int32_t kind = 0; kind < db->kindCount; ++kind) {
            md_db_read(db, kind, 0, 0, nullptr);  // resolves the kind's place and count
            const int32_t count = db->kinds[kind].count;
            const auto size = static_cast<size_t>(db->kinds[kind].memorySize);
            // Pairs have their own test above, and a kind with no rows has nothing to compare.
            if (kind == MdKind::Pair || count <= 0 || size == 0) {
                continue;
            }
            // Both buffers start with the same filler, so bytes that neither read touches agree,
            // and a byte that only one of them writes shows up.
            std::vector<unsigned char> together(size * static_cast<size_t>(count), 0xA5);
            std::vector<unsigned char> alone(together.size(), 0xA5);
            const int32_t got = md_db_read(db, kind, 0, count - 1, together.data());
            int32_t each = 0;
            // Single reads go on until one does not return 1; the number reached is what the joint
            // read must return.
            while (each < count &&
                   md_db_read(db, kind, each, each, alone.data() + size * each) == 1) {
                ++each;
            }
            EXPECT_EQ(got, each) << "kind " << kind << " cut " << cut;
            // Whole buffers are compared, so what a cut record leaves behind has to match as well.
            EXPECT_EQ(together, alone) << "kind " << kind << " cut " << cut;
        }
        md_db_close(db);
    }
}

TEST_F(MdOpenDesign, HolderListsThatLoopEndTheWalkWithAFailure) {
    OldDbWriter w(kMdFlavourBoard);
    const int32_t net = w.AddNet();
    const int32_t a = w.AddHolder(MdOwner::NetItems, 0, net, w.Net(net).attributeHolder, {{{MdTag::LastTag - 5, 1}}});
    w.AddHolder(MdOwner::NetItems, 0, net, w.Net(net).attributeHolder, {{{MdTag::LastTag - 5, 1}}});
    w.Holder(1).next = a;  // the second links back to the first
    const int32_t p1 = w.AddPin(), p2 = w.AddPin();
    w.Net(net).firstPin = p1;
    w.Pin(p1).net = w.Pin(p2).net = net;
    // The pins form a ring, p1 to p2 and back to p1, with no last pin to end the walk.
    w.Pin(p1).nextInNet = p2;
    w.Pin(p2).nextInNet = p1;
    ASSERT_NE(md_set_flavour(20), nullptr);
    // The open accepts looped lists; it is the walk that has to notice them.
    ASSERT_EQ(md_open_design(Write(w, "loop.db").c_str()), 0);
    MdNetRow* row = nullptr;
    ASSERT_EQ(md_net(net, row), 0);
    int32_t subtype = 0, count = 0;
    const MdPair* pairs = nullptr;
    int32_t walked = md_first_holder_chain(MdOwner::NetItems, row, kMdEveryHolder, subtype, count, pairs);
    int32_t steps = 0;
    // The limit of 100 lets the test end even if the loop goes unnoticed; the result is then still
    // 0 and the check below fails.
    while (walked == 0 && steps < 100) {
        walked = md_next_holder_chain(MdOwner::NetItems, row, kMdEveryHolder, subtype, count, pairs);
        ++steps;
    }
    EXPECT_EQ(walked, kMdFailed);
    int32_t index = 0;
    MdPinRow* pin = nullptr;
    // The same holds for pins: the walk carries its place in index and must end in a failure, not
    // go round forever.
    walked = md_first_pin(kMdPinsOfNet, row, index, pin);
    for (steps = 0; walked == 0 && steps < 100; ++steps) {
        walked = md_next_pin(kMdPinsOfNet, row, index, pin);
    }
    EXPECT_EQ(walked, kMdFailed);
}

TEST_F(MdOpenDesign, RowsStoredDeletedAreReusedHighestFirst) {
    OldDbWriter w(kMdFlavourBoard);
    // The rows become pin 0, deleted 1, pin 2 and deleted 3.
    w.AddPin();
    w.AddDeleted(MdKind::Pin);
    w.AddPin();
    w.AddDeleted(MdKind::Pin);
    ASSERT_NE(md_set_flavour(20), nullptr);
    ASSERT_EQ(md_open_design(Write(w, "deleted.db").c_str()), 0);
    int32_t index = 0;
    void* row = nullptr;
    ASSERT_EQ(md_table_alloc_row(MdTable::Pins, index, row), 0);
    EXPECT_EQ(index, 3);
    ASSERT_EQ(md_table_alloc_row(MdTable::Pins, index, row), 0);
    EXPECT_EQ(index, 1);
    ASSERT_EQ(md_table_alloc_row(MdTable::Pins, index, row), 0);
    // Both deleted rows are taken again, so the table grows by a row behind the four stored ones.
    EXPECT_EQ(index, 4);
    // Row 1 is in use again since the second allocation, so the first free succeeds and only the
    // repeat is refused.
    EXPECT_EQ(md_table_free_row(MdTable::Pins, 1), 0);
    EXPECT_EQ(md_table_free_row(MdTable::Pins, 1), kMdFailed);  // freed once only
}

}  // namespace
