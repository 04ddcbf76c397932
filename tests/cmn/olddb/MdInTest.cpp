// The schematic import's source over a schematic database file: a generated database reads
// back as the records it was written from, through every read of the source; the sheet's own
// attribute entries become the sheet symbol's texts; nets are found by name, unnamed ones by
// the name the walk gave them.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "cmn/interchange/WrafAnnotate.h"
#include "cmn/olddb/MdIn.h"
#include "cmn/olddb/MdObj3.h"
#include "tests/cmn/olddb/OldDbFixture.h"

namespace {

using Section = OldDbWriter::Section;

// Writes schematic database files, opens them through MdIn and compares what each read returns
// with what was written. Opening a file loads it into the shared database, and the walks over nets
// and instances then supply names to ReadNet or a current instance to ReadInstance. The layer map
// is shared as well: a new WrafReader clears it, so the reader is made first and OpenSource
// installs the map afterwards. The last test feeds damaged files through the same calls and
// ignores their results.
class MdInSource : public test::OldDbTest {
protected:
    // Opens the file and installs the layer map that pairs every layer row with itself.
    void OpenSource(const std::string& path) {
        // A failed ASSERT in a helper leaves the helper and not the test, so the test would go on
        // with no layer map installed.
        ASSERT_EQ(source.Open(path.c_str()), 0);
        layers = OldDbIdentityLayerMap();
        // The shared state keeps a pointer to the fixture's member, not a copy, so layers must
        // live as long as reads go on.
        WrafState().layerMap = &layers;
    }

    std::string Describe(const Wraf_Obj& want, const Wraf_Obj& have) {
        // TextOf takes objects that are not const, hence the casts. Each text is cut to 2000
        // characters to keep a failure message readable.
        return "written:\n" + TextOf(const_cast<Wraf_Obj&>(want)).substr(0, 2000) +
               "\nread:\n" + TextOf(const_cast<Wraf_Obj&>(have)).substr(0, 2000);
    }

    // A schematic database with the default layer rows, a design instance and room to add.
    static OldDbWriter Schematic() {
        OldDbWriter writer(kMdFlavourSchematic);
        // Setting the flavour fills the shared layer rows with their defaults. They must be copied
        // into the writer before the shutdown that follows.
        md_set_flavour(kMdFlavourSchematic);
        std::copy(md_layer_rows(), md_layer_rows() + kMdLayerRows, writer.layers);
        md_shutdown();
        md_set_header_word(writer.header, MdHeaderAt::LayersInUse, 18);
        writer.AddDeleted(MdKind::Holder);
        return writer;
    }
    // A net of the name with one wire, which keeps it through the open.
    static int32_t AddNet(OldDbWriter& writer, const char* name, int32_t x) {
        const int32_t net = writer.AddNet();
        // At most one character less than the field is copied, so a long name is cut and the last
        // byte is left alone. An empty name leaves the net unnamed.
        std::strncpy(writer.Net(net).name, name, sizeof writer.Net(net).name - 1);
        writer.AddHolder(MdOwner::NetGraphics, 0, net, writer.Net(net).graphicsHolder,
                         {{{MdItemTag::Wire, 0}, {x, 0}, {x + 100, 0}}});
        return net;
    }
    // Builds one entry without the section's tag, so a caller writes the tag once and can put
    // several entries behind it. The order is the padded name, position, style and value text.
    static Section Attribute(const std::string& name, const std::string& value, MdPair position,
                             MdPair style) {
        Section s = OldDbText(name, 24);
        s.insert(s.end(), {position, style});
        const std::vector<MdPair> text = OldDbText(value);
        s.insert(s.end(), text.begin(), text.end());
        return s;
    }
    // The x of the wire of the net record.
    static double WireX(const Wraf_N& net) {
        const auto* wire = dynamic_cast<const Wraf_W*>(net.graphics->items.at(0).get());
        // The -1.0 stands for a first item that is no wire, a value no case expects. The result is
        // in design units, so a stored 200 reads as 2.0.
        return wire == nullptr ? -1.0 : wire->points.at(0).x;
    }

    MdIn source;
};

TEST_F(MdInSource, AGeneratedSchematicReadsAsTheRecordsItWasWrittenFrom) {
    for (uint32_t seed = 70; seed < 74; ++seed) {
        SCOPED_TRACE(seed);
        OldDbTree expected;
        const std::string path = Generated(seed, 300, expected, kMdFlavourSchematic);
        // A new reader clears the layer map: it comes before the map is installed.
        WrafReader reader(kWrafSchematicMode, 10.0);
        OpenSource(path);

        ASSERT_EQ(source.ReadEnvironment(reader), 0);
        EXPECT_TRUE(reader.environment.Equals(*expected.environment))
            << Describe(*expected.environment, reader.environment);
        ASSERT_EQ(source.ReadView(reader), 0);
        EXPECT_TRUE(reader.view.Equals(*expected.view));

        Wraf_ANNOTATE annotations;
        ASSERT_EQ(source.ReadAnnotations(annotations), 0);
        ASSERT_EQ(annotations.items.size(), expected.graphics.size());
        for (size_t i = 0; i < expected.graphics.size(); ++i) {
            ASSERT_TRUE(expected.graphics[i]->Equals(*annotations.items[i]))
                << i << "\n" << Describe(*expected.graphics[i], *annotations.items[i]);
        }

        // All names are collected before a net is read, so ReadNet has to find each one by its
        // name alone, without help from the walk's place.
        std::vector<std::string> names;
        std::string name;
        int32_t walked = source.FirstNetName(name);
        for (; walked == 0; walked = source.NextNetName(name)) {
            names.push_back(name);
        }
        // The loop ends on any answer but 0. This check tells the plain end of the walk from a
        // storage error that would have cut the list short.
        EXPECT_NE(walked, MdSource::kStorageError);
        ASSERT_EQ(names.size(), expected.nets.size());
        for (size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(names[i], expected.nets[i]->name);
            Wraf_N net;
            ASSERT_EQ(source.ReadNet(names[i], net), 0) << names[i];
            ASSERT_TRUE(net.Equals(*expected.nets[i])) << Describe(*expected.nets[i], net);
        }

        EXPECT_EQ(source.LoadComponentDefinitions(reader), 0);
        EXPECT_EQ(reader.definitions.Count(), static_cast<int32_t>(expected.definitions.size()));

        size_t at = 0;
        for (walked = source.FirstInstance(name); walked == 0; walked = source.NextInstance(name)) {
            // Guards the index below: an instance too many stops the test here, and one too few
            // shows in the count after the loop.
            ASSERT_LT(at, expected.instances.size());
            Wraf_I instance;
            // ReadInstance takes no name. It reads the instance the walk stands on, so it must
            // come between one step and the next.
            ASSERT_EQ(source.ReadInstance(instance), 0);
            ASSERT_TRUE(instance.Equals(*expected.instances[at]))
                << at << "\n" << Describe(*expected.instances[at], instance);
            ++at;
        }
        EXPECT_NE(walked, MdSource::kStorageError);
        EXPECT_EQ(at, expected.instances.size());
        // The same source opens the next seed's file, so this one is closed first.
        source.Close();
    }
}

TEST_F(MdInSource, TheSheetSymbolHoldsTheDesignsOwnAttributeTexts) {
    OldDbWriter writer = Schematic();
    Section attributes = {{MdItemTag::Attribute, 0}};
    for (const Section& entry :
         {Attribute("TITLE", "Amplifier", {1000, 2000}, {(1 << 4) | (4 << 7) | 1, 500}),
          Attribute("$PTH1", "hidden", {0, 0}, {0, 100})}) {
        attributes.insert(attributes.end(), entry.begin(), entry.end());
    }
    const Section line = {{MdItemTag::Line, 0}, {0, 0}, {100, 0}};
    // Row 0 is the design's own instance, so the holders hung on it hold the sheet's items.
    int32_t& holders = writer.Instance(0).firstItemHolder;
    // One holder carries two sections, a line and the attributes. Its subtype 0 names the layer
    // row for its texts, as the 3 does for REV below.
    writer.AddHolder(MdOwner::InstanceItems, 0, 0, holders, {line, attributes});
    Section revision = {{MdItemTag::Attribute, 0}};
    const Section entry = Attribute("REV", "B", {-50, 70}, {0, 200});
    revision.insert(revision.end(), entry.begin(), entry.end());
    writer.AddHolder(MdOwner::InstanceItems, 3, 0, holders, {revision});
    const std::string path = PathOf("symbol.db");
    ASSERT_TRUE(writer.Write(path));
    WrafReader reader(kWrafSchematicMode, 10.0);
    OpenSource(path);

    ASSERT_EQ(source.ReadSheetSymbol(reader), 0);
    ASSERT_NE(reader.symbol.attributes, nullptr);
    const auto& texts = reader.symbol.attributes->attributes;
    // Three entries were written, but $PTH1 does not become a text. TITLE and REV come from
    // different holders and keep the order of the walk.
    ASSERT_EQ(texts.size(), 2u);
    const auto& title = dynamic_cast<const Wraf_At&>(*texts[0]);
    EXPECT_EQ(title.name, "TITLE");
    EXPECT_EQ(title.value, "Amplifier");
    EXPECT_EQ(title.position, (WrafPoint{MdToUnits(1000), MdToUnits(2000)}));
    // From the style pair: 500 gives size 5.0, the low bits give rotation 1.0, and the fields
    // holding 1 and 4 give the justification.
    EXPECT_EQ(title.settings.size, 5.0);
    EXPECT_EQ(title.settings.rotation, 1.0);
    EXPECT_EQ(title.settings.justification, MdJustification(1, 4));
    EXPECT_EQ(title.layer, layers.IdOfName(md_layer_rows()[0].name));
    const auto& second = dynamic_cast<const Wraf_At&>(*texts[1]);
    EXPECT_EQ(second.name, "REV");
    EXPECT_EQ(second.position, (WrafPoint{MdToUnits(-50), MdToUnits(70)}));
    EXPECT_EQ(second.layer, layers.IdOfName(md_layer_rows()[3].name));

    // The attribute entries are no graphics of the sheet.
    Wraf_ANNOTATE annotations;
    ASSERT_EQ(source.ReadAnnotations(annotations), 0);
    ASSERT_EQ(annotations.items.size(), 1u);
    EXPECT_EQ(annotations.items[0]->keywordId, WrafKeyword::L);
}

TEST_F(MdInSource, NetsAreFoundByTheNamesTheWalkGave) {
    OldDbWriter writer = Schematic();
    // The x of each wire marks its net, which is the one way to tell the two nets called VCC
    // apart.
    AddNet(writer, "", 100);
    AddNet(writer, "VCC", 200);
    AddNet(writer, "VCC", 300);
    AddNet(writer, "", 400);
    const std::string path = PathOf("nets.db");
    ASSERT_TRUE(writer.Write(path));
    OpenSource(path);

    // The second pass must give the same names. If walking again went on counting, the unnamed
    // nets would become XN00000002 and XN00000003.
    for (int32_t pass = 0; pass < 2; ++pass) {
        std::vector<std::string> names;
        std::string name;
        int32_t walked = source.FirstNetName(name);
        for (; walked == 0; walked = source.NextNetName(name)) {
            names.push_back(name);
        }
        EXPECT_NE(walked, 0);
        EXPECT_NE(walked, MdSource::kStorageError);
        EXPECT_EQ(names, (std::vector<std::string>{"XN00000000", "VCC", "VCC", "XN00000001"}))
            << "pass " << pass;
    }
    const struct {
        const char* name;
        // VCC must give 2.0, the first of the two nets with that name; the one at 3.0 cannot be
        // reached by name. The unnamed nets are found by their made names, at 1.0 and 4.0.
        double x;
    } cases[] = {{"XN00000000", 1.0}, {"VCC", 2.0}, {"XN00000001", 4.0}};
    for (const auto& c : cases) {
        Wraf_N net;
        ASSERT_EQ(source.ReadNet(c.name, net), 0) << c.name;
        EXPECT_EQ(net.name, c.name);
        EXPECT_EQ(WireX(net), c.x) << c.name;
    }
    Wraf_N none;
    EXPECT_NE(source.ReadNet("GND", none), 0);
}

TEST_F(MdInSource, AFileTheDatabaseRefusesReadsAsAnEmptyDesign) {
    // A missing file is refused, and leaves the empty design, as the board import has it.
    OpenSource(PathOf("missing.db"));
    std::string name;
    // Either walk must end at its first call, as there is nothing to stand on.
    EXPECT_NE(source.FirstNetName(name), 0);
    EXPECT_NE(source.FirstInstance(name), 0);
    source.Close();
}

TEST_F(MdInSource, NoInstanceReadsOutsideTheWalk) {
    const std::string path = PathOf("empty.db");
    ASSERT_TRUE(Schematic().Write(path));
    OpenSource(path);
    Wraf_I instance;
    // Before any walk there is no current instance. The read after FirstInstance covers the other
    // case, a walk that found nothing and must not leave a current instance behind.
    EXPECT_NE(source.ReadInstance(instance), 0);
    std::string name;
    EXPECT_NE(source.FirstInstance(name), 0);
    EXPECT_NE(source.ReadInstance(instance), 0);
}

TEST_F(MdInSource, EveryReadOfADamagedCopyFailsOrSucceedsWithoutHarm) {
    OldDbWriter writer(kMdFlavourSchematic);
    OldDbTree expected;
    OldDbGenerator(31, kMdFlavourSchematic).Generate(200, writer, expected);
    md_shutdown();
    const std::vector<unsigned char> whole = writer.Encode();
    // The seed is fixed, so a failing copy comes back on the next run, though the standard leaves
    // the distribution's results to each library.
    std::mt19937 random(5);
    // Gives an index from 0 to n - 1, so n must not be 0.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    for (int32_t copy = 0; copy < 60; ++copy) {
        std::vector<unsigned char> bytes = whole;
        // Every third copy is cut to a random shorter length, possibly to nothing. The others keep
        // their length and have one to four single bits flipped: copy 5 gets 1 + 5 % 4 = 2 flips.
        if (copy % 3 == 0) {
            bytes.resize(pick(bytes.size()));
        } else {
            for (int32_t flips = 1 + copy % 4; flips > 0; --flips) {
                bytes[pick(bytes.size())] ^= static_cast<unsigned char>(1u << pick(8));
            }
        }
        const std::string path = WriteBytes("damaged.db", bytes);
        WrafReader reader(kWrafSchematicMode, 10.0);
        // A damaged file may be refused, and then the reads are skipped. Their results are ignored
        // too, since failing is as good as succeeding; what counts is that each call returns.
        if (source.Open(path.c_str()) == 0) {
            layers = OldDbIdentityLayerMap();
            WrafState().layerMap = &layers;
            source.ReadEnvironment(reader);
            source.ReadView(reader);
            source.ReadSheetSymbol(reader);
            Wraf_ANNOTATE annotations;
            source.ReadAnnotations(annotations);
            std::string name;
            // Here nets are read in the middle of the walk, so ReadNet must not disturb its place.
            // A damaged chain must also bring the walk to an end, or this loop would not finish.
            for (int32_t found = source.FirstNetName(name); found == 0;
                 found = source.NextNetName(name)) {
                Wraf_N net;
                source.ReadNet(name, net);
            }
            source.LoadComponentDefinitions(reader);
            for (int32_t found = source.FirstInstance(name); found == 0;
                 found = source.NextInstance(name)) {
                Wraf_I instance;
                source.ReadInstance(instance);
            }
        }
        // Close also runs after a refused open, so it has to cope with both outcomes before the
        // next copy is opened.
        source.Close();
    }
}

}  // namespace
